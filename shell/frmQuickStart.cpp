/*
 * Lets the user tick which shortcuts the main window's quick-start list offers. The constructor
 * builds the controls, and the first showing fills the list and loads the settings. Apply stores
 * the ticks through m_settings and has the main window rebuild its list; Save does the same and
 * then closes. Close asks before dropping changes if nothing has been applied yet. Loading and
 * saving both go through storeChoice, which reads the ticks from the list, so the list must be
 * filled first.
 */
#include "frmQuickStart.h"

#include "core/clsRegistry.h"
#include "frmMain.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "modQuickStart.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmQuickStart::frmQuickStart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmQuickStart"));
    setWindowTitle(QStringLiteral("Quick Start"));
    // The window deletes itself when closed, so whoever creates it with new must not delete it or
    // keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(620, 340);

    lblExplanation = new QLabel(
        QStringLiteral("Quick Start items are simply shortcuts that allow you to more easily access parts of Pantrova"),
        this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setWordWrap(true);

    lvQSItems = new KeyedList(this);
    lvQSItems->setObjectName(QStringLiteral("lvQSItems"));
    lvQSItems->SetCheckboxes(true);
    lvQSItems->SetView(lvwReport);
    // Any click in the list, ticking, unticking or selecting, counts as a change.
    connect(lvQSItems, &KeyedList::MouseUp, this, [this] { m_changed = true; });
    connect(lvQSItems, &KeyedList::ItemCheck, this, [this] { m_changed = true; });

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in
        // the list would then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdApply = button("cmdApply", QStringLiteral("&Apply"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblExplanation);
    layout->addWidget(lvQSItems, 1);
    layout->addLayout(buttons);

    // Opening: the columns, the main window's quick-start pictures, all nine shortcuts.
    if (frmMain* main = frmMain::Instance()) {
        lvQSItems->SetIcons(main->ilQuickStart);
        lvQSItems->SetSmallIcons(main->ilQuickStart);
    }
}

// Show events can come more than once, so m_loaded keeps the columns and rows from being added
// twice.
void frmQuickStart::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        // The column widths are shares of the list's width at first showing, cut to whole pixels:
        // 610 gives 201 and 402.
        const int width = lvQSItems->width();
        lvQSItems->ColumnHeaders().Add(QStringLiteral("Item"), int(width * 0.33));
        lvQSItems->ColumnHeaders().Add(QStringLiteral("Description"), int(width * 0.66));
        modQuickStart::BuildQuickStartList(lvQSItems);
        m_settings.Load([this] { storeChoice(); });
    }
    QDialog::showEvent(event);
}

void frmQuickStart::cmdApply_Click() {
    m_changed = false;
    m_applied = true;
    // Only the ticks changed here are stored, into the choice as it is now.
    m_settings.Save([this] { storeChoice(); });
    // Comes after the save, so the main window's list is rebuilt with the new choice already
    // handed over.
    if (frmMain* main = frmMain::Instance()) main->RefreshQuickStart();
}

void frmQuickStart::storeChoice() {
    // The shortcuts ticked and unticked here join those ticked and unticked elsewhere meanwhile.
    SettingsStore::ListOf shortcuts(QStringLiteral("::"));
    // The local object above lives until this call has returned, so its "::" list handling covers
    // this one store and ends with the method.
    modGlobals::Registry().QuickViewOptions(modQuickStart::ChosenKeys(lvQSItems));
}

void frmQuickStart::cmdSave_Click() {
    cmdApply_Click();
    closeWindow();
}

// The question's default button is No, so pressing Enter by habit keeps the window and its ticks.
// Only Yes goes on to close without storing them.
void frmQuickStart::cmdClose_Click() {
    if (m_changed && !m_applied) {
        modGlobals::MsgResult = MsgBox(
            QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"),
            vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue"));
        if (modGlobals::MsgResult != vbYes) return;
    }
    closeWindow();
}

void frmQuickStart::cmdHelp_Click() { modHelp::ShowHelpTopic(1070, this); }

// Closes without asking; cmdClose_Click puts its question before coming here, and cmdSave_Click
// has already stored the ticks.
void frmQuickStart::closeWindow() { modWindowEffects::CloseForm(this); }
