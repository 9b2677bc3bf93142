#include "modWindowEffects.h"

#include "core/clsRegistry.h"
#include "core/modMainWindow.h"
#include "core/modGlobals.h"
#include "platform/windows/inputhold.h"
#include "platform/base/vb.h"
#include "platform/views/namefind.h"
#include "platform/windows/windowplace.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace modWindowEffects {

namespace {

int roundEven(double v) { return static_cast<int>(vb::RoundHalfEven(v)); }

// The main window is the only one the services ask anything of: whether it is up.
bool mainWindowShowing() {
    return modMainWindow::IsShownNormally();
}

// The growing rectangle: a frameless, input-transparent window that takes each rectangle's
// place in turn, white with a thin black outline, as the desktop drawing of old looked.
class ExplodeOverlay : public QWidget {
public:
    ExplodeOverlay()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTransparentForInput) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("ExplodeOverlay"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Only an X11 desktop lets a program draw over other windows this way; elsewhere (Wayland,
// the offscreen platform of the tests) the effect is skipped and only the place is kept.
bool canDrawOnScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void drawExplosion(const QList<QRect>& rects) {
    if (rects.isEmpty() || !canDrawOnScreen()) return;
    ExplodeOverlay overlay;
    QRect last;
    for (const QRect& r : rects) {
        // Steps that land on the same pixels draw nothing new.
        if (r == last) continue;
        last = r;
        overlay.setGeometry(r);
        if (!overlay.isVisible()) overlay.show();
        overlay.repaint();
    }
    // The last rectangle is on the screen before it goes. Nothing the user does meanwhile acts:
    // a second click on the command that opens this window must not open it again inside.
    SyncHoldingInput();
    overlay.hide();
}

// Positions a never-shown window where it will appear: a dialog opens centred on its owner.
void settleGeometry(QWidget* form) {
    if (!form->testAttribute(Qt::WA_Resized)) form->adjustSize();
    if (form->testAttribute(Qt::WA_Moved) || form->isVisible()) return;
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : modMainWindow::Window();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
}

class KeyTracker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            modGlobals::LastKeyCode = VirtualKeyCode(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

struct HookState {
    QPointer<KeyTracker> tracker;
    int installs = 0;
};
HookState& hook() {
    static HookState h;
    return h;
}

int16_t& typedLength() {
    static int16_t length = 0;
    return length;
}

bool allowExplode() { return modGlobals::Registry().AllowExplode(); }

// The windows on their way out. A close asked for again while the first one runs (a repeated
// key, a second click, the frame's close box during the closing effect) finds it under way and
// does nothing: the window closes once.
class Closing : public QObject {
public:
    explicit Closing(QWidget* form) : m_form(form) {
        if (!form) return;
        list().append(form);
        form->installEventFilter(this);
    }
    ~Closing() override {
        list().removeAll(m_form);
        list().removeAll(nullptr);
    }
    static bool Has(const QWidget* form) { return form && list().contains(const_cast<QWidget*>(form)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's close request; the program's own close goes through.
        if (watched == m_form && event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    static QList<QPointer<QWidget>>& list() {
        static QList<QPointer<QWidget>> forms;
        return forms;
    }
    QPointer<QWidget> m_form;
};

// The closing effect; the caller has marked the window as closing.
void implode(QWidget* form) {
    if (!form || !allowExplode()) return;
    if (!mainWindowShowing()) return;

    int32_t top = FormTop(form);
    int32_t height = FormHeight(form);
    int32_t width = FormWidth(form);
    int32_t left = FormLeft(form);
    SaveFormPosition(form, top, height, width, left);

    // The window is going: its layout may no longer hold it at its minimum size.
    if (QLayout* layout = form->layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    form->setMinimumSize(0, 0);

    // Each step is painted; nothing the user does meanwhile acts, here or elsewhere.
    QPointer<QWidget> guard(form);
    const int heightSteps = roundEven(FormHeight(form) / 2.0);
    for (int i = 0; i < heightSteps && guard; ++i) {
        RunEventsHoldingInput();
        if (!guard) return;
        form->resize(form->width(), std::max(1, PixelsFromTwips(FormHeight(form) - 200)));
        if (FormHeight(form) <= 500) break;
    }
    if (!guard) return;
    form->resize(form->width(), std::max(1, PixelsFromTwips(30)));
    const int widthSteps = roundEven(FormWidth(form) / 2.0);
    for (int i = 0; i < widthSteps && guard; ++i) {
        RunEventsHoldingInput();
        if (!guard) return;
        form->resize(std::max(1, PixelsFromTwips(FormWidth(form) - 200)), form->height());
        if (FormWidth(form) <= 2000) break;
    }
}

}  // namespace

int PixelsFromTwips(double twips) { return roundEven(twips / TwipsPerPixel); }

QString FormDesignName(const QWidget* form) {
    const QString cls = QString::fromLatin1(form->metaObject()->className());
    // A window built straight from a Qt class has no design of its own: its name stands in.
    if (cls.startsWith(QLatin1Char('Q')) && !form->objectName().isEmpty()) return form->objectName();
    return cls;
}

int32_t FormTop(const QWidget* form) { return form->pos().y() * TwipsPerPixel; }
int32_t FormLeft(const QWidget* form) { return form->pos().x() * TwipsPerPixel; }
int32_t FormWidth(const QWidget* form) { return form->width() * TwipsPerPixel; }
int32_t FormHeight(const QWidget* form) { return form->height() * TwipsPerPixel; }

QList<QRect> ExplodeRectangles(const QRect& window, int steps) {
    QList<QRect> rects;
    if (steps < 1) return rects;
    const int W = window.width();
    const int H = window.height();
    rects.reserve(steps);
    for (int i = 1; i <= steps; ++i) {
        const int w = roundEven(double(W) * i / steps);
        const int h = roundEven(double(H) * i / steps);
        const int x1 = window.left() + roundEven((W - w) / 2.0);
        const int y1 = window.top() + roundEven((H - h) / 2.0);
        rects << QRect(x1, y1, w, h);
    }
    return rects;
}

void RestoreFormPosition(QWidget* form) {
    clsRegistry& reg = modGlobals::Registry();
    reg.FormSettingName(FormDesignName(form));
    // A stored 0 counts as not stored: that property keeps its designed value.
    const int32_t top = reg.FormTop();
    if (top != 0) form->move(form->pos().x(), PixelsFromTwips(top));
    const int32_t height = reg.FormHeight();
    if (height != 0) form->resize(form->width(), PixelsFromTwips(height));
    const int32_t width = reg.FormWidth();
    if (width != 0) form->resize(PixelsFromTwips(width), form->height());
    const int32_t left = reg.FormLeft();
    if (left != 0) form->move(PixelsFromTwips(left), form->pos().y());
}

void SaveFormPosition(QWidget* form, int32_t& top, int32_t& height, int32_t& width, int32_t& left) {
    clsRegistry& reg = modGlobals::Registry();
    reg.FormSettingName(FormDesignName(form));
    reg.FormTop(top);
    reg.FormHeight(height);
    reg.FormWidth(width);
    reg.FormLeft(left);
}

void ExplodeForm(QWidget* form, int16_t& steps) {
    if (!form || !allowExplode()) return;
    settleGeometry(form);
    RestoreFormPosition(form);
    if (!mainWindowShowing()) return;
    drawExplosion(ExplodeRectangles(form->frameGeometry(), steps));
}

void ImplodeForm(QWidget* form) {
    struct ClearFlag {
        ~ClearFlag() { modGlobals::FormClosing = false; }
    } clear;
    // A window's close handler that shrinks it runs again when its close was started here.
    if (Closing::Has(form)) return;
    Closing closing(form);
    implode(form);
}

void SetTopMost(QWidget* window, bool onTop) {
    if (!window) return;
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it; only its top-most state is meant to change.
    if (wasVisible) {
        window->setGeometry(geometry);
        window->show();
    }
}

bool CompleteComboText(QComboBox* combo, bool& completing) {
    if (!combo || completing || combo->currentText().isEmpty() || !modGlobals::Registry().ComboAutoComplete())
        return false;
    completing = true;
    bool closeListFirst = false;
    const bool found = AutoCompleteCombo(combo, closeListFirst);
    completing = false;
    return found;
}

namespace {
// The entry a completion offers in a box: shown as its list holds it, the part not typed
// selected. The letters the user typed are kept as typed beside it: when the offered rest is
// deleted or typed over, what remains is the user's own text, never the list's capitals
// mixed with it. Moving the cursor off the offered rest, or the program setting the text,
// takes the entry as shown.
class Offer : public QObject {
public:
    static Offer* of(QLineEdit* edit) {
        QObject* offer = edit->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
        return offer ? static_cast<Offer*>(offer) : new Offer(edit);
    }
    // The box's text as the user wrote it: the typed letters, then what was typed over the rest.
    QString userText() const {
        const QString now = m_edit->text();
        if (m_shown.isEmpty() || now == m_shown) return now;
        const qsizetype typed = m_typed.size();
        if (now.size() >= typed && QStringView(now).left(typed) == QStringView(m_shown).left(typed))
            return m_typed + now.mid(typed);
        return now;
    }
    // userText: the text the completion started from was the user's typing, not one the program
    // put there (which stays the program's, completed or not).
    void show(const QString& typed, const QString& shown, bool userText) {
        m_busy = true;
        m_edit->setText(shown);
        m_edit->setSelection(int(typed.size()), int(shown.size() - typed.size()));
        m_edit->setModified(userText);
        m_busy = false;
        m_typed = shown.size() > typed.size() ? typed : QString();
        m_shown = shown.size() > typed.size() ? shown : QString();
    }
    // Puts text in the box as the user's own and forgets the offer; the cursor stays where it
    // was when the text is unchanged, else goes to the end.
    void keep(const QString& text, int cursor, bool userText) {
        clear();
        if (m_edit->text() == text) return;
        m_busy = true;
        m_edit->setText(text);
        m_edit->setCursorPosition(std::min<int>(cursor, int(text.size())));
        m_edit->setModified(userText);
        m_busy = false;
    }
    void clear() {
        m_typed.clear();
        m_shown.clear();
    }
    // The virtual-key code of the last key pressed in this box; -1 before the first. The box
    // keeps its own, as not every window that completes runs the program's key tracking.
    int lastKey() const { return m_lastKey; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) m_lastKey = VirtualKeyCode(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

private:
    static QString name() { return QStringLiteral("modWindowEffects_Offer"); }
    explicit Offer(QLineEdit* edit) : QObject(edit), m_edit(edit) {
        setObjectName(name());
        // A combo box takes the keys itself and hands them to its edit field past its filters.
        edit->installEventFilter(this);
        if (QWidget* box = edit->parentWidget(); qobject_cast<QComboBox*>(box)) box->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // A text the program sets is not the user's typing over the offer, nor did a key make it.
            if (!m_busy && !m_edit->isModified()) {
                clear();
                m_lastKey = -1;
            }
        });
        const auto moved = [this] {
            if (m_busy || m_shown.isEmpty() || m_edit->text() != m_shown) return;
            const bool restSelected = m_edit->selectionStart() == int(m_typed.size()) &&
                                      m_edit->selectedText().size() == m_shown.size() - m_typed.size();
            if (!restSelected) clear();
        };
        connect(edit, &QLineEdit::selectionChanged, this, moved);
        connect(edit, &QLineEdit::cursorPositionChanged, this, moved);
    }
    QLineEdit* m_edit;
    QString m_typed;
    QString m_shown;
    bool m_busy = false;
    int m_lastKey = -1;
};
}  // namespace

bool AutoCompleteCombo(QComboBox* combo, bool& closeListFirst) {
    if (!combo) return false;
    // The combo box's own inline completer would complete a second time, and against the
    // COMBO_COMPLETE setting: this routine is the one completion.
    if (combo->completer()) combo->setCompleter(nullptr);
    // Return in the box would otherwise look the text up in the list, letter case ignored, and
    // put the entry's capitals over a name typed whole.
    if (combo->insertPolicy() == QComboBox::NoInsert) combo->setDuplicatesEnabled(true);
    const QSignalBlocker block(combo);
    if (closeListFirst) combo->hidePopup();
    QLineEdit* edit = combo->lineEdit();
    Offer* offer = edit ? Offer::of(edit) : nullptr;
    const bool userText = edit && edit->isModified();
    int16_t& typed = typedLength();
    QString text = offer ? offer->userText() : combo->currentText();
    const int lastKey = offer && offer->lastKey() >= 0 ? offer->lastKey() : modGlobals::LastKeyCode;

    if (lastKey == 8) {
        if (typed == 0) typed = 1;
        text = text.left(typed - 1);
    } else if (lastKey == 46) {
        // The offered rest deleted: the letters stay as typed.
        if (offer) offer->keep(text, edit->cursorPosition(), userText);
        combo->hidePopup();
        return false;
    }

    typed = static_cast<int16_t>(std::min<qsizetype>(text.size(), 32767));
    // Entries are names: typed letters complete as names compare (A-Z alike, "é" not "É").
    const int found = NameFind::StartingInBox(combo, text);
    if (found < 0) {
        // No entry: nothing is selected in the list, and what was typed stays in the box.
        const int cursor = edit && edit->text() == text ? edit->cursorPosition() : int(text.size());
        combo->setCurrentIndex(-1);
        if (offer)
            offer->keep(text, cursor, userText);
        else
            combo->setEditText(text);
        return false;
    }
    combo->setCurrentIndex(found);
    // The entry shows as its list holds it, the part not typed selected; a name typed whole
    // stays as typed.
    const QString entry = combo->itemText(found);
    if (offer) offer->show(text, entry.size() > text.size() ? entry : text, userText);
    return true;
}

int16_t TypedLength() { return typedLength(); }
void ResetTypedLength() { typedLength() = 0; }

void InstallKeyboardHook() {
    HookState& h = hook();
    if (!h.tracker && QCoreApplication::instance()) {
        h.tracker = new KeyTracker(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(h.tracker);
    }
    ++h.installs;
    modGlobals::KeyboardHook = true;
}

void RemoveKeyboardHook() {
    HookState& h = hook();
    if (h.installs > 0) --h.installs;
    // Another window that still completes keeps the tracking alive.
    if (h.installs == 0) {
        delete h.tracker;
        modGlobals::KeyboardHook = false;
    }
}

int VirtualKeyCode(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

namespace {
// Gives the focus back to the window a form was opened from when the form closes with the focus
// in it: otherwise the window system hands it to the form's owner, which is mostly the main
// window, not the recipe window the user came from.
class ReturnFocus : public QObject {
public:
    explicit ReturnFocus(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("modWindowEffects_ReturnFocus"));
        form->installEventFilter(this);
    }
    static void Remember(QWidget* form) {
        QWidget* opener = WindowPlace::Opener(form);
        auto* watch = form->findChild<ReturnFocus*>(QStringLiteral("modWindowEffects_ReturnFocus"),
                                                    Qt::FindDirectChildrenOnly);
        if (!watch) watch = new ReturnFocus(form);
        watch->m_opener = opener;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_form || event->type() != QEvent::Hide || !m_form->isWindow()) return false;
        QWidget* active = QApplication::activeWindow();
        if (m_opener && (!active || active == m_form || m_form->isAncestorOf(active))) {
            QPointer<QWidget> opener = m_opener;
            QTimer::singleShot(0, opener, [opener] {
                if (!opener || !opener->isVisible() || QApplication::activeModalWidget()) return;
                opener->raise();
                opener->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* m_form;
    QPointer<QWidget> m_opener;
};
}  // namespace

void OpenForm(QWidget* form, FormShow how, QWidget* owner) {
    if (!form) return;
    ReturnFocus::Remember(form);
    if (how == FormShow::Modeless) {
        if (!owner) owner = modMainWindow::Window();
        if (owner && owner != form && form->parentWidget() != owner) {
            const Qt::WindowFlags flags = form->windowFlags();
            form->setParent(owner, (flags & Qt::WindowType_Mask) == Qt::Widget ? flags | Qt::Window : flags);
        }
    }
    int16_t steps = modGlobals::Registry().ExplodeRate();
    ExplodeForm(form, steps);
    WindowPlace::FitOnScreen(form);
    if (how == FormShow::Modal) {
        // Modal for the program as before, but kept above the window it was opened from (mostly
        // not its owner, the main window), which a window manager would otherwise raise over it.
        WindowPlace::OwnByOpener(form);
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->exec();
            return;
        }
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        QPointer<QWidget> guard(form);
        RunModalLoop([guard] { return !guard || !guard->isVisible(); });
        return;
    }
    form->show();
    form->raise();
    // A window that takes no keys (the please-wait window) leaves them where they are.
    if (!form->testAttribute(Qt::WA_ShowWithoutActivating)) form->activateWindow();
}

void CloseForm(QWidget* form) {
    if (Closing::Has(form)) return;
    Closing closing(form);
    QPointer<QWidget> guard(form);
    modGlobals::FormClosing = true;
    bool effects = false;
    try {
        effects = allowExplode();
    } catch (const std::exception&) {
        // A broken switch must not keep a window from closing.
    }
    if (effects && guard) implode(form);
    modGlobals::FormClosing = false;
    if (guard) guard->close();
    modGlobals::FormClosing = false;
}

bool IsClosing(const QWidget* form) { return Closing::Has(form); }

}  // namespace modWindowEffects
