#include "settingsstore.h"

#include "msgbox.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
QString& testFolder() {
    static QString folder;
    return folder;
}

// The unconvertible values already told, so that each is told once.
QSet<QString>& reportedValues() {
    static QSet<QString> values;
    return values;
}

// What has been told once in this run: a settings file that could not be written, the files
// found damaged (by name).
bool& writeFailureTold() {
    static bool told = false;
    return told;
}
QSet<QString>& filesChecked() {
    static QSet<QString> files;
    return files;
}

std::function<void()>& fullCheck() {
    static std::function<void()> check;
    return check;
}
bool& fullCheckRunning() {
    static bool running = false;
    return running;
}

// The store a Batch keeps open; null outside one.
std::shared_ptr<QSettings>& batchStore() {
    static std::shared_ptr<QSettings> store;
    return store;
}

std::shared_ptr<QSettings> newUserStore() {
    return std::make_shared<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pantrova"),
                                       QStringLiteral("Pantrova"));
}

QString storeFileName() {
    if (!testFolder().isEmpty()) return testFolder() + QStringLiteral("/Pantrova.conf");
    static const QString user = newUserStore()->fileName();
    return user;
}

// The settings file is text: a file holding bytes that no text holds (a damaged disk, a file
// written over) would be read as keys made of its garbage and written back so. Letters of an
// older code page are text still.
bool isText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f) return false;
    }
    return true;
}

// A program ended while it wrote the settings leaves the writer's file beside them: the file's
// name, a dot and six letters or digits, not all small letters (the writer's are random; a name
// such as "Pantrova.conf.backup" is someone's own). They go under the lock every writer of the
// file takes, so none of them is a write on the way.
void removeStrayWrites(const QString& file) {
    const QFileInfo info(file);
    const QRegularExpression stray(QLatin1Char('^') + QRegularExpression::escape(info.fileName()) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression smallLetters(QStringLiteral("\\.[a-z]{6}$"));
    QStringList strays;
    for (const QString& name : info.absoluteDir().entryList(QDir::Files | QDir::Hidden))
        if (stray.match(name).hasMatch() && !smallLetters.match(name).hasMatch()) strays << name;
    if (strays.isEmpty()) return;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(1000)) return;
    for (const QString& name : strays) QFile::remove(info.absoluteDir().filePath(name));
}

// Looks at the settings file once per run: one that is not text is put aside (its bytes kept
// beside it) and the store starts afresh, with the user told once.
void checkFileOnce(const QString& file) {
    if (filesChecked().contains(file)) return;
    filesChecked().insert(file);
    removeStrayWrites(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    f.close();
    if (isText(bytes)) return;
    const QString aside = file + QStringLiteral(".damaged");
    QFile::remove(aside);
    const bool kept = QFile::rename(file, aside);
    if (!kept) QFile::remove(file);
    MsgBox(QStringLiteral("The settings file \"") + QDir::toNativeSeparators(file) +
               QStringLiteral("\" is damaged (it does not hold text) and has been replaced: every setting takes its "
                              "default until it is saved again.") +
               (kept ? QStringLiteral(" The damaged file was kept as \"") + QDir::toNativeSeparators(aside) +
                           QStringLiteral("\".")
                     : QString()),
           vbExclamation, QStringLiteral("Settings Damaged"));
}

// A fresh QSettings per call: it rereads the file when another program changed it. Inside a
// Batch every call shares one, written once when the batch ends.
std::shared_ptr<QSettings> openStore() {
    if (batchStore()) return batchStore();
    const QString file = storeFileName();
    checkFileOnce(file);
    if (!testFolder().isEmpty()) return std::make_shared<QSettings>(file, QSettings::IniFormat);
    return newUserStore();
}

// Why the settings file cannot be written, as the system tells it: the store itself only
// knows that it could not.
QString writeFailureReason(const QString& file) {
    if (QFileInfo(file).isDir()) return QStringLiteral("it is a folder");
    // A write as large as the file reaches a full disk.
    const QString reason = WholeFile::WriteProblem(file, qMax<qint64>(QFileInfo(file).size(), 4096));
    return reason.isEmpty() ? QStringLiteral("the file could not be written") : reason;
}

// A write that did not reach the file is told once per run: the change holds only until the
// program ends.
void checkWritten(QSettings& store) {
    if (store.status() != QSettings::AccessError || writeFailureTold()) return;
    writeFailureTold() = true;
    MsgBox(QStringLiteral("The settings could not be saved to \"") + QDir::toNativeSeparators(store.fileName()) +
               QStringLiteral("\" (") + writeFailureReason(store.fileName()) +
               QStringLiteral("). Settings changed now are lost when the program ends."),
           vbExclamation, QStringLiteral("Settings Not Saved"));
}

// Whether the open Batch changed anything: only a write can fail to be written.
bool& batchWrote() {
    static bool wrote = false;
    return wrote;
}

void syncOutsideBatch(QSettings& store, bool wrote) {
    if (batchStore()) {
        batchWrote() = batchWrote() || wrote;
        return;
    }
    store.sync();
    if (wrote) checkWritten(store);
}

QString key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

// Names are matched regardless of letter case, as the old store did: find the stored spelling.
QString storedKey(QSettings& store, const QString& section, const QString& name) {
    const QString exact = key(section, name);
    if (store.contains(exact)) return exact;
    for (const QString& group : store.childGroups()) {
        if (group.compare(section, Qt::CaseInsensitive) != 0) continue;
        store.beginGroup(group);
        const QStringList names = store.childKeys();
        store.endGroup();
        for (const QString& n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return key(group, n);
    }
    return QString();
}
}  // namespace

namespace SettingsStore {

std::optional<QString> value(const QString& section, const QString& name) {
    auto store = openStore();
    syncOutsideBatch(*store, false);
    const QString k = storedKey(*store, section, name);
    if (k.isEmpty()) return std::nullopt;
    return store->value(k).toString();
}

void setValue(const QString& section, const QString& name, const QString& text) {
    auto store = openStore();
    QString k = storedKey(*store, section, name);
    if (k.isEmpty()) k = key(section, name);
    store->setValue(k, text);
    syncOutsideBatch(*store, true);
}

bool contains(const QString& section, const QString& name) {
    auto store = openStore();
    syncOutsideBatch(*store, false);
    return !storedKey(*store, section, name).isEmpty();
}

void remove(const QString& section, const QString& name) {
    auto store = openStore();
    const QString k = storedKey(*store, section, name);
    if (!k.isEmpty()) store->remove(k);
    syncOutsideBatch(*store, !k.isEmpty());
}

QStringList keys(const QString& section) {
    auto store = openStore();
    syncOutsideBatch(*store, false);
    QStringList out;
    for (const QString& group : store->childGroups()) {
        if (group.compare(section, Qt::CaseInsensitive) != 0) continue;
        store->beginGroup(group);
        out << store->childKeys();
        store->endGroup();
    }
    return out;
}

void setTestFolder(const QString& folder) {
    testFolder() = folder;
    reportedValues().clear();
    filesChecked().clear();
    writeFailureTold() = false;
}

void setFullCheck(std::function<void()> check) { fullCheck() = std::move(check); }

namespace {
QString reportKey(const QString& name, const QString& text) {
    // Names match regardless of case, as the store's do.
    return name.toLower() + QLatin1Char('\n') + text;
}

QString consequence(const Unusable& u) {
    return u.savedDefault ? QStringLiteral(" is used and saved in its place.")
                          : QStringLiteral(" is used instead until a valid value is saved.");
}
}  // namespace

void ReportUnusable(const QList<Unusable>& settings) {
    QList<Unusable> fresh;
    for (const Unusable& u : settings) {
        const QString key = reportKey(u.name, u.text);
        if (reportedValues().contains(key)) continue;
        reportedValues().insert(key);
        fresh << u;
    }
    if (fresh.isEmpty()) return;
    if (fresh.size() == 1) {
        const Unusable& u = fresh.first();
        MsgBox(QStringLiteral("The setting ") + u.name + QStringLiteral(" holds \"") + u.text +
                   QStringLiteral("\", which cannot be used (") + u.problem + QStringLiteral("). Its default, ") +
                   u.defaultText + QLatin1Char(',') + consequence(u),
               vbExclamation, QStringLiteral("Setting Not Valid"));
        return;
    }
    QString text = QStringLiteral("These settings hold values that cannot be used; each takes its default:\n");
    for (const Unusable& u : fresh)
        text += QStringLiteral("\n") + u.name + QStringLiteral(" holds \"") + u.text + QStringLiteral("\" (") +
                u.problem + QStringLiteral("): ") + u.defaultText + consequence(u);
    MsgBox(text, vbExclamation, QStringLiteral("Settings Not Valid"));
}

void ReportUnconvertible(const QString& name, const QString& text, const QString& problem, const QString& defaultText) {
    if (reportedValues().contains(reportKey(name, text))) return;
    if (fullCheck() && !fullCheckRunning()) {
        fullCheckRunning() = true;
        try {
            fullCheck()();
        } catch (...) {
            // A check that fails still leaves this value to be told below.
        }
        fullCheckRunning() = false;
    }
    ReportUnusable({Unusable{name, text, problem, defaultText, false}});
}

Batch::Batch() {
    if (batchStore()) return;  // an outer batch already holds the store
    m_outer = true;
    batchStore() = openStore();
    batchWrote() = false;
    batchStore()->sync();
}

Batch::~Batch() {
    if (!m_outer) return;
    std::shared_ptr<QSettings> store = std::move(batchStore());
    store->sync();
    if (batchWrote()) checkWritten(*store);
    batchWrote() = false;
}

QString fileName() { return openStore()->fileName(); }

}  // namespace SettingsStore
