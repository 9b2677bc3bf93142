#include "MHelp.h"

#include "MGlobal.h"

#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "ui/HTMLHelp.h"
#include "ui/frmHelpViewer.h"

namespace clipwarden {

void ShowHelpTopic(int topic, QWidget* window) {
    const QString file = SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("HELP_FILE"))
                             .value_or(MGlobal::InstallPath() + QStringLiteral("/Larderly.chm"));
    // A missing, damaged or foreign file would open an empty viewer (or the component's own
    // notices); the user gets the one message instead.
    if (!frmHelpViewer::CanOpen(file)) {
        MsgBox(QStringLiteral("Unable to display Help file."), vbExclamation, QStringLiteral("Error"));
        return;
    }
    HTMLHelp help;
    help.CHMFile(file);
    help.HHTopicID(topic);
    help.HHShowOnTop(true);  // the viewer is owned by the window
    help.HHDisplayTopicID(window);
}

}  // namespace clipwarden
