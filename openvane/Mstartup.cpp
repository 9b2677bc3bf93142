#include "Mstartup.h"

#include "platform/system/comclass.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/data/suitefolder.h"
#include "rezeptor/rezeptor_ids.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
rezeptor::_CInteractive* create() {
    QString reason;
    auto* object = static_cast<rezeptor::_CInteractive*>(ComClass::Create(
        rezeptor::CLSID_CInteractive, rezeptor::IID__CInteractive, QStringLiteral("rezeptor"), &reason));
    if (!object)
        ErrorReport::ShowNoTopic(QStringLiteral("ActiveX component can't create object (%1)").arg(reason),
                                 QStringLiteral("Mstartup.Main"));
    return object;
}
}  // namespace

namespace Mstartup {

int Main(const QStringList& args) {
    const QString text = args.join(QLatin1Char(' '));
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString word = parts.at(0);
    // The path is everything after the word: a path with blanks arrives whole.
    const QString path = parts.mid(1).join(QLatin1Char(' '));
    // Nothing to import: said where the command was typed, with how the program is used; the
    // suite's folder does not matter yet.
    if (path.isEmpty()) {
        const QString reason = text.isEmpty()
                                   ? QStringLiteral("openvane: no file type and no recipe file given\n")
                                   : QStringLiteral("openvane: no recipe file given after \"%1\"\n").arg(word);
        std::fputs(reason.toLocal8Bit().constData(), stderr);
        std::fputs(Usage, stderr);
        std::fflush(stderr);
        return 2;
    }
    // Without the suite's folder nothing could be stored: said before the question, not after an
    // import that read the whole file for nothing.
    if (RecordedSuiteFolder().isEmpty()) {
        ErrorReport::ShowNoTopic(SuiteFolderUnknownText(), QStringLiteral("Mstartup.Main"));
        return 1;
    }

    static const struct {
        const char* word;
        int format;
        const char* name;
    } kFormats[] = {{"mmf", rezeptor::MealMaster, "Meal Master"},
                    {"mxp", rezeptor::MasterCook, "Mastercook"},
                    {"pvf", rezeptor::Pantrova, "Pantrova"}};
    rezeptor::_CInteractive* import = nullptr;
    QString name;
    for (const auto& f : kFormats) {
        if (word != QLatin1String(f.word)) continue;
        import = create();
        if (!import) return 1;
        import->setRecipeFileFormat(f.format);
        name = QLatin1String(f.name);
    }
    // A file that cannot be read is said so, and why, before the question: a Yes could only
    // end in "could not be opened".
    const QFileInfo file(path);
    QString unreadable;
    if (!file.exists())
        unreadable = QStringLiteral("The recipe file \"%1\" does not exist; nothing was imported.");
    else if (file.isDir())
        unreadable = QStringLiteral("\"%1\" is a folder, not a recipe file; nothing was imported.");
    else if (QFile f(path); !f.open(QIODevice::ReadOnly))
        unreadable = QStringLiteral("The recipe file \"%1\" cannot be read (") + f.errorString() +
                     QStringLiteral("); nothing was imported.");
    if (!unreadable.isEmpty()) {
        if (import) import->Release();
        MsgBox(unreadable.arg(path), vbOKOnly + vbExclamation, QStringLiteral("Pantrova Import"));
        return 1;
    }
    const int answer = MsgBox(QStringLiteral("Do you want to process this ") + name + QStringLiteral(" formatted file?"),
                              vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Pantrova Import"));
    int status = 0;
    if (answer == vbYes) {
        if (!import) import = create();
        if (!import) return 1;
        import->setRecipeFilename(path);
        // A file or database the import refused has been reported, and so has every recipe it
        // could not store; the caller learns too when nothing of the file was taken.
        if (!import->ProcessFile()) status = 1;
    }
    if (import) import->Release();
    return status;
}

}  // namespace Mstartup
