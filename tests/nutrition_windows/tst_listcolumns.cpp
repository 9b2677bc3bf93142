#include "nutrition/frmMeasures.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTest>

namespace {

// Measures with descriptions as long as real ones: what a cut column hides first.
void fill() {
    for (const auto& [abbreviation, description] :
         {std::pair{"fl oz", "fluid ounce (US customary)"}, {"T", "tablespoon"}, {"pkg", "package or envelope"}})
        modConnection::cnDatabase().Execute(ado::Write::Import, 
            QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
            {QString::fromLatin1(abbreviation), QString::fromLatin1(description)});
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window, QWidget* owner) {
    if (window == "Measures") {
        auto* w = new frmMeasures;
        w->DisplayMeasures(owner);
        return {w, w->lvMeasures};
    }
    return {};
}

}  // namespace

class TestNutritionListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Measures"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill();
        QWidget owner;
        const QStringList cuts = columncheck::OpenedCuts(open(window, &owner), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestNutritionListColumns)
#include "tst_listcolumns.moc"
