#include "windowwalk.h"

#include "keywalk.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QAbstractItemView>

namespace windowwalk {

namespace {
// A drop-down is up for its entry to be chosen: it is not a popup left open.
bool choosingFromDropDown = false;
}  // namespace

WindowWatch::WindowWatch() {
    qApp->installEventFilter(this);
    connect(&m_closer, &QTimer::timeout, this, [this] {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !choosingFromDropDown) popup->close();
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (answer && answer(modal)) return;
        modal->close();
        if (modal && modal->isVisible()) modal->hide();
    });
    m_closer.start(10);
}

WindowWatch::~WindowWatch() { qApp->removeEventFilter(this); }

QString WindowWatch::twiceAtOnce() const {
    QStringList out;
    for (auto it = atOnce.cbegin(); it != atOnce.cend(); ++it)
        if (it.value() > 1) out << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return out.join(QStringLiteral(", "));
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog)) return false;
    const QString name = QString::fromLatin1(w->metaObject()->className());
    QList<QPointer<QWidget>>& known = m_seen[name];
    known.removeAll(nullptr);
    if (!known.contains(w)) {
        known << w;
        ++made[name];
    }
    int up = 0;
    for (const QPointer<QWidget>& k : known)
        if (k && (k == w || k->isVisible())) ++up;
    atOnce[name] = std::max(atOnce.value(name), up);
    return false;
}

QString Outcome::errorBox() const {
    for (const MessageBoxRecord& b : boxes)
        if (b.title == QLatin1String("Error") || b.text.startsWith(QLatin1String("Error: ")) ||
            b.text.contains(QLatin1String("(Occurred in ")))
            return b.text;
    return QString();
}

QString Outcome::describe() const {
    QStringList out;
    for (const MessageBoxRecord& b : boxes) out << QStringLiteral("box [%1] %2").arg(b.title, b.text);
    for (const InputBoxRecord& i : inputs) out << QStringLiteral("input [%1] %2").arg(i.title, i.prompt);
    out << QStringLiteral("windows: ") + windows.join(QStringLiteral(", "));
    return out.join(QLatin1Char('\n'));
}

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
        QTest::qWait(30);
        out.windows = watch.made.keys();
    }
    out.boxes = MessageBoxService::log();
    out.inputs = InputBoxService::log();
    MessageBoxService::scriptAnswers({});
    InputBoxService::clearScript();
    return out;
}

QString plain(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.'))) out.chop(1);
    return out.trimmed();
}

namespace {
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
        if (b->window() != window || !b->isVisibleTo(window)) continue;
        out << b;
    }
    return out;
}
}  // namespace

QStringList buttons(QWidget* window) {
    QStringList out;
    for (QAbstractButton* b : visibleButtons(window))
        if (b->isEnabled()) out << captionOf(b);
    return out;
}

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

bool click(QWidget* window, const QString& caption) {
    QAbstractButton* b = button(window, caption);
    if (!b || !b->isEnabled()) return false;
    // A check box or option button takes a click on its mark, at its left.
    const bool marked = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(std::min(8, b->width() / 2), b->height() / 2) : QPoint());
    return true;
}

QAbstractItemView* view(QWidget* window, const QString& name) {
    QWidget* w = window->findChild<QWidget*>(name);
    if (!w) return nullptr;
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) return v;
    // A keyed list holds a view per look, the one shown in use; a header is an item view too.
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(v) && v->isVisibleTo(window)) return v;
    return nullptr;
}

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
    QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, shown, -1, Qt::MatchExactly | Qt::MatchRecursive);
    // A row the view hides is not shown: a user cannot see or reach it.
    found.removeIf([view](const QModelIndex& i) {
        if (auto* table = qobject_cast<QTableView*>(view)) return table->isRowHidden(i.row());
        if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->isRowHidden(i.row(), i.parent());
        if (auto* list = qobject_cast<QListView*>(view)) return list->isRowHidden(i.row());
        return false;
    });
    const QModelIndex at = found.value(nth - 1);
    return column > 0 && at.isValid() ? at.siblingAtColumn(column) : at;
}

QMenu* openPopup(QAbstractItemView* view, const QModelIndex& row) {
    if (!view || !row.isValid()) return nullptr;
    view->scrollTo(row);
    const QRect rect = view->visualRect(row);
    if (rect.isEmpty()) return nullptr;
    const QPoint at(rect.left() + std::min(16, rect.width() / 2), rect.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList items(QMenu* popup) {
    QStringList out;
    if (!popup) return out;
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) out << plain(a->text());
    return out;
}

bool choose(QMenu* popup, const QString& caption) {
    if (!popup) return false;
    const QString wanted = plain(caption);
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled() && plain(a->text()) == wanted)
            return testsupport::chooseFromPopup(a);
    return false;
}

bool chooseFromDropDown(QWidget* window, const QString& caption, const QString& entry, QStringList& offered) {
    auto* tool = qobject_cast<QToolButton*>(button(window, caption));
    if (!tool || !tool->isEnabled()) return false;
    // A toolbar's button shows the drop-down of its action.
    QMenu* dropDown = tool->menu() ? tool->menu() : tool->defaultAction() ? tool->defaultAction()->menu<QMenu*>() : nullptr;
    if (!dropDown) return false;
    offered = items(dropDown);
    // The drop-down runs its own loop from the click on the arrow: the entry is chosen there.
    bool chosen = false;
    choosingFromDropDown = true;
    QTimer::singleShot(0, tool, [&] {
        choosingFromDropDown = false;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != dropDown) return;
        chosen = choose(menu, entry);
        if (!chosen) menu->close();
    });
    const QPoint arrow(tool->width() - 4, tool->height() / 2);
    QTest::mouseClick(tool, Qt::LeftButton, {}, arrow);
    choosingFromDropDown = false;
    return chosen;
}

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
    Command c{where, caption, typed, first, boxes, inputs, {}, modal};
    if (!effects.isEmpty()) c.effects = effects.split(QStringLiteral(" && "));
    return c;
}

namespace {
// The line edit of that name, or the one of the editable combo box of that name.
QLineEdit* lineEdit(QWidget* window, const QString& name) {
    QWidget* field = window->findChild<QWidget*>(name);
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

// Types into a field as a user does, "<field>=<text>": a click into it, its text selected and
// replaced by the keys typed.
bool type(QWidget* window, const QString& typed) {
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
    if (where == QLatin1String("type")) return type(window, caption);
    if (where == QLatin1String("check")) {
        // A click on the box itself, at the left end, where its mark is.
        auto* box = window->findChild<QAbstractButton*>(caption);
        if (!box || !box->isVisible() || !box->isEnabled()) return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        return true;
    }
    if (where == QLatin1String("button")) {
        offered = buttons(window);
        return click(window, caption);
    }
    if (where.startsWith(QLatin1String("button/"))) return chooseFromDropDown(window, where.mid(7), caption, offered);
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
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centre);
        if (caption == QLatin1String("double click")) {
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centre);
        } else if (!caption.isEmpty()) {
            const QKeyCombination key = QKeySequence::fromString(caption.mid(4))[0];
            QTest::keyClick(v, key.key(), key.keyboardModifiers());
        }
        return true;
    }
    QMenu* popup = openPopup(v, at);
    offered = items(popup);
    if (popup && choose(popup, caption)) return true;
    if (popup) popup->close();
    return false;
}

// Checks one effect; an empty answer when it holds, else what was seen.
QString failedEffect(const QString& effect, QWidget* window, const Outcome& out) {
    const qsizetype colon = effect.indexOf(QLatin1Char(':'));
    const QString kind = colon < 0 ? effect : effect.left(colon);
    const QString value = colon < 0 ? QString() : effect.mid(colon + 1);
    if (kind == QLatin1String("sql")) {
        const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
        const QString sql = value.left(eq);
        const QString wanted = value.mid(eq + 1);
        const QString read = modConnection::cnDatabase().Scalar(sql).toString();
        return read == wanted ? QString() : QStringLiteral("%1 reads \"%2\"").arg(sql, read);
    }
    if (kind == QLatin1String("opens"))
        return out.windows.contains(value) ? QString() : QStringLiteral("no %1 came up").arg(value);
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
    if (kind == QLatin1String("stays")) return window && window->isVisible() ? QString() : QStringLiteral("closed");
    if (kind == QLatin1String("closes")) return window && window->isVisible() ? QStringLiteral("still shown") : QString();
    return QStringLiteral("unknown effect ") + effect;
}
}  // namespace

void walkRow(QWidget* window, const Command& c, const std::function<bool(QWidget*)>& modal) {
    QVERIFY2(!c.effects.isEmpty(), "a command with no effect to check");
    QVERIFY(window && window->isVisible());
    const QString name = c.where + QStringLiteral(" > ") + c.caption;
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
        if (answering) return true;
        if (answered.contains(dialog)) return false;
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
                    return;
                }
                QTest::qWait(10);
            }
            if (!reach(window, c.where, c.caption, offered)) missed = name;
        },
        Answers{c.boxes, c.inputs, modal ? modal : std::function<bool(QWidget*)>(answer)});
    QVERIFY2(missed.isEmpty(), qPrintable(missed + QStringLiteral(" not offered; offered: ") + offered.join(QStringLiteral(", "))));
    QVERIFY2(missedInModal.isEmpty(), qPrintable(missedInModal.join(QLatin1Char('\n'))));
    const QString error = out.errorBox();
    QVERIFY2(error.isEmpty(), qPrintable(name + QStringLiteral(" shows the error: ") + error));
    for (const QString& effect : c.effects) {
        const QString failed = failedEffect(effect, shown, out);
        QVERIFY2(failed.isEmpty(), qPrintable(name + QStringLiteral(": ") + failed + QStringLiteral("\n") + out.describe()));
    }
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
        if (p && p->isVisible()) p->hide();
    }
    QTest::qWait(10);
    MessageBoxService::scriptAnswers({});
}

}  // namespace windowwalk
