#pragma once
// The help viewer: the window the help file opens in, and the one entry point the help
// component drives it through (the HTML Help control's commands). The help file is a Qt
// compressed help file (built from help/ by qhelpgenerator); its keywords carry the numeric
// context ids the windows pass.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace HtmlHelpControl {

// Commands of the help control, by their numbers.
enum Command : int {
    HH_DISPLAY_TOPIC = 0,
    HH_DISPLAY_TOC = 1,
    HH_DISPLAY_INDEX = 2,
    HH_DISPLAY_SEARCH = 3,
    HH_KEYWORD_LOOKUP = 13,
    HH_DISPLAY_TEXT_POPUP = 14,
    HH_HELP_CONTEXT = 15,
    HH_CLOSE_ALL = 18,
    HH_ALINK_LOOKUP = 19,
};

// A keyword or associative-link look-up (the HH_AKLINK record).
struct LinkLookup {
    QString keywords;  // ";"-separated
    QString url;       // shown when no keyword matches
    QString msgText;
    QString msgTitle;
    QString window;
};

// A text pop-up (the HH_POPUP record).
struct Popup {
    QString text;
    int stringId = 0;
    QColor textColor;
    QColor backColor;
    QString font;  // "face, size, charset, style words"
};

struct Call {
    int command = 0;
    QString file;
    QVariant data;
};

// Carries out one command: opens, points or closes the help viewer. Returns the viewer's
// window handle (0 when nothing was opened). owner may be nullptr (no owner window).
quintptr HtmlHelpA(QWidget* owner, const QString& file, int command, const QVariant& data = QVariant());

// Every call, in order (what the windows asked of the help control).
QList<Call> log();
void clearLog();

}  // namespace HtmlHelpControl

Q_DECLARE_METATYPE(HtmlHelpControl::LinkLookup)
Q_DECLARE_METATYPE(HtmlHelpControl::Popup)

class frmHelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // The one viewer of a help file, made on first use.
    static frmHelpViewer* ForFile(const QString& helpFile, QWidget* owner);
    static frmHelpViewer* Existing();
    static void CloseAll();
    // Whether the file can be shown: a readable help file with its namespace. A damaged, empty
    // or foreign file (or a folder of that name) would open an empty viewer.
    static bool CanOpen(const QString& helpFile);

    QString HelpFile() const { return m_helpFile; }
    quintptr Handle() const { return m_handle; }

    void ShowContents();
    void ShowIndex(const QString& keyword = QString());
    void ShowSearch();
    // Opens the page that carries the context id; false when the file has none.
    bool ShowContext(int contextId);
    // Opens a page of the help file by its path inside it ("index.html"); empty = the first page.
    bool ShowTopic(const QString& path);
    // Opens the first page of the first keyword that matches; false when none does.
    bool ShowKeyword(const QString& keywords);
    // The page shown and its title.
    QUrl CurrentPage() const;
    QString CurrentTitle() const;
    QString CurrentTab() const;
    // The text of a topic in a pop-up text file inside the help file (".topic <id>" blocks).
    QString PopupText(const QString& popupFile, int id) const;

private:
    frmHelpViewer(const QString& helpFile, QWidget* owner);
    ~frmHelpViewer() override;
    void setupEngine();
    void open(const QUrl& url);
    QUrl firstPage() const;

    QString m_helpFile;
    QString m_namespace;
    quintptr m_handle = 0;
    QHelpEngine* m_engine = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_indexFilter = nullptr;
};
