/*
 * Shows the nutrient table in a grid whose rows can be found, marked, narrowed to the marked ones
 * and charted. The constructor builds the widgets and fills the grid, so ShowListing opens a
 * loaded window. A mark is kept twice, as a red name cell that the comparison view reads and as a
 * list entry that the chart and the toolbar read, so both must change together. Finding and
 * comparing only hide rows; ShowAllItems brings them back. Mouse releases over the grid and Enter
 * in the find box arrive through eventFilter.
 */
#include "nutrition/frmNutritionListing.h"

#include "core/modMainWindow.h"
#include "nutrition/frmNutritionGraph.h"
#include "nutrition/modNutritionData.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/toolbarkeys.h"
#include "ui/frmPleaseWait.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/inputhold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// This colour is the mark itself: isMarked compares the name cell's background with it, and there
// is no separate flag. Painting a name cell in the same red for another reason would make its row
// count as marked.
const QColor Marked(255, 0, 0);
}

// The grid is loaded last, because LoadNutritionGrid writes into flxNutrition and needs its
// columns. The window deletes itself on closing, so a pointer to it must not be used after that.
frmNutritionListing::frmNutritionListing(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmNutritionListing"));
    setWindowTitle(QStringLiteral("Nutrition Database"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The band bar: "Find:" with its box, then the toolbar.
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("Find:"), this));
    cboFind = new QComboBox(this);
    cboFind->setObjectName(QStringLiteral("cboFind"));
    cboFind->setEditable(true);
    cboFind->setInsertPolicy(QComboBox::NoInsert);
    cboFind->setCompleter(nullptr);
    cboFind->setMinimumWidth(220);
    band->addWidget(cboFind);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(16, 16));
    // The key becomes the object name and the key in m_buttons, and later lookups use the result
    // unchecked. A key respelled here, Desend included, must change in those lookups too, since
    // QHash::value gives a null pointer for an unknown key.
    const struct {
        const char* key;
        const char* tip;
        const char* picture;
    } buttons[] = {{"Close", "Close", "Exit"},
                   {"Print", "Print Item", "Print"},
                   {"PrintToFile", "Save Item To File", "PrintToFile"},
                   {"Compare", "Compare selected Items", "Compare"},
                   {"Graph", "Compare Item Graphically", "Chart"},
                   {"Ascend", "Sort in Ascending Order", "SortAsc"},
                   {"Desend", "Sort in Descending Order", "SortDsc"},
                   {"ExpandRow", "View Row", nullptr},
                   {"CollapseRow", "Hide Row", nullptr},
                   {"ExpandColumn", "View Column", nullptr},
                   {"CollapseColumn", "Hide Column", nullptr}};
    for (const auto& b : buttons) {
        QAction* action = tbMain->addAction(QString::fromLatin1(b.tip));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        if (b.picture) action->setIcon(modIcons::Picture(QString::fromLatin1(b.picture)));
        m_buttons.insert(QString::fromLatin1(b.key), action);
    }
    ToolbarKeys::Give(tbMain, {{"Close", "Ctrl+W"},        {"Print", "Ctrl+P"},         {"PrintToFile", "Ctrl+S"},
                               {"Compare", "Alt+C"},       {"Graph", "Alt+G"},          {"Ascend", "Alt+A"},
                               {"Desend", "Alt+D"},        {"ExpandRow", "Alt+W"},      {"CollapseRow", "Alt+R"},
                               {"ExpandColumn", "Alt+U"},  {"CollapseColumn", "Alt+O"}});
    band->addWidget(tbMain, 1);

    flxNutrition = new QTableWidget(this);
    flxNutrition->setObjectName(QStringLiteral("flxNutrition"));
    // GridColumns is 23: the ingredient name in column 0 and 22 nutrients after it. Values are
    // matched to these labels by position alone, so a column added or moved here needs the same
    // change in the order of the listing rows.
    flxNutrition->setColumnCount(GridColumns);
    flxNutrition->setHorizontalHeaderLabels({QStringLiteral(" Ingredient Name") + QString(25, QLatin1Char(' ')),
                                             QStringLiteral("Calories"),  QStringLiteral("Protein"),
                                             QStringLiteral("Carbs"),     QStringLiteral("Fiber"),
                                             QStringLiteral("Ash"),       QStringLiteral("Calcium"),
                                             QStringLiteral("Iron"),      QStringLiteral("Sodium"),
                                             QStringLiteral("Potassium"), QStringLiteral("Magnesium"),
                                             QStringLiteral("Zinc"),      QStringLiteral("Copper"),
                                             QStringLiteral("Thiamin"),   QStringLiteral("Vit A"),
                                             QStringLiteral("Vit E"),     QStringLiteral("Vit C"),
                                             QStringLiteral("Riboflavin"), QStringLiteral("Niacin"),
                                             QStringLiteral("Vit B6"),    QStringLiteral("Vit B12"),
                                             QStringLiteral("Sat. Fat"),  QStringLiteral("Cholesterol")});
    flxNutrition->verticalHeader()->hide();
    // The name text is also the key of the marked entry, so an edited name would no longer find
    // its entry when the mark is taken off.
    flxNutrition->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxNutrition->setSelectionMode(QAbstractItemView::SingleSelection);
    flxNutrition->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flxNutrition->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    flxNutrition->setColumnWidth(0, fontMetrics().horizontalAdvance(QString(44, QLatin1Char('x'))));
    // A table gets its mouse events on the viewport, not on the widget itself, so the filter has
    // to sit there to see button releases.
    flxNutrition->viewport()->installEventFilter(this);

    m_images = new ImageList(this);
    m_images->Add(QStringLiteral("CompareItem"), modIcons::Picture(QStringLiteral("Nutrition")));
    lvComparasions = new KeyedList(this);
    lvComparasions->setObjectName(QStringLiteral("lvComparasions"));
    lvComparasions->SetSmallIcons(m_images);
    lvComparasions->SetIcons(m_images);

    // The bar between grid and list shares the height between them.
    picSeperator = new QSplitter(Qt::Vertical, this);
    picSeperator->setObjectName(QStringLiteral("picSeperator"));
    picSeperator->addWidget(flxNutrition);
    picSeperator->addWidget(lvComparasions);
    picSeperator->setStretchFactor(0, 4);
    picSeperator->setStretchFactor(1, 1);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuMarkForComparison = mnuPopup->addAction(QStringLiteral("&Mark for Comparasion"));
    mnuMarkForComparison->setObjectName(QStringLiteral("mnuMarkForComparison"));
    mnuPopup->addSeparator();
    mnuViewComparisons = mnuPopup->addAction(QStringLiteral("&View Comparasions"));
    mnuViewComparisons->setObjectName(QStringLiteral("mnuViewComparisons"));
    mnuShowAll = mnuPopup->addAction(QStringLiteral("Show &all Items"));
    mnuShowAll->setObjectName(QStringLiteral("mnuShowAll"));
    mnuPopup->addSeparator();
    mnuHideRow = mnuPopup->addAction(QStringLiteral("Hide &Row"));
    mnuHideRow->setObjectName(QStringLiteral("mnuHideRow"));
    mnuHideColumn = mnuPopup->addAction(QStringLiteral("Hide &Column"));
    mnuHideColumn->setObjectName(QStringLiteral("mnuHideColumn"));
    // Entries and buttons without an action are shown disabled.
    for (QAction* a : {mnuHideRow, mnuHideColumn}) a->setEnabled(false);
    for (const char* key : {"Print", "PrintToFile"}) m_buttons.value(QLatin1String(key))->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(band);
    layout->addWidget(picSeperator, 1);
    resize(980, 600);

    connect(m_buttons.value(QStringLiteral("Close")), &QAction::triggered, this, [this] { close(); });
    connect(m_buttons.value(QStringLiteral("Compare")), &QAction::triggered, this,
            &frmNutritionListing::ViewComparisons);
    connect(m_buttons.value(QStringLiteral("Graph")), &QAction::triggered, this, &frmNutritionListing::GraphComparisons);
    connect(mnuMarkForComparison, &QAction::triggered, this, &frmNutritionListing::MarkForComparison);
    connect(mnuViewComparisons, &QAction::triggered, this, &frmNutritionListing::ViewComparisons);
    connect(mnuShowAll, &QAction::triggered, this, &frmNutritionListing::ShowAllItems);
    // The popup returns at once: the toolbar follows what its entry changed (a mark enables
    // Compare and Graph) once the entry has run.
    connect(mnuPopup, &QMenu::aboutToHide, this, [this] { UpdateToolbar(); }, Qt::QueuedConnection);
    cboFind->lineEdit()->installEventFilter(this);
    connect(cboFind, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty() || !modGlobals::Registry().ComboAutoComplete()) return;
        bool closeListFirst = false;
        modWindowEffects::AutoCompleteCombo(cboFind, closeListFirst);
    });

    LoadNutritionGrid();
}

frmNutritionListing* frmNutritionListing::ShowListing() {
    auto* form = new frmNutritionListing(modMainWindow::Window());
    modWindowEffects::OpenForm(form);
    return form;
}

// Reads the table through two callbacks: the first sizes the grid from the row count, the second
// fills one row at a time. The progress window is unloaded after the catch, so it also goes away
// when the read throws; rows filled before the exception stay in the grid.
void frmNutritionListing::LoadNutritionGrid() {
    frmPleaseWait::ShowWindow();
    frmPleaseWait::HideProgress();
    RunEventsHoldingInput();
    frmPleaseWait* wait = frmPleaseWait::Instance();
    flxNutrition->setUpdatesEnabled(false);
    // With sorting on, QTableWidget could move a row as soon as its sort cell is set, and the
    // remaining values for that row number would land in another row.
    flxNutrition->setSortingEnabled(false);
    try {
        QElapsedTimer painted;
        painted.start();
        int row = 0;
        modNutritionData::ForEachListingRow([this](int count) { flxNutrition->setRowCount(count); },
                                            [&](const QStringList& values) {
                                                // The progress line is repainted at most every 50 ms.
                                                if (wait && painted.elapsed() >= 50) {
                                                    wait->SetStatus(QStringLiteral(" ") + values.at(0) +
                                                                    QStringLiteral(" .."));
                                                    painted.restart();
                                                }
                                                // The shorter length ends the loop. A row of 25
                                                // values loses its last two, and a row of 20 leaves
                                                // columns 20 to 22 without an item, so code that
                                                // reads a cell must allow for null.
                                                for (int c = 0; c < values.size() && c < GridColumns; ++c)
                                                    flxNutrition->setItem(row, c, new QTableWidgetItem(values.at(c)));
                                                ++row;
                                            });
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionListing.LoadNutritionGrid"));
    }
    flxNutrition->setUpdatesEnabled(true);
    frmPleaseWait::Unload();
}

// Hides the rows whose name lacks the text, with case respected: "Milk" keeps "Milk, whole" and
// hides "Buttermilk". It never shows a row again, so a second search narrows the first until
// ShowAllItems is called. When no name matches, the whole grid ends up hidden and the message
// follows.
void frmNutritionListing::FindNutritionItem(const QString& text) {
    bool found = false;
    flxNutrition->setUpdatesEnabled(false);
    for (int r = 0; r < flxNutrition->rowCount(); ++r) {
        const QTableWidgetItem* name = flxNutrition->item(r, 0);
        if (name && name->text().contains(text, Qt::CaseSensitive))
            found = true;
        else
            flxNutrition->setRowHidden(r, true);
    }
    flxNutrition->setUpdatesEnabled(true);
    if (!found) {
        MsgBox(text + QStringLiteral(" was not found."), vbExclamation | vbOKOnly, QStringLiteral("Not Found"));
        cboFind->lineEdit()->setSelection(0, text.size());
        cboFind->setFocus();
    }
}

// The brush style is tested as well as the colour, since a cell without a background still has a
// default brush with a colour of its own. A row without a name item, or a row number outside the
// grid, gives false.
bool frmNutritionListing::isMarked(int row) const {
    const QTableWidgetItem* name = flxNutrition->item(row, 0);
    return name && name->background().style() != Qt::NoBrush && name->background().color() == Marked;
}

// Toggles the mark of the current row. On marking, the list entry is added first and the cell is
// painted only if that succeeded, so a refused name leaves the row unmarked. On unmarking, the
// cell is cleared and the entry removed by name.
void frmNutritionListing::MarkForComparison() {
    const int row = flxNutrition->currentRow();
    if (row < 0) return;
    flxNutrition->setCurrentCell(row, 0);
    QTableWidgetItem* name = flxNutrition->item(row, 0);
    if (!name) return;
    if (!isMarked(row)) {
        ListItem* item = nullptr;
        try {
            item = lvComparasions->ListItems().Add(name->text(), name->text(), QVariant(), QStringLiteral("CompareItem"));
        } catch (const std::exception& e) {
            // A second row of the same name cannot be marked: the list is keyed by name.
            ErrorReport::Show(e, QStringLiteral("frmNutritionListing.mnuMarkForComparison_Click"));
            return;
        }
        item->EnsureVisible();
        lvComparasions->SetView(lvwSmallIcon);
        name->setBackground(Marked);
    } else {
        name->setBackground(QBrush());
        if (lvComparasions->ListItems().Exists(name->text())) lvComparasions->ListItems().Remove(name->text());
    }
}

// Hides each unmarked row and shows none, so a marked row that a search has hidden stays hidden.
// With no marks at all, the whole grid is hidden.
void frmNutritionListing::ViewComparisons() {
    flxNutrition->setUpdatesEnabled(false);
    for (int r = 0; r < flxNutrition->rowCount(); ++r)
        if (!isMarked(r)) flxNutrition->setRowHidden(r, true);
    flxNutrition->setUpdatesEnabled(true);
    flxNutrition->viewport()->update();
}

void frmNutritionListing::ShowAllItems() {
    flxNutrition->setUpdatesEnabled(false);
    for (int r = 0; r < flxNutrition->rowCount(); ++r) flxNutrition->setRowHidden(r, false);
    flxNutrition->setUpdatesEnabled(true);
}

// Hands each marked name to the chart with its position in the list, counted from 1, and draws
// once at the end. A refused name is reported and the loop goes on; its number is not reused, so
// if the second of three fails, the chart has taken numbers 1 and 3.
void frmNutritionListing::GraphComparisons() {
    frmNutritionGraph* graph = frmNutritionGraph::Instance();
    ListItemCollection& items = lvComparasions->ListItems();
    for (int p = 1; p <= items.Count(); ++p) {
        const QString text = items.Item(p)->Text();
        if (!graph->AddChartItem(text, p))
            MsgBox(text + QStringLiteral(" was not found."), vbExclamation | vbOKOnly, QStringLiteral("Missing Item"));
    }
    graph->DrawChart();
    modWindowEffects::OpenForm(graph);
}

// With the current cell at row 4, column 2, the row, sort and column buttons are all disabled. At
// row 4, column 0, the two column buttons stay enabled. With no current cell both numbers are -1
// and all six are enabled.
void frmNutritionListing::UpdateToolbar() {
    const int row = flxNutrition->currentRow();
    const int column = flxNutrition->currentColumn();
    // Grid rows count from 1 under the header row; any current data row disables these.
    for (const char* key : {"ExpandRow", "CollapseRow", "Ascend", "Desend"})
        m_buttons.value(QLatin1String(key))->setEnabled(row < 0);
    for (const char* key : {"ExpandColumn", "CollapseColumn"})
        m_buttons.value(QLatin1String(key))->setEnabled(column <= 0);
    const bool any = lvComparasions->ListItems().Count() > 0;
    m_buttons.value(QStringLiteral("Compare"))->setEnabled(any);
    m_buttons.value(QStringLiteral("Graph"))->setEnabled(any);
}

bool frmNutritionListing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboFind->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindNutritionItem(cboFind->currentText());
            return true;
        }
    } else if (watched == flxNutrition->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // popup() does not wait for a choice, so the UpdateToolbar call below runs before an entry
        // has done its work. The constructor's connection to aboutToHide calls it again
        // afterwards.
        if (mouse->button() == Qt::RightButton) {
            mnuMarkForComparison->setEnabled(flxNutrition->currentColumn() != 0);
            mnuPopup->popup(mouse->globalPosition().toPoint());
        }
        UpdateToolbar();
    }
    return QWidget::eventFilter(watched, event);
}

void frmNutritionListing::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    QWidget::closeEvent(event);
}
