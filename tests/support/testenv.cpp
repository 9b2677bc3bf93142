/*
 * Gives a test its own temporary folder with settings and a freshly created database, and scripts
 * the dialogs and printing so that nothing waits for a user. The constructor redirects
 * process-wide services and the shared modConnection database, and the destructor undoes this, so
 * two of these must not live at once. The connection is opened only after the database file
 * exists.
 */
#include "testenv.h"

#include "reports/dePantrova.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/files/filedialog.h"
#include "platform/data/programfolder.h"
#include "platform/reports/report.h"
#include "platform/data/settingsstore.h"
#include "core/modConnection.h"
#include "shell/modAnnouncementHandlers.h"

#include <QDir>
#include <QPrinter>
#include <QTest>

// With openConnection false the database file is still created, but the shared connection is left
// alone.
TestEnv::TestEnv(bool openConnection) : m_dir(std::make_unique<QTemporaryDir>()) {
    SetProgramFolderOverride(m_dir->path());
    // The common folder (the handheld exchange files) is the test's own too.
    SetCommonAppDataFolderOverride(m_dir->path() + QStringLiteral("/common"));
    QDir(m_dir->path()).mkpath(QStringLiteral("settings"));
    SettingsStore::setTestFolder(m_dir->path() + QStringLiteral("/settings"));
    MessageBoxService::scriptAnswers({});
    MessageBoxService::clearLog();
    // A file dialog never opens in a test: an unscripted one answers a cancel.
    FileDialogService::scriptAnswers({});
    FileDialogService::clearLog();
    // Print jobs become PDF files where the report puts them, without a print dialog.
    report::PrintService::setSetup([](QPrinter& printer, bool, const QString& pdfFileName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
        return true;
    });
    // The subsystems answer each other's announcements as in the program.
    modAnnouncementHandlers::RegisterAll();
    QString error;
    // qFatal ends the whole test program, as no test could go on without its database.
    if (!Database::CreateFresh(dbPath(), &error)) qFatal("cannot create test database: %s", qPrintable(error));
    if (openConnection) {
        modConnection::cnDatabase().ConnectionString = ado::JetConnectionString(dbPath());
        modConnection::cnDatabase().Open();
    }
}

// This body runs before m_dir is destroyed, so the connection is closed by the time the temporary
// folder is deleted.
TestEnv::~TestEnv() {
    dePantrova::Unload();
    report::PrintService::clearSetup();
    // A test may have closed the connection itself, or never opened it.
    if (modConnection::cnDatabase().isOpen()) modConnection::cnDatabase().Close();
    MessageBoxService::clearResponder();
    FileDialogService::clearScript();
    SettingsStore::setTestFolder(QString());
    SetProgramFolderOverride(QString());
    SetCommonAppDataFolderOverride(QString());
}

QString TestEnv::folder() const { return m_dir->path(); }
QString TestEnv::dbPath() const { return m_dir->path() + QStringLiteral("/Pantrova.mdb"); }
ado::Connection& TestEnv::cn() { return modConnection::cnDatabase(); }

void TestEnv::exec(const QString& sql) {
    try {
        cn().Execute(ado::Write::Import, sql);
    } catch (const std::exception& e) {
        // QFAIL marks the test failed but returns only from exec(); the calling test function runs
        // on.
        QFAIL(qPrintable(QStringLiteral("fixture SQL failed: %1: %2").arg(sql, QString::fromUtf8(e.what()))));
    }
}

QString TestEnv::testData(const QString& relative) {
    return QStringLiteral(PANTROVA_TEST_DATA_DIR) + QLatin1Char('/') + relative;
}

QString TestEnv::shared(const QString& relative) {
    // cleanPath folds any ".." in the joined path.
    return QDir::cleanPath(QStringLiteral(PANTROVA_SHARED_DIR) + QLatin1Char('/') + relative);
}
