/*
 * Charts the money spent per category as bars, filtered by category, product and dates. The
 * constructor builds an empty chart once and loads the category names; validating the category box
 * then refills the product box through LoadProducts. The Display button passes the filters to
 * SetChart, which asks modCostHistory::SpendingTotals for the figures and refills the existing bar
 * set and axes. The figures last drawn stay readable in ChartNames and ChartTotals, which run in
 * step with the bars.
 */
#include "frmProductSpending.h"

#include "modCostHistory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/input/datebox.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
// Qt keeps override cursors on a stack, so each one set has to be restored exactly once. Tying the
// pair to a scope keeps that balance on early returns and exceptions.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Builds an editable combo box whose prompt is plain edit text, not an item in the list. Enter
// does not add typed text to the list, and Qt's own completer is removed because the constructor
// connects AutoCompleteCombo for that job.
QComboBox* makeCombo(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setEditText(text);
    SelectAll::ReplaceOnTyping(box);
    box->setToolTip(tip);
    return box;
}
}  // namespace

frmProductSpending::frmProductSpending(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductSpending"));
    setWindowTitle(QStringLiteral("Product Cost"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);

    lblHeading = new QLabel(QStringLiteral("Below is a breakdown by Category of where you are spending your money."), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    cboCategory = makeCombo(this, "cboCategory", QStringLiteral("<Select Category>"), QStringLiteral("Select a Category"));
    cboProducts = makeCombo(this, "cboProducts", QStringLiteral("<Select Product>"), QStringLiteral("Select Product"));
    chkAllDates = new QCheckBox(QStringLiteral("All Dates"), this);
    chkAllDates->setObjectName(QStringLiteral("chkAllDates"));
    dtpFromDate = new DateBox(this);
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate->setCalendarPopup(true);
    dtpToDate = new DateBox(this);
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    dtpToDate->setCalendarPopup(true);
    cmdDisplayChart = new QPushButton(QStringLiteral("&Display"), this);
    cmdDisplayChart->setObjectName(QStringLiteral("cmdDisplayChart"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    for (QPushButton* b : {cmdDisplayChart, cmdHelp, cmdOK}) b->setAutoDefault(false);

    // Ownership runs down the chain: the view owns the chart, the chart its series and axes, and
    // the series this bar set. The member pointers bars and axisCategories are therefore valid as
    // long as the view lives, and must not be deleted separately.
    bars = new QBarSet(QStringLiteral("Spending"));
    auto* series = new QBarSeries;
    series->append(bars);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    axisCategories = new QBarCategoryAxis;
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("$%.2f"));
    // A series can be attached only to axes its chart already holds, so both the series and the
    // axes are added to the chart before attachAxis.
    chart->addAxis(axisCategories, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisCategories);
    series->attachAxis(axisY);
    mscSpendHistory = new QChartView(chart, this);
    mscSpendHistory->setObjectName(QStringLiteral("mscSpendHistory"));
    mscSpendHistory->setRenderHint(QPainter::Antialiasing);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Category:"), this), 0, 0);
    filters->addWidget(cboCategory, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Products:"), this), 1, 0);
    filters->addWidget(cboProducts, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("(Optional)"), this), 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 3);
    filters->addWidget(dtpFromDate, 0, 4);
    filters->addWidget(new QLabel(QStringLiteral("To Date:"), this), 1, 3);
    filters->addWidget(dtpToDate, 1, 4);
    filters->addWidget(chkAllDates, 0, 5);
    filters->addWidget(cmdDisplayChart, 1, 5);
    filters->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(filters);
    layout->addWidget(mscSpendHistory, 1);
    layout->addLayout(buttons);

    for (QComboBox* box : {cboCategory, cboProducts}) {
        // textEdited fires for typing but not for text set by code, so the prompts do not start a
        // completion. The flag, shared by both boxes, stops a nested call while AutoCompleteCombo
        // is changing the text.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box](const QString&) {
            if (!modGlobals::Registry().ComboAutoComplete() || m_completing) return;
            m_completing = true;
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(box, closeFirst);
            m_completing = false;
        });
    }
    // The callback returns true whatever the text is; its work is to refill the products. A blank
    // text or the untouched prompt leaves the product list as it was, while any other text goes to
    // LoadProducts without being checked against the list.
    Validation::Install(cboCategory, [this] {
        const QString text = cboCategory->currentText();
        if (!text.trimmed().isEmpty() && text != QLatin1String("<Select Category>")) LoadProducts(text);
        return true;
    });
    connect(chkAllDates, &QCheckBox::toggled, this, [this](bool all) {
        dtpFromDate->setEnabled(!all);
        dtpToDate->setEnabled(!all);
    });
    connect(cmdDisplayChart, &QPushButton::clicked, this, [this] { cmdDisplayChart_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // Opening: the categories, and the pickers limited to the last year.
    cboCategory->addItem(QStringLiteral("All Categories"));
    // If the names cannot be read, the error is reported and the form still opens, with "All
    // Categories" at the top of the list.
    try {
        cboCategory->addItems(modCostHistory::CategoryNames());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductSpending.Form_Load"));
    }
    // Adding the first item to an empty combo box selects it and overwrites the edit text, so the
    // prompt has to be put back after the list is filled.
    cboCategory->setEditText(QStringLiteral("<Select Category>"));
    const QDate today = QDate::currentDate();
    dtpToDate->setMaximumDate(today);
    dtpToDate->setDate(today);
    // The From picker reaches back 365 days at most. Older purchases are charted through All
    // Dates, which passes no date limits.
    dtpFromDate->setMinimumDate(today.addDays(-365));
    dtpFromDate->setDate(today.addDays(-365));
}

// The message box must be answered before the window is created. The window is modeless, so the
// caller gets the pointer while it is still open; the pointer goes stale once the window closes,
// because the form deletes itself.
frmProductSpending* frmProductSpending::Open() {
    MsgBox(QStringLiteral("This feature is still in development!"), vbInformation, QStringLiteral("Coming Soon"));
    auto* w = new frmProductSpending(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

// Replaces the whole product list, so a product picked or typed earlier is lost. If the query
// fails, "All Products" is still there to choose. The prompt is written last for the same reason
// as in the constructor.
void frmProductSpending::LoadProducts(const QString& category) {
    WaitCursor wait;
    cboProducts->clear();
    cboProducts->addItem(QStringLiteral("All Products"));
    try {
        cboProducts->addItems(modCostHistory::ProductNamesOfCategory(category));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductSpending.LoadProducts"));
    }
    cboProducts->setEditText(QStringLiteral("<Select Product>"));
}

// Null dates stand for all dates, whatever the disabled pickers show. The combo texts are passed
// on as they stand, prompts included, so telling a prompt from a real name is left to
// SpendingTotals.
void frmProductSpending::cmdDisplayChart_Click() {
    if (chkAllDates->isChecked())
        SetChart(QDate(), QDate(), cboCategory->currentText(), cboProducts->currentText());
    else
        SetChart(dtpFromDate->date(), dtpToDate->date(), cboCategory->currentText(), cboProducts->currentText());
}

// Fetches the totals first and touches the chart only when there is something to draw. After an
// error or an empty result the previous bars, ChartNames and ChartTotals therefore stay as they
// were.
void frmProductSpending::SetChart(const QDate& from, const QDate& to, const QString& category, const QString& product) {
    WaitCursor wait;
    QVector<modCostHistory::CategoryTotal> totals;
    try {
        totals = modCostHistory::SpendingTotals(from, to, category, product);
    } catch (const std::exception& e) {
        // The wait cursor is lifted while the error is shown, then set again so that the
        // destructor of wait has one to restore.
        QApplication::restoreOverrideCursor();
        ErrorReport::Show(e, QStringLiteral("frmProductSpending.SetChart"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (totals.isEmpty()) {
        MsgBox(QStringLiteral("No records Spending History records were found matching your selection."), vbInformation,
               QStringLiteral("No Records"));
        return;
    }
    ChartNames.clear();
    ChartTotals.clear();
    QList<qreal> values;
    double high = 0;
    for (const modCostHistory::CategoryTotal& t : totals) {
        ChartNames << t.category;
        ChartTotals << t.total;
        // An invalid total, meaning nothing was bought, is drawn as a bar of height 0 but stays
        // invalid in ChartTotals, so a reader can still tell it from a real zero.
        values << (t.total.isValid() ? t.total.toDouble() : 0.0);
        high = std::max(high, values.last());
    }
    // The bar set is emptied and refilled in place, since the series and the chart hold on to this
    // same object.
    bars->remove(0, bars->count());
    bars->append(values);
    axisCategories->clear();
    // Labels and bars are matched by position. The axis keeps a repeated name only once, so the
    // totals need to come with one entry per category.
    axisCategories->append(ChartNames);
    // The value axis is not kept as a member, so it is looked up in the chart. A highest total of
    // 200 gives a scale from 0 to about 220, leaving room above the bar; if no total is above 0,
    // the scale is 0 to 1 so that it still has a height.
    for (QAbstractAxis* axis : mscSpendHistory->chart()->axes(Qt::Vertical))
        if (auto* value = qobject_cast<QValueAxis*>(axis)) value->setRange(0, high > 0 ? high * 1.1 : 1.0);
}

void frmProductSpending::cmdOK_Click() { modWindowEffects::CloseForm(this); }

void frmProductSpending::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
