#include "msgbox.h"

#include "boxguard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>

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
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // lays the box out for its screen and places it
        if (!m_fitted && fitToScreen()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);  // placed, as a dialog places itself, not moved
        }
        m_fitted = true;
    }

private:
    // The screen's free height less the window system's frame (its title bar); while the frame
    // is not known yet, what a dialog places itself with.
    int roomOnScreen() const {
        const int free = screen()->availableGeometry().height();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        return free - std::max(frame.top() + frame.bottom(), 50);
    }

    // The box sizes itself again for what it now holds, at once.
    void relayOut() {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }

    bool fitToScreen() {
        const int room = roomOnScreen();
        if (height() <= room) return false;
        const QString whole = text();
        const int paragraph = int(whole.indexOf(QStringLiteral("\n\n")));
        const int cut = paragraph >= 0 ? paragraph : int(whole.indexOf(QLatin1Char('\n')));
        if (cut < 0) return false;  // one long line wraps; the box's own label copes with it
        const QString head = whole.left(cut);
        QString rest = whole.mid(cut);
        while (rest.startsWith(QLatin1Char('\n'))) rest.remove(0, 1);

        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int at = grid && label ? grid->indexOf(label) : -1;
        if (at < 0) return false;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        if (grid->itemAtPosition(row + 1, column)) return false;

        auto* lines = new QLabel(rest);
        lines->setObjectName(QStringLiteral("lblLongText"));
        lines->setTextFormat(Qt::PlainText);
        lines->setWordWrap(true);
        lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->setContentsMargins(4, 2, 4, 2);
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("scrLongText"));
        area->setWidget(lines);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As wide as the widest line (a setting a line where the screen allows), at most what
        // the box would grow to, at least what its label had.
        const QFontMetrics fm(lines->font());
        int widest = 0;
        for (const QString& line : rest.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        const QRect free = screen()->availableGeometry();
        const int widestBox = free.width() <= 1024 ? free.width() : std::min(free.width() - 480, 1000);
        const int frame = 2 * area->frameWidth();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        const int besideText = width() - label->width();  // the icon and the margins
        const int textWidth = std::max(label->width(), std::min(widest + 12, widestBox - besideText - frame - bar));
        area->setMinimumWidth(textWidth + frame + bar);
        grid->addWidget(area, row + 1, column);
        area->show();

        // First as tall as the screen, measured; then less by what the box is too tall, or only
        // as tall as its lines where they take less.
        area->setFixedHeight(free.height());
        setText(head);  // the box sizes itself again (it is visible)
        relayOut();
        const int fitting = free.height() - (height() - room);
        const int needed = lines->heightForWidth(area->viewport()->width()) + frame;
        area->setFixedHeight(std::max(4 * fm.height(), std::min(needed, fitting)));
        relayOut();
        return true;
    }

    bool m_fitted = false;
};

int showRealBox(const MessageBoxRecord& rec) {
    QWidget* parent = state().parentProvider ? state().parentProvider() : QApplication::activeWindow();
    FittedMessageBox box(parent);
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
}  // namespace

int MsgBox(const QString& prompt, int style, const QString& title, const QString& helpFile, int helpContext) {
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
