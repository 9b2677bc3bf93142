/*
 * Asks for a new cost in a modal prompt and hands the typed text back to the caller. The two
 * static entry points create the dialog, fill in the old cost and go through run(), which blocks
 * until the window closes. The result travels in the static answer(), because the dialog deletes
 * itself on closing and its members can't be read afterwards. OK, Cancel and reject() each set
 * that answer and then m_done, which stops a later reject() from overwriting it.
 */
#include "frmShoppingListEditCost.h"

#include "catalog/clsProduct.h"
#include "core/modMainWindow.h"
#include "platform/input/calculator.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The amount of a cost text as OK stores it: a leading "$" is dropped.
double amountOf(const QString& text) {
    // Trimming comes first so that a "$" after leading blanks is still found: " $2.49" becomes
    // "$2.49", then "2.49", then 2.49.
    const QString t = text.trimmed();
    return vb::CDbl(t.startsWith(QLatin1Char('$')) ? t.mid(1) : t);
}
}  // namespace

frmShoppingListEditCost::frmShoppingListEditCost(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListEditCost"));
    setWindowTitle(QStringLiteral("ItemCost"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("Old Cost:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblOldCost = new QLabel(QStringLiteral("$0.00"), this);
    lblOldCost->setObjectName(QStringLiteral("lblOldCost"));
    Label2 = new QLabel(QStringLiteral("New Cost:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtNewCost = new QLineEdit(this);
    txtNewCost->setObjectName(QStringLiteral("txtNewCost"));
    txtNewCost->setToolTip(QStringLiteral("Enter the new cost for this item"));
    chkOneShot = new QCheckBox(QStringLiteral("Cost effective for this List only."), this);
    chkOneShot->setObjectName(QStringLiteral("chkOneShot"));
    chkOneShot->setToolTip(QStringLiteral("Check this option if this cost applies to this list only."));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to accept the new Cost for this item"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel cost changes."));
    // With auto-default off, Cancel does not become the default button when it gets the focus, so
    // Enter stays with OK.
    cmdCancel->setAutoDefault(false);
    cmdCalculator = new QToolButton(this);
    cmdCalculator->setObjectName(QStringLiteral("cmdCalculator"));
    cmdCalculator->setToolTip(QStringLiteral("Show Windows Calculator"));
    cmdCalculator->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // The button is greyed out when no calculator program is found.
    cmdCalculator->setEnabled(!Calculator::Program().isEmpty());

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lblOldCost, 0, 1);
    grid->addWidget(Label2, 1, 0);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(txtNewCost, 1);
    costRow->addWidget(cmdCalculator);
    grid->addLayout(costRow, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(chkOneShot);
    layout->addLayout(buttons);

    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdCalculator, &QToolButton::clicked, this, [this] { cmdCalculator_Click(); });
    // The box and OK share one check, so a text refused in one place is refused in the other.
    Validation::Install(txtNewCost, [this] { return ValidateCost(); });
}

// One text serves all prompts and outlives each dialog. The next call to run() overwrites it.
QString& frmShoppingListEditCost::answer() {
    static QString text;
    return text;
}

// Keeps the old cost as formatted text, since that text is what Cancel answers. The edit box
// starts with the same text.
void frmShoppingListEditCost::setOldCost(double cost) {
    m_oldCost = vb::FormatNumber(vb::CurrencyFromDouble(cost), QLatin1String(vb::fmtCostShort));
    lblOldCost->setText(m_oldCost);
    txtNewCost->setText(m_oldCost);
}

QString frmShoppingListEditCost::run(frmShoppingListEditCost* w) {
    // The answer starts as the old cost, so nothing from an earlier prompt can be returned.
    answer() = w->m_oldCost;
    w->txtNewCost->setFocus();
    w->txtNewCost->selectAll();
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return answer();
}

QString frmShoppingListEditCost::GetPalmCost(const QString& oldCost) {
    auto* w = new frmShoppingListEditCost(modMainWindow::Window());
    w->setOldCost(vb::Val(QString(oldCost).remove(QLatin1Char('$'))));
    // Must be set before run(), because cmdOK_Click reads it while the prompt is open and then
    // leaves the catalogue alone.
    w->m_palm = true;
    return run(w);
}

QString frmShoppingListEditCost::AdjustCost(const QString& manufacturer, const QString& itemName, const QString& size) {
    auto* w = new frmShoppingListEditCost(modMainWindow::Window());
    w->m_manufacturer = manufacturer;
    w->m_itemName = itemName;
    w->m_size = size;
    w->m_product = clsProduct::CostRecord(itemName, manufacturer, size);
    // The old cost comes from the catalogue record and not from the caller. A product that isn't
    // found starts at 0.
    w->setOldCost(w->m_product.isLoaded() ? w->m_product.value(QStringLiteral("Cost")).toDouble() : 0.0);
    return run(w);
}

bool frmShoppingListEditCost::ValidateCost() {
    const QString text = txtNewCost->text();
    const QString number = text.startsWith(QLatin1Char('$')) ? text.mid(1) : text;
    if (vb::IsNumeric(number)) return true;
    MsgBox(QStringLiteral("The Cost must be a numeric value."), vbInformation, QStringLiteral("Notice"));
    txtNewCost->setFocus();
    return false;
}

void frmShoppingListEditCost::cmdOK_Click() {
    if (!ValidateCost()) return;
    // The text is answered as typed, with any "$"; only the catalogue gets it as a number.
    const QString typed = txtNewCost->text();
    // The catalogue takes a cost the user changed, only over the one shown: a cost changed
    // elsewhere meanwhile is kept when the user left it, and asked about when both changed.
    // No keeps the prompt as typed.
    if (!chkOneShot->isChecked() && !m_palm &&
        clsProduct::SaveCost(m_product, amountOf(typed), m_itemName) != LoadedRecord::Saved)
        return;
    answer() = typed;
    // Set before closing, so that a close passing through reject() keeps the typed answer.
    m_done = true;
    modWindowEffects::CloseForm(this);
}

void frmShoppingListEditCost::cmdCancel_Click() {
    answer() = m_oldCost;
    m_done = true;
    modWindowEffects::CloseForm(this);
}

void frmShoppingListEditCost::cmdCalculator_Click() { Calculator::Start(); }

void frmShoppingListEditCost::reject() {
    // Escape and the window frame keep the old cost, as Cancel does.
    if (!m_done) {
        answer() = m_oldCost;
        m_done = true;
    }
    QDialog::reject();
}

// Enter in the cost box accepts it. Returning here keeps QDialog from also clicking the default
// button, which would run cmdOK_Click a second time.
void frmShoppingListEditCost::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && txtNewCost->hasFocus()) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
