#include "modHelp.h"

#include "HTMLHelp.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "ui/frmHelpViewer.h"
#include "platform/windows/msgbox.h"

#include <QFileInfo>
#include <memory>

namespace modHelp {

namespace {
std::unique_ptr<HTMLHelp>& slot() {
    static std::unique_ptr<HTMLHelp> help;
    return help;
}

// A help file that is there but cannot be shown (damaged, unreadable, not a help file) counts
// as not installed: it would open an empty viewer.
bool installed(const QString& file) { return !file.isEmpty() && frmHelpViewer::CanOpen(file); }

void showNotInstalled() {
    MsgBox(QStringLiteral("The Help file is not installed."), vbInformation, QStringLiteral("No Help"));
}
}  // namespace

HTMLHelp& SharedHelp() {
    if (!slot()) slot() = std::make_unique<HTMLHelp>();
    return *slot();
}

void ReleaseSharedHelp() { slot().reset(); }

void ShowHelpTopic(int16_t topic, QWidget* window) {
    try {
        if (topic == 0) {
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("A direct link to this Help Topic has not yet been created. Do you wish to view "
                                      "the main Help file?"),
                       vbYesNo + vbQuestion, QStringLiteral("Help Notice"));
            if (modGlobals::MsgResult != vbYes) return;
            // A missing file is the component's to report; one that is there but unusable is ours.
            const QString file = modGlobals::Registry().HelpFile();
            if (QFileInfo::exists(file) && !installed(file)) {
                showNotInstalled();
                return;
            }
            HTMLHelp& help = SharedHelp();
            help.CHMFile(file);
            help.HHDisplayContents(window);
            return;
        }
        const QString file = modGlobals::Registry().HelpFile();
        if (!installed(file)) {
            showNotInstalled();
            return;
        }
        HTMLHelp& help = SharedHelp();
        help.CHMFile(file);
        if (topic == -1) {
            help.HHDisplaySearch(window);
        } else if (topic == -2) {
            help.HHDisplayContents(window);
        } else {
            help.HHTopicID(int32_t(topic));
            help.HHDisplayTopicID(window);
        }
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("There appears to be a problem with the Help file, please reinstall this application."),
               vbInformation, QStringLiteral("No Help"));
    }
}

void InstallHelpForMessageBoxes() {
    // Without a usable help file the user gets the same notice as from the Help menu, not the
    // component's message about a path they never typed.
    MessageBoxService::setHelpHandler([](const QString& helpFile, int context) {
        if (!installed(helpFile)) {
            showNotInstalled();
            return;
        }
        HTMLHelp& help = SharedHelp();
        help.CHMFile(helpFile);
        help.HHTopicID(context);
        help.HHDisplayTopicID(nullptr);
    });
}

}  // namespace modHelp
