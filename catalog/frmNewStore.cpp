#include "frmNewStore.h"

#include "catalog/clsStore.h"
#include "catalog/frmStoreIsleSetup.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

frmNewStore::frmNewStore(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewStore"));
    setWindowTitle(QStringLiteral("New Store Setup"));

    Label1 = new QLabel(
        QStringLiteral("This option will add a new store to the Pantrova database. The only information that is needed "
                       "right now is the name of the store but it would be helpful if you knew what type of items are "
                       "in each isle and the total number of isles in the store, including freezers, counters, etc. "),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Store Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtStoreName = new QLineEdit(this);
    txtStoreName->setObjectName(QStringLiteral("txtStoreName"));
    Label3 = new QLabel(QStringLiteral("Number of Isles"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("(Counters and Freezers)"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    txtIsleCount = new QLineEdit(this);
    txtIsleCount->setObjectName(QStringLiteral("txtIsleCount"));
    txtIsleCount->setMaximumWidth(70);
    // The arrows step the number in the box beside them.
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(0, std::numeric_limits<int>::max());
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown1->setFixedWidth(18);
    cmdNext = new QPushButton(QStringLiteral("&Next  >>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setEnabled(false);
    cmdNext->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(txtStoreName, 0, 1, 1, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(txtIsleCount, 1, 1);
    grid->addWidget(UpDown1, 1, 2);
    grid->addWidget(Label4, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdNext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(420, 220);

    // Blanks alone name no store.
    connect(txtStoreName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdNext->setEnabled(!modVerify::TypedName(text).isEmpty()); });
    // The arrows start from the number typed in the box, and write back only a number they
    // changed: a spin box signals its unchanged value too (Enter on it), which must not
    // overwrite a typed 6.5 with the arrows' 0.
    connect(txtIsleCount, &QLineEdit::textChanged, this, [this] {
        const QSignalBlocker quiet(UpDown1);
        UpDown1->setValue(typedCount());
    });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != typedCount()) txtIsleCount->setText(QString::number(value));
    });
    Validation::Install(txtIsleCount, [this] { return txtIsleCount_Validate(); });
    connect(cmdNext, &QPushButton::clicked, this, &frmNewStore::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewStore::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewStore::cmdHelp_Click);
}

frmNewStore::~frmNewStore() = default;

frmNewStore* frmNewStore::ShowWindow(QWidget* owner) {
    auto* dialog = new frmNewStore(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modeless, owner);
    return dialog;
}

int frmNewStore::typedCount() const {
    const double count = vb::RoundHalfEven(vb::Val(txtIsleCount->text()));
    return int(std::clamp(count, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

bool frmNewStore::txtIsleCount_Validate() {
    if (txtIsleCount->text().isEmpty()) txtIsleCount->setText(QStringLiteral("0"));
    if (!vb::IsNumeric(txtIsleCount->text())) {
        MsgBox(QStringLiteral("This must be a numeric value."), vbExclamation);
        txtIsleCount->setFocus();
        return false;
    }
    return true;
}

void frmNewStore::cmdNext_Click() {
    const QString name = modVerify::TypedName(txtStoreName->text());
    if (name.isEmpty()) return;
    // The focus may not be in the aisle box (the arrows hold it), or the click is the program's:
    // the count is checked here too, and a count that is no number adds nothing.
    if (!Validation::Run(txtIsleCount)) return;
    if (!modVerify::NameFits(name, QStringLiteral("Store"))) {
        txtStoreName->setFocus();
        return;
    }
    // A name that is taken is refused before the question, not after it.
    clsStore store;
    if (store.Exists(name)) {
        MsgBox(name + QStringLiteral(" has already been entered."), vbExclamation);
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you certain that you want to add the Store ") + name +
                                       QStringLiteral("?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Add Store"));
    if (modGlobals::MsgResult == vbNo) return;
    store.setName(name);
    store.setIsleCount(typedCount());
    store.WriteNew();
    // Only a store that now exists gets its editor: a failed write was reported and stops here.
    if (!store.Exists(name)) return;
    frmStoreIsleSetup::LoadStore(name, txtIsleCount->text());
    close();
}

void frmNewStore::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmNewStore::cmdHelp_Click() { modHelp::ShowHelpTopic(1036, this); }
