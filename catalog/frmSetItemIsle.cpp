/*
 * Shows where a product lies in a store and can store an alternate aisle for it there. SetItemIsle
 * settles the store first, has Prepare load the present placement into the labels, then runs the
 * dialog modally and returns m_result. The category found by that load is kept, because OK needs
 * it to check the store's default mapping before it offers an alternate one.
 */
#include "frmSetItemIsle.h"

#include "catalog/clsIsleMap.h"
#include "catalog/frmSelectStore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace {
const QString Placeholder = QStringLiteral("<Enter or Select>");
}

frmSetItemIsle::frmSetItemIsle(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetItemIsle"));
    setWindowTitle(QStringLiteral("Set Item Isle"));

    auto caption = [this](const QString& text) { return new QLabel(text, this); };
    lblOldIsle = new QLabel(QStringLiteral("- None -"), this);
    lblOldIsle->setObjectName(QStringLiteral("lblOldIsle"));
    lblOldOrder = new QLabel(QStringLiteral("- None -"), this);
    lblOldOrder->setObjectName(QStringLiteral("lblOldOrder"));
    cboNewIsle = new QComboBox(this);
    cboNewIsle->setObjectName(QStringLiteral("cboNewIsle"));
    cboNewIsle->setEditable(true);
    cboNewIsle->setInsertPolicy(QComboBox::NoInsert);
    cboNewIsle->setCompleter(nullptr);
    // Set before the change signal is connected, so the placeholder does not run cboNewIsle_Change
    // and OK stays disabled until the user enters something.
    cboNewIsle->setEditText(Placeholder);
    SelectAll::ReplaceOnTyping(cboNewIsle);
    cboNewIsle->setToolTip(QStringLiteral("Enter or Select Isle"));
    cboNewIsle->setMinimumWidth(150);
    txtNewOrder = new QLineEdit(QStringLiteral("1"), this);
    SelectAll::ReplaceOnTyping(txtNewOrder);
    txtNewOrder->setObjectName(QStringLiteral("txtNewOrder"));
    txtNewOrder->setToolTip(QStringLiteral("Enter new Isle Shopping Order"));
    txtNewOrder->setMaximumWidth(60);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The spin box serves as a pair of arrows and its number is never shown as the order. It rests
    // at 0, and the wide range leaves room for a step either way.
    UpDown1->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    UpDown1->setFixedWidth(18);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to accept new Isle"));
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to cancel changes."));
    cmdCancel->setAutoDefault(false);
    cmdShowItemsInIsle = new QPushButton(QStringLiteral("Show other Items in entered Isle"), this);
    cmdShowItemsInIsle->setObjectName(QStringLiteral("cmdShowItemsInIsle"));
    cmdShowItemsInIsle->setEnabled(false);
    cmdShowItemsInIsle->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("Old Isle:")), 0, 0);
    grid->addWidget(lblOldIsle, 0, 1);
    grid->addWidget(caption(QStringLiteral("Shop Order:")), 0, 2);
    grid->addWidget(lblOldOrder, 0, 3);
    grid->addWidget(caption(QStringLiteral("New Isle:")), 1, 0);
    grid->addWidget(cboNewIsle, 1, 1);
    grid->addWidget(caption(QStringLiteral("New Order:")), 1, 2);
    auto* order = new QHBoxLayout;
    order->addWidget(txtNewOrder);
    order->addWidget(UpDown1);
    order->addStretch(1);
    grid->addLayout(order, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdShowItemsInIsle);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cboNewIsle, &QComboBox::editTextChanged, this, &frmSetItemIsle::cboNewIsle_Change);
    // The arrows step the order from whatever the box holds.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int value) {
        const int step = value - 0;
        // Back to 0 after each step, so that the sign of the next value tells the direction.
        // Without this, one step up and one down would give 1 and then 0, and the step down would
        // be lost. The signals are blocked so that the reset does not call this handler again. A
        // change of any size counts as one step.
        UpDown1->blockSignals(true);
        UpDown1->setValue(0);
        UpDown1->blockSignals(false);
        if (step > 0) UpDown1_UpClick();
        if (step < 0) UpDown1_DownClick();
    });
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetItemIsle::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetItemIsle::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSetItemIsle::cmdHelp_Click);
    UpDown1->setValue(0);
    modWindowEffects::InstallKeyboardHook();
}

frmSetItemIsle::~frmSetItemIsle() { modWindowEffects::RemoveKeyboardHook(); }

QString frmSetItemIsle::SetItemIsle(const QString& itemName, const QString& manufacturer, const QString& store) {
    QString chosen = store;
    const bool asked = store.isEmpty();
    if (asked) {
        // Mode 3 makes the picker hand the name back without doing work of its own; an empty name
        // means that no store was chosen, and no dialog is built.
        chosen = frmSelectStore::GetStoreName(3);
        if (chosen.isEmpty()) return QStringLiteral("BAD");
    }
    MsgBox(QStringLiteral("Load ") + chosen + QStringLiteral("'s Isles!!"), vbOKOnly);
    std::unique_ptr<frmSetItemIsle> dialog(new frmSetItemIsle(modMainWindow::Window()));
    // Prepare comes before the dialog is shown, so the old aisle and order are in place when it
    // appears.
    dialog->Prepare(itemName, manufacturer, chosen, asked);
    modWindowEffects::OpenForm(dialog.get(), modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return dialog->Result();
}

void frmSetItemIsle::Prepare(const QString& itemName, const QString& manufacturer, const QString& store,
                             bool askedForStore) {
    m_itemName = itemName;
    m_manufacturer = manufacturer;
    m_store = store;
    m_askedForStore = askedForStore;
    LoadStoreIsleNames();
}

// Reads the product's present placement, not a list of aisles. If none is found, the labels keep
// "- None -", while the category is still taken over. After a reported failure m_category stays as
// it was, and the cursor is restored on that path too.
void frmSetItemIsle::LoadStoreIsleNames() {
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (screen) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        const auto placement = clsIsleMap::PresentIsle(m_itemName, m_manufacturer, m_store);
        m_category = placement.category;
        m_found = placement.found;
        if (placement.found) {
            lblOldIsle->setText(placement.isle);
            lblOldOrder->setText(QString::number(placement.order));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmSetItemIsle.LoadStoreIsleNames"));
    }
    if (screen) QApplication::restoreOverrideCursor();
}

// Completion may edit the box and raise the signal again, which m_completing stops. Blanks and the
// untouched placeholder do not count as an aisle, so both leave the buttons disabled.
void frmSetItemIsle::cboNewIsle_Change() {
    if (m_completing) return;
    if (modGlobals::Registry().ComboAutoComplete() && !vb::Trim(cboNewIsle->currentText()).isEmpty()) {
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboNewIsle, closeFirst);
        m_completing = false;
    }
    const QString text = cboNewIsle->currentText();
    const bool entered = !vb::Trim(text).isEmpty() && text != Placeholder;
    cmdOK->setEnabled(entered);
    cmdShowItemsInIsle->setEnabled(entered);
}

void frmSetItemIsle::UpDown1_UpClick() {
    // The typed order is rounded half to even before the step: "2.5" becomes 2 and then 3, while
    // "3.5" becomes 4 and then 5.
    txtNewOrder->setText(QString::number(qint64(vb::RoundHalfEven(vb::Val(txtNewOrder->text()))) + 1));
}

void frmSetItemIsle::UpDown1_DownClick() {
    const qint64 value = qint64(vb::RoundHalfEven(vb::Val(txtNewOrder->text())));
    // The arrows do not go below 1: 2 becomes 1, and a value of 1 or less leaves the box as it is.
    if (value > 1) txtNewOrder->setText(QString::number(value - 1));
}

void frmSetItemIsle::cmdOK_Click() {
    clsIsleMap map;
    bool written = false;
    // An alternate is offered only when the product's category is mapped to the aisle shown as the
    // old one. The question's default answer is No, so a stray Enter writes nothing.
    if (map.IsMapped(m_store, m_category, lblOldIsle->text())) {
        modGlobals::MsgResult =
            MsgBox(m_manufacturer + QStringLiteral("'s ") + m_itemName + QStringLiteral(" is mapped to ") +
                       lblOldIsle->text() + QStringLiteral(" for Store ") + m_store +
                       QStringLiteral(" by default. Do you want to create an Alternate Mapping for this item?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Alternate Isle Map"));
        if (modGlobals::MsgResult == vbYes) {
            clsAlterIsleMap alternate;
            alternate.setStoreName(m_store);
            alternate.setItemName(m_itemName);
            alternate.setItemManufacturer(m_manufacturer);
            alternate.setStoreIsle(cboNewIsle->currentText());
            // The order is rounded and clamped as a double, because converting a double outside
            // the int range is undefined. A typed 99999999999 is stored as 2147483647.
            const double order = vb::RoundHalfEven(vb::Val(txtNewOrder->text()));
            alternate.setStoreIsleOrder(int(std::clamp(order, double(std::numeric_limits<int>::min()),
                                                       double(std::numeric_limits<int>::max()))));
            written = alternate.ReplaceAlterMap();
        }
    }
    m_result = m_askedForStore ? m_store : QStringLiteral("OK");
    // The dialog closes here only after the alternate was written; otherwise it stays open for
    // another choice.
    if (written) accept();
}

void frmSetItemIsle::cmdCancel_Click() {
    // An OK that wrote nothing has already changed m_result, so Cancel sets "BAD" itself and does
    // not count on the initial value.
    m_result = QStringLiteral("BAD");
    reject();
}

void frmSetItemIsle::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
