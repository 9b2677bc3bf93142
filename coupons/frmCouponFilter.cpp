/*
 * Asks the user for the value a coupon list is to be narrowed to. GetFilterData is the way in: it
 * builds the dialog, readies either the combo box or the date box for the field, runs it modally
 * and hands back FilterResult, where empty text means no filter. While code rather than the user
 * changes the combo, Completing is set so that cboReduceTable_Change ignores the signals. A second
 * dialog, frmFindCoupons, is built at the end and shares nothing with the first.
 */
#include "frmCouponFilter.h"

#include "clsCoupon.h"
#include "core/modMainWindow.h"
#include "platform/input/datebox.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/data/namecolumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// Both the starting text of the combo and the text cboReduceTable_Change compares with, so the
// prompt itself is not taken for a choice.
const QString kEnterOrSelect = QStringLiteral("<Enter or Select>");

// The fields that can be filtered, with their instructions. The names are the keys frmAllCoupons
// passes in, and GetFilterData turns away others. A new text field also needs its own case in
// FilterValues, where whatever is not Manufacturer or Product yields the store.
const QList<std::pair<QString, QString>>& fields() {
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("Manufacturer"), QStringLiteral("Select the Manufacturer that you wish to view Coupons for.")},
        {QStringLiteral("Product"), QStringLiteral("Select the Product that you wish to view Coupons for.")},
        {QStringLiteral("Store"), QStringLiteral("Select the Store that you wish to view Coupons for.")},
        {QStringLiteral("Expiration"), QStringLiteral("Select the Expiration date that Coupons expire before.")},
    };
    return list;
}

// Empty for an unknown name, with letter case counting. GetFilterData uses that as its validity
// test, so no entry of fields() may have an empty text.
QString instructionFor(const QString& field) {
    for (const auto& [name, text] : fields())
        if (name == field) return text;
    return QString();
}
}  // namespace

frmCouponFilter::frmCouponFilter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCouponFilter"));
    setWindowTitle(QStringLiteral("Coupon Filter"));

    Label1 = new QLabel(QStringLiteral("Reduce To:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboReduceTable = new QComboBox(this);
    cboReduceTable->setObjectName(QStringLiteral("cboReduceTable"));
    cboReduceTable->setEditable(true);
    // Without NoInsert, Enter in the edit field would add the typed text to the list of values.
    cboReduceTable->setInsertPolicy(QComboBox::NoInsert);
    // Completion is done by AutoCompleteCombo in cboReduceTable_Change; Qt's own completer would
    // work on the same text at the same time.
    cboReduceTable->setCompleter(nullptr);
    // Set before the signals are connected, so the prompt does not reach cboReduceTable_Change.
    cboReduceTable->setEditText(kEnterOrSelect);
    SelectAll::ReplaceOnTyping(cboReduceTable);
    cboReduceTable->setToolTip(QStringLiteral("Enter the item you want to filter for"));
    // Shares the input row with the combo box; only one of them is visible. It starts hidden and
    // GetFilterData swaps the two for Expiration.
    dtpExpiration = new DateBox(QDate::currentDate(), this);
    dtpExpiration->setObjectName(QStringLiteral("dtpExpiration"));
    dtpExpiration->setCalendarPopup(true);
    dtpExpiration->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    dtpExpiration->hide();
    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    const auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would
        // take Enter. Switched off, Enter stays with OK.
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = button(QStringLiteral("&OK"), "cmdOK", QStringLiteral("Click to Filter"));
    // Stays off until there is something to return: cboReduceTable_Change enables it for a text,
    // GetFilterData for a date.
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel", QStringLiteral("Click to Cancel"));
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp", QStringLiteral("Click for Help"));

    auto* picture = new QLabel(this);
    picture->setPixmap(modIcons::Picture(QStringLiteral("Find")).pixmap(32, 32));
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblInstructions, 1);
    auto* input = new QHBoxLayout;
    input->addWidget(Label1);
    input->addWidget(cboReduceTable, 1);
    input->addWidget(dtpExpiration, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(input);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(380, 150);

    connect(cboReduceTable, &QComboBox::editTextChanged, this, [this] { cboReduceTable_Change(); });
    // Picking the entry whose text already stands in the edit field changes no text, so
    // editTextChanged alone would miss that choice.
    connect(cboReduceTable, &QComboBox::activated, this, [this] {
        if (!Completing) cboReduceTable_Change();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    // The destructor removes the hook again, so the two calls have to stay paired.
    modWindowEffects::InstallKeyboardHook();
}

frmCouponFilter::~frmCouponFilter() { modWindowEffects::RemoveKeyboardHook(); }

// The dialog lives on the stack, and FilterResult is read right after OpenForm, which therefore
// has to be the modal form that waits for the dialog to close. FilterResult starts empty and only
// cmdOK_Click fills it, so leaving without OK looks like a cancel to the caller.
QString frmCouponFilter::GetFilterData(const QString& field) {
    if (instructionFor(field).isEmpty()) return QString();  // only the four fields
    QWidget* owner = modMainWindow::Window();
    frmCouponFilter dialog(owner);
    dialog.FilterResult.clear();
    if (field == QLatin1String("Expiration")) {
        // Tells cmdOK_Click to read the date box instead of the combo.
        dialog.m_dateField = true;
        dialog.cboReduceTable->hide();
        dialog.dtpExpiration->show();
        // The date box already holds today's date, so OK can be used without any entry.
        dialog.cmdOK->setEnabled(true);
    } else {
        dialog.LoadFilterData(field);
    }
    dialog.lblInstructions->setText(instructionFor(field));
    modWindowEffects::OpenForm(&dialog, modWindowEffects::FormShow::Modal, owner);
    return dialog.FilterResult;
}

// Collects the distinct values of one field in the order the coupons are read. Values with the
// same NameKey count as one, and the spelling met first is the one listed.
QStringList frmCouponFilter::FilterValues(const QString& field) {
    QStringList values;
    QSet<QString> seen;
    for (const clsCoupon::ListRow& row : clsCoupon::AllCoupons()) {
        const QString value = field == QLatin1String("Manufacturer") ? row.manufacturer
                              : field == QLatin1String("Product")    ? row.product
                                                                     : row.store;
        const QString key = ado::NameKey(value);
        if (seen.contains(key)) continue;
        seen.insert(key);
        values << value;
    }
    return values;
}

// Fills the combo while keeping the text it shows. Failures are caught and reported here, so the
// restore at the end is reached; each override cursor set needs its own restore, or the wait
// cursor would stay.
void frmCouponFilter::LoadFilterData(const QString& field) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString shown = cboReduceTable->currentText();
        // Adding items to an empty combo makes the first one current and overwrites the edit text,
        // which would fire cboReduceTable_Change and enable OK without a choice. The flag blocks
        // that, the saved text is put back, and the catch block lowers the flag too, since a flag
        // left up would silence the combo for good.
        Completing = true;
        cboReduceTable->addItems(FilterValues(field));
        cboReduceTable->setEditText(shown);
        Completing = false;
    } catch (const std::exception& e) {
        Completing = false;
        ErrorReport::Show(e, QStringLiteral("frmCouponFilter.LoadFilterData"));
    }
    QApplication::restoreOverrideCursor();
}

// Runs on typing and on picking an entry. An empty field or the untouched prompt is ignored unless
// part of the text is selected; other text enables OK and is completed from the list.
void frmCouponFilter::cboReduceTable_Change() {
    if (Completing) return;
    const QString text = cboReduceTable->currentText().trimmed();
    const bool selection = cboReduceTable->lineEdit() && cboReduceTable->lineEdit()->hasSelectedText();
    if ((text.isEmpty() || text == kEnterOrSelect) && !selection) return;
    cmdOK->setEnabled(true);
    // Completing the text changes it and would call this method again from within; the flag makes
    // that inner call return at once.
    Completing = true;
    bool closeListFirst = false;
    modWindowEffects::AutoCompleteCombo(cboReduceTable, closeListFirst);
    Completing = false;
}

// A date is returned in ISO order, 3/5/2024 as 2024-03-05, so that month and day cannot be
// confused when frmAllCoupons parses it. The result has to be stored before CloseForm ends the
// modal wait in GetFilterData.
void frmCouponFilter::cmdOK_Click() {
    FilterResult = m_dateField ? vb::IsoDate(dtpExpiration->date()) : cboReduceTable->currentText();
    modWindowEffects::CloseForm(this);
}

// Empty text is the sign for cancelled: frmAllCoupons then leaves its list and FilterValue alone.
void frmCouponFilter::cmdCancel_Click() {
    FilterResult.clear();
    modWindowEffects::CloseForm(this);
}

// Builds the search dialog with its fields on the left and its buttons on the right.
// WA_DeleteOnClose is not set, so closing only hides it, and deleting it is left to its parent or
// creator.
frmFindCoupons::frmFindCoupons(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFindCoupons"));
    setWindowTitle(QStringLiteral("Find Recipe Coupons"));
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    cboSearch->setToolTip(QStringLiteral("Enter search word or phrase."));
    auto* frame = new QGroupBox(QStringLiteral("Search"), this);
    // Both radio buttons have the group box as parent, which is what makes them exclude each
    // other. Neither is checked at the start.
    optCurrentCategories = new QRadioButton(QStringLiteral("Current Categories"), frame);
    optCurrentCategories->setObjectName(QStringLiteral("optCurrentCategories"));
    optCurrentCategories->setToolTip(QStringLiteral("Search only Category Name"));
    optCurrentRecipes = new QRadioButton(QStringLiteral("Current Recipes"), frame);
    optCurrentRecipes->setObjectName(QStringLiteral("optCurrentRecipes"));
    optCurrentRecipes->setToolTip(QStringLiteral("Search only Current Recipes"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optCurrentCategories);
    frameLayout->addWidget(optCurrentRecipes);
    cboSearchDirection = new QComboBox(this);
    cboSearchDirection->setObjectName(QStringLiteral("cboSearchDirection"));
    cboSearchDirection->addItems({QStringLiteral("All"), QStringLiteral("Down")});
    cboSearchDirection->setToolTip(QStringLiteral("Search direction"));
    chkMatch = new QCheckBox(QStringLiteral("Match Phrase"), this);
    chkMatch->setObjectName(QStringLiteral("chkMatch"));
    chkMatch->setToolTip(QStringLiteral("Click to look for 'Exact phrase'"));
    // Unlike the helper in frmCouponFilter this one keeps Qt's auto-default, so Enter presses the
    // focused button, or the one Qt picks as default when a field has the focus.
    const auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        return b;
    };
    cmdFindNext = button(QStringLiteral("&Find"), "cmdFindNext", QStringLiteral("Click to search for Coupons"));
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel", QStringLiteral("Click to Cancel search"));
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp", QStringLiteral("Help"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Find What:"), cboSearch);
    // A row added without a label spans both columns of the form, as the check box below does too.
    form->addRow(frame);
    form->addRow(QStringLiteral("Direction"), cboSearchDirection);
    form->addRow(chkMatch);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFindNext);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    connect(cmdFindNext, &QPushButton::clicked, this, [this] { cmdFindNext->setText(QStringLiteral("&Find Next")); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { modWindowEffects::CloseForm(this); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
}
