/*
 * Keeps rows of text cells with optional unique keys and pictures, and shows them as a report
 * table or as large icons, small icons or a flowing list. The rows live as top-level items of
 * m_tree; the icon view borrows that tree's model and selection, so both show the same data.
 * Adding to a sorted list just raises m_sortPending, and code that depends on row positions must
 * call ensureSorted first. Rows work out their icon, tick, font and colour in data() from their
 * own members, so a changed member has to be announced or repainted. View events arrive through
 * the view... handlers and leave as signals. Deleting a row takes it out of the label edit, the
 * tree and the key table.
 */
#include "keyedlist.h"

#include "platform/views/keyedkeys.h"

#include <QDrag>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <array>

namespace keyedviews_detail {

// The report view: holds the rows and their columns.
class ListReportView : public RelayView<QTreeWidget> {
public:
    using RelayView<QTreeWidget>::RelayView;
    using QTreeWidget::indexFromItem;
    using QTreeWidget::itemFromIndex;
    // The base function is protected; this lets KeyedList ask for a new layout when a change
    // alters cell sizes without altering row data.
    void relayout() { scheduleDelayedItemsLayout(); }
};

// The large-icon, small-icon and list views over the same rows.
class ListIconView : public RelayView<QListView> {
public:
    using RelayView<QListView>::RelayView;
};

// Draws the rows of the icon view; while a cell width is set every row is at least that wide,
// so that the view's one row size (taken from its first row) holds the widest caption.
class IconCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // In pixels; 0 leaves the rows at their natural width.
    int cellWidth = 0;
    // The size without cellWidth. fitIconCells measures with this one, because sizeHint would
    // return the previous widening and the cells could then grow but not shrink.
    QSize naturalSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // With cellWidth 150, a row that needs 80 pixels reports 150 and one that needs 170 keeps 170;
    // the height is left alone.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = naturalSize(option, index);
        size.setWidth(std::max(size.width(), cellWidth));
        return size;
    }
};

}  // namespace keyedviews_detail

using keyedviews_detail::IconCellDelegate;
using keyedviews_detail::ListIconView;
using keyedviews_detail::ListReportView;

namespace {
// Pixels, used when addColumn is given a negative width; a width of 0 is taken literally.
constexpr int DefaultColumnWidth = 100;

int compareTexts(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// Builds the error without throwing it, so callers write throw invalidArgument().
VbError invalidArgument() { return VbError(5, QStringLiteral("Invalid procedure call or argument")); }

// A value other than right or centre falls back to left, so this does not fail on a bad number;
// the setters do the range check.
Qt::Alignment qtAlignment(int alignment) {
    switch (alignment) {
    case lvwColumnRight: return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Prefix search that ignores case. Unless match is lvwPartial, the prefix must also end at a word
// boundary: "Smith" finds "Smith" and "Smith, John" but not "Smithson", which lvwPartial does
// find.
bool matches(const QString& candidate, const QString& wanted, int match) {
    if (!candidate.startsWith(wanted, Qt::CaseInsensitive)) return false;
    if (match == lvwPartial || candidate.size() == wanted.size()) return true;
    // The index is in range: the candidate starts with the wanted text and the equal-length case
    // has already returned, so at least one more character follows.
    return !candidate.at(wanted.size()).isLetterOrNumber();
}
}  // namespace

// ---------------------------------------------------------------- ListItem

const QString& ListItemKeyOf::operator()(const ListItem* item) const { return item->m_key; }

// The new row is in neither the tree nor the key table yet; addItem puts it into both.
ListItem::ListItem(KeyedList* owner, const QString& key, const QStringList& cells)
    : QTreeWidgetItem(cells, Type), m_owner(owner), m_key(key) {}

// The order matters: the label edit lets go of the row first, then the tree, then the key table. A
// row that is in no tree, or has no owner, skips the steps that need one.
ListItem::~ListItem() {
    if (m_owner) m_owner->m_labelEdit.forget(this);
    // Taken out of the list while still whole: the selection signals its removal sends reach
    // handlers that read every row as a ListItem, which the base destructor's removal is not.
    if (QTreeWidget* tree = treeWidget()) tree->takeTopLevelItem(tree->indexOfTopLevelItem(this));
    // Last, so that handlers run by the removal above can still find the row by its key.
    if (m_owner) m_owner->forget(this);
}

// With an owner the key table has to follow, and a key held by another row throws there; without
// one there is no table to keep in step.
void ListItem::SetKey(const QString& key) {
    if (m_owner) m_owner->rekey(this, key);
    else m_key = key;
}

// Index 0 is the row's own text and is refused here. With three column headers the valid indexes
// are 1 and 2.
QString ListItem::SubItems(int index) const {
    if (!m_owner || index < 1 || index >= m_owner->ColumnHeaders().Count()) throw ViewError::indexOutOfBounds();
    return text(index);
}

// Without a separate sort text the column sorts by what it shows. A sorted list is not sorted
// again by this call; the row keeps its place until the next sort.
void ListItem::SetSubItem(int index, const QString& text) {
    if (!m_owner || index < 1 || index >= m_owner->ColumnHeaders().Count()) throw ViewError::indexOutOfBounds();
    // A sort text left from the other overload would go on deciding the row's place after the
    // shown text had changed. The test avoids a needless write when there is none.
    if (QTreeWidgetItem::data(index, SortRole).isValid()) QTreeWidgetItem::setData(index, SortRole, QVariant());
    setText(index, text);
}

// For cells whose shown text sorts badly. Sorting compares text, so "9" comes after "10"; giving
// "09" as the sort text puts it before.
void ListItem::SetSubItem(int index, const QString& text, const QString& sortText) {
    if (!m_owner || index < 1 || index >= m_owner->ColumnHeaders().Count()) throw ViewError::indexOutOfBounds();
    QTreeWidgetItem::setData(index, SortRole, sortText);
    setText(index, text);
}

// The test is for a stored value, not for a non-empty one: an empty sort text still takes
// precedence over the shown text.
QString ListItem::sortText(int column) const {
    const QVariant stored = QTreeWidgetItem::data(column, SortRole);
    return stored.isValid() ? stored.toString() : text(column);
}

// A change made by code does not raise ItemCheck; that signal comes from the user's tick, through
// setData.
void ListItem::SetChecked(bool checked) {
    if (m_checked == checked) return;
    m_checked = checked;
    emitDataChanged();
}

void ListItem::SetBold(bool bold) {
    if (m_bold == bold) return;
    m_bold = bold;
    emitDataChanged();
}

QColor ListItem::ForeColor() const {
    if (m_foreColor.isValid()) return m_foreColor;
    return m_owner ? m_owner->palette().color(QPalette::Text) : QColor(Qt::black);
}

// An invalid colour goes back to the default: data() then leaves the role to the base class and
// ForeColor() answers from the palette.
void ListItem::SetForeColor(const QColor& color) {
    m_foreColor = color;
    emitDataChanged();
}

// The reference is checked before it is stored, so a throw leaves the old icon in place. Without
// an owner there is no image list to check against and it is stored as given.
void ListItem::SetIcon(const QVariant& icon) {
    if (m_owner) m_owner->checkImage(m_owner->Icons(), icon);
    m_icon = icon;
    emitDataChanged();
}

void ListItem::SetSmallIcon(const QVariant& icon) {
    if (m_owner) m_owner->checkImage(m_owner->SmallIcons(), icon);
    m_smallIcon = icon;
    emitDataChanged();
}

// Counts from 1; 0 means the row has no owner. Asking for it may run a pending sort.
int ListItem::Index() const { return m_owner ? m_owner->rowOf(this) + 1 : 0; }

// A pending sort has to run first, or it could move the row away again after the scroll.
void ListItem::EnsureVisible() {
    if (!m_owner) return;
    m_owner->ensureSorted();
    m_owner->activeView()->scrollTo(m_owner->indexOf(this));
}

// Key, icon, tick, bold, colour and alignment come from members of the row and its list, not from
// the base item's storage. Whoever changes one of those members must call emitDataChanged or
// repaint the views, or the old look stays on screen.
QVariant ListItem::data(int column, int role) const {
    switch (role) {
    case KeyRole:
        if (column == 0) return m_key;
        break;
    case Qt::DecorationRole:
        if (column == 0 && m_owner) {
            // Large pictures belong to the icon view alone; the small-icon, list and report views
            // share the small ones.
            const bool large = m_owner->View() == lvwIcon;
            ImageList* images = large ? m_owner->Icons() : m_owner->SmallIcons();
            const QVariant& ref = large ? m_icon : m_smallIcon;
            if (!images || ImageList::IsEmptyRef(ref)) return QVariant();
            const QIcon icon = images->TryIcon(ref);
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return QVariant();
    case Qt::CheckStateRole:
        // An invalid value, as returned below, means no tick box at all, whereas Qt::Unchecked
        // draws an empty one. m_checked survives while the boxes are switched off.
        if (column == 0 && m_owner && m_owner->Checkboxes()) return m_checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::FontRole:
        if (column == 0 && m_bold && m_owner) {
            QFont f = m_owner->font();
            f.setBold(true);
            return f;
        }
        break;
    case Qt::ForegroundRole:
        if (column == 0 && m_foreColor.isValid()) return QBrush(m_foreColor);
        break;
    case Qt::TextAlignmentRole:
        // The first column is always left-aligned, as in the old control.
        if (column > 0 && m_owner && column < static_cast<int>(m_owner->m_headers.size()))
            return QVariant::fromValue(qtAlignment(m_owner->m_headers[column]->Alignment()));
        break;
    default:
        break;
    }
    return QTreeWidgetItem::data(column, role);
}

void ListItem::setData(int column, int role, const QVariant& value) {
    if (column == 0 && role == Qt::CheckStateRole) {
        // Only the views write this role: it is the user's tick.
        const bool checked = value.toInt() == Qt::Checked;
        // Writing the state the row already has ends here, without a repaint or an ItemCheck
        // signal.
        if (checked == m_checked) return;
        m_checked = checked;
        // The views hear of the new state before the ItemCheck handler runs, and m_checked is
        // already set, so the handler reads the new value.
        emitDataChanged();
        if (m_owner) m_owner->userChecked(this);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

// During sortNow both rows carry a prepared folded text, and comparing those is enough. Outside it
// m_sortText is empty, so the texts are fetched and compared here, ignoring case.
bool ListItem::operator<(const QTreeWidgetItem& other) const {
    if (m_owner && m_owner->m_sorting && other.type() == Type)
        return m_sortText < static_cast<const ListItem&>(other).m_sortText;
    const int column = m_owner ? m_owner->SortKey() : 0;
    const QString otherText =
        other.type() == Type ? static_cast<const ListItem&>(other).sortText(column) : other.text(column);
    return compareTexts(sortText(column), otherText) < 0;
}

// ---------------------------------------------------------------- ColumnHeader

QString ColumnHeader::Text() const { return m_list->m_tree->headerItem()->text(m_index - 1); }
// m_index counts from 1 while the tree's header counts from 0, hence the subtraction here and in
// the neighbouring methods.
void ColumnHeader::SetText(const QString& text) { m_list->m_tree->headerItem()->setText(m_index - 1, text); }
int ColumnHeader::Width() const { return m_list->m_tree->header()->sectionSize(m_index - 1); }
void ColumnHeader::SetWidth(int pixels) { m_list->m_tree->header()->resizeSection(m_index - 1, std::max(0, pixels)); }

// The first column is shown left-aligned whatever is asked for, but m_alignment keeps the
// requested value.
void ColumnHeader::SetAlignment(int alignment) {
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter) throw invalidArgument();
    m_alignment = alignment;
    m_list->m_tree->headerItem()->setTextAlignment(m_index - 1, qtAlignment(m_index == 1 ? lvwColumnLeft : alignment));
    // The cells read their alignment from this header when painted, so they need a repaint;
    // setting the header item's alignment covers the caption alone.
    m_list->m_tree->viewport()->update();
}

void ColumnHeader::SetIcon(const QVariant& icon) {
    m_list->checkImage(m_list->ColumnHeaderIcons(), icon);
    m_icon = icon;
    m_list->applyHeaderIcon(m_index - 1);
}

int ColumnHeaderCollection::Count() const { return static_cast<int>(m_list->m_headers.size()); }

ColumnHeader* ColumnHeaderCollection::Item(int index) const {
    if (index < 1 || index > Count()) throw ViewError::indexOutOfBounds();
    return m_list->m_headers[index - 1].get();
}

// The comparison is case-sensitive, and the first match wins. An empty key is refused outright,
// since it would otherwise match a column that has no key.
ColumnHeader* ColumnHeaderCollection::Item(const QString& key) const {
    if (!key.isEmpty())
        for (const auto& h : m_list->m_headers)
            if (h->Key() == key) return h.get();
    throw ViewError::elementNotFound();
}

ColumnHeader* ColumnHeaderCollection::Add(const QString& text, int width, int alignment, const QString& key,
                                          const QVariant& icon) {
    m_list->addColumn(text, width, alignment, key, icon);
    return m_list->m_headers.back().get();
}

void ColumnHeaderCollection::Clear() { m_list->clearColumns(); }

// ---------------------------------------------------------------- ListItemCollection

int ListItemCollection::Count() const { return m_list->m_tree->topLevelItemCount(); }
ListItem* ListItemCollection::Item(int index) const { return m_list->itemAt(index); }

ListItem* ListItemCollection::Item(const QString& key) const {
    ListItem* item = TryItem(key);
    if (!item) throw ViewError::elementNotFound();
    return item;
}

// Rows without a key are not entered in the table, so an empty key finds nothing. Unlike Item, a
// miss gives null rather than an error.
ListItem* ListItemCollection::TryItem(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    return m_list->m_keys.value(key);
}

// Row -1 tells addItem to append, which spares it a pending sort on each addition.
ListItem* ListItemCollection::Add(const QString& key, const QString& text, const QVariant& icon,
                                  const QVariant& smallIcon) {
    return m_list->addItem(-1, key, QStringList{text}, icon, smallIcon);
}

// Takes at most one cell per column header, and one cell even when there are no headers yet: three
// headers allow 1 to 3 cells, none allows exactly 1.
ListItem* ListItemCollection::AddRow(const QString& key, const QStringList& cells, const QVariant& icon,
                                     const QVariant& smallIcon) {
    if (cells.isEmpty() || cells.size() > std::max(1, m_list->ColumnHeaders().Count()))
        throw ViewError::indexOutOfBounds();
    return m_list->addItem(-1, key, cells, icon, smallIcon);
}

// Index counts from 1 and may be one past the end: with four rows, 5 appends. In a sorted list the
// next sort decides the final place.
ListItem* ListItemCollection::Insert(int index, const QString& key, const QString& text, const QVariant& icon,
                                     const QVariant& smallIcon) {
    if (index < 1 || index > Count() + 1) throw ViewError::indexOutOfBounds();
    return m_list->addItem(index - 1, key, QStringList{text}, icon, smallIcon);
}

// Item throws for a missing row before anything is deleted, and the row's destructor does the rest
// of the removal.
void ListItemCollection::Remove(int index) { delete Item(index); }
void ListItemCollection::Remove(const QString& key) { delete Item(key); }

// The owner is read through the pointer, so it must point to a row that still exists.
void ListItemCollection::Remove(ListItem* item) {
    if (!item || item->m_owner != m_list) throw ViewError::elementNotFound();
    delete item;
}

void ListItemCollection::Clear() { m_list->clearItems(); }

// ---------------------------------------------------------------- KeyedList

KeyedList::KeyedList(QWidget* parent) : QWidget(parent) {
    m_tree = new ListReportView(this);
    m_tree->setObjectName(QStringLiteral("reportView"));
    // The list acts as the receiver of the view's events, which arrive at the view... handlers
    // below.
    m_tree->setSink(this);
    // One column exists from the start, so that rows can be shown before a header is added.
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is done by sortNow. With the widget's own sorting on, rows would be put in order as
    // they are added, which defeats the deferred sort.
    m_tree->setSortingEnabled(false);
    m_tree->setAcceptDrops(true);  // the relay refuses unless the list itself accepts
    m_tree->header()->setSectionsClickable(true);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionsMovable(false);

    m_iconView = new ListIconView(this);
    m_iconView->setObjectName(QStringLiteral("iconView"));
    m_iconView->setSink(this);
    m_iconView->setAcceptDrops(true);
    m_iconView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_iconView->setMovement(QListView::Static);
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setLayoutMode(QListView::Batched);
    m_iconView->setBatchSize(2000);
    // The view takes the first row's size for the whole list, which is why IconCellDelegate has to
    // widen that row to fit the longest caption.
    m_iconView->setUniformItemSizes(true);
    m_iconView->setItemDelegate(new IconCellDelegate(m_iconView));

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_tree);
    m_stack->addWidget(m_iconView);
    m_stack->setCurrentWidget(m_tree);
    // Focus given to the list goes to the view on show; SetView moves the proxy along with the
    // view.
    setFocusProxy(m_tree);
    updateHeaderVisibility();
    keyedviews_detail::InstallKeys(this);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (ListItem* li = ItemOf(item)) Q_EMIT ItemClick(li);
    });
    connect(m_iconView, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (ListItem* li = itemFromIndex(index)) Q_EMIT ItemClick(li);
    });
    connect(m_tree->header(), &QHeaderView::sectionClicked, this, [this](int column) { Q_EMIT ColumnClick(column); });

    // Rows added, removed or renamed change the widest caption.
    m_cellTimer = new QTimer(this);
    // Single shot with no delay: a run of row changes restarts the same timer and ends in one
    // measurement when the event loop is next reached.
    m_cellTimer->setSingleShot(true);
    m_cellTimer->setInterval(0);
    connect(m_cellTimer, &QTimer::timeout, this, [this] { fitIconCells(); });
    // The cached width is marked stale in every view mode, but measuring is scheduled just for the
    // two modes that use it. Switching to one of them later measures then.
    auto refit = [this] {
        m_widestCaption = -1;
        if (m_view == lvwSmallIcon || m_view == lvwList) m_cellTimer->start();
    };
    QAbstractItemModel* model = m_tree->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, refit);
}

KeyedList::~KeyedList() {
    // The views outlive this body (the QWidget base deletes them) and still get events, such as
    // the focus leaving them: they must not report to a list that is no longer there.
    m_tree->setSink(nullptr);
    m_iconView->setSink(nullptr);
    // Nor may their signals (rows removed as the views go) reach this half-destroyed list.
    m_tree->model()->disconnect(this);
    m_tree->header()->disconnect(this);
    m_tree->disconnect(this);
    m_iconView->disconnect(this);
    // A measurement still waiting would otherwise work on a list that is being taken down.
    m_cellTimer->stop();
    // The rows go while the key table still exists.
    clearItems();
}

QTreeWidget* KeyedList::tree() const { return m_tree; }
QListView* KeyedList::iconView() const { return m_iconView; }
// Goes by m_view, so during a change of view the answer depends on whether m_view has been set
// yet.
QAbstractItemView* KeyedList::activeView() const {
    return m_view == lvwReport ? static_cast<QAbstractItemView*>(m_tree) : m_iconView;
}

// The type test is what makes the cast valid; an item of another type, or null, gives null.
ListItem* KeyedList::ItemOf(QTreeWidgetItem* item) {
    return (item && item->type() == ListItem::Type) ? static_cast<ListItem*>(item) : nullptr;
}

QModelIndex KeyedList::indexOf(const ListItem* item) const { return m_tree->indexFromItem(item); }
// Works for indexes from either view, because the icon view uses the tree's own model.
ListItem* KeyedList::itemFromIndex(const QModelIndex& index) const {
    return index.isValid() ? ItemOf(m_tree->itemFromIndex(index)) : nullptr;
}

// ---- rows

void KeyedList::checkImage(ImageList* images, const QVariant& ref) const {
    // No picture is allowed even without an image list; a real reference needs both a list and an
    // entry in it.
    if (ImageList::IsEmptyRef(ref)) return;
    if (!images) throw ViewError::imageListNotInitialized();
    if (!images->Resolves(ref)) throw ViewError::elementNotFound();
}

// The key and both pictures are checked before the row is made, so a throw leaves the list as it
// was. A negative row appends; otherwise it is a position counted from 0.
ListItem* KeyedList::addItem(int row, const QString& key, const QStringList& cells, const QVariant& icon,
                             const QVariant& smallIcon) {
    // The key's place is found once, and taken below when the item is made.
    KeyIndex<ListItem, ListItemKeyOf>::Place keyPlace;
    if (!key.isEmpty()) {
        keyPlace = m_keys.locate(key);
        if (keyPlace.item) throw ViewError::keyNotUnique();
    }
    checkImage(m_largeIcons, icon);
    checkImage(m_smallIcons, smallIcon);
    if (row >= 0) ensureSorted();  // a position counts in the order shown
    auto* item = new ListItem(this, key, cells);
    // The key is entered before the row joins the tree, so handlers of the insertion can already
    // find the row by it.
    if (!key.isEmpty()) m_keys.fill(keyPlace, item);
    item->m_icon = icon;
    item->m_smallIcon = smallIcon;
    if (row < 0) m_tree->addTopLevelItem(item);
    else m_tree->insertTopLevelItem(row, item);
    // A sort per row would be costly in a bulk load, so this asks for one later.
    if (m_sorted) requestSort();
    return item;
}

ListItem* KeyedList::itemAt(int index) const {
    ensureSorted();
    if (index < 1 || index > m_tree->topLevelItemCount()) throw ViewError::indexOutOfBounds();
    return ItemOf(m_tree->topLevelItem(index - 1));
}

// The remembered position is trusted only if that very row is found there. After deleting the
// first of 100 rows the other hints are one too high; the first query renumbers them in one pass
// and later ones are immediate.
int KeyedList::rowOf(const ListItem* item) const {
    ensureSorted();
    // Each row remembers its last position; one pass renumbers them all when rows moved.
    if (item->m_rowHint < 0 || m_tree->topLevelItem(item->m_rowHint) != item) renumber();
    return item->m_rowHint;
}

void KeyedList::renumber() const {
    const int n = m_tree->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        if (ListItem* li = ItemOf(m_tree->topLevelItem(i))) li->m_rowHint = i;
}

void KeyedList::forget(ListItem* item) {
    // clearItems empties the whole table at once afterwards, so taking keys out one by one during
    // it would be wasted work.
    if (m_clearing || item->m_key.isEmpty()) return;
    m_keys.removeItem(item->m_key, item);
}

void KeyedList::rekey(ListItem* item, const QString& key) {
    // Must come first: the row's own entry would make its unchanged key look like a duplicate.
    if (key == item->m_key) return;
    // Thrown before anything is touched, so the row keeps its old key on failure.
    if (!key.isEmpty() && m_keys.contains(key)) throw ViewError::keyNotUnique();
    // ListItemKeyOf reads the key out of the row itself, so the old entry goes while the row still
    // carries the old key, and the new one is entered after the change.
    if (!item->m_key.isEmpty()) m_keys.remove(item->m_key);
    item->m_key = key;
    if (!key.isEmpty()) m_keys.insert(key, item);
}

// The label edit lets go of the rows before they are deleted. m_clearing must cover the whole of
// clear(), during which the row destructors call forget().
void KeyedList::clearItems() {
    m_labelEdit.forgetAll();
    m_clearing = true;
    m_tree->clear();
    m_clearing = false;
    m_keys.clear();
    // Nothing is left to sort; a call still queued by requestSort finds the flag down and does
    // nothing.
    m_sortPending = false;
}

void KeyedList::userChecked(ListItem* item) { Q_EMIT ItemCheck(item); }

// ---- sorting

void KeyedList::requestSort() {
    // Rows added in bulk are sorted once, before anything reads positions or the list is painted.
    if (m_sortPending) return;
    m_sortPending = true;
    // Runs when the event loop is next reached, unless a method that reads positions has sorted
    // the rows by then. With this as context, it is dropped if the list is destroyed first.
    QTimer::singleShot(0, this, [this] { ensureSorted(); });
}

void KeyedList::ensureSorted() const {
    if (!m_sortPending) return;
    // Lowered before sorting, so that a handler reacting to the sort can ask for positions without
    // starting another one.
    m_sortPending = false;
    if (m_sorted) sortNow();
}

void KeyedList::sortNow() const {
    // Each row's text is folded once, so the comparisons of a large sort stay cheap.
    const int n = m_tree->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        if (ListItem* li = ItemOf(m_tree->topLevelItem(i))) li->m_sortText = li->sortText(m_sortKey).toCaseFolded();
    // Switches the row comparison to the prepared texts; it must be raised after they are filled
    // and lowered before they are cleared.
    m_sorting = true;
    m_tree->sortItems(m_sortKey, m_sortOrder == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_sorting = false;
    // The folded copies serve this one sort and would go stale with the next text change.
    for (int i = 0; i < n; ++i)
        if (ListItem* li = ItemOf(m_tree->topLevelItem(i))) li->m_sortText.clear();
}

void KeyedList::SetSorted(bool sorted) {
    m_sorted = sorted;
    // A request still waiting is either met by the sort below or pointless once sorting is off.
    // Switching off leaves the rows where they are.
    m_sortPending = false;
    if (sorted) sortNow();
}

void KeyedList::SetSortKey(int column) {
    if (column < 0) throw invalidArgument();
    m_sortKey = column;
    if (m_sorted) sortNow();
}

void KeyedList::SetSortOrder(int order) {
    if (order != lvwAscending && order != lvwDescending) throw invalidArgument();
    m_sortOrder = order;
    if (m_sorted) sortNow();
}

// The direction flips on each call, even when the column differs: after ascending on column 0, a
// click on column 2 sorts it descending. Column counts from 0, as ColumnClick reports it.
void KeyedList::SortByColumnClick(int column, bool headerIcons) {
    const int order = m_sortOrder == lvwAscending ? lvwDescending : lvwAscending;
    // Key and order are set directly because their setters would each sort again; SetSorted does
    // it once.
    m_sortKey = std::max(0, column);
    m_sortOrder = order;
    SetSorted(true);
    if (!headerIcons) return;
    for (const auto& h : m_headers) {
        h->m_icon = QVariant();
        applyHeaderIcon(h->Index() - 1);
    }
    // With headerIcons on, the header image list must hold "Asc" and "Dsc": SetIcon throws
    // otherwise, by which time the rows are already sorted and the other icons cleared.
    if (column >= 0 && column < static_cast<int>(m_headers.size()))
        m_headers[column]->SetIcon(QString::fromLatin1(order == lvwAscending ? "Asc" : "Dsc"));
}

// ---- selection and search

ListItem* KeyedList::SelectedItem() const {
    QTreeWidgetItem* cur = m_tree->currentItem();
    // The current row need not be selected, for instance after its selection was cleared; then the
    // first selected row counts, or none.
    if (cur && cur->isSelected()) return ItemOf(cur);
    const QList<QTreeWidgetItem*> sel = m_tree->selectedItems();
    return sel.isEmpty() ? nullptr : ItemOf(sel.first());
}

// Null clears the selection but leaves the current row, which is why SelectedItem checks
// isSelected.
void KeyedList::SetSelectedItem(ListItem* item) {
    if (!item) {
        m_tree->clearSelection();
        return;
    }
    if (item->m_owner != this) throw ViewError::elementNotFound();
    m_tree->setCurrentItem(item);
    item->setSelected(true);
}

QList<ListItem*> KeyedList::SelectedItems() const {
    ensureSorted();
    QList<ListItem*> out;
    for (QTreeWidgetItem* i : m_tree->selectedItems())
        if (ListItem* li = ItemOf(i)) out.push_back(li);
    // The tree does not promise row order, so it is made here. No sort can start inside the
    // comparison, since ensureSorted has already run, and the row hints keep rowOf quick.
    std::sort(out.begin(), out.end(), [this](const ListItem* a, const ListItem* b) { return rowOf(a) < rowOf(b); });
    return out;
}

ListItem* KeyedList::HitTest(const QPoint& viewportPos) const {
    return itemFromIndex(activeView()->indexAt(viewportPos));
}

// Searches from start, counted from 1, to the end without wrapping round, and gives null when
// nothing matches.
ListItem* KeyedList::FindItem(const QString& text, int where, int start, int match) const {
    ensureSorted();
    const int n = m_tree->topLevelItemCount();
    // An empty list accepts start 1 and simply finds nothing, so a caller need not test for rows
    // first.
    if (start < 1 || start > std::max(n, 1)) throw ViewError::indexOutOfBounds();
    const int columns = static_cast<int>(m_headers.size());
    for (int row = start - 1; row < n; ++row) {
        ListItem* li = ItemOf(m_tree->topLevelItem(row));
        if (!li) continue;
        switch (where) {
        case lvwText:
            if (matches(li->text(0), text, match)) return li;
            break;
        case lvwSubItem:
            for (int c = 1; c < columns; ++c)
                if (matches(li->text(c), text, match)) return li;
            break;
        case lvwTag:
            if (matches(li->Tag(), text, match)) return li;
            break;
        default:
            throw invalidArgument();
        }
    }
    return nullptr;
}

// ---- appearance

void KeyedList::SetView(int view) {
    if (view < lvwIcon || view > lvwReport) throw invalidArgument();
    // Read before m_view changes, because activeView() would then name the view about to be shown,
    // not the one holding the focus.
    const bool hadFocus = activeView()->hasFocus();
    m_view = view;
    if (view == lvwReport) {
        // The other view lets go of the rows so that bulk changes cost it nothing.
        m_iconView->setModel(nullptr);
        m_stack->setCurrentWidget(m_tree);
        setFocusProxy(m_tree);
    } else {
        configureIconView();
        m_stack->setCurrentWidget(m_iconView);
        setFocusProxy(m_iconView);
    }
    if (hadFocus) activeView()->setFocus();
    activeView()->viewport()->update();
}

void KeyedList::configureIconView() {
    if (m_iconView->model() != m_tree->model()) {
        // The view's own selection models (made by setModel) give way to the report view's.
        QItemSelectionModel* before = m_iconView->selectionModel();
        m_iconView->setModel(m_tree->model());
        QItemSelectionModel* created = m_iconView->selectionModel();
        // With one shared selection, SelectedItem and the other selection methods can read m_tree
        // whichever view is on show.
        m_iconView->setSelectionModel(m_tree->selectionModel());
        for (QItemSelectionModel* sm : {before, created})
            if (sm && sm != m_tree->selectionModel()) sm->deleteLater();
    }
    m_iconView->setSelectionMode(m_tree->selectionMode());
    if (m_view == lvwIcon) {
        m_iconView->setViewMode(QListView::IconMode);
        // Large icons sit in a fixed grid with wrapped captions, so a width left from the other
        // modes must not widen them.
        static_cast<IconCellDelegate*>(m_iconView->itemDelegate())->cellWidth = 0;
        m_iconView->setIconSize(QSize(32, 32));
        m_iconView->setGridSize(QSize(96, 72));
        m_iconView->setWordWrap(true);
        m_iconView->setFlow(QListView::LeftToRight);
    } else {
        m_iconView->setViewMode(QListView::ListMode);
        m_iconView->setIconSize(QSize(16, 16));
        m_iconView->setWordWrap(false);
        m_iconView->setSpacing(2);
        // Small icons run across the rows; the list view runs down the columns. Scrolling by
        // pixels: a row that is partly hidden still brings up the scroll bar.
        m_iconView->setFlow(m_view == lvwSmallIcon ? QListView::LeftToRight : QListView::TopToBottom);
        m_iconView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_iconView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    m_iconView->setWrapping(true);
    m_iconView->setMovement(QListView::Static);
    m_iconView->setResizeMode(QListView::Adjust);
    // Measured at once rather than through the timer, so the view comes up with the right cell
    // size.
    if (m_view != lvwIcon) fitIconCells();
}

void KeyedList::fitIconCells() {
    // The timer may fire after the view has changed back, when the icon view no longer has the
    // rows.
    if ((m_view != lvwSmallIcon && m_view != lvwList) || m_iconView->model() != m_tree->model()) return;
    auto* delegate = static_cast<IconCellDelegate*>(m_iconView->itemDelegate());
    const int rows = m_tree->topLevelItemCount();
    if (rows == 0) {
        delegate->cellWidth = 0;
        // An invalid size turns the grid off; there is no first row to measure.
        m_iconView->setGridSize(QSize());
        return;
    }
    // The widest caption, measured as the sum of its characters' advances: at least its shaped
    // width and far quicker over tens of thousands of rows; kept until a row changes.
    const QFontMetrics metrics(m_iconView->font());
    // Widths depend on the font as well as on the captions, so the cached value holds just for the
    // font it was measured in.
    if (m_widestCaption < 0 || m_iconView->font() != m_measuredFont) {
        m_measuredFont = m_iconView->font();
        // Character widths already looked up, -1 meaning not yet: a plain array for codes below
        // 256, a hash for the rest. A caption "AAB" measures A once and B once.
        std::array<int, 256> latin;
        latin.fill(-1);
        QHash<char16_t, int> others;
        int widest = 0;
        for (int i = 0; i < rows; ++i) {
            int width = 0;
            for (QChar c : m_tree->topLevelItem(i)->text(0)) {
                const char16_t u = c.unicode();
                // Putting back the stored value, or -1 for a new character, yields a reference
                // that the next line can fill in. It is used before another insertion could move
                // it.
                int& advance = u < 256 ? latin[u] : others.insert(u, others.value(u, -1)).value();
                if (advance < 0) advance = metrics.horizontalAdvance(c);
                width += advance;
            }
            widest = std::max(widest, width);
        }
        m_widestCaption = widest;
    }
    const int widest = m_widestCaption;
    // The first row's cell as it would be drawn on its own (picture, tick box, margins),
    // widened by the difference between the widest caption and its own.
    const QModelIndex first = m_tree->model()->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(m_iconView);
    option.decorationSize = m_iconView->iconSize();
    option.font = m_iconView->font();
    const QSize firstCell = delegate->naturalSize(option, first);
    const int textWidth = metrics.horizontalAdvance(first.data().toString());
    constexpr int Gap = 12;  // between a caption and the next row's picture
    // If the first cell is 120 wide with an 80 pixel caption and the widest caption is 200, the
    // picture and margins take 40, so the width is 120 - 80 + 200 + 2 = 242 and the grid 254.
    const int width = firstCell.width() - textWidth + widest + 2;
    // A new grid lays the rows out again, which takes the new row size.
    const QSize grid(width + Gap, firstCell.height() + 4);
    // Set before the grid, since the layout that follows asks the delegate for its size.
    delegate->cellWidth = width;
    if (m_iconView->gridSize() != grid) m_iconView->setGridSize(grid);
}

// No row data changes here, as data() merely starts or stops giving a tick state. The report view
// therefore has to be told to lay out its cells anew.
void KeyedList::SetCheckboxes(bool on) {
    if (m_checkboxes == on) return;
    m_checkboxes = on;
    m_tree->relayout();
    m_tree->viewport()->update();
    m_iconView->viewport()->update();
}

bool KeyedList::MultiSelect() const { return m_tree->selectionMode() == QAbstractItemView::ExtendedSelection; }

void KeyedList::SetMultiSelect(bool on) {
    // Both views get the mode, so that switching between them does not change how selection
    // behaves; MultiSelect reads it back from the tree.
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_tree->setSelectionMode(mode);
    m_iconView->setSelectionMode(mode);
}

void KeyedList::SetHideColumnHeaders(bool hide) {
    m_hideHeaders = hide;
    updateHeaderVisibility();
}

// Without columns there would be an empty header bar over the rows, so it is hidden then too.
void KeyedList::updateHeaderVisibility() { m_tree->setHeaderHidden(m_hideHeaders || m_headers.empty()); }

// References already held by rows are not checked against the new list; where TryIcon gives a null
// icon, the row is drawn without a picture.
void KeyedList::SetIcons(ImageList* images) {
    if (m_largeIcons) disconnect(m_largeIcons, nullptr, this, nullptr);
    m_largeIcons = images;
    if (images) connect(images, &ImageList::Changed, this, &KeyedList::Refresh);
    Refresh();
}

void KeyedList::SetSmallIcons(ImageList* images) {
    if (m_smallIcons) disconnect(m_smallIcons, nullptr, this, nullptr);
    m_smallIcons = images;
    if (images) connect(images, &ImageList::Changed, this, &KeyedList::Refresh);
    Refresh();
}

void KeyedList::SetColumnHeaderIcons(ImageList* images) {
    m_headerIcons = images;
    // The header items hold their own icons, so they are looked up again from the new list column
    // by column.
    for (int c = 0; c < static_cast<int>(m_headers.size()); ++c) applyHeaderIcon(c);
}

void KeyedList::applyHeaderIcon(int column) {
    if (column < 0 || column >= static_cast<int>(m_headers.size())) return;
    const QVariant& ref = m_headers[column]->m_icon;
    // No list or no reference gives a null icon, which clears the picture set before.
    const QIcon icon = (m_headerIcons && !ImageList::IsEmptyRef(ref)) ? m_headerIcons->TryIcon(ref) : QIcon();
    m_tree->headerItem()->setIcon(column, icon);
}

// Alignment and icon are checked before the header is stored, so a throw adds no column.
void KeyedList::addColumn(const QString& text, int width, int alignment, const QString& key, const QVariant& icon) {
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter) throw invalidArgument();
    checkImage(m_headerIcons, icon);
    const int index = static_cast<int>(m_headers.size()) + 1;
    m_headers.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(this, index, key)));
    ColumnHeader* h = m_headers.back().get();
    // The tree has one column from the start, which the first header takes over; the second header
    // is the first to make it grow, from 1 to 2.
    if (index > m_tree->columnCount()) m_tree->setColumnCount(index);
    h->SetText(text);
    h->SetWidth(width < 0 ? DefaultColumnWidth : width);
    h->SetAlignment(alignment);
    h->m_icon = icon;
    applyHeaderIcon(index - 1);
    updateHeaderVisibility();
}

// Destroys the ColumnHeader objects, so pointers obtained from Item or Add must not be used
// afterwards.
void KeyedList::clearColumns() {
    m_headers.clear();
    m_tree->setColumnCount(1);
    m_tree->headerItem()->setText(0, QString());
    m_tree->headerItem()->setIcon(0, QIcon());
    updateHeaderVisibility();
}

QColor KeyedList::BackColor() const {
    return m_backColor.isValid() ? m_backColor : m_tree->palette().color(QPalette::Base);
}

void KeyedList::SetBackColor(const QColor& color) {
    m_backColor = color;
    applyBackground();
}

void KeyedList::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    applyBackground();
}

void KeyedList::applyBackground() {
    const QColor back = BackColor();
    QBrush brush(back);
    if (!m_picture.isNull()) {
        // The picture is laid over the background colour once, then tiled.
        QPixmap tile(m_picture.size());
        tile.fill(back);
        QPainter p(&tile);
        p.drawPixmap(0, 0, m_picture);
        // Painting has to finish before the pixmap is copied into the brush.
        p.end();
        brush = QBrush(tile);
    }
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(m_tree), static_cast<QAbstractItemView*>(m_iconView)}) {
        // Starting from the view's present palette changes the base brush alone; both views get
        // it, so the background stays the same when the view changes.
        QPalette pal = v->palette();
        pal.setBrush(QPalette::Base, brush);
        v->setPalette(pal);
    }
}

void KeyedList::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) Refresh();
}

// Enough after an image list changes, because rows look up their pictures again when painted.
void KeyedList::Refresh() {
    m_tree->viewport()->update();
    m_iconView->viewport()->update();
}

// ---- drag and drop

void KeyedList::SetDragFilter(std::function<bool(const ListItem*)> allow) {
    m_dragFilter = std::move(allow);
    // An empty function switches dragging off in both views.
    const bool on = static_cast<bool>(m_dragFilter);
    m_tree->setDragEnabled(on);
    m_iconView->setDragEnabled(on);
}

Qt::DropAction KeyedList::StartDrag(ListItem* item) {
    if (!item || item->m_owner != this) return Qt::IgnoreAction;
    // Qt deletes the drag object itself once the drag is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(KeyedDrag::Encode(KeyedDrag::PayloadFrom(this, item->Key(), item->Text())));
    // Asking data() gives the picture the current view shows, or none.
    const QVariant icon = item->data(0, Qt::DecorationRole);
    if (icon.isValid()) drag->setPixmap(icon.value<QIcon>().pixmap(QSize(16, 16)));
    // Waits until the drag ends and returns the action taken. The row is not touched here,
    // whatever the action, so removing it after a move is up to the caller.
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// ---- events

void KeyedList::viewMousePressed(QMouseEvent* e) {
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}
void KeyedList::viewMouseReleased(QMouseEvent* e) {
    Q_EMIT MouseUp(e->button(), e->modifiers(), e->position().toPoint());
}
void KeyedList::viewMouseMoved(QMouseEvent* e) {
    Q_EMIT MouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}
void KeyedList::viewDoubleClicked(QMouseEvent*) { Q_EMIT DblClick(); }

// Holding a key down repeats KeyDown, but the releases that come with auto-repeat are dropped, so
// KeyUp follows once, at the real release.
void KeyedList::viewKey(QKeyEvent* e, bool pressed) {
    if (pressed) Q_EMIT KeyDown(e->key(), e->modifiers());
    else if (!e->isAutoRepeat()) Q_EMIT KeyUp(e->key(), e->modifiers());
}

void KeyedList::viewFocus(bool in) {
    if (in) Q_EMIT GotFocus();
    else Q_EMIT LostFocus();
}

// The views accept drops on their own, so the list's setting is applied here; data that does not
// decode as a keyed drag is refused.
bool KeyedList::viewAcceptsDrag(const QDropEvent* e) {
    return acceptDrops() && KeyedDrag::Decode(e->mimeData()).has_value();
}

void KeyedList::viewDragMoved(QDropEvent* e) {
    if (auto p = KeyedDrag::Decode(e->mimeData())) Q_EMIT DragOver(*p, e->position().toPoint());
}

void KeyedList::viewDropped(QDropEvent* e) {
    if (auto p = KeyedDrag::Decode(e->mimeData())) Q_EMIT DragDrop(*p, e->position().toPoint());
}

void KeyedList::viewStartDrag() {
    ListItem* item = SelectedItem();
    // The filter is tested before the call because calling an empty std::function throws. One row
    // is dragged, even when several are selected.
    if (item && m_dragFilter && m_dragFilter(item)) StartDrag(item);
}

// ---- label edits

void KeyedList::StartLabelEdit(ListItem* item) {
    // A second request for the row already being edited is ignored, so the running edit goes on.
    if (!item || item->m_owner != this || m_labelEdit.item() == item) return;
    // If no editor could be started, the end of the edit is reported straight away with the
    // present text as the old one, so a caller waiting for the signal still gets it.
    if (!m_labelEdit.start(activeView(), item, indexOf(item))) Q_EMIT AfterLabelEdit(item, item->Text());
}

void KeyedList::viewEditorClosed(QWidget* editor) {
    QTreeWidgetItem* item = nullptr;
    QString oldText;
    // The signal is sent just when closed() recognises the editor and fills in the row and its
    // earlier text; another editor's closing passes silently.
    if (m_labelEdit.closed(editor, &item, &oldText)) Q_EMIT AfterLabelEdit(ItemOf(item), oldText);
}
