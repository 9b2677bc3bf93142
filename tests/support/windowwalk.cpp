/*
 * Drives a window with mouse and key events as a user would, then checks what one command did.
 * walkRow reads the database, the named files and the view states first, and runs the steps and
 * the command through run(), which scripts the box answers and keeps a WindowWatch alive to answer
 * or close what blocks. Afterwards it holds every effect, a text of the form "kind:value", against
 * the boxes, windows, stored rows, files and printouts. The box scripts, the print setup and the
 * drop-down flag are shared by the whole program, so one run must end before the next begins.
 * closeAll clears the screen between tests.
 */
#include "windowwalk.h"

#include "keywalk.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/reports/report.h"
#include "platform/windows/windowplace.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QAbstractItemView>

#include <sqlite3.h>

namespace windowwalk {

namespace {
// A drop-down is up for its entry to be chosen: it is not a popup left open.
bool choosingFromDropDown = false;
}  // namespace

// The filter on the application sees windows as they are shown, whoever makes them. The timer
// keeps firing inside the event loop of a modal window or popup, which is how a command that
// blocks there gets to return.
WindowWatch::WindowWatch() {
    qApp->installEventFilter(this);
    connect(&m_closer, &QTimer::timeout, this, [this] {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !choosingFromDropDown) popup->close();
        // Held in a QPointer because the answer or close() may delete the window; the later tests
        // then read null instead of a dead object.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // True means the window is dealt with or still being worked on, so it stays up until a
        // later tick. False falls through to closing it.
        if (answer && answer(modal)) return;
        modal->close();
        // A window may refuse to close. Hiding it also ends the exec() loop of a QDialog, so the
        // command under test still returns.
        if (modal && modal->isVisible()) modal->hide();
    });
    // Ticks every 10 ms; the 30 ms wait in run() leaves room for several ticks after the command
    // returns.
    m_closer.start(10);
}

WindowWatch::~WindowWatch() { qApp->removeEventFilter(this); }

// Joins the titles noted as windows came up with the present titles of those still alive, so a
// title set after showing counts too. A window shown untitled and then named "Stock" gives both
// "Class=" and "Class=Stock".
QStringList WindowWatch::titles() const {
    QStringList out = m_titles;
    for (auto it = m_seen.cbegin(); it != m_seen.cend(); ++it)
        for (const QPointer<QWidget>& w : it.value())
            if (w && !out.contains(it.key() + QLatin1Char('=') + w->windowTitle())) out << it.key() + QLatin1Char('=') + w->windowTitle();
    return out;
}

// Reports the classes that had more than one window up together, as "Class x2". Two windows shown
// one after the other, the first gone before the second, keep the peak at 1 and are left out.
QString WindowWatch::twiceAtOnce() const {
    QStringList out;
    for (auto it = atOnce.cbegin(); it != atOnce.cend(); ++it)
        if (it.value() > 1) out << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return out.join(QStringLiteral(", "));
}

// Only watches: it returns false on every path, so the event goes on to its widget untouched.
bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Menus, tool tips and tool windows are top-level widgets as well, but have other window types
    // and are not counted.
    if (!w || !w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog)) return false;
    const QString name = QString::fromLatin1(w->metaObject()->className());
    QList<QPointer<QWidget>>& known = m_seen[name];
    // Windows destroyed since the last showing have left null pointers behind.
    known.removeAll(nullptr);
    if (!known.contains(w)) {
        known << w;
        // Counts window objects, not showings: one that is hidden and shown again is still in the
        // known list and adds nothing.
        ++made[name];
    }
    if (const QString titled = name + QLatin1Char('=') + w->windowTitle(); !m_titles.contains(titled)) m_titles << titled;
    // The window being shown counts whatever isVisible() says of it at this moment; the others of
    // its class count only while visible. The highest number is kept, so closing one later does
    // not lower it.
    int up = 0;
    for (const QPointer<QWidget>& k : known)
        if (k && (k == w || k->isVisible())) ++up;
    atOnce[name] = std::max(atOnce.value(name), up);
    return false;
}

// Gives the text of the first box that looks like an error by its title, its opening words or its
// mark of place; an empty answer means none. walkRow fails on such a box before it looks at the
// effects, so the error itself becomes the message.
QString Outcome::errorBox() const {
    for (const MessageBoxRecord& b : boxes)
        if (b.title == QLatin1String("Error") || b.text.startsWith(QLatin1String("Error: ")) ||
            b.text.contains(QLatin1String("(Occurred in ")))
            return b.text;
    return QString();
}

// Text for failure messages: what the boxes and input boxes said, then the window classes that
// came up, so a failed row can be understood without running it again.
QString Outcome::describe() const {
    QStringList out;
    for (const MessageBoxRecord& b : boxes) out << QStringLiteral("box [%1] %2").arg(b.title, b.text);
    for (const InputBoxRecord& i : inputs) out << QStringLiteral("input [%1] %2").arg(i.title, i.prompt);
    out << QStringLiteral("windows: ") + windows.join(QStringLiteral(", "));
    return out.join(QLatin1Char('\n'));
}

// The logs are emptied and the answers set before act runs, since a box shown inside act takes its
// answer at once. The watch lives in the inner block, so its timer and filter are gone before the
// logs are read.
Outcome run(const std::function<void()>& act, const Answers& answers) {
    MessageBoxService::clearLog();
    MessageBoxService::scriptAnswers(answers.boxes);
    InputBoxService::clearLog();
    InputBoxService::scriptAnswers(answers.inputs);
    Outcome out;
    {
        WindowWatch watch;
        watch.answer = answers.modal;
        act();
        // Lets windows and boxes that the command put off to the event loop come up while the
        // watch can still record and close them.
        QTest::qWait(30);
        // Both are taken while the watch lives, because titles() also asks the windows themselves.
        out.windows = watch.made.keys();
        out.titles = watch.titles();
    }
    out.boxes = MessageBoxService::log();
    out.inputs = InputBoxService::log();
    // Answers not used up are dropped here; otherwise they would answer the boxes of a later test.
    MessageBoxService::scriptAnswers({});
    InputBoxService::clearScript();
    return out;
}

// Brings captions to one form for comparing. An ampersand is dropped and the character after it
// kept, so "Save && &Print..." becomes "Save & Print"; an ampersand at the very end stays.
QString plain(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    // Trimmed before the dots go, so that blanks after them do not hide them, and again after, so
    // "Print ..." ends as "Print" without its blank.
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.'))) out.chop(1);
    return out.trimmed();
}

namespace {
// A tool button takes its own text from its action's icon text, which can differ from the action's
// full text; the full text is the one compared.
QString captionOf(QAbstractButton* b) {
    if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction())
        return plain(tool->defaultAction()->text());
    return plain(b->text());
}

QList<QAbstractButton*> visibleButtons(QWidget* window) {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        // Qt's own parts: a toolbar's overflow arrow, a tab bar's scroll arrows.
        if (b->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar*>(b->parentWidget())) continue;
        // findChildren also goes down into dialogs whose parent is this window; comparing window()
        // keeps their buttons out. isVisibleTo leaves out buttons on pages that are not brought
        // up.
        if (b->window() != window || !b->isVisibleTo(window)) continue;
        out << b;
    }
    return out;
}
}  // namespace

// Disabled buttons are left out: this list is what a failed row shows as offered.
QStringList buttons(QWidget* window) {
    QStringList out;
    for (QAbstractButton* b : visibleButtons(window))
        if (b->isEnabled()) out << captionOf(b);
    return out;
}

// A caption starting with "#" is compared with the object name, so "#cmdSave" finds the button
// named cmdSave; otherwise captions are compared through plain(). Push and tool buttons come
// before check boxes, and the first match wins. A disabled button is returned too, and the caller
// has to test it.
QAbstractButton* button(QWidget* window, const QString& caption) {
    const QString wanted = plain(caption);
    const auto named = [&](QAbstractButton* b) {
        return caption.startsWith(QLatin1Char('#')) ? b->objectName() == caption.mid(1) : captionOf(b) == wanted;
    };
    for (QAbstractButton* b : visibleButtons(window))
        if (named(b)) return b;
    // Then the check boxes and option buttons, which a click ticks.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        if (b->window() == window && b->isVisibleTo(window) && named(b)) return b;
    }
    return nullptr;
}

// False when there is no such button or it is disabled. True says that the click was sent, not
// that the command did anything.
bool click(QWidget* window, const QString& caption) {
    QAbstractButton* b = button(window, caption);
    if (!b || !b->isEnabled()) return false;
    // A check box or option button takes a click on its mark, at its left.
    const bool marked = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    // The middle of a wide check box can lie past its label, where a click does nothing. A box 200
    // by 20 is clicked at (8, 10), one only 10 wide at x = 5. For other buttons the null point
    // makes QTest click the centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(std::min(8, b->width() / 2), b->height() / 2) : QPoint());
    return true;
}

// The name may belong to the view itself or to a widget that holds it; in the second case the
// first shown view inside it that is not a header is taken. Null when neither is found.
QAbstractItemView* view(QWidget* window, const QString& name) {
    QWidget* w = window->findChild<QWidget*>(name);
    if (!w) return nullptr;
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) return v;
    // A keyed list holds a view per look, the one shown in use; a header is an item view too.
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(v) && v->isVisibleTo(window)) return v;
    return nullptr;
}

// Finds a row by the text in its first column. "Milk#2>3" is cut from the right: ">3" gives column
// 3, counted from 0, then "#2" gives the second match, leaving "Milk" to look for. A mark counts
// only with a positive number behind it and some text before it, so "A>B" and "#3" are looked up
// as they stand.
QModelIndex row(QAbstractItemView* view, const QString& text) {
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || model->rowCount() == 0) return {};
    // "text>c": that row's cell in column c (a grid whose commands depend on the cell).
    QString shown = text;
    int column = 0;
    const qsizetype angle = shown.lastIndexOf(QLatin1Char('>'));
    if (angle > 0 && shown.mid(angle + 1).toInt() > 0) {
        column = shown.mid(angle + 1).toInt();
        shown = shown.left(angle);
    }
    // "text#n": the n-th of the rows that show that text.
    int nth = 1;
    const qsizetype hash = shown.lastIndexOf(QLatin1Char('#'));
    if (hash > 0 && shown.mid(hash + 1).toInt() > 0) {
        nth = shown.mid(hash + 1).toInt();
        shown = shown.left(hash);
    }
    // Starting at the first row with -1 asks for all matches, and the recursive flag goes down
    // into the children of a tree.
    QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, shown, -1, Qt::MatchExactly | Qt::MatchRecursive);
    // A row the view hides is not shown: a user cannot see or reach it.
    found.removeIf([view](const QModelIndex& i) {
        // Hidden rows are taken out before the n-th is picked, so "#2" counts rows the view has
        // not hidden. A tree row under a collapsed parent still counts; scrollTo opens its parents
        // later.
        if (auto* table = qobject_cast<QTableView*>(view)) return table->isRowHidden(i.row());
        if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->isRowHidden(i.row(), i.parent());
        if (auto* list = qobject_cast<QListView*>(view)) return list->isRowHidden(i.row());
        return false;
    });
    // With fewer matches than n this gives an invalid index, which callers test with isValid(); a
    // column the model does not have ends the same way.
    const QModelIndex at = found.value(nth - 1);
    return column > 0 && at.isValid() ? at.siblingAtColumn(column) : at;
}

// The left click makes the row the current one before the right click asks for its menu, as menus
// may depend on the picked row. Null when the row has no visible area or what came up is not a
// menu.
QMenu* openPopup(QAbstractItemView* view, const QModelIndex& row) {
    if (!view || !row.isValid()) return nullptr;
    view->scrollTo(row);
    const QRect rect = view->visualRect(row);
    if (rect.isEmpty()) return nullptr;
    // Near the left end but inside the cell: 16 pixels in for a cell 200 wide, 10 for one 20 wide.
    const QPoint at(rect.left() + std::min(16, rect.width() / 2), rect.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Takes a null popup and gives an empty list, so reach() can call it before testing whether a menu
// came up.
QStringList items(QMenu* popup) {
    QStringList out;
    if (!popup) return out;
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) out << plain(a->text());
    return out;
}

// Picks the first entry that can be used and whose plain caption matches. When none does, the
// popup is left open for the caller to close.
bool choose(QMenu* popup, const QString& caption) {
    if (!popup) return false;
    const QString wanted = plain(caption);
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled() && plain(a->text()) == wanted)
            return testsupport::chooseFromPopup(a);
    return false;
}

// Clicks the arrow of a tool button and picks an entry from the menu that opens. The click does
// not return until the menu closes, so the choice is queued beforehand and runs inside the menu's
// own loop. The flag keeps WindowWatch from closing the menu before that.
bool chooseFromDropDown(QWidget* window, const QString& caption, const QString& entry, QStringList& offered) {
    auto* tool = qobject_cast<QToolButton*>(button(window, caption));
    if (!tool || !tool->isEnabled()) return false;
    // A toolbar's button shows the drop-down of its action.
    QMenu* dropDown = tool->menu() ? tool->menu() : tool->defaultAction() ? tool->defaultAction()->menu<QMenu*>() : nullptr;
    if (!dropDown) return false;
    // Listed before the menu opens, so a failed choice can still tell what was there.
    offered = items(dropDown);
    // The drop-down runs its own loop from the click on the arrow: the entry is chosen there.
    bool chosen = false;
    choosingFromDropDown = true;
    QTimer::singleShot(0, tool, [&] {
        choosingFromDropDown = false;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Another popup, or none, is not this button's drop-down; nothing is chosen then and the
        // answer stays false.
        if (menu != dropDown) return;
        chosen = choose(menu, entry);
        // An entry that is missing leaves the menu up, and the click below would go on waiting for
        // it.
        if (!chosen) menu->close();
    });
    // Four pixels in from the right edge: a button 40 by 24 is clicked at (36, 12). A click
    // further left could run the button's own command instead.
    const QPoint arrow(tool->width() - 4, tool->height() / 2);
    QTest::mouseClick(tool, Qt::LeftButton, {}, arrow);
    choosingFromDropDown = false;
    return chosen;
}

// Builds the effect that walkRow cuts at its first slash: table "Stock" with the condition "ID=3"
// gives "changes:Stock/ID=3". The condition may hold slashes, the table name may not.
QString changes(const char* table, const char* where) {
    return QStringLiteral("changes:%1/%2").arg(QLatin1String(table), QLatin1String(where));
}

// The names, types and order here have to agree with the values addRow streams and the names
// fetch() reads; a new field of Command that a row sets needs all three.
void addColumns() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("effects");
    QTest::addColumn<QStringList>("modal");
}

// The effects travel as one string joined by " && ", and fetch() cuts at the same mark, so no
// effect may contain it; an SQL condition uses AND.
void addRow(const char* name, const Command& c) {
    QTest::newRow(name) << c.where << c.caption << c.typed << c.first << c.boxes << c.inputs
                        << c.effects.join(QStringLiteral(" && ")) << c.modal;
}

Command fetch() {
    QFETCH(QString, where);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QStringList, first);
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, inputs);
    QFETCH(QString, effects);
    QFETCH(QStringList, modal);
    // Filled by position, so this depends on the order of Command's fields; the effects stay empty
    // here and are split below.
    Command c{where, caption, typed, first, boxes, inputs, {}, modal};
    // Splitting an empty string would give one empty effect, and walkRow would no longer notice a
    // row that names none.
    if (!effects.isEmpty()) c.effects = effects.split(QStringLiteral(" && "));
    return c;
}

namespace {
// The line edit of that name, or the one of the editable combo box of that name.
QLineEdit* lineEdit(QWidget* window, const QString& name) {
    // A combo box that is not editable has no line edit, so it gives null just as a missing field
    // does.
    QWidget* field = window->findChild<QWidget*>(name);
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

// Types into a field as a user does, "<field>=<text>": a click into it, its text selected and
// replaced by the keys typed.
bool type(QWidget* window, const QString& typed) {
    // Cut at the first "=", so the text may hold more of them: "txtNote=a=b" types "a=b" into
    // txtNote. With the old text selected, the first key typed replaces it.
    const qsizetype eq = typed.indexOf(QLatin1Char('='));
    if (auto* text = window->findChild<QPlainTextEdit*>(typed.left(eq))) {
        if (!text->isVisible()) return false;
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        text->selectAll();
        QTest::keyClicks(text, typed.mid(eq + 1));
        return true;
    }
    QLineEdit* edit = lineEdit(window, typed.left(eq));
    if (!edit || !edit->isVisible()) return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, typed.mid(eq + 1));
    return true;
}

// Reaches the command as a user does; offered tells what was there instead.
bool reach(QWidget* window, const QString& where, const QString& caption, QStringList& offered) {
    // The form of where decides what caption means: the field and text to type, the object name of
    // a box to tick, the caption of a button, the entry of a button's drop-down, or, for
    // "view/row", what to do with that row.
    if (where == QLatin1String("type")) return type(window, caption);
    if (where == QLatin1String("check")) {
        // A click on the box itself, at the left end, where its mark is.
        auto* box = window->findChild<QAbstractButton*>(caption);
        if (!box || !box->isVisible() || !box->isEnabled()) return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        return true;
    }
    if (where == QLatin1String("button")) {
        // Listed before the click, which may close the window or change its buttons.
        offered = buttons(window);
        return click(window, caption);
    }
    if (where.startsWith(QLatin1String("button/"))) return chooseFromDropDown(window, where.mid(7), caption, offered);
    // The first slash ends the view's name, so the row's text may hold slashes of its own.
    const qsizetype slash = where.indexOf(QLatin1Char('/'));
    QAbstractItemView* v = view(window, where.left(slash));
    const QModelIndex at = row(v, where.mid(slash + 1));
    if (!at.isValid()) {
        offered << QStringLiteral("(no such row)");
        return false;
    }
    if (caption.isEmpty() || caption.startsWith(QLatin1String("key:")) || caption == QLatin1String("double click")) {
        // The row picked with a left click; then a key on it, or a second click.
        v->scrollTo(at);
        const QPoint centre = v->visualRect(at).center();
        // An empty caption ends with this click: the row is picked and nothing more is done.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centre);
        if (caption == QLatin1String("double click")) {
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centre);
        } else if (!caption.isEmpty()) {
            // Cuts off "key:" and takes the first key of the rest, so "key:Ctrl+C" sends C with
            // Ctrl held.
            const QKeyCombination key = QKeySequence::fromString(caption.mid(4))[0];
            QTest::keyClick(v, key.key(), key.keyboardModifiers());
        }
        return true;
    }
    QMenu* popup = openPopup(v, at);
    offered = items(popup);
    if (popup && choose(popup, caption)) return true;
    // A menu without the wanted entry must not stay up, or the next step would meet it.
    if (popup) popup->close();
    return false;
}

// The database as it is stored, table by table: each row's values by its row id.
using StoredTable = QMap<qint64, QString>;
using StoredRows = QMap<QString, StoredTable>;

// Runs a read on the shared connection's file; each row handed to take. An error's text, or "".
QString readRows(const QString& sql, const std::function<void(sqlite3_stmt*)>& take) {
    // Reads through the handle of the shared connection itself, so changes it has not committed
    // yet are seen as well.
    sqlite3* db = modConnection::cnDatabase().handle();
    if (!db) return QStringLiteral("no database is open");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(db)));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) take(stmt);
    // The error's text is fetched while the statement is still there, before it is finalized.
    const QString error = rc == SQLITE_DONE ? QString() : QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(stmt);
    return error;
}

// Inner quotes are doubled as SQL asks: a"b becomes "a""b".
QString quotedName(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Gives every value as text so rows can be compared as strings. A blob is written in hex, the
// bytes 01 and FF as x'01ff', since its bytes need not be valid text.
QString cellText(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_BLOB:
        return QStringLiteral("x'") +
               QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column)).toHex()) +
               QLatin1Char('\'');
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
}

QString storedRows(StoredRows& out) {
    // The type test leaves out views, virtual tables and the shadow tables behind them. The
    // underscore is escaped because LIKE takes a bare one for any character. The names are
    // gathered first and the tables read after, one by one.
    QStringList tables;
    // The tables of rows: a search index's own tables follow the rows it indexes.
    QString error = readRows(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                             [&](sqlite3_stmt* s) { tables << cellText(s, 0); });
    for (const QString& table : tables) {
        // Makes the entry for an empty table too; walkRow takes a name in this map as proof that
        // the table exists.
        StoredTable& rows = out[table];
        if (error.isEmpty())
            error = readRows(QStringLiteral("SELECT rowid, * FROM ") + quotedName(table), [&](sqlite3_stmt* s) {
                QStringList values;
                for (int c = 1; c < sqlite3_column_count(s); ++c) values << cellText(s, c);
                // Column 0 is the row id and becomes the key, so the values start at column 1: row
                // 7 holding Milk and NULL is kept as "Milk|NULL" under 7. A table declared WITHOUT
                // ROWID makes the read fail with an error.
                rows.insert(sqlite3_column_int64(s, 0), values.join(QLatin1Char('|')));
            });
    }
    return error;
}

// The row ids of the table's rows that the condition matches, now.
QString rowsWhere(const QString& table, const QString& where, QSet<qint64>& out) {
    // Adds to the set without emptying it. walkRow calls this before and after the command with
    // the same set, so a deleted row, matched at first, and a new one, matched later, are both in
    // it.
    return readRows(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quotedName(table), where),
                    [&](sqlite3_stmt* s) { out.insert(sqlite3_column_int64(s, 0)); });
}

// The row ids whose rows came, went or were altered between the two readings of a table.
QSet<qint64> changedRows(const StoredTable& before, const StoredTable& after) {
    // From rows 1=A, 2=B to 2=C, 3=D the answer is 1, 2 and 3: one gone, one altered, one new.
    QSet<qint64> out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) out.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) out.insert(it.key());
    return out;
}

QString describeRow(const StoredTable& before, const StoredTable& after, qint64 id) {
    if (!after.contains(id)) return QStringLiteral("gone: ") + before.value(id);
    if (!before.contains(id)) return QStringLiteral("new: ") + after.value(id);
    return QStringLiteral("was: %1, now: %2").arg(before.value(id), after.value(id));
}

// What a file was before the command: there or not, its time and size.
QString fileState(const QString& path) {
    // An empty answer means no file. Time and size together show a rewrite even when the new file
    // is as long as the old one.
    const QFileInfo info(path);
    if (!info.exists()) return QString();
    return QStringLiteral("%1 %2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

QString effectFile(const QString& path) {
    // A relative path is taken from the folder of the open database.
    if (QFileInfo(path).isAbsolute()) return path;
    return QFileInfo(modConnection::cnDatabase().filePath()).absolutePath() + QLatin1Char('/') + path;
}

// A print job's file that is a whole PDF: its mark at the start, its end mark at the end.
bool wholePdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    // The end mark is looked for in the last 32 bytes, as a line break may follow it; a file cut
    // off part way lacks it.
    return data.startsWith("%PDF-") && data.right(32).contains("%%EOF");
}

// Checks one effect; an empty answer when it holds, else what was seen.
QString failedEffect(const QString& effect, QWidget* window, const Outcome& out) {
    // Cut at the first colon, so the value may hold others; a kind such as "stays" has none. The
    // window is null once it has been destroyed. walkRow also calls this before the command with
    // an empty Outcome, for the kinds that read the window or the database.
    const qsizetype colon = effect.indexOf(QLatin1Char(':'));
    const QString kind = colon < 0 ? effect : effect.left(colon);
    const QString value = colon < 0 ? QString() : effect.mid(colon + 1);
    if (kind == QLatin1String("sql")) {
        // The last "=" parts the query from the wanted value, since the query has its own: "SELECT
        // Qty FROM Stock WHERE ID=4=12" runs the query for ID=4 and expects 12.
        const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
        const QString sql = value.left(eq);
        const QString wanted = value.mid(eq + 1);
        const QString read = modConnection::cnDatabase().Scalar(sql).toString();
        return read == wanted ? QString() : QStringLiteral("%1 reads \"%2\"").arg(sql, read);
    }
    if (kind == QLatin1String("opens")) {
        // "<class>=<title>": a window of that class whose title holds title.
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        if (eq < 0) return out.windows.contains(value) ? QString() : QStringLiteral("no %1 came up").arg(value);
        // The "=" is part of the compared start, so the class name has to match whole, while the
        // title need only contain the given text.
        for (const QString& titled : out.titles)
            if (titled.startsWith(value.left(eq + 1)) && titled.mid(eq + 1).contains(value.mid(eq + 1))) return QString();
        return QStringLiteral("no %1 titled \"%2\" came up").arg(value.left(eq), value.mid(eq + 1));
    }
    if (kind == QLatin1String("says")) {
        for (const MessageBoxRecord& b : out.boxes)
            if (b.text.contains(value)) return QString();
        return QStringLiteral("no box said \"%1\"").arg(value);
    }
    if (kind == QLatin1String("asks")) {
        for (const InputBoxRecord& i : out.inputs)
            if (i.prompt.contains(value)) return QString();
        return QStringLiteral("no input box asked \"%1\"").arg(value);
    }
    if (kind == QLatin1String("row") || kind == QLatin1String("norow")) {
        const qsizetype slash = value.indexOf(QLatin1Char('/'));
        QAbstractItemView* v = window ? view(window, value.left(slash)) : nullptr;
        // A missing view fails "norow" as well: a row does not count as removed because its list
        // is gone.
        if (!v) return QStringLiteral("no view ") + value.left(slash);
        const bool there = row(v, value.mid(slash + 1)).isValid();
        if (there == (kind == QLatin1String("row"))) return QString();
        return there ? QStringLiteral("the row is still shown") : QStringLiteral("no such row is shown");
    }
    if (kind == QLatin1String("cell")) {
        const qsizetype slash = value.indexOf(QLatin1Char('/'));
        const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
        QAbstractItemView* v = window ? view(window, value.left(slash)) : nullptr;
        if (!v) return QStringLiteral("no view ") + value.left(slash);
        // In "grid/Milk>2=5" the slash is at 4 and the last "=" at 11, so the six characters
        // between them, "Milk>2", name the cell, and 5 is what it should show.
        const QModelIndex at = row(v, value.mid(slash + 1, eq - slash - 1));
        if (!at.isValid()) return QStringLiteral("no such row is shown");
        const QString shown = at.data(Qt::DisplayRole).toString();
        return shown == value.mid(eq + 1) ? QString() : QStringLiteral("the cell shows \"%1\"").arg(shown);
    }
    if (kind == QLatin1String("text")) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        QLineEdit* edit = window ? lineEdit(window, value.left(eq)) : nullptr;
        if (!edit) return QStringLiteral("no field ") + value.left(eq);
        return edit->text() == value.mid(eq + 1) ? QString() : QStringLiteral("%1 holds \"%2\"").arg(value.left(eq), edit->text());
    }
    if (kind == QLatin1String("control")) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        auto* control = window ? window->findChild<QWidget*>(value.left(eq)) : nullptr;
        if (!control) return QStringLiteral("no control ") + value.left(eq);
        const QString state = value.mid(eq + 1);
        // A state that is none of these four words gives false, so a misspelt one fails the row.
        const bool holds = state == QLatin1String("shown")      ? control->isVisibleTo(window)
                           : state == QLatin1String("hidden")   ? !control->isVisibleTo(window)
                           : state == QLatin1String("enabled")  ? control->isEnabled()
                           : state == QLatin1String("disabled") ? !control->isEnabled()
                                                                : false;
        return holds ? QString() : QStringLiteral("%1 is not %2").arg(value.left(eq), state);
    }
    if (kind == QLatin1String("look") || kind == QLatin1String("order")) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        QAbstractItemView* v = window ? view(window, value.left(eq)) : nullptr;
        if (!v) return QStringLiteral("no view ") + value.left(eq);
        QString seen;
        if (kind == QLatin1String("look")) {
            auto* list = qobject_cast<QListView*>(v);
            // Icon mode is asked first, because it normally flows left to right too and would pass
            // for small icons. A view that is no list view counts as a report.
            seen = !list                                       ? QStringLiteral("report")
                   : list->viewMode() == QListView::IconMode   ? QStringLiteral("icon")
                   : list->flow() == QListView::LeftToRight    ? QStringLiteral("small icon")
                                                               : QStringLiteral("list");
        } else {
            QStringList shown;
            // The first column of the top-level rows in the model's order, as in "A,B,C".
            for (int r = 0; v->model() && r < v->model()->rowCount(); ++r) shown << v->model()->index(r, 0).data().toString();
            seen = shown.join(QLatin1Char(','));
        }
        return seen == value.mid(eq + 1) ? QString() : QStringLiteral("%1 shows %2").arg(value.left(eq), seen);
    }
    if (kind == QLatin1String("stays")) return window && window->isVisible() ? QString() : QStringLiteral("closed");
    // Checked by the walk itself, against what was there before the command.
    if (kind == QLatin1String("changes") || kind == QLatin1String("file") || kind == QLatin1String("printout") ||
        kind == QLatin1String("none") || kind == QLatin1String("checked"))
        return QString();
    // A window destroyed and one merely hidden both count as closed.
    if (kind == QLatin1String("closes")) return window && window->isVisible() ? QStringLiteral("still shown") : QString();
    // An unknown kind is a failure, so a misspelt effect cannot pass unnoticed.
    return QStringLiteral("unknown effect ") + effect;
}
}  // namespace

// Call it from a running Qt Test function. A failed check returns from this function alone, so a
// caller with more to do has to ask whether the test has failed. A modal function, when given,
// takes the place of the row's own modal steps.
void walkRow(QWidget* window, const Command& c, const std::function<bool(QWidget*)>& modal) {
    QVERIFY2(!c.effects.isEmpty(), "a command with no effect to check");
    QVERIFY(window && window->isVisible());
    const QString name = c.where + QStringLiteral(" > ") + c.caption;
    const auto kindOf = [](const QString& effect) { return effect.left(effect.indexOf(QLatin1Char(':'))); };
    const auto valueOf = [](const QString& effect) { return effect.mid(effect.indexOf(QLatin1Char(':')) + 1); };

    // What is there before the command and its steps: the database's rows, the rows each
    // changes effect names, the files it names, and which read-back states already hold.
    StoredRows before;
    QString readError = storedRows(before);
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    QMap<QString, QSet<qint64>> named;  // "<table>/<where>": the rows it matches, before and after
    QStringList seen;                   // effects seen to come from the command
    QMap<QString, QString> filesBefore;
    QStringList states;  // read back: seen only where it did not hold just before the command
    for (const QString& effect : c.effects) {
        const QString kind = kindOf(effect);
        const QString value = valueOf(effect);
        if (kind == QLatin1String("changes")) {
            const qsizetype slash = value.indexOf(QLatin1Char('/'));
            QVERIFY2(slash > 0 && before.contains(value.left(slash)), qPrintable(QStringLiteral("no table in ") + effect));
            readError = rowsWhere(value.left(slash), value.mid(slash + 1), named[value]);
            QVERIFY2(readError.isEmpty(), qPrintable(readError));
            // Counted as seen already, because the check after the run fails unless a matching row
            // really changed. The file effect below works the same way.
            seen << effect;
        } else if (kind == QLatin1String("file")) {
            filesBefore[value] = fileState(effectFile(value));
            seen << effect;
        } else if (kind == QLatin1String("none") || kind == QLatin1String("checked")) {
            // These two are not measured, so the row has to give its reason in words.
            QVERIFY2(!value.trimmed().isEmpty(), qPrintable(kind + QStringLiteral(": says why")));
            seen << effect;
        } else if (kind == QLatin1String("sql") || kind == QLatin1String("row") || kind == QLatin1String("norow") ||
                   kind == QLatin1String("cell") || kind == QLatin1String("text") || kind == QLatin1String("look") ||
                   kind == QLatin1String("order") || kind == QLatin1String("control")) {
            // Judged later, just before the command: if "control:cmdSave=enabled" holds by then,
            // it is no proof that the command did it.
            states << effect;
        } else if (kind != QLatin1String("stays")) {
            // Boxes, opened windows, printouts and the closing of a window that was up come from
            // the run itself. "stays" is left out, since the window was shown beforehand.
            seen << effect;
        }
    }
    // Print jobs go to a folder of the row's own, as PDF files, the way they go where no printer
    // is: what a command prints is read back there, and nothing lands in the user's folders.
    QTemporaryDir printouts;
    QVERIFY(printouts.isValid());
    report::PrintService::setSetup([folder = printouts.path()](QPrinter& printer, bool showDialog, const QString& pdfFileName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Keeps only the name part of the asked path, so the job lands in the temporary folder
        // under the name a printout effect gives.
        printer.setOutputFileName(folder + QLatin1Char('/') + QFileInfo(pdfFileName).fileName());
        if (!showDialog) return true;
        QPrintDialog dialog(&printer, WindowPlace::UsersWindow());
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        // The dialog really comes up, so the row's modal steps can accept it; closed without them,
        // it gives false.
        return dialog.exec() == QDialog::Accepted;
    });
    // Runs on every way out, the early returns of failed checks included, and before the folder is
    // removed, as it is declared after it.
    const auto printing = qScopeGuard([] { report::PrintService::clearSetup(); });

    // Fields are parted by semicolons, so typed text cannot hold one. The database was read before
    // this, so a row stored by the typing needs a changes effect too.
    for (const QString& typed : c.typed.split(QLatin1Char(';'), Qt::SkipEmptyParts)) QVERIFY2(type(window, typed), qPrintable(typed));
    // The steps before it and the command itself run as one: the answers serve them in order.
    QPointer<QWidget> shown = window;
    QString missed;
    QStringList offered;
    // Each modal window of a class with steps is answered by them once; the steps reach it as
    // the command's own steps reach the window.
    QList<QPointer<QWidget>> answered;
    bool answering = false;
    QStringList missedInModal;
    const auto answer = [&](QWidget* dialog) -> bool {
        // A step may run the event loop, and the watch then asks again about the same dialog. True
        // keeps the dialog from being closed in the middle of its steps.
        if (answering) return true;
        // Still up after its steps were done: false lets the watch close it, so the command is not
        // held for good.
        if (answered.contains(dialog)) return false;
        // The class name picks the steps: "FooDialog:button|OK" leaves "button|OK" for a
        // FooDialog, which reach() gets as the place "button" and the caption "OK".
        const QString prefix = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(':');
        QStringList steps;
        for (const QString& step : c.modal)
            if (step.startsWith(prefix)) steps << step.mid(prefix.size());
        if (steps.isEmpty()) return false;
        answered << dialog;
        answering = true;
        QPointer<QWidget> up = dialog;
        for (const QString& step : steps) {
            QStringList there;
            const qsizetype bar = step.indexOf(QLatin1Char('|'));
            // A step may close and delete the dialog. Steps left over after that are reported as
            // missed, and the rest are not tried.
            if (!up || !reach(up, step.left(bar), step.mid(bar + 1), there)) {
                missedInModal << prefix + step + QStringLiteral(" (offered: ") + there.join(QStringLiteral(", ")) + QLatin1Char(')');
                break;
            }
        }
        answering = false;
        return true;
    };
    const Outcome out = run(
        [&] {
            for (const QString& step : c.first) {
                const qsizetype bar = step.indexOf(QLatin1Char('|'));
                if (!reach(window, step.left(bar), step.mid(bar + 1), offered)) {
                    missed = step;
                    // Without its earlier steps the command would run on the wrong state, so it is
                    // not run.
                    return;
                }
                QTest::qWait(10);
            }
            // The steps before it done, what already holds is none of the command's doing.
            for (const QString& state : states)
                if (!failedEffect(state, window, Outcome{}).isEmpty()) seen << state;
            if (!reach(window, c.where, c.caption, offered)) missed = name;
        },
        Answers{c.boxes, c.inputs, modal ? modal : std::function<bool(QWidget*)>(answer)});
    // Checked out here because QVERIFY inside the lambda would leave only the lambda, and the
    // function would go on.
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QStringLiteral(" not offered; offered: ") + offered.join(QStringLiteral(", "))));
    QVERIFY2(missedInModal.isEmpty(), qPrintable(missedInModal.join(QLatin1Char('\n'))));
    const QString error = out.errorBox();
    QVERIFY2(error.isEmpty(), qPrintable(name + QStringLiteral(" shows the error: ") + error));
    for (const QString& effect : c.effects) {
        const QString failed = failedEffect(effect, shown, out);
        QVERIFY2(failed.isEmpty(), qPrintable(name + QStringLiteral(": ") + failed + QStringLiteral("\n") + out.describe()));
    }

    // The database: each changes effect's rows changed, and no other row of any table.
    StoredRows after;
    readError = storedRows(after);
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    QMap<QString, QSet<qint64>> allowed;  // by table
    for (auto it = named.begin(); it != named.end(); ++it) {
        const QString table = it.key().left(it.key().indexOf(QLatin1Char('/')));
        // Adds the rows that match now to those that matched before, which lets new rows count.
        readError = rowsWhere(table, it.key().mid(table.size() + 1), it.value());
        QVERIFY2(readError.isEmpty(), qPrintable(readError));
        allowed[table] += it.value();
        const QSet<qint64> changed = changedRows(before.value(table), after.value(table));
        // It is not enough that rows match; one of them must have changed. If rows 3 and 8 changed
        // and the effect names ID=3, this passes and the loop below reports row 8.
        QVERIFY2(changed.intersects(it.value()),
                 qPrintable(name + QStringLiteral(": no row of %1 where %2 changed").arg(table, it.key().mid(table.size() + 1))));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A table made by the command has no earlier rows, so all its rows show up as new.
        const StoredTable was = before.value(it.key());
        QStringList outside;
        for (qint64 id : changedRows(was, it.value()))
            if (!allowed.value(it.key()).contains(id)) outside << describeRow(was, it.value(), id);
        QVERIFY2(outside.isEmpty(), qPrintable(name + QStringLiteral(": rows of %1 changed that no effect names:\n").arg(it.key()) +
                                              outside.join(QLatin1Char('\n'))));
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.contains(it.key()), qPrintable(name + QStringLiteral(": the table %1 is gone").arg(it.key())));

    // The files it names were written; the printouts are the ones it names, each whole.
    for (auto it = filesBefore.cbegin(); it != filesBefore.cend(); ++it) {
        // A file that was already there must have a new time or size; one that was not must exist
        // now.
        const QString now = fileState(effectFile(it.key()));
        QVERIFY2(!now.isEmpty() && now != it.value(), qPrintable(name + QStringLiteral(": no file written at ") + effectFile(it.key())));
    }
    // Hidden files are listed too, so a printout whose name starts with a dot is not missed.
    QStringList printed = QDir(printouts.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& effect : c.effects) {
        if (kindOf(effect) != QLatin1String("printout")) continue;
        const QString file = valueOf(effect);
        // Takes the name off the list, so what remains at the end was printed without being named.
        QVERIFY2(printed.removeOne(file), qPrintable(name + QStringLiteral(": no printout %1; printed: %2").arg(file, printed.join(QStringLiteral(", ")))));
        QVERIFY2(wholePdf(printouts.filePath(file)), qPrintable(name + QStringLiteral(": the printout %1 is not a whole PDF").arg(file)));
    }
    QVERIFY2(printed.isEmpty(), qPrintable(name + QStringLiteral(": printed what no effect names: ") + printed.join(QStringLiteral(", "))));

    // Something the row names came from the command, or the row says why nothing can.
    QVERIFY2(!seen.isEmpty(), qPrintable(name + QStringLiteral(": nothing the row names came from the command (each state held "
                                                                "before it ran); name its effect, or none:<reason>\n") +
                                         out.describe()));
}

void closeAll() {
    // Yes to every "leave without saving?" on the way out: the fixture goes with the test.
    MessageBoxService::scriptAnswers(QList<int>(50, vbYes));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow()) continue;
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) continue;
        QPointer<QWidget> p = w;
        w->close();
        // A window that refuses to close is hidden, so it does not stay up for the next test.
        if (p && p->isVisible()) p->hide();
    }
    QTest::qWait(10);
    // Drops the answers left of the fifty, so the next test's boxes do not take a Yes meant for
    // this clearing.
    MessageBoxService::scriptAnswers({});
}

}  // namespace windowwalk
