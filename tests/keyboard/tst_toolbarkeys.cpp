// Toolbar buttons from the keyboard: Tab never reaches a toolbar, so every button of every
// window that has one answers a key of its window, shown in its tip, taken by nothing else
// there, and arriving at the button's own command.
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "platform/data/settingsstore.h"
#include "platform/input/toolbarkeys.h"
#include "browse/frmRecipieQuickView.h"
#include "tests/keyboard/windowlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/toolbarkeys.h"
#include "ui/frmHelpViewer.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

namespace {

// The windows of the main program with a toolbar, as the window list names them.
const QStringList ToolbarWindows{
    "frmRecipeImages",  "frmRecipieQuickView", "frmAllCoupons",   "frmNewCoupon", "frmRecipeCouponSearchResults",
    "frmWebsite",       "frmShoppingList",     "frmAddGuest",     "frmComment",   "frmNewMeal",
    "frmMeasures",      "frmNutritionListing", "frmMessageNew",   "frmMyTip",     "frmNewRecipies",
    "frmMain",          "frmProductCostHistory"};

bool hasToolbar(QWidget* window) {
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        if (bar->window() == window) return true;
    return false;
}

const keyboardtests::Opener* opener(const QString& name) {
    for (const keyboardtests::Opener& o : windows())
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// The windows outside the list: the report preview and the help viewer.
QWidget* makeOther(const QString& name, TestEnv& env) {
    if (name == QLatin1String("ReportPreview")) {
        auto* report = new report::Report;
        report->Title = QStringLiteral("Shopping List");
        return new report::PreviewWindow(report, nullptr);
    }
    if (name == QLatin1String("frmHelpViewer")) {
        const QString help = env.folder() + QStringLiteral("/Larderly.chm");
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Larderly.chm"), help);
        return frmHelpViewer::ForFile(help, nullptr);
    }
    return nullptr;
}

}  // namespace

class TestToolbarKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { frmHelpViewer::CloseAll(); }

    // The table below holds every window of the list that has a toolbar, and only those.
    void tableHoldsEveryToolbarWindow() {
        QStringList found;
        for (const keyboardtests::Opener& o : windows()) {
            TestEnv env;
            QWidget* window = o.make();
            const std::unique_ptr<QWidget> top(ownerOf(window));
            if (hasToolbar(window)) found << QLatin1String(o.name);
        }
        QStringList wanted = ToolbarWindows;
        wanted.sort();
        found.sort();
        QCOMPARE(found, wanted);
    }

    void everyButtonHasItsKey_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : ToolbarWindows) QTest::newRow(qPrintable(name)) << name;
        QTest::newRow("ReportPreview") << QStringLiteral("ReportPreview");
        QTest::newRow("frmHelpViewer") << QStringLiteral("frmHelpViewer");
    }
    void everyButtonHasItsKey() {
        QFETCH(QString, name);
        TestEnv env;
        const keyboardtests::Opener* o = opener(name);
        QWidget* window = o ? o->make() : makeOther(name, env);
        QVERIFY(window);
        const std::unique_ptr<QWidget> top(o ? ownerOf(window) : nullptr);
        QPointer<QWidget> other = o ? nullptr : window;
        const QStringList faults = testsupport::toolbarKeyFaults(window);
        window->hide();
        if (other && name != QLatin1String("frmHelpViewer")) delete other.data();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A drop-down button's key opens its drop-down, where the choices are; Escape closes it.
    void keyOpensTheDropDown() {
        TestEnv env;
        auto* view = new frmRecipieQuickView;
        const std::unique_ptr<QWidget> owner(view);
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QAction* course = view->Button(QStringLiteral("Course"));
        QCOMPARE(course->toolTip(), QStringLiteral("Select this Recipes Course (Alt+C)"));
        QPointer<QWidget> shown;
        QTimer::singleShot(0, [&shown] {
            shown = QApplication::activePopupWidget();
            if (shown) QTest::keyClick(shown, Qt::Key_Escape);
        });
        QTest::keyClick(view, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(shown.data(), static_cast<QWidget*>(course->menu()));
        QVERIFY(!course->menu()->isVisible());
    }
};
PANTROVA_TEST(TestToolbarKeys)
#include "tst_toolbarkeys.moc"
