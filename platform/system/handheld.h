#pragma once
// The handheld organiser's side of the list exchange: its database file (.pdb), read and
// written by our own code, and the two components the suite creates by class identifier.
// No handheld or synchronisation software exists here; the add-on folder is a stand-in.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace Handheld {

// ---- the file container (big-endian) -----------------------------------------------------
constexpr int HeaderSize = 78;
constexpr int RecordEntrySize = 8;
constexpr quint8 DeletedAttribute = 0x80;
extern const QByteArray Creator;  // our creator code, written into every file we make

struct PdbRecord {
    quint8 attributes = 0;
    quint32 uniqueId = 0;  // 24 bits
    QByteArray data;       // empty for a deleted record
    bool deleted() const { return attributes & DeletedAttribute; }
};

struct PdbFile {
    QByteArray name;  // at most 31 bytes
    quint16 attributes = 0;
    quint16 version = 0;
    quint32 created = 0, modified = 0, backedUp = 0;  // seconds since 1904-01-01
    quint32 modificationNumber = 0;
    QByteArray type = "DATA";
    QByteArray creator = Creator;
    quint32 uniqueIdSeed = 0;
    QVector<PdbRecord> records;

    // Parses the bytes; false with the fault in *error when they are no valid file.
    bool parse(const QByteArray& bytes, QString* error);
    QByteArray serialize() const;
    // Reads the file; false with the fault named in *error.
    bool load(const QString& path, QString* error);
    // Writes to a temporary file renamed over the old one, so a failure leaves the old file.
    bool save(const QString& path, QString* error) const;
    // Appends a record with the next unique ID.
    quint32 append(const QByteArray& data);
};

quint32 ToPalmSeconds(const QDateTime& when);        // 0 for an invalid time
QDateTime FromPalmSeconds(quint32 seconds);           // invalid for 0

// An empty database of the given name (List, Costing, Store).
PdbFile EmptyDatabase(const QString& name);

// ---- one shopping-list item of List.pdb --------------------------------------------------
struct PalmListRecord {
    qint32 RecordID = 0;
    QString ListName;
    qint32 ListItemQuantity = 0;
    QString ListItemManufacturer;
    QString ListItem;
    QString ListItemCategory;
    qint32 ListItemPurchased = 0;
    qint64 ItemCost = 0;          // 1/10,000 of the currency unit
    QDateTime ItemPurchaseDate;   // invalid: not purchased
};
constexpr int ListRecordFixedSize = 22;
QByteArray EncodeListRecord(const PalmListRecord& record);
// False with the fault in *error when the bytes are no list record.
bool DecodeListRecord(const QByteArray& data, PalmListRecord* record, QString* error);

// ---- the components -----------------------------------------------------------------------
extern const char* const PdbDatabaseClsid;
extern const char* const PdbDatabaseIid;
extern const char* const PdbInstallerClsid;
extern const char* const PdbInstallerIid;

class PdbDatabase {
public:
    virtual ~PdbDatabase() = default;
    // kind 1 (a list file) and mode 3 (read-write, existing file only) are all we serve.
    // 0 when the file is missing or malformed; PDBLastError names the fault.
    virtual qint32 PDBOpen(int kind, const QString& pathWithoutExtension, int, int, int, int, int mode) = 0;
    virtual void PDBClose(qint32 handle) = 0;
    virtual void PDBMoveFirst(qint32 handle) = 0;
    virtual void PDBMoveNext(qint32 handle) = 0;
    virtual bool PDBIsEOF(qint32 handle) = 0;
    virtual qint32 PDBRecordId(qint32 handle) = 0;
    virtual qint16 PDBReadRecord(qint32 handle, PalmListRecord* record) = 0;
    virtual bool PDBDeleteRecord(qint32 handle, int how) = 0;
    virtual void PDBDeleteAll(qint32 handle) = 0;
    virtual QString PDBLastError() const = 0;
};

class PdbInstaller {
public:
    virtual ~PdbInstaller() = default;
    // Queues the file for the next synchronisation (copies it into the install folder).
    virtual QString InstallFile(const QString& path) = 0;
    // Starts nothing: gives the install folder.
    virtual QString RunInstaller() = 0;
};

// The add-on folder stand-in (never created by the suite) and the install queue beside it.
QString AddOnFolder();
QString InstallFolder();

// The one factory: ComClass::ClassNotAvailable for an unknown class or interface.
int GetClassObject(const char* clsid, const char* iid, void** object);
PdbDatabase* CreatePdbDatabase(QString* reason = nullptr);
PdbInstaller* CreatePdbInstaller(QString* reason = nullptr);

}  // namespace Handheld
