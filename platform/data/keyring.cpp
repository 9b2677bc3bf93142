#include "keyring.h"

#include <QMap>
#include <optional>

#ifdef PANTROVA_HAVE_KEYCHAIN
#include "platform/windows/inputhold.h"

#include <QCoreApplication>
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
    // Shared with the job's answer, which may come after the wait gave up.
    auto waiting = std::make_shared<HeldWait>();
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, waiting](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) outcome->text = read->textData();
        waiting->Stop();
    });
    job->start();
    // The user's clicks and keys wait until the keyring has answered.
    if (!outcome->finished) waiting->Run(TimeoutMs, QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}

Result resultOf(const Outcome& outcome) {
    if (!outcome.finished) return Result::Unavailable;
    if (outcome.error == QKeychain::NoError) return Result::Done;
    if (outcome.error == QKeychain::EntryNotFound) return Result::NotFound;
    return Result::Unavailable;
}

Result systemStore(const QString& key, const QString& secret) {
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    job->setTextData(secret);
    const Result result = resultOf(runJob(job));
    return result == Result::NotFound ? Result::Unavailable : result;
}

Result systemRead(const QString& key, QString& secret) {
    secret.clear();
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    const Outcome outcome = runJob(job);
    const Result result = resultOf(outcome);
    if (result == Result::Done) secret = outcome.text;
    return result;
}

Result systemDelete(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(Service));
    job->setKey(key);
    return resultOf(runJob(job));
}

}  // namespace

#else

namespace {
// Built without QtKeychain: there is no keyring to answer.
Result systemStore(const QString&, const QString&) { return Result::Unavailable; }
Result systemRead(const QString&, QString& secret) {
    secret.clear();
    return Result::Unavailable;
}
Result systemDelete(const QString&) { return Result::Unavailable; }
}  // namespace

#endif

namespace {
std::optional<QMap<QString, QString>>& memoryKeyring() {
    static std::optional<QMap<QString, QString>> keyring;
    return keyring;
}
}  // namespace

Result Store(const QString& key, const QString& secret) {
    if (auto& memory = memoryKeyring()) {
        memory->insert(key, secret);
        return Result::Done;
    }
    return systemStore(key, secret);
}

Result Read(const QString& key, QString& secret) {
    if (auto& memory = memoryKeyring()) {
        secret = memory->value(key);
        return memory->contains(key) ? Result::Done : Result::NotFound;
    }
    return systemRead(key, secret);
}

Result Delete(const QString& key) {
    if (auto& memory = memoryKeyring()) return memory->remove(key) > 0 ? Result::Done : Result::NotFound;
    return systemDelete(key);
}

void UseMemoryKeyring(bool on) {
    if (on)
        memoryKeyring().emplace();
    else
        memoryKeyring().reset();
}

}  // namespace Keyring
