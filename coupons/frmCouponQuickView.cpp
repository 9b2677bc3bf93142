/*
 * Shows one coupon in a modeless window whose labels can be selected but not edited. The
 * constructor builds the labels with placeholder texts, and SetCoupon then overwrites them from
 * the coupon's record. ShowCoupon ties the two together: it creates the window, fills it and only
 * then opens it. The window deletes itself when closed, so a pointer to it is good only while it
 * is open.
 */
#include "frmCouponQuickView.h"

#include "clsCoupon.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmCouponQuickView::frmCouponQuickView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCouponQuickView"));
    setWindowTitle(QStringLiteral("Coupon"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Every value label comes from here, so all of them let the mouse select their text for
    // copying. The placeholder stays visible until SetCoupon finds a record.
    const auto value = [this](const char* name, const QString& placeholder) {
        auto* label = new QLabel(placeholder, this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblCouponItem = value("lblCouponItem", QStringLiteral("Item"));
    QFont heading = lblCouponItem->font();
    heading.setBold(true);
    // Scales whatever size the label already has, so a 10 point font gives a 13 point heading.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblCouponItem->setFont(heading);
    lblManufacturerName = value("lblManufacturerName", QStringLiteral("ManufacturerName"));
    lblItemSize = value("lblItemSize", QStringLiteral("ItemSize"));
    lblItemQuantity = value("lblItemQuantity", QStringLiteral("ItemQuantity"));
    lblItemValue = value("lblItemValue", QStringLiteral("ItemValue"));
    lblItemExpiration = value("lblItemExpiration", QStringLiteral("ItemExpiration"));
    lblItemCategory = value("lblItemCategory", QStringLiteral("ItemCategory"));
    lblItemStore = value("lblItemStore", QStringLiteral("ItemStore"));
    lblComments = value("lblComments", QStringLiteral("Comments"));
    lblComments->setWordWrap(true);
    imYes = new QLabel(this);
    imYes->setObjectName(QStringLiteral("imYes"));
    // The fixed size leaves room for the 16 by 16 mark and keeps its place when the label is
    // empty, so "Yes" and "No" don't shift.
    imYes->setFixedSize(18, 18);
    imNo = new QLabel(this);
    imNo->setObjectName(QStringLiteral("imNo"));
    imNo->setFixedSize(18, 18);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // Each mark sits close against its own word and the two pairs stand well apart, so a mark
    // never reads as lying between "Yes" and "No".
    auto* doubles = new QHBoxLayout;
    doubles->setSpacing(2);
    doubles->addWidget(imYes);
    doubles->addWidget(new QLabel(QStringLiteral("Yes"), this));
    doubles->addSpacing(32);
    doubles->addWidget(imNo);
    doubles->addWidget(new QLabel(QStringLiteral("No"), this));
    doubles->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Manufacturer:"), lblManufacturerName);
    form->addRow(QStringLiteral("Size:"), lblItemSize);
    form->addRow(QStringLiteral("Quantity:"), lblItemQuantity);
    form->addRow(QStringLiteral("Value:"), lblItemValue);
    form->addRow(QStringLiteral("Expiration:"), lblItemExpiration);
    form->addRow(QStringLiteral("Category:"), lblItemCategory);
    form->addRow(QStringLiteral("Store:"), lblItemStore);
    form->addRow(QStringLiteral("Double Coupon?:"), doubles);
    form->addRow(QStringLiteral("Comments:"), lblComments);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCouponItem);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(320, 300);

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmCouponQuickView::~frmCouponQuickView() = default;

// The caller gets a window that is already filled and open. It must not delete it, and must not
// use the pointer once the user has closed it.
frmCouponQuickView* frmCouponQuickView::ShowCoupon(qint64 couponId) {
    auto* view = new frmCouponQuickView(modMainWindow::Window());
    view->setWindowFlag(Qt::Window);
    view->SetCoupon(couponId);
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return view;
}

void frmCouponQuickView::SetCoupon(qint64 couponId) {
    // The fill below sets only one of the two marks, so a mark from an earlier call would
    // otherwise stay beside the new one.
    imYes->clear();
    imNo->clear();
    try {
        clsCoupon coupon;
        coupon.OpenCoupon(couponId);
        if (coupon.RecordCount() > 0) {
            lblCouponItem->setText(coupon.product());
            lblComments->setText(coupon.Comments());
            lblItemCategory->setText(coupon.Category());
            const QString expiration = coupon.Expiration();
            // The stored expiration is text. If it reads as a day, 5 March 2024 shows as "Tuesday,
            // Mar 5 2024"; if it doesn't, the stored text is shown unchanged.
            const QDate day = vb::ParseDate(expiration);
            lblItemExpiration->setText(day.isValid() ? vb::FormatDatePattern(day, QStringLiteral("dddd, mmm d yyyy"))
                                                     : expiration);
            lblItemQuantity->setText(coupon.Quantity());
            lblItemSize->setText(coupon.Size());
            lblItemStore->setText(coupon.Store());
            // Money as money, as the search results show it: 50 cents reads "$0.50".
            lblItemValue->setText(vb::FormatAmountText(coupon.Discount(), QLatin1String(vb::fmtMoney)));
            lblManufacturerName->setText(coupon.Manufacturer());
            // The mark is stored as text in more than one form. A number means yes unless it is
            // zero, so "-1" and "1" are yes and "0" is no. Other text is yes only when it is
            // "True" in any letter case, which makes an empty one no.
            const QString dbl = coupon.DiscountDbl();
            const bool doubles = !dbl.isEmpty() && vb::IsNumeric(dbl) ? vb::CDbl(dbl) != 0
                                                                      : dbl.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            const QPixmap mark = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
            (doubles ? imYes : imNo)->setPixmap(mark);
        }
        coupon.CloseDB();
    } catch (const std::exception& e) {
        // Labels set before the exception keep their new texts, and the window stays usable.
        ErrorReport::Show(e, QStringLiteral("frmCouponQuickView.SetCoupon"));
    }
}

void frmCouponQuickView::cmdClose_Click() { modWindowEffects::CloseForm(this); }
