/*
 * Drives the ingredient substitutions window through its own widgets and checks its list against
 * the rows in the IngredientSubstitution table. A test builds a TestEnv and a BrowseHost, stores
 * the pairs it needs, and only then opens the window with ShowWindow, so that those pairs are
 * loaded. New pairs go in through add, and rows turns the list into strings that one comparison
 * can check. The window is kept in the member w, because cleanup has to find it even after a
 * failed check has left the test early.
 */
#include "browsehost.h"
#include "browse/frmRecipeSubstitutions.h"
#include "exchange/modUpdate.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Joins both texts, the icon and the tick of each row with "|", in list order: a ticked stored
// pair reads "Shallot|Onion|Item|ticked", an unticked one ends in a bare "|". List items count
// from 1, so the loop includes Count() itself.
QStringList rows(frmRecipeSubstitutions* w) {
    QStringList out;
    for (int i = 1; i <= w->lvSubstitutionList->ListItems().Count(); ++i) {
        ListItem* r = w->lvSubstitutionList->ListItems().Item(i);
        out << QStringLiteral("%1|%2|%3|%4").arg(r->Text(), r->SubItems(1), r->SmallIcon().toString(),
                                                  r->Checked() ? "ticked" : "");
    }
    return out;
}
// Goes the way a user does. Clicking a disabled button does nothing in Qt, so a pair the window
// refuses adds no row and raises no error here; the caller sees it only in the list.
void add(frmRecipeSubstitutions* w, const QString& ingredient, const QString& substitute) {
    w->cboIngredient->setEditText(ingredient);
    w->txtSubstitute->setText(substitute);
    w->cmdAddSubstitution->click();
}
}  // namespace

// w is a QPointer because the window may be destroyed during a test, as after Cancel. It then
// turns null by itself, so cleanup does not delete the window twice.
class TestFrmRecipeSubstitutions : public QObject {
    Q_OBJECT
    QPointer<frmRecipeSubstitutions> w;

private slots:
    // Qt Test calls this before every data row and ahead of the test body, so the setting is made
    // before that test's TestEnv is built.
    void init() { SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False"); }
    // Runs after a failed check too. The test's local TestEnv and BrowseHost are already destroyed
    // by then, so the window outlives them. The empty hook replaces the one download installs,
    // which would otherwise stay in force for later tests.
    void cleanup() {
        if (w) delete w.data();
        modUpdate::SetConnectedHook({});
    }

    void loadsStoredPairs() {
        TestEnv env;
        BrowseHost host;
        // Shallot goes in first, so the order expected below comes from the window and not from
        // the order of insertion. The comma in 'Milk, lemon juice' must not split the substitute.
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Shallot', 'Onion'), ('Buttermilk', 'Milk, lemon juice')");
        w = frmRecipeSubstitutions::ShowWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ingredient Substitutions"));
        QCOMPARE(rows(w), (QStringList{"Buttermilk|Milk, lemon juice|Item|ticked", "Shallot|Onion|Item|ticked"}));
        QCOMPARE(w->lvSubstitutionList->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        QVERIFY(!w->cmdAddSubstitution->isEnabled());
        QVERIFY(!w->cmdSave->isEnabled());
    }

    // Add is enabled exactly while both boxes hold a text that is not empty and not a prompt.
    void addRule_data() {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("substitute");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("both") << "Shallot" << "Onion" << true;
        // The ingredient box has two prompt texts and both are refused; the second is the one it
        // shows after a pair was added.
        QTest::newRow("first prompt") << "<Select or Enter>" << "Onion" << false;
        QTest::newRow("second prompt") << "<Enter or Select>" << "Onion" << false;
        QTest::newRow("substitute prompt") << "Shallot" << "<Enter>" << false;
        QTest::newRow("empty ingredient") << "" << "Onion" << false;
        QTest::newRow("empty substitute") << "Shallot" << "" << false;
        QTest::newRow("apostrophes") << "Baker's chocolate" << "Cocoa 'n butter" << true;
        // Blanks alone name no ingredient, whatever blanks they are.
        QTest::newRow("blanks for both") << "   " << "   " << false;
        QTest::newRow("blank ingredient") << "   " << "Onion" << false;
        QTest::newRow("tab substitute") << "Shallot" << "\t" << false;
        // U+00A0 counts as a space for QChar::isSpace but is neither a plain blank nor a tab, so a
        // rule that strips only those two would take it for a name.
        QTest::newRow("non-breaking spaces") << QString(QChar(0x00A0)) << QString(QChar(0x00A0)) << false;
    }

    // A pair typed with blanks at its ends is the pair without them: shown so, found stored.
    void paddedPairIsTheStoredPair() {
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Other', 'Milk')");
        w = frmRecipeSubstitutions::ShowWindow();
        // Without their blanks these texts are Other and Milk, which the table already holds, so
        // Save skips the row and it keeps ItemNotice. Cream and Milk are new, get stored and
        // change to Item.
        add(w, "Other ", QStringLiteral("\tMilk") + QChar(0x00A0));
        add(w, " Cream", "Milk ");
        w->cmdSave->click();
        QCOMPARE(rows(w), (QStringList{"Other|Milk|Item|ticked", "Other|Milk|ItemNotice|ticked", "Cream|Milk|Item|ticked"}));
        // The row from the start plus Cream makes 2; storing the padded pair as one of its own
        // would make 3.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution"), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution WHERE RecipeIngredient = 'Cream' AND "
                                "SubstituteIngredient = 'Milk'"), 1);
    }
    void addRule() {
        QFETCH(QString, ingredient);
        QFETCH(QString, substitute);
        QFETCH(bool, allowed);
        TestEnv env;
        BrowseHost host;
        w = frmRecipeSubstitutions::ShowWindow();
        w->cboIngredient->setEditText(ingredient);
        w->txtSubstitute->setText(substitute);
        QCOMPARE(w->cmdAddSubstitution->isEnabled(), allowed);
        // Return in the substitute box works like Add. It must follow the same rule as the button,
        // so a refused pair leaves the list empty.
        QTest::keyClick(w->txtSubstitute, Qt::Key_Return);
        QCOMPARE(w->lvSubstitutionList->ListItems().Count(), allowed ? 1 : 0);
        if (allowed) {
            // A pair typed by hand starts ticked and with ItemNotice; saving changes the icon to
            // Item once the pair is stored.
            QCOMPARE(rows(w), QStringList{ingredient + "|" + substitute + "|ItemNotice|ticked"});
            QCOMPARE(w->cboIngredient->currentText(), QStringLiteral("<Enter or Select>"));
            QCOMPARE(w->txtSubstitute->text(), QStringLiteral("<Enter>"));
            QVERIFY(w->cmdSave->isEnabled());
        }
    }

    // Save stores the ticked new pairs once; an unticked row and a pair already stored are not
    // stored, and keep their "ItemNotice".
    void save() {
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Shallot', 'Onion')");
        w = frmRecipeSubstitutions::ShowWindow();
        add(w, "Baker's chocolate", "Cocoa");
        add(w, "Shallot", "Onion");
        add(w, "Cream", "Milk");
        // Item 4 is Cream: the loaded pair is item 1 and the three added ones follow in order.
        w->lvSubstitutionList->ListItems().Item(4)->SetChecked(false);
        w->cmdSave->click();
        // The second click must find nothing left to store. If it inserted Baker's chocolate
        // again, the count below would be 3 instead of 2.
        w->cmdSave->click();
        QCOMPARE(rows(w), (QStringList{"Shallot|Onion|Item|ticked", "Baker's chocolate|Cocoa|Item|ticked",
                                       "Shallot|Onion|ItemNotice|ticked", "Cream|Milk|ItemNotice|"}));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution"), 2);
        // The name is bound as a parameter, since its apostrophe would end a quoted SQL string.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution WHERE RecipeIngredient = ?", {"Baker's chocolate"}), 1);
        QVERIFY(w->cmdSave->isEnabled());
        // A stored pair whose tick is cleared stays in the table.
        w->lvSubstitutionList->ListItems().Item(1)->SetChecked(false);
        w->cmdSave->click();
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution"), 2);
    }

    void cancelQuestion_data() {
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        // No question is expected here, so the answer only fills the column.
        QTest::newRow("right after opening") << false << false << int(vbYes) << false << false;
        QTest::newRow("added, yes") << true << false << int(vbYes) << true << false;
        QTest::newRow("added, no") << true << false << int(vbNo) << true << true;
        QTest::newRow("added and saved") << true << true << int(vbYes) << false << false;
    }
    void cancelQuestion() {
        QFETCH(bool, added);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        TestEnv env;
        BrowseHost host;
        w = frmRecipeSubstitutions::ShowWindow();
        if (added) add(w, "Shallot", "Onion");
        if (saved) w->cmdSave->click();
        // The answer has to be in place before the click, because the question comes up while the
        // click is being handled.
        env.answer({answer});
        w->cmdCancel->click();
        // Gives the event loop a turn, so that a close or deletion put off until later can happen
        // before w is looked at.
        QTest::qWait(1);
        QCOMPARE(env.boxes().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(env.boxes().first().text,
                     QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"));
            QCOMPARE(env.boxes().first().title, QStringLiteral("Continue"));
            QCOMPARE(env.boxes().first().defaultButton(), int(vbDefaultButton2));
        }
        // Staying means that the window still exists and is visible. The null test comes first, so
        // isVisible is not called through a null pointer.
        QCOMPARE(!w.isNull() && w->isVisible(), stays);
    }

    // The download: not connected, no list, and a list whose good records arrive unticked; the
    // file is deleted after reading, a list too large adds nothing.
    void download_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("file");  // "-": no list
        QTest::addColumn<QStringList>("rows");
        // An empty message means no box at all, and "Error" stands for an error box of which only
        // the end of the text is compared.
        QTest::addColumn<QString>("message");
        QTest::newRow("not connected") << false << QByteArray("a,b\r\n") << QStringList{}
                                       << "You must be connected for this feature to work.";
        QTest::newRow("no list") << true << QByteArray("-") << QStringList{}
                                 << "There is currently no available Substitution file.";
        // Quotes keep the comma inside a field, and blanks around unquoted texts are dropped. The
        // empty line, the line without a comma and the one with an unclosed quote are passed over,
        // and reading goes on after them. The bytes e8 and ee are è and î in Latin-1; they are not
        // valid UTF-8 here. The literal is split after \xee because the "c" that follows is a hex
        // digit and would join the escape.
        QTest::newRow("records") << true
                                 << QByteArray("\"Buttermilk\",\"Milk, lemon juice\"\r\n  Shallot , Onion \r\n\r\nlonely\r\n"
                                               "\"open,quote\r\nCr\xe8me fra\xee" "che,Sour cream\r\n")
                                 << QStringList{"Buttermilk|Milk, lemon juice|Item|", "Shallot|Onion|Item|",
                                                QString::fromUtf8("Crème fraîche|Sour cream|Item|")}
                                 << "";
        QTest::newRow("too large") << true << QByteArray(5 * 1024 * 1024, 'x') << QStringList{} << "Error";
    }
    void download() {
        QFETCH(bool, connected);
        QFETCH(QByteArray, file);
        // This local hides the helper of the same name, which is why the comparison below calls
        // ::rows.
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        TestEnv env;
        BrowseHost host;
        modUpdate::SetConnectedHook([connected] { return connected; });
        const QString path = env.folder() + "/Substitute.dat";
        if (file != "-") {
            // f is closed at the end of this block, which writes out its buffer, so the window
            // later reads the complete file.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        w = frmRecipeSubstitutions::ShowWindow();
        bool asked = false;
        // Stands in for the download and returns the file's path, or an empty string for no list.
        // It holds locals by reference while the window lives on until cleanup, so it must not be
        // called after this function returns.
        w->Downloader = [&] {
            asked = true;
            return file == "-" ? QString() : path;
        };
        w->cmdDownload->click();
        // Without a connection the download must not even be tried.
        QCOMPARE(asked, connected);
        QCOMPARE(::rows(w), rows);
        if (message.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
        } else if (message == "Error") {
            QCOMPARE(env.boxes().size(), 1);
            QVERIFY(env.boxes().first().text.endsWith("(Occurred in frmRecipeSubstitutions.Download)"));
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, message);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
            QCOMPARE(env.boxes().first().icon(), int(vbInformation));
        }
        // The file remains only when it was never fetched. With a connection it is gone even if it
        // was too large to be used.
        QCOMPARE(QFile::exists(path), !connected && file != "-");
        // A download only fills the list; by itself it stores nothing.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM IngredientSubstitution"), 0);
    }

    void popupTicks() {
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('A', '1'), ('B', '2'), ('C', '3')");
        w = frmRecipeSubstitutions::ShowWindow();
        auto& items = w->lvSubstitutionList->ListItems();
        // Loaded pairs come ticked, so the ticks are cleared first; otherwise marking would have
        // no visible effect.
        w->mnuClearAll->trigger();
        items.Item(1)->SetSelected(true);
        items.Item(3)->SetSelected(true);
        w->mnuMarkItems->trigger();
        QCOMPARE(rows(w), (QStringList{"A|1|Item|ticked", "B|2|Item|", "C|3|Item|ticked"}));
        // Only item 3 is still selected, so unmarking clears C and A keeps its tick: the commands
        // act on the selection, not on the whole list.
        items.Item(1)->SetSelected(false);
        w->mnuUnmarkItems->trigger();
        QCOMPARE(rows(w), (QStringList{"A|1|Item|ticked", "B|2|Item|", "C|3|Item|"}));
    }

    // The user adds Cream and saves while the stored pairs change elsewhere: the other change
    // stands and nothing the window only showed is written back.
    void saveKeepsWhatChangedElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QStringList>("stored");
        using elsewhere::By;
        // Three changes in two ways give six rows. The lambda returns a pointer because its
        // deduced return type would drop the reference from newRow, and QTestData cannot be
        // copied.
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("rows added") << "INSERT INTO IngredientSubstitution VALUES ('Lard', 'Butter')" << by
                               << QStringList{"Buttermilk|Milk", "Cream|Milk", "Lard|Butter", "Shallot|Onion"};
            *row("deleted") << "DELETE FROM IngredientSubstitution WHERE RecipeIngredient = 'Shallot'" << by
                            << QStringList{"Buttermilk|Milk", "Cream|Milk"};
            *row("renamed") << "UPDATE IngredientSubstitution SET RecipeIngredient = 'Shallots' "
                               "WHERE RecipeIngredient = 'Shallot'"
                            << by << QStringList{"Buttermilk|Milk", "Cream|Milk", "Shallots|Onion"};
        }
    }
    void saveKeepsWhatChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QStringList, stored);
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Shallot', 'Onion'), ('Buttermilk', 'Milk')");
        w = frmRecipeSubstitutions::ShowWindow();
        add(w, "Cream", "Milk");
        // The change falls between loading and saving, so the window's list is out of date when it
        // saves. In "renamed", writing the shown rows back would bring Shallot|Onion back beside
        // Shallots|Onion.
        elsewhere::change(env, by, change);
        w->cmdSave->click();
        QStringList out;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM IngredientSubstitution"), env.cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext())
            out << rs.Text("RecipeIngredient") + "|" + rs.Text("SubstituteIngredient");
        // The query asks for no order, so the result is sorted to match the expected lists.
        out.sort();
        QCOMPARE(out, stored);
        QVERIFY(env.boxes().isEmpty());
    }

    // A pair the list loaded is deleted or changed elsewhere, and the user adds that pair again
    // by hand: the new row is stored (the loaded row is known by its key, not by its texts), once.
    void pairAddedAgainByHand_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QStringList>("stored");
        using elsewhere::By;
        // In "unchanged" a name is set to itself, so Shallot|Onion is still stored and the pair
        // added by hand must not go in twice. In "renamed" Shallots|Onion sorts before
        // Shallot|Onion, because "s" has a lower code than "|".
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("deleted") << "DELETE FROM IngredientSubstitution WHERE RecipeIngredient = 'Shallot'" << by
                            << QStringList{"Buttermilk|Milk", "Shallot|Onion"};
            *row("renamed") << "UPDATE IngredientSubstitution SET RecipeIngredient = 'Shallots' "
                               "WHERE RecipeIngredient = 'Shallot'"
                            << by << QStringList{"Buttermilk|Milk", "Shallots|Onion", "Shallot|Onion"};
            *row("unchanged") << "UPDATE IngredientSubstitution SET RecipeIngredient = 'Buttermilk' "
                                 "WHERE RecipeIngredient = 'Buttermilk'"
                              << by << QStringList{"Buttermilk|Milk", "Shallot|Onion"};
        }
    }
    void pairAddedAgainByHand() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QStringList, stored);
        TestEnv env;
        BrowseHost host;
        env.exec("INSERT INTO IngredientSubstitution VALUES ('Shallot', 'Onion'), ('Buttermilk', 'Milk')");
        w = frmRecipeSubstitutions::ShowWindow();
        elsewhere::change(env, by, change);
        // The list now shows this pair twice. Comparing texts would take the new row for the
        // loaded one, and after a deletion the pair would be lost.
        add(w, "Shallot", "Onion");
        w->cmdSave->click();
        w->cmdSave->click();  // a second save stores nothing again
        QStringList out;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM IngredientSubstitution"), env.cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext())
            out << rs.Text("RecipeIngredient") + "|" + rs.Text("SubstituteIngredient");
        out.sort();
        QCOMPARE(out, stored);
        QVERIFY(env.boxes().isEmpty());
    }
};

PANTROVA_TEST(TestFrmRecipeSubstitutions)
#include "tst_frmrecipesubstitutions.moc"
