/*
 * Shows one product in a single reusable window and saves back only what the user changed.
 * DisplayProduct calls Fill, which reads the record, sets every box and then takes a snapshot of
 * the boxes through windowValues. OK reads the boxes through the same function, compares them with
 * the snapshot and passes the differences, with the record as it was loaded, to SaveDetail. Fill
 * must therefore finish before OK can judge what changed.
 */
#include "frmProductDetail.h"
#include "core/modVerify.h"

#include "clsItemCategory.h"
#include "clsManufacturer.h"
#include "clsProduct.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stands in an empty Size or Category box as a prompt. windowValues compares against this exact
// text and reads it as empty, so the prompt itself is never saved as a value.
const QString kEnterOrSelect = QStringLiteral("<Enter or Select>");

QComboBox* combo(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Pressing Enter on typed text must not add it to the drop-down list; the text is only read
    // from the edit field.
    box->setInsertPolicy(QComboBox::NoInsert);
    // These boxes do not complete; Qt's own completion would mix the list's capitals into
    // what is typed.
    box->setCompleter(nullptr);
    return box;
}
}  // namespace

frmProductDetail::frmProductDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductDetail"));
    setWindowTitle(QStringLiteral("Product Detail"));
    lblProductName = new QLabel(QStringLiteral("Product Name"), this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont bold = lblProductName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblProductName->setFont(bold);
    lblInstructions =
        new QLabel(QStringLiteral(" Use this form to edit any of the information about this particular Product."), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));

    auto* frame = new QGroupBox(QStringLiteral("Product Information"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    txtProductName = new QLineEdit(frame);
    txtProductName->setObjectName(QStringLiteral("txtProductName"));
    cboManufacturers = combo(frame, "cboManufacturers");
    cboSize = combo(frame, "cboSize");
    cboSize->setEditText(kEnterOrSelect);
    cboCategory = combo(frame, "cboCategory");
    cboCategory->setEditText(kEnterOrSelect);
    // Set for the boxes that can open with a filler text, the prompt here and "$0.00" in the cost
    // box, so that typing replaces the filler instead of adding to it.
    SelectAll::ReplaceOnTyping(cboSize);
    SelectAll::ReplaceOnTyping(cboCategory);
    txtCost = new QLineEdit(QStringLiteral("$0.00"), frame);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    SelectAll::ReplaceOnTyping(txtCost);
    chkLookoutItem = new QCheckBox(QStringLiteral("This is a Look-Out Item."), frame);
    chkLookoutItem->setObjectName(QStringLiteral("chkLookoutItem"));
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Name:"), txtProductName);
    form->addRow(QStringLiteral("Manufacturer:"), cboManufacturers);
    form->addRow(QStringLiteral("Size:"), cboSize);
    form->addRow(QStringLiteral("Category:"), cboCategory);
    form->addRow(QStringLiteral("Cost:"), txtCost);
    form->addRow(QString(), chkLookoutItem);

    auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        // The fixed captions pass nullptr and stay without an object name; only labels that Fill
        // updates are named.
        if (name) l->setObjectName(QLatin1String(name));
        return l;
    };
    lblBestPrice = label(QStringLiteral("$0.00"), "lblBestPrice");
    lblBestPriceStore = label(QStringLiteral("(BestPriceStore)"), "lblBestPriceStore");
    lblWorstPrice = label(QStringLiteral("$0.00"), "lblWorstPrice");
    lblWorstPriceStore = label(QStringLiteral("(WorstPriceStore)"), "lblWorstPriceStore");
    lblCouponInfo = label(QStringLiteral("Yes"), "lblCouponInfo");
    auto* prices = new QGridLayout;
    prices->addWidget(label(QStringLiteral("Best Price:"), nullptr), 0, 0);
    prices->addWidget(lblBestPrice, 0, 1);
    prices->addWidget(lblBestPriceStore, 0, 2);
    prices->addWidget(label(QStringLiteral("Worst Price:"), nullptr), 1, 0);
    prices->addWidget(lblWorstPrice, 1, 1);
    prices->addWidget(lblWorstPriceStore, 1, 2);
    prices->addWidget(label(QStringLiteral("Coupons:"), nullptr), 2, 0);
    prices->addWidget(lblCouponInfo, 2, 1);
    prices->setColumnStretch(2, 1);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProductName);
    layout->addWidget(lblInstructions);
    layout->addWidget(frame);
    layout->addLayout(prices);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmProductDetail::cmdOK_Click);
}

frmProductDetail::~frmProductDetail() = default;

// Keeps one window for all products: a second call while it is open refills it, replacing whatever
// was in its boxes. After a close the QPointer is null and a new one is built. Returns nullptr,
// without showing or raising the window, when the product cannot be loaded.
frmProductDetail* frmProductDetail::DisplayProduct(qint64 productId) {
    static QPointer<frmProductDetail> window;
    if (!window) {
        window = new frmProductDetail(modMainWindow::Window());
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!window->Fill(productId)) return nullptr;
    window->show();
    window->raise();
    return window;
}

bool frmProductDetail::Fill(qint64 productId) {
    try {
        LoadedRecord product = clsProduct::DetailRecord(productId);
        // Leaves before any member or box is changed, so a window already showing another product
        // keeps it intact.
        if (!product.isLoaded()) return false;
        clsProduct::ListingRow row{productId,
                                   product.text(QStringLiteral("Name")),
                                   product.text(QStringLiteral("Manufacturer")),
                                   product.text(QStringLiteral("Size")),
                                   product.text(QStringLiteral("Category")),
                                   product.value(QStringLiteral("lookout")).toInt() != 0};
        const double cost = product.value(QStringLiteral("Cost")).toDouble();
        // The loaded record is kept for cmdOK_Click, which hands it to SaveDetail along with the
        // changes.
        m_productId = productId;
        m_product = product;
        lblProductName->setText(row.name);
        txtProductName->setText(row.name);

        // The window is reused, so the old entries must go first or each refill would list every
        // manufacturer again. The same holds for the categories.
        cboManufacturers->clear();
        clsManufacturer manufacturers;
        manufacturers.OpenAll();
        for (; !manufacturers.dbEOF(); manufacturers.MoveNext()) cboManufacturers->addItem(manufacturers.Name());
        manufacturers.CloseDB();
        // Set after the list is filled, because adding the first item to an empty combo box
        // selects it and would overwrite the text. The product's own manufacturer is shown even if
        // the list does not hold it.
        cboManufacturers->setEditText(row.manufacturer);
        cboCategory->clear();
        clsItemCategory categories;
        categories.OpenAll();
        for (; !categories.dbEOF(); categories.MoveNext()) cboCategory->addItem(categories.Name());
        categories.CloseDB();
        cboCategory->setEditText(row.category.isEmpty() ? kEnterOrSelect : row.category);
        cboSize->setEditText(row.size.isEmpty() ? kEnterOrSelect : row.size);
        txtCost->setText(vb::FormatMoney(cost));
        chkLookoutItem->setChecked(row.lookout);

        // GetBestPrice also fills BestPriceStore, so it must run before the next line reads that
        // member. The worst price works the same way.
        lblBestPrice->setText(vb::FormatMoney(GetBestPrice(productId)));
        lblBestPriceStore->setText(BestPriceStore);
        lblWorstPrice->setText(vb::FormatMoney(GetWorstPrice(productId)));
        lblWorstPriceStore->setText(WorstPriceStore);
        lblCouponInfo->setText(GetCoupons(productId));
        // Must come after every box is set. Reading the snapshot back from the boxes, not from the
        // record, gives both sides of the later comparison the same conversions: a product without
        // a manufacturer reads as "Any" here and again on OK, so it does not count as changed.
        m_shown = windowValues();
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductDetail.DisplayProduct"));
        return false;
    }
}

// Returns the price and leaves the store's name in BestPriceStore. The member is cleared first so
// that the previous product's store cannot remain. If the lookup throws, ErrorReport::Run supplies
// 0.0 instead.
double frmProductDetail::GetBestPrice(qint64 productId) {
    return ErrorReport::Run(QStringLiteral("frmProductDetail.GetBestPrice"), 0.0, [&]() -> double {
        double cost = 0;
        BestPriceStore.clear();
        clsProduct::PriceExtreme(productId, true, cost, BestPriceStore);
        return cost;
    });
}

double frmProductDetail::GetWorstPrice(qint64 productId) {
    return ErrorReport::Run(QStringLiteral("frmProductDetail.GetWorstPrice"), 0.0, [&]() -> double {
        double cost = 0;
        WorstPriceStore.clear();
        // The same lookup as for the best price; the false flag asks for the other end of the
        // range.
        clsProduct::PriceExtreme(productId, false, cost, WorstPriceStore);
        return cost;
    });
}

// A failed lookup gives an empty text, so the label goes blank rather than claiming "No".
QString frmProductDetail::GetCoupons(qint64 productId) {
    return ErrorReport::Run(QStringLiteral("frmProductDetail.GetCoupons"), QString(), [&]() -> QString {
        return clsProduct::HasCoupon(productId) ? QStringLiteral("Yes") : QStringLiteral("No");
    });
}

// Turns the boxes into field values under the record's own field names. It serves both the
// snapshot and the save, so a change to a conversion here affects both sides equally.
QVariantMap frmProductDetail::windowValues() const {
    // Names without the blanks at their ends; blanks alone are none.
    auto boxText = [](QComboBox* box) {
        const QString text = modVerify::TypedName(box->currentText());
        return text == kEnterOrSelect ? QString() : text;
    };
    // The money format is undone before the number is read: "$1,234.50" becomes "1234.50" and then
    // 1234.5.
    QString costText = vb::Trim(txtCost->text());
    costText.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    const QString manufacturer = boxText(cboManufacturers);
    // An empty cost counts as 0. Text that is no number is kept as text, so it is not mistaken for
    // 0; cmdOK_Click refuses such text before it gets here.
    QVariant cost = 0.0;
    if (vb::IsNumeric(costText)) cost = vb::CDbl(costText);
    else if (!costText.isEmpty()) cost = costText;
    // An empty manufacturer is stored as "Any", while an empty size or category stays empty. The
    // check box becomes 1 or 0, matching the number Fill reads.
    return {{QStringLiteral("Name"), modVerify::TypedName(txtProductName->text())},
            {QStringLiteral("Manufacturer"), manufacturer.isEmpty() ? QStringLiteral("Any") : manufacturer},
            {QStringLiteral("Size"), boxText(cboSize)},
            {QStringLiteral("Category"), boxText(cboCategory)},
            {QStringLiteral("Cost"), cost},
            {QStringLiteral("lookout"), chkLookoutItem->isChecked() ? 1 : 0}};
}

// Checks the name and the cost, works out the changes and saves them. The window closes only after
// a successful save; each other way out leaves it open with the user's entries.
void frmProductDetail::cmdOK_Click() {
    const QString name = modVerify::TypedName(txtProductName->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter the Product's name."), vbExclamation, QStringLiteral("Missing Name"));
        return;
    }
    QString costText = vb::Trim(txtCost->text());
    costText.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    // An empty cost passes, since windowValues reads it as 0.
    if (!costText.isEmpty() && !vb::IsNumeric(costText)) {
        MsgBox(QStringLiteral("Please enter the Cost as a number."), vbExclamation, QStringLiteral("Invalid Cost"));
        return;
    }
    // Only what the user changed is saved: a box left as it was shown keeps what is stored,
    // whatever another window or program put there meanwhile.
    const QVariantMap now = windowValues();
    // If the cost went from $2.00 to $2.50 and nothing else was touched, this holds the single
    // entry Cost = 2.5.
    QVariantMap changes;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!LoadedRecord::SameValue(it.value(), m_shown.value(it.key()))) changes.insert(it.key(), it.value());
    try {
        // The last argument is the name as loaded, not the one now in the box, which may have been
        // edited. Any result but Saved returns without closing.
        if (clsProduct::SaveDetail(m_product, changes, m_product.text(QStringLiteral("Name"))) !=
            LoadedRecord::Saved)
            return;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductDetail.cmdOK_Click"));
        return;
    }
    // DisplayProduct set WA_DeleteOnClose, so closing also destroys the window, and the next
    // product gets a new one.
    close();
}
