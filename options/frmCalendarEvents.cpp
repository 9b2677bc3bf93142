/*
 * Shows the stored messages as a tree under one root, each with a picture chosen by comparing its
 * date with today. The constructor builds the image list, the tree and three underlined link
 * labels, then fills the tree itself, so a caller gets a finished panel from one call. A single
 * event filter serves the panel and its links: mouse moves decide which link is red, and a
 * double-click on the first link opens a question.
 */
#include "frmCalendarEvents.h"

#include "clsMessages.h"
#include "frmMessageNew.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/modGlobals.h"
#include "ui/modIcons.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Grey(100, 100, 100);
// The root node's key. Message keys are "R" and a number, so none of them can equal it.
const QString RootKey = QStringLiteral("Messages");

// Setting a style sheet replaces the label's whole previous sheet, so the underline has to be
// given again with each colour. The colour goes in as text, red as "#ff0000".
void paint(QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;").arg(colour.name()));
}
}  // namespace

QString frmCalendarEvents::EventImage(const QString& storedDate, const QDate& today) {
    // Stored days are ISO; the general reader takes the older forms too, at a higher cost.
    QDate day = QDate::fromString(storedDate, Qt::ISODate);
    // "None" has no slash, so it skips the slower reader, stays invalid and ends as "Generic".
    if (!day.isValid() && storedDate.contains(QLatin1Char('/'))) day = vb::ParseDate(storedDate);
    if (!day.isValid()) return QStringLiteral("Generic");
    return day < today ? QStringLiteral("Notice") : QStringLiteral("Today");
}

frmCalendarEvents::frmCalendarEvents(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCalendarEvents"));
    setWindowTitle(QStringLiteral("Calendar Events"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The panel deletes itself when it closes, so a pointer kept from ShowOver must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setAutoFillBackground(true);
    // Without tracking, Qt sends move events only while a button is held down, and the links could
    // not follow the bare pointer.
    setMouseTracking(true);
    // The panel filters its own events too; a move over its background is what turns a red link
    // blue again.
    installEventFilter(this);

    auto* heading = new QLabel(QStringLiteral(" T o d a y s   E v e n t s"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("background: #27408b; color: white; padding: 3px;"));
    auto* product = new QLabel(QStringLiteral("Pantrova"), this);
    QFont large = product->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    product->setFont(large);
    lblDate = new QLabel(frmMessageNew::LongDate(QDate::currentDate()), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));

    ilIcons = new ImageList(this);
    ilIcons->setObjectName(QStringLiteral("ilIcons"));
    // These keys are the names LoadTodayEvents asks for: "Message" for the root and the three
    // results of EventImage for the messages. A key changed here must change there as well.
    ilIcons->Add(QStringLiteral("Message"), modIcons::Picture(QStringLiteral("Message")));
    ilIcons->Add(QStringLiteral("Notice"), modIcons::Picture(QStringLiteral("Info")));
    ilIcons->Add(QStringLiteral("Today"), modIcons::Picture(QStringLiteral("Calendar")));
    ilIcons->Add(QStringLiteral("Generic"), modIcons::Picture(QStringLiteral("Reminder")));
    tvTODO = new KeyedTree(this);
    tvTODO->setObjectName(QStringLiteral("tvTODO"));
    tvTODO->SetImageList(ilIcons);
    tvTODO->setHeaderHidden(true);
    // The messages' grey is the tree's own text colour, so thousands of nodes need no colour each.
    QPalette palette = tvTODO->palette();
    palette.setColor(QPalette::Text, Grey);
    tvTODO->setPalette(palette);

    // Makes one link label and hooks it to eventFilter. The filter and colourLinks name the three
    // labels one by one, so a further link must be added in both places to change colour.
    auto link = [this](const char* name, const QString& text, const QString& tip) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(tip);
        // Tracking is set widget by widget; the panel's own setting does not reach its labels.
        label->setMouseTracking(true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        paint(label, Blue);
        return label;
    };
    lblImTooBusy = link("lblImTooBusy", QStringLiteral("I'm too busy, postpone."),
                        QStringLiteral("Postpone todays scheduled event until tomorrow"));
    lblPrintToday = link("lblPrintToday", QStringLiteral("Print Todays Events."),
                         QStringLiteral("Print a list of all of Todays Events"));
    lblHelp = link("lblHelp", QStringLiteral("What's New Today?"), QStringLiteral("Click to get new information about Pantrova."));
    chkAlwaysStartHere = new QCheckBox(QStringLiteral("Always start with this screen."), this);
    chkAlwaysStartHere->setObjectName(QStringLiteral("chkAlwaysStartHere"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(heading);
    layout->addWidget(product);
    layout->addWidget(lblDate);
    layout->addWidget(tvTODO, 1);
    layout->addWidget(lblImTooBusy);
    layout->addWidget(lblPrintToday);
    layout->addWidget(lblHelp);
    layout->addWidget(chkAlwaysStartHere);

    // Needs the tree and its image list, so it runs after both are set up.
    LoadTodayEvents();
}

frmCalendarEvents* frmCalendarEvents::ShowOver(QWidget* owner, const QRect& area) {
    auto* panel = new frmCalendarEvents(owner);
    // A top-level window is placed in screen coordinates, so the corner is mapped from the owner:
    // with the owner's origin at (300, 200), an area starting at (10, 40) gives (310, 240).
    // Without an owner the area is taken as screen coordinates already.
    const QPoint topLeft = owner ? owner->mapToGlobal(area.topLeft()) : area.topLeft();
    panel->setGeometry(QRect(topLeft, area.size()));
    panel->show();
    return panel;
}

// Expects an empty tree, because the root is added without clearing anything first.
void frmCalendarEvents::LoadTodayEvents() {
    tvTODO->SetRedraw(false);
    TreeNode* root = tvTODO->Nodes().Add(nullptr, tvwFirst, RootKey, QStringLiteral("Messages"),
                                         QStringLiteral("Message"), QStringLiteral("Message"));
    root->SetBold(true);
    // Overrides the grey that the tree's palette gives to the other nodes.
    root->SetForeColor(Qt::black);
    // Read once, so that every row is compared with the same day even if midnight passes during
    // the loop.
    const QDate today = QDate::currentDate();
    const QList<clsMessages::Dated> messages = clsMessages::TitlesAndDates();
    // The extra one is the root: three messages reserve room for four nodes.
    tvTODO->Nodes().Reserve(int(messages.size()) + 1);
    QList<TreeNodeCollection::NewNode> children;
    children.reserve(messages.size());
    int row = 0;
    for (const clsMessages::Dated& message : messages) {
        const QString image = EventImage(message.date, today);
        // The count rises before use, so the first message gets "R1" and the second "R2". The
        // number is only the position in this load, not something stored with the message.
        children.append({QStringLiteral("R") + QString::number(++row), message.title, image, image});
    }
    tvTODO->Nodes().AddChildren(root, children);
    root->SetExpanded(true);
    tvTODO->SetRedraw(true);
    root->EnsureVisible();
}

// At most one link is red. Null matches no label, so it paints all three blue. The labels must
// exist before the first call.
void frmCalendarEvents::colourLinks(QLabel* red) {
    for (QLabel* label : {lblImTooBusy, lblPrintToday, lblHelp}) paint(label, label == red ? Red : Blue);
}

bool frmCalendarEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == this) colourLinks(nullptr);
        // The cast gives null for the panel itself, which is no QLabel, so only a link can turn
        // red here.
        if (auto* label = qobject_cast<QLabel*>(watched); label && (label == lblImTooBusy || label == lblPrintToday || label == lblHelp))
            colourLinks(label);
    }
    if (watched == lblImTooBusy && event->type() == QEvent::MouseButtonDblClick) {
        lblImTooBusy_DblClick();
        // True ends the handling of the double-click here; the other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCalendarEvents::lblImTooBusy_DblClick() {
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will Postpone all of todays events until tomorrow, Are you sure?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Postpone?"));
    if (modGlobals::MsgResult == vbYes) close();
}
