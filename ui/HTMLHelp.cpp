/*
 * Sends commands to the help viewer through HtmlHelpControl, tracks registered help files and
 * works out library versions. Most display methods pass through display, which has prepareDisplay
 * check and resolve the help file before the control is called; pop-ups and closing call the
 * control directly. HHCheckRegistry leaves its findings in the m_reg fields, which registration
 * and file lookup read right after it. Version texts are cut from library file names, kept in
 * members and then matched against tables for a friendly name.
 */
#include "HTMLHelp.h"

#include "frmHelpViewer.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QWhatsThis>
#include <QWidget>

#include <dlfcn.h>

namespace {

// Help-file registrations live in the settings store, which stands in for the registry.
const QString RegistrationSection = QStringLiteral("HTML Help");

bool hasSeparator(const QString& path) { return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\')); }

// Without a separator both searches give -1, so mid(0) returns the whole text. Either kind of
// slash counts: "help\guide.chm" gives "guide.chm".
QString bareName(const QString& path) {
    const int at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(at + 1);
}

// Asks the dynamic loader which loaded file holds this address. The result is empty when the
// address belongs to none.
QString libraryOf(const void* symbol) {
    Dl_info info{};
    if (!dladdr(symbol, &info) || !info.dli_fname) return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

// clang-format off
const char* const kMinimumHH[] = {"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0", "4.73.8252", "4.73.8412",
                                  "4.73.8474", "4.73.8561", "4.74.8566", "4.74.8637", "4.74.8702"};
// Indexed by the minIE code less 256, so the order and the count of 18 must agree with the range
// test in HHVerifyMinConfig. The table above it works the same way with 11 entries from code 16.
const char* const kMinimumIE[] = {"4.70.1155", "4.70.1158", "4.70.1215", "4.70.1300", "4.71.1008.3", "4.71.1712.5",
                                  "4.72.2106.7", "4.72.3110.03", "4.72.3612.1707", "5.00.0518.5", "5.00.0910.1308",
                                  "5.00.2014.213", "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000",
                                  "5.00.2721.1400", "5.00.2919.800", "5.00.2919.3800"};
// Keys must be spelled the way FileVersionText writes them, zero padding included, because
// lookUpName compares whole texts.
const char* const kHHNames[][2] = {
    {"4.72.7290.00", "1.0"}, {"4.72.7323.00", "1.1"}, {"4.72.7325.00", "1.1a"}, {"4.72.8164.00", "1.1b"},
    {"4.73.8252.00", "1.2"}, {"4.73.8412.00", "1.21"}, {"4.73.8474.00", "1.21a"}, {"4.73.8561.00", "1.22"},
    {"4.74.8566.00", "1.3 Windows 2000 Beta"}, {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
    {"4.74.8702.00", "1.3"}};
const char* const kIENames[][2] = {
    {"4.70.1155.0000", "3.0"}, {"4.70.1158.0000", "3.0 OSR2"}, {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"}, {"4.71.1008.3000", "4.0 PP2"}, {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"}, {"4.72.3110.0300", "4.0 SP1"}, {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"}, {"5.00.0910.1308", "5.0 beta 2"}, {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"}, {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"}, {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"}};
// clang-format on

template <size_t N>
QString lookUpName(const char* const (&table)[N][2], const QString& version) {
    // The first equal row wins. An empty or unlisted version falls through to "unknown".
    for (const auto& row : table)
        if (version.compare(QLatin1String(row[0]), Qt::CaseInsensitive) == 0) return QString::fromLatin1(row[1]);
    return QStringLiteral("unknown");
}

}  // namespace

QString HTMLHelp::FileVersionText(int major, int minor, int third, int fourth) {
    QString text = QString::number(major) + QLatin1Char('.') + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')) +
                   QLatin1Char('.');
    if (third >= 1)
        text += QStringLiteral("%1").arg(third, 2, 10, QLatin1Char('0')) + QLatin1Char('.') +
                QStringLiteral("%1").arg(fourth, 2, 10, QLatin1Char('0'));
    else
        text += QStringLiteral("%1").arg(fourth, 4, 10, QLatin1Char('0'));
    return text;
}

// The address of a class's static meta object serves as the symbol to look up, which leads to the
// library that defines the class.
QString HTMLHelp::HelpLibraryFile() { return libraryOf(&QHelpEngineCore::staticMetaObject); }
QString HTMLHelp::BrowserLibraryFile() { return libraryOf(&QTextBrowser::staticMetaObject); }

// ---- messages of the component
void HTMLHelp::ShowStopMessage(const QString& text) {
    MsgBox(text, vbOKOnly + vbCritical, QStringLiteral("HTML Help Class"));
}
void HTMLHelp::ShowWarningMessage(const QString& text) {
    MsgBox(text, vbOKOnly + vbExclamation, QStringLiteral("HTML Help Class"));
}
void HTMLHelp::ShowInfoMessage(const QString& text) {
    MsgBox(text, vbOKOnly + vbInformation, QStringLiteral("HTML Help Class"));
}

// ---- name checks
bool HTMLHelp::IsHelpFile(const QString& name) {
    // Compares the last three characters without regard to case, so "GUIDE.CHM" passes. A failing
    // name, the empty one included, also brings up a warning, so calling this is not silent.
    if (name.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0) return true;
    ShowWarningMessage(name + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

bool HTMLHelp::IsPopupFile(const QString& name) {
    if (name.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) return true;
    ShowWarningMessage(QStringLiteral("The file specified as the text popup source, '") + name +
                       QStringLiteral("', is not a valid popup file."));
    return false;
}

// ---- the registry stand-in
bool HTMLHelp::ReadRegistryValue(const QString& hive, const QString& key, const QString& wanted, QString& data) {
    Q_UNUSED(hive);
    // The last part of the key names the section of the settings store.
    const QString section = key.section(QLatin1Char('\\'), -1);
    // The key HHCheckRegistry passes ends in "HTML Help", the same section HHRegister writes to.
    // The two spellings must stay equal or registrations are not found.
    const std::optional<QString> value = SettingsStore::value(section, wanted);
    // On a missing value the caller's data is left untouched.
    if (!value) return false;
    data = StripNull(*value);
    return true;
}

bool HTMLHelp::KeyExists(const QString& hive, const QString& key) {
    Q_UNUSED(hive);
    Q_UNUSED(key);
    // The help engine's library answers for the type library the component looked for.
    return !HelpLibraryFile().isEmpty();
}

// Keeps what stands before the first null character; text without one comes back whole.
QString HTMLHelp::StripNull(const QString& text) {
    const int at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString HTMLHelp::LongPathOf(const QString& path) {
    if (!path.contains(QLatin1Char('~'))) return path;
    // No short names here: the path is only cleaned of quotes and a trailing separator.
    QString p = path;
    // The quotes must go before the separator: in "/opt/a~1/" written with quotes, the slash is
    // the last character only once the closing quote is off. The result is /opt/a~1.
    if (p.startsWith(QLatin1Char('"'))) p.remove(0, 1);
    if (p.endsWith(QLatin1Char('"'))) p.chop(1);
    if (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) p.chop(1);
    const QFileInfo info(p);
    // An existing path comes back absolute; otherwise the cleaned text is returned as it is.
    return info.exists() ? info.absoluteFilePath() : p;
}

int HTMLHelp::WindowsVersionCode() { return 0; }

// ---- files
bool HTMLHelp::EnsureFileExists(QString& file) {
    // Rewrites the caller's string when it is a bare name: to the registered folder plus name if
    // there is a registration, else to the program folder. The registered folder is joined without
    // a separator because HHRegister stores it with its trailing one. A name that has a separator
    // is tested as given.
    if (!hasSeparator(file)) {
        HHCheckRegistry(file);
        if (m_regFileName.isEmpty())
            file = ProgramFolder() + QLatin1Char('/') + file;
        else
            file = m_regFilePath + m_regFileName;
    }
    if (QFileInfo::exists(file)) return true;
    ShowWarningMessage(QStringLiteral("The file ") + file + QStringLiteral(" does not exist.") + QLatin1Char('\n') +
                       QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

// Kind 1 gives a full path, kind 2 a bare file name, and other kinds an empty string.
QString HTMLHelp::HHSetHelpFile(int16_t kind) {
    if (kind == 1) return ProgramFolder() + QStringLiteral("/Library.chm");
    if (kind == 2) return QStringLiteral("Library.txt");
    return QString();
}

// The outcome is in the m_reg fields, not in the return value, which is false whether or not a
// registration is found. An empty name returns an empty QVariant and leaves the fields from the
// previous check standing.
QVariant HTMLHelp::HHCheckRegistry(QString& file) {
    if (file.isEmpty()) return QVariant();
    m_regFileExists = false;
    // The result is not used: a wrong extension warns, and the check goes on.
    IsHelpFile(file);
    const QString bare = bareName(file);
    QString folder;
    if (!ReadRegistryValue(QStringLiteral("HKLM"), QStringLiteral("Software\\Microsoft\\Windows\\HTML Help"), bare,
                           folder)) {
        // Callers take an empty m_regFileName to mean "not registered", so a name from an earlier
        // check must not survive here.
        m_regFileName.clear();
        m_regFilePath.clear();
        return QVariant(false);
    }
    m_regFileName = bare;
    m_regFilePath = folder;
    // The added slash ensures the path has a separator, so EnsureFileExists does not call back
    // into this method and the recursion ends. A doubled slash after the stored folder still names
    // the same file.
    QString registered = m_regFilePath + QLatin1Char('/') + m_regFileName;
    // If the registered file is gone, the user is warned but the name and folder stay set;
    // m_regFileExists alone tells the two cases apart.
    m_regFileExists = EnsureFileExists(registered);
    return QVariant(false);
}

// Stores the folder under the bare file name, unless that name is already registered. On reaching
// the store, the caller's string is cut down to the bare name, whether or not the write succeeds.
void HTMLHelp::HHRegister(QString& file) {
    if (file.isEmpty()) return;
    IsHelpFile(file);
    HHCheckRegistry(file);
    if (!m_regFileName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("The file ") + file + QStringLiteral(" is already registered.  ") +
                        QStringLiteral("HHRegister will not be run as no action need be taken."));
        return;
    }
    // May turn a bare name into a full path in the program folder, which then supplies the folder
    // to register.
    if (!EnsureFileExists(file)) return;
    if (!hasSeparator(file)) {
        ShowWarningMessage(QStringLiteral("Cannot register ") + file +
                           QStringLiteral(" without having a supplied path.") + QLatin1Char('"'));
        return;
    }
    const QString bare = bareName(file);
    // Keeps the trailing separator, which EnsureFileExists relies on: "/opt/help/a.chm" has 15
    // characters, the bare name 5, so the first 10 remain, "/opt/help/".
    const QString folder = file.left(file.size() - bare.size());
    try {
        SettingsStore::setValue(RegistrationSection, bare, folder);
    } catch (...) {
        ShowWarningMessage(QStringLiteral("HTML Help Class: HHRegister Error"));
        file = bare;
        // Reads the store again after the failed write, so the m_reg fields reflect what it really
        // holds.
        HHCheckRegistry(file);
        return;
    }
    file = bare;
}

void HTMLHelp::HHUnRegister(QString& file) {
    if (file.isEmpty()) return;
    IsHelpFile(file);
    HHCheckRegistry(file);
    if (m_regFileName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("The file ") + file + QStringLiteral(" is not registered.  ") +
                        QStringLiteral("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    // Entries are keyed by bare name, so the path must be dropped before the removal. The caller
    // sees the shortened name too.
    file = bareName(file);
    SettingsStore::remove(RegistrationSection, file);
    // Checks once more so that the m_reg fields follow the store after the removal.
    HHCheckRegistry(file);
}

// ---- display methods
bool HTMLHelp::prepareDisplay(QWidget* hWnd, QString& fileArgument, QWidget*& owner) {
    if (!IsHelpFile(m_chmFile)) return false;
    // Works on the member itself, so a bare m_chmFile becomes a full path here and stays one for
    // later calls.
    if (!EnsureFileExists(m_chmFile)) return false;
    owner = m_showOnTop ? hWnd : nullptr;
    // The control takes file and window type in one string: "/opt/a.chm" with window "main" gives
    // "/opt/a.chm>main". A window name of blanks alone counts as none.
    fileArgument = m_window.trimmed().isEmpty() ? m_chmFile : m_chmFile + QLatin1Char('>') + m_window;
    return true;
}

void HTMLHelp::display(QWidget* hWnd, int command, const QVariant& data, bool plainFile) {
    try {
        QString file;
        QWidget* owner = nullptr;
        if (!prepareDisplay(hWnd, file, owner)) return;
        // Has to follow prepareDisplay, which may just have resolved m_chmFile to its full path.
        // Lookup commands use this form because their window name travels in the data.
        if (plainFile) file = m_chmFile;
        m_lastWindow = HtmlHelpControl::HtmlHelpA(owner, file, command, data);
        // Reached only when the control returned without throwing; HHWndHandle gives out a handle
        // only after that.
        m_anyDisplay = true;
    } catch (...) {
        // A failure inside the help control ends the call quietly.
    }
}

void HTMLHelp::HHDeleteJumpURLSysMenu(QWidget* hWnd) {
    // The help viewer has no system menu with a jump command to remove.
    Q_UNUSED(hWnd);
}

void HTMLHelp::HHDisplayTopicURL(QWidget* hWnd) { display(hWnd, HtmlHelpControl::HH_DISPLAY_TOPIC, m_topicURL); }

void HTMLHelp::HHDisplayTopicID(QWidget* hWnd) { display(hWnd, HtmlHelpControl::HH_HELP_CONTEXT, m_topicID); }

void HTMLHelp::HHDisplaySearch(QWidget* hWnd) { display(hWnd, HtmlHelpControl::HH_DISPLAY_SEARCH, QVariant()); }

void HTMLHelp::HHDisplayKeyword(QWidget* hWnd) {
    // A blank window name is passed on as an empty string.
    HtmlHelpControl::LinkLookup lookup{m_keyword, m_defaultURL, m_msgText, m_msgTitle,
                                       m_window.trimmed().isEmpty() ? QString() : m_window};
    // The plain topic display comes first and the keyword lookup follows as a second command on
    // the same file.
    display(hWnd, HtmlHelpControl::HH_DISPLAY_TOPIC, QVariant(), true);
    display(hWnd, HtmlHelpControl::HH_KEYWORD_LOOKUP, QVariant::fromValue(lookup), true);
}

void HTMLHelp::HHDisplayIndex(QWidget* hWnd) { display(hWnd, HtmlHelpControl::HH_DISPLAY_INDEX, QVariant()); }

void HTMLHelp::HHDisplayContents(QWidget* hWnd) { display(hWnd, HtmlHelpControl::HH_DISPLAY_TOC, QVariant()); }

// Unlike the keyword lookup, this sends one command with no topic display before it.
void HTMLHelp::HHDisplayALink(QWidget* hWnd) {
    HtmlHelpControl::LinkLookup lookup{m_alink, m_defaultURL, m_msgText, m_msgTitle,
                                       m_window.trimmed().isEmpty() ? QString() : m_window};
    display(hWnd, HtmlHelpControl::HH_ALINK_LOOKUP, QVariant::fromValue(lookup), true);
}

// Skips the file checks, so it works with no help file set, and leaves m_lastWindow as it was.
void HTMLHelp::HHClose() { HtmlHelpControl::HtmlHelpA(nullptr, QString(), HtmlHelpControl::HH_CLOSE_ALL); }

void HTMLHelp::HHDisplayPopup(QWidget* hWnd) {
    // Type 0 shows nothing. Type 1 takes its text from a file inside the help file, which is why
    // only that type checks m_chmFile; type 4 shows m_popupText.
    if (m_popupType == 0) return;
    if (m_popupType == 1) {
        if (!IsHelpFile(m_chmFile) || !EnsureFileExists(m_chmFile)) return;
    }
    HtmlHelpControl::Popup popup;
    // Types 2 and 4 send 0 instead of the stored ID.
    popup.stringId = (m_popupType == 2 || m_popupType == 4) ? 0 : m_popupID;
    if (m_popupType == 4) {
        // Returning here leaves the colours and font settings in place, since the reset at the end
        // is not reached.
        if (m_popupText.isEmpty()) return;
        popup.text = m_popupText;
    }
    // Texts of the program's string table: this program keeps none, so a type 2 pop-up is empty.
    popup.textColor = m_popupCustomColors ? m_popupCustomTextColor : m_popupTextColor;
    popup.backColor = m_popupCustomColors ? m_popupCustomBackColor : m_popupBackColor;
    // Builds one font description; with nothing set it reads "Arial, 10, ascii, ", and bold adds
    // "Bold " after that. The empty tests matter before the first pop-up, when font and size have
    // not been given their defaults yet.
    popup.font = (m_popupFont.isEmpty() ? QStringLiteral("Arial") : m_popupFont) + QStringLiteral(", ") +
                 (m_popupSize.isEmpty() ? QStringLiteral("10") : m_popupSize) + QStringLiteral(", ascii, ") +
                 (m_popupBold ? QStringLiteral("Bold ") : QString()) +
                 (m_popupItalic ? QStringLiteral("Italic ") : QString()) +
                 (m_popupUnderline ? QStringLiteral("Underline") : QString());
    if (m_popupType == 1) {
        // The text file is addressed inside the help file, as in "/opt/a.chm::/tips.txt".
        if (!IsPopupFile(m_popupFile)) return;
        HtmlHelpControl::HtmlHelpA(hWnd, m_chmFile + QStringLiteral("::/") + m_popupFile,
                                   HtmlHelpControl::HH_DISPLAY_TEXT_POPUP, QVariant::fromValue(popup));
    } else if (m_popupType == 2 || m_popupType == 4) {
        HtmlHelpControl::HtmlHelpA(hWnd, QString(), HtmlHelpControl::HH_DISPLAY_TEXT_POPUP,
                                   QVariant::fromValue(popup));
    } else {
        return;
    }
    // Colours, font, size and styles last for one pop-up and must be set again for the next. The
    // type, ID, text, file and custom-colour switch are kept.
    m_popupTextColor = m_popupBackColor = m_popupCustomTextColor = m_popupCustomBackColor = QColor();
    m_popupFont = QStringLiteral("Arial");
    m_popupSize = QStringLiteral("10");
    m_popupBold = m_popupItalic = m_popupUnderline = false;
}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget* hWnd) {
    Q_UNUSED(hWnd);
    // Puts the whole application into Qt's What's This mode, so no window is needed.
    QWhatsThis::enterWhatsThisMode();
}

// ---- versions of what this system has
QString HTMLHelp::versionFromLibrary(const QString& library, const QString& notRegistered, const QString& notInPlace,
                                     bool& ok) {
    // Stays false until the library is both known and found on disk; each failure shows its own
    // message and returns an empty text.
    ok = false;
    if (library.isEmpty()) {
        ShowStopMessage(notRegistered);
        return QString();
    }
    const QFileInfo info(LongPathOf(library));
    if (!info.exists()) {
        ShowStopMessage(notInPlace);
        return QString();
    }
    // A library's file name carries its version: libQt6Help.so.6.4.2.
    const QString real = info.canonicalFilePath();
    // The path has had its symbolic links resolved, since a loaded library is often known by a
    // link that carries the major number alone. One to four numbers after ".so." are accepted, and
    // they must end the name.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\.so\\.(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?(?:\\.(\\d+))?$")).match(real);
    ok = true;
    // A library without a number in its name still counts as found and reports "0.00.0000".
    if (!m.hasMatch()) return FileVersionText(0, 0, 0, 0);
    return FileVersionText(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

bool HTMLHelp::RefreshHHVersion() {
    bool ok = false;
    const QString v = versionFromLibrary(
        HelpLibraryFile(), QStringLiteral("Hhctrl.ocx is not registered.  ") + QStringLiteral("Please install HTML Help."),
        QStringLiteral("Hhctrl.ocx is not in its registered location.  ") + QStringLiteral("Please reinstall HTML Help."),
        ok);
    // A failed reading keeps the version found earlier.
    if (ok) m_hhVersion = v;
    return ok;
}

bool HTMLHelp::RefreshIEVersion() {
    bool ok = false;
    const QString v = versionFromLibrary(
        BrowserLibraryFile(),
        QStringLiteral("Shdocvw.dll is not registered.  ") + QStringLiteral("Please install Internet Explorer."),
        QStringLiteral("Internet Explorer is not in its registered location.  ") +
            QStringLiteral("Please reinstall Internet Explorer."),
        ok);
    if (ok) m_ieVersion = v;
    return ok;
}

void HTMLHelp::RefreshHHFriendlyName() {
    // Reads the library only if no version is held yet, so a text left by an earlier call,
    // "unknown" included, is used as it stands.
    if (m_hhVersion.isEmpty()) RefreshHHVersion();
    m_hhName = lookUpName(kHHNames, m_hhVersion);
}

void HTMLHelp::RefreshIEFriendlyName() {
    if (m_ieVersion.isEmpty()) RefreshIEVersion();
    m_ieName = lookUpName(kIENames, m_ieVersion);
}

// Reads both versions afresh and passes only if both reach their minimum. The codes are positions
// in the minimum tables, not version numbers.
bool HTMLHelp::HHVerifyMinConfig(int32_t minHH, int32_t minIE) {
    RefreshHHVersion();
    RefreshIEVersion();
    bool hhPasses = false;
    if (minHH >= 16 && minHH <= 26)
        hhPasses = m_hhVersion.compare(QLatin1String(kMinimumHH[minHH - 16]), Qt::CaseInsensitive) >= 0;
    else
        m_hhVersion = QStringLiteral("unknown");
    bool iePasses = false;
    if (minIE >= 256 && minIE <= 273)
        iePasses = m_ieVersion.compare(QLatin1String(kMinimumIE[minIE - 256]), Qt::CaseInsensitive) >= 0;
    else
        m_ieVersion = QStringLiteral("unknown");
    // Looked up last, because the versions may just have been set to "unknown", which then becomes
    // the friendly name too.
    m_hhName = lookUpName(kHHNames, m_hhVersion);
    m_ieName = lookUpName(kIENames, m_ieVersion);
    return hhPasses && iePasses;
}

bool HTMLHelp::HHInstalled() {
    // The answer depends on whether the help engine's library can be located; the hive and key
    // given here do not affect it.
    m_installed = KeyExists(QStringLiteral("HKLM"),
                            QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}"));
    return m_installed;
}

QString HTMLHelp::HHVersion() {
    // Reads the library on each call, so a successful reading replaces an "unknown" left by
    // HHVerifyMinConfig.
    RefreshHHVersion();
    return m_hhVersion;
}

QString HTMLHelp::IEVersion() {
    RefreshIEVersion();
    return m_ieVersion;
}

QString HTMLHelp::HHFriendlyName() {
    RefreshHHFriendlyName();
    return m_hhName;
}

QString HTMLHelp::IEFriendlyName() {
    RefreshIEFriendlyName();
    return m_ieName;
}

quintptr HTMLHelp::HHWndHandle() {
    // Warns and returns 0 until one call through display has succeeded. Pop-ups do not count, as
    // they bypass display and do not store their result.
    if (!m_anyDisplay) {
        ShowWarningMessage(QStringLiteral("No HTML Help window handle to retrieve."));
        return 0;
    }
    return m_lastWindow;
}
