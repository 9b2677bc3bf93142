// The one way a window's edit of a row it loaded is saved: only the fields the user changed,
// each only where the row still holds what was loaded; a row changed in both places or gone is
// asked about first, and No writes nothing.
#include "core/LoadedRecord.h"
#include "core/modConnection.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using elsewhere::By;

namespace {

void makeShelf(TestEnv& env) {
    // AUTOINCREMENT keeps SQLite from giving a deleted ID to a later row. A Milk row stored again
    // after row 1 is deleted gets ID 3, so it can't pass for the row that was loaded.
    env.exec(QStringLiteral("CREATE TABLE tstShelf (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                            "Cost REAL, Note TEXT, Count INTEGER);"
                            "INSERT INTO tstShelf (ID, Name, Cost, Note, Count) VALUES (1, 'Milk', 1, NULL, 1);"
                            "INSERT INTO tstShelf (ID, Name, Cost, Note, Count) VALUES (2, 'Eggs', 2, 'dozen', 12);"));
}

// Row 1 reads "Milk|1||1" at first. A NULL note and an empty one both appear as nothing between
// the bars, so a comparison with this text does not tell them apart.
QString row(TestEnv& env, qint64 id) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, Cost, Note, Count FROM tstShelf WHERE ID = ?"), env.cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {id});
    if (rs.isEOF()) return QStringLiteral("gone");
    return QStringList{rs.TextOrEmpty(QStringLiteral("Name")), QString::number(rs.Double(QStringLiteral("Cost"))),
                       rs.TextOrEmpty(QStringLiteral("Note")), QString::number(rs.Long(QStringLiteral("Count")))}
        .join(QLatin1Char('|'));
}

// ID is left out because it is the key given to Read separately.
const QStringList kFields{QStringLiteral("Name"), QStringLiteral("Cost"), QStringLiteral("Note"), QStringLiteral("Count")};

// "Name=Whole Milk;Cost=2" as the values a window holds.
QVariantMap values(const QString& text) {
    QVariantMap out;
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The value is everything after the first equals sign, so it may contain another one.
        // "Note=" gives an empty text, which is different from leaving Note out of the map. A
        // semicolon can't be part of a value.
        const QString field = pair.section(QLatin1Char('='), 0, 0), value = pair.section(QLatin1Char('='), 1);
        // Numbers go in as doubles while the table may hold integers, so Save has to compare them
        // by value, as sameValue checks for 1 and 1.0.
        if (field == QLatin1String("Cost") || field == QLatin1String("Count")) out.insert(field, value.toDouble());
        else out.insert(field, value);
    }
    return out;
}

QStringList titles(const QList<MessageBoxRecord>& boxes) {
    QStringList out;
    for (const MessageBoxRecord& b : boxes) out << b.title;
    return out;
}

}  // namespace

// Apart from sameValue, which needs no database, the slots follow one order: fill the shelf, load
// row 1, change it from elsewhere, then save. The load has to come before the change, since the
// loaded values are what Save compares with the stored ones. Each of these slots builds its own
// TestEnv, so rows and boxes do not carry over.
class TestLoadedRecord : public QObject {
    Q_OBJECT
private slots:
    void sameValue_data() {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        // A NULL column and an empty field in a window are one value. Otherwise, saving an
        // untouched window would count as an edit of each such field.
        QTest::newRow("Null and empty text") << QVariant() << QVariant(QString()) << true;
        QTest::newRow("number and its text") << QVariant(2.5) << QVariant(QStringLiteral("2.5")) << true;
        QTest::newRow("whole and real") << QVariant(qlonglong(1)) << QVariant(1.0) << true;
        // The Name column ignores letter case in SQL, but here case matters, so correcting "milk"
        // to "Milk" is seen as a change.
        QTest::newRow("letter case counts") << QVariant(QStringLiteral("milk")) << QVariant(QStringLiteral("Milk")) << false;
        QTest::newRow("Null and zero") << QVariant() << QVariant(0) << false;
        QTest::newRow("text that is no number") << QVariant(QStringLiteral("1 sm")) << QVariant(1) << false;
    }
    void sameValue() {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(LoadedRecord::SameValue(a, b), same);
        // The order must not matter, so each pair is also checked the other way round.
        QCOMPARE(LoadedRecord::SameValue(b, a), same);
    }

    // Each window's save × a change made meanwhile, by another window and by another program.
    void saveAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");  // SQL run between the load and the save
        QTest::addColumn<QString>("typed");      // the window's values
        QTest::addColumn<int>("answer");         // to a question, if one comes
        QTest::addColumn<QString>("asked");      // titles of the boxes shown
        QTest::addColumn<QString>("stored");     // row 1 afterwards
        QTest::addColumn<bool>("saved");
        // Each case is added twice, once for each source of the change, and must end the same way
        // for both.
        for (By by : {By::Window, By::Program}) {
            auto add = [&](const char* name, const char* sql, const char* typed, int answer, const char* asked,
                           const char* stored, bool saved) {
                QTest::newRow(elsewhere::rowName(name, by))
                    << by << QString::fromUtf8(sql) << QString::fromUtf8(typed) << answer << QString::fromUtf8(asked)
                    << QString::fromUtf8(stored) << saved;
            };
            // Where no question is expected the answer is still No, so a question that should not
            // appear would also stop the save.
            add("nothing elsewhere", "", "Name=Milk;Cost=2", vbNo, "", "Milk|2||1", true);
            // The window sends Name too, but with the loaded value "Milk", so it is no edit. Only
            // Cost is written, and the name stored meanwhile survives.
            add("another field elsewhere is kept", "UPDATE tstShelf SET Name = 'Whole Milk' WHERE ID = 1",
                "Name=Milk;Cost=2.5", vbNo, "", "Whole Milk|2.5||1", true);
            // The note was NULL when loaded and the window sends an empty text. These are the same
            // value, so "organic" is not overwritten.
            add("a field added elsewhere is kept", "UPDATE tstShelf SET Note = 'organic' WHERE ID = 1",
                "Name=Milk;Cost=2;Note=", vbNo, "", "Milk|2|organic|1", true);
            // Cost went from 1 to 2 in both places. The row no longer holds the loaded value, but
            // it already holds the wanted one, so there is nothing to ask.
            add("same change in both places", "UPDATE tstShelf SET Cost = 2 WHERE ID = 1", "Name=Milk;Cost=2", vbNo, "",
                "Milk|2||1", true);
            add("same field, No", "UPDATE tstShelf SET Cost = 5 WHERE ID = 1", "Cost=2", vbNo, "Shelf Item Changed",
                "Milk|5||1", false);
            add("same field, Yes", "UPDATE tstShelf SET Cost = 5 WHERE ID = 1", "Cost=2", vbYes, "Shelf Item Changed",
                "Milk|2||1", true);
            add("renamed both places, No", "UPDATE tstShelf SET Name = 'Whole Milk' WHERE ID = 1", "Name=Skim Milk",
                vbNo, "Shelf Item Changed", "Whole Milk|1||1", false);
            // Even Yes saves nothing here, because this call to Save passes no function that could
            // store the row anew. goneSavedAsNew covers the call that does.
            add("deleted elsewhere", "DELETE FROM tstShelf WHERE ID = 1", "Cost=2", vbYes, "Shelf Item Not Found", "gone",
                false);
            // The new Milk row has the same name but another ID, so the loaded row still counts as
            // gone and the new one is not written to.
            add("deleted and stored again elsewhere", "DELETE FROM tstShelf WHERE ID = 1; INSERT INTO tstShelf (Name, Cost, "
                "Count) VALUES ('Milk', 1, 1)", "Cost=2", vbYes, "Shelf Item Not Found", "gone", false);
        }
    }
    void saveAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        QFETCH(bool, saved);
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        QVERIFY(record.isLoaded());
        if (!elsewhere.isEmpty()) elsewhere::change(env, by, elsewhere);
        // Drops whatever was shown while loading and changing, so the titles compared below come
        // from Save alone.
        env.clearBoxes();
        env.answer({answer});
        const auto result = LoadedRecord::Save({{&record, values(typed), QStringLiteral("Milk")}},
                                               {QStringLiteral("shelf item"), {}, {}});
        QCOMPARE(titles(env.boxes()).join(QLatin1Char(',')), asked);
        QCOMPARE(result == LoadedRecord::Saved, saved);
        QCOMPARE(row(env, 1), stored);
        // The other row is never touched.
        QCOMPARE(row(env, 2), QStringLiteral("Eggs|2|dozen|12"));
        // After a save the record holds what is stored now, including fields changed elsewhere: it
        // reads "Whole Milk" although the window sent "Milk". A second save from the same window
        // then compares with current values.
        if (saved) QCOMPARE(record.text(QStringLiteral("Name")), row(env, 1).section(QLatin1Char('|'), 0, 0));
    }

    // The question names the thing and what is stored now, and takes No by default.
    void questionSaysWhatChanged() {
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        // Cost changes here as well, but the window sends back the loaded 1, so only Name is in
        // conflict and only Name appears in the question.
        elsewhere::change(env, By::Program, QStringLiteral("UPDATE tstShelf SET Name = 'Whole Milk', Cost = 2.5 WHERE ID = 1"));
        env.clearBoxes();
        env.answer({vbNo});
        // The "Milk" given beside the values is the name used in the question; it is neither the
        // typed nor the stored one. The noun "product" gives both the title, with a capital, and
        // the sentence.
        LoadedRecord::Save({{&record, values(QStringLiteral("Name=Milk 2%;Cost=1")), QStringLiteral("Milk")}},
                           {QStringLiteral("product"), {{QStringLiteral("Name"), QStringLiteral("Name")}}, {}});
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Product Changed"));
        QCOMPARE(box.text, QStringLiteral("The product Milk was changed in another window or program since this window "
                                          "opened it (Name is now \"Whole Milk\").\n\nDo you want to replace those "
                                          "changes with the product in this window?"));
        QCOMPARE(box.buttons(), int(vbYesNo));
        QCOMPARE(box.defaultButton(), int(vbDefaultButton2));
    }

    // A gone row stored anew through the caller, when the caller can.
    void goneSavedAsNew() {
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        elsewhere::change(env, By::Program, QStringLiteral("DELETE FROM tstShelf WHERE ID = 1"));
        // No comes first: it must leave the record usable and the row unsaved, so that Yes on the
        // same record meets the same question again.
        for (int answer : {vbNo, vbYes}) {
            env.clearBoxes();
            env.answer({answer});
            int added = 0;
            const auto result = LoadedRecord::Save(
                {{&record, values(QStringLiteral("Cost=3")), QStringLiteral("Milk")}}, {QStringLiteral("shelf item"), {}, {}},
                {}, [&](const LoadedRecord::Edit& e) {
                    ++added;
                    // The edit carries only Cost, so the name has to come from the loaded record.
                    // A caller that used the edit's values alone would store a row without a name.
                    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstShelf (Name, Cost) VALUES (?, ?)"),
                                     {e.record->value(QStringLiteral("Name")), e.now.value(QStringLiteral("Cost"))});
                });
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Shelf Item Not Found"));
            QCOMPARE(result == LoadedRecord::Saved, answer == vbYes);
            QCOMPARE(added, answer == vbYes ? 1 : 0);
        }
        // The original row is deleted, so the only Milk row left is the one added on Yes, and its
        // cost is the typed 3.
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT Cost FROM tstShelf WHERE Name = 'Milk'")).toDouble(), 3.0);
    }

    // A merge joins an amount changed in both places: the user's own difference is added.
    void mergeJoinsAnAmount() {
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        elsewhere::change(env, By::Program, QStringLiteral("UPDATE tstShelf SET Count = 4 WHERE ID = 1"));
        LoadedRecord::Subject subject{QStringLiteral("shelf item"), {}, {}};
        subject.merge = [](const QString& field, const QVariant& loaded, const QVariant& stored, const QVariant& now,
                           QVariant& joined) {
            // Returning false declines to join a field. Only Count is an amount to which two
            // changes can be added.
            if (field != QLatin1String("Count")) return false;
            // Loaded 1, stored 4, typed 2: the user added 1, so the result is 4 + 2 - 1 = 5.
            // Writing the typed 2 would lose the three added elsewhere.
            joined = stored.toDouble() + now.toDouble() - loaded.toDouble();
            return true;
        };
        env.clearBoxes();
        QCOMPARE(LoadedRecord::Save({{&record, values(QStringLiteral("Count=2")), QStringLiteral("Milk")}}, subject),
                 LoadedRecord::Saved);
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(row(env, 1), QStringLiteral("Milk|1||5"));
    }

    // A change that comes in between the question and the write is asked about again, and a
    // deletion of a row changed elsewhere asks first.
    void changeBetweenQuestionAndWrite() {
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        elsewhere::change(env, By::Program, QStringLiteral("UPDATE tstShelf SET Cost = 5 WHERE ID = 1"));
        int asked = 0;
        // A responder is used in place of a fixed list of answers because the row has to change
        // while the question is open.
        MessageBoxService::setResponder([&](const MessageBoxRecord&) {
            // The first question is about cost 5. During it the cost becomes 7, so the Yes given
            // for 5 no longer covers what is stored, and Save must ask again. The second answer is
            // No, which leaves 7 in the row.
            if (++asked == 1) {
                OtherProgram other(env.dbPath());
                other.exec("UPDATE tstShelf SET Cost = 7 WHERE ID = 1");
            }
            return asked == 1 ? int(vbYes) : int(vbNo);
        });
        const auto result =
            LoadedRecord::Save({{&record, values(QStringLiteral("Cost=2")), QStringLiteral("Milk")}}, {QStringLiteral("shelf item"), {}, {}});
        // Cleared before the comparisons, since a failed QCOMPARE returns at once. The responder
        // refers to local variables and would otherwise outlive them.
        MessageBoxService::clearResponder();
        QCOMPARE(asked, 2);
        QCOMPARE(result, LoadedRecord::Cancelled);
        QCOMPARE(row(env, 1), QStringLiteral("Milk|7||1"));
    }

    void removeAfterChangeElsewhere_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unchanged") << "" << int(vbNo) << 0 << "gone";
        // The row is already in the state the user asked for, so no question is needed.
        QTest::newRow("already gone") << "DELETE FROM tstShelf WHERE ID = 1" << int(vbNo) << 0 << "gone";
        QTest::newRow("changed, No") << "UPDATE tstShelf SET Count = 3 WHERE ID = 1" << int(vbNo) << 1 << "Milk|1||3";
        QTest::newRow("changed, Yes") << "UPDATE tstShelf SET Count = 3 WHERE ID = 1" << int(vbYes) << 1 << "gone";
    }
    void removeAfterChangeElsewhere() {
        QFETCH(QString, elsewhere);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(QString, stored);
        TestEnv env;
        makeShelf(env);
        LoadedRecord record = LoadedRecord::Read(QStringLiteral("tstShelf"), QStringLiteral("ID"), 1, kFields);
        if (!elsewhere.isEmpty()) elsewhere::change(env, By::Program, elsewhere);
        env.clearBoxes();
        env.answer({answer});
        // The final true asks for a deletion, so no values are given. Any field changed elsewhere
        // is then worth a question, as here Count, which the user never edited.
        LoadedRecord::Edit edit{&record, {}, QStringLiteral("Milk"), true};
        LoadedRecord::Save({edit}, {QStringLiteral("shelf item"), {}, {}});
        QCOMPARE(env.boxes().size(), boxes);
        QCOMPARE(row(env, 1), stored);
    }
};
PANTROVA_TEST(TestLoadedRecord)
#include "tst_loadedrecord.moc"
