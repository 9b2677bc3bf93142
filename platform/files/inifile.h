#pragma once
// The settings files' INI text as Qt's settings class reads and writes it (sections, names
// percent-encoded, values escaped and quoted as it does), held in memory so that the file is
// written through the whole-file writer: QSettings saves through QSaveFile, which may put a cut
// file in place. Lines not changed are written back as they were read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QByteArray& bytes);

    QByteArray bytes() const;
    // The file's settings; none where it cannot be read.
    static IniFile Read(const QString& path);
    // Writes them to the file, its folder made where missing, through WholeFile::Write: why
    // not, in the system's words ("" when written).
    QString Write(const QString& path) const;

    // Keys are "section/name", or "name" alone in the general section, as QSettings names them.
    QStringList keys() const;
    bool contains(const QString& key) const;
    // The value as text, as QSettings' value(key).toString() gives it.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& text);
    // Removes the key, or every key under it ("CLSID/{...}" takes "CLSID/{...}/Name" too).
    void remove(const QString& key);

private:
    struct Entry {
        QString name;      // decoded
        QByteArray key;    // as written
        QByteArray value;  // as written, after the "="
    };
    struct Section {
        QString name;       // decoded; "" for the general section
        QByteArray header;  // as written, brackets included
        QList<Entry> entries;
    };
    Section& section(const QString& name);
    QList<Section> m_sections;
};
