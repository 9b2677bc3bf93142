/*
 * Checks the version comparison, the web fetch and the download of a data file against a small web
 * server inside the test process. LoopbackServer picks its answer by the path asked for and keeps
 * the requests, so a test can see what was sent or that nothing was. The connection check is
 * replaced by a hook that init sets before each test and cleanup takes away, so results do not
 * depend on the machine being on line. Registry addresses are pointed at the server before the
 * code that reads them is called.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/modUpdate.h"
#include "platform/base/vberror.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/loopbackweb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {
// A loopback web server: each path answers its own way; requests are kept.
class LoopbackServer : public QObject {
public:
    QTcpServer server;
    QList<QByteArray> requests;

    LoopbackServer() {
        // With no port given the system picks a free one; url() reads it back, so test runs side
        // by side do not clash.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    const QByteArray request = socket->readAll();
                    requests << request;
                    // The second word of the request line is the path: "GET /long HTTP/1.1" gives
                    // "/long". value() gives an empty path if there is no second word, which ends
                    // in the 404 answer.
                    answer(socket, request.split(' ').value(1));
                });
            }
        });
    }
    QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }

private:
    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    void answer(QTcpSocket* socket, const QByteArray& path) {
        if (path == "/Update.dat") {
            socket->write(ok("0%%7%%15"));
        } else if (path == "/pieces") {
            const QByteArray body = "first part, second part";
            // The length announced is that of the whole body, 23 bytes, but only the first 10 are
            // sent now. A client that stops at the first piece would return "first part".
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\nfirst part");
            // The socket is the timer's context, so nothing is written if it is gone by then.
            // Returning here skips the disconnect below, which would end the answer before its
            // second piece.
            QTimer::singleShot(50, socket, [socket] { socket->write(", second part"); });
            return;
        } else if (path == "/long") {
            socket->write(ok(QByteArray(1500, 'x')));
        } else if (path == "/Substitute.dat") {
            socket->write(ok("\"butter\",\"margarine\"\r\n"));
        } else if (path == "/silent") {
            // The connection stays open without an answer, so the client can only end by its own
            // timeout.
            return;  // never answers
        } else {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        }
        // Closes only after the bytes already written have been sent.
        socket->disconnectFromHost();
    }
};
}  // namespace

class TestUpdate : public QObject {
    Q_OBJECT
private slots:
    void init() { modUpdate::SetConnectedHook([] { return true; }); }
    // Runs after a failed test as well, so neither the off-line hook nor the short timeout reaches
    // the next test.
    void cleanup() {
        modUpdate::SetConnectedHook({});
        modUpdate::SetTimeout(0);
    }

    void isNewerVersion_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("newer");
        QTest::newRow("major") << "1%%0%%0" << true;
        QTest::newRow("same") << "0%%7%%14" << false;
        QTest::newRow("minor") << "0%%8%%0" << true;
        QTest::newRow("revision") << "0%%7%%15" << true;
        QTest::newRow("older revision") << "0%%7%%9" << false;
        // Compared as texts, "100" would come before "14"; as numbers it is newer.
        QTest::newRow("numbers, not texts") << "0%%7%%100" << true;
        // Blanks inside a number are dropped too: "1 5" reads as 15, one above the 14 compared
        // with.
        QTest::newRow("blanks and line ends") << " 0 %%\t7%%1 5\r\n" << true;
        // Reading gives 13, which is older than 14. Skipping the letters instead would give 1399
        // and a false update.
        QTest::newRow("reading stops at a letter") << "0%%7%%13abc99" << false;
        // The numbers alone would be newer, so the reply has to be recognised as an error page
        // before they are compared.
        QTest::newRow("error page 404") << "<h1>404</h1> 9%%9%%9" << false;
        QTest::newRow("Not Found") << "9%%9%%9 NOT FOUND" << false;
        QTest::newRow("blank reply") << QString(1000, ' ') << false;
        // Major 1 would be newer than 0, but a reply without all three parts is not accepted.
        QTest::newRow("two parts") << "1%%0" << false;
        QTest::newRow("no number counts 0") << "x%%7%%0" << false;
    }
    void isNewerVersion() {
        QFETCH(QString, reply);
        QFETCH(bool, newer);
        QCOMPARE(modUpdate::IsNewerVersion(reply, 0, 7, 14), newer);
    }

    void fetches() {
        TestEnv env;
        LoopbackServer web;
        modGlobals::Registry().UpdateUrl(web.url("/Update.dat"));
        // This call compares with the program's own version, so the expected answer still fits
        // when that version changes. The text is the one the server gives for /Update.dat.
        const bool expected = modUpdate::IsNewerVersion("0%%7%%15");
        QCOMPARE(modUpdate::CheckForUpdate(), expected);
        QCOMPARE(modUpdate::LastFetchError(), QString());
        QVERIFY(web.requests.last().contains("User-Agent: Pantrova Update Check\r\n"));

        // A reply in pieces is read whole; a page is padded with blanks.
        const QString page = modUpdate::GetWebPage(web.url("/pieces"));
        // The padded length also holds for a failed fetch, which gives a page of blanks only, as
        // checked further down.
        QCOMPARE(page.size(), modUpdate::WebPageLength);
        QVERIFY(page.startsWith("first part, second part   "));
        QCOMPARE(page.trimmed(), QString("first part, second part"));

        // Longer than asked: cut there.
        QCOMPARE(modUpdate::Fetch(web.url("/long"), 1000), QByteArray(1000, 'x'));

        // Failures give nothing and say why.
        QCOMPARE(modUpdate::Fetch(web.url("/missing"), 1000), QByteArray());
        QVERIFY2(modUpdate::LastFetchError().contains("404"), qPrintable(modUpdate::LastFetchError()));
        QCOMPARE(modUpdate::GetWebPage(web.url("/missing")), QString(modUpdate::WebPageLength, ' '));

        // Kept as a named object so that it lives through the fetch below.
        const RefusingPort closed;
        const quint16 port = closed.port();
        QVERIFY(port);
        QCOMPARE(modUpdate::Fetch(QString("http://127.0.0.1:%1/x").arg(port), 1000), QByteArray());
        QVERIFY(!modUpdate::LastFetchError().isEmpty());

        // Set only now, so that the delayed second piece of /pieces is fetched under the normal
        // timeout.
        modUpdate::SetTimeout(300);
        QCOMPARE(modUpdate::Fetch(web.url("/silent"), 1000), QByteArray());
        QCOMPARE(modUpdate::LastFetchError(), QString("The server did not answer in time."));

        QCOMPARE(modUpdate::Fetch(QString(), 1000), QByteArray());
        QCOMPARE(modUpdate::LastFetchError(), QString("No server address is set."));

        // Off line: no request is made.
        const int before = web.requests.size();
        modUpdate::SetConnectedHook([] { return false; });
        QVERIFY(!modUpdate::CheckForUpdate());
        QCOMPARE(modUpdate::LastFetchError(), QString("The computer is not connected to the internet."));
        // An unchanged count shows that the connection check comes before any request is sent.
        QCOMPARE(web.requests.size(), before);
    }

    void dataFile() {
        TestEnv env;
        LoopbackServer web;
        QCOMPARE(modUpdate::DownloadDataFile(1), QString());  // no address set
        modGlobals::Registry().SubstituteUrl(web.url("/Substitute.dat"));
        const QString path = modUpdate::DownloadDataFile(1);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\"butter\",\"margarine\"\r\n"));
        // The downloaded file is left for the caller, so the test deletes it.
        file.remove();
        QCOMPARE(modUpdate::DownloadDataFile(2), QString());
    }

    // A downloaded list the disk cannot take whole is no list: the caller learns why, and no
    // part of it is left to be read.
    void dataFileOnAFullDisk_data() { addFullDiskRows(10); }
    void dataFileOnAFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        LoopbackServer web;
        modGlobals::Registry().SubstituteUrl(web.url("/Substitute.dat"));
        // The name has to match the one the download uses, process number included; otherwise the
        // check at the end that no file is left would pass without proving anything.
        const QString path = QDir(QDir::tempPath()).filePath(
            QStringLiteral("Substitute-%1.dat").arg(QCoreApplication::applicationPid()));
        QString why, got;
        {
            // The limit lasts only for this block, so the checks after it run without it. A write
            // beyond a file size limit fails with EFBIG, the error looked for in the message
            // below.
            FileSizeLimit disk(room);
            try {
                got = modUpdate::DownloadDataFile(1);
            } catch (const VbError& e) {
                why = e.description();
            }
        }
        // This holds both for an exception and for an empty return, so it is the message below
        // that shows the failure was reported.
        QCOMPARE(got, QString());
        QVERIFY2(why.startsWith("The downloaded substitution list could not be stored in ") &&
                     why.contains(toldWriteError(EFBIG)),
                 qPrintable(why));
        QVERIFY(!QFile::exists(path));
    }

    void testDialUpSaysOnce() {
        TestEnv env;
        // The hook set by init answers that there is a connection, so this call gives the first of
        // the two boxes.
        modUpdate::TestDialUp();
        modUpdate::SetConnectedHook([] { return false; });
        modUpdate::TestDialUp();
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes().at(0).text, QString("You're Connected!"));
        QCOMPARE(env.boxes().at(1).text, QString("You're Disconnected!"));
    }
};
PANTROVA_TEST(TestUpdate)

#include "tst_update.moc"
