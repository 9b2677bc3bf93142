/*
 * Answers calls in the style of the Windows HTML Help function by showing Qt help files in a
 * viewer window. HtmlHelpA logs the call, splits the file argument and passes the command to the
 * frmHelpViewer that ForFile keeps for that help file; a text popup is drawn as a small label
 * instead. A viewer registers its file in a temporary collection through QHelpEngine, and its tabs
 * and Show methods lead to open(), which sets the page in the browser. CanOpen has to be asked
 * before ForFile, because the constructor does not check the file.
 */
#include "frmHelpViewer.h"
#include "platform/input/toolbarkeys.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Grows with the calls to HtmlHelpA until clearLog() empties it.
QList<HtmlHelpControl::Call>& callLog() {
    static QList<HtmlHelpControl::Call> calls;
    return calls;
}

// Keyed by the help file's absolute path. The QPointers do not own the viewers and read as null
// once a viewer is gone.
QMap<QString, QPointer<frmHelpViewer>>& viewers() {
    static QMap<QString, QPointer<frmHelpViewer>> map;
    return map;
}

// The first handle is 0x1001. Counting up from there keeps 0 free as HtmlHelpA's answer for "no
// window shown".
quintptr nextHandle() {
    static quintptr handle = 0x1000;
    return ++handle;
}

// The collection that registers the help files this run opens: a private temporary one, so
// nothing of the user's is touched and a changed help file is always read afresh.
QString collectionFile() {
    // The folder lasts until the program ends and is then removed with its files. The serial gives
    // each engine a file of its own: help-1.qhc, then help-2.qhc.
    static QTemporaryDir dir;
    static int serial = 0;
    return dir.path() + QStringLiteral("/help-%1.qhc").arg(++serial);
}

class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine) {
        // With its own link opening off, the browser just reports a click, and the handler below
        // decides between this window and the desktop's program for the address.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // A relative link is resolved against the page on show: "c.html" clicked on a page in
            // folder "a" leads to "a/c.html" in the same help file.
            if (url.scheme() == QLatin1String("qthelp") || url.isRelative())
                setSource(url.isRelative() ? source().resolved(url) : url);
            else
                QDesktopServices::openUrl(url);
        });
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // Pages and pictures with a qthelp address lie inside the help file, where QTextBrowser
        // cannot read them by itself, so the engine supplies the bytes.
        if (name.scheme() == QLatin1String("qthelp")) return m_engine->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine* m_engine;
};

void showPopup(const HtmlHelpControl::Popup& popup) {
    if (popup.text.isEmpty()) return;
    // A Qt::Popup window closes at a click outside it. The label has no parent, so
    // WA_DeleteOnClose is what frees it then.
    auto* label = new QLabel(popup.text, nullptr, Qt::Popup);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setObjectName(QStringLiteral("HelpPopup"));
    label->setWordWrap(true);
    label->setMargin(8);
    label->setMaximumWidth(420);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, popup.backColor.isValid() ? popup.backColor : QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, popup.textColor.isValid() ? popup.textColor : QColor(Qt::black));
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // "face, size, charset, style words"
    const QStringList parts = popup.font.split(QLatin1Char(','));
    QFont font = label->font();
    // value() gives an empty string for a part that is not there, so a short or empty font text
    // keeps the label's own settings. "Tahoma, 10, , Bold Italic" gives Tahoma at 10 points, bold
    // and italic; the third part is not used.
    if (!parts.value(0).trimmed().isEmpty()) font.setFamily(parts.value(0).trimmed());
    if (parts.value(1).trimmed().toDouble() > 0) font.setPointSizeF(parts.value(1).trimmed().toDouble());
    const QString style = parts.value(3);
    font.setBold(style.contains(QLatin1String("Bold")));
    font.setItalic(style.contains(QLatin1String("Italic")));
    font.setUnderline(style.contains(QLatin1String("Underline")));
    label->setFont(font);
    // Comes after the font and the width limit, since both decide how the text wraps and how large
    // the label gets.
    label->adjustSize();
    label->move(QCursor::pos());
    label->show();
}

}  // namespace

namespace HtmlHelpControl {

quintptr HtmlHelpA(QWidget* owner, const QString& file, int command, const QVariant& data) {
    // Logged before anything is decided, so calls that open nothing are in the log too.
    callLog().append(Call{command, file, data});
    if (command == HH_CLOSE_ALL) {
        frmHelpViewer::CloseAll();
        return 0;
    }
    // "file>window" names a window type; "file::/popup.txt" a file inside the help file.
    QString helpFile = file;
    QString inner;
    const int innerAt = helpFile.indexOf(QLatin1String("::/"));
    if (innerAt >= 0) {
        // The 3 skips "::/" itself: "guide.qch::/notes.txt" splits into the file "guide.qch" and
        // the inner name "notes.txt". From "guide.qch>main" the part from ">" on is dropped
        // further down.
        inner = helpFile.mid(innerAt + 3);
        helpFile = helpFile.left(innerAt);
    }
    const int windowAt = helpFile.indexOf(QLatin1Char('>'));
    if (windowAt >= 0) helpFile = helpFile.left(windowAt);

    // Handled before the test for a usable help file, because a popup can bring its own text. When
    // a file and an inner name are given, the text found there replaces it, and an empty result
    // shows nothing. The viewer made for the lookup is not shown.
    if (command == HH_DISPLAY_TEXT_POPUP) {
        Popup popup = data.value<Popup>();
        if (!helpFile.isEmpty() && !inner.isEmpty() && frmHelpViewer::CanOpen(helpFile))
            popup.text = frmHelpViewer::ForFile(helpFile, owner)->PopupText(inner, popup.stringId);
        showPopup(popup);
        return 0;
    }
    // 0 tells the caller that no window was shown, and an unusable file does not get as far as
    // ForFile.
    if (helpFile.isEmpty() || !frmHelpViewer::CanOpen(helpFile)) return 0;

    frmHelpViewer* viewer = frmHelpViewer::ForFile(helpFile, owner);
    switch (command) {
    case HH_DISPLAY_TOPIC: viewer->ShowTopic(data.toString()); break;
    case HH_DISPLAY_TOC: viewer->ShowContents(); break;
    case HH_DISPLAY_INDEX: viewer->ShowIndex(); break;
    case HH_DISPLAY_SEARCH: viewer->ShowSearch(); break;
    case HH_HELP_CONTEXT:
        // An unknown context number still opens the help, at its contents.
        if (!viewer->ShowContext(data.toInt())) viewer->ShowContents();
        break;
    case HH_KEYWORD_LOOKUP:
    case HH_ALINK_LOOKUP: {
        const LinkLookup lookup = data.value<LinkLookup>();
        // If no keyword has a page, the lookup's own address is tried. Without one, a keyword
        // lookup falls back to the index filtered by the first keyword, "bread" for "bread;dough",
        // while an HH_ALINK_LOOKUP leaves the page as it is.
        if (!viewer->ShowKeyword(lookup.keywords)) {
            if (!lookup.url.isEmpty())
                viewer->ShowTopic(lookup.url);
            else if (command == HH_KEYWORD_LOOKUP)
                viewer->ShowIndex(lookup.keywords.section(QLatin1Char(';'), 0, 0));
        }
        break;
    }
    default: return 0;
    }
    // show() serves a new or hidden viewer; the two calls after it bring forward one that is
    // already open behind other windows.
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer->Handle();
}

QList<Call> log() { return callLog(); }
void clearLog() { callLog().clear(); }

}  // namespace HtmlHelpControl

// Returns the live viewer for the file or makes one, without showing it. The owner counts just at
// creation: its top-level window becomes the parent, and deleting that window deletes the viewer
// with it.
frmHelpViewer* frmHelpViewer::ForFile(const QString& helpFile, QWidget* owner) {
    const QString key = QFileInfo(helpFile).absoluteFilePath();
    QPointer<frmHelpViewer>& slot = viewers()[key];
    if (!slot) slot = new frmHelpViewer(key, owner ? owner->window() : nullptr);
    return slot;
}

// Besides being a readable file with content, the file must yield a help namespace, which is empty
// for something that is not a Qt help file.
bool frmHelpViewer::CanOpen(const QString& helpFile) {
    const QFileInfo info(helpFile);
    return info.isFile() && info.isReadable() && info.size() > 0 &&
           !QHelpEngineCore::namespaceName(info.absoluteFilePath()).isEmpty();
}

// With several viewers open this returns the first in the order of their paths, and null when
// there is none.
frmHelpViewer* frmHelpViewer::Existing() {
    for (const auto& v : viewers())
        if (v) return v;
    return nullptr;
}

// A window with WA_DeleteOnClose is deleted later by the event loop, so the destructor does not
// take entries out of the map while this loop runs.
void frmHelpViewer::CloseAll() {
    for (const auto& v : viewers())
        if (v) v->close();
}

frmHelpViewer::frmHelpViewer(const QString& helpFile, QWidget* owner)
    : QMainWindow(owner, Qt::Window), m_helpFile(helpFile), m_handle(nextHandle()) {
    setObjectName(QStringLiteral("frmHelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pantrova Help"));
    resize(900, 640);
    // Has to run before the tabs and the browser are made, since they take their widgets and data
    // from m_engine.
    setupEngine();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabHelp"));
    m_browser = new HelpBrowser(m_engine, this);
    m_browser->setObjectName(QStringLiteral("txtHelpPage"));

    QHelpContentWidget* contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("tvHelpContents"));
    m_tabs->addTab(contents, QStringLiteral("Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &frmHelpViewer::open);
    // The contents are built in the background, so the tree can be expanded when the model reports
    // them ready and not before.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(1); });

    auto* indexPage = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setObjectName(QStringLiteral("txtHelpIndex"));
    m_indexFilter->setPlaceholderText(QStringLiteral("Type in the keyword to find"));
    QHelpIndexWidget* index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("lvHelpIndex"));
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(index);
    // ShowContents, ShowIndex and ShowSearch select tabs by the numbers 0, 1 and 2, so the order
    // of the addTab calls must stay as it is.
    m_tabs->addTab(indexPage, QStringLiteral("Index"));
    connect(m_indexFilter, &QLineEdit::textChanged, index, [index](const QString& t) { index->filterIndices(t); });
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { open(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& links, const QString&) {
        // A keyword with several pages opens the first of them, without asking.
        if (!links.isEmpty()) open(links.first().url);
    });

    auto* searchPage = new QWidget(this);
    searchPage->setObjectName(QStringLiteral("HelpSearchPage"));
    auto* searchLayout = new QVBoxLayout(searchPage);
    QHelpSearchEngine* search = m_engine->searchEngine();
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    m_tabs->addTab(searchPage, QStringLiteral("Search"));
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &frmHelpViewer::open);

    auto* split = new QSplitter(this);
    split->addWidget(m_tabs);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    // 260 and 640 add up to the window's starting width of 900. The stretch factor above gives
    // extra width to the page and not to the tabs.
    split->setSizes({260, 640});
    setCentralWidget(split);

    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setObjectName(QStringLiteral("tbHelp"));
    bar->setMovable(false);
    bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), m_browser,
                   &QTextBrowser::backward)->setObjectName(QStringLiteral("Back"));
    bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"), m_browser,
                   &QTextBrowser::forward)->setObjectName(QStringLiteral("Forward"));
    bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"), this,
                   [this] { open(firstPage()); })->setObjectName(QStringLiteral("Home"));
    // The names listed here are the object names given to the actions above, so a renamed action
    // needs the same change here.
    ToolbarKeys::Give(bar, {{"Back", "Alt+Left"}, {"Forward", "Alt+Right"}, {"Home", "Alt+Home"}});
    // The window title follows the page, whether it was reached by a link, a tab or the toolbar.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Pantrova Help")
                                       : QStringLiteral("Pantrova Help - ") + title);
    });
}

frmHelpViewer::~frmHelpViewer() {
    const QString key = m_helpFile;
    // The entry goes just when it still points to this viewer, so one that belongs to another
    // viewer for the same file stays.
    if (viewers().value(key) == this) viewers().remove(key);
}

void frmHelpViewer::setupEngine() {
    m_engine = new QHelpEngine(collectionFile(), this);
    // The collection is ours to write: the help file is registered into it.
    m_engine->setReadOnly(false);
    // setupData() opens the collection, so it comes before the registration. Contents, index and
    // search are built last because they read what has been registered.
    m_engine->setupData();
    m_namespace = QHelpEngineCore::namespaceName(m_helpFile);
    m_engine->registerDocumentation(m_helpFile);
    m_engine->contentModel()->createContents(QString());
    m_engine->indexModel()->createIndex(QString());
    m_engine->searchEngine()->reindexDocumentation();
}

// Prefers the page with the identifier "contents", then the first html file. If the help file has
// neither, the empty address makes open() do nothing.
QUrl frmHelpViewer::firstPage() const {
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QStringLiteral("contents"));
    if (!links.isEmpty()) return links.first().url;
    const QList<QUrl> pages = m_engine->files(m_namespace, QStringList(), QStringLiteral("html"));
    return pages.isEmpty() ? QUrl() : pages.first();
}

// An invalid address is ignored, and the page on show stays.
void frmHelpViewer::open(const QUrl& url) {
    if (url.isValid()) m_browser->setSource(url);
}

void frmHelpViewer::ShowContents() {
    m_tabs->setCurrentIndex(0);
    open(firstPage());
}

// Setting the text filters the list through textChanged. A page already on show is kept, unlike in
// ShowContents; the first page just fills an empty browser.
void frmHelpViewer::ShowIndex(const QString& keyword) {
    m_tabs->setCurrentIndex(1);
    m_indexFilter->setText(keyword);
    if (m_browser->source().isEmpty()) open(firstPage());
}

void frmHelpViewer::ShowSearch() {
    m_tabs->setCurrentIndex(2);
    if (m_browser->source().isEmpty()) open(firstPage());
    m_engine->searchEngine()->queryWidget()->setFocus();
}

// Context numbers are stored in the help file as identifiers in decimal text, so 120 is looked up
// as "120". On false the page is unchanged and the caller chooses what to show.
bool frmHelpViewer::ShowContext(int contextId) {
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QString::number(contextId));
    if (links.isEmpty()) return false;
    open(links.first().url);
    return true;
}

bool frmHelpViewer::ShowTopic(const QString& path) {
    if (path.trimmed().isEmpty()) {
        open(firstPage());
        return true;
    }
    QString inside = path;
    inside.remove(QRegularExpression(QStringLiteral("^/+")));
    const QUrl url(QStringLiteral("qthelp://%1/doc/%2").arg(m_namespace, inside));
    // Tested first so that a missing topic leaves the current page alone. A file without content
    // counts as missing too.
    if (m_engine->fileData(url).isEmpty()) return false;
    open(url);
    return true;
}

bool frmHelpViewer::ShowKeyword(const QString& keywords) {
    // The keywords are tried in the order given and the first with a page wins, so "bread;dough"
    // opens a page for "dough" if "bread" has none.
    for (const QString& k : keywords.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QList<QHelpLink> links = m_engine->documentsForKeyword(k.trimmed());
        if (!links.isEmpty()) {
            open(links.first().url);
            return true;
        }
    }
    return false;
}

QUrl frmHelpViewer::CurrentPage() const { return m_browser->source(); }
QString frmHelpViewer::CurrentTitle() const { return m_browser->documentTitle(); }
QString frmHelpViewer::CurrentTab() const { return m_tabs->tabText(m_tabs->currentIndex()); }

// Reads a text file in which a line ".topic 3" begins the text for id 3 and the next ".topic" line
// ends it. The number is compared as text, so ".topic 03" does not match 3. An unknown id or a
// missing file gives an empty string.
QString frmHelpViewer::PopupText(const QString& popupFile, int id) const {
    const QUrl url(QStringLiteral("qthelp://%1/doc/%2").arg(m_namespace, popupFile));
    const QString text = QString::fromUtf8(m_engine->fileData(url));
    // The pair comes first in the pattern, so a Windows line end counts as one break and adds no
    // blank line.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QStringList found;
    bool inTopic = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String(".topic"))) {
            // The wanted topic is complete here, so the rest of the file need not be read.
            if (inTopic) break;
            inTopic = line.mid(6).trimmed() == QString::number(id);
            continue;
        }
        if (inTopic) found << line;
    }
    return found.join(QLatin1Char('\n')).trimmed();
}
