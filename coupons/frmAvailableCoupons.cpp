/*
 * Gathers coupons that fit a product or a recipe in one shared window. The two static searches get
 * that window from Instance, append rows through addRow and show it only if they added something.
 * Earlier rows are not cleared, so results pile up until the window is closed, which deletes it.
 * Each row's key begins with the coupon id, and mnuDisplayCoupon_Click takes it out again to open
 * the quick view.
 */
#include "frmAvailableCoupons.h"

#include "clsCoupon.h"
#include "core/modMainWindow.h"
#include "frmCouponQuickView.h"
#include "platform/views/columnfit.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modListViewBands.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/inputhold.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds the one shared window. Closing deletes it through WA_DeleteOnClose, and the QPointer then
// turns null by itself, so the next Instance call builds an empty window instead of returning a
// dangling pointer.
QPointer<frmAvailableCoupons>& loaded() {
    static QPointer<frmAvailableCoupons> window;
    return window;
}
}  // namespace

frmAvailableCoupons::frmAvailableCoupons(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAvailableCoupons"));
    setWindowTitle(QStringLiteral("Possible Coupons"));
    setAttribute(Qt::WA_DeleteOnClose);

    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    ilIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    lvAvailableCoupons = new KeyedList(this);
    lvAvailableCoupons->setObjectName(QStringLiteral("lvAvailableCoupons"));
    lvAvailableCoupons->SetIcons(ilIcons);
    lvAvailableCoupons->SetSmallIcons(ilIcons);
    lvAvailableCoupons->SetColumnHeaderIcons(ilIcons);
    // This minimum width is also the base of the column widths below, so changing 600 changes the
    // columns.
    lvAvailableCoupons->setMinimumSize(600, 220);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    mnuPopupCoupons = new QMenu(this);
    mnuPopupCoupons->setObjectName(QStringLiteral("mnuPopupCoupons"));
    QAction* display = mnuPopupCoupons->addAction(QStringLiteral("&Display Coupon"));
    display->setObjectName(QStringLiteral("mnuDisplayCoupon"));
    mnuPopupCoupons->addSeparator();
    QAction* addRecipe = mnuPopupCoupons->addAction(QStringLiteral("Add Recipe to List"));
    addRecipe->setObjectName(QStringLiteral("mnuAddRecipeToList"));
    QAction* createMeal = mnuPopupCoupons->addAction(QStringLiteral("Create Meal"));
    createMeal->setObjectName(QStringLiteral("mnuCreateMeal"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvAvailableCoupons, 1);
    layout->addLayout(buttons);
    resize(640, 300);

    // Form_Load: the seven columns as fractions of the list's width.
    const int width = lvAvailableCoupons->minimumWidth();
    // The percents add up to 100. Of the 600 pixels Item gets 600 * 25 / 100 = 150, Coupon 120 and
    // Size 30. The minimum width is used because the layout has not yet given the list its real
    // one; the searches widen the columns afterwards where needed.
    const std::pair<const char*, int> columns[] = {{"Item", 25},  {"Coupon", 20},     {"Manufacturer", 20}, {"Size", 5},
                                                   {"Value", 5},  {"Expiration", 10}, {"Store", 15}};
    for (const auto& [header, percent] : columns)
        lvAvailableCoupons->ColumnHeaders().Add(QLatin1String(header), width * percent / 100);
    lvAvailableCoupons->SetView(lvwReport);
    modEffects::SetListViewBands(lvAvailableCoupons);

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(lvAvailableCoupons, &KeyedList::ColumnClick, this, [this](int c) { lvAvailableCoupons_ColumnClick(c); });
    // The position is relative to the list's viewport while popup wants screen coordinates, hence
    // mapToGlobal.
    connect(lvAvailableCoupons, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton) mnuPopupCoupons->popup(lvAvailableCoupons->viewport()->mapToGlobal(pos));
    });
    connect(display, &QAction::triggered, this, [this] { mnuDisplayCoupon_Click(); });
    for (QAction* soon : {addRecipe, createMeal})
        connect(soon, &QAction::triggered, this, [] {
            MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
        });
}

frmAvailableCoupons::~frmAvailableCoupons() = default;

// Unlike Instance this never creates a window: the answer is null when none is loaded.
frmAvailableCoupons* frmAvailableCoupons::OpenInstance() { return loaded().data(); }

// The window is made without being shown, so a search that finds nothing leaves a new one hidden.
// The main window is its parent and deletes it at the latest when it goes itself.
frmAvailableCoupons* frmAvailableCoupons::Instance() {
    if (!loaded()) {
        auto* window = new frmAvailableCoupons(modMainWindow::Window());
        window->setWindowFlag(Qt::Window);
        loaded() = window;
    }
    return loaded().data();
}

// Coupon 17 added as the third row gets the key "17ID3". The id has to stay in front of "ID",
// since mnuDisplayCoupon_Click cuts the key there. No method of this class removes rows, so the
// count only grows and a position is not used twice.
void frmAvailableCoupons::addRow(const QString& item, const QString& coupon, qint64 id, const QString& manufacturer,
                                 const QString& size, const QString& value, const QString& expiration,
                                 const QString& store) {
    // The position keeps keys distinct when one coupon is listed twice.
    const QString key = QString::number(id) + QStringLiteral("ID") +
                        QString::number(lvAvailableCoupons->ListItems().Count() + 1);
    ListItem* row = lvAvailableCoupons->ListItems().Add(key, item, 1, 1);
    // A stored day is shown in the short form; "Never" and other texts as they are.
    const QString cells[] = {coupon, manufacturer, size, value, vb::ShortDateText(expiration), store};
    for (int i = 0; i < 6; ++i) row->SetSubItem(i + 1, cells[i]);
}

// Item shows the coupon's product and the Coupon column stays empty, as the two would be the same
// here. The result speaks for this call only: rows left from an earlier search do not make it
// True.
bool frmAvailableCoupons::GetProductCoupons(const QString& manufacturer, const QString& product) {
    frmAvailableCoupons* w = Instance();
    int added = 0;
    try {
        // The whole result is fetched before the first addRow, so a failing query leaves the list
        // as it was and added at 0.
        for (const clsCoupon::ListRow& c : clsCoupon::ProductCoupons(manufacturer, product)) {
            w->addRow(c.product, QString(), c.id, c.manufacturer, c.size, c.value, c.expiration, c.store);
            ++added;
        }
    } catch (const std::exception&) {
        // The window has no error report of its own: nothing found.
    }
    if (added > 0) {
        ColumnFit::WidenToFit(w->lvAvailableCoupons);
        modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    }
    return added > 0;
}

// Takes each ingredient line apart and looks up a coupon for each word of its item. A line
// "x%%y%%brown sugar" has the item "brown sugar" and can add two rows, one for "brown" and one for
// "sugar", both showing the full item in the first column.
bool frmAvailableCoupons::GetRecipeCoupons(QWidget*, const QString& recipe) {
    frmAvailableCoupons* w = Instance();
    w->setWindowTitle(QStringLiteral("Possible Coupons for ") + recipe);
    int added = 0;
    try {
        QStringList lines;
        // Leaves before any row is added. The title has already changed by then, also on a window
        // that was open.
        if (!clsCoupon::RecipeIngredientLines(recipe, lines)) return false;
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;
            const QStringList parts = line.split(QStringLiteral("%%"));
            if (parts.size() < 3) continue;  // no item text
            const QString item = parts.at(2);
            for (const QString& word : item.split(QLatin1Char(' '))) {
                clsCoupon::ListRow c;
                // The length test drops single letters and the empty pieces that split yields for
                // double blanks.
                if (word.size() > 1 && clsCoupon::FirstCouponContaining(word, c)) {
                    w->addRow(item, c.product, c.id, c.manufacturer, c.size, c.value, c.expiration, c.store);
                    ++added;
                }
                // Each word costs a lookup, and without running events the application could not
                // repaint until the last one. The window must survive these calls, because w is
                // used again after them.
                RunEventsHoldingInput();
            }
            RunEventsHoldingInput();
        }
    } catch (const std::exception&) {
        // The window has no error report of its own: what was found stays.
    }
    if (added > 0) {
        ColumnFit::WidenToFit(w->lvAvailableCoupons);
        // show does nothing to a window already visible, so raise is needed to bring it to the
        // front.
        w->show();
        w->raise();
    }
    return added > 0;
}

void frmAvailableCoupons::lvAvailableCoupons_ColumnClick(int column) {
    lvAvailableCoupons->SortByColumnClick(column, true);
}

void frmAvailableCoupons::mnuDisplayCoupon_Click() {
    ListItem* row = lvAvailableCoupons->SelectedItem();
    if (!row) return;  // no row selected: nothing to show
    if (row->Text().isEmpty()) {
        MsgBox(QStringLiteral("Please select and Ingredient before trying to display its coupon"), vbExclamation);
        return;
    }
    const QString key = row->Key();
    // From "17ID3" the part before "ID" is "17". Only digits stand in front, so the first "ID"
    // found is the separator.
    frmCouponQuickView::ShowCoupon(key.left(key.indexOf(QStringLiteral("ID"))).toLongLong());
}

void frmAvailableCoupons::cmdClose_Click() { modWindowEffects::CloseForm(this); }
