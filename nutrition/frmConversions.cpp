/*
 * Shows the conversion factors as an editable grid and saves them. The ConversionChart member
 * holds the data and the grid is only a picture of it: edits and new measures go into the chart
 * first, and Render then copies the chart back into the cells. A right click opens the popup menu,
 * whose entry lays the text field over the current cell, and Enter commits it. Nothing reaches the
 * table until Save, which checks the cells, asks about changes made elsewhere, and writes.
 */
#include "nutrition/frmConversions.h"

#include "nutrition/frmConversionsUtility.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"
#include "ui/modWindowEffects.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>

frmConversions::frmConversions(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConversions"));
    setWindowTitle(QStringLiteral("Conversion Chart"));
    // The window deletes itself once closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuSaveGrid = file->addAction(QStringLiteral("&Save"));
    mnuSaveGrid->setObjectName(QStringLiteral("mnuSaveGrid"));
    mnuSaveGrid->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    mnuToolbox = file->addAction(QStringLiteral("Toolbox"));
    mnuToolbox->setObjectName(QStringLiteral("mnuToolbox"));
    mnuExit = file->addAction(QStringLiteral("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    const struct {
        const char* caption;
        const char* shortcut;
        const char* text;
    } edits[] = {{"&Undo", "Ctrl+Z", "Place Undo Code here!"},
                 {"Cu&t", "Ctrl+X", "Place Cut Code here!"},
                 {"&Copy", "Ctrl+C", "Place Copy Code here!"},
                 {"&Paste", "Ctrl+V", "Place Paste Code here!"},
                 {"Paste &Special...", nullptr, "Place Paste Special Code here!"},
                 {"Select &All", "Ctrl+A", "Place Select All Code here!"},
                 {"&Invert Selection", nullptr, "Place Invert Selection Code here!"}};
    for (const auto& e : edits) {
        QAction* a = edit->addAction(QString::fromUtf8(e.caption));
        if (e.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        // Each action captures its own copy of the text, because it fires long after this loop has
        // ended.
        const QString text = QString::fromLatin1(e.text);
        connect(a, &QAction::triggered, this, [text] { MsgBox(text, vbOKOnly); });
    }

    QMenu* grid = menuBar()->addMenu(QStringLiteral("&Grid"));
    mnuAddConversion = grid->addAction(QStringLiteral("Add Coversion Measure"));
    mnuAddConversion->setObjectName(QStringLiteral("mnuAddConversion"));
    mnuHideConversion = grid->addAction(QStringLiteral("Hide Conversion Measure"));
    mnuHideConversion->setObjectName(QStringLiteral("mnuHideConversion"));
    mnuShowAllCells = grid->addAction(QStringLiteral("Show all Rows/Columns"));
    mnuShowAllCells->setObjectName(QStringLiteral("mnuShowAllCells"));
    // Entries without an action are shown disabled.
    mnuHideConversion->setEnabled(false);
    mnuShowAllCells->setEnabled(false);

    // This menu is not on the menu bar; eventFilter pops it up on a right click in the grid.
    mnuPopupEdit = new QMenu(QStringLiteral("PopupEdit"), this);
    mnuPopupEdit->setObjectName(QStringLiteral("mnuPopupEdit"));
    mnuPOPEditValue = mnuPopupEdit->addAction(QStringLiteral("Edit Value"));
    mnuPOPEditValue->setObjectName(QStringLiteral("mnuPOPEditValue"));

    flxConversionChart = new QTableWidget(this);
    flxConversionChart->setObjectName(QStringLiteral("flxConversionChart"));
    flxConversionChart->horizontalHeader()->hide();
    flxConversionChart->verticalHeader()->hide();
    // The table's built-in editor is off, so values change only through txtField and so always
    // pass through the chart.
    flxConversionChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxConversionChart->setSelectionMode(QAbstractItemView::SingleSelection);
    // A table view receives its mouse events on the viewport, so a filter on the table itself
    // would miss the right clicks.
    flxConversionChart->viewport()->installEventFilter(this);
    setCentralWidget(flxConversionChart);
    // As a child of the viewport the editor shares its coordinates, which lets
    // mnuPOPEditValue_Click use cell positions as its geometry unchanged.
    txtField = new QLineEdit(flxConversionChart->viewport());
    txtField->setObjectName(QStringLiteral("txtField"));
    txtField->hide();
    txtField->installEventFilter(this);

    sbStatusPanel1 = new QLabel(this);
    sbStatusPanel1->setObjectName(QStringLiteral("sbStatusPanel1"));
    sbStatusPanel2 = new QLabel(this);
    sbStatusPanel2->setObjectName(QStringLiteral("sbStatusPanel2"));
    statusBar()->setObjectName(QStringLiteral("sbStatus"));
    statusBar()->addWidget(sbStatusPanel1, 1);
    statusBar()->addWidget(sbStatusPanel2, 2);
    resize(640, 420);

    connect(mnuSaveGrid, &QAction::triggered, this, &frmConversions::mnuSaveGrid_Click);
    // The toolbox gets this window as its parent, so it goes when the chart goes.
    connect(mnuToolbox, &QAction::triggered, this, [this] {
        modWindowEffects::OpenForm(new frmConversionsUtility(this), modWindowEffects::FormShow::Modeless, this);
    });
    connect(mnuExit, &QAction::triggered, this, [this] { close(); });
    connect(mnuAddConversion, &QAction::triggered, this, &frmConversions::AddMeasurement);
    connect(mnuPOPEditValue, &QAction::triggered, this, &frmConversions::mnuPOPEditValue_Click);
    connect(flxConversionChart, &QTableWidget::currentCellChanged, this, [this] { ShowCellReading(); });

    // Comes last because Render writes to the grid and ShowCellCounts to a status label, which
    // must both exist by now.
    LoadConversionChart();
    ShowCellCounts();
}

// Replaces the whole chart, so edits not yet saved are lost. It runs at opening and when the user
// answers No to the question in mnuSaveGrid_Click.
void frmConversions::LoadConversionChart() {
    m_chart = ConversionChart::Load();
    Render();
}

void frmConversions::Render() {
    // Keeps currentCellChanged from firing while the grid is resized and filled. The cell reading
    // is therefore not refreshed by a redraw, and a caller that needs it must call ShowCellReading
    // itself.
    const QSignalBlocker quiet(flxConversionChart);
    flxConversionChart->setRowCount(m_chart.rowCount());
    flxConversionChart->setColumnCount(m_chart.columnCount());
    for (int r = 0; r < m_chart.rowCount(); ++r)
        for (int c = 0; c < m_chart.columnCount(); ++c) {
            QTableWidgetItem* cell = flxConversionChart->item(r, c);
            // Items are made only for cells that have none yet; the others are reused and just get
            // new text, so repeated redraws do not replace them.
            if (!cell) {
                cell = new QTableWidgetItem;
                flxConversionChart->setItem(r, c, cell);
            }
            cell->setText(m_chart.text(r, c));
            if (r == 0 || c == 0) {
                // The header row and column, as a grid's fixed cells.
                cell->setBackground(palette().button());
                // font() returns a copy, so the bold version has to be set back on the cell.
                QFont f = cell->font();
                f.setBold(true);
                cell->setFont(f);
            }
        }
}

void frmConversions::ShowCellCounts() { sbStatusPanel1->setText(m_chart.CountsText()); }

// Runs on each change of the current cell and after a commit. With no current cell the grid gives
// -1 for row and column, and these are passed on as they are.
void frmConversions::ShowCellReading() {
    sbStatusPanel2->setText(m_chart.CellReading(flxConversionChart->currentRow(), flxConversionChart->currentColumn()));
}

void frmConversions::AddMeasurement() {
    const QString name = InputBox(QStringLiteral("What is the name of the measurement that you want to add?"),
                                  QStringLiteral("Add Measurement"));
    // False means the chart did not take the name, so there is nothing to redraw. A name it takes
    // lives only in memory until Save.
    if (!m_chart.AddMeasurement(name)) return;
    Render();
}

void frmConversions::mnuPOPEditValue_Click() {
    // The position is remembered here so that the commit writes to the cell the editor was opened
    // over, even if the current cell has moved since. Without a current cell it is -1 and no
    // editor opens.
    m_editRow = flxConversionChart->currentRow();
    m_editColumn = flxConversionChart->currentColumn();
    if (m_editRow < 0 || m_editColumn < 0) return;
    txtField->setText(m_chart.text(m_editRow, m_editColumn));
    const QRect cell(flxConversionChart->columnViewportPosition(m_editColumn),
                     flxConversionChart->rowViewportPosition(m_editRow), flxConversionChart->columnWidth(m_editColumn),
                     flxConversionChart->rowHeight(m_editRow));
    txtField->setGeometry(cell);
    txtField->show();
    txtField->setFocus();
}

// The chart must take the value before Render, which would otherwise bring back the old text. The
// whole grid is redrawn because an edit also changes the mirror cell. The reading is refreshed by
// hand since the current cell did not change and so sent no signal.
void frmConversions::txtField_Commit() {
    if (m_editRow < 0 || m_editColumn < 0) return;
    m_chart.EditValue(m_editRow, m_editColumn, txtField->text());
    txtField->hide();
    Render();
    ShowCellCounts();
    ShowCellReading();
}

// Override cursors stack in Qt, so each set here needs exactly one restore on every way out. The
// restore also comes before each message box, so the user does not answer under a wait cursor.
void frmConversions::mnuSaveGrid_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every cell is checked before anything is written: one bad cell leaves the table whole.
    if (const auto bad = m_chart.FirstBadCell()) {
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("Error in Row: ") + QString::number(bad->row) + QStringLiteral(", Column: ") +
                   QString::number(bad->column) + QStringLiteral("; ") + bad->description +
                   QStringLiteral(", Please correct"),
               vbExclamation | vbOKOnly, QStringLiteral("Data Error"), QString(), ErrorReport::HelpContext);
        return;
    }
    // A change made elsewhere between the question and the write is asked about in its turn.
    for (bool saved = false; !saved;) {
        // Asked afresh on every pass. If Save returns false, the loop comes back here, and cells
        // that have changed in the meantime go into a new question.
        QStringList replaced;
        try {
            replaced = m_chart.ChangedElsewhere();
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            ErrorReport::Show(e, QStringLiteral("frmConversions.mnuSaveGrid"));
            return;
        }
        if (!replaced.isEmpty()) {
            QApplication::restoreOverrideCursor();
            QStringList cells;
            for (const QString& cell : std::as_const(replaced)) {
                // Each entry is "row,column" in chart positions. "3,2" is looked up as the header
                // texts of row 3 and column 2 and reads, for example, "cup to tbsp".
                const int r = cell.section(QLatin1Char(','), 0, 0).toInt();
                const int c = cell.section(QLatin1Char(','), 1).toInt();
                cells << m_chart.text(r, 0) + QStringLiteral(" to ") + m_chart.text(0, c);
            }
            // The third button, Cancel, is the default, so a hasty Enter neither overwrites the
            // other change nor drops the user's own.
            modGlobals::MsgResult = MsgBox(
                QStringLiteral("Since this chart was opened, another window or program changed these conversions you "
                               "changed: ") +
                    cells.join(QStringLiteral(", ")) +
                    QStringLiteral(".\n\nYes: save your values for them in place of that change.\nNo: show the chart "
                                   "as it is now (your changes here are dropped).\nCancel: go back without saving."),
                vbYesNoCancel + vbExclamation + vbDefaultButton3, QStringLiteral("Chart Changed"));
            if (modGlobals::MsgResult == vbNo) {
                LoadConversionChart();
                ShowCellCounts();
            }
            // No and Cancel both leave without saving, No with the chart freshly loaded. The
            // cursor was restored before the question, so this return needs no restore.
            if (modGlobals::MsgResult != vbYes) return;
            // Puts the wait cursor back for the write, so that the restores below have one to take
            // off.
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        try {
            // Passes on the cells the user agreed to overwrite; the list is empty when no change
            // was found.
            saved = m_chart.Save(replaced);
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            ErrorReport::Show(e, QStringLiteral("frmConversions.mnuSaveGrid"));
            return;
        }
    }
    QApplication::restoreOverrideCursor();
    // After the commit: adding an item size may ask the user a question.
    modConversionChart::AddMissingItemSizes(m_chart.RowMeasures());
}

// The right button is split in two: its press is swallowed and its release opens the popup menu.
// The edit therefore applies to the cell that was current before the click, not to the one under
// the mouse. Everything not handled goes on to the base class.
bool frmConversions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtField && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both commit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtField_Commit();
            return true;
        }
    } else if (watched == flxConversionChart->viewport() && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // popup() returns at once, so the filter is not held up while the menu is open.
        mnuPopupEdit->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    } else if (watched == flxConversionChart->viewport() && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        return true;  // a right click does not move the current cell
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmConversions::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    QMainWindow::closeEvent(event);
}

// The returned pointer is good only until the window is closed. The chart is already loaded when
// the opening effect starts, because the constructor does that.
frmConversions* frmConversions::ShowChart() {
    auto* form = new frmConversions(modMainWindow::Window());
    modWindowEffects::OpenForm(form);
    return form;
}
