#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QTest>

// Windows are measured with the fonts a fresh machine has, so a test that passes here passes
// there: a desktop's wider or narrower fonts must not be seen by the tests.
class TestTestFonts : public QObject {
    Q_OBJECT
private slots:
    void onlyTheSetUpsFontsAreSeen() {
        const QString folder = QFileInfo(QString::fromLocal8Bit(qgetenv("FONTCONFIG_FILE"))).absolutePath();
        QVERIFY2(!folder.isEmpty() && QFileInfo::exists(folder), "the tests' font configuration is missing");
        QProcess list;
        list.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{file}\\n")});
        QVERIFY2(list.waitForFinished(60000) && list.exitCode() == 0, "fc-list did not run");
        const QStringList files = QString::fromLocal8Bit(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QVERIFY2(QDir::cleanPath(file).startsWith(folder + QLatin1Char('/')), qPrintable(file + " is seen by the tests"));
    }
    // The fresh machine's one sans-serif family is what every window's text is measured in.
    void windowsTextIsDejaVuSans() {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    }
};
PANTROVA_TEST(TestTestFonts)
#include "tst_testfonts.moc"
