#include "msgbox.h"

#include "boxguard.h"
#include "windowplace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QStyle>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
struct ServiceState {
    QString applicationTitle = QStringLiteral("Pantrova");
    std::function<QWidget*()> parentProvider;
    std::function<void(const QString&, int)> helpHandler;
    std::function<int(const MessageBoxRecord&)> responder;
    QList<int> script;
    bool scripted = false;
    QList<MessageBoxRecord> log;
};

ServiceState& state() {
    static ServiceState s;
    return s;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonSpec> buttonsFor(int style) {
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

int defaultIndex(int style) {
    if (style & vbDefaultButton3) return 2;
    if (style & vbDefaultButton2) return 1;
    return 0;
}

QMessageBox::Icon iconFor(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A text too tall for the screen would put the box's buttons off it: its first paragraph stays
// the box's text and the rest scrolls in a field sized to leave the whole box on the screen.
// The box is measured as shown (the message box sizes itself only once it is visible), so the
// field follows the box's own wrapping, whatever its style, font or screen.
class FittedMessageBox : public QMessageBox {
public:
    explicit FittedMessageBox(QWidget* parent) : QMessageBox(parent) { WindowPlace::KeepOnScreen(this); }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // lays the box out for its screen and places it
        if (!m_fitted && fitToScreen()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);  // placed, as a dialog places itself, not moved
        }
        m_fitted = true;
        // Its size known: centred on the window that asked by the frame it will get, on the screen.
        if (!event->spontaneous()) WindowPlace::FitUnframed(this);
    }

private:
    // The screen's free height less the window system's frame (its title bar); while the box's
    // own frame is not known yet, that of the program's other windows, and at least what a
    // dialog places itself with.
    int roomOnScreen() const {
        const int free = screen()->availableGeometry().height();
        const QMargins frame = WindowPlace::FrameMargins(this);
        return free - std::max(frame.top() + frame.bottom(), 50);
    }

    // The widest the box may be: what it would grow to by itself, less the frame's sides where
    // that is the whole width of a small screen (a frame that ran past both edges would be
    // pushed off at one).
    int widestBox() const {
        const int free = screen()->availableGeometry().width();
        const QMargins frame = WindowPlace::FrameMargins(this);
        const int grown = free <= 1024 ? free : std::min(free - 480, 1000);
        return std::min(grown, free - std::max(frame.left() + frame.right(), 8));
    }

    // The box sizes itself again for what it now holds, at once.
    void relayOut() {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }

    // How much of a paragraph shows in a few lines of that width: all of it where it is short,
    // else up to the last blank that fits, so that a word (a value of thousands of letters)
    // stands whole in the field below, where it can be copied; as many letters as fit only
    // where the paragraph's first word is longer than the lines.
    static int shortHead(const QString& paragraph, const QFont& font, int width) {
        const QFontMetrics fm(font);
        const int most = 3 * fm.lineSpacing();
        const auto fits = [&](qsizetype n) {
            const QRect used = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, paragraph.left(n));
            return used.height() <= most && used.width() <= width;
        };
        if (fits(paragraph.size())) return int(paragraph.size());
        qsizetype low = 1, high = paragraph.size();  // fits(low) holds, fits(high) fails
        if (!fits(low)) return 1;
        while (high - low > 1) {
            const qsizetype middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        const qsizetype blank = paragraph.left(low + 1).lastIndexOf(QLatin1Char(' '));
        return int(blank > 0 ? blank : low);
    }

    // A word longer than the label's line (a value of thousands of letters with no blank) is
    // cut off at the label's edge: the label wraps only between words.
    static bool cutOff(const QLabel* label, const QString& text) {
        const int width = label->contentsRect().width();
        return label->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).width() > width;
    }

    bool fitToScreen() {
        const int room = roomOnScreen();
        const int widest = widestBox();
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int at = grid && label ? grid->indexOf(label) : -1;
        if (at < 0) return false;
        if (height() <= room && width() <= widest && !cutOff(label, text())) return false;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        if (grid->itemAtPosition(row + 1, column)) return false;
        const int besideText = width() - label->width();  // the icon and the margins
        const QRect free = screen()->availableGeometry();

        const QString whole = text();
        const int paragraph = int(whole.indexOf(QStringLiteral("\n\n")));
        int cut = paragraph >= 0 ? paragraph : int(whole.indexOf(QLatin1Char('\n')));
        // A first paragraph too tall or too wide itself (a long line, a value of thousands of
        // letters with no break) keeps its first lines in the box, as wide as a box of a few
        // lines is.
        const int headWidth = std::max(std::min(label->width(), std::min(free.width() / 2, 500) - besideText),
                                       20 * label->fontMetrics().averageCharWidth());
        const int fewLines = shortHead(whole.left(cut < 0 ? whole.size() : cut), label->font(), headWidth);
        const bool withinParagraph = cut < 0 || fewLines < cut;
        if (withinParagraph) cut = fewLines;
        if (cut <= 0 || cut >= whole.size()) return false;
        const QString head = whole.left(cut);
        QString rest = whole.mid(cut);
        if (withinParagraph && rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);  // the blank cut at
        while (rest.startsWith(QLatin1Char('\n'))) rest.remove(0, 1);
        if (rest.isEmpty()) return false;

        // The rest in a field that scrolls, its lines wrapped at the field's width, within a word
        // where one is longer than a line.
        auto* area = new QTextEdit(this);
        area->setObjectName(QStringLiteral("scrLongText"));
        area->setReadOnly(true);
        area->setPlainText(rest);
        area->setLineWrapMode(QTextEdit::WidgetWidth);
        area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // As wide as the widest line (a setting a line where the screen allows), at most what
        // the box may grow to, at least what its label had.
        const QFontMetrics fm(area->font());
        int widestLine = 0;
        for (const QString& line : rest.split(QLatin1Char('\n')))
            widestLine = std::max(widestLine, fm.horizontalAdvance(line));
        const int frame = 2 * area->frameWidth();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        const int margins = 2 * int(area->document()->documentMargin());
        const int mostText = widest - besideText - frame - bar;
        const int textWidth = std::min(mostText, std::max(label->width(), widestLine + margins + 4));
        area->setMinimumWidth(textWidth + frame + bar);
        grid->addWidget(area, row + 1, column);
        area->show();

        // First as tall as the screen, measured; then less by what the box is too tall, or only
        // as tall as its lines where they take less.
        area->setFixedHeight(free.height());
        setText(head);  // the box sizes itself again (it is visible)
        relayOut();
        const int fitting = free.height() - (height() - room);
        area->document()->setTextWidth(area->viewport()->width());
        const int needed = int(std::ceil(area->document()->size().height())) + frame;
        area->setFixedHeight(std::max(4 * fm.height(), std::min(needed, fitting)));
        relayOut();
        return true;
    }

    bool m_fitted = false;
};

// The window a box belongs to and opens over: the window the user is in, else the main window.
QWidget* boxOwner() {
    if (state().parentProvider) return state().parentProvider();
    if (QWidget* active = WindowPlace::UsersWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

int showRealBox(const MessageBoxRecord& rec) {
    FittedMessageBox box(boxOwner());
    box.setWindowTitle(rec.title);
    box.setText(rec.text);
    box.setIcon(iconFor(rec.style));
    const QList<ButtonSpec> specs = buttonsFor(rec.style);
    QList<QAbstractButton*> made;
    for (const ButtonSpec& spec : specs) made << box.addButton(spec.button);
    const int def = std::min<int>(defaultIndex(rec.style), int(made.size()) - 1);
    box.setDefaultButton(static_cast<QPushButton*>(made[def]));
    if (specs.size() == 1 || (rec.style & 7) == vbOKCancel || (rec.style & 7) == vbYesNoCancel ||
        (rec.style & 7) == vbRetryCancel)
        box.setEscapeButton(made.last());
    if (rec.hasHelpButton()) {
        QPushButton* help = box.addButton(QMessageBox::Help);
        // Help opens the topic and leaves the box up.
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, &box,
                         [rec] { MessageBoxService::invokeHelp(rec.helpFile, rec.helpContext); });
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int i = 0; i < made.size(); ++i)
        if (made[i] == clicked) return specs[i].answer;
    // Closed with Escape or the window's close box: the escape answer.
    return specs.size() == 1 ? specs[0].answer : specs.last().answer;
}
// A notice's box, left up while the program goes on; it deletes itself when closed.
void showModelessBox(const MessageBoxRecord& rec) {
    auto* box = new FittedMessageBox(boxOwner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(rec.title);
    box->setText(rec.text);
    box->setIcon(iconFor(rec.style));
    box->setDefaultButton(box->addButton(QMessageBox::Ok));
    box->setEscapeButton(box->defaultButton());
    box->show();
}
}  // namespace

void MsgBoxModeless(const QString& prompt, int style, const QString& title) {
    BoxGuard::RefuseWhileRefused(title, prompt);
    style &= ~(7 | vbMsgBoxHelpButton);  // OK only: a box nobody waits for asks nothing
    if (BoxGuard::HoldNotice([=] { MsgBoxModeless(prompt, style, title); })) return;
    MessageBoxRecord rec;
    rec.text = prompt;
    rec.style = style;
    rec.title = title.isEmpty() ? state().applicationTitle : title;
    BoxGuard::CheckNoWriteLock(QStringLiteral("message box"), rec.title);
    ServiceState& s = state();
    rec.answer = vbOK;
    if (s.scripted) {
        if (!s.script.isEmpty()) s.script.takeFirst();
    } else if (s.responder) {
        s.responder(rec);
    } else {
        showModelessBox(rec);
    }
    s.log.append(rec);
}

int MsgBox(const QString& prompt, int style, const QString& title, const QString& helpFile, int helpContext) {
    BoxGuard::RefuseWhileRefused(title, prompt);
    if ((style & 7) == vbOKOnly &&
        BoxGuard::HoldNotice([=] { MsgBox(prompt, style, title, helpFile, helpContext); }))
        return vbOK;
    MessageBoxRecord rec;
    rec.text = prompt;
    rec.style = style;
    rec.title = title.isEmpty() ? state().applicationTitle : title;
    rec.helpFile = helpFile;
    rec.helpContext = helpContext;
    BoxGuard::CheckNoWriteLock(QStringLiteral("message box"), rec.title);
    ServiceState& s = state();
    if (s.scripted) {
        rec.answer = s.script.isEmpty() ? MessageBoxService::defaultAnswer(style) : s.script.takeFirst();
    } else if (s.responder) {
        rec.answer = s.responder(rec);
    } else {
        rec.answer = showRealBox(rec);
    }
    s.log.append(rec);
    return rec.answer;
}

namespace MessageBoxService {

void setApplicationTitle(const QString& title) { state().applicationTitle = title; }
QString applicationTitle() { return state().applicationTitle; }
void setParentProvider(std::function<QWidget*()> provider) { state().parentProvider = std::move(provider); }
void setHelpHandler(std::function<void(const QString&, int)> handler) { state().helpHandler = std::move(handler); }

void invokeHelp(const QString& helpFile, int context) {
    if (state().helpHandler) {
        state().helpHandler(helpFile, context);
        return;
    }
    if (!helpFile.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void setResponder(std::function<int(const MessageBoxRecord&)> responder) {
    state().scripted = false;
    state().responder = std::move(responder);
}

void scriptAnswers(const QList<int>& answers) {
    state().responder = nullptr;
    state().scripted = true;
    state().script = answers;
}

void clearResponder() {
    state().responder = nullptr;
    state().scripted = false;
    state().script.clear();
}

bool hasResponder() { return state().scripted || bool(state().responder); }
QList<MessageBoxRecord> log() { return state().log; }
void clearLog() { state().log.clear(); }

int defaultAnswer(int style) {
    const QList<ButtonSpec> specs = buttonsFor(style);
    const int def = std::min<int>(defaultIndex(style), int(specs.size()) - 1);
    return specs[def].answer;
}

}  // namespace MessageBoxService
