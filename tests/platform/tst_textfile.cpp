/*
 * Checks how TextFile turns bytes into text and back, and how it adds a line to a file on disk.
 * Decoding settles on UTF-8 or Windows-1252 for the content as a whole. Encoding to Windows-1252
 * writes a question mark for a character the code page lacks, and a separate call tells whether
 * the text fits. The append test works on a real file in a temporary directory, with a file size
 * limit standing in for a full disk.
 */
#include "platform/files/textfile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    // What a file's bytes are taken as: UTF-8 when every byte sequence is valid UTF-8,
    // otherwise the whole file as Windows-1252.
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << true << QString();
        QTest::newRow("ASCII") << QByteArray("cat\r\ndog\r\n") << true << QStringLiteral("cat\r\ndog\r\n");
        QTest::newRow("UTF-8, two-byte letters") << QByteArray("caf\xc3\xa9 Cr\xc3\xa8me") << true
                                                 << QStringLiteral("caf\u00e9 Cr\u00e8me");
        QTest::newRow("UTF-8, euro sign") << QByteArray("\xe2\x82\xac 5") << true << QStringLiteral("\u20ac 5");
        QTest::newRow("UTF-8, outside the BMP") << QByteArray("\xf0\x9f\x8d\x8b") << true << QStringLiteral("\U0001F34B");
        // The BOM is not part of the decoded text. The literal is split after it because a hex
        // escape takes in the hex digits that follow, and c, a and f are hex digits.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf" "caf\xc3\xa9") << true << QStringLiteral("caf\u00e9");
        QTest::newRow("BOM only") << QByteArray("\xef\xbb\xbf") << true << QString();
        QTest::newRow("Windows-1252 letters") << QByteArray("caf\xe9 Cr\xe8me na\xefve") << false
                                              << QStringLiteral("caf\u00e9 Cr\u00e8me na\u00efve");
        QTest::newRow("Windows-1252 0x80-0x9F") << QByteArray("\x80 \x93quoted\x94 \x8a") << false
                                                << QStringLiteral("\u20ac \u201cquoted\u201d \u0160");
        // Windows-1252 gives 0x81 no character, so it becomes the control character of the same
        // number, U+0081, and not a replacement mark.
        QTest::newRow("Windows-1252 unassigned code") << QByteArray("a\x81z") << false << QStringLiteral("a\u0081z");
        QTest::newRow("cut-off sequence at the end") << QByteArray("caf\xc3") << false << QStringLiteral("caf\u00c3");
        // These two bytes would spell a slash (0x2F), which fits in one byte. UTF-8 forbids the
        // longer form, so the bytes are not valid.
        QTest::newRow("overlong encoding") << QByteArray("\xc0\xaf") << false << QStringLiteral("\u00c0\u00af");
        // The bytes work out to U+D800, a surrogate half, which UTF-8 may not hold. Read as
        // Windows-1252, the last byte, 0x80, is the euro sign.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false << QStringLiteral("\u00ed\u00a0\u20ac");
        // One stray byte makes the whole file Windows-1252, its UTF-8 pairs included.
        QTest::newRow("UTF-8 and one Windows-1252 byte") << QByteArray("caf\xc3\xa9 caf\xe9") << false
                                                         << QStringLiteral("caf\u00c3\u00a9 caf\u00e9");
        // A BOM does not settle the matter: the later 0xE9 makes the content invalid UTF-8, and
        // the three BOM bytes then come out as letters and signs.
        QTest::newRow("BOM then an invalid byte") << QByteArray("\xef\xbb\xbf" "caf\xe9") << false
                                                  << QStringLiteral("\u00ef\u00bb\u00bf" "caf\u00e9");
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, text);
        QCOMPARE(TextFile::IsValidUtf8(bytes), utf8);
        QCOMPARE(TextFile::Decode(bytes), text);
    }

    void windows1252_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("ASCII") << QStringLiteral("fennel") << QByteArray("fennel") << true;
        // The last e is written as \x65 because a plain e after \xe9 would be read as one more
        // digit of that escape.
        QTest::newRow("Latin-1 letters") << QStringLiteral("cr\u00e8me br\u00fbl\u00e9e") << QByteArray("cr\xe8me br\xfbl\xe9\x65")
                                         << true;
        QTest::newRow("0x80-0x9F signs") << QStringLiteral("\u20ac\u2019\u0153") << QByteArray("\x80\x92\x9c") << true;
        // The text has its own question mark and still fits, so a question mark in the encoded
        // bytes cannot serve as the sign of a loss.
        QTest::newRow("a question mark stays one") << QStringLiteral("why?") << QByteArray("why?") << true;
        QTest::newRow("Polish letter") << QStringLiteral("\u017curek") << QByteArray("?urek") << false;
        QTest::newRow("CJK") << QStringLiteral("\u65e5\u672c") << QByteArray("??") << false;
    }
    void windows1252() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        QCOMPARE(TextFile::EncodeWindows1252(text), bytes);
        QCOMPARE(TextFile::FitsWindows1252(text), fits);
        // The way back is checked just for texts that fit, since "?urek" can no longer give the
        // Polish letter.
        if (fits) QCOMPARE(TextFile::DecodeWindows1252(bytes), text);
    }

    // A line added to a file (a tip, a search remembered) keeps its code page, and on a disk
    // that takes nothing more, or the line only in part, the file stays as it was and the caller
    // learns that nothing was added.
    void appendLine_data() {
        QTest::addColumn<QByteArray>("older");  // "<missing>": no file
        QTest::addColumn<int>("room");          // 0: no limit
        QTest::addColumn<QByteArray>("after");  // "" where nothing is added
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\r\n") << 0 << QByteArray("caf\xc3\xa9\r\nCr\xc3\xa8me\r\n");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n") << 0 << QByteArray("caf\xe9\r\nCr\xe8me\r\n");
        // With no older bytes to take a code page from, the new file is written as UTF-8.
        QTest::newRow("no file") << QByteArray("<missing>") << 0 << QByteArray("Cr\xc3\xa8me\r\n");
        QTest::newRow("the disk full at once") << QByteArray("caf\xc3\xa9\r\n") << 1 << QByteArray();
        QTest::newRow("the disk full part way") << QByteArray("caf\xc3\xa9\r\n") << 10 << QByteArray();
    }
    void appendLine() {
        QFETCH(QByteArray, older);
        QFETCH(int, room);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tips.txt");
        std::optional<OlderFile> kept;
        if (older != "<missing>") kept.emplace(path, older);
        bool added = false;
        {
            // The limit object lives just for this one call, so reading the file back and
            // reporting a failure happen after its end.
            FileSizeLimit disk(room);
            added = TextFile::AppendLine(path, QStringLiteral("Cr\u00e8me"));
        }
        QCOMPARE(added, !after.isEmpty());
        if (after.isEmpty()) {
            // This reads kept without testing it, so a row that expects nothing to be added must
            // also give an older file.
            QVERIFY2(kept->damage().isEmpty(), qPrintable(kept->damage()));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), after);
        }
    }
};
PANTROVA_TEST(TestTextFile)
#include "tst_textfile.moc"
