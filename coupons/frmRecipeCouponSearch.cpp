/*
 * Collects the choices for crossing the recipes of the current cookbook with the coupons and
 * starts the search with them. The constructor builds the two groups of choices, ties each number
 * box to its check box and fills in the starting number of days; ShowWindow opens the dialog
 * modeless. cmdSearch_Click runs the _Validate method of each box in use, turns the texts into
 * numbers and passes them to frmRecipeCouponSearchResults::GetSearchResults, which does the
 * searching. The dialog deletes itself when it closes, so a pointer to it is good only until then.
 */
#include "frmRecipeCouponSearch.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "frmRecipeCouponSearchResults.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1014;

// A whole number of at most two digits (the boxes take no more); anything else is refused.
bool wholeNumber(const QString& text) {
    // Spaces around the digits pass, so " 5" is accepted, while an empty text, "-1" and "1a" are
    // not. This keeps the toInt() in cmdSearch_Click within 0 to 99.
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,2}\\s*$"));
    return digits.match(text).hasMatch();
}

// Selects the whole text when the box gets the focus, so typing replaces it.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The selection waits for the event loop: a mouse click that brings the focus is still
        // being handled after FocusIn and would place the cursor, dropping a selection made at
        // once. With the box as the timer's context, nothing runs if the box is deleted first.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // False passes the event on, so the box still does its own focus handling.
        return false;
    }
};
}  // namespace

frmRecipeCouponSearch::frmRecipeCouponSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeCouponSearch"));
    setWindowTitle(QStringLiteral("Cross Recipes and Coupons"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* label1 = new QLabel(QStringLiteral(" Pantrova can compare all of the Coupons that it currently has in it's "
                                             "database with all of the Recipes that are in the currently displayed "
                                             "Cookbook. Please make your selections below and click the 'Search' button"),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);

    auto* frame2 = new QGroupBox(QStringLiteral("Coupon Selections"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    optSearchAllCoupons = new QRadioButton(QStringLiteral("Include all of the Coupons in the database."), frame2);
    optSearchAllCoupons->setObjectName(QStringLiteral("optSearchAllCoupons"));
    optSearchAllCoupons->setChecked(true);
    chkLimitCouponSearch =
        new QCheckBox(QStringLiteral("Limit Coupon Search to Coupons that will expire in the next"), frame2);
    chkLimitCouponSearch->setObjectName(QStringLiteral("chkLimitCouponSearch"));
    txtCouponExpireDays = new QLineEdit(frame2);
    txtCouponExpireDays->setObjectName(QStringLiteral("txtCouponExpireDays"));
    txtCouponExpireDays->setMaxLength(2);
    // The toggled signal connected below comes only with a change, so the box has to start
    // disabled to agree with its unticked check box.
    txtCouponExpireDays->setEnabled(false);
    txtCouponExpireDays->setFixedWidth(40);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(chkLimitCouponSearch);
    daysRow->addWidget(txtCouponExpireDays);
    daysRow->addWidget(new QLabel(QStringLiteral("days."), frame2));
    daysRow->addStretch(1);
    auto* couponLayout = new QVBoxLayout(frame2);
    couponLayout->addWidget(optSearchAllCoupons);
    couponLayout->addLayout(daysRow);

    auto* frame1 = new QGroupBox(QStringLiteral("Recipe Selections"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    optSearchAllRecipes =
        new QRadioButton(QStringLiteral("Include all of the Recipes in the current Cookbook. (Takes most Time)"), frame1);
    optSearchAllRecipes->setObjectName(QStringLiteral("optSearchAllRecipes"));
    optSearchAllRecipes->setChecked(true);
    optSearchFavoriteRecipes =
        new QRadioButton(QStringLiteral("Include only Recipes that I have marked as Favorite."), frame1);
    optSearchFavoriteRecipes->setObjectName(QStringLiteral("optSearchFavoriteRecipes"));
    chkLimitUseCount = new QCheckBox(QStringLiteral("Limit Search to Recipes I have used more than"), frame1);
    chkLimitUseCount->setObjectName(QStringLiteral("chkLimitUseCount"));
    // Starts empty, unlike the days box: ticking the limit and searching without typing a count
    // brings the message of txtMinUseCount_Validate.
    txtMinUseCount = new QLineEdit(frame1);
    txtMinUseCount->setObjectName(QStringLiteral("txtMinUseCount"));
    txtMinUseCount->setMaxLength(2);
    txtMinUseCount->setEnabled(false);
    txtMinUseCount->setFixedWidth(40);
    auto* usesRow = new QHBoxLayout;
    usesRow->addWidget(chkLimitUseCount);
    usesRow->addWidget(txtMinUseCount);
    usesRow->addWidget(new QLabel(QStringLiteral("times."), frame1));
    usesRow->addStretch(1);
    auto* recipeLayout = new QVBoxLayout(frame1);
    recipeLayout->addWidget(optSearchAllRecipes);
    recipeLayout->addWidget(optSearchFavoriteRecipes);
    recipeLayout->addLayout(usesRow);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // A button in a QDialog would otherwise become the default while it has the focus; with
        // this off, Enter stays with cmdSearch, even from Cancel or Help.
        b->setAutoDefault(false);
        return b;
    };
    cmdSearch = button(QStringLiteral("&Search"), "cmdSearch");
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel");
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(frame2);
    layout->addWidget(frame1);
    layout->addLayout(buttons);

    // One filter serves both boxes, since it acts on whichever box the event came from; the dialog
    // owns it.
    auto* select = new SelectOnFocus(this);
    txtCouponExpireDays->installEventFilter(select);
    txtMinUseCount->installEventFilter(select);
    connect(chkLimitCouponSearch, &QCheckBox::toggled, txtCouponExpireDays, &QLineEdit::setEnabled);
    connect(chkLimitUseCount, &QCheckBox::toggled, txtMinUseCount, &QLineEdit::setEnabled);
    // The boxes and cmdSearch_Click share these checks, so a text is judged by one rule in both
    // places.
    Validation::Install(txtCouponExpireDays, [this] { return txtCouponExpireDays_Validate(); });
    Validation::Install(txtMinUseCount, [this] { return txtMinUseCount_Validate(); });
    cmdSearch->setDefault(true);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(HelpTopic, this); });

    // Form_Load
    txtCouponExpireDays->setText(QString::number(modGlobals::Registry().CouponExpireDays()));
}

frmRecipeCouponSearch::~frmRecipeCouponSearch() = default;

// The caller must not delete the returned window or keep the bare pointer past its closing,
// because WA_DeleteOnClose frees it then.
frmRecipeCouponSearch* frmRecipeCouponSearch::ShowWindow(QWidget* owner) {
    if (!owner) owner = modMainWindow::Window();
    auto* window = new frmRecipeCouponSearch(owner);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// Looks at the text alone, not at the check box; cmdSearch_Click decides whether the limit is in
// use. The focus goes back to the box after the message, ready for a new number.
bool frmRecipeCouponSearch::txtCouponExpireDays_Validate() {
    if (wholeNumber(txtCouponExpireDays->text())) return true;
    MsgBox(QStringLiteral("The number of days must be a numeric value."), vbInformation, QStringLiteral("Notice"));
    txtCouponExpireDays->setFocus();
    return false;
}

bool frmRecipeCouponSearch::txtMinUseCount_Validate() {
    if (wholeNumber(txtMinUseCount->text())) return true;
    MsgBox(QStringLiteral("The Use Count must be a numeric value."), vbInformation, QStringLiteral("Notice"));
    txtMinUseCount->setFocus();
    return false;
}

void frmRecipeCouponSearch::cmdSearch_Click() {
    // A box in use whose text is no whole number refuses the search with its own message.
    if (chkLimitCouponSearch->isChecked() && !txtCouponExpireDays_Validate()) return;
    if (chkLimitUseCount->isChecked() && !txtMinUseCount_Validate()) return;
    // An unticked box counts as 0 whatever text it still holds; a ticked one with " 7" gives 7.
    // The days carry no flag of their own, so 0 is what tells the search there is no expiry limit.
    // The use count does have one, which keeps "more than 0 times" apart from no limit.
    const int days = chkLimitCouponSearch->isChecked() ? txtCouponExpireDays->text().trimmed().toInt() : 0;
    const int uses = chkLimitUseCount->isChecked() ? txtMinUseCount->text().trimmed().toInt() : 0;
    // GetSearchResults handles events and may show a message before it returns. If this dialog is
    // closed meanwhile it is deleted, and the guarded pointer turns null, so the close below is
    // skipped instead of touching freed memory.
    QPointer<frmRecipeCouponSearch> self(this);
    frmRecipeCouponSearchResults::GetSearchResults(optSearchFavoriteRecipes->isChecked(), chkLimitUseCount->isChecked(),
                                                   uses, days);
    if (self) self->close();
}

void frmRecipeCouponSearch::cmdCancel_Click() { modWindowEffects::CloseForm(this); }
