#include "keyring.h"

#ifdef PANTROVA_HAVE_KEYCHAIN
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>
#endif

namespace Keyring {

#ifdef PANTROVA_HAVE_KEYCHAIN
namespace {

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs one keychain job and waits for its end. The job deletes itself once finished, also
// when the wait gave up first, so a late answer touches nothing of ours.
Outcome runJob(QKeychain::Job* job) {
    auto outcome = std::make_shared<Outcome>();
    if (!QCoreApplication::instance()) {
        delete job;
        return *outcome;
    }
    job->setAutoDelete(true);
    // Never let the library fall back to a plain-text file.
    job->setInsecureFallback(false);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, waiting](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) outcome->text = read->textData();
        if (waiting) waiting->quit();
    });
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // The user's clicks and keys wait until the keyring has answered.
    if (!outcome->finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}

Result resultOf(const Outcome& outcome) {
    if (!outcome.finished) return Result::Unavailable;
    if (outcome.error == QKeychain::NoError) return Result::Done;
    if (outcome.error == QKeychain::EntryNotFound) return Result::NotFound;
    return Result::Unavailable;
}

}  // namespace

Result Store(const QString& key, const QString& secret) {
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    job->setTextData(secret);
    const Result result = resultOf(runJob(job));
    return result == Result::NotFound ? Result::Unavailable : result;
}

Result Read(const QString& key, QString& secret) {
    secret.clear();
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    const Outcome outcome = runJob(job);
    const Result result = resultOf(outcome);
    if (result == Result::Done) secret = outcome.text;
    return result;
}

Result Delete(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    return resultOf(runJob(job));
}

#else

// Built without QtKeychain: there is no keyring to answer.
Result Store(const QString&, const QString&) { return Result::Unavailable; }
Result Read(const QString&, QString& secret) {
    secret.clear();
    return Result::Unavailable;
}
Result Delete(const QString&) { return Result::Unavailable; }

#endif

}  // namespace Keyring
