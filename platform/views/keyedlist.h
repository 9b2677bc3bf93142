#pragma once
// The list view of the suite's windows: rows found by key or 1-based position, with sub-items,
// a text tag, check boxes, bold type, colours and pictures from image lists; column headers
// with widths, alignment and header pictures; four views (large icons, small icons, list,
// report) over the same rows; sorting by a column. One implementation for every window.
//
//   lvCurrentList->ColumnHeaders().Add("Item", w * 40 / 100);
//   lvCurrentList->ColumnHeaders().Add("Quantity", w * 18 / 100, lvwColumnRight);
//   ListItem* row = lvCurrentList->ListItems().Add(QString(), "Milk");
//   row->SetSubItem(1, "1 1/2");
//   connect(lvCurrentList, &KeyedList::ColumnClick, this, [=](int c) { lvCurrentList->SortByColumnClick(c); });
//
// The rows live in a QTreeWidget (tree(): the report view); the icon and list views show the
// same rows through a QListView that shares its model and selection.
#include "platform/views/imagelist.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyindex.h"
#include "platform/views/keyedviews_p.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;
class QTimer;
class KeyedList;

enum ListViewView : int { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListSortOrder : int { lvwAscending = 0, lvwDescending = 1 };
enum ListColumnAlignment : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };
// FindItem: what is searched, and how a text matches.
enum ListFindWhere : int { lvwText = 0, lvwSubItem = 1, lvwTag = 2 };
enum ListFindMatch : int {
    lvwWholeWord = 0,  // begins with the searched text as a whole word (followed by the end or a non-alphanumeric)
    lvwPartial = 1,    // begins with the searched text
};

class ListItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 102;
    static constexpr int KeyRole = Qt::UserRole + 1;  // the item's key, readable as item data
    static constexpr int SortRole = Qt::UserRole + 2;  // a column's sort text, when it is not its text

    ~ListItem() override;

    KeyedList* List() const { return m_owner; }

    QString Key() const { return m_key; }
    void SetKey(const QString& key);  // must stay unique
    QString Text() const { return text(0); }
    void SetText(const QString& text) { setText(0, text); }
    // Sub-item i (1-based) is the text of column i + 1; i must name an existing column.
    QString SubItems(int index) const;
    void SetSubItem(int index, const QString& text);
    // A sub-item shown as text but sorted by sortText: a date shown in the short form sorts
    // by the ISO text it is stored as. Setting the text alone drops the sort text.
    void SetSubItem(int index, const QString& text, const QString& sortText);
    QString Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);  // from code: no ItemCheck signal
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    QColor ForeColor() const;  // the list's text colour unless set
    void SetForeColor(const QColor& color);
    // Large picture (from Icons(), the large-icon view) and small picture (from SmallIcons(),
    // the other views): a key or 1-based position; an empty value is none.
    QVariant Icon() const { return m_icon; }
    void SetIcon(const QVariant& icon);
    QVariant SmallIcon() const { return m_smallIcon; }
    void SetSmallIcon(const QVariant& icon);
    bool Selected() const { return isSelected(); }
    void SetSelected(bool selected) { setSelected(selected); }

    // 1-based position in the list as shown (sorting moves it).
    int Index() const;
    void EnsureVisible();

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class KeyedList;
    friend class ListItemCollection;
    friend struct ListItemKeyOf;
    ListItem(KeyedList* owner, const QString& key, const QStringList& cells);
    QString sortText(int column) const;

    KeyedList* m_owner;
    QString m_key;
    QString m_tag;
    QVariant m_icon;
    QVariant m_smallIcon;
    QColor m_foreColor;
    bool m_checked = false;
    bool m_bold = false;
    mutable int m_rowHint = -1;
    QString m_sortText;  // the sort column's text, case-folded, while a sort runs
};

class ColumnHeader {
public:
    int Index() const { return m_index; }               // 1-based
    int SubItemIndex() const { return m_index - 1; }    // the column as a sort key, from 0
    QString Key() const { return m_key; }
    QString Text() const;
    void SetText(const QString& text);
    int Width() const;  // pixels
    void SetWidth(int pixels);
    int Alignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    // Header picture from ColumnHeaderIcons(); an empty value removes it.
    QVariant Icon() const { return m_icon; }
    void SetIcon(const QVariant& icon);

private:
    friend class KeyedList;
    friend class ColumnHeaderCollection;
    ColumnHeader(KeyedList* list, int index, const QString& key) : m_list(list), m_index(index), m_key(key) {}
    KeyedList* m_list;
    int m_index;
    QString m_key;
    int m_alignment = lvwColumnLeft;
    QVariant m_icon;
};

class ColumnHeaderCollection {
public:
    int Count() const;
    ColumnHeader* Item(int index) const;  // 1-based
    ColumnHeader* Item(const QString& key) const;
    // Adds a column at the end; width in pixels (-1: the default width).
    ColumnHeader* Add(const QString& text, int width = -1, int alignment = lvwColumnLeft,
                      const QString& key = QString(), const QVariant& icon = QVariant());
    // Removes every column (the rows keep their texts).
    void Clear();

private:
    friend class KeyedList;
    explicit ColumnHeaderCollection(KeyedList* list) : m_list(list) {}
    KeyedList* m_list;
};

struct ListItemKeyOf {
    const QString& operator()(const ListItem* item) const;
};

class ListItemCollection {
public:
    int Count() const;
    ListItem* Item(int index) const;  // 1-based, in the order shown
    ListItem* Item(const QString& key) const;
    ListItem* TryItem(const QString& key) const;  // nullptr when no row has the key
    bool Exists(const QString& key) const { return TryItem(key) != nullptr; }

    // Adds a row at the end (or in sort order while the list is sorted). A key already
    // present, or a picture not in the image list, raises the error and adds nothing; an
    // empty key adds a row found by position only.
    ListItem* Add(const QString& key, const QString& text, const QVariant& icon = QVariant(),
                  const QVariant& smallIcon = QVariant());
    // Adds a row with its sub-items (cells[0] is the text, cells[i] sub-item i), filled before
    // the row joins the view, so loading a long list costs one change per row, not one per cell.
    ListItem* AddRow(const QString& key, const QStringList& cells, const QVariant& icon = QVariant(),
                     const QVariant& smallIcon = QVariant());
    // Adds a row at a 1-based position (Count() + 1 appends).
    ListItem* Insert(int index, const QString& key, const QString& text, const QVariant& icon = QVariant(),
                     const QVariant& smallIcon = QVariant());

    void Remove(int index);
    void Remove(const QString& key);
    void Remove(ListItem* item);
    void Clear();

private:
    friend class KeyedList;
    explicit ListItemCollection(KeyedList* list) : m_list(list) {}
    KeyedList* m_list;
};

namespace keyedviews_detail {
class ListReportView;
class ListIconView;
}  // namespace keyedviews_detail

class KeyedList : public QWidget, private keyedviews_detail::EventSink {
    Q_OBJECT
public:
    explicit KeyedList(QWidget* parent = nullptr);
    ~KeyedList() override;

    ListItemCollection& ListItems() { return m_items; }
    const ListItemCollection& ListItems() const { return m_items; }
    ColumnHeaderCollection& ColumnHeaders() { return m_columns; }
    const ColumnHeaderCollection& ColumnHeaders() const { return m_columns; }

    // lvwIcon, lvwSmallIcon, lvwList or lvwReport (the default).
    int View() const { return m_view; }
    void SetView(int view);

    // Sorting by the text of column SortKey (0 = the row text), letter case ignored. While
    // Sorted is on, changing the key or order sorts again and added rows take their place.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    int SortKey() const { return m_sortKey; }
    void SetSortKey(int column);
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order);
    // The suite's answer to a column-header click: the order flips (ascending becomes
    // descending and the other way round, whichever column was clicked before), the clicked
    // column becomes the key and sorting is switched on. With headerIcons every header picture
    // is removed and the clicked one shows "Asc" or "Dsc" from ColumnHeaderIcons().
    void SortByColumnClick(int column, bool headerIcons = false);

    ListItem* SelectedItem() const;  // nullptr when none
    void SetSelectedItem(ListItem* item);
    QList<ListItem*> SelectedItems() const;  // in the order shown
    // The row at a point of the viewport of the view shown, nullptr over empty space.
    ListItem* HitTest(const QPoint& viewportPos) const;
    // First row from position start (1-based) whose text, sub-item or tag matches, letter case
    // ignored; nullptr when none.
    ListItem* FindItem(const QString& text, int where = lvwText, int start = 1, int match = lvwWholeWord) const;

    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);
    bool HideColumnHeaders() const { return m_hideHeaders; }
    void SetHideColumnHeaders(bool hide);

    ImageList* Icons() const { return m_largeIcons; }
    void SetIcons(ImageList* images);
    ImageList* SmallIcons() const { return m_smallIcons; }
    void SetSmallIcons(ImageList* images);
    ImageList* ColumnHeaderIcons() const { return m_headerIcons; }
    void SetColumnHeaderIcons(ImageList* images);

    // Background: a colour, and a picture tiled over it (a null picture removes it).
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);

    void SetRedraw(bool on);
    void Refresh();

    // Dragging, as KeyedTree: with a filter the list starts a drag of the selected row by itself.
    void SetDragFilter(std::function<bool(const ListItem*)> allow);
    Qt::DropAction StartDrag(ListItem* item);

    // In-place editing of a row's text in the view shown, started by the program (the user
    // cannot start it); ends as KeyedTree's: AfterLabelEdit gives the row, holding what was
    // kept, and its text from before.
    void StartLabelEdit(ListItem* item);
    ListItem* LabelEditItem() const { return ItemOf(m_labelEdit.item()); }

    // The Qt views: the report view holding the rows, the view of the other three, and the one shown.
    QTreeWidget* tree() const;
    QListView* iconView() const;
    QAbstractItemView* activeView() const;
    QWidget* viewport() const { return activeView()->viewport(); }

    static ListItem* ItemOf(QTreeWidgetItem* item);

Q_SIGNALS:
    void ItemClick(ListItem* item);
    void ItemCheck(ListItem* item);  // the user ticked or unticked a row
    void ColumnClick(int column);    // 0-based: the column's sort key
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, const QPoint& pos);
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyUp(int key, Qt::KeyboardModifiers shift);
    void GotFocus();
    void LostFocus();
    // As KeyedTree: only while the list accepts drops (setAcceptDrops); viewport coordinates.
    void DragOver(const DragPayload& payload, const QPoint& pos);
    void DragDrop(const DragPayload& payload, const QPoint& pos);
    void AfterLabelEdit(ListItem* item, const QString& oldText);

private:
    friend class ListItem;
    friend class ListItemCollection;
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;

    ListItem* addItem(int row, const QString& key, const QStringList& cells, const QVariant& icon,
                      const QVariant& smallIcon);
    ListItem* itemAt(int index) const;  // 1-based
    int rowOf(const ListItem* item) const;
    void renumber() const;
    void checkImage(ImageList* images, const QVariant& ref) const;
    void forget(ListItem* item);
    void rekey(ListItem* item, const QString& key);
    void clearItems();
    void requestSort();
    void ensureSorted() const;
    void sortNow() const;
    void userChecked(ListItem* item);
    void addColumn(const QString& text, int width, int alignment, const QString& key, const QVariant& icon);
    void clearColumns();
    void updateHeaderVisibility();
    void applyHeaderIcon(int column);
    void applyBackground();
    void configureIconView();
    // Small-icon and list views: one cell size for every row, wide enough for the widest
    // caption, so no caption is cut.
    void fitIconCells();
    QModelIndex indexOf(const ListItem* item) const;
    ListItem* itemFromIndex(const QModelIndex& index) const;

    // EventSink
    void viewMousePressed(QMouseEvent* e) override;
    void viewMouseReleased(QMouseEvent* e) override;
    void viewMouseMoved(QMouseEvent* e) override;
    void viewDoubleClicked(QMouseEvent* e) override;
    void viewKey(QKeyEvent* e, bool pressed) override;
    void viewFocus(bool in) override;
    bool viewAcceptsDrag(const QDropEvent* e) override;
    void viewDragMoved(QDropEvent* e) override;
    void viewDropped(QDropEvent* e) override;
    void viewStartDrag() override;
    void viewEditorClosed(QWidget* editor) override;

    keyedviews_detail::ListReportView* m_tree = nullptr;
    keyedviews_detail::ListIconView* m_iconView = nullptr;
    QStackedLayout* m_stack = nullptr;
    ListItemCollection m_items{this};
    ColumnHeaderCollection m_columns{this};
    std::vector<std::unique_ptr<ColumnHeader>> m_headers;
    KeyIndex<ListItem, ListItemKeyOf> m_keys;
    int m_view = lvwReport;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
    mutable bool m_sortPending = false;
    mutable bool m_sorting = false;
    bool m_checkboxes = false;
    bool m_hideHeaders = false;
    bool m_clearing = false;
    QColor m_backColor;
    QPixmap m_picture;
    QPointer<ImageList> m_largeIcons;
    QPointer<ImageList> m_smallIcons;
    QPointer<ImageList> m_headerIcons;
    std::function<bool(const ListItem*)> m_dragFilter;
    QTimer* m_cellTimer = nullptr;  // fits the cells once after a run of row changes
    int m_widestCaption = -1;       // pixels in m_measuredFont; -1 until measured after a change
    QFont m_measuredFont;
    keyedviews_detail::LabelEdit m_labelEdit;
};
