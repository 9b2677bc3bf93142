#pragma once
// The loaded spell-check dictionary: entries grouped by their Soundex code. Each node keeps
// its entries in the order they were filed, which is the order alternatives are offered in.
#include <QHash>
#include <QString>
#include <QStringList>

class clsWordTree {
public:
    // Code -> entries with that code, in filing order.
    QHash<QString, QStringList> Nodes;

    // Files an entry under its code (a new node when the code has none). Never removes.
    void Add(const QString& code, const QString& word) { Nodes[code].append(word); }
    // The node of a code, or nullptr when the code has none.
    const QStringList* GetCodeNode(const QString& code) const {
        const auto it = Nodes.constFind(code);
        return it == Nodes.constEnd() ? nullptr : &it.value();
    }
    // Number of distinct codes, not of entries.
    int Count() const { return int(Nodes.size()); }
};
