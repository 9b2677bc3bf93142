/*
 * A search window that folds its details area in and out by changing its own height. Sizes are set
 * in twips through SetHeightTwips and SetWidthTwips, which remember the twips and resize the
 * window in pixels. The Details button switches between two fixed heights, and Cancel hands the
 * same getters and setters to ShrinkForm before closing.
 */
#include "frmSearch.h"

#include "modFormAddOns.h"

#include "platform/input/selectall.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dietally {

namespace {
// Adding half a pixel (7 twips) before the division rounds to the nearest pixel: 1944 twips give
// 1951 / 15 = 130, where plain division would give 129.
int toPixels(int twips) { return (twips + frmSearch::TwipsPerPixel / 2) / frmSearch::TwipsPerPixel; }
}  // namespace

frmSearch::frmSearch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    setModal(false);
    // Placed by hand: the window's height decides whether the details area shows.
    auto* lblFind = new QLabel(QStringLiteral("Find:"), this);
    lblFind->setGeometry(10, 14, 40, 20);
    cboFind = new QComboBox(this);
    cboFind->setObjectName(QStringLiteral("cboFind"));
    cboFind->setEditable(true);
    cboFind->setCompleter(nullptr);
    cboFind->setGeometry(50, 10, 190, 26);
    cboFind->setEditText(QStringLiteral("<Enter or Select>"));
    SelectAll::ReplaceOnTyping(cboFind);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(252, 10, 84, 28);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(252, 44, 84, 28);
    cmdDetails = new QPushButton(QStringLiteral("&Details"), this);
    cmdDetails->setObjectName(QStringLiteral("cmdDetails"));
    cmdDetails->setGeometry(252, 78, 84, 28);
    fraLowest = new QGroupBox(QStringLiteral("Lowest Values"), this);
    fraLowest->setObjectName(QStringLiteral("fraLowest"));
    // Runs from y 134 to 210, so it lies below the folded height of 130 pixels and inside the
    // unfolded 222. A change to these numbers or to the twips constants must keep that.
    fraLowest->setGeometry(10, 134, 326, 76);
    optLowFat = new QRadioButton(QStringLiteral("Fat"), fraLowest);
    optLowFat->setObjectName(QStringLiteral("optLowFat"));
    optLowFat->setGeometry(14, 30, 120, 22);
    connect(cmdDetails, &QPushButton::clicked, this, &frmSearch::cmdDetails_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearch::cmdCancel_Click);
    SetWidthTwips(WidthOpenTwips);
    SetHeightTwips(FoldedTwips);
}

// The size is kept in twips, so that steps of 200 twips do not drift with the pixel rounding.
int frmSearch::HeightTwips() const { return m_heightTwips; }
int frmSearch::WidthTwips() const { return m_widthTwips; }
void frmSearch::SetHeightTwips(int twips) {
    m_heightTwips = twips;
    // At least one pixel is kept however small the twips get; m_heightTwips still holds the exact
    // value asked for.
    resize(width(), std::max(1, toPixels(twips)));
}
void frmSearch::SetWidthTwips(int twips) {
    m_widthTwips = twips;
    resize(std::max(1, toPixels(twips)), height());
}

void frmSearch::cmdDetails_Click() {
    m_foldedOut = !m_foldedOut;
    SetHeightTwips(m_foldedOut ? DetailsTwips : FoldedTwips);
    cmdDetails->setText(m_foldedOut ? QStringLiteral("No &Details") : QStringLiteral("&Details"));
}

void frmSearch::cmdCancel_Click() {
    modFormAddOns::ShrinkForm({[this] { return HeightTwips(); }, [this] { return WidthTwips(); },
                               [this](int t) { SetHeightTwips(t); }, [this](int t) { SetWidthTwips(t); }});
    // The deletion below is deferred because this slot runs inside the click of a button that the
    // window owns.
    close();
    // The window is made again at the next Find, folded in.
    deleteLater();
}

}  // namespace dietally
