#include "modProductViews.h"

#include "clsProduct.h"
#include "core/modAnnouncements.h"
#include "platform/views/keyedlist.h"

#include <QList>
#include <QPointer>
#include <QTimer>

namespace modProductViews {

namespace {
QList<QPointer<KeyedList>>& followers() {
    static QList<QPointer<KeyedList>> all;
    return all;
}
}  // namespace

bool Stored(qint64 productId) {
    clsProduct::ListingRow row;
    double cost = 0;
    try {
        return clsProduct::ProductByID(productId, row, cost);
    } catch (const std::exception&) {
        return true;
    }
}

void DropRows(KeyedList& list, qint64 productId) {
    const QString tag = QString::number(productId);
    auto& rows = list.ListItems();
    for (int i = rows.Count(); i >= 1; --i)
        if (rows.Item(i)->Tag() == tag) rows.Remove(rows.Item(i));
}

void FollowDeletes(KeyedList* list) {
    auto& all = followers();
    all.removeIf([](const QPointer<KeyedList>& f) { return f.isNull(); });
    all.append(list);
    // The announcement comes inside the delete's transaction: the views look once it is over,
    // so a delete rolled back leaves their rows. Registered again, the handler keeps its place.
    modAnnouncements::Register(modAnnouncements::Event::ProductDeleting, QStringLiteral("product views"),
                               [](const modAnnouncements::Announcement& a) {
                                   // Each list open now, unless it has closed meanwhile.
                                   for (const QPointer<KeyedList>& list : followers())
                                       if (list)
                                           QTimer::singleShot(0, list.data(), [list = list.data(), id = a.id] {
                                               if (!Stored(id)) DropRows(*list, id);
                                           });
                                   return true;
                               });
}

}  // namespace modProductViews
