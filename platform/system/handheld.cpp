/*
 * Reads and writes the list exchange's database file and serves it through two factory-made
 * components. PdbFile turns a whole file into header fields and records and back; the list-record
 * functions do the same for the bytes inside one record. FileDatabase holds each opened file in
 * memory under a handle, with a cursor the caller moves, and rewrites the whole file at a deletion
 * before it accepts the change. FolderInstaller copies files into a folder. Callers open first and
 * pass the handle on; a handle that is not open behaves like an empty database.
 */
#include "platform/system/handheld.h"

#include "platform/system/comclass.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/files/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace Handheld {

// The extern declarations in the header give these constants external linkage; without them const
// would keep them private to this file.
const QByteArray Creator = QByteArrayLiteral("PNTV");
const char* const PdbDatabaseClsid = "{8333CB9D-CD93-4DBE-8C2B-777774DF9E12}";
const char* const PdbDatabaseIid = "{2534175B-54EB-4C83-BFBF-9321658C7918}";
const char* const PdbInstallerClsid = "{9C676DA6-AF86-11D5-AD8C-0050DA671993}";
const char* const PdbInstallerIid = "{30F3DE01-2150-462B-AE6F-CBEF6201CE0F}";

namespace {

const QDateTime& Epoch() {
    static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

// The readers accept unaligned addresses but check no length, so the caller must have compared the
// size first.
quint16 be16(const char* p) { return qFromBigEndian<quint16>(p); }
quint32 be32(const char* p) { return qFromBigEndian<quint32>(p); }
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}
void put64(QByteArray& out, quint64 v) {
    char b[8];
    qToBigEndian(v, b);
    out.append(b, 8);
}
// Pads with spaces or cuts to exactly four bytes, since the header fields after it sit at fixed
// offsets: "AB" becomes "AB" and two spaces.
QByteArray fixed4(const QByteArray& code) { return code.left(4).leftJustified(4, ' '); }

}  // namespace

// Out-of-range times are clamped, not wrapped: the epoch itself or anything earlier gives 0, which
// reads back as no date, and a time past the 32-bit range gives the largest value. Midnight UTC on
// 2 January 1904 gives 86400.
quint32 ToPalmSeconds(const QDateTime& when) {
    if (!when.isValid()) return 0;
    qint64 s = Epoch().secsTo(when.toUTC());
    if (s <= 0) return 0;
    return s > 0xFFFFFFFFLL ? 0xFFFFFFFFu : quint32(s);
}

QDateTime FromPalmSeconds(quint32 seconds) {
    if (seconds == 0) return QDateTime();
    return Epoch().addSecs(seconds);
}

// Works in two passes, because a record's length is not stored and follows from where the next one
// starts. The members are assigned after the last check, so a failed parse leaves the object as it
// was.
bool PdbFile::parse(const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.size() < HeaderSize) return fail(QStringLiteral("The file is shorter than its header."));
    const char* p = bytes.constData();
    if (QByteArray(p + 60, 4) != "DATA") return fail(QStringLiteral("The file is not a data database."));
    const int count = be16(p + 76);
    const qint64 listEnd = qint64(HeaderSize) + qint64(count) * RecordEntrySize;
    if (listEnd > bytes.size()) return fail(QStringLiteral("The record list runs past the end of the file."));
    QVector<quint32> offsets;
    QVector<PdbRecord> parsed;
    for (int i = 0; i < count; ++i) {
        const char* e = p + HeaderSize + i * RecordEntrySize;
        const quint32 offset = be32(e);
        // Offsets may be equal, as for empty or deleted records, but may not fall, or a length
        // below would be negative. With two records the list ends at 78 + 2 * 8 = 94, the lowest
        // offset accepted.
        if (offset < listEnd || offset > quint32(bytes.size()) || (!offsets.isEmpty() && offset < offsets.last()))
            return fail(QStringLiteral("Record %1 starts out of order or past the end of the file.").arg(i + 1));
        offsets.append(offset);
        PdbRecord r;
        r.attributes = quint8(e[4]);
        // The casts to quint8 keep a byte above 0x7F from being sign-extended where char is
        // signed. Bytes 01 02 03 give 0x010203.
        r.uniqueId = (quint32(quint8(e[5])) << 16) | (quint32(quint8(e[6])) << 8) | quint8(e[7]);
        parsed.append(r);
    }
    for (int i = 0; i < count; ++i) {
        // The last record runs to the end of the file. Offsets 96 and 106 in a file of 120 bytes
        // give lengths 10 and 14.
        const quint32 end = i + 1 < count ? offsets[i + 1] : quint32(bytes.size());
        if (!parsed[i].deleted()) parsed[i].data = bytes.mid(offsets[i], end - offsets[i]);
    }
    // The name may fill all 32 bytes without a terminator, so it is taken at full width and then
    // cut at the first zero byte.
    name = QByteArray(p, 32);
    const int nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    attributes = be16(p + 32);
    version = be16(p + 34);
    created = be32(p + 36);
    modified = be32(p + 40);
    backedUp = be32(p + 44);
    modificationNumber = be32(p + 48);
    type = QByteArray(p + 60, 4);
    creator = QByteArray(p + 64, 4);
    uniqueIdSeed = be32(p + 68);
    records = parsed;
    return true;
}

// Field order and widths must match the offsets parse reads; the fields up to the record count add
// up to HeaderSize.
QByteArray PdbFile::serialize() const {
    QByteArray out;
    out.append(name.left(31).leftJustified(32, '\0', true));
    put16(out, attributes);
    put16(out, version);
    put32(out, created);
    put32(out, modified);
    put32(out, backedUp);
    put32(out, modificationNumber);
    put32(out, 0);  // AppInfo
    put32(out, 0);  // SortInfo
    out.append(fixed4(type));
    out.append(fixed4(creator));
    put32(out, uniqueIdSeed);
    put32(out, 0);  // next record list
    put16(out, quint16(records.size()));
    // The extra 2 is the gap written after the list. Two records start at 78 + 16 + 2 = 96; if the
    // first holds 10 bytes, the second starts at 106. A deleted record takes no room and shares
    // its offset with the next, so this loop and the data loop below must skip the same records.
    quint32 offset = quint32(HeaderSize + records.size() * RecordEntrySize + 2);
    for (const PdbRecord& r : records) {
        put32(out, offset);
        out.append(char(r.attributes));
        out.append(char((r.uniqueId >> 16) & 0xFF));
        out.append(char((r.uniqueId >> 8) & 0xFF));
        out.append(char(r.uniqueId & 0xFF));
        if (!r.deleted()) offset += quint32(r.data.size());
    }
    out.append(2, '\0');
    for (const PdbRecord& r : records)
        if (!r.deleted()) out.append(r.data);
    return out;
}

bool PdbFile::load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.exists()) {
        if (error) *error = QStringLiteral("The file does not exist.");
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    return parse(f.readAll(), error);
}

bool PdbFile::save(const QString& path, QString* error) const {
    // An empty text from the writer means success; error is then left untouched.
    const QString why = WholeFile::Write(path, serialize());
    if (error && !why.isEmpty()) *error = why;
    return why.isEmpty();
}

// Takes one more than the larger of the seed and the highest ID present, deleted records included,
// so that a deleted record's ID is not given out again: seed 3 and highest ID 7 give 8. Changes
// memory only; the caller saves.
quint32 PdbFile::append(const QByteArray& data) {
    quint32 next = uniqueIdSeed;
    for (const PdbRecord& r : records) next = qMax(next, r.uniqueId);
    ++next;
    uniqueIdSeed = next;
    PdbRecord r;
    r.uniqueId = next & 0xFFFFFF;
    r.data = data;
    records.append(r);
    return r.uniqueId;
}

PdbFile EmptyDatabase(const QString& name) {
    PdbFile file;
    // A longer name is kept here and cut to 31 bytes when the file is written.
    file.name = name.toLatin1();
    file.created = file.modified = ToPalmSeconds(QDateTime::currentDateTimeUtc());
    return file;
}

// ---- list records ---------------------------------------------------------------------------

QByteArray EncodeListRecord(const PalmListRecord& record) {
    // The fixed part is 4 + 4 + 1 + 1 + 8 + 4 = 22 bytes, which is ListRecordFixedSize. The four
    // texts follow in an order DecodeListRecord must share.
    QByteArray out;
    put32(out, quint32(record.RecordID));
    put32(out, quint32(record.ListItemQuantity));
    out.append(char(record.ListItemPurchased ? 1 : 0));
    out.append('\0');
    // The amount is stored in ten-thousandths, so 12.50 is written as 125000.
    put64(out, quint64(record.ItemCost));
    put32(out, ToPalmSeconds(record.ItemPurchaseDate));
    for (const QString* text : {&record.ListName, &record.ListItemManufacturer, &record.ListItem, &record.ListItemCategory}) {
        // A zero byte inside a text would end it early and shift the texts after it, so it becomes
        // a space.
        out.append(TextFile::EncodeWindows1252(*text).replace('\0', ' '));
        out.append('\0');
    }
    return out;
}

// Fills a local record and hands it over only when everything has decoded, so a failure leaves the
// caller's record alone. A null record makes this a pure check, as PDBOpen uses it.
bool DecodeListRecord(const QByteArray& data, PalmListRecord* record, QString* error) {
    if (data.size() < ListRecordFixedSize) {
        if (error) *error = QStringLiteral("A record is shorter than its fixed part.");
        return false;
    }
    const char* p = data.constData();
    PalmListRecord r;
    r.RecordID = qint32(be32(p));
    r.ListItemQuantity = qint32(be32(p + 4));
    r.ListItemPurchased = quint8(p[8]) ? 1 : 0;
    r.ItemCost = qint64(qFromBigEndian<quint64>(p + 10));
    r.ItemPurchaseDate = FromPalmSeconds(be32(p + 18));
    int at = ListRecordFixedSize;
    for (QString* text : {&r.ListName, &r.ListItemManufacturer, &r.ListItem, &r.ListItemCategory}) {
        // Each search starts just after the previous terminator; a text that is missing altogether
        // fails here as well. Bytes after the fourth text are ignored.
        const int nul = data.indexOf('\0', at);
        if (nul < 0) {
            if (error) *error = QStringLiteral("A text of a record has no end.");
            return false;
        }
        *text = TextFile::DecodeWindows1252(data.mid(at, nul - at));
        if (TextFile::HasControlCharacter(*text)) {
            if (error) *error = QStringLiteral("A text of a record holds a control character.");
            return false;
        }
        at = nul + 1;
    }
    if (record) *record = r;
    return true;
}

// ---- the components -----------------------------------------------------------------------

QString AddOnFolder() { return CommonAppDataFolder() + QStringLiteral("/Handheld/Add-on"); }
QString InstallFolder() { return CommonAppDataFolder() + QStringLiteral("/Handheld/Install"); }

namespace {

// Deleted records stay in the vector with their IDs, so cursor positions remain valid after a
// deletion.
class FileDatabase : public PdbDatabase {
    struct Open {
        QString path;
        PdbFile file;
        int cursor = 0;
    };
    QHash<qint32, Open> open_;
    qint32 nextHandle_ = 1;
    QString lastError_;

    // The pointer leads into the hash and holds only until a database is opened or closed.
    Open* find(qint32 handle) {
        auto it = open_.find(handle);
        return it == open_.end() ? nullptr : &it.value();
    }
    // Gives the record count when no live record follows.
    static int skipDeleted(const Open& o, int from) {
        while (from < o.file.records.size() && o.file.records[from].deleted()) ++from;
        return from;
    }
    bool atRecord(Open* o) const { return o && o->cursor < o->file.records.size(); }

public:
    qint32 PDBOpen(int kind, const QString& pathWithoutExtension, int, int, int, int, int mode) override {
        lastError_.clear();
        if (kind != 1 || mode != 3) {
            lastError_ = QStringLiteral("Only list databases opened for reading and writing are served.");
            return 0;
        }
        Open o;
        o.path = pathWithoutExtension + QStringLiteral(".pdb");
        if (!o.file.load(o.path, &lastError_)) return 0;
        // One malformed live record refuses the whole file, so that a caller does not meet it
        // halfway through the list.
        for (const PdbRecord& r : o.file.records)
            if (!r.deleted() && !DecodeListRecord(r.data, nullptr, &lastError_)) return 0;
        o.cursor = skipDeleted(o, 0);
        // Counting starts at 1 because 0 reports failure.
        const qint32 handle = nextHandle_++;
        open_.insert(handle, o);
        return handle;
    }
    // There is nothing to write here, since each deletion has already been saved.
    void PDBClose(qint32 handle) override { open_.remove(handle); }
    void PDBMoveFirst(qint32 handle) override {
        if (Open* o = find(handle)) o->cursor = skipDeleted(*o, 0);
    }
    void PDBMoveNext(qint32 handle) override {
        // At the end the cursor stays where it is.
        if (Open* o = find(handle); atRecord(o)) o->cursor = skipDeleted(*o, o->cursor + 1);
    }
    bool PDBIsEOF(qint32 handle) override {
        // A record deleted under the cursor is not the end while live ones follow it.
        Open* o = find(handle);
        // Looks ahead without moving the cursor. With records 0 to 2 and record 1 just deleted
        // under the cursor, this gives false, reading gives 0, and PDBMoveNext goes on to record
        // 2.
        return !o || skipDeleted(*o, o->cursor) >= o->file.records.size();
    }
    qint32 PDBRecordId(qint32 handle) override {
        Open* o = find(handle);
        return atRecord(o) && !o->file.records[o->cursor].deleted() ? qint32(o->file.records[o->cursor].uniqueId) : 0;
    }
    qint16 PDBReadRecord(qint32 handle, PalmListRecord* record) override {
        Open* o = find(handle);
        if (!atRecord(o) || o->file.records[o->cursor].deleted() || !record) return 0;
        return DecodeListRecord(o->file.records[o->cursor].data, record, &lastError_) ? 1 : 0;
    }
    bool PDBDeleteRecord(qint32 handle, int /*how*/) override {
        Open* o = find(handle);
        if (!atRecord(o) || o->file.records[o->cursor].deleted()) return false;
        // The change is made on a copy and taken over after the save succeeds, so memory and file
        // agree if writing fails. The cursor stays on the deleted record until the caller moves
        // it.
        PdbFile changed = o->file;
        PdbRecord& r = changed.records[o->cursor];
        r.attributes |= DeletedAttribute;
        r.data.clear();
        ++changed.modificationNumber;
        changed.modified = ToPalmSeconds(QDateTime::currentDateTimeUtc());
        if (!changed.save(o->path, &lastError_)) return false;
        o->file = changed;
        return true;
    }
    // Saves once for all records and raises the modification number by one. It returns nothing, so
    // a failed write shows in PDBLastError and in the records still being there.
    void PDBDeleteAll(qint32 handle) override {
        Open* o = find(handle);
        if (!o) return;
        PdbFile changed = o->file;
        for (PdbRecord& r : changed.records) {
            r.attributes |= DeletedAttribute;
            r.data.clear();
        }
        ++changed.modificationNumber;
        changed.modified = ToPalmSeconds(QDateTime::currentDateTimeUtc());
        if (!changed.save(o->path, &lastError_)) return;
        o->file = changed;
        o->cursor = changed.records.size();
    }
    QString PDBLastError() const override { return lastError_; }
};

class FolderInstaller : public PdbInstaller {
public:
    // Gives the path of the copy, or an empty text on any failure. The copy keeps the file name,
    // so a second file of the same name takes the place of the first.
    QString InstallFile(const QString& path) override {
        const QString folder = InstallFolder();
        if (!QDir().mkpath(folder)) return QString();
        const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly)) return QString();
        return WholeFile::Write(target, source.readAll()).isEmpty() ? target : QString();
    }
    QString RunInstaller() override { return InstallFolder(); }
};

// Letter case does not matter, and a null identifier from the caller matches nothing.
bool sameId(const char* a, const char* b) {
    return a && QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Both identifiers must belong to the same component. The object comes from a plain new and
// belongs to the caller, who must delete it.
int GetClassObject(const char* clsid, const char* iid, void** object) {
    if (!object) return ComClass::ClassNotAvailable;
    *object = nullptr;
    if (sameId(clsid, PdbDatabaseClsid) && sameId(iid, PdbDatabaseIid)) {
        *object = static_cast<PdbDatabase*>(new FileDatabase);
        return ComClass::S_OK_;
    }
    if (sameId(clsid, PdbInstallerClsid) && sameId(iid, PdbInstallerIid)) {
        *object = static_cast<PdbInstaller*>(new FolderInstaller);
        return ComClass::S_OK_;
    }
    return ComClass::ClassNotAvailable;
}

namespace {
void* create(const char* clsid, const char* iid, QString* reason) {
    void* object = nullptr;
    if (GetClassObject(clsid, iid, &object) != ComClass::S_OK_) {
        if (reason) *reason = QStringLiteral("Class not registered");
        return nullptr;
    }
    return object;
}
}  // namespace

PdbDatabase* CreatePdbDatabase(QString* reason) {
    // The void pointer was made from a PdbDatabase pointer, so it must be cast back to exactly
    // that type.
    return static_cast<PdbDatabase*>(create(PdbDatabaseClsid, PdbDatabaseIid, reason));
}
PdbInstaller* CreatePdbInstaller(QString* reason) {
    return static_cast<PdbInstaller*>(create(PdbInstallerClsid, PdbInstallerIid, reason));
}

}  // namespace Handheld
