/*
 * Checks the spelling dictionary from word codes up to the file on disk: how a word becomes a
 * four-character code, how the tree groups words under codes, and how modMain loads the word list
 * and appends added words to it. The file tests write exact bytes into a TestEnv folder, call the
 * load or save, then compare tree nodes or the raw bytes left behind. They share modMain's
 * WordTree, AddedWords and DictionaryMissing, so init must reset these before each test and data
 * row.
 */
#include "core/SoundexCode.h"
#include "core/clsWordTree.h"
#include "core/modMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Truncate lets a test write the same path again with shorter content. A failed check here returns
// from this helper only; the calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}
// A file that cannot be opened reads the same as an empty one. The tests compare the result with
// non-empty bytes only, so a file that was never written still fails them.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}
// A missing tree and an unknown code both give an empty list, so a failed load shows up as a
// failed comparison instead of a null pointer access.
QStringList node(const QString& code) {
    const QStringList* n = modMain::WordTree ? modMain::WordTree->GetCodeNode(code) : nullptr;
    return n ? *n : QStringList();
}
}  // namespace

class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    // Some tests end with a word still queued or the missing flag set, as saveFailureKeepsQueue
    // and loadMissingFile do in part; without this reset, later tests would start from that state.
    void init() {
        modMain::WordTree.reset();
        modMain::AddedWords.clear();
        modMain::DictionaryMissing = false;
    }

    void soundex_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("code");
        QTest::newRow("Hello") << "Hello" << "H400";
        QTest::newRow("apple") << "apple" << "A140";
        // A letter equal to the one just before it adds nothing: the second l of Lloyd is skipped
        // and d gives the 3. In the same way, the double l of Hello gives a single 4.
        QTest::newRow("Lloyd: same letter skipped") << "Lloyd" << "L300";
        // Only equal letters are merged, not different letters with equal codes. Here c, k and s
        // each give a 2, which fills the code before n is reached. Common Soundex would merge them
        // and give J250, so a library routine cannot simply replace SoundexCode.
        QTest::newRow("Jackson: C and K both coded") << "Jackson" << "J222";
        QTest::newRow("Pfister: F after P coded") << "Pfister" << "P123";
        QTest::newRow("e.g.") << "e.g." << "E200";
        QTest::newRow("x-ray") << "x-ray" << "X600";
        QTest::newRow("one letter") << "a" << "A000";
        // The code of an empty word has its blank at the end, after the zeros. In the next row the
        // blank comes first, because the word's own first character leads the code.
        QTest::newRow("empty") << "" << "000 ";
        QTest::newRow("leading space") << " apple" << " 140";
        QTest::newRow("stops after three digits") << "Tymczak" << "T522";
        // The vowels keep the b's apart, so the second and third each give a 1, and a zero fills
        // the last place.
        QTest::newRow("vowel between equal letters") << "Bobob" << "B110";
        QTest::newRow("digits not coded") << "b2b" << "B100";
        QTest::newRow("accented letter not coded") << "caf\u00e9s" << "C120";
    }
    void soundex() {
        QFETCH(QString, word);
        QFETCH(QString, code);
        QCOMPARE(SoundexCode(word), code);
        QCOMPARE(SoundexCode(word).size(), 4);
    }

    // Count is the number of codes, not of words: four additions give 2. A node keeps its words in
    // the order added, repeats included, and a code that was never added gives a null pointer.
    void wordTree() {
        clsWordTree tree;
        for (const char* w : {"cat", "cot", "dog", "cat"}) tree.Add(SoundexCode(QString::fromLatin1(w)), QString::fromLatin1(w));
        QCOMPARE(tree.Count(), 2);
        QCOMPARE(*tree.GetCodeNode(QStringLiteral("C300")), (QStringList{"cat", "cot", "cat"}));
        QCOMPARE(*tree.GetCodeNode(QStringLiteral("D200")), QStringList{"dog"});
        QVERIFY(tree.GetCodeNode(QStringLiteral("X000")) == nullptr);
    }

    // The file's lines, in file order, whatever line ends and code page it has.
    void load_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("c300");
        QTest::addColumn<int>("nodes");
        // The closing line end finishes the last line and does not begin an empty one. Three words
        // give two nodes, because cat and cot share C300 and dog has D200.
        QTest::newRow("CR LF, ends with CR LF") << QByteArray("cat\r\ncot\r\ndog\r\n") << QStringList{"cat", "cot"} << 2;
        QTest::newRow("last line without CR LF") << QByteArray("cat\r\ndog\r\ncot") << QStringList{"cat", "cot"} << 2;
        QTest::newRow("same line twice") << QByteArray("cat\r\ncat\r\n") << QStringList{"cat", "cat"} << 1;
        // The third node belongs to the empty line, which is filed under the code of an empty
        // word, beside C300 and D200.
        QTest::newRow("empty line is an entry") << QByteArray("cat\r\n\r\ndog\r\n") << QStringList{"cat"} << 3;
        QTest::newRow("bare LF") << QByteArray("cat\ncot\ndog\n") << QStringList{"cat", "cot"} << 2;
        // Neither the capital nor the trailing blank changes the code, so both lines land in C300,
        // each with its text untouched.
        QTest::newRow("case and blanks kept") << QByteArray("Cat \r\ncat\r\n") << QStringList{"Cat ", "cat"} << 1;
    }
    void load() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, c300);
        QFETCH(int, nodes);
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        writeFile(path, bytes);
        modMain::LoadWordList(path);
        QVERIFY(!modMain::DictionaryMissing);
        // The node count catches stray entries, such as an extra empty line, that would not show
        // in the C300 node.
        QCOMPARE(modMain::WordTree->Count(), nodes);
        QCOMPARE(node("C300"), c300);
    }

    void loadCodePages() {
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        // A lone 0xE9 followed by CR is not valid UTF-8, so the file has to be read as
        // Windows-1252, where that byte is é. The second file spells the same letter as the UTF-8
        // pair C3 A9.
        writeFile(path, QByteArray("caf\xe9\r\nna\xefve\r\n"));
        modMain::LoadWordList(path);
        QCOMPARE(node(SoundexCode(QString::fromUtf8("caf\u00e9"))), QStringList{QString::fromUtf8("caf\u00e9")});
        writeFile(path, QByteArray("caf\xc3\xa9\r\n"));
        modMain::LoadWordList(path);
        // Exactly one entry is expected, which also shows that a second load replaces the earlier
        // words instead of adding to them.
        QCOMPARE(node(SoundexCode(QString::fromUtf8("caf\u00e9"))), QStringList{QString::fromUtf8("caf\u00e9")});
    }

    // Lines that meet the 64 KiB block size of older readers come out whole.
    void loadAcrossBlockBoundary_data() {
        QTest::addColumn<int>("filler");
        // With a filler of n bytes, the CR is at offset n, the LF at n + 1 and apple starts at n +
        // 2. So 65534 puts the first letter of apple at offset 65536, the start of the second
        // block.
        QTest::newRow("line begins at byte 65536") << 65534;
        QTest::newRow("CR last byte of a block, LF first of the next") << 65535;
        QTest::newRow("LF last byte of a block") << 65533;
    }
    void loadAcrossBlockBoundary() {
        QFETCH(int, filler);
        TestEnv env(false);
        // One long filler line, its CR LF, then "apple".
        QByteArray bytes(filler, 'x');
        bytes += "\r\napple\r\n";
        const QString path = env.folder() + "/dictionary.dic";
        writeFile(path, bytes);
        modMain::LoadWordList(path);
        QCOMPARE(node("A140"), QStringList{"apple"});
        // One node is the filler's, the other apple's. If a CR and LF in different blocks were
        // taken for two line ends, the empty line between them would make a third node.
        QCOMPARE(modMain::WordTree->Count(), 2);
    }

    void loadMissingFile() {
        TestEnv env(false);
        // The tree starts with a word in it, so the count of 0 further down proves that a failed
        // load drops the old words.
        modMain::WordTree = std::make_unique<clsWordTree>();
        modMain::WordTree->Add("C300", "cat");
        // Caught by hand because the error's number and source are checked too. QFAIL returns from
        // the test, so it takes effect only when the load throws nothing.
        try {
            modMain::LoadWordList(env.folder() + "/none.dic");
            QFAIL("no error");
        } catch (const SpellCheckerError& e) {
            QCOMPARE(e.number(), 53L);
            QCOMPARE(e.source(), QStringLiteral("SpellChecker"));
        }
        QVERIFY(modMain::DictionaryMissing);
        // After a failed load the tree is empty but not null, so code that looks words up can
        // still use the pointer.
        QVERIFY(modMain::WordTree);
        QCOMPARE(modMain::WordTree->Count(), 0);
        // The next good load clears the flag.
        writeFile(env.folder() + "/d.dic", "cat\r\n");
        modMain::LoadWordList(env.folder() + "/d.dic");
        QVERIFY(!modMain::DictionaryMissing);
    }

    void leadingSpaceNeverMatches() {
        TestEnv env(false);
        writeFile(env.folder() + "/d.dic", " apple\r\n");
        modMain::LoadWordList(env.folder() + "/d.dic");
        // The blank becomes the first character of the code, so the entry sits under " 140", while
        // a lookup for "apple" goes to A140 and finds nothing.
        QCOMPARE(node(" 140"), QStringList{" apple"});
        QCOMPARE(node("A140"), QStringList{});
    }

    // Added words go to the end of the file in the file's own code page, and read back as typed.
    void saveAppends_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("after");
        const QStringList plain{"fennel", "sumac"};
        // The euro sign is one byte, 80, in Windows-1252 but three, E2 82 AC, in UTF-8, so the
        // rows below show which encoding was written. When adding words, keep the letter after a
        // \x escape from being a hex digit, since C++ would read it as part of the escape.
        const QStringList accented{QStringLiteral("cr\u00e8me"), QStringLiteral("\u20acuro")};
        QTest::newRow("missing file is created") << false << QByteArray() << plain << QByteArray("fennel\r\nsumac\r\n");
        QTest::newRow("appended after CR LF") << true << QByteArray("cat\r\n") << plain
                                              << QByteArray("cat\r\nfennel\r\nsumac\r\n");
        // The save has to add the missing line end first, or the old and new words would run
        // together as "catfennel".
        QTest::newRow("last line without CR LF kept whole")
            << true << QByteArray("cat") << plain << QByteArray("cat\r\nfennel\r\nsumac\r\n");
        QTest::newRow("Windows-1252 file stays so")
            << true << QByteArray("caf\xe9\r\n") << plain << QByteArray("caf\xe9\r\nfennel\r\nsumac\r\n");
        // The lone E9 already in the file marks it as Windows-1252, so the new words must be
        // written in it as well. UTF-8 bytes here would leave one file in two encodings.
        QTest::newRow("accented words to a Windows-1252 file")
            << true << QByteArray("caf\xe9\r\n") << accented << QByteArray("caf\xe9\r\ncr\xe8me\r\n\x80uro\r\n");
        QTest::newRow("accented words to a UTF-8 file")
            << true << QByteArray("caf\xc3\xa9\r\n") << accented
            << QByteArray("caf\xc3\xa9\r\ncr\xc3\xa8me\r\n\xe2\x82\xacuro\r\n");
        QTest::newRow("accented words to a new file")
            << false << QByteArray() << accented << QByteArray("cr\xc3\xa8me\r\n\xe2\x82\xacuro\r\n");
        // Plain ASCII bytes are the same in both encodings and so decide nothing; UTF-8 is then
        // used, as for a new file.
        QTest::newRow("accented words to an ASCII file")
            << true << QByteArray("cat\r\n") << accented << QByteArray("cat\r\ncr\xc3\xa8me\r\n\xe2\x82\xacuro\r\n");
    }
    void saveAppends() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QStringList, words);
        QFETCH(QByteArray, after);
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        if (exists) writeFile(path, before);
        modMain::AddedWords = words;
        // SaveAddedWords returns the text meant for the user, and an empty string means success.
        QCOMPARE(modMain::SaveAddedWords(path), QString());
        QCOMPARE(readFile(path), after);
        QVERIFY(modMain::AddedWords.isEmpty());
        // Reading the file back shows that the loader picks the same encoding the save used; the
        // byte comparison alone would not show that.
        modMain::LoadWordList(path);
        for (const QString& word : words) QVERIFY2(node(SoundexCode(word)).contains(word), qPrintable(word));
    }

    // A word is stored as a name is: without blanks at its ends, and blanks alone never.
    void savedWordsTrimmed() {
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        writeFile(path, "cat\r\n");
        // Four queued words give two lines: fennel loses its blank and tab, sumac its no-break
        // space, and the two entries made of blanks alone are dropped without a message.
        modMain::AddedWords = {QStringLiteral(" fennel\t"), QStringLiteral("\t"), QString(QChar(0x00A0)) + "sumac",
                               QStringLiteral("  ")};
        QCOMPARE(modMain::SaveAddedWords(path), QString());
        QCOMPARE(readFile(path), QByteArray("cat\r\nfennel\r\nsumac\r\n"));
        QVERIFY(modMain::AddedWords.isEmpty());
    }

    // A word a Windows-1252 file has no code for is not written as "?": the user is told.
    void wordTheCodePageCannotHold() {
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        writeFile(path, "caf\xe9\r\n");
        // Windows-1252 has no code for ż, while fennel fits. The mix shows that one word that
        // cannot be stored does not hold back the others.
        modMain::AddedWords = QStringList{"fennel", QStringLiteral("\u017curek")};
        const QString told = modMain::SaveAddedWords(path);
        QCOMPARE(told, "The dictionary " + path +
                           QStringLiteral(" is kept in the Windows-1252 code page, which cannot hold these added words: "
                                          "\u017curek. They were not saved."));
        QCOMPARE(readFile(path), QByteArray("caf\xe9\r\nfennel\r\n"));
        // The refused word leaves the queue too, so a later save does not report it again. This
        // differs from a file that cannot be written, where the whole queue is kept.
        QVERIFY(modMain::AddedWords.isEmpty());
    }

    void twoSavesAppendOnce() {
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        modMain::AddedWords = QStringList{"fennel"};
        modMain::SaveAddedWords(path);
        modMain::AddedWords = QStringList{"sumac"};
        modMain::SaveAddedWords(path);
        // The queue is empty after the second save, so this third call must leave the file as it
        // is.
        modMain::SaveAddedWords(path);
        QCOMPARE(readFile(path), QByteArray("fennel\r\nsumac\r\n"));
        // Non-ASCII words are written as UTF-8 to a UTF-8 (or new) file and read back.
        modMain::AddedWords = QStringList{QString::fromUtf8("cr\u00e8me")};
        modMain::SaveAddedWords(path);
        modMain::LoadWordList(path);
        // Neither e nor è is coded, so "creme" and "crème" both give C650, and the plain spelling
        // finds the accented entry.
        QCOMPARE(node(SoundexCode("creme")), QStringList{QString::fromUtf8("cr\u00e8me")});
    }

    void saveFailureKeepsQueue() {
        TestEnv env(false);
        modMain::AddedWords = QStringList{"fennel"};
        const QString path = env.folder() + "/no/such/folder/dictionary.dic";
        // The save does not create missing folders. The message ends with the system's own reason
        // for the failure.
        QCOMPARE(modMain::SaveAddedWords(path),
                 "The added words could not be saved to the dictionary " + path + ": No such file or directory.");
        // The word stays queued, so it is not lost and a later save can try again. The failure is
        // told through the return value, and boxes stays empty.
        QCOMPARE(modMain::AddedWords, QStringList{"fennel"});
        QVERIFY(env.boxes().isEmpty());
    }

    // An empty or binary file is no word list: it counts as missing, and added words are not
    // written into a binary one.
    void damagedFileCountsAsMissing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("");
        // The length is given because the bytes include a zero, at which QByteArray would
        // otherwise stop after five. The 18 counts every byte, escapes as one each, and must
        // change with the text.
        QTest::newRow("binary") << QByteArray("cat\r\n\x00\x01\x02\x03\xff\xfe\r\ndog\r\n", 18);
    }
    void damagedFileCountsAsMissing() {
        QFETCH(QByteArray, bytes);
        TestEnv env(false);
        const QString path = env.folder() + "/dictionary.dic";
        writeFile(path, bytes);
        QVERIFY(!modMain::DictionaryReadable(path));
        QVERIFY_THROWS_EXCEPTION(SpellCheckerError, modMain::LoadWordList(path));
        QVERIFY(modMain::DictionaryMissing);
        QCOMPARE(modMain::WordTree->Count(), 0);
        if (bytes.isEmpty()) return;  // an empty list takes added words as a new one does
        modMain::AddedWords = QStringList{"fennel"};
        QCOMPARE(modMain::SaveAddedWords(path),
                 "The added words could not be saved to the dictionary " + path + ": it holds no text.");
        // The refused save must leave the binary file byte for byte as it was and keep the word
        // queued.
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(modMain::AddedWords, QStringList{"fennel"});
        modMain::AddedWords.clear();
    }

    // A file that is there but cannot be read counts as missing, as the user is told.
    void unreadableFileCountsAsMissing() {
        TestEnv env(false);
        // A folder bearing the dictionary's name exists but cannot be opened as a file, which
        // gives an unreadable path whatever rights the user has.
        const QString folder = env.folder() + "/dictionary.dic";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!modMain::DictionaryReadable(folder));
        QVERIFY_THROWS_EXCEPTION(SpellCheckerError, modMain::LoadWordList(folder));
        QVERIFY(modMain::DictionaryMissing);

        const QString locked = env.folder() + "/locked.dic";
        writeFile(locked, "cat\r\n");
        QVERIFY(modMain::DictionaryReadable(locked));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        // An account such as root can read the file despite its permissions, so the rest of the
        // test could not hold there and is skipped. The part with the folder has already run by
        // then.
        if (QFile f(locked); f.open(QIODevice::ReadOnly)) QSKIP("this user reads any file");
        QVERIFY(!modMain::DictionaryReadable(locked));
        try {
            modMain::LoadWordList(locked);
            QFAIL("no error");
        } catch (const SpellCheckerError& e) {
            // A file that exists but cannot be read gives 75, while a file that is not there gives
            // 53 in loadMissingFile, so callers can tell the two apart.
            QCOMPARE(e.number(), 75L);
        }
        QVERIFY(modMain::DictionaryMissing);
        modMain::AddedWords = QStringList{"fennel"};
        // The owner may still write to this file, yet the save has to fail and keep the queue.
        // Only the start of the message is compared, which leaves the reason after the path open.
        QVERIFY(modMain::SaveAddedWords(locked).startsWith("The added words could not be saved to the dictionary "));
        QCOMPARE(modMain::AddedWords, QStringList{"fennel"});
    }
};
PANTROVA_TEST(TestDictionary)
#include "tst_dictionary.moc"
