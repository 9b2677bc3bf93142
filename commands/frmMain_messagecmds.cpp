// The Message menu: its items follow the message list's rows; Display, Delete, Print, Purge
// and Export act on the selected rows of lvMessageCenter.
#include "shell/frmMain.h"

#include "commands/frmMain_reports.h"
#include "commands/modMenuData.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "reports/dePantrova.h"
#include "options/rptMessage.h"
#include "options/clsMessages.h"
#include "options/frmMessageDisplay.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <QAction>

namespace {
void enableItem(frmMain* window, const char* name, bool on) {
    if (QAction* item = window->MenuItem(QLatin1String(name))) item->setEnabled(on);
}

QString selectedTitle(KeyedList* list) {
    ListItem* row = list->SelectedItem();
    return row ? row->Text() : QString();
}
}  // namespace

void frmMain::mnuMessages_Click() {
    const bool hasRows = lvMessageCenter->ListItems().Count() > 0;
    for (const char* name : {"mnuEditMessage", "mnuExportMessageToOutlook", "mnuDeleteMessage", "mnuPurgeMessages",
                             "mnuMessageDisplay"})
        enableItem(this, name, hasRows);
    if (hasRows) {
        // A message without a date ("None", or a blank left by older versions) cannot be exported.
        ListItem* row = lvMessageCenter->SelectedItem();
        enableItem(this, "mnuExportMessageToOutlook", row && vb::IsDate(row->SubItems(1)));
    }
    lvMessageCenter->Refresh();
}

void frmMain::mnuMessageDisplay_Click() {
    ListItem* row = lvMessageCenter->SelectedItem();
    if (!row) return;
    const QString title = row->Text();
    try {
        const modMenuData::StoredMessage message = modMenuData::FindMessage(title);
        if (!message.found) {
            // Deleted by other means: the row goes too.
            MsgBox(QStringLiteral("The Message, entitled ") + title +
                       QStringLiteral(", could not be located so, it will be removed from view."),
                   vbExclamation, QStringLiteral("Missing"));
            lvMessageCenter->ListItems().Remove(row);
            return;
        }
        // Read-only, at the left edge of the screen, modal; unloaded afterwards.
        QPointer<frmMessageDisplay> window = new frmMessageDisplay(this);
        window->Fill(title, message.date, message.body);
        window->txtBody->setReadOnly(true);
        int16_t steps = int16_t(modGlobals::Registry().ExplodeRate());
        modWindowEffects::ExplodeForm(window, steps);
        window->move(0, window->y());
        window->exec();
        delete window;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.MessageDisplay"));
    }
}

void frmMain::mnuDeleteMessage_Click() {
    if (MsgBox(QStringLiteral("Do you wish to delete the selected Messages?"), vbYesNo + vbQuestion + vbDefaultButton2,
               QStringLiteral("Delete")) != vbYes)
        return;
    if (selectedTitle(lvMessageCenter).isEmpty()) return;
    // From the last row to the first, so removing a row leaves the others where they are; the
    // row goes even when no stored message had its title.
    clsMessages messages;
    for (int i = lvMessageCenter->ListItems().Count(); i >= 1; --i) {
        ListItem* row = lvMessageCenter->ListItems().Item(i);
        if (!row->Selected()) continue;
        messages.DelMessage(row->Text());
        lvMessageCenter->ListItems().Remove(i);
    }
    lvMessageCenter->Refresh();
}

void frmMain::mnuPrintMessage_Click() {
    const QString title = selectedTitle(lvMessageCenter);
    if (title.isEmpty()) return;
    ErrorReport::Run(QStringLiteral("frmMain.mnuPrintMessage_Click"), [&] {
        dePantrova::Instance().cmMessages(title);
        frmMainReports::Output(this, new rptMessage(), false);
    });
    // The next use of the data source starts afresh.
    dePantrova::Unload();
}

void frmMain::mnuPurgeMessages_Click() {
    clsMessages messages;
    messages.PurgeExpired();
}

void frmMain::mnuExportMessageToOutlook_Click() {
    const QString title = selectedTitle(lvMessageCenter);
    if (title.isEmpty()) {
        MsgBox(QStringLiteral("You must select a Message before exporting it."), vbExclamation);
        return;
    }
    clsMessages messages;
    messages.ExportToOutlook(title, false, false);
}
