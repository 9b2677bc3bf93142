/*
 * Offers to purge expired coupons at once or to pick them from a list. ShowWindow builds a dialog
 * that is deleted on closing and records it in openDialog(), where OpenInstance looks it up. Purge
 * hands the checkbox state to clsCoupon::AutoPurge and then closes; Select runs the modal list of
 * frmPurgeSelect, which can close this dialog while the Select handler is still waiting for it.
 */
#include "frmPurge.h"

#include "clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "frmPurgeSelect.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The QPointer turns null by itself when the dialog is deleted, so closing needs no reset here. A
// further ShowWindow call makes it point to the newer dialog.
QPointer<frmPurge>& openDialog() {
    static QPointer<frmPurge> dialog;
    return dialog;
}
}  // namespace

frmPurge::frmPurge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPurge"));
    setWindowTitle(QStringLiteral("Purge Expired Coupons"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblIntructions = new QLabel(
        QStringLiteral("This option will purge all of the expired Coupons up until this date. Click the 'Purge' button to "
                       "remove all of them now or Click the 'Select' button to mark the Coupons you wish to delete."),
        Frame1);
    lblIntructions->setObjectName(QStringLiteral("lblIntructions"));
    lblIntructions->setWordWrap(true);
    chkPrintList = new QCheckBox(QStringLiteral("Print a &list of expired Coupons that have been purged."), Frame1);
    chkPrintList->setObjectName(QStringLiteral("chkPrintList"));
    chkPrintList->setToolTip(QStringLiteral("Click to generate a list to coupons to remove from you carrier"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblIntructions);
    frameLayout->addWidget(chkPrintList);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without auto-default, the default mark stays on cmdPurge while the focus moves among the
        // buttons.
        b->setAutoDefault(false);
        return b;
    };
    cmdPurge = button(QStringLiteral("&Purge"), "cmdPurge");
    cmdSelect = button(QStringLiteral("&Select"), "cmdSelect");
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPurge);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(420, 200);

    cmdPurge->setDefault(true);
    connect(cmdPurge, &QPushButton::clicked, this, [this] { cmdPurge_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Form_Load
    Frame1->setTitle(QStringLiteral("Purge Before: ") +
                     vb::FormatDatePattern(QDate::currentDate(), QStringLiteral("dddd, mmm d yyyy")));
    // The stored setting gives only the starting state; a later change of the tick goes to
    // AutoPurge and is not written back here.
    chkPrintList->setChecked(modGlobals::Registry().DisplayExpiredReport());
}

frmPurge::~frmPurge() = default;

// A hidden dialog counts as not open. The pointer alone can't tell, since ShowWindow sets it
// before the dialog is shown.
frmPurge* frmPurge::OpenInstance() { return openDialog() && openDialog()->isVisible() ? openDialog().data() : nullptr; }

frmPurge* frmPurge::ShowWindow(QWidget* owner, bool effect) {
    if (!owner) owner = modMainWindow::Window();
    auto* dialog = new frmPurge(owner);
    dialog->setWindowFlag(Qt::Window);
    openDialog() = dialog;
    if (effect) {
        modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modeless, owner);
    } else {
        dialog->show();
        dialog->raise();
    }
    return dialog;
}

void frmPurge::cmdPurge_Click() {
    ErrorReport::Run(QStringLiteral("frmPurge.cmdPurge"), [&] {
        clsCoupon coupons;
        coupons.AutoPurge(chkPrintList->isChecked());
    });
    // Closing comes last because it can lead to the dialog's deletion, and the purge reads
    // chkPrintList.
    modWindowEffects::CloseForm(this);
}

void frmPurge::cmdSelect_Click() {
    // DisplayCoupons returns only after the list has closed. By then this dialog may be closed
    // and, through WA_DeleteOnClose, deleted; the guard then reads null and no member is touched.
    QPointer<frmPurge> self(this);
    frmPurgeSelect::DisplayCoupons(1, 0);
    // The pick list's Delete closes this dialog itself.
    if (self) self->close();
}

void frmPurge::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

// Plain Esc is caught before QDialog can answer it with reject(), which would bypass CloseForm.
// Esc with a modifier goes to the base class.
void frmPurge::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
