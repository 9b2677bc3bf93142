/*
 * Drives the spell check dialog through its buttons and fields, and checks where it stops, what it
 * offers, what it writes to the dictionary and which messages come up. A fixture supplies the
 * folder, the text box and the dialog, and resets the word list state in modMain, which outlives a
 * single test. A check pauses at a reported word and goes on when a button is clicked, until it
 * runs out of text or Close ends it. Added words wait in memory and reach the file only when the
 * dialog closes, so the order of click, close and file read matters.
 */
#include "platform/data/settingsstore.h"
#include "core/clsRegistry.h"
#include "ui/frmCheck.h"
#include "core/modGlobals.h"
#include "core/modMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Matched in full by completions(), so a changed wording in the dialog shows up as a check that
// did not finish.
const QString kComplete = QStringLiteral("Spell check complete");

// A program folder with a small dictionary and a fresh spell checker state.
struct SpellFixture {
    // Declared first, so it is built before the box and the dialog and destroyed after them; the
    // constructor body can already ask it for the folder.
    TestEnv env{false};
    QPlainTextEdit box;
    frmCheck check;

    // A null array means no dictionary file at all, while an empty but non-null one still creates
    // an empty file. The globals in modMain are cleared as well, so words loaded by an earlier
    // test cannot answer for this one.
    explicit SpellFixture(const QByteArray& words = "the\r\ncat\r\ndog\r\n") {
        modMain::WordTree.reset();
        modMain::AddedWords.clear();
        modMain::DictionaryMissing = false;
        if (!words.isNull()) {
            QFile f(dictionary());
            if (f.open(QIODevice::WriteOnly)) f.write(words);
        }
    }
    // Clears the same three globals again, so a later test that uses modMain without this fixture
    // does not inherit its words.
    ~SpellFixture() {
        modMain::WordTree.reset();
        modMain::AddedWords.clear();
        modMain::DictionaryMissing = false;
    }
    QString dictionary() const { return env.folder() + "/dictionary.dic"; }
    // Raw bytes, so tests can compare line ends and code page as well as the words. A file that
    // cannot be opened gives an empty array, the same as an empty file.
    QByteArray dictionaryBytes() const {
        QFile f(dictionary());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The caret decides where the check begins, and 0 covers the text in reading order. SpellCheck
    // returns while the dialog is still open, which is what lets a test click its buttons
    // afterwards.
    void start(const QString& text, int caret = 0) {
        box.setPlainText(text);
        QTextCursor c = box.textCursor();
        c.setPosition(caret);
        box.setTextCursor(c);
        check.SpellCheck(&box);
    }
    // The word the dialog stopped at: where it is in the box and what the dialog shows.
    QString selected() const { return box.textCursor().selectedText(); }
    int selStart() const { return box.textCursor().selectionStart(); }
    QStringList suggestions() const {
        QStringList out;
        for (int i = 0; i < check.lstSuggestions->count(); ++i) out << check.lstSuggestions->item(i)->text();
        return out;
    }
    // The message boxes add up over the life of the fixture, so a second completed check gives 2,
    // not 1.
    int completions() const {
        int n = 0;
        for (const auto& b : env.boxes()) n += b.text == kComplete;
        return n;
    }
    // Presses Ignore until the check ends; the words reported, each with its position.
    QStringList ignoreToEnd() {
        QStringList reported;
        // The guard stops after 50 words, so a dialog that stays open fails the comparison instead
        // of hanging the run. The word is noted before the click because Ignore moves the
        // selection on.
        for (int guard = 0; guard < 50 && check.isVisible(); ++guard) {
            reported << QStringLiteral("%1@%2").arg(selected()).arg(selStart());
            check.cmdIgnore->click();
        }
        return reported;
    }
};
}  // namespace

// QTest runs the private slots one after the other and feeds a slot from its _data partner where
// there is one. The tests build their own SpellFixture, so no dialog, box or file carries over.
class TestFrmCheck : public QObject {
    Q_OBJECT
private slots:
    void capitalAfterFullStop() {
        SpellFixture f;
        QSignalSpy complete(&f.check, &frmCheck::CompleteSpellCheck);
        // Both reports concern a known word that lacks its capital at a sentence start. The second
        // is at 9: "the cat." fills 0 to 7 and the single space is 8.
        f.start("the cat. the dog");
        QVERIFY(f.check.isVisible());
        QCOMPARE(f.selected(), QStringLiteral("the"));
        QCOMPARE(f.selStart(), 0);
        QCOMPARE(f.check.txtWord->text(), QStringLiteral("the"));
        QCOMPARE(f.suggestions(), QStringList{"The"});
        QCOMPARE(f.check.txtChangeTo->text(), QStringLiteral("The"));
        // A known word that only lacks its capital offers neither Add nor Ignore All;
        // ignoreAllPassesForTheRunOnly shows Ignore All for an unknown word.
        QVERIFY(f.check.cmdAdd->isHidden());
        QVERIFY(f.check.cmdIgnoreAll->isHidden());

        f.check.cmdIgnore->click();
        QCOMPARE(f.selected(), QStringLiteral("the"));
        QCOMPARE(f.selStart(), 9);
        // No completion message yet, as the check is still waiting at the second word.
        QVERIFY(f.env.boxes().isEmpty());

        f.check.cmdIgnore->click();
        QVERIFY(!f.check.isVisible());
        QCOMPARE(complete.count(), 1);
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, kComplete);
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(boxes[0].title, QStringLiteral("Spell Check"));
        // Once the check is over, no word stays selected in the box.
        QCOMPARE(f.box.textCursor().selectionEnd() - f.box.textCursor().selectionStart(), 0);
    }

    // Which words a check from the start reports, in order, for texts around the sentence rule.
    void reports_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        // Expected entries read word@position, counted from 0. Only "the", "cat" and "dog" are in
        // the dictionary, so a known word in the list is there for its missing capital.
        QTest::newRow("one space after the stop") << "the cat. the dog" << QStringList{"the@0", "the@9"};
        QTest::newRow("two spaces lift the rule") << "the cat.  the dog" << QStringList{"the@0"};
        QTest::newRow("line break lifts the rule") << "The cat.\nthe dog" << QStringList{};
        QTest::newRow("word straight after the stop") << "The cat.the dog" << QStringList{"the@8"};
        QTest::newRow("... unless it ends the text") << "The cat.the" << QStringList{};
        QTest::newRow("unknown words") << "The cat sat" << QStringList{"sat@8"};
        QTest::newRow("empty text") << "" << QStringList{};
        QTest::newRow("no problem") << "The cat" << QStringList{};
        // The bracket lifts the capital rule for the first word but not the dictionary lookup:
        // "the" passes here, while "teh" in the next row is reported.
        QTest::newRow("bracket before the first word") << "(the cat)" << QStringList{};
        QTest::newRow("bracket before an unknown word") << "(teh cat)" << QStringList{"teh@1"};
        QTest::newRow("one-character first word passed over") << "x cat" << QStringList{};
        // 2nd and 12-inch pass although neither is in the dictionary, and so does a lone 0, while
        // 0abc in the next row is looked up and reported.
        QTest::newRow("numbers passed over") << "The 2nd 12-inch cat 0" << QStringList{};
        QTest::newRow("leading zero judged") << "The 0abc" << QStringList{"0abc@4"};
        // Hyphen, apostrophe and inner stops do not split a word. The stop that closes "e.g."
        // belongs to that word, so the "cat" after it is not held to the capital rule.
        QTest::newRow("x-ray, don't, e.g. one word each") << "The x-ray don't e.g. cat"
                                                            << QStringList{"x-ray@4", "don't@10", "e.g.@16"};
        QTest::newRow("accented letter stays in the word") << "The caf\u00e9 cat" << QStringList{"caf\u00e9@4"};
    }
    void reports() {
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        SpellFixture f;
        f.start(text);
        // Joined into one string, so a mismatch prints both whole lists.
        QCOMPARE(f.ignoreToEnd().join(", "), reported.join(", "));
        QCOMPARE(f.completions(), 1);
    }

    // Words with letters outside A-Z are judged whole, from a dictionary in either code page.
    void accentedWords_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reported");
        // The same five words in two encodings. In the second list a byte such as E9 is followed
        // by a plain letter or a line end, which is not valid UTF-8.
        const QByteArray utf8("Cr\xc3\xa8me\r\ncaf\xc3\xa9\r\n\xc3\xa9t\xc3\xa9\r\nl'\xc3\xa9t\xc3\xa9\r\nna\xc3\xafve\r\n");
        const QByteArray cp1252("Cr\xe8me\r\ncaf\xe9\r\n\xe9t\xe9\r\nl'\xe9t\xe9\r\nna\xefve\r\n");
        const QString text = QStringLiteral("Cr\u00e8me caf\u00e9 na\u00efve l'\u00e9t\u00e9");
        QTest::newRow("UTF-8 list, known words") << utf8 << text << QStringList{};
        QTest::newRow("Windows-1252 list, known words") << cp1252 << text << QStringList{};
        QTest::newRow("unknown accented words whole")
            << cp1252 << QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e caf\u00e8") << QStringList{"br\u00fbl\u00e9e@6", "caf\u00e8@13"};
        // The first word passes on the small entry, but the second fails against an entry written
        // with a capital: a small entry accepts a capital, not the reverse.
        QTest::newRow("capital entry is exact") << utf8 << QStringLiteral("Caf\u00e9 cr\u00e8me") << QStringList{"cr\u00e8me@5"};
        // The word is in the list, so the report at 6 comes only from the small letter after a
        // stop and one space.
        QTest::newRow("accented first letter needs its capital")
            << utf8 << QStringLiteral("Caf\u00e9. \u00e9t\u00e9") << QStringList{"\u00e9t\u00e9@6"};
        // e followed by a combining acute accent: one word, as the user sees it.
        QTest::newRow("combining accent") << QByteArray("cafe\xcc\x81\r\n") << QStringLiteral("Cafe\u0301 cafe\u0301x")
                                          << QStringList{"cafe\u0301x@6"};
        // The list holds the first word in small letters and the text has it with a capital, so
        // matching a capital to a small entry works outside Latin letters too.
        QTest::newRow("other alphabets") << QByteArray("\xd1\x81\xd1\x83\xd0\xbf\r\n")
                                         << QStringLiteral("\u0421\u0443\u043f \u0431\u043e\u0440\u0449")
                                         << QStringList{"\u0431\u043e\u0440\u0449@4"};
    }
    void accentedWords() {
        QFETCH(QByteArray, words);
        QFETCH(QString, text);
        QFETCH(QStringList, reported);
        SpellFixture f(words);
        f.start(text);
        QCOMPARE(f.ignoreToEnd().join(", "), reported.join(", "));
        QCOMPARE(f.completions(), 1);
    }

    // The capital offered for a small accented first letter.
    void accentedCapital() {
        // The list holds only the small form, in Windows-1252 bytes, so the capital offered is
        // made from the word and not read from the file.
        SpellFixture f("\xe9t\xe9\r\n");
        f.start(QStringLiteral("\u00e9t\u00e9"));
        QCOMPARE(f.selected(), QStringLiteral("\u00e9t\u00e9"));
        QCOMPARE(f.suggestions(), QStringList{QStringLiteral("\u00c9t\u00e9")});
    }

    // An accented word added to a Windows-1252 list is written in that code page and found
    // again by the next run's load.
    void addAccentedWordToWindows1252List() {
        SpellFixture f("the\r\ncaf\xe9\r\n");
        f.start(QStringLiteral("The caf\u00e9 cr\u00e8me"));
        QCOMPARE(f.selected(), QStringLiteral("cr\u00e8me"));
        // The last word of the text, so Add also ends the check, and the dialog closes and saves.
        f.check.cmdAdd->click();
        QCOMPARE(f.completions(), 1);
        QCOMPARE(f.dictionaryBytes(), QByteArray("the\r\ncaf\xe9\r\ncr\xe8me\r\n"));
        // Just the completion message, with no complaint about saving.
        QCOMPARE(f.env.boxes().size(), 1);
        // Drops the words held in memory; otherwise the next check could pass on them and prove
        // nothing about the file.
        modMain::WordTree.reset();
        f.start(QStringLiteral("The cr\u00e8me"));
        QCOMPARE(f.completions(), 2);
        QCOMPARE(f.env.boxes().size(), 2);
    }

    // A word that cannot be saved is not lost silently: the dialog says so when it closes,
    // and keeps it for the next close.
    void addedWordNotSaved() {
        SpellFixture f;
        // The folder "gone" does not exist yet, so both the load and the later save fail.
        SettingsStore::setValue("Settings", "DICT_PATH", f.env.folder() + "/gone/dictionary.dic");
        f.start("zest");
        QCOMPARE(f.selected(), QStringLiteral("zest"));
        QCOMPARE(f.suggestions(), QStringList{"Dictionary not found"});
        f.check.cmdAdd->click();
        const auto boxes = f.env.boxes();
        // Add ends the check, so the completion message comes first and the failed save on closing
        // comes second.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, kComplete);
        QCOMPARE(boxes[1].text, "The added words could not be saved to the dictionary " + f.env.folder() +
                                    "/gone/dictionary.dic: No such file or directory.");
        QCOMPARE(boxes[1].icon(), int(vbExclamation));
        QCOMPARE(boxes[1].title, QStringLiteral("Spell Check"));
        // The word stays pending and the flag stays set, which is what the next close needs to try
        // again.
        QCOMPARE(modMain::AddedWords, QStringList{"zest"});
        QVERIFY(f.check.DictionaryChanged);
        // Once the folder is there, the next close writes it.
        QVERIFY(QDir().mkpath(f.env.folder() + "/gone"));
        // "Zest" passes although there is still no file, because the added small entry accepts a
        // capital. The check therefore ends at once, and closing writes the word; the third box is
        // its one new message.
        f.start("Zest");
        QCOMPARE(f.env.boxes().size(), 3);
        QVERIFY(modMain::AddedWords.isEmpty());
        QVERIFY(!f.check.DictionaryChanged);
        QFile written(f.env.folder() + "/gone/dictionary.dic");
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("zest\r\n"));
    }

    // Started with the caret after the third word: the rest of the text first, then the start.
    void twoPassesFromCaret() {
        SpellFixture f;
        const QString text = "The aaa bbb ccc ddd eee";
        // Position 11 is the space after "bbb". The first pass reports 12, 16 and 20, the second
        // goes back for 4 and 8 and ends before "ccc" comes up again, and the two passes share one
        // completion message.
        f.start(text, 11);
        QCOMPARE(f.ignoreToEnd(), (QStringList{"ccc@12", "ddd@16", "eee@20", "aaa@4", "bbb@8"}));
        QCOMPARE(f.completions(), 1);
    }

    // A capital in an entry binds, a small letter does not: "Paris" rejects "paris", while "apple"
    // takes both "Apple" and "APPLE". "007" passes as a number despite its leading zeros, unlike
    // 0abc in reports_data, and blank text is not a correct word.
    void judging_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::newRow("capital entry, same word") << QByteArray("Paris\r\n") << "Paris" << true;
        QTest::newRow("capital entry, small word") << QByteArray("Paris\r\n") << "paris" << false;
        QTest::newRow("small entry, capital word") << QByteArray("apple\r\n") << "Apple" << true;
        QTest::newRow("small entry, upper word") << QByteArray("apple\r\n") << "APPLE" << true;
        QTest::newRow("number") << QByteArray("apple\r\n") << "007" << true;
        QTest::newRow("blank") << QByteArray("apple\r\n") << "  " << false;
        QTest::newRow("trimmed") << QByteArray("apple\r\n") << " apple " << true;
    }
    void judging() {
        QFETCH(QByteArray, words);
        QFETCH(QString, word);
        QFETCH(bool, correct);
        SpellFixture f(words);
        // IsCorrectWord is called without a running check, so the list is loaded by hand first.
        modMain::LoadWordList(f.dictionary());
        QCOMPARE(f.check.IsCorrectWord(word), correct);
    }

    void alternatives_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("equal but for case stands alone")
            << QByteArray("Paris\r\nparse\r\n") << "paris" << QStringList{"Paris"} << "Paris" << true;
        // "coot" shares one letter with "cut" and "cat" and two with "coat" and "cot"; "coat"
        // stands earlier, so it is chosen. The suggestions keep the order of the file.
        QTest::newRow("longest common start, earlier wins a tie")
            << QByteArray("cut\r\ncat\r\ncoat\r\ncot\r\n") << "coot" << QStringList{"cut", "cat", "coat", "cot"}
            << "coat" << true;
        // Case counts when the common start is measured: C and c share nothing, so "Cot" is listed
        // but the change field stays blank.
        QTest::newRow("nothing shares the first letter exactly")
            << QByteArray("Cot\r\n") << "cat" << QStringList{"Cot"} << "" << true;
        // With no entry to offer, a notice stands in a disabled list, and the word itself goes
        // into the change field.
        QTest::newRow("no node") << QByteArray("dog\r\n") << "cat" << QStringList{"No Suggestions"} << "cat" << false;
    }
    void alternatives() {
        QFETCH(QByteArray, words);
        QFETCH(QString, word);
        QFETCH(QStringList, list);
        QFETCH(QString, chosen);
        QFETCH(bool, enabled);
        SpellFixture f(words);
        modMain::LoadWordList(f.dictionary());
        // Starts blank, so the row that expects no chosen word does not depend on earlier text in
        // the field.
        f.check.txtChangeTo->clear();
        QVERIFY(f.check.ListAlternates(word));
        QCOMPARE(f.suggestions(), list);
        QCOMPARE(f.check.txtChangeTo->text(), chosen);
        QCOMPARE(f.check.lstSuggestions->isEnabled(), enabled);
    }

    void missingDictionary() {
        SpellFixture f(QByteArray{});  // no file
        f.start("The cat");
        QVERIFY(modMain::DictionaryMissing);
        // With no word list nothing is known, so even "The" is reported.
        QCOMPARE(f.selected(), QStringLiteral("The"));
        QCOMPARE(f.suggestions(), QStringList{"Dictionary not found"});
        QVERIFY(!f.check.lstSuggestions->isEnabled());
        // Add still works and creates the file when the dialog closes.
        f.check.cmdAdd->click();
        QCOMPARE(f.selected(), QStringLiteral("cat"));
        f.check.cmdClose->click();
        // Only "The" was added; "cat" was merely showing when Close was clicked, so it stays out
        // of the file.
        QCOMPARE(f.dictionaryBytes(), QByteArray("The\r\n"));
    }

    // A binary word list is told as a missing one, and nothing is written into it.
    void binaryDictionaryToldAsMissing() {
        // The length is passed because the data holds a zero byte, where a plain C string would
        // end: 5 bytes for the first line, 3 for "cat", 4 binary ones and 2 for the line end make
        // 14.
        const QByteArray words("the\r\ncat\x00\x01\x02\xff\r\n", 14);
        SpellFixture f(words);
        f.start("The cat");
        QVERIFY(modMain::DictionaryMissing);
        QCOMPARE(f.suggestions(), QStringList{"Dictionary not found"});
        f.check.cmdAdd->click();
        f.check.cmdClose->click();
        QCOMPARE(f.dictionaryBytes(), words);
        // The failed save is the only message, since Close cuts the check short before any
        // completion.
        QCOMPARE(f.env.boxes().size(), 1);
        QVERIFY(f.env.boxes().first().text.endsWith(": it holds no text."));
    }

    void typingFollowsList() {
        SpellFixture f("cue\r\ncow\r\ncaw\r\n");
        modMain::LoadWordList(f.dictionary());
        // "caw" in row 2 shares both letters with "ca", the other two only the first.
        f.check.ListAlternates("ca");
        QCOMPARE(f.check.lstSuggestions->currentRow(), 2);
        QCOMPARE(f.check.txtChangeTo->text(), QStringLiteral("caw"));
        // Setting the text fires the same change signal as typing. The match ignores case here, so
        // "CO" finds "cow" in row 1.
        f.check.txtChangeTo->setText("CO");
        QCOMPARE(f.check.lstSuggestions->currentRow(), 1);
        QCOMPARE(f.check.txtChangeTo->text(), QStringLiteral("CO"));  // typing is not overwritten
        f.check.txtChangeTo->setText("cu");
        QCOMPARE(f.check.lstSuggestions->currentRow(), 0);
        // No match leaves the list without a current row. That also makes the later
        // setCurrentRow(1) a real change, without which QListWidget sends no signal.
        f.check.txtChangeTo->setText("zz");
        QCOMPARE(f.check.lstSuggestions->currentRow(), -1);
        f.check.lstSuggestions->setCurrentRow(1);
        QCOMPARE(f.check.txtChangeTo->text(), QStringLiteral("cow"));
        f.check.txtWord->setText("kat");
        QTest::mouseDClick(f.check.txtWord, Qt::LeftButton);
        QCOMPARE(f.check.txtChangeTo->text(), QStringLiteral("kat"));
    }

    void ignoreAllPassesForTheRunOnly() {
        SpellFixture f;
        f.start("The zest and zest");
        QCOMPARE(f.selected(), QStringLiteral("zest"));
        QVERIFY(f.check.cmdIgnoreAll->isVisible());
        f.check.cmdIgnoreAll->click();
        QCOMPARE(f.selected(), QStringLiteral("and"));  // the second zest passes
        f.check.cmdIgnore->click();
        QCOMPARE(f.completions(), 1);
        // A later check of the same run passes it too; the file never gets it.
        f.start("The zest");
        QCOMPARE(f.completions(), 2);
        QCOMPARE(f.dictionaryBytes(), QByteArray("the\r\ncat\r\ndog\r\n"));
        // Words passed by Ignore All are kept out of AddedWords, so closing has nothing to write.
        QVERIFY(modMain::AddedWords.isEmpty());
    }

    void addWritesWhenClosed() {
        SpellFixture f;
        QSignalSpy beforeSave(&f.check, &frmCheck::BeforeSave);
        f.start("The zest and");
        f.check.cmdAdd->click();
        QVERIFY(f.check.DictionaryChanged);
        QCOMPARE(modMain::AddedWords, QStringList{"zest"});
        QCOMPARE(f.dictionaryBytes(), QByteArray("the\r\ncat\r\ndog\r\n"));  // not yet
        QCOMPARE(f.selected(), QStringLiteral("and"));
        f.check.cmdClose->click();
        // One close gives one BeforeSave, and the new word goes behind the old lines, which stay
        // as they were.
        QCOMPARE(beforeSave.count(), 1);
        QCOMPARE(f.dictionaryBytes(), QByteArray("the\r\ncat\r\ndog\r\nzest\r\n"));
        QVERIFY(!f.check.DictionaryChanged);
        QVERIFY(modMain::AddedWords.isEmpty());
        // Close before the end of the text brings no completion message, although the added word
        // is saved.
        QCOMPARE(f.completions(), 0);
    }

    void addExistingWord() {
        SpellFixture f;
        modMain::LoadWordList(f.dictionary());
        // A refused word returns false, tells the user and leaves neither a pending word nor the
        // changed flag. The list has to be loaded beforehand for the duplicate to be found.
        QVERIFY(!f.check.AddItem("cat"));
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("That item already exists"));
        QCOMPARE(f.env.boxes()[0].style, int(vbOKOnly));
        QVERIFY(modMain::AddedWords.isEmpty());
        QVERIFY(!f.check.DictionaryChanged);
        QVERIFY(f.check.AddItem("Cat"));  // entries are exact
    }

    // Change puts the text of the change field over the selected word, and the replacement is
    // judged before the check moves on: "dog" passes, so "sat" is next, while "sta" is reported in
    // its turn.
    void changeReplacesAndJudgesAgain() {
        SpellFixture f;
        f.start("The dgo sat");
        QCOMPARE(f.selected(), QStringLiteral("dgo"));
        QCOMPARE(f.suggestions(), QStringList{"dog"});
        f.check.cmdChange->click();
        QCOMPARE(f.box.toPlainText(), QStringLiteral("The dog sat"));
        QCOMPARE(f.selected(), QStringLiteral("sat"));
        // A replacement that is still wrong is reported again.
        f.check.txtChangeTo->setText("sta");
        f.check.cmdChange->click();
        QCOMPARE(f.box.toPlainText(), QStringLiteral("The dog sta"));
        QCOMPARE(f.selected(), QStringLiteral("sta"));
    }

    void changeCancelled() {
        SpellFixture f;
        // The signal passes a reference, so the veto reaches the dialog only because the slot runs
        // directly during the emit, as it does within one thread.
        connect(&f.check, &frmCheck::BeforeChange, this, [](bool& cancel) { cancel = true; });
        f.start("The dgo");
        f.check.cmdChange->click();
        QCOMPARE(f.box.toPlainText(), QStringLiteral("The dgo"));
        QCOMPARE(f.selected(), QStringLiteral("dgo"));
        QCOMPARE(f.check.txtWord->text(), QStringLiteral("dgo"));
    }

    // Other note windows hand in one-line boxes.
    void lineEditBox() {
        SpellFixture f;
        QLineEdit line("the dgo");
        // QLineEdit leaves its cursor at the end of the initial text; from 0 the check meets the
        // first word first.
        line.setCursorPosition(0);
        f.check.SpellCheck(&line);
        QCOMPARE(line.selectedText(), QStringLiteral("the"));
        f.check.cmdChange->click();
        QCOMPARE(line.text(), QStringLiteral("The dgo"));
        QCOMPARE(line.selectedText(), QStringLiteral("dgo"));
    }

    void windowPositionKept() {
        SpellFixture f;
        // Positions are stored in twips, 15 to a pixel: 3000 opens the dialog at x = 200, and a
        // move to 120, 90 is stored as 1800 and 1350.
        SettingsStore::setValue("WindowSettings", "SpellLeft", "3000");
        SettingsStore::setValue("WindowSettings", "SpellTop", "abc");  // no number: ignored
        f.start("The dgo");
        QCOMPARE(f.check.x(), 200);
        f.check.move(120, 90);
        f.check.cmdClose->click();
        QCOMPARE(SettingsStore::value("WindowSettings", "SpellLeft").value_or(""), QStringLiteral("1800"));
        QCOMPARE(SettingsStore::value("WindowSettings", "SpellTop").value_or(""), QStringLiteral("1350"));
        QCOMPARE(f.completions(), 0);
    }

    void absentPositionIs1000Twips() {
        SpellFixture f;
        f.start("The dgo");
        // Integer division, so the expected position is 66, 66.
        QCOMPARE(f.check.pos(), QPoint(1000 / 15, 1000 / 15));
    }
};
// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
PANTROVA_TEST(TestFrmCheck)
#include "tst_frmcheck.moc"
