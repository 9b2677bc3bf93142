/*
 * Runs the entry window for a new food item, of which the code reuses one open instance. The
 * constructor registers the window in s_current and the destructor takes it out, so Instance can
 * either return the open window or make one. Text reaching the Item box, typed, picked or set by
 * SetNutritionItem, passes through cboItem_Change, which completes it when the registry setting
 * allows. Nothing is read back from the box or the grid when the window closes.
 */
#include "nutrition/frmNutritionAddition.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "platform/input/selectall.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QPointer<frmNutritionAddition> s_current;
}

frmNutritionAddition::frmNutritionAddition(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmNutritionAddition"));
    setWindowTitle(QStringLiteral("Add Item to Nutrition Database"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(QStringLiteral(" Enter the Nutritional information for any new item below."), this);
    auto* caption = new QLabel(QStringLiteral("Item:"), this);
    cboItem = new QComboBox(this);
    cboItem->setObjectName(QStringLiteral("cboItem"));
    cboItem->setEditable(true);
    // Pressing Enter must not add the typed text to the drop-down list.
    cboItem->setInsertPolicy(QComboBox::NoInsert);
    cboItem->setCompleter(nullptr);  // COMBO_COMPLETE alone decides
    // Set before the signals are connected below, so this prompt does not start a completion.
    cboItem->setEditText(QStringLiteral("<Enter or Select>"));
    SelectAll::ReplaceOnTyping(cboItem);
    grdNutrition = new QTableWidget(this);
    grdNutrition->setObjectName(QStringLiteral("grdNutrition"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* item = new QHBoxLayout;
    item->addWidget(caption);
    item->addWidget(cboItem, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(item);
    layout->addWidget(grdNutrition, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    connect(cmdOK, &QPushButton::clicked, this, [this] { modWindowEffects::CloseForm(this); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { modWindowEffects::CloseForm(this); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Change(); });
    connect(cboItem, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_completing) cboItem_Change();
    });
    s_current = this;
}

frmNutritionAddition::~frmNutritionAddition() {
    // The test keeps the destruction of one window from clearing the entry of another that was
    // constructed later.
    if (s_current == this) s_current = nullptr;
}

frmNutritionAddition* frmNutritionAddition::Current() { return s_current; }

frmNutritionAddition* frmNutritionAddition::Instance(QWidget* owner) {
    // The result of new is not stored here because the constructor puts the window into s_current
    // itself. When a window is already open, owner has no effect.
    if (!s_current) new frmNutritionAddition(owner ? owner : modMainWindow::Window());
    return s_current;
}

void frmNutritionAddition::cboItem_Change() {
    // A change that the completion makes to the text comes back here through editTextChanged while
    // the first call is still running. m_completing ends that inner call at once; without it the
    // completion would start again on its own result.
    if (m_completing || !modGlobals::Registry().ComboAutoComplete()) return;
    m_completing = true;
    bool closeListFirst = false;
    modWindowEffects::AutoCompleteCombo(cboItem, closeListFirst);
    m_completing = false;
}

void frmNutritionAddition::SetNutritionItem(int mode, const QString& name) {
    // Any mode other than 1 is ignored: the window is not opened and the text stays.
    if (mode != 1) return;
    if (!isVisible()) modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modeless, parentWidget());
    // If this changes the text, editTextChanged fires and the name goes through the same
    // completion as typing.
    cboItem->setEditText(name);
}
