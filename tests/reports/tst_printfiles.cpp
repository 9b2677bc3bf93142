// Print jobs that go to a file: the file printed before stays whole until the new one is, however
// the job ends (killed, failed, given up), and nothing is left beside it but after a kill.
#include "platform/windows/msgbox.h"
#include "platform/reports/printfile.h"
#include "platform/reports/report.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testregistry.h"
#include "tests/support/unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <sys/resource.h>

namespace {

// A plain list of things, one 20-point line each, so that many rows make many pages.
class ThingsReport : public report::Report {
public:
    explicit ThingsReport(int rows) {
        setObjectName(QStringLiteral("rptThings"));
        Caption = QStringLiteral("Things");
        Detail.name = QStringLiteral("Detail");
        Detail.height = 20;
        Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(20, 0, 300, 20));
        report::DataSet d;
        d.columns = {QStringLiteral("Name")};
        for (int i = 1; i <= rows; ++i) d.rows << QVariantList{QStringLiteral("Thing number %1").arg(i)};
        SetData(d);
    }
};

// Every print job goes to this file as a PDF.
void printTo(const QString& file) {
    report::PrintService::setSetup([file](QPrinter& printer, bool, const QString&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages poppler reads in the file; -1 when it cannot read it.
int popplerPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The last page rendered by poppler without a complaint.
bool lastPageRenders(const QString& pdf, int pages) {
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(pages), QStringLiteral("-l"),
                                         QString::number(pages), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                         QStringLiteral("10"), pdf, out.filePath(QStringLiteral("page"))});
    return p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardError().isEmpty() &&
           QFileInfo(out.filePath(QStringLiteral("page.ppm"))).size() > 0;
}

// An earlier printout of `rows` rows, whole, at the path.
QByteArray earlierPrintout(const QString& path, int rows) {
    printTo(path);
    ThingsReport earlier(rows);
    const bool printed = earlier.PrintReport(false);
    report::PrintService::clearSetup();
    return printed ? bytesOf(path) : QByteArray();
}

QStringList entries(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// The child: prints `rows` rows to the file as a PDF, with the files it writes held to `limit`
// bytes when one is given (a full disk); writes "printed" or "failed", then the boxes shown.
// args: file, rows, limit.
int printThingsRole(const QStringList& args) {
    if (const qint64 limit = args.value(2).toLongLong(); limit > 0) {
        // Writes past the limit fail as on a full disk, rather than ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::printf("box\t%s\n", qPrintable(box.text));
        std::fflush(stdout);
        return int(vbOK);
    });
    printTo(args.value(0));
    ThingsReport things(args.value(1).toInt());
    const bool printed = things.PrintReport(false);
    std::printf("%s\n", printed ? "printed" : "failed");
    return 0;
}
}  // namespace
PANTROVA_TEST_CHILD(printThings, printThingsRole)

class TestPrintFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { report::PrintService::clearSetup(); }

    // The helper alone: only a job painted to its end replaces the earlier file; any other end
    // leaves it, and no file is left beside it.
    void onlyAWholePrintoutReplaces_data() {
        QTest::addColumn<QString>("end");  // how the job ends
        QTest::addColumn<bool>("replaced");
        QTest::newRow("ended and put in place") << "commit" << true;
        QTest::newRow("ended, then given up") << "discard" << false;
        QTest::newRow("never started") << "unstarted" << false;
    }
    void onlyAWholePrintoutReplaces() {
        QFETCH(QString, end);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Things.pdf"));
        const QByteArray earlier = earlierPrintout(pdf, 5);
        QVERIFY(!earlier.isEmpty());
        QVERIFY(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        const QFileDevice::Permissions allowed = QFileInfo(pdf).permissions();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            report::PrintFile file(printer);
            QCOMPARE(file.fileName(), pdf);
            QVERIFY(printer.outputFileName() != pdf);
            QCOMPARE(QFileInfo(printer.outputFileName()).absolutePath(), dir.path());
            QPainter painter;
            if (end != QLatin1String("unstarted")) {
                QVERIFY(painter.begin(&printer));
                for (int page = 0; page < 3; ++page) {
                    if (page) printer.newPage();
                    painter.drawText(QPointF(200, 200), QStringLiteral("Replacement page %1").arg(page + 1));
                }
            }
            // The earlier file stays as it was while the job runs.
            QCOMPARE(bytesOf(pdf), earlier);
            if (end == QLatin1String("commit") || end == QLatin1String("discard")) {
                painter.end();
                if (end == QLatin1String("commit")) QVERIFY(file.commit());
                else file.discard();
            }
        }
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Things.pdf")});
        if (replaced) {
            QCOMPARE(popplerPages(pdf), 3);
            QVERIFY(lastPageRenders(pdf, 3));
            // The printout keeps what the earlier file allowed.
            QCOMPARE(QFileInfo(pdf).permissions(), allowed);
        } else {
            QCOMPARE(bytesOf(pdf), earlier);
        }
    }

    // Names the job's file can have: the longest a folder entry takes (the file beside it fits
    // too), and a link, whose file is replaced and which stays a link.
    void namesOfTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");
        QTest::newRow("255 bytes") << QString(251, QLatin1Char('x')) + ".pdf" << false;
        QTest::newRow("255 bytes of two-byte letters")
            << QString(QChar(0x00e9)).repeated(125) + QStringLiteral("x.pdf") << false;
        QTest::newRow("a link to the file") << "Things.pdf" << true;
    }
    void namesOfTheFile() {
        QFETCH(QString, name);
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString real = dir.filePath(link ? QStringLiteral("kept/Things.pdf") : name);
        QDir().mkpath(QFileInfo(real).absolutePath());
        QVERIFY(!earlierPrintout(real, 2).isEmpty());
        const QString pdf = dir.filePath(name);
        if (link) QVERIFY(QFile::link(real, pdf));
        printTo(pdf);
        ThingsReport things(150);
        QVERIFY(things.PrintReport(false));
        QVERIFY(popplerPages(real) > 2);
        QCOMPARE(QFileInfo(pdf).isSymLink(), link);
        QStringList all = entries(dir.path());
        QCOMPARE(all, QStringList{name});
        if (link) QCOMPARE(entries(dir.filePath(QStringLiteral("kept"))), QStringList{QStringLiteral("Things.pdf")});
    }

    // A program killed while it prints over an earlier printout: the earlier file is left
    // whole, byte for byte.
    void killedWhilePrintingKeepsTheEarlierFile() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Things.pdf"));
        const QByteArray earlier = earlierPrintout(pdf, 40);
        QVERIFY(!earlier.isEmpty());
        const QDateTime earlierTime = QFileInfo(pdf).lastModified();

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-child"), QStringLiteral("printThings"), pdf, QStringLiteral("40000")});
        QVERIFY(child.waitForStarted());
        // Killed once the job is writing: a file beside the earlier one has taken its first
        // bytes, or the earlier file itself has changed.
        QElapsedTimer waited;
        waited.start();
        bool writing = false;
        while (!writing && waited.elapsed() < 60000 && child.state() == QProcess::Running) {
            for (const QString& name : entries(dir.path()))
                if (name != QLatin1String("Things.pdf") && QFileInfo(dir.filePath(name)).size() > 0) writing = true;
            const QFileInfo now(pdf);
            if (!now.exists() || now.size() != earlier.size() || now.lastModified() != earlierTime) writing = true;
            if (!writing) QThread::msleep(2);
        }
        QVERIFY2(writing, "the child never began to write");
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(bytesOf(pdf) == earlier, "the earlier printout changed");
        QCOMPARE(popplerPages(pdf), 2);
        QVERIFY(lastPageRenders(pdf, 2));
        // The killed job's own file is all that is beside it.
        QStringList left = entries(dir.path());
        left.removeOne(QStringLiteral("Things.pdf"));
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith(QStringLiteral("Things.pdf.")), qPrintable(left.first()));

        // The next print into the folder replaces the earlier file and takes the killed job's
        // file away: its program is gone.
        printTo(pdf);
        ThingsReport again(3);
        QVERIFY(again.PrintReport(false));
        QCOMPARE(popplerPages(pdf), 1);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Things.pdf")});
    }

    // What a print takes away from its folder before it starts: only the files its own jobs
    // leave beside a printout, and of those only the ones no running job holds.
    void leftoversOfEndedJobsGo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");  // a running job holds it
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed job's file") << "Other.pdf.pantrova-Ab3xQ9" << false << true;
        QTest::newRow("a killed job's file, name shortened") << "Oth.pantrova-zzzzzz" << false << true;
        QTest::newRow("a running job's file") << "Other.pdf.pantrova-Ab3xQ9" << true << false;
        QTest::newRow("someone's backup") << "Other.pdf.backup" << false << false;
        QTest::newRow("six letters, not ours") << "Other.pdf.Ab3xQ9" << false << false;
        QTest::newRow("our mark, other ending") << "Other.pdf.pantrova-Ab3xQ9.txt" << false << false;
    }
    void leftoversOfEndedJobsGo() {
        QFETCH(QString, name);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 part of a printout");
        file.flush();
        // A running job holds its file locked, as long as its program lives.
        if (held) QCOMPARE(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        else file.close();
        printTo(dir.filePath(QStringLiteral("Things.pdf")));
        ThingsReport things(3);
        QVERIFY(things.PrintReport(false));
        QCOMPARE(QFileInfo::exists(path), !removed);
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("Things.pdf"))), true);
    }

    // A job that fails part way or at once, its file cut short at the largest file the program
    // may write (as on a full disk): the failure is reported with its reason, the earlier file is
    // left whole and nothing beside it.
    void failedPrintKeepsTheEarlierFile_data() {
        QTest::addColumn<int>("room");  // bytes the file may take; below 0: half the earlier file
        QTest::newRow("the limit part way") << -1;
        QTest::newRow("the limit at the first byte") << 1;
    }
    void failedPrintKeepsTheEarlierFile() {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Things.pdf"));
        const QByteArray earlier = earlierPrintout(pdf, 40);
        QVERIFY(!earlier.isEmpty());
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-child"), QStringLiteral("printThings"), pdf, QStringLiteral("3000"),
                     QString::number(room < 0 ? earlier.size() / 2 : room)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(said, QStringLiteral("box\tError: Path/File access error (") + toldWriteError(EFBIG) +
                           QStringLiteral(") (Occurred in rptThings.PrintReport)\nfailed\n"));
        QVERIFY2(bytesOf(pdf) == earlier, "the earlier printout changed");
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Things.pdf")});
    }

    // A job that cannot start where its file is to go (a folder it may not write, one that is
    // not there): the box names the folder and why, the earlier file is left, nothing beside it.
    void jobThatCannotStart_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        QTest::newRow("no such folder") << "missing" << "No such file or directory";
        QTest::newRow("read-only folder") << "read-only" << "Permission denied";
    }
    void jobThatCannotStart() {
        QFETCH(QString, where);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString folder = dir.filePath(where == QLatin1String("missing") ? "gone" : "kept");
        const QString pdf = folder + QStringLiteral("/Things.pdf");
        QByteArray earlier;
        if (where != QLatin1String("missing")) {
            QVERIFY(QDir().mkpath(folder));
            earlier = earlierPrintout(pdf, 2);
            QVERIFY(!earlier.isEmpty());
            QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        }
        MessageBoxService::scriptAnswers({});
        MessageBoxService::clearLog();
        printTo(pdf);
        ThingsReport things(3);
        bool printed = true;
        {
            AsUnprivilegedUser user(where == QLatin1String("read-only"));
            if (!user.effective()) QSKIP("root keeps its right to write every file here");
            printed = things.PrintReport(false);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!printed);
        const QList<MessageBoxRecord> boxes = MessageBoxService::log();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("Error: The folder \"") + folder +
                                         QStringLiteral("\" cannot be written (") + why +
                                         QStringLiteral("). (Occurred in rptThings.PrintReport)"));
        QVERIFY(entries(dir.path()).isEmpty());
        if (!earlier.isEmpty()) {
            QCOMPARE(bytesOf(pdf), earlier);
            QCOMPARE(entries(folder), QStringList{QStringLiteral("Things.pdf")});
        }
    }

    // A print that became a PDF for want of a printer tells once where the file went: its name
    // and folder. A print that fails tells nothing of a file.
    void whereThePrintoutWent() {
        if (report::PrintService::HasPrinter()) QSKIP("a printer is installed here");
        QTemporaryDir dir;
        QStringList told;
        report::PrintFile::setWrittenNotice([&](const QString& file) { told << file; });
        const QString pdf = dir.filePath(QStringLiteral("Things.pdf"));
        printTo(pdf);
        ThingsReport things(3);
        QVERIFY(things.PrintReport(false));
        QCOMPARE(told, QStringList{pdf});
        QCOMPARE(report::PrintedFileText(pdf), QStringLiteral("No printer is installed: the printout was saved as "
                                                              "\"Things.pdf\" in the folder \"") +
                                                   dir.path() + QStringLiteral("\"."));
        MessageBoxService::scriptAnswers({});
        printTo(dir.filePath(QStringLiteral("gone/Things.pdf")));
        QVERIFY(!things.PrintReport(false));
        report::PrintFile::setWrittenNotice(nullptr);
        QCOMPARE(told.size(), 1);
    }
};
PANTROVA_TEST(TestPrintFiles)
#include "tst_printfiles.moc"
