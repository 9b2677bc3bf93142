#include "catalog/clsStore.h"
#include "dietally/modStartup.h"
#include "exchange/modListDatabase.h"
#include "lists/clsShopList.h"
#include "platform/data/database.h"
#include "platform/system/handheld.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "rezeptor/clsMealMaster.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/recipefiles.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Every kind of file the suite takes in, fed damaged copies: random bytes of a few sizes and a
// well-formed file with a control character in a name. Each is refused with its message and
// leaves the database and the file as they were; a sound file of each kind is taken, so the
// table also shows that the checks do not refuse everything.
namespace {

const char* const kStoreMap = "store map";
const char* const kListExport = "list export";
const char* const kHandheldList = "handheld list";
const char* const kMealMaster = "Meal-Master file";
const char* const kDiary = "diary database";

QByteArray handheldList(const QString& item) {
    Handheld::PdbFile file = Handheld::EmptyDatabase(QStringLiteral("List"));
    Handheld::PalmListRecord r;
    r.RecordID = 1;
    r.ListName = QStringLiteral("Weekly");
    r.ListItemManufacturer = QStringLiteral("Acme");
    r.ListItem = item;
    r.ListItemCategory = QStringLiteral("Dairy");
    file.append(Handheld::EncodeListRecord(r));
    return file.serialize();
}

QByteArray listExport(const QByteArray& item) {
    return "\"Weekly\",\"Depot\",\"None\",\"" + item +
           "\",\"2\",\"Acme\",\"gal\",\"Dairy\",3.5,#FALSE#,\"\",#FALSE#,\"\"\r\n";
}

QByteArray mealMaster(const QString& title) {
    QTemporaryDir dir;
    return testsupport::readFile(mm::write(dir.path(), QStringLiteral("r.mmf"),
                                           mm::recipe(title, {mm::ing("2", "c", "Flour"), QStringLiteral("Mix.")})));
}

QByteArray diaryDatabase() {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/QPItems.mdb");
    if (!Database::CreateFromSql(path, Database::QpItemsSql())) return QByteArray();
    return testsupport::readFile(path);
}

// Where the program looks for a file of the kind.
QString placeOf(const QString& kind, const TestEnv& env) {
    if (kind == QLatin1String(kStoreMap)) return env.folder() + QStringLiteral("/Corner Market.gil");
    if (kind == QLatin1String(kListExport)) return env.folder() + QStringLiteral("/Export/List.slf");
    if (kind == QLatin1String(kHandheldList)) return Handheld::AddOnFolder() + QStringLiteral("/List.pdb");
    if (kind == QLatin1String(kMealMaster)) return env.folder() + QStringLiteral("/recipes.mmf");
    return env.folder() + QStringLiteral("/QPItems.mdb");
}

// Hands the file to the program's reader; whether it was taken, and whether an import's
// progress was shown.
bool takeIn(const QString& kind, const QString& path, const TestEnv& env, bool* progress) {
    *progress = false;
    if (kind == QLatin1String(kStoreMap)) {
        clsStore().ImportStoreFile(path);
        return MessageBoxService::log().isEmpty();
    }
    if (kind == QLatin1String(kListExport)) {
        clsShopList().ImportShoppingList(path);
        return MessageBoxService::log().isEmpty();
    }
    if (kind == QLatin1String(kHandheldList)) {
        const bool opened = modListDatabase::OpenListDatabase(Handheld::AddOnFolder());
        if (opened) modListDatabase::CloseListDatabase();
        return opened;
    }
    if (kind == QLatin1String(kMealMaster)) {
        clsMealMaster reader;
        reader.CookbookName = QStringLiteral("General");
        reader.RecipeFilename = path;
        RecordingSink sink;
        reader.setSink(&sink);
        const bool imported = reader.ProcessFile();
        *progress = sink.started;
        return imported;
    }
    const bool opened = dietally::OpenDatabases(env.folder());
    if (opened) dietally::CloseDatabases();
    return opened;
}

// The message a refused file of the kind gets: the box's title, and a text it starts or ends with.
struct Refusal {
    QString title, starts, ends;
};
Refusal refusalOf(const QString& kind) {
    if (kind == QLatin1String(kStoreMap))
        return {QStringLiteral("File Problem"), QStringLiteral("There Appears to be a problem with this Store Map file."),
                QString()};
    if (kind == QLatin1String(kListExport))
        return {QStringLiteral("Error"), QStringLiteral("Error: "), QStringLiteral(" (Occurred in ShopList.ImportShoppingList)")};
    if (kind == QLatin1String(kHandheldList))
        return {QString(), QStringLiteral("Could not open database - "), QString()};
    if (kind == QLatin1String(kMealMaster))
        return {QStringLiteral("Recipe Import"), QStringLiteral("The file \"recipes.mmf\" "), QStringLiteral("; nothing was imported.")};
    return {QStringLiteral("Error"), QStringLiteral("Error: "), QStringLiteral(" (Occurred in frmMain.Form_Load)")};
}

}  // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QDir(Handheld::AddOnFolder()).removeRecursively(); }

    void damagedFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        const QList<QPair<const char*, QByteArray>> sound = {
            {kStoreMap, "Corner Market,Dairy,7\r\nCorner Market,Bread,2\r\n"},
            {kListExport, listExport("Milk")},
            {kHandheldList, handheldList(QStringLiteral("Milk"))},
            {kMealMaster, mealMaster(QStringLiteral("Pie Crust"))},
            {kDiary, diaryDatabase()},
        };
        const QList<QPair<const char*, QByteArray>> controlInAName = {
            {kStoreMap, "Corner Market,Dai\x01ry,7\r\n"},
            {kListExport, listExport("Mi\x07lk")},
            {kHandheldList, handheldList(QStringLiteral("Mi\x02lk"))},
            {kMealMaster, mealMaster(QStringLiteral("Pie\x01 Crust"))},
            {kDiary, QByteArray()},  // no names of its own: an empty file stands in
        };
        quint32 seed = 4801;  // fixed: the same bytes on every run
        for (int k = 0; k < sound.size(); ++k) {
            const QString kind = QLatin1String(sound[k].first);
            QTest::newRow(qPrintable(kind + QStringLiteral(", sound"))) << kind << sound[k].second << true;
            for (int size : {1, 100, 20 * 1024})
                QTest::newRow(qPrintable(kind + QStringLiteral(", %1 random bytes").arg(size)))
                    << kind << testsupport::randomBytes(seed++, size) << false;
            // A recipe file is refused only when it is no text as a whole: the stray byte in a
            // title is dropped and the recipe stored.
            QTest::newRow(qPrintable(kind + (kind == QLatin1String(kDiary) ? QStringLiteral(", empty file")
                                                                            : QStringLiteral(", control character in a name"))))
                << kind << controlInAName[k].second << (kind == QLatin1String(kMealMaster));
        }
    }
    void damagedFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        const QString path = placeOf(kind, env);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        testsupport::writeFile(path, bytes);
        const QByteArray before = testsupport::databaseDigest(env.dbPath());

        bool progress = false;
        const bool took = takeIn(kind, path, env, &progress);

        QStringList shown;
        for (const auto& box : env.boxes()) shown << box.title + ": " + box.text;
        QVERIFY2(took == taken, qPrintable(shown.join(QLatin1Char('\n'))));
        if (taken) {
            QVERIFY2(env.boxes().isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
            // What a sound file brings is stored, so the digest below does see writes.
            if (kind == QLatin1String(kStoreMap) || kind == QLatin1String(kListExport) ||
                kind == QLatin1String(kMealMaster))
                QVERIFY(testsupport::databaseDigest(env.dbPath()) != before);
            return;
        }
        QVERIFY(!progress);
        QCOMPARE(env.boxes().size(), 1);
        const Refusal refusal = refusalOf(kind);
        const MessageBoxRecord box = env.boxes().first();
        if (!refusal.title.isEmpty()) QCOMPARE(box.title, refusal.title);
        QVERIFY2(box.text.startsWith(refusal.starts) && box.text.endsWith(refusal.ends), qPrintable(box.text));
        QCOMPARE(box.icon() == int(vbCritical) || box.icon() == int(vbExclamation), true);
        QCOMPARE(testsupport::databaseDigest(env.dbPath()), before);
        QCOMPARE(testsupport::readFile(path), bytes);
    }
};
PANTROVA_TEST(TestDamagedFiles)
#include "tst_damagedfiles.moc"
