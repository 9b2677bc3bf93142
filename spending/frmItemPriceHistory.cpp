/*
 * Charts the prices paid for one product in a window kept to a single open copy. DisplayProduct
 * looks the purchases up first and creates or reuses the window only once there is something to
 * draw, so a lookup without a result leaves an open chart as it was. It then replaces the points,
 * fits both axes to them and sets the heading, all on widgets the constructor has built.
 */
#include "frmItemPriceHistory.h"

#include "modCostHistory.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

// Gives the shared pointer by reference, so that DisplayProduct can store a new window through it.
// QPointer turns null when the dialog is destroyed, which WA_DeleteOnClose brings about on
// closing, so the next call builds a fresh window instead of using a dead pointer.
QPointer<frmItemPriceHistory>& frmItemPriceHistory::instance() {
    static QPointer<frmItemPriceHistory> window;
    return window;
}

frmItemPriceHistory::frmItemPriceHistory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmItemPriceHistory"));
    setWindowTitle(QStringLiteral("Item Price History"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 360);

    lblChartHeader = new QLabel(QStringLiteral(" Item's Price History"), this);
    lblChartHeader->setObjectName(QStringLiteral("lblChartHeader"));
    lblChartHeader->setStyleSheet(QStringLiteral("font-weight: bold;"));
    series = new QLineSeries;
    series->setPointsVisible(true);
    // The chart owns the series and axes added to it, and the view takes over the chart. A series
    // can be attached only to an axis its chart already holds, so attachAxis comes after both
    // addSeries and addAxis.
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* axisX = new QValueAxis;
    axisX->setLabelFormat(QStringLiteral("%d"));
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QStringLiteral("Cost"));
    axisY->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    chrPriceHist = new QChartView(chart, this);
    chrPriceHist->setObjectName(QStringLiteral("chrPriceHist"));
    chrPriceHist->setRenderHint(QPainter::Antialiasing);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblChartHeader);
    layout->addWidget(chrPriceHist, 1);
    layout->addLayout(buttons);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

bool frmItemPriceHistory::DisplayProduct(const QString& productName, const QString& manufacturer) {
    return ErrorReport::Run(QStringLiteral("frmItemPriceHistory.DisplayProduct"), false, [&]() -> bool {
        const QString shown = vb::Trim(manufacturer) + QStringLiteral("'s ") + vb::Trim(productName);
        bool found = false;
        const QVector<modCostHistory::Purchase> prices = modCostHistory::ProductPrices(productName, manufacturer, found);
        // The flag separates a missing product from one that is there but has no usable price;
        // each case has its own notice.
        if (!found) {
            MsgBox(shown + QStringLiteral(" was not found in the database."), vbCritical, QStringLiteral("Not Found"));
            return false;
        }
        if (prices.isEmpty()) {
            MsgBox(QStringLiteral("Either no Price History was found for ") + shown +
                       QStringLiteral(" or the entered Costs have a zero dollar value."),
                   vbInformation, QStringLiteral("No History"));
            return false;
        }
        const bool opening = instance().isNull();
        if (opening) instance() = new frmItemPriceHistory(modMainWindow::Window());
        frmItemPriceHistory* w = instance();
        // One point per purchase, the first purchase first, each price as the chart shows it ("#0.00").
        QList<QPointF> points;
        double low = prices.first().cost, high = low;
        for (int i = 0; i < prices.size(); ++i) {
            const double price = vb::FormatNumber(vb::CurrencyFromDouble(prices[i].cost), QStringLiteral("#0.00")).toDouble();
            points << QPointF(i + 1, price);
            low = std::min(low, price);
            high = std::max(high, price);
        }
        w->series->replace(points);
        const auto axes = w->chrPriceHist->chart()->axes();
        for (QAbstractAxis* axis : axes) {
            auto* value = qobject_cast<QValueAxis*>(axis);
            if (!value) continue;
            if (axis->alignment() == Qt::AlignBottom) {
                // Purchases are numbered from 1, so the range leaves one empty place at each end:
                // three purchases give 0 to 4 with five ticks, one per whole number. The ticks
                // stop at 12, which ten purchases already reach.
                value->setRange(0, prices.size() + 1);
                value->setTickCount(std::min<int>(prices.size() + 2, 12));
            } else {
                // The margin of 0.5 keeps the line off the frame and gives a single price a range
                // with some height: 2.00 alone gives 1.50 to 2.50. A lowest price of 0.30 starts
                // the axis at 0, not at -0.20.
                value->setRange(std::max(0.0, low - 0.5), high + 0.5);
            }
        }
        w->lblChartHeader->setText(shown);
        if (opening)
            modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
        else
            w->show();
        return true;
    });
}

void frmItemPriceHistory::cmdOK_Click() { modWindowEffects::CloseForm(this); }
