#include "namefind.h"

#include "platform/data/namecolumns.h"

#include <QComboBox>
#include <QListWidget>

namespace NameFind {

int InBox(const QComboBox* box, const QString& name) {
    const QString key = ado::NameKey(name);
    for (int i = 0; i < box->count(); ++i)
        if (ado::NameKey(box->itemText(i)) == key) return i;
    return -1;
}

bool InList(const QListWidget* list, const QString& name) {
    const QString key = ado::NameKey(name);
    for (int i = 0; i < list->count(); ++i)
        if (ado::NameKey(list->item(i)->text()) == key) return true;
    return false;
}

}  // namespace NameFind
