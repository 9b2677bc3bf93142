// The nutrient table's loader: the source file's 53 values land in the table's 39 columns,
// texts without the blanks at their ends, "" becomes NULL, and a malformed file or a filled
// table is refused whole.
#include "core/modConnection.h"
#include "nutrition/modNutrientLoader.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }

// A source row whose numbers tell their own index (index + 0.25), so a value in the wrong
// column shows which index it came from.
QJsonArray sourceRow(const QString& ndb, const QString& item) {
    QJsonArray row;
    for (int i = 0; i < modNutrientLoader::SourceWidth; ++i) row.append(i + 0.25);
    row[0] = ndb;
    row[1] = item;
    row[49] = QStringLiteral("1 cup");
    row[51] = QStringLiteral("1 tbsp");
    return row;
}
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.path() + QStringLiteral("/full.json");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write fixture");
    f.write(bytes);
    return path;
}
// The file of the given rows (a list, so one row is not taken for the whole array).
QByteArray json(const QList<QJsonValue>& rows) {
    QJsonArray all;
    for (const QJsonValue& r : rows) all.append(r);
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}
// Read from the schema itself: a prepared "SELECT *" may still hold the columns it was made with.
QStringList columnsOf(const QString& table) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), db(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {table});
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.Text(QStringLiteral("name"));
    return names;
}
int items() { return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Nutrition")).toInt(); }
}  // namespace

class TestNutrientLoader : public QObject {
    Q_OBJECT
private slots:
    void everyColumnTakesItsSourceValue() {
        TestEnv env;
        QTemporaryDir dir;
        QJsonArray egg = sourceRow(QStringLiteral("01123"), QStringLiteral("EGG,WHL,RAW,FRSH"));
        egg[3] = QStringLiteral("");   // Calories missing
        egg[51] = QStringLiteral("");  // second measure missing
        QString reason;
        int loaded = 0;
        // A few foods are shipped with a blank at the end: stored without it, as maps name them.
        QJsonArray chuck = sourceRow(QStringLiteral("23034"), QStringLiteral("BEEF, CHUCK, MOCK TENDER STEAK, SEL, CKD, "));
        QVERIFY2(modNutrientLoader::Load(db(), writeFile(dir, json({egg, sourceRow("02047", "SALT,TABLE"), chuck})),
                                         &reason, &loaded),
                 qPrintable(reason));
        QCOMPARE(loaded, 3);
        QCOMPARE(db().Scalar(QStringLiteral("SELECT Item FROM Nutrition WHERE NDB_No = '23034'")).toString(),
                 QStringLiteral("BEEF, CHUCK, MOCK TENDER STEAK, SEL, CKD,"));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE NDB_No = '01123'"), db(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        QVERIFY(!rs.isEOF());
        QCOMPARE(rs.Text("NDB_No"), QString("01123"));  // leading zero kept
        QCOMPARE(rs.Text("Item"), QString("EGG,WHL,RAW,FRSH"));
        QVERIFY(rs.IsNull("Calories"));
        QVERIFY(rs.IsNull("Gram_Weight_2_Description"));
        QCOMPARE(rs.Text("Gram_Weight_1_Description"), QString("1 cup"));
        for (const auto& c : modNutrientLoader::Columns()) {
            if (c.text || QLatin1String(c.column) == QLatin1String("Calories")) continue;
            QCOMPARE(rs.Double(QLatin1String(c.column)), c.index + 0.25);
        }
        // Spot checks of the mapping where the source skips fields.
        QCOMPARE(rs.Double("Calcium"), 10.25);
        QCOMPARE(rs.Double("vitamin_b12"), 31.25);
        QCOMPARE(rs.Double("Vitamin_a"), 33.25);
        QCOMPARE(rs.Double("Vitamin_e"), 40.25);
        QCOMPARE(rs.Double("Cholesterol"), 47.25);
        QCOMPARE(rs.Double("Refuse_Pct"), 52.25);
        QCOMPARE(rs.Double("Sugars"), 9.25);
        // Lookups ignore case.
        QCOMPARE(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Nutrition WHERE Item = ?"), {"egg,whl,raw,frsh"}).toInt(), 1);
    }

    void malformedFilesAreRefusedWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QJsonArray good = sourceRow("01001", "BUTTER");
        QJsonArray shortRow = good;
        shortRow.removeLast();
        QJsonArray textForNumber = good;
        textForNumber[15] = QStringLiteral("lots");
        QTest::newRow("not an array") << QByteArray("{\"rows\": []}") << "not an array of rows";
        QTest::newRow("not JSON") << QByteArray("[[\"01001\",") << "not JSON";
        QTest::newRow("row of 52") << json({good, shortRow}) << "row 2 does not hold 53 values";
        QTest::newRow("row not an array") << json({good, QJsonValue(7)}) << "row 2 does not hold 53 values";
        QTest::newRow("text for a number") << json({good, textForNumber}) << "row 2: Sodium is not a number";
    }
    void malformedFilesAreRefusedWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestEnv env;
        QTemporaryDir dir;
        const QStringList layout = columnsOf("Nutrition");
        QString why;
        QVERIFY(!modNutrientLoader::Load(db(), writeFile(dir, bytes), &why));
        QVERIFY2(why.startsWith(reason), qPrintable(why));
        QVERIFY(!why.contains(QLatin1Char('\n')));
        QCOMPARE(items(), 0);
        QCOMPARE(columnsOf("Nutrition"), layout);
    }

    void aFilledTableIsLeftAlone() {
        TestEnv env;
        QTemporaryDir dir;
        const QString path = writeFile(dir, json({sourceRow("01001", "BUTTER")}));
        QString why;
        QVERIFY(modNutrientLoader::Load(db(), path, &why));
        QVERIFY(!modNutrientLoader::Load(db(), path, &why));
        QCOMPARE(why, QString("the nutrient table already holds 1 items"));
        QCOMPARE(items(), 1);
    }

    void anEmptyTableOfTheOldLayoutIsMadeAnew() {
        TestEnv env;
        QTemporaryDir dir;
        db().Execute(ado::Write::Import, QStringLiteral("DROP TABLE Nutrition"));
        db().Execute(ado::Write::Import, QStringLiteral("CREATE TABLE Nutrition (NDB_No TEXT, Item TEXT, Calories REAL, Lipid_Fat REAL)"));
        QString why;
        QVERIFY2(modNutrientLoader::Load(db(), writeFile(dir, json({sourceRow("01001", "BUTTER")})), &why),
                 qPrintable(why));
        QCOMPARE(columnsOf("Nutrition").size(), 39);
        QCOMPARE(columnsOf("Nutrition").at(2), QString("Water"));
        QCOMPARE(items(), 1);
        // The index of the lookups came back with the table.
        QVERIFY(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                           "'Nutrition' AND name = 'idxNutritionItem'")).toInt() == 1);
    }
};
PANTROVA_TEST(TestNutrientLoader)
#include "tst_nutrientloader.moc"
