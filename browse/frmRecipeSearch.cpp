/*
 * Turns rows of field, comparison and text into one recipe query and hands it to the recipe list
 * window. Every edit of a row runs RowChanged, which switches the Search button. A click on Search
 * gathers all rows and the favourites and used-before ticks, has modRecipeSearch::Build make SQL
 * text and separate values from them, and passes both to frmRecipeList::LoadRecipes. ShowWindow
 * keeps a single form, found again through s_form.
 */
#include "frmRecipeSearch.h"

#include "frmRecipeList.h"
#include "modRecipeSearch.h"
#include "ui/modHelp.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/input/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1012;
// Turns null by itself when the form is destroyed. The form deletes itself on closing, so a plain
// pointer would dangle and ShowWindow would open a dead window.
QPointer<frmRecipeSearch> s_form;
}  // namespace

frmRecipeSearch::frmRecipeSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeSearch"));
    setWindowTitle(QStringLiteral("Recipe Search"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("Finding Recipes that you like is very easy, just fill in the form below and "
                                       "Pantrova will find the recipes that best match what you are looking for. This "
                                       "serach will cover all recipes in every Cookbook."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    Frame1 = new QGroupBox(QStringLiteral("Search For"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Find Recipes that contain the following information."), Frame1), 0, 0,
                    1, 4);
    for (int i = 0; i < Rows; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Find"), Frame1), i + 1, 0);
        cboField[i] = new QComboBox(Frame1);
        cboField[i]->setObjectName(QStringLiteral("cboField%1").arg(i));
        cboField[i]->addItems(modRecipeSearch::Fields());
        // Adding items to an empty combo box selects the first of them. Index -1 takes that back,
        // so an untouched row reads as empty text and not as a choice.
        cboField[i]->setCurrentIndex(-1);
        cboField[i]->installEventFilter(this);
        cboOption[i] = new QComboBox(Frame1);
        cboOption[i]->setObjectName(QStringLiteral("cboOption%1").arg(i));
        cboOption[i]->addItems(modRecipeSearch::Options());
        cboOption[i]->setCurrentIndex(-1);
        cboOption[i]->installEventFilter(this);
        txtSearch[i] = new QLineEdit(Frame1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        grid->addWidget(cboField[i], i + 1, 1);
        grid->addWidget(cboOption[i], i + 1, 2);
        grid->addWidget(txtSearch[i], i + 1, 3);
        grid->setColumnStretch(3, 1);
        // i is captured by value, so each signal still reports its own row after the loop has
        // ended.
        connect(cboField[i], &QComboBox::currentTextChanged, this, [this, i] { RowChanged(i); });
        connect(cboOption[i], &QComboBox::currentTextChanged, this, [this, i] { RowChanged(i); });
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { RowChanged(i); });
    }

    Frame2 = new QGroupBox(QStringLiteral("More Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QVBoxLayout(Frame2);
    auto check = [&](QCheckBox*& box, const char* name, const QString& caption) {
        box = new QCheckBox(caption, Frame2);
        box->setObjectName(QLatin1String(name));
        options->addWidget(box);
    };
    check(chkDisplayInSeperateForm, "chkDisplayInSeperateForm",
          QStringLiteral("Display results in separate form. (Report is the default)"));
    check(chkSuggestedOnly, "chkSuggestedOnly", QStringLiteral("Return only Recipes that Pantrova would suggest."));
    check(chkUsedOnly, "chkUsedOnly", QStringLiteral("Return only Recipes that I have used before."));
    check(chkFavoritesOnly, "chkFavoritesOnly", QStringLiteral("Return only Recipes that are marked as favorites"));
    check(chkCloseFormAtEnd, "chkCloseFormAtEnd", QStringLiteral("Close form &after search is complete."));
    chkDisplayInSeperateForm->setEnabled(false);
    chkSuggestedOnly->setEnabled(false);

    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // take Enter. With that off, Enter goes to Search, and does nothing while Search is disabled.
    for (QPushButton* b : {cmdSearch, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdSearch->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(cmdSearch, &QPushButton::clicked, this, &frmRecipeSearch::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRecipeSearch::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecipeSearch::cmdHelp_Click);
}

frmRecipeSearch::~frmRecipeSearch() = default;

// An open form is reused with everything entered in it; otherwise a new one is made without a
// parent, and owner goes to OpenForm only. The returned pointer holds only until the form closes.
frmRecipeSearch* frmRecipeSearch::ShowWindow(QWidget* owner) {
    if (!s_form) s_form = new frmRecipeSearch;
    modWindowEffects::OpenForm(s_form, modWindowEffects::FormShow::Modeless, owner);
    return s_form;
}

bool frmRecipeSearch::eventFilter(QObject* watched, QEvent* event) {
    // The field and comparison boxes take a choice from their lists only: typed keys go nowhere.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        // Only keys that carry text are swallowed. Arrow keys have none, so they reach the box and
        // can still change the choice.
        if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Judges the edited row alone. An edit that leaves row 1 incomplete turns Search off even if row 0
// is complete, and the next edit in a complete row turns it on again.
void frmRecipeSearch::RowChanged(int row) {
    const modRecipeSearch::Condition c{cboField[row]->currentText(), cboOption[row]->currentText(),
                                       txtSearch[row]->text()};
    cmdSearch->setEnabled(c.Complete());
}

// Reaches the controls inside the group boxes too, because findChildren searches all levels below
// the form. Earlier states are not remembered, so exceptions have to be set after the call.
void frmRecipeSearch::setAllEnabled(bool enabled) {
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->setEnabled(enabled);
}

void frmRecipeSearch::cmdSearch_Click() {
    WaitCursor wait;
    setAllEnabled(false);
    cmdCancel->setEnabled(true);
    cmdHelp->setEnabled(true);
    QList<modRecipeSearch::Condition> conditions;
    // Blank rows are passed on as well, as empty strings, so Build gets Rows conditions each time.
    for (int i = 0; i < Rows; ++i)
        conditions.append({cboField[i]->currentText(), cboOption[i]->currentText(), txtSearch[i]->text()});
    const modRecipeSearch::Query query =
        modRecipeSearch::Build(conditions, chkFavoritesOnly->isChecked(), chkUsedOnly->isChecked());
    // Ends the wait cursor here, not at the end of the method, so that it is not held while
    // LoadRecipes runs.
    wait.Restore();
    setAllEnabled(true);
    // setAllEnabled(true) has just turned on this box as well, which the constructor had disabled.
    chkSuggestedOnly->setEnabled(false);
    const bool shown = frmRecipeList::LoadRecipes(query.sql, query.values);
    // If LoadRecipes returns false the form stays open with its conditions, ready for another try.
    // Closing also deletes the form, so nothing after this line may use it.
    if (chkCloseFormAtEnd->isChecked() && shown) close();
}

void frmRecipeSearch::cmdCancel_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmRecipeSearch::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
