#include "settingsstore.h"

#include "platform/files/inifile.h"
#include "platform/windows/msgbox.h"
#include "platform/files/wholefile.h"
#include "platform/files/workfile.h"
#include "platform/files/filelock.h"
#include "platform/files/lockretry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <memory>
#include <sys/stat.h>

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

// The settings as read from the file, with the changes made to them since: a Batch keeps one
// open, written once when it ends; outside one each call reads the file afresh.
struct Store {
    IniFile ini;
    // Each change as a call, made again on the file as it is when written: what another
    // program wrote meanwhile stays.
    QList<std::function<void(IniFile&)>> changes;
};

// What a window's save routine would write, in the order it sets them, while
// SettingsStore::Loaded runs it; null otherwise.
struct Captured {
    QString key;  // section/name in lower case
    QString section;
    QString name;
    std::optional<QString> text;
    std::optional<SettingsStore::Wording> wording;
    std::optional<QString> listSeparator;  // the setting holds a list joined by it
};
struct Capture {
    QList<Captured> settings;
    QHash<QString, qsizetype> at;  // by key
};
Capture*& capturing() {
    static Capture* captured = nullptr;
    return captured;
}
std::optional<SettingsStore::Wording>& currentWording() {
    static std::optional<SettingsStore::Wording> wording;
    return wording;
}
std::optional<QString>& currentListSeparator() {
    static std::optional<QString> separator;
    return separator;
}
QString foldedKey(const QString& section, const QString& name) {
    return (section + QLatin1Char('/') + name).toCaseFolded();
}
// Notes a write of the routine; a second write of one setting replaces the first in its place.
void capture(const QString& section, const QString& name, const std::optional<QString>& text) {
    Capture& c = *capturing();
    const QString k = foldedKey(section, name);
    Captured entry{k, section, name, text, currentWording(), currentListSeparator()};
    const auto found = c.at.constFind(k);
    if (found != c.at.cend()) {
        c.settings[*found] = std::move(entry);
        return;
    }
    c.at.insert(k, c.settings.size());
    c.settings << std::move(entry);
}

// The store a Batch keeps open; null outside one.
std::shared_ptr<Store>& batchStore() {
    static std::shared_ptr<Store> store;
    return store;
}

QString storeFileName() {
    if (!testFolder().isEmpty()) return testFolder() + QStringLiteral("/Pantrova.conf");
    // Where the settings class keeps them, so that the suite's earlier builds find them there too.
    static const QString user = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pantrova"),
                                          QStringLiteral("Pantrova"))
                                    .fileName();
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

// Looks at the settings file once per run: one that is not text is put aside (its bytes kept
// beside it) and the store starts afresh, with the user told once.
void checkFileOnce(const QString& file) {
    if (filesChecked().contains(file)) return;
    filesChecked().insert(file);
    // What a writer killed part way left beside the settings (or beside any file of the folder).
    WorkFile::RemoveLeftovers(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    f.close();
    if (isText(bytes)) return;
    const QString aside = file + QStringLiteral(".damaged");
    QFile::remove(aside);
    const bool kept = WholeFile::Move(file, aside).isEmpty();
    if (!kept) QFile::remove(file);
    MsgBox(QStringLiteral("The settings file \"") + QDir::toNativeSeparators(file) +
               QStringLiteral("\" is damaged (it does not hold text) and has been replaced: every setting takes its "
                              "default until it is saved again.") +
               (kept ? QStringLiteral(" The damaged file was kept as \"") + QDir::toNativeSeparators(aside) +
                           QStringLiteral("\".")
                     : QString()),
           vbExclamation, QStringLiteral("Settings Damaged"));
}

// The file's settings as last read. Every write puts a new file in place (a new inode), so a
// file of the same device, inode, size and time of change holds the same settings: a read then
// needs no parse, as the settings class's own cache spared it.
struct ReadCache {
    QString file;
    QByteArray identity;
    IniFile ini;
};
ReadCache& readCache() {
    static ReadCache cache;
    return cache;
}

IniFile readFile(const QString& file) {
    ReadCache& cache = readCache();
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return IniFile();
    const QByteArray identity = QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) +
                                ':' + QByteArray::number(qint64(st.st_size)) + ':' +
                                QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                                QByteArray::number(qint64(st.st_mtim.tv_nsec));
    if (file != cache.file || identity != cache.identity) cache = ReadCache{file, identity, IniFile::Read(file)};
    return cache.ini;
}

using Changes = QList<std::function<void(IniFile&)>>;

// The changes not yet written because another program kept the file's lock past the wait: this
// program reads them as made, and they are written, in order, once that program lets go (tried
// again from the event loop, at the next change, and at the end). Never written without the
// lock: the other program's file would take their place when it puts it down.
Changes& pending() {
    static Changes changes;
    return changes;
}


// Inside a Batch the batch's store; else the file as it is now, with the changes waiting to be
// written made on it.
std::shared_ptr<Store> openStore() {
    if (batchStore()) return batchStore();
    const QString file = storeFileName();
    checkFileOnce(file);
    auto store = std::make_shared<Store>(Store{readFile(file), {}});
    for (const auto& change : pending()) change(store->ini);
    return store;
}

// Writes the changes to the file as it is now, whole or not at all: why not, "" when written.
// The file's lock is held from the read to the write, so that two programs' changes do not
// overwrite each other; busy says whether another program kept it past waitMs.
QString writeChanges(const Changes& changes, int waitMs = -1, bool* busy = nullptr) {
    if (busy) *busy = false;
    const QString file = storeFileName();
    const QFileInfo info(file);
    if (info.isDir()) return QStringLiteral("it is a folder");
    QDir().mkpath(info.absolutePath());
    FileLock::State lock = FileLock::State::Held;
    const QString why = WholeFile::Rewrite(
        file,
        [&](const QByteArray& before) -> std::optional<QByteArray> {
            IniFile ini(before);
            for (const auto& change : changes) change(ini);
            // The same bytes are not written again.
            return ini.bytes();
        },
        waitMs, &lock);
    if (busy) *busy = lock == FileLock::State::Busy;
    return why;
}

// A write that did not reach the file is told once per run: the change holds only until the
// program ends.
void tellNotWritten(const QString& why) {
    if (why.isEmpty() || writeFailureTold()) return;
    writeFailureTold() = true;
    MsgBox(QStringLiteral("The settings could not be saved to \"") + QDir::toNativeSeparators(storeFileName()) +
               QStringLiteral("\" (") + why +
               QStringLiteral("). Settings changed now are lost when the program ends."),
           vbExclamation, QStringLiteral("Settings Not Saved"));
}

LockRetry& retry();

// Writes the changes waiting and those given after them, waiting at most waitMs for the lock.
// Kept waiting (and tried again later) when another program holds it still: busy then says so.
// Otherwise why they could not be written ("" when they were); they are then let go.
QString writeWaiting(Changes changes, int waitMs, bool* busy) {
    Changes all = pending() + changes;
    if (all.isEmpty()) return QString();
    const QString why = writeChanges(all, waitMs, busy);
    if (*busy) {
        pending() = std::move(all);
        retry().Schedule();
        return QStringLiteral("the file %1 is being changed by another program").arg(QFileInfo(storeFileName()).fileName());
    }
    pending().clear();
    return why;
}

// Tries the changes waiting again from the event loop until they are written (not inside a
// batch: it writes them at its end); the last try, as the program ends, waits the full wait.
LockRetry& retry() {
    static LockRetry tries(
        [] {
            if (pending().isEmpty()) return;
            if (batchStore()) {
                tries.Schedule();
                return;
            }
            bool busy = false;
            const QString why = writeWaiting({}, 0, &busy);
            if (!busy) tellNotWritten(why);
        },
        [] {
            bool busy = false;
            const QString why = writeWaiting({}, -1, &busy);
            if (busy) pending().clear();  // nothing is written without the lock; the user is told
            tellNotWritten(why);
        });
    return tries;
}

// A change made at once outside a Batch, or kept for the batch's end inside one. Behind changes
// still waiting for the lock it waits too, in order, and holds up no one.
void change(Store& store, std::function<void(IniFile&)> apply) {
    apply(store.ini);
    if (batchStore()) {
        store.changes << std::move(apply);
        return;
    }
    bool busy = false;
    const QString why = writeWaiting({std::move(apply)}, pending().isEmpty() ? LockRetry::QuietWait() : 0, &busy);
    if (!busy) tellNotWritten(why);
}

QString key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

// Names are matched regardless of letter case, as the old store did: find the stored spelling.
QString storedKey(const IniFile& ini, const QString& section, const QString& name) {
    const QString exact = key(section, name);
    if (ini.contains(exact)) return exact;
    for (const QString& k : ini.keys()) {
        const qsizetype slash = k.indexOf(QLatin1Char('/'));
        if (slash < 0) continue;
        if (QStringView(k).left(slash).compare(section, Qt::CaseInsensitive) == 0 &&
            QStringView(k).mid(slash + 1).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}
}  // namespace

namespace SettingsStore {

std::optional<QString> value(const QString& section, const QString& name) {
    auto store = openStore();
    const QString k = storedKey(store->ini, section, name);
    if (k.isEmpty()) return std::nullopt;
    return store->ini.value(k);
}

void setValue(const QString& section, const QString& name, const QString& text) {
    if (capturing()) {
        capture(section, name, text);
        return;
    }
    auto store = openStore();
    QString k = storedKey(store->ini, section, name);
    if (k.isEmpty()) k = key(section, name);
    change(*store, [k, text](IniFile& ini) { ini.setValue(k, text); });
}

bool contains(const QString& section, const QString& name) {
    return !storedKey(openStore()->ini, section, name).isEmpty();
}

void remove(const QString& section, const QString& name) {
    if (capturing()) {
        capture(section, name, std::nullopt);
        return;
    }
    auto store = openStore();
    const QString k = storedKey(store->ini, section, name);
    if (!k.isEmpty()) change(*store, [k](IniFile& ini) { ini.remove(k); });
}

QStringList keys(const QString& section) {
    QStringList out;
    for (const QString& k : openStore()->ini.keys()) {
        const qsizetype slash = k.indexOf(QLatin1Char('/'));
        // Only the section's own names, not those of groups below it.
        if (slash < 0 || k.indexOf(QLatin1Char('/'), slash + 1) >= 0) continue;
        if (QStringView(k).left(slash).compare(section, Qt::CaseInsensitive) == 0) out << k.mid(slash + 1);
    }
    return out;
}

void setTestFolder(const QString& folder) {
    testFolder() = folder;
    pending().clear();
    reportedValues().clear();
    filesChecked().clear();
    writeFailureTold() = false;
    readCache() = ReadCache();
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

Batch::Batch(Waiting waiting) : m_waiting(waiting) {
    if (batchStore()) return;  // an outer batch already holds the store
    m_outer = true;
    batchStore() = openStore();
}

Batch::~Batch() {
    if (!m_outer) return;
    const std::shared_ptr<Store> store = std::move(batchStore());
    if (store->changes.isEmpty()) return;
    // A save the user made: he is told when another program keeps the file, and the settings
    // are written once it lets go.
    bool busy = false;
    const bool told = m_waiting == Waiting::Told;
    const QString why = writeWaiting(store->changes, told ? -1 : LockRetry::QuietWait(), &busy);
    if (!busy) {
        tellNotWritten(why);
        return;
    }
    if (!told) return;
    MsgBox(QStringLiteral("The file %1 is being changed by another program. The settings are kept, and saved as soon "
                          "as it is done.")
               .arg(QFileInfo(storeFileName()).fileName()),
           vbExclamation, QStringLiteral("Settings Not Saved Yet"));
}

QString fileName() { return storeFileName(); }

Worded::Worded(Wording wording) : m_outer(std::move(currentWording())) { currentWording() = std::move(wording); }
Worded::~Worded() { currentWording() = std::move(m_outer); }

ListOf::ListOf(const QString& separator) : m_outer(currentListSeparator()) { currentListSeparator() = separator; }
ListOf::~ListOf() { currentListSeparator() = m_outer; }

namespace {
// What the routine sets, nothing of it written.
Capture captureOf(const std::function<void()>& write) {
    Capture captured;
    Capture* const outer = capturing();
    capturing() = &captured;
    try {
        write();
    } catch (...) {
        capturing() = outer;
        throw;
    }
    capturing() = outer;
    return captured;
}

QString quoted(const std::optional<QString>& text) {
    return text ? QStringLiteral("\"") + *text + QStringLiteral("\"") : QStringLiteral("nothing");
}

// How the window shows a stored text of the setting.
QString shownAs(const Captured& c, const std::optional<QString>& text) {
    return c.wording && c.wording->shown ? c.wording->shown(text) : quoted(text);
}
QString labelOf(const Captured& c) {
    return c.wording && !c.wording->label.isEmpty() ? QStringLiteral("\"") + c.wording->label + QStringLiteral("\"")
                                                    : c.name;
}

QStringList itemsOf(const std::optional<QString>& text, const QString& separator) {
    if (!text || text->isEmpty()) return {};
    return text->split(separator);
}
bool holds(const QStringList& items, const QString& item) { return items.contains(item, Qt::CaseInsensitive); }

// The list as stored now, with the items the user added to the one shown taken in and those
// removed from it taken out: what another window or program added or removed meanwhile stays.
QString mergedList(const std::optional<QString>& shown, const std::optional<QString>& mine,
                   const std::optional<QString>& now, const QString& separator) {
    const QStringList before = itemsOf(shown, separator);
    const QStringList after = itemsOf(mine, separator);
    QStringList merged;
    for (const QString& item : itemsOf(now, separator))
        if (!(holds(before, item) && !holds(after, item)) && !holds(merged, item)) merged << item;
    for (const QString& item : after)
        if (!holds(before, item) && !holds(merged, item)) merged << item;
    return merged.join(separator);
}
}  // namespace

void Loaded::Load(const std::function<void()>& write) {
    m_filled = true;
    m_shown.clear();
    m_storedThen.clear();
    const auto store = openStore();
    for (const QString& k : store->ini.keys()) m_storedThen.insert(k.toCaseFolded(), store->ini.value(k).value_or(QString()));
    const Capture captured = captureOf(write);
    for (const Captured& c : captured.settings) m_shown.insert(c.key, Shown{c.section, c.name, c.text, false});
}

void Loaded::Save(const std::function<void()>& write) {
    const Capture captured = captureOf(write);
    auto storedThen = [this](const QString& k) -> std::optional<QString> {
        const auto it = m_storedThen.constFind(k);
        return it == m_storedThen.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    QList<Captured> toWrite;
    for (const Captured& mine : captured.settings) {
        const QString& k = mine.key;
        const std::optional<QString> then = storedThen(k);
        const auto shown = m_shown.constFind(k);
        const bool changedHere = !m_filled || shown == m_shown.cend() || shown->text != mine.text;
        // The stored text the user chose to keep over this one stays until he changes it again.
        if (!changedHere && shown->kept) continue;
        const std::optional<QString> shownBefore = shown == m_shown.cend() ? std::nullopt : shown->text;
        m_shown.insert(k, Shown{mine.section, mine.name, mine.text, false});
        const std::optional<QString> now = value(mine.section, mine.name);
        if (mine.listSeparator && m_filled) {
            // A list: the user's additions and removals, into the list as it is now.
            if (!changedHere) continue;
            const QString merged = mergedList(shownBefore, mine.text, now, *mine.listSeparator);
            if (now && *now == merged) {
                m_storedThen.insert(k, merged);
                continue;
            }
            Captured entry = mine;
            entry.text = merged;
            toWrite << entry;
            continue;
        }
        if (now == mine.text) {
            if (now) m_storedThen.insert(k, *now);
            continue;
        }
        if (!changedHere) {
            // Left alone here: a setting never stored reads as its default, so writing what the
            // window shows for it is no change. A stored text the window showed otherwise (one
            // it could not use, in whose place it showed its default) is mended, where no one
            // changed it since.
            if (!then || now != then) continue;
        } else if (m_filled && now != then && shownAs(mine, now) != shownAs(mine, then) &&
                   shownAs(mine, now) != shownAs(mine, mine.text)) {
            // Changed here and elsewhere, to values the window shows apart: the user says which
            // stays, before anything is written.
            const int answer = MsgBox(QStringLiteral("The setting ") + labelOf(mine) +
                                          QStringLiteral(" was changed to ") + shownAs(mine, now) +
                                          QStringLiteral(" in another window or program while this window was open. "
                                                         "Do you want to replace it with ") +
                                          shownAs(mine, mine.text) + QStringLiteral(", as set here?"),
                                      vbYesNo + vbQuestion, QStringLiteral("Setting Changed"));
            if (answer != vbYes) {
                if (now) m_storedThen.insert(k, *now);
                else m_storedThen.remove(k);
                m_shown[k].kept = true;
                continue;
            }
        }
        toWrite << mine;
    }
    if (toWrite.isEmpty()) return;
    {
        Batch batch;
        for (const Captured& c : toWrite) {
            if (c.text) setValue(c.section, c.name, *c.text);
            else remove(c.section, c.name);
        }
    }
    for (const Captured& c : toWrite) {
        if (c.text) m_storedThen.insert(c.key, *c.text);
        else m_storedThen.remove(c.key);
    }
}

}  // namespace SettingsStore
