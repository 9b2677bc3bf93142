/*
 * Lists the measure abbreviations and their descriptions in a small window that can sit against
 * its owner's right edge. The constructor builds the controls; DisplayMeasures then records the
 * owner, fills the list and opens the window. The mouse handlers depend on that recorded owner: a
 * double-click asks it to place the window, and a mouse release compares both frames in twips
 * through SnapRule and applies the answer in pixels. Keeping the window on top is a separate
 * toggle that the docking does not look at.
 */
#include "nutrition/frmMeasures.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "nutrition/clsAbbreviations.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/input/toolbarkeys.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using modWindowEffects::PixelsFromTwips;
using modWindowEffects::TwipsPerPixel;

frmMeasures::frmMeasures(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMeasures"));
    setWindowTitle(QStringLiteral("Measures"));
    // cmdHide calls close(), so with this attribute hiding the window destroys it together with
    // its list. Showing the measures again takes a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    lvMeasures = new KeyedList(this);
    lvMeasures->setObjectName(QStringLiteral("lvMeasures"));
    tbDock = new QToolBar(this);
    tbDock->setObjectName(QStringLiteral("tbDock"));
    tbDock->setIconSize(QSize(16, 16));
    tbDockButton = tbDock->addAction(modIcons::Picture(QStringLiteral("Info")), QStringLiteral("Free"));
    tbDockButton->setObjectName(QStringLiteral("Free"));
    tbDockButton->setToolTip(QStringLiteral("Click to Keep on top"));
    ToolbarKeys::Give(tbDockButton, QKeySequence(QStringLiteral("Alt+T")));
    cmdHide = new QPushButton(this);
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setIcon(modIcons::Picture(QStringLiteral("Exit")));
    cmdHide->setToolTip(QStringLiteral("Click to Hide"));
    auto* top = new QHBoxLayout;
    top->addWidget(tbDock, 1);
    top->addWidget(cmdHide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(lvMeasures, 1);
    resize(240, 320);
    // 236 is the window width of 240 less the layout's 2 pixel margins on both sides. The casts
    // cut the widths to 61 and 165, 226 together, which leaves 10 pixels spare.
    lvMeasures->ColumnHeaders().Add(QStringLiteral("Ab."), int(236 * 0.26));
    lvMeasures->ColumnHeaders().Add(QStringLiteral("Desc."), int(236 * 0.70));

    connect(tbDockButton, &QAction::triggered, this, &frmMeasures::tbDock_Click);
    connect(cmdHide, &QPushButton::clicked, this, [this] { close(); });
}

void frmMeasures::DisplayMeasures(QWidget* owner) {
    m_owner = owner;
    // An exception while reading is reported here and goes no further, so the window still opens
    // with the rows added before it.
    try {
        for (const clsAbbreviations::Row& row : clsAbbreviations::AllRows()) {
            ListItem* item = lvMeasures->ListItems().Add(QString(), row.abbreviation);
            item->SetSubItem(1, row.description);
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMeasures.DisplayMeasures"));
    }
    ColumnFit::WidenToFit(lvMeasures);
    modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modeless, owner);
}

void frmMeasures::tbDock_Click() {
    // The state flips first because the lines below read the new value. The text and object name
    // tell the present state, while the tip tells what the next click will do.
    m_onTop = !m_onTop;
    tbDockButton->setText(m_onTop ? QStringLiteral("Top") : QStringLiteral("Free"));
    tbDockButton->setObjectName(m_onTop ? QStringLiteral("Top") : QStringLiteral("Free"));
    ToolbarKeys::SetTip(tbDockButton, m_onTop ? QStringLiteral("Click to Release") : QStringLiteral("Click to Keep on top"));
    modWindowEffects::SetTopMost(this, m_onTop);
}

std::optional<QRect> frmMeasures::SnapRule(const QRect& owner, const QRect& window) {
    // QRect::right() would give left + width - 1, so the edge is computed from the width.
    const int ownerRight = owner.left() + owner.width();
    // Both bounds are strict. With the owner's top at 3000 and right edge at 7500, a window at top
    // 3099 and left 7401 snaps, but one at top 3100 stays where it is.
    const bool topClose = owner.top() - 100 < window.top() && window.top() < owner.top() + 100;
    const bool leftClose = ownerRight - 100 < window.left() && window.left() < ownerRight + 100;
    if (!topClose || !leftClose) return std::nullopt;
    return QRect(ownerRight, owner.top(), window.width(), owner.height());
}

namespace {
QRect Twips(const QRect& pixels) {
    return QRect(pixels.x() * TwipsPerPixel, pixels.y() * TwipsPerPixel, pixels.width() * TwipsPerPixel,
                 pixels.height() * TwipsPerPixel);
}
}  // namespace

// A double-click docks the window again: its owner, the recipe quick view, places it at its
// right edge (the quick view is above this module, so it is asked by name).
void frmMeasures::mouseDoubleClickEvent(QMouseEvent* event) {
    // The lookup answers -1 for an owner without such an invokable method, and the double-click
    // then does nothing more here.
    if (m_owner && m_owner->metaObject()->indexOfMethod("SetMeasures()") >= 0)
        QMetaObject::invokeMethod(m_owner, "SetMeasures", Qt::DirectConnection);
    QWidget::mouseDoubleClickEvent(event);
}

void frmMeasures::mouseReleaseEvent(QMouseEvent* event) {
    if (m_owner) {
        if (const auto snapped = SnapRule(Twips(m_owner->frameGeometry()), Twips(frameGeometry()))) {
            move(PixelsFromTwips(snapped->left()), PixelsFromTwips(snapped->top()));
            // move() places the frame but resize() sets the size inside it, so the frame's own
            // height must be taken off. With an inner height of 320, a framed height of 350 and an
            // owner 600 high, the result is 320 + 600 - 350 = 570 inside, which is 600 with the
            // frame.
            resize(width(), height() + PixelsFromTwips(snapped->height()) - frameGeometry().height());
        }
    }
    QWidget::mouseReleaseEvent(event);
}
