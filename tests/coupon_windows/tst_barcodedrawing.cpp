/*
 * Checks the drawing of barcodes and the dialog that enters one. For the drawing, the top pixel
 * row of the picture is cut into colour runs and compared with runs worked out from bar patterns,
 * so widths are checked without a stored picture. For the dialog, an action is queued with
 * runDialog() and then GetItemBarcode() is called, which blocks until that action closes the
 * dialog. The two halves share no state.
 */
#include "coupons/frmNewBarcode.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "ui/modBarcodeDrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Runs of one colour along the top row of the picture: (black?, width), up to x = end.
QList<std::pair<bool, int>> runs(const QImage& image, int end) {
    // Neighbouring pixels of one colour are merged, so colours alternate in the result. Grey below
    // 128 counts as black, which makes the comparison independent of exact shades.
    QList<std::pair<bool, int>> out;
    for (int x = 0; x < end && x < image.width(); ++x) {
        const bool black = qGray(image.pixel(x, 0)) < 128;
        if (!out.isEmpty() && out.last().first == black)
            ++out.last().second;
        else
            out.append({black, 1});
    }
    return out;
}

// The runs a sequence of Code 39 patterns should give ("1" narrow bar, "2" wide bar, a blank
// after a bar that a wide gap follows), each bar after a narrow gap; then one narrow gap.
QList<std::pair<bool, int>> expectedRuns(const QStringList& patterns, int n) {
    // Equal neighbours merge here as in runs(), or the two lists could not match.
    QList<std::pair<bool, int>> out;
    const auto add = [&](bool black, int width) {
        if (!out.isEmpty() && out.last().first == black)
            out.last().second += width;
        else
            out.append({black, width});
    };
    for (const QString& p : patterns)
        for (const QChar s : p) {
            // A blank adds a gap and no bar, so it joins the next bar's gap into one of 2 * n.
            // With n = 2, "1 1" gives white 2, black 2, white 4, black 2.
            add(false, n);
            if (s != QLatin1Char(' ')) add(true, s == QLatin1Char('2') ? 2 * n : n);
        }
    add(false, n);
    return out;
}

// This only queues the action and returns. The caller must open the dialog next, and whatever the
// action captured by reference must live until the dialog has closed.
void runDialog(const std::function<void(frmNewBarcode*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<frmNewBarcode*>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(w);
    });
}
}  // namespace

class TestBarcodeDrawing : public QObject {
    Q_OBJECT
private slots:
    void geometry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("patterns");
        // Each pattern is 13 units wide. The star has six symbols, hence six gaps, plus three
        // narrow bars and two wide ones: 6 + 3 + 4 = 13.
        const QString star = "1 1221", zero = "11 221", dollar = "1 1 1 11";
        QTest::newRow("100 px") << "0" << 100 << 2 << QStringList{star, zero, star};
        // "#" has no bars of its own and is left out, so three characters give two patterns
        // between the start and stop stars.
        QTest::newRow("skipped #") << "$#0" << 100 << 2 << QStringList{star, dollar, zero, star};
        QTest::newRow("star inside") << "*" << 100 << 2 << QStringList{star, star, star};
        // The expected n in all these rows fits height / 40: 140 gives 3.5 and becomes 4, while
        // 100 gives 2.5 and becomes 2. Plain rounding up of halves would make that one 3.
        QTest::newRow("140 px rounds half to even") << "0" << 140 << 4 << QStringList{star, zero, star};
        QTest::newRow("60 px") << "$" << 60 << 2 << QStringList{star, dollar, star};
        QTest::newRow("44 px") << "0" << 44 << 1 << QStringList{star, zero, star};
    }
    void geometry() {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, n);
        QFETCH(QStringList, patterns);
        QLabel label;
        label.setFixedSize(400, height);
        modEffects::DrawBarcode(text, &label);
        const QImage image = label.pixmap().toImage();
        QCOMPARE(image.size(), QSize(400, height));
        // The drawing's width: "0" at n = 2 has three patterns, so 3 * 13 * 2 + 2 = 80 pixels. The
        // rest of the row is white and merges with the last gap, so reading the whole row must
        // give the same number of runs.
        const int end = int(patterns.size()) * 13 * n + n;
        QCOMPARE(runs(image, end), expectedRuns(patterns, n));
        // Nothing after the stop mark's last gap.
        QCOMPARE(runs(image, image.width()).size(), expectedRuns(patterns, n).size());
        // The clipboard holds the drawing.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }

    void capitalsAndLowBoxes() {
        QLabel upper, lower;
        upper.setFixedSize(300, 100);
        lower.setFixedSize(300, 100);
        modEffects::DrawBarcode("ABC", &upper);
        modEffects::DrawBarcode("abc", &lower);
        QCOMPARE(lower.pixmap().toImage(), upper.pixmap().toImage());

        QLabel low;
        low.setFixedSize(300, 20);  // n = 0: no bars, the text all the same
        modEffects::DrawBarcode("12", &low);
        const QImage image = low.pixmap().toImage();
        // A single run alone would also fit an empty picture, so the search below for a dark pixel
        // shows that the text was still printed.
        QVERIFY(runs(image, image.width()).size() == 1);  // the top row is white
        bool printed = false;
        for (int y = 0; y < image.height() && !printed; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) printed = true;
        QVERIFY(printed);
    }

    void okAtTwelveDigits() {
        TestEnv env;
        QStringList enabledAfter;
        runDialog([&](frmNewBarcode* w) {
            QCOMPARE(w->windowTitle(), QString("Enter Barcode"));
            QVERIFY(!w->cmdOK->isEnabled());
            // Thirteen keys are typed and the button's state is noted after each one, so entry 11,
            // counted from 0, belongs to the twelfth key.
            for (const QChar c : QString("0123456789012")) {
                QTest::keyClick(w->txtBarcode, c.toLatin1());
                enabledAfter << (w->cmdOK->isEnabled() ? "on" : "off");
            }
            QCOMPARE(w->txtBarcode->text(), QString("012345678901"));  // a thirteenth cannot be typed
            QVERIFY(!w->picBarcode->pixmap().isNull());
            QTest::keyClick(w->txtBarcode, 'x');  // not numeric: OK stays as it was
            QCOMPARE(w->txtBarcode->text(), QString("012345678901"));
            QVERIFY(w->cmdOK->isEnabled());
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        });
        // The queued action runs inside this call, so enabledAfter is filled only once it returns.
        QCOMPARE(frmNewBarcode::GetItemBarcode({}, {}, {}), QString("012345678901"));
        QCOMPARE(enabledAfter.count("on"), 2);  // the twelfth key, and the refused thirteenth
        QCOMPARE(enabledAfter.indexOf("on"), 11);
    }

    void enterConfirmsAnything_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("result");
        // Enter accepts codes that the OK button would not, being short, not numeric or empty.
        QTest::newRow("short code") << "123" << false << "123";
        QTest::newRow("letters") << "ab" << false << "ab";
        QTest::newRow("empty") << "" << false << "";
        // Twelve digits would be accepted, so the empty result comes from Escape alone. It equals
        // the result of confirming an empty field.
        QTest::newRow("cancel") << "123456789012" << true << "";
    }
    void enterConfirmsAnything() {
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(QString, result);
        TestEnv env;
        runDialog([&](frmNewBarcode* w) {
            QTest::keyClicks(w->txtBarcode, typed);
            if (cancel)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::keyClick(w->txtBarcode, Qt::Key_Return);
        });
        QCOMPARE(frmNewBarcode::GetItemBarcode({}, {}, {}), result);
    }
};
PANTROVA_TEST(TestBarcodeDrawing)
#include "tst_barcodedrawing.moc"
