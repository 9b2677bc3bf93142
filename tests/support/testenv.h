#pragma once
// A fresh program folder for one test: a new database built from the schema, settings kept
// apart from the user's, message boxes answered by script and logged, and the shared
// connection open on the new database.
#include "platform/windows/msgbox.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ado { class Connection; }

class TestEnv {
public:
    // openConnection: open the shared connection on the fresh database.
    explicit TestEnv(bool openConnection = true);
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString folder() const;    // the program folder
    QString dbPath() const;    // folder() + "/Pantrova.mdb"
    ado::Connection& cn();     // the shared connection
    // Runs SQL on the database (a fixture); fails the test on error.
    void exec(const QString& sql);
    // The message-box log since the environment started (or the last clearLog()).
    QList<MessageBoxRecord> boxes() const { return MessageBoxService::log(); }
    void clearBoxes() { MessageBoxService::clearLog(); }
    // Answers for the next boxes, in order; when they run out, each box takes its default button.
    void answer(const QList<int>& answers) { MessageBoxService::scriptAnswers(answers); }

    // Folder of fixture files under tests/data, and of the shared material beside the repository.
    static QString testData(const QString& relative);
    static QString shared(const QString& relative);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
