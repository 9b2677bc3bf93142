/*
 * Reads one barcode from the user and hands it back as text. GetItemBarcode builds the dialog on
 * the stack, opens it modally and returns Result, which cmdOK_Click fills and cmdCancel_Click
 * empties just before closing. While the user types, txtBarcode_Change redraws the bars and sets
 * the state of the OK button. The event filter on the box takes Enter before the dialog sees it,
 * so a scanner that ends with Enter confirms by itself.
 */
#include "frmNewBarcode.h"

#include "core/modMainWindow.h"
#include "platform/base/vb.h"
#include "ui/modBarcodeDrawing.h"
#include "ui/modWindowEffects.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewBarcode::frmNewBarcode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewBarcode"));
    setWindowTitle(QStringLiteral("Enter Barcode"));

    lblInstructions =
        new QLabel(QStringLiteral(" Enter or scan the Items barcode while the cursor is in the 'Barcode' field."), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto* caption = new QLabel(QStringLiteral("&Barcode:"), this);
    txtBarcode = new QLineEdit(this);
    txtBarcode->setObjectName(QStringLiteral("txtBarcode"));
    // The box holds at most the 12 characters that txtBarcode_Change asks for, so a longer scan
    // cannot overshoot the length that enables OK.
    txtBarcode->setMaxLength(12);
    caption->setBuddy(txtBarcode);

    auto* frame = new QGroupBox(QStringLiteral("Barcode Image"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    picBarcode = new QLabel(frame);
    picBarcode->setObjectName(QStringLiteral("picBarcode"));
    picBarcode->setFixedSize(300, 100);
    picBarcode->setStyleSheet(QStringLiteral("background: white"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(picBarcode, 0, Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The box starts empty, so OK waits for txtBarcode_Change to see a full code.
    cmdOK->setEnabled(false);
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(txtBarcode, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(row);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(txtBarcode, &QLineEdit::textChanged, this, [this] { txtBarcode_Change(); });
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Without this the Enter handling in eventFilter is not reached, and Enter would go to the
    // default button, which does nothing while it is disabled.
    txtBarcode->installEventFilter(this);
}

frmNewBarcode::~frmNewBarcode() = default;

QString frmNewBarcode::GetItemBarcode(const QString& productName, const QString&, const QString&) {
    QWidget* owner = modMainWindow::Window();
    frmNewBarcode dialog(owner);
    dialog.ProductName = productName;
    // Result is read right after OpenForm, so this relies on the modal call returning only once
    // the dialog has closed.
    dialog.Result.clear();
    modWindowEffects::OpenForm(&dialog, modWindowEffects::FormShow::Modal, owner);
    return dialog.Result;
}

void frmNewBarcode::txtBarcode_Change() {
    const QString code = txtBarcode->text();
    if (!vb::IsNumeric(code)) return;
    modEffects::DrawBarcode(code, picBarcode);
    // For numeric text the length decides: 11 digits leave OK disabled, the 12th enables it, and
    // deleting one disables it again.
    cmdOK->setEnabled(code.size() == 12);
}

void frmNewBarcode::cmdOK_Click() {
    // Set before the close, because GetItemBarcode reads it as soon as the dialog is gone.
    Result = txtBarcode->text();
    modWindowEffects::CloseForm(this);
}

void frmNewBarcode::cmdCancel_Click() {
    // An empty result is how callers recognise a cancelled scan; frmNewCoupon::cmdScan_Click
    // returns on it.
    Result.clear();
    modWindowEffects::CloseForm(this);
}

bool frmNewBarcode::eventFilter(QObject* watched, QEvent* event) {
    // Both press and release of Enter are swallowed, from the main key and the keypad alike, but
    // only the first press confirms: a held key repeats without a second cmdOK_Click.
    if (watched == txtBarcode && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter confirms whatever was typed, OK enabled or not.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewBarcode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus goes to the box at each show, so that scanner input, which arrives as keystrokes,
    // lands there without a click.
    txtBarcode->setFocus();
}
