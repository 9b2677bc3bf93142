/*
 * Lets the user write a new message or reminder and stores it. The toolbar, calendar and type menu
 * change only the window's state: the type code, the date text and the two text boxes. Add turns
 * that state into a table row through clsMessages and, once the row is stored, passes the same
 * values to the main window's message centre. The date is held twice, as ISO text for storing and
 * in long form on the label, and the two are changed together.
 */
#include "frmMessageNew.h"

#include "clsMessages.h"
#include "platform/input/daypick.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/toolbarkeys.h"
#include "platform/input/selectall.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/ClsEditText.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Serves as the starting subject, as the text UpdateCaption leaves out of the title, and as the
// mark by which Add recognises a missing subject.
const QString SubjectPlaceholder = QStringLiteral("<Enter Subject>");
const QString NoneBody = QStringLiteral("(None)");
}  // namespace

// The C locale keeps the day and month names English whatever the system language, as in "Monday,
// Mar 5" followed by the four-digit year. The events panel and the display window use this form
// too.
QString frmMessageNew::LongDate(const QDate& day) {
    return QLocale::c().toString(day, QStringLiteral("dddd, MMM d yyyy"));
}

// Trimming and ignoring case apply to the comparison only. The starting text "(None)" with its
// line break, or " (none) ", becomes exactly "(None)", while "see (None)" comes back as typed.
QString frmMessageNew::BodyToStore(const QString& text) {
    // Only the untouched placeholder counts as no text; a note that mentions "(None)" is kept.
    if (text.trimmed().compare(NoneBody, Qt::CaseInsensitive) == 0) return NoneBody;
    // Returned untrimmed. An empty text also passes through here and becomes "(None)" later, in
    // WriteNew.
    return text;
}

frmMessageNew::frmMessageNew(QWidget* parent) : QDialog(parent), m_edit(std::make_unique<ClsEditText>()) {
    setObjectName(QStringLiteral("frmMessageNew"));
    setWindowTitle(QStringLiteral("[Message]"));
    setWindowIcon(modIcons::Picture(QStringLiteral("Message")));
    setAttribute(Qt::WA_DeleteOnClose);

    lblMessageHeader = new QLabel(QStringLiteral(" Pantrova Messenger"), this);
    lblMessageHeader->setObjectName(QStringLiteral("lblMessageHeader"));
    QFont big = lblMessageHeader->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblMessageHeader->setFont(big);
    lblMessageHeader->setStyleSheet(QStringLiteral("background: #27408b; color: white; padding: 4px;"));

    tbEditor = new QToolBar(this);
    tbEditor->setObjectName(QStringLiteral("tbEditor"));
    tbEditor->setIconSize(QSize(16, 16));
    // The key becomes the action's object name, by which Button finds it and tbEditor_ButtonClick
    // chooses its branch; the picture has a name of its own, as with "Close" and "Exit".
    struct Spec { const char* key; const char* picture; const char* tip; };
    for (const Spec& s : {Spec{"Close", "Exit", "Close this Form"},
                          Spec{"Email", "Calendar", "Set this Message as an Outlook Calendar item"},
                          Spec{"Cut", "Cut", ""}, Spec{"Copy", "Copy", ""}, Spec{"Paste", "Paste", ""},
                          Spec{"Undo", "Undo", ""}, Spec{"Redo", "Redo", ""},
                          Spec{"Spell", "SpellCheck", "Check the Spelling of the body of this message"},
                          Spec{"Type", "Message", "Message Type"}}) {
        const QString key = QLatin1String(s.key);
        QAction* action = tbEditor->addAction(modIcons::Picture(QLatin1String(s.picture)), key);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(s.tip));
        // "Type" gets no click handler because its button opens a menu. The key is captured by
        // value, since the loop's variable is gone by the time of a click.
        if (key != QLatin1String("Type"))
            connect(action, &QAction::triggered, this, [this, key] { tbEditor_ButtonClick(key); });
    }
    auto* typeMenu = new QMenu(this);
    mnuMarkMessage = typeMenu->addAction(QStringLiteral("Mark as a Message"));
    mnuMarkMessage->setObjectName(QStringLiteral("M"));
    mnuMarkReminder = typeMenu->addAction(QStringLiteral("Mark as a Reminder"));
    mnuMarkReminder->setObjectName(QStringLiteral("R"));
    // The codes are those of the table's Type column: 2 for a message, 1 for a reminder.
    connect(mnuMarkMessage, &QAction::triggered, this, [this] { MarkAs(2); });
    connect(mnuMarkReminder, &QAction::triggered, this, [this] { MarkAs(1); });
    Button(QStringLiteral("Type"))->setMenu(typeMenu);
    // With an instant popup a plain press opens the menu. The button widget belongs to the toolbar
    // and has to be looked up from its action.
    if (auto* typeButton = qobject_cast<QToolButton*>(tbEditor->widgetForAction(Button(QStringLiteral("Type")))))
        typeButton->setPopupMode(QToolButton::InstantPopup);
    // Stays off until a day is picked; MonthView1_DateClick turns it on and lblDate_DblClick turns
    // it off again.
    Button(QStringLiteral("Email"))->setEnabled(false);
    ToolbarKeys::Give(tbEditor, {{"Close", "Ctrl+W"}, {"Email", "Alt+O"}, {"Cut", "Ctrl+X"},       {"Copy", "Ctrl+C"},
                                 {"Paste", "Ctrl+V"}, {"Undo", "Ctrl+Z"}, {"Redo", "Ctrl+Shift+Z"}, {"Spell", "F7"},
                                 {"Type", "Alt+T"}});

    auto* subjectLabel = new QLabel(QStringLiteral("Subject:"), this);
    txtSubject = new QLineEdit(SubjectPlaceholder, this);
    SelectAll::ReplaceOnTyping(txtSubject);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    txtSubject->setToolTip(QStringLiteral("Enter the subject for this message"));
    txtSubject->installEventFilter(this);
    // Connected after the placeholder is in place, so the starting text causes no call and the
    // title remains "[Message]" until something changes.
    connect(txtSubject, &QLineEdit::textChanged, this, [this] { UpdateCaption(); });

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    // Tab moves the focus on, as in every other box: a message's body is plain lines.
    txtMessage->setTabChangesFocus(true);
    // The added line break does not matter for storing, because BodyToStore trims before it
    // compares.
    txtMessage->setPlainText(NoneBody + QStringLiteral("\n"));
    txtMessage->setToolTip(QStringLiteral("Enter the body of the message"));
    txtMessage->installEventFilter(this);
    // Ties the edit helper to the body box; the toolbar's Cut, Copy, Paste and Undo go through
    // this helper.
    m_edit->TextBox(txtMessage);

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    // Only highlights today. The message takes a day when MonthView1_DateClick runs, not from this
    // selection.
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DayPick::Connect(MonthView1, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    lblDate = new QLabel(QStringLiteral("(Date)"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setToolTip(QStringLiteral("Double-click to clear the date"));
    // QLabel has no double-click signal, so the event filter has to catch it.
    lblDate->installEventFilter(this);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, push buttons are auto-default and the focused one would take over the Enter
        // key. Turning that off leaves Add as the default set below.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddMessage = button("cmdAddMessage", QStringLiteral("&Add"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    cmdAddMessage->setDefault(true);
    connect(cmdAddMessage, &QPushButton::clicked, this, [this] { cmdAddMessage_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1040, this); });

    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(subjectLabel);
    subjectRow->addWidget(txtSubject, 1);
    auto* dateColumn = new QVBoxLayout;
    dateColumn->addWidget(MonthView1);
    dateColumn->addWidget(lblDate);
    dateColumn->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(txtMessage, 1);
    middle->addLayout(dateColumn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAddMessage);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessageHeader);
    layout->addWidget(tbEditor);
    layout->addLayout(subjectRow);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(620, 360);
}

// Defined here, where the full ClsEditText type is known, because the unique_ptr needs it to
// delete the helper.
frmMessageNew::~frmMessageNew() = default;

void frmMessageNew::ShowNew(QWidget* owner) {
    modWindowEffects::OpenForm(new frmMessageNew(owner), modWindowEffects::FormShow::Modal, owner);
}

// Gives null when no action has the name. The callers in this class use the result without a
// check, so a key renamed in the toolbar table must be renamed in those calls too.
QAction* frmMessageNew::Button(const QString& key) const {
    for (QAction* a : tbEditor->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

bool frmMessageNew::eventFilter(QObject* watched, QEvent* event) {
    // Runs whenever focus comes back to a box, not just the first time, so text already typed is
    // selected again as well.
    if (event->type() == QEvent::FocusIn) {
        // Typing replaces the initial text.
        if (watched == txtSubject) QTimer::singleShot(0, txtSubject, &QLineEdit::selectAll);
        // The zero timer selects after the current event is finished; selected at once, the text
        // could lose its selection to the rest of a mouse click. With the box as the timer's
        // receiver, nothing runs if the box is deleted first.
        if (watched == txtMessage) QTimer::singleShot(0, txtMessage, &QPlainTextEdit::selectAll);
    }
    if (watched == lblDate && event->type() == QEvent::MouseButtonDblClick) {
        lblDate_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMessageNew::UpdateCaption() {
    // Every code but 2 reads as a reminder. With type 2 and the subject "Lunch" the title is
    // "[Message] Lunch"; with the untouched placeholder it is just the prefix.
    QString caption = m_type == 2 ? QStringLiteral("[Message] ") : QStringLiteral("[Reminder] ");
    if (txtSubject->text() != SubjectPlaceholder) caption += txtSubject->text();
    setWindowTitle(caption);
}

void frmMessageNew::MarkAs(int type) {
    // Must be set before UpdateCaption, which reads it to choose the prefix.
    m_type = type;
    setWindowIcon(modIcons::Picture(type == 2 ? QStringLiteral("Message") : QStringLiteral("Reminder")));
    UpdateCaption();
}

void frmMessageNew::MonthView1_DateClick(const QDate& day) {
    // This text goes into the table, so it is ISO and independent of the label's wording.
    m_dateText = vb::IsoDate(day);
    lblDate->setText(LongDate(day));
    Button(QStringLiteral("Email"))->setEnabled(true);
}

void frmMessageNew::lblDate_DblClick() {
    lblDate->setText(QStringLiteral("(Date)"));
    Button(QStringLiteral("Email"))->setEnabled(false);
    // "None" is the table's word for a message without a day; the "(Date)" on the label is never
    // stored.
    m_dateText = QStringLiteral("None");
}

void frmMessageNew::tbEditor_ButtonClick(const QString& key) {
    if (key == QLatin1String("Close")) {
        modWindowEffects::CloseForm(this);
    } else if (key == QLatin1String("Email")) {
        // The answer is kept in the program-wide MsgResult, which the next question overwrites, so
        // it is tested straight away.
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("This will save this Message as a file that can be emailed and imported") +
                       QStringLiteral("\r\n") + QStringLiteral("into Microsoft Outlook's Calendar. Do you want to continue?"),
                   vbYesNo + vbQuestion, QStringLiteral("Export Message"));
        if (modGlobals::MsgResult == vbYes)
            MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    } else if (key == QLatin1String("Cut")) {
        m_edit->Cut();
    } else if (key == QLatin1String("Copy")) {
        m_edit->Copy();
    } else if (key == QLatin1String("Paste")) {
        m_edit->Paste();
    } else if (key == QLatin1String("Undo")) {
        m_edit->Undo();
    } else if (key == QLatin1String("Spell")) {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    }
}

void frmMessageNew::cmdAddMessage_Click() {
    const QString subject = txtSubject->text();
    // Looks for the placeholder anywhere and in any case, so a subject typed around it, such as
    // "Lunch <enter subject>", is refused too.
    if (subject.contains(SubjectPlaceholder, Qt::CaseInsensitive)) {
        MsgBox(QStringLiteral("This Message must have a Subject."), vbExclamation + vbMsgBoxHelpButton,
               QStringLiteral("Missing Message"), modGlobals::Registry().HelpFile(), 1040);
        // Giving the box the focus also makes eventFilter select its text, so the next typing
        // replaces it.
        txtSubject->setFocus();
        return;
    }
    // Not const, because WriteNew changes an empty body to "(None)" in place. AddMessage below
    // then receives the body as it was stored.
    QString body = BodyToStore(txtMessage->toPlainText());
    // The code 4 passed to WriteNew sets the reminder for the message's date; it is the same for
    // both types.
    clsMessages message;
    // A row that was not stored gets no message-centre row; the window stays with the text.
    if (!message.WriteNew(subject, body, m_dateText, m_type, 4)) return;
    modMainWindow::AddMessage(subject, body, m_dateText, m_type);
    // Closing also deletes the window, so nothing may touch its members after this.
    close();
}

void frmMessageNew::cmdClose_Click() {
    if (!txtSubject->text().isEmpty()) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("This message has not been saved, Exit anyway?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Exit"));
        // Any answer but Yes leaves the window open with its text intact.
        if (modGlobals::MsgResult != vbYes) return;
    }
    modWindowEffects::CloseForm(this);
}
