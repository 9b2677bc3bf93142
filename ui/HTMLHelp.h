#pragma once
// The help component: keeps the help file, a window type, a topic and pop-up settings and
// turns each display method into one command of the help viewer (frmHelpViewer). It also
// keeps help-file registrations (settings section "HTML Help": value = bare file name, data =
// its folder) and reports which versions of the help and page-display libraries this system
// has. Members are declared in the component's interface order; clients rely on it.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;

class HTMLHelp {
public:
    HTMLHelp() = default;

    // Three public data members head the interface; nothing reads or writes them.
    QPointer<QObject> Tag;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;

    void HHDeleteJumpURLSysMenu(QWidget* hWnd);
    void HHDisplayTopicURL(QWidget* hWnd);
    void HHDisplayTopicID(QWidget* hWnd);
    void HHDisplaySearch(QWidget* hWnd);
    void HHDisplayKeyword(QWidget* hWnd);
    void HHDisplayIndex(QWidget* hWnd);
    void HHDisplayContents(QWidget* hWnd);
    void HHDisplayALink(QWidget* hWnd);
    void HHRegister(QString& file);
    void HHUnRegister(QString& file);
    QVariant HHCheckRegistry(QString& file);
    void HHClose();
    void HHDisplayPopup(QWidget* hWnd);
    void HHInvokeWhatsThisHelp(QWidget* hWnd);
    bool HHVerifyMinConfig(int32_t minHH, int32_t minIE);
    bool EnsureFileExists(QString& file);
    QString HHSetHelpFile(int16_t kind);

    QString HHWindow() const { return m_window; }
    void HHWindow(const QString& v) { m_window = v; }
    QString HHTopicURL() const { return m_topicURL; }
    void HHTopicURL(const QString& v) { m_topicURL = v; }
    int32_t HHTopicID() const { return m_topicID; }
    void HHTopicID(int32_t v) { m_topicID = v; }
    QString HHMsgTitle() const { return m_msgTitle; }
    void HHMsgTitle(const QString& v) { m_msgTitle = v; }
    QString HHMsgText() const { return m_msgText; }
    void HHMsgText(const QString& v) { m_msgText = v; }
    QString HHKeyword() const { return m_keyword; }
    void HHKeyword(const QString& v) { m_keyword = v; }
    QString HHDefaultURL() const { return m_defaultURL; }
    void HHDefaultURL(const QString& v) { m_defaultURL = v; }
    QString HHALink() const { return m_alink; }
    void HHALink(const QString& v) { m_alink = v; }
    QString CHMFile() const { return m_chmFile; }
    void CHMFile(const QString& v) { m_chmFile = v; }
    bool HHShowOnTop() const { return m_showOnTop; }
    void HHShowOnTop(bool v) { m_showOnTop = v; }
    QString HHRegFileName() const { return m_regFileName; }
    QString HHRegFilePath() const { return m_regFilePath; }
    bool HHRegFileExists() const { return m_regFileExists; }
    void HHPopupFile(const QString& v) { m_popupFile = v; }
    void HHPopupID(int32_t v) { m_popupID = v; }
    void HHPopupText(const QString& v) { m_popupText = v; }
    void HHPopupType(int32_t v) { m_popupType = v; }
    void HHPopupTextColor(const QColor& v) { m_popupTextColor = v; }
    void HHPopupBackColor(const QColor& v) { m_popupBackColor = v; }
    void HHPopupCustomTextColor(const QColor& v) { m_popupCustomTextColor = v; }
    void HHPopupCustomBackColor(const QColor& v) { m_popupCustomBackColor = v; }
    bool HHPopupCustomColors() const { return m_popupCustomColors; }
    void HHPopupCustomColors(bool v) { m_popupCustomColors = v; }
    void HHPopupTextFont(const QString& v) { m_popupFont = v; }
    void HHPopupTextSize(const QString& v) { m_popupSize = v; }
    void HHPopupTextBold(bool v) { m_popupBold = v; }
    void HHPopupTextItalic(bool v) { m_popupItalic = v; }
    void HHPopupTextUnderline(bool v) { m_popupUnderline = v; }
    bool HHInstalled();
    QString HHVersion();
    QString IEVersion();
    QString HHFriendlyName();
    QString IEFriendlyName();
    quintptr HHWndHandle();

    // The version text of a file's four version numbers: "5.00.0518" for 5.0.0.518,
    // "4.74.8702.00" for 4.74.8702.0.
    static QString FileVersionText(int major, int minor, int third, int fourth);
    // The library files the versions are read from (the help engine and the page display).
    static QString HelpLibraryFile();
    static QString BrowserLibraryFile();

private:
    bool IsHelpFile(const QString& name);
    bool IsPopupFile(const QString& name);
    bool ReadRegistryValue(const QString& hive, const QString& key, const QString& wanted, QString& data);
    bool KeyExists(const QString& hive, const QString& key);
    QString LongPathOf(const QString& path);
    static QString StripNull(const QString& text);
    bool RefreshHHVersion();
    bool RefreshIEVersion();
    void RefreshHHFriendlyName();
    void RefreshIEFriendlyName();
    static int WindowsVersionCode();
    void ShowStopMessage(const QString& text);
    void ShowWarningMessage(const QString& text);
    void ShowInfoMessage(const QString& text);
    bool prepareDisplay(QWidget* hWnd, QString& fileArgument, QWidget*& owner);
    void display(QWidget* hWnd, int command, const QVariant& data, bool plainFile = false);
    QString versionFromLibrary(const QString& library, const QString& notRegistered,
                               const QString& notInPlace, bool& ok);

    QString m_window, m_topicURL, m_msgTitle, m_msgText, m_keyword, m_defaultURL, m_alink, m_chmFile;
    int32_t m_topicID = 0;
    bool m_showOnTop = false;
    QString m_regFileName, m_regFilePath;
    bool m_regFileExists = false;
    QString m_popupFile, m_popupText;
    int32_t m_popupID = 0;
    int32_t m_popupType = 0;
    QColor m_popupTextColor, m_popupBackColor, m_popupCustomTextColor, m_popupCustomBackColor;
    bool m_popupCustomColors = false;
    QString m_popupFont, m_popupSize;
    bool m_popupBold = false, m_popupItalic = false, m_popupUnderline = false;
    bool m_installed = false;
    QString m_hhVersion, m_ieVersion, m_hhName, m_ieName;
    quintptr m_lastWindow = 0;
    bool m_anyDisplay = false;
};
