/*
 * Runs the recipe centre form against a small web server on the loopback interface and checks what
 * it shows, what it asks for and what it opens. The addresses go into the registry settings and
 * the hooks are set before Load; the tests then call the click handlers directly and look at the
 * widgets straight after. The server lives in the test's own thread, so a handler has to keep the
 * event loop running until its reply is in. Failures are covered too: a refused port, a missing
 * address and no connection.
 */
#include "core/clsRegistry.h"
#include "exchange/frmRecipeCenterWebsite.h"
#include "exchange/modUpdate.h"
#include "platform/system/shellopen.h"
#include "tests/support/loopbackweb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPushButton>
#include <QLineEdit>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {
// The recipe centre on the loopback interface: a home page with the session values and a
// result page of three recipes; every request is kept.
class RecipeCenter : public QObject {
public:
    QTcpServer server;
    // Paths in order of arrival, query included, so the tests can check both the number and the
    // sequence of fetches.
    QList<QByteArray> paths;

    RecipeCenter() {
        // No port is given, so the system picks a free one; url() reads it back afterwards.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // A request line reads "GET /path HTTP/1.1", so the part at index 1 is the
                    // path with its query.
                    const QByteArray path = socket->readAll().split(' ').value(1);
                    paths << path;
                    QByteArray body;
                    // The page spells the second session value WSDI, while the form's own requests
                    // send it on as WSID.
                    if (path == "/")
                        body = "<a href=\"/a.asp?UID=U1&x\"></a><a href=\"/b.asp?WSDI=W2&y\">";
                    else if (path.startsWith("/SearchResults.asp"))
                        for (int i = 1; i <= 3; ++i)
                            body += "<!-- Mini Recipe Card Begin --><td>PT:20&nbsp;min/</td><img src=\"pixel.gif\" a=1>x:::::"
                                    "Rich and creamy.</td><td>CT:1 hr</td><a MLID=1>Cheese Pie " +
                                    QByteArray::number(i) + "</a><a href=\"c.asp?RecID=7" + QByteArray::number(i) + "&\">";
                    // Content-Length tells the client where the body ends; it is counted after the
                    // body is complete.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the bytes still waiting have been written, so the reply is
                    // not cut short.
                    socket->disconnectFromHost();
                });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
};
}  // namespace

class TestRecipeCenterWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test, even one that stopped at a failed check. The hooks are
    // static and may refer to a test's local variables, so they must not outlive it.
    void cleanup() {
        modUpdate::SetConnectedHook(nullptr);
        ShellOpen::SetHook(nullptr);
    }

    void searchPagesAndLaunches() {
        TestEnv env;
        RecipeCenter centre;
        clsRegistry().RecipeSiteUrl(centre.url());
        clsRegistry().RecipeSearchUrl(centre.url());
        modUpdate::SetConnectedHook([] { return true; });
        QStringList opened;
        // Stands in for the desktop: it records the address and reports success, so no browser
        // starts.
        ShellOpen::SetHook([&](const QUrl& url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
        frmRecipeCenterWebsite w;
        QVERIFY(w.Load());
        QVERIFY(!w.cmdSearch->isEnabled());
        w.txtSearchPhrase->setText(QStringLiteral("mac & cheese"));
        QVERIFY(w.cmdSearch->isEnabled());
        w.cmdSearch_Click();
        QCOMPARE(w.lvSearchResults->topLevelItemCount(), 3);
        const QTreeWidgetItem* first = w.lvSearchResults->topLevelItem(0);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{first->text(0), first->text(1), first->text(2), first->text(3)}),
                 (QStringList{"Cheese Pie 1", "20 min", "1 hr", "Rich and creamy."}));
        QCOMPARE(w.sbProgress->currentMessage(), QStringLiteral("Done."));
        if (qEnvironmentVariableIsSet("PANTROVA_GRAB"))
            w.grab().save(qEnvironmentVariable("PANTROVA_GRAB") + QStringLiteral("/recipecenter.png"));
        // Three results are enough to offer a next page.
        QVERIFY(w.cmdNext->isEnabled());
        w.cmdNext_Click();
        w.cmdPrevious_Click();
        QCOMPARE(w.StartRecord, 1);
        QVERIFY(!w.cmdPrevious->isEnabled());
        // Called directly, since the button is disabled by now. The start stays at 1, but the page
        // is fetched again.
        w.cmdPrevious_Click();
        QCOMPARE(w.StartRecord, 1);  // never below the first result
        // The home page once; searches carry the session values, the page and the encoded phrase.
        QCOMPARE(centre.paths.count("/"), 1);
        // One home page plus four searches: Search, Next, Previous and the second Previous.
        QCOMPARE(centre.paths.size(), 5);
        QVERIFY(centre.paths[1].contains("UID=U1&WSID=W2&"));
        QVERIFY(centre.paths[1].contains("StartRec=1&"));
        // A page covers ten results, so the second begins at 1 + 10 = 11.
        QVERIFY(centre.paths[2].contains("StartRec=11&"));
        // The ampersand must travel as %26, or it would begin a new parameter and cut the phrase
        // to "mac ".
        QVERIFY(centre.paths[1].endsWith("SearchText=mac%20%26%20cheese"));

        // Launching works on the current row. Row 1 is the second recipe, which the server gave
        // RecID 72.
        w.lvSearchResults->setCurrentItem(w.lvSearchResults->topLevelItem(1));
        w.mnuLaunchRecipe_Click();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].startsWith(centre.url() + "/RecipeCard/Default.asp?CID=62039174&RID=0&WSID=W2&UID=U1&"));
        QVERIFY(opened[0].contains("RecID=72&"));
        QVERIFY(env.boxes().isEmpty());
    }

    void failedFetchShowsReason() {
        TestEnv env;
        const RefusingPort closed;
        QVERIFY(closed.port());
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(closed.port());
        clsRegistry().RecipeSiteUrl(url);
        clsRegistry().RecipeSearchUrl(url);
        modUpdate::SetConnectedHook([] { return true; });
        frmRecipeCenterWebsite w;
        QVERIFY(w.Load());
        w.txtSearchPhrase->setText(QStringLiteral("soup"));
        w.cmdSearch_Click();
        QCOMPARE(w.lvSearchResults->topLevelItemCount(), 0);
        // The wording of a network error is left open; the test asks for some text other than
        // "Done.".
        QVERIFY(!w.sbProgress->currentMessage().isEmpty());
        QVERIFY(w.sbProgress->currentMessage() != QLatin1String("Done."));
        QVERIFY(!w.cmdNext->isEnabled());
    }

    // Without the site's addresses the search says so, fetches nothing and offers no next page.
    void searchWithoutAddress_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("search");
        QTest::newRow("neither") << "" << "";
        // With the site address alone the search still stops at the same message.
        QTest::newRow("no search host") << "http://127.0.0.1:9" << "";
    }
    void searchWithoutAddress() {
        QFETCH(QString, site);
        QFETCH(QString, search);
        TestEnv env;
        clsRegistry().RecipeSiteUrl(site);
        clsRegistry().RecipeSearchUrl(search);
        modUpdate::SetConnectedHook([] { return true; });
        frmRecipeCenterWebsite w;
        QVERIFY(w.Load());
        w.txtSearchPhrase->setText(QStringLiteral("soup"));
        w.cmdSearch_Click();
        QCOMPARE(w.lvSearchResults->topLevelItemCount(), 0);
        // The exact text matters: a fetch that was tried and failed would leave another message
        // here.
        QCOMPARE(w.sbProgress->currentMessage(), QStringLiteral("No address is set for the Recipe Center website."));
        QVERIFY(!w.cmdNext->isEnabled());
        QVERIFY(env.boxes().isEmpty());
    }

    void offlineCloses() {
        TestEnv env;
        modUpdate::SetConnectedHook([] { return false; });
        frmRecipeCenterWebsite w;
        // The connection is asked about while loading, so Load itself returns false, after one
        // message box.
        QVERIFY(!w.Load());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Not Connected"));
    }
};

PANTROVA_TEST(TestRecipeCenterWindow)
#include "tst_recipecenter_window.moc"
