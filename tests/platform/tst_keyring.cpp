#include "platform/data/keyring.h"
#include "tests/support/testregistry.h"

#include <QElapsedTimer>
#include <QTest>

// The tests run with no session bus, so no keyring answers: every call must say so
// promptly and hand back nothing.
class TestKeyring : public QObject {
    Q_OBJECT
private slots:
    void noKeyringAnswers() {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Keyring::Store(QStringLiteral("EMAIL_PASS"), QStringLiteral("s3cret")), Keyring::Result::Unavailable);
        QString secret = QStringLiteral("left over");
        QCOMPARE(Keyring::Read(QStringLiteral("EMAIL_PASS"), secret), Keyring::Result::Unavailable);
        QCOMPARE(secret, QString());
        QCOMPARE(Keyring::Delete(QStringLiteral("EMAIL_PASS")), Keyring::Result::Unavailable);
        QVERIFY2(clock.elapsed() < 10000, "an absent keyring must not hold the program up");
    }
};
PANTROVA_TEST(TestKeyring)
#include "tst_keyring.moc"
