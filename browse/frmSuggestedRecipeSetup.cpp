/*
 * Collects the criteria for recipe suggestions, runs the search and passes the rows to a results
 * window. The option buttons change the window's height to show or hide the criteria, and together
 * with the keyword box they switch GO on and off. cmdGo_Click locks the inputs, copies them into
 * Keywords and ChosenCategories, and calls GetSuggestions, which reports its progress through
 * PleaseWaitProgress. It then fills and opens the results and closes this window. Two file-wide
 * pointers hold the current setup window and the latest results window.
 */
#include "frmSuggestedRecipeSetup.h"

#include "frmSuggestedRecipes.h"
#include "modRecipeBrowse.h"
#include "options/frmOptions.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "recipes/clsRecipies.h"
#include "ui/frmPleaseWait.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/views/namefind.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace {

// A QPointer turns null when its object is destroyed. The setup window deletes itself on closing,
// so ShowWindow can tell from s_form whether to reuse the open window or build a new one.
QPointer<frmSuggestedRecipeSetup> s_form;
QPointer<frmSuggestedRecipes> s_results;

// The suggestion run drives the shared progress window while it is shown.
class PleaseWaitProgress : public clsRecipies::Progress {
public:
    bool isVisible() const override { return frmPleaseWait::Instance() && frmPleaseWait::Instance()->isVisible(); }
    // Needs the progress window to be loaded, which isVisible() tells beforehand. The bar starts
    // again at 0 with the new maximum.
    void start(int maximum, const QString& status) override {
        frmPleaseWait* wait = frmPleaseWait::Instance();
        wait->pbProgress->setMaximum(maximum);
        wait->pbProgress->setValue(0);
        wait->pbProgress->setVisible(true);
        wait->SetStatus(status);
    }
    void step() override {
        // Does nothing once the progress window is unloaded. The value stops at the maximum: with
        // a maximum of 10, a step from 9 gives 10 and a further step stays at 10.
        if (frmPleaseWait* wait = frmPleaseWait::Instance())
            wait->pbProgress->setValue(std::min(wait->pbProgress->value() + 1, wait->pbProgress->maximum()));
    }
};

}  // namespace

frmSuggestedRecipeSetup::frmSuggestedRecipeSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSuggestedRecipeSetup"));
    setWindowTitle(QStringLiteral("Suggestions Options"));
    setAttribute(Qt::WA_DeleteOnClose);
    const int width = 470;

    // Positions are fixed and relative to the parent widget, so those inside fraOptions count from
    // its corner. A layout would squeeze the criteria into a lower window instead of leaving them
    // out of sight below its edge.
    auto place = [](QWidget* w, int x, int y, int wd, int h) { w->setGeometry(x, y, wd, h); };
    optEntered = new QRadioButton(QStringLiteral("Get suggestions based on what I &enter here."), this);
    optEntered->setObjectName(QStringLiteral("optEntered"));
    optHistory = new QRadioButton(QStringLiteral("Get suggestions based on what I have selected in the &past."), this);
    optHistory->setObjectName(QStringLiteral("optHistory"));
    optPreferences =
        new QRadioButton(QStringLiteral("Get Suggestions based on the p&references that I have entered."), this);
    optPreferences->setObjectName(QStringLiteral("optPreferences"));
    place(optEntered, 10, 6, width - 20, 20);
    place(optHistory, 10, 26, width - 20, 20);
    place(optPreferences, 10, 46, width - 20, 20);
    lblInstructions = new QLabel(
        QStringLiteral("There are several way by which a recipe may be suggested. You can eiter enter what you are "
                       "looking for, let Pantrova search based on your past recipe selections or use the preferences you "
                       "have entered in 'Options'."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    place(lblInstructions, 10, 68, width - 20, 58);

    cmdGo = new QPushButton(QStringLiteral("&GO"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdMoreOptions = new QPushButton(QStringLiteral("&More Options"), this);
    cmdMoreOptions->setObjectName(QStringLiteral("cmdMoreOptions"));
    cmdOptions = new QPushButton(QStringLiteral("Show &Options"), this);
    cmdOptions->setObjectName(QStringLiteral("cmdOptions"));
    CmdClose = new QPushButton(QStringLiteral("&Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    int x = 10;
    // Each button is 104 wide with a gap of 10, so they start at 10, 124, 238 and 352. The last
    // ends at 456, inside the width of 470.
    for (QPushButton* b : {cmdGo, cmdMoreOptions, cmdOptions, CmdClose}) {
        b->setAutoDefault(false);
        place(b, x, 130, 104, 28);
        x += 114;
    }

    // The criteria lie below the buttons: the window's height shows or hides them.
    fraOptions = new QGroupBox(QStringLiteral("Suggestion Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    place(fraOptions, 10, 184, width - 20, 228);
    auto* lblKeywords = new QLabel(QStringLiteral("&Keywords:"), fraOptions);
    place(lblKeywords, 10, 20, 70, 22);
    // The hint is real text in the box, not Qt's placeholder, so code that reads the box must
    // compare with KeywordPlaceholder before taking it for keywords.
    txtKeywords = new QLineEdit(KeywordPlaceholder, fraOptions);
    SelectAll::ReplaceOnTyping(txtKeywords);
    txtKeywords->setObjectName(QStringLiteral("txtKeywords"));
    lblKeywords->setBuddy(txtKeywords);
    place(txtKeywords, 80, 20, width - 110, 22);
    auto* lblHint = new QLabel(QStringLiteral("(Enter keywords separated by commas.)"), fraOptions);
    place(lblHint, 80, 42, width - 110, 18);
    auto* lblCategories = new QLabel(QStringLiteral("I prefer these Ca&tegories:"), fraOptions);
    place(lblCategories, 10, 60, 200, 18);
    lbCategories = new QListWidget(fraOptions);
    lbCategories->setObjectName(QStringLiteral("lbCategories"));
    lbCategories->setSelectionMode(QAbstractItemView::MultiSelection);
    lblCategories->setBuddy(lbCategories);
    place(lbCategories, 10, 78, 300, 62);
    cmdSelection = new QPushButton(QStringLiteral("&Select All"), fraOptions);
    cmdSelection->setObjectName(QStringLiteral("cmdSelection"));
    place(cmdSelection, 320, 78, 110, 26);
    cmdClear = new QPushButton(QStringLiteral("Clear"), fraOptions);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    place(cmdClear, 320, 110, 110, 26);
    chkLimitCategories = new QCheckBox(QStringLiteral("&Limit category selection to what I've chosen above."), fraOptions);
    chkLimitCategories->setObjectName(QStringLiteral("chkLimitCategories"));
    chkFavoritesOnly = new QCheckBox(QStringLiteral("Suggest only from my '&Favorite' Recipes."), fraOptions);
    chkFavoritesOnly->setObjectName(QStringLiteral("chkFavoritesOnly"));
    chkUsedBefore = new QCheckBox(QStringLiteral("Suggest only from Recipes that I have &used before."), fraOptions);
    chkUsedBefore->setObjectName(QStringLiteral("chkUsedBefore"));
    int y = 144;
    for (QCheckBox* c : {chkLimitCategories, chkFavoritesOnly, chkUsedBefore}) {
        place(c, 10, y, width - 40, 20);
        y += 20;
    }
    auto* lblHit = new QLabel(QStringLiteral("Hit Percentage"), fraOptions);
    place(lblHit, 10, 204, 100, 20);
    Slider1 = new QSlider(Qt::Horizontal, fraOptions);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(0, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setValue(0);
    place(Slider1, 110, 204, 280, 20);
    lblHitPercent = new QLabel(QStringLiteral("0%"), fraOptions);
    lblHitPercent->setObjectName(QStringLiteral("lblHitPercent"));
    place(lblHitPercent, 398, 204, 40, 20);

    setFixedWidth(width);
    // The frame spans 184 to 412 pixels. At 15 twips to the pixel, CollapsedHeight is about 168
    // and OptionsHeight 180, both above the frame, while CriteriaHeight is 416 and shows all of
    // it. Moving the frame means adjusting these heights too.
    setHeightTwips(CollapsedHeight);

    connect(optEntered, &QRadioButton::clicked, this, &frmSuggestedRecipeSetup::optEntered_Click);
    connect(optHistory, &QRadioButton::clicked, this, &frmSuggestedRecipeSetup::optHistory_Click);
    connect(optPreferences, &QRadioButton::clicked, this, &frmSuggestedRecipeSetup::optPreferences_Click);
    connect(cmdSelection, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::cmdSelection_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::cmdClear_Click);
    connect(cmdMoreOptions, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::cmdMoreOptions_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::cmdOptions_Click);
    cmdGo->setDefault(true);
    connect(cmdGo, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::cmdGo_Click);
    connect(CmdClose, &QPushButton::clicked, this, &frmSuggestedRecipeSetup::CmdClose_Click);
    // For example, 37 is shown as "37%". The slider got its first value before this connection, so
    // the label was created with "0%".
    connect(Slider1, &QSlider::valueChanged, this,
            [this](int v) { lblHitPercent->setText(QString::number(v) + QLatin1Char('%')); });
    connect(txtKeywords, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdGo->setEnabled(text != KeywordPlaceholder && !text.isEmpty());
    });
    txtKeywords->installEventFilter(this);

    loadCategories();
}

frmSuggestedRecipeSetup::~frmSuggestedRecipeSetup() = default;

bool frmSuggestedRecipeSetup::eventFilter(QObject* watched, QEvent* event) {
    // Selects the hint so that typing replaces it; keywords already entered are left alone. The
    // selection waits for the event loop, because the mouse press that gave the focus would
    // otherwise clear it by setting the cursor.
    if (watched == txtKeywords && event->type() == QEvent::FocusIn && txtKeywords->text() == KeywordPlaceholder)
        QTimer::singleShot(0, txtKeywords, [box = txtKeywords] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

frmSuggestedRecipeSetup* frmSuggestedRecipeSetup::ShowWindow(QWidget* owner) {
    if (!s_form) s_form = new frmSuggestedRecipeSetup;
    modWindowEffects::OpenForm(s_form, modWindowEffects::FormShow::Modeless, owner);
    return s_form;
}

frmSuggestedRecipes* frmSuggestedRecipeSetup::Results() const { return s_results; }

void frmSuggestedRecipeSetup::setHeightTwips(int twips) { setFixedHeight(modWindowEffects::PixelsFromTwips(twips)); }

void frmSuggestedRecipeSetup::loadCategories() {
    ErrorReport::Run(QStringLiteral("frmSuggestedRecipeSetup.Form_Load"), [&] {
        const QStringList rows = modRecipeBrowse::CategoryRows();
        // With no categories there is nothing to choose or clear, so the list and its Clear button
        // are disabled.
        if (rows.isEmpty()) {
            lbCategories->setEnabled(false);
            cmdClear->setEnabled(false);
            return;
        }
        for (const QString& row : rows) {
            // Trimmed before the comparison, so "Soup" and "Soup " give one entry.
            const QString name = vb::Trim(row);
            // An entry of the same name is there already.
            if (NameFind::InList(lbCategories, name)) continue;
            lbCategories->addItem(name);
        }
    });
}

void frmSuggestedRecipeSetup::optEntered_Click() {
    setHeightTwips(CriteriaHeight);
    // GO comes on again through the textChanged handler, at the next edit that leaves real
    // keywords in the box.
    cmdGo->setEnabled(false);
}

// Past selections need no typed keywords, so GO is available at once. The criteria go out of sight
// but keep their values, and cmdGo_Click still reads them.
void frmSuggestedRecipeSetup::optHistory_Click() {
    setHeightTwips(OptionsHeight);
    cmdGo->setEnabled(true);
}

void frmSuggestedRecipeSetup::optPreferences_Click() { setHeightTwips(OptionsHeight); }

void frmSuggestedRecipeSetup::cmdSelection_Click() {
    // The caption is the state: it tells whether the next click selects or deselects all rows. The
    // comparison includes the ampersand, so a changed caption must be changed here, in the
    // constructor and in cmdClear_Click alike. Rows selected by hand do not alter it.
    const bool selectAll = cmdSelection->text() == QLatin1String("&Select All");
    for (int i = 0; i < lbCategories->count(); ++i) lbCategories->item(i)->setSelected(selectAll);
    cmdSelection->setText(selectAll ? QStringLiteral("De-&Select All") : QStringLiteral("&Select All"));
}

void frmSuggestedRecipeSetup::cmdClear_Click() {
    txtKeywords->setText(KeywordPlaceholder);
    lbCategories->clearSelection();
    cmdSelection->setText(QStringLiteral("&Select All"));
}

void frmSuggestedRecipeSetup::cmdMoreOptions_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmSuggestedRecipeSetup::cmdOptions_Click() { frmOptions::ShowModeless(this); }

void frmSuggestedRecipeSetup::cmdGo_Click() {
    // Locked before the progress window opens, so a second GO or a changed criterion cannot
    // interfere with the run.
    for (QWidget* w : std::initializer_list<QWidget*>{optEntered, optHistory, optPreferences, cmdGo, cmdOptions,
                                                      txtKeywords, lbCategories, chkFavoritesOnly, chkUsedBefore})
        w->setEnabled(false);
    if (s_results) s_results->close();
    s_results = new frmSuggestedRecipes;

    frmPleaseWait::ShowWindow();
    if (frmPleaseWait* wait = frmPleaseWait::Instance()) {
        wait->lblLoadProcess->setVisible(true);
        wait->SetStatus(QStringLiteral("Initailizing ..."));
    }
    const QString typed = txtKeywords->text();
    // The hint is not taken for keywords; in that case Keywords keeps the value it had.
    if (!typed.isEmpty() && typed != KeywordPlaceholder) Keywords = typed;
    // Rows are appended, so the list must be empty at this point. It is in a fresh window, as
    // ChosenCategories starts empty.
    for (int i = 0; i < lbCategories->count(); ++i)
        if (lbCategories->item(i)->isSelected()) ChosenCategories << lbCategories->item(i)->text();

    QList<clsRecipies::Suggestion> found;
    PleaseWaitProgress progress;
    bool any = false;
    {
        clsRecipies recipes;
        any = recipes.GetSuggestions(found, Keywords, ChosenCategories, chkLimitCategories->checkState() != Qt::Unchecked,
                                     chkFavoritesOnly->checkState() != Qt::Unchecked,
                                     chkUsedBefore->checkState() != Qt::Unchecked, Slider1->value(), &progress);
    }
    // Removed before either outcome is shown, so it does not stand beside the message or the
    // results.
    frmPleaseWait::Unload();
    if (!any) {
        // The results window was created before the run, so it has to be closed here although it
        // was never shown.
        s_results->close();
        MsgBox(QStringLiteral("There is not enough data to generate a good suggestion"), vbExclamation,
               QStringLiteral("Not enough information"));
        return;
    }
    KeyedList* list = s_results->lvSuggestions;
    // Redrawing is off while rows are added and sorting is set up, so the list need not repaint
    // for each row.
    list->SetRedraw(false);
    for (const auto& s : found) {
        ListItem* row = list->ListItems().Add(QString(), s.title);
        row->SetSubItem(1, s.percent);
        row->SetSubItem(2, s.reason);
    }
    list->SetSortKey(2);
    list->SetSortOrder(lvwDescending);
    list->SetSorted(true);
    list->SetRedraw(true);
    modWindowEffects::OpenForm(s_results);
    // Closing deletes this window, and s_form turns null with it; the next ShowWindow starts with
    // empty criteria. The results window is held by s_results and has no parent here, so it stays
    // open.
    close();
}

void frmSuggestedRecipeSetup::CmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
