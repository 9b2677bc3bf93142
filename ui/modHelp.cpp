#include "modHelp.h"

#include "HTMLHelp.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/msgbox.h"

#include <QFileInfo>
#include <memory>

namespace modHelp {

namespace {
std::unique_ptr<HTMLHelp>& slot() {
    static std::unique_ptr<HTMLHelp> help;
    return help;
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
            HTMLHelp& help = SharedHelp();
            help.CHMFile(modGlobals::Registry().HelpFile());
            help.HHDisplayContents(window);
            return;
        }
        const QString file = modGlobals::Registry().HelpFile();
        if (file.isEmpty() || !QFileInfo::exists(file)) {
            MsgBox(QStringLiteral("The Help file is not installed."), vbInformation, QStringLiteral("No Help"));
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
    MessageBoxService::setHelpHandler([](const QString& helpFile, int context) {
        HTMLHelp& help = SharedHelp();
        help.CHMFile(helpFile);
        help.HHTopicID(context);
        help.HHDisplayTopicID(nullptr);
    });
}

}  // namespace modHelp
