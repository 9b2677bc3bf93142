/*
 * Lets the user pick a manufacturer, product, store and date range and shows the matching
 * purchases as a scatter chart, with a page of current figures when a single product is chosen.
 * Choosing a manufacturer fills the product box, and the boxes' checks decide when Do Chart is
 * enabled. The click passes through ProductExists and ShowCurrentData to DisplayCostHistory, which
 * reads the purchases into m_grid, and drawGrid turns that grid into series. Saving and printing
 * work on the chart view as it stands, not on the data.
 */
#include "frmProductCostHistory.h"

#include "catalog/clsManufacturer.h"
#include "catalog/clsProduct.h"
#include "core/clsRegistry.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "reports/PantrovaReport.h"
#include "platform/input/datebox.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/reports/printfile.h"
#include "platform/reports/report.h"
#include "platform/input/focushandler.h"
#include "platform/input/selectall.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"
#include "platform/input/toolbarkeys.h"
#include "ui/modBarcodeDrawing.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QBuffer>
#include <QScatterSeries>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
// These texts are both shown in the boxes and compared with what the boxes hold: the prompt means
// nothing is chosen yet, and the "All" entries lift a restriction. Filling and testing must
// therefore use the same constant.
const QString kPrompt = QStringLiteral("<Enter or Select>");
const QString kAllProducts = QStringLiteral("All Products");
const QString kAllManufacturers = QStringLiteral("All Manufacturers");
const QString kAllStores = QStringLiteral("All Stores");
constexpr int kHelpTopic = 1112;

// Shows the wait cursor for as long as the object lives, so an early return or an exception
// restores it too. Qt keeps override cursors on a stack, so nested uses balance as long as each
// set has its restore.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QComboBox* makeCombo(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Typed text is not added to the list when Enter is pressed, and Qt's own completer is removed
    // because the constructor wires AutoCompleteCombo to the same typing; two completers would
    // both act on the text.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setEditText(kPrompt);
    SelectAll::ReplaceOnTyping(box);
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

// True when the box holds real input: blanks alone and the untouched prompt do not count, while an
// "All" entry does.
bool chosen(const QComboBox* box) {
    const QString text = box->currentText();
    return !text.trimmed().isEmpty() && text != kPrompt;
}

// "Error: <description>. (Occurred in frmProductCostHistory.<procedure>)"
void reportLoad(const std::exception& e, const char* procedure) {
    ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmProductCostHistory.") + QLatin1String(procedure) +
                                 QStringLiteral(")"));
}

}  // namespace

frmProductCostHistory::frmProductCostHistory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductCostHistory"));
    setWindowTitle(QStringLiteral("Cost History"));
    // Closing destroys the window, so a pointer obtained from Open is good only while the window
    // is open.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 560);

    lblInstructions = new QLabel(
        QStringLiteral("Select or Enter any Product information below to display that selections Cost History. If you have "
                       "not updated the Item Cost for recently purchased Item you may want to do so first."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    cboManufacturer = makeCombo(this, "cboManufacturer", QString());
    cboItem = makeCombo(this, "cboItem", QStringLiteral("Enter a Product or select from the List"));
    cboStore = makeCombo(this, "cboStore", QStringLiteral("Select the Store (Optional)"));
    chkAllDates = new QCheckBox(QStringLiteral("&All"), this);
    chkAllDates->setObjectName(QStringLiteral("chkAllDates"));
    chkAllDates->setToolTip(QStringLiteral("Check to select all dates as determined by the Option screen."));
    dtpFromDate = new DateBox(this);
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate->setCalendarPopup(true);
    dtpFromDate->setToolTip(QStringLiteral("Enter or Select starting date"));
    dtpToDate = new DateBox(this);
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    dtpToDate->setCalendarPopup(true);
    dtpToDate->setToolTip(QStringLiteral("Enter or Select ending date"));
    cmdDoGraph = new QPushButton(QStringLiteral("Do Chart"), this);
    cmdDoGraph->setObjectName(QStringLiteral("cmdDoGraph"));
    cmdDoGraph->setToolTip(QStringLiteral("Click to Cretae Chart"));

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    // Adds one icon-only button and stores its action in the given member. The key becomes the
    // action's object name, and the shortcut list handed to ToolbarKeys::Give below uses the same
    // keys, so the two must be changed together.
    auto tool = [this](QAction*& action, const char* key, QStyle::StandardPixmap icon, const QString& tip) {
        action = tbMain->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QLatin1String(key));
        action->setToolTip(tip);
    };
    tool(tbLineChart, "LineChart", QStyle::SP_FileDialogContentsView, QStringLiteral("Display Chart as a Line Graph"));
    tool(tbPieChart, "PieChart", QStyle::SP_FileDialogInfoView, QStringLiteral("Display Chart as a Pie Graph"));
    tool(tbBarChart, "BarChart", QStyle::SP_FileDialogListView, QStringLiteral("Display Chart as a  Bar Graph"));
    tool(tbSaveChart, "SaveChart", QStyle::SP_DialogSaveButton, QStringLiteral("Save Chart"));
    ToolbarKeys::Give(tbMain, {{"LineChart", "Alt+L"}, {"PieChart", "Alt+I"}, {"BarChart", "Alt+B"},
                               {"SaveChart", "Ctrl+S"}});

    sstData = new QTabWidget(this);
    sstData->setObjectName(QStringLiteral("sstData"));
    // Created without a parent, because addTab hands the page to the tab widget further down; the
    // labels created on it go with it.
    auto* current = new QWidget;
    lblProductName = new QLabel(QStringLiteral("Product Name"), current);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblManufacturer = new QLabel(QStringLiteral("Manufacturer:"), current);
    lblManufacturer->setObjectName(QStringLiteral("lblManufacturer"));
    lblLastPurchaseDate = new QLabel(current);
    lblLastPurchaseDate->setObjectName(QStringLiteral("lblLastPurchaseDate"));
    lblBestPrice = new QLabel(current);
    lblBestPrice->setObjectName(QStringLiteral("lblBestPrice"));
    lblWorstPrince = new QLabel(current);
    lblWorstPrince->setObjectName(QStringLiteral("lblWorstPrince"));
    txtPurchasedDates = new QLineEdit(current);
    txtPurchasedDates->setObjectName(QStringLiteral("txtPurchasedDates"));
    txtPurchasedDates->setReadOnly(true);
    lblTimesPurchased = new QLabel(current);
    lblTimesPurchased->setObjectName(QStringLiteral("lblTimesPurchased"));
    auto* barcodeFrame = new QGroupBox(QStringLiteral("Barcode"), current);
    picBarcode = new QLabel(barcodeFrame);
    picBarcode->setObjectName(QStringLiteral("picBarcode"));
    picBarcode->setMinimumSize(220, 70);
    picBarcode->setAlignment(Qt::AlignCenter);
    picBarcode->setStyleSheet(QStringLiteral("background: white;"));
    (new QVBoxLayout(barcodeFrame))->addWidget(picBarcode);
    auto* grid = new QGridLayout(current);
    grid->addWidget(lblProductName, 0, 0, 1, 3);
    grid->addWidget(lblManufacturer, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Last Bought:"), current), 2, 0);
    grid->addWidget(lblLastPurchaseDate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Best Price:"), current), 3, 0);
    grid->addWidget(lblBestPrice, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Worst Price:"), current), 4, 0);
    grid->addWidget(lblWorstPrince, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bought:"), current), 5, 0);
    grid->addWidget(lblTimesPurchased, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Purchases:"), current), 6, 0);
    grid->addWidget(txtPurchasedDates, 6, 1, 1, 2);
    grid->addWidget(barcodeFrame, 2, 2, 4, 1);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    sstData->addTab(current, QStringLiteral("Current Data"));

    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(true);
    // addAxis makes the chart the owner of both axes. They stay with it when removeAllSeries
    // clears a drawing, so the two member pointers serve each redraw.
    axisDates = new QDateTimeAxis;
    axisDates->setTitleText(QStringLiteral("Date"));
    axisDates->setFormat(QStringLiteral("M/d/yy"));
    axisCost = new QValueAxis;
    axisCost->setTitleText(QStringLiteral("Cost ($)"));
    axisCost->setLabelFormat(QStringLiteral("$%.2f"));
    chart->addAxis(axisDates, Qt::AlignBottom);
    chart->addAxis(axisCost, Qt::AlignLeft);
    // As many labels as fit in the plot: dates side by side, costs one above the other.
    connect(chart, &QChart::plotAreaChanged, axisDates, [this](const QRectF& plot) {
        // Allows about 80 pixels per date label and 30 per cost label. A plot 400 wide and 90 high
        // gets 400 / 80 + 1 = 6 date ticks and 90 / 30 + 1 = 4 cost ticks. The lower limit of 2
        // keeps a tick at each end of an axis, even in a tiny window.
        axisDates->setTickCount(std::clamp(int(plot.width() / 80) + 1, 2, 10));
        const int ticks = std::clamp(int(plot.height() / 30) + 1, 2, 6);
        // The cost range is built from whole steps between ticks, so a new tick count needs a new
        // range. Acting only on a change also keeps this handler from going round: new labels can
        // alter the plot area, which raises the signal again.
        if (ticks != axisCost->tickCount()) {
            axisCost->setTickCount(ticks);
            fitCostAxis();
        }
    });
    chrHistory = new QChartView(chart);
    chrHistory->setObjectName(QStringLiteral("chrHistory"));
    chrHistory->setRenderHint(QPainter::Antialiasing);
    sstData->addTab(chrHistory, QStringLiteral("Cost History"));

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog, push buttons are auto-default and would answer Enter. Switched off, they leave
    // Enter in the product box to the returnPressed handler below, which only moves the focus.
    for (QPushButton* b : {cmdDoGraph, cmdPrint, cmdHelp, cmdClose}) b->setAutoDefault(false);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Manufacturer:"), this), 0, 0);
    filters->addWidget(cboManufacturer, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Product:"), this), 1, 0);
    filters->addWidget(cboItem, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Store:"), this), 2, 0);
    filters->addWidget(cboStore, 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("Dates:"), this), 0, 2);
    filters->addWidget(dtpFromDate, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    filters->addWidget(dtpToDate, 1, 3);
    filters->addWidget(chkAllDates, 2, 3);
    filters->addWidget(cmdDoGraph, 2, 4);
    filters->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbMain);
    layout->addWidget(lblInstructions);
    layout->addLayout(filters);
    layout->addWidget(sstData, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbStatus);

    // Completes text while the user types. The manufacturer and product boxes follow the
    // ComboAutoComplete setting, whereas the store box passes true and completes regardless of it.
    // The m_completing flag stops an edit raised during a completion from starting another one
    // inside it, and empty text is left alone so that the box can be cleared.
    auto complete = [this](QComboBox* box, bool always) {
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box, always](const QString& text) {
            if (m_completing || text.isEmpty() || (!always && !modGlobals::Registry().ComboAutoComplete())) return;
            m_completing = true;
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(box, closeFirst);
            m_completing = false;
        });
    };
    complete(cboManufacturer, false);
    complete(cboItem, false);
    complete(cboStore, true);
    connect(cboItem, &QComboBox::currentTextChanged, this, [this] { cmdDoGraph->setEnabled(true); });
    // A store typed or picked readies the chart at once, as the box's check would on leaving it.
    connect(cboStore, &QComboBox::currentTextChanged, this, [this] {
        if (chosen(cboStore) && chosen(cboItem) && chosen(cboManufacturer)) cmdDoGraph->setEnabled(true);
    });
    SelectAll::OnFocus(cboItem);
    // Entering the product box withdraws Print, since the chart on view may soon no longer match
    // the choice. DisplayCostHistory enables it again once it has found purchases.
    FocusHandler::Install(cboItem->lineEdit(), [this] { cmdPrint->setEnabled(false); });
    SelectAll::OnFocus(cboStore);
    // Enter moves on to the chart, which makes the box check its choice.
    connect(cboItem->lineEdit(), &QLineEdit::returnPressed, this, [this] { chrHistory->setFocus(); });
    Validation::Install(cboManufacturer, [this] { return cboManufacturer_Validate(); });
    Validation::Install(cboItem, [this] {
        ValidateSelection();
        return true;
    });
    Validation::Install(cboStore, [this] {
        ValidateSelection();
        return true;
    });
    connect(dtpFromDate, &QDateEdit::dateChanged, this, [this] { cmdDoGraph->setEnabled(true); });
    connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { cmdDoGraph->setEnabled(true); });
    // With all dates chosen the two date boxes have no say, so they are disabled;
    // DisplayCostHistory then works out the range from the setting.
    connect(chkAllDates, &QCheckBox::toggled, this, [this](bool all) {
        dtpFromDate->setEnabled(!all);
        dtpToDate->setEnabled(!all);
    });
    connect(cmdDoGraph, &QPushButton::clicked, this, [this] { cmdDoGraph_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(tbSaveChart, &QAction::triggered, this, [this] { SaveChart(); });

    // The loads and the date settings come after the connections above, so they fire those
    // handlers, some of which enable Do Chart. That is why the buttons are disabled last; moved
    // further up, Do Chart could start out enabled with nothing chosen.
    LoadStores();
    LoadManufacturers();
    InitChart();
    const QDate today = QDate::currentDate();
    const int months = modGlobals::Registry().CostHistoryMonths();
    // The start date cannot go back further than the CostHistoryMonths setting, and the end date
    // cannot lie after today. Both boxes begin at these limits, so the untouched range is the
    // widest one.
    dtpFromDate->setMinimumDate(today.addMonths(-months));
    dtpFromDate->setDate(today.addMonths(-months));
    dtpToDate->setMaximumDate(today);
    dtpToDate->setDate(today);
    cmdDoGraph->setEnabled(false);
    cmdPrint->setEnabled(false);
}

// Each call makes a new window, a child of the main window. The focus is set after OpenForm, so
// the user starts at the manufacturer, on which the product list depends.
frmProductCostHistory* frmProductCostHistory::Open() {
    auto* w = new frmProductCostHistory(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    w->cboManufacturer->setFocus();
    return w;
}

void frmProductCostHistory::setStatus(const QString& text) { sbStatus->showMessage(text); }
QString frmProductCostHistory::StatusText() const { return sbStatus->currentMessage(); }

void frmProductCostHistory::LoadStores() {
    // The "All" entry goes in before the query, so the box still offers it when the store names
    // cannot be read.
    cboStore->addItem(kAllStores);
    try {
        cboStore->addItems(modCostHistory::StoreNames());
    } catch (const std::exception& e) {
        reportLoad(e, "LoadStores");
    }
    // Adding the first item to an empty combo box selects it and shows its text, so the prompt has
    // to be put back after filling. The other two loaders end in the same way for the same reason.
    cboStore->setEditText(kPrompt);
}

void frmProductCostHistory::LoadManufacturers() {
    setStatus(QStringLiteral("Loading Manufacturers ..."));
    cboManufacturer->addItem(kAllManufacturers);
    WaitCursor wait;
    try {
        cboManufacturer->addItems(clsManufacturer::Names());
    } catch (const std::exception& e) {
        reportLoad(e, "LoadProducts");
    }
    cboManufacturer->setEditText(kPrompt);
    setStatus(QStringLiteral("Done."));
}

void frmProductCostHistory::LoadProducts(const QString& manufacturer) {
    WaitCursor wait;
    setStatus(QStringLiteral("Loading Products for ") + manufacturer + QStringLiteral(" ..."));
    // Clearing drops the previous manufacturer's products together with the chosen one, so a
    // product must be picked again after each reload.
    cboItem->clear();
    cboItem->addItem(kAllProducts);
    try {
        cboItem->addItems(modCostHistory::ProductNamesOfManufacturer(manufacturer));
    } catch (const std::exception& e) {
        reportLoad(e, "LoadProducts");
    }
    cboItem->setEditText(kPrompt);
    setStatus(QStringLiteral("Done."));
}

void frmProductCostHistory::InitChart() {
    // Empty, over the last months up to today.
    const QDate today = QDate::currentDate();
    // The date axis works with date and time values, so each day is turned into its first moment.
    // drawGrid replaces both ranges as soon as there are purchases.
    axisDates->setRange(today.addMonths(-modGlobals::Registry().CostHistoryMonths()).startOfDay(), today.startOfDay());
    axisCost->setRange(0, 1.0);
}

bool frmProductCostHistory::cboManufacturer_Validate() {
    const QString text = cboManufacturer->currentText();
    try {
        // Only a changed text that names a known manufacturer reloads the products. Without the
        // comparison, merely passing through the box would empty the product box and lose the
        // user's choice.
        if (text != m_lastManufacturer && modCostHistory::ManufacturerExists(text)) {
            LoadProducts(text);
            // Putting the prompt back into the product box has just fired its change handler,
            // which enables Do Chart. This check disables it again, because the prompt does not
            // count as a chosen product.
            ValidateSelection();
        }
    } catch (const std::exception& e) {
        reportLoad(e, "LoadProducts");
    }
    // Remembered whether or not the manufacturer was found, so leaving the box again with the same
    // text does no second lookup. The result is always true: the focus is never held back, even
    // for an unknown name.
    m_lastManufacturer = text;
    return true;
}

void frmProductCostHistory::ValidateSelection() {
    if (cboItem->currentText() == kAllProducts && cboManufacturer->currentText() == kAllManufacturers) {
        MsgBox(QStringLiteral("You must select at least one of either Manufacturers or Products."), vbInformation,
               QStringLiteral("Notice"));
        return;
    }
    // All three boxes must be filled, the store included, although its tooltip calls it optional:
    // "All Stores" counts as a choice, the prompt does not.
    cmdDoGraph->setEnabled(chosen(cboItem) && chosen(cboManufacturer) && chosen(cboStore));
}

bool frmProductCostHistory::ProductExists(const QString& product) {
    // "All Products" is an entry of the box and not a stored name, so it passes without a lookup.
    // Any other name is looked up together with the text of the manufacturer box.
    if (product == kAllProducts) return true;
    clsProduct products;
    return products.Exists(product, cboManufacturer->currentText(), QString());
}

void frmProductCostHistory::cmdDoGraph_Click() {
    if (!ProductExists(cboItem->currentText())) {
        MsgBox(QStringLiteral("That Product has not been enter, Please re-enter."), vbExclamation, QStringLiteral("Notice"));
        cboItem->setFocus();
        return;
    }
    // The chart page is brought to the front before drawing. ShowCurrentData comes first because
    // it decides whether the page of current figures is available for this choice.
    sstData->setCurrentIndex(1);
    ShowCurrentData();
    DisplayCostHistory(cboItem->currentText());
}

void frmProductCostHistory::ShowCurrentData() {
    if (cboManufacturer->currentText() != kAllManufacturers) lblManufacturer->setText(cboManufacturer->currentText());
    if (cboItem->currentText() == kAllProducts) {
        // All products together have no single name, barcode or best price, so the page of current
        // figures is disabled and the chart page is shown. The next single product enables it
        // again.
        sstData->setTabEnabled(0, false);
        sstData->setCurrentIndex(1);
        return;
    }
    lblProductName->setText(cboItem->currentText());
    sstData->setTabEnabled(0, true);
    ErrorReport::Run(QStringLiteral("frmProductCostHistory.ShowCurrentData"), [&] {
        const modCostHistory::CurrentData data =
            modCostHistory::ReadCurrentData(lblManufacturer->text(), lblProductName->text());
        // A product without a barcode still gets a picture, drawn from this fixed row of digits.
        const QString digits = data.barcode.isEmpty() ? QStringLiteral("1234567890") : data.barcode;
        modEffects::DrawBarcode(digits, picBarcode);
        QString dates;
        // Each date is followed by a semicolon, the last one too: two dates a and b read "a;b;".
        for (const QString& d : data.dates) dates += d + QLatin1Char(';');
        txtPurchasedDates->setText(dates);
        lblLastPurchaseDate->setText(vb::LongDate(data.lastPurchase));
        // The price passes through the currency type before it is formatted, the same way the Item
        // Price History window prepares its points.
        lblBestPrice->setText(vb::FormatNumber(vb::CurrencyFromDouble(data.best), QLatin1String(vb::fmtMoney)));
        lblWorstPrince->setText(vb::FormatNumber(vb::CurrencyFromDouble(data.worst), QLatin1String(vb::fmtMoney)));
    });
}

void frmProductCostHistory::DisplayCostHistory(const QString& product) {
    setStatus(QStringLiteral("Generating the Chart ..."));
    try {
        // The ID chooses the scope of the query: 0 stands for every product, a positive one for
        // that product, and a negative one skips the query and gives no rows.
        qint64 productId = 0;
        if (product != kAllProducts) {
            clsProduct products;
            productId = products.GetItemID(product, cboManufacturer->currentText(), QString());
        }
        const QString storeText = cboStore->currentText();
        // An empty box, "All Stores" and the prompt all turn into an empty store, so neither fixed
        // text is ever searched for as a store name.
        const QString store = storeText.isEmpty() || storeText == kAllStores || storeText == kPrompt ? QString() : storeText;
        const bool all = chkAllDates->isChecked();
        const QDate today = QDate::currentDate();
        // These two days set the span of weeks of the grid, while the query gets the flag and the
        // raw dates of the boxes. With all dates chosen the span runs from today less the
        // CostHistoryMonths setting up to today, whatever the disabled boxes hold.
        const QDate from = all ? today.addMonths(-modGlobals::Registry().CostHistoryMonths()) : dtpFromDate->date();
        const QDate to = all ? today : dtpToDate->date();
        // A product that is not there has no purchases (its ID is not 0, which means every product).
        const QVector<modCostHistory::Purchase> rows =
            productId < 0 ? QVector<modCostHistory::Purchase>{}
                          : modCostHistory::Purchases(productId, store, all, dtpFromDate->date(), dtpToDate->date());
        if (rows.isEmpty()) {
            // With no rows the function returns before the grid is touched, so the earlier drawing
            // stays on view. Print and Save Chart are disabled because that drawing does not
            // belong to the present choice.
            cmdPrint->setEnabled(false);
            tbSaveChart->setEnabled(false);
            MsgBox(QStringLiteral("There is no data either matching the Product that you selected, the Date range that "
                                  "you selected or both. Either widen your date range or select a different Product."),
                   vbInformation, QStringLiteral("Notice"));
            setStatus(QStringLiteral("Done."));
            return;
        }
        cmdPrint->setEnabled(true);
        tbSaveChart->setEnabled(true);
        // The grid stays in a member because drawGrid takes no arguments and reads everything from
        // it; it must be filled before that call.
        m_grid = modCostHistory::BuildPriceGrid(rows, modConvert::YearWeek(from), modConvert::YearWeek(to));
        drawGrid();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductCostHistory.DisplayCostHistory"));
        tbSaveChart->setEnabled(false);
    }
    setStatus(QStringLiteral("Done."));
}

void frmProductCostHistory::drawGrid() {
    QChart* chart = chrHistory->chart();
    // Also deletes the old series, since the chart owns them.
    chart->removeAllSeries();
    double high = 0;
    // The range starts as the weeks of the grid and is only ever widened by the purchases found.
    // If a bound gives no valid date, the first purchase drawn supplies it.
    QDate first = modConvert::WeekStartDate(m_grid.firstWeek), last = modConvert::WeekStartDate(m_grid.lastWeek);
    // A series per price level, lowest first; each purchase sits at the first day of its week.
    for (int level = m_grid.lowLevel; level <= m_grid.highLevel; ++level) {
        auto* series = new QScatterSeries;
        series->setName(QStringLiteral("$%1").arg(level));
        series->setMarkerSize(9);
        for (int week = m_grid.firstWeek; week <= m_grid.lastWeek; ++week) {
            const QVariant price = m_grid.cell(level, week);
            const QDate start = modConvert::WeekStartDate(week);
            // A cell without a price has no purchase to show. A number in the loop that
            // WeekStartDate cannot turn into a valid day is passed over as well, so the plain
            // counting from firstWeek to lastWeek may cross numbers that are no real week.
            if (!price.isValid() || !start.isValid()) continue;
            // A date axis places points by milliseconds since the epoch. A QDateTime made from a
            // valid date and a null time stands at midnight, which matches the startOfDay used for
            // the range.
            series->append(QDateTime(start, QTime()).toMSecsSinceEpoch(), price.toDouble());
            high = std::max(high, price.toDouble());
            if (!first.isValid() || start < first) first = start;
            if (!last.isValid() || start > last) last = start;
        }
        // Only levels that hold a purchase get a series, so the legend names no empty level.
        if (series->count() == 0) {
            // This series has not been added to the chart, so nothing owns it yet and it must be
            // deleted here.
            delete series;
            continue;
        }
        // The chart must hold the series before the axes can be attached. Without attached axes
        // the points would not follow the date and cost ranges set below.
        chart->addSeries(series);
        series->attachAxis(axisDates);
        series->attachAxis(axisCost);
    }
    // A few days either side so that no point sits on the frame.
    axisDates->setRange(first.addDays(-3).startOfDay(), last.addDays(9).startOfDay());
    // Leaves 15 percent of room above the dearest purchase, so 10.00 gives 11.50; without a price
    // above zero the top is 1.00. The value is kept in a member because fitCostAxis runs again
    // whenever resizing changes the number of cost ticks.
    m_costTop = high > 0 ? high * 1.15 : 1.0;
    fitCostAxis();
}

// Makes each tick fall on a multiple of 0.25, which the two-decimal labels show exactly. With a
// top of 11.50 and six ticks there are five steps: 11.50 / 5 = 2.30, or 9.2 quarters, rounded up
// to 10, so a step is 2.50 and the axis ends at 12.50. At least one step is assumed, which rules
// out a division by zero.
void frmProductCostHistory::fitCostAxis() {
    // From $0 up to the first whole multiple of quarter dollars per step above the top price.
    const int steps = std::max(1, axisCost->tickCount() - 1);
    const double step = std::ceil(m_costTop / steps / 0.25) * 0.25;
    axisCost->setRange(0, step * steps);
}

void frmProductCostHistory::SaveChart() {
    const QString path = FileDialog::GetSaveFileName(this, QStringLiteral("Save Chart As"), ProgramFolder(),
                                                     QStringLiteral("Windows Bitmaps (*.bmp)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        // The second button, No, is the default, so pressing Enter without reading does not
        // replace the file.
        modGlobals::MsgResult = MsgBox(path + QStringLiteral(" already exists, Over-write?"),
                                       vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Over-write"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    // Written whole or not at all: a failure leaves no half file and the old one as it was.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // The picture of the view is first encoded in memory, and the file is written only if that
    // worked. A buffer has no file name to take the format from, so "BMP" is named outright. An
    // empty text means success; anything else is reported.
    const QString why = buffer.open(QIODevice::WriteOnly) && chrHistory->grab().toImage().save(&buffer, "BMP")
                            ? WholeFile::Write(path, bitmap)
                            : QStringLiteral("Path/File access error");
    if (!why.isEmpty()) ErrorReport::Show(why, QStringLiteral("frmProductCostHistory.SaveChart"));
}

void frmProductCostHistory::cmdPrint_Click() {
    WaitCursor wait;
    setStatus(QStringLiteral("Generating Report ..."));
    ErrorReport::Run(QStringLiteral("frmProductCostHistory.cmdPrint_Click"), [&] {
        QPrinter printer;
        printer.setDocName(QStringLiteral("Product Cost History"));
        // When Prepare gives false the lambda ends without printing, and the status below still
        // returns to "Done.".
        if (!report::PrintService::Prepare(printer, false, PantrovaReport::ReportCopyPath(QStringLiteral("Product Cost History.pdf"))))
            return;
        // The objects are declared in this order so that, if something throws, the painter goes
        // first, then the file, and the printer they both use last.
        report::PrintFile file(printer);
        QPainter painter;
        if (!painter.begin(&printer)) throw std::runtime_error(file.startFailure().toStdString());
        const QRect page = painter.viewport();
        QSize size = chrHistory->size();
        // Enlarges or shrinks the view to the page without distorting it: a view of 600 by 400 on
        // a page of 4800 by 6000 becomes 4800 by 3200, placed at the top left.
        size.scale(page.size(), Qt::KeepAspectRatio);
        chrHistory->render(&painter, QRectF(QPointF(page.topLeft()), QSizeF(size)));
        // Painting must be finished before commit, because the printer completes its output only
        // when the painter ends.
        painter.end();
        if (!file.commit()) throw std::runtime_error(file.commitFailure().toStdString());
    });
    setStatus(QStringLiteral("Done."));
}

void frmProductCostHistory::cmdHelp_Click() { modHelp::ShowHelpTopic(kHelpTopic, this); }

void frmProductCostHistory::cmdClose_Click() { modWindowEffects::CloseForm(this); }
