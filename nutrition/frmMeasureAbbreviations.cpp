/*
 * Shows the stored measure abbreviations in a grid whose right-click menu can delete a row or
 * search the recipes for measures the table lacks. A hidden third column holds each stored row's
 * ID, which ties a deletion to its record; rows added by the search have no ID. The search lets
 * events run as it goes, so the window may be closed in the middle of it. m_finding, m_stop and a
 * QPointer to the window exist for that case, and cmdClose_Click, closeEvent and the search must
 * keep to them together.
 */
#include "nutrition/frmMeasureAbbreviations.h"

#include "core/modGlobals.h"
#include "nutrition/clsAbbreviations.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "core/modMainWindow.h"
#include "platform/windows/inputhold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmMeasureAbbreviations::frmMeasureAbbreviations(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMeasureAbbreviations"));
    setWindowTitle(QStringLiteral("Measure Abbreviations"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral(" Abbreviation Table"), this);
    auto* explanation = new QLabel(QStringLiteral("Associating a abbreviation used in a recipe with the actual measure "
                                                  "name makes it easy  to allow conversions between units of measure and "
                                                  "allows you to use your own unique abbreviations in your recipes."),
                                   this);
    explanation->setWordWrap(true);
    // The third column, hidden below, keeps the ID as text for mnuDeleteAbbr_Click.
    flxAbbreviation = new QTableWidget(1, 3, this);
    flxAbbreviation->setObjectName(QStringLiteral("flxAbbreviation"));
    flxAbbreviation->setHorizontalHeaderLabels({QStringLiteral("Measure Name"), QStringLiteral("Abbr."), QString()});
    flxAbbreviation->verticalHeader()->hide();
    flxAbbreviation->setColumnHidden(2, true);
    flxAbbreviation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxAbbreviation->setSelectionMode(QAbstractItemView::SingleSelection);
    // A table receives its mouse events on the viewport, so a filter on the table itself would
    // miss the right click.
    flxAbbreviation->viewport()->installEventFilter(this);
    txtItem = new QLineEdit(flxAbbreviation->viewport());
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtItem->hide();
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    auto entry = [this](const char* caption, const char* name) {
        QAction* a = mnuPopup->addAction(QString::fromLatin1(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuNewAbbr = entry("New Abbreviation", "mnuNewAbbr");
    mnuEditAbbr = entry("Edit Abbreviation", "mnuEditAbbr");
    mnuDeleteAbbr = entry("Delete Abbreviation", "mnuDeleteAbbr");
    mnuPopup->addSeparator();
    mnuPrintList = entry("Print List", "mnuPrintList");
    mnuPopup->addSeparator();
    mnuLaunchConversions = entry("Launch Conversions", "mnuLaunchConversions");
    mnuFindUnlistedAbbr = entry("Find Unlisted Abbreviations", "mnuFindUnlistedAbbr");
    // Entries without an action are shown disabled.
    for (QAction* a : {mnuNewAbbr, mnuEditAbbr, mnuPrintList, mnuLaunchConversions}) a->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addWidget(flxAbbreviation, 1);
    layout->addLayout(buttons);
    resize(440, 420);
    flxAbbreviation->setColumnWidth(0, 300);
    flxAbbreviation->setColumnWidth(1, 100);

    connect(mnuDeleteAbbr, &QAction::triggered, this, &frmMeasureAbbreviations::mnuDeleteAbbr_Click);
    connect(mnuFindUnlistedAbbr, &QAction::triggered, this, &frmMeasureAbbreviations::mnuFindUnlistedAbbr_Click);
    // OK closes straight away, without the question cmdClose_Click asks when the list has changed.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_closeAsked = true;
        close();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmMeasureAbbreviations::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });

    LoadAbbreviations();
}

// Leaves one blank row after the stored ones: 12 records make 13 grid rows, with row 12 blank.
// mnuFindUnlistedAbbr_Click puts its first find there. Called at the end of the constructor, since
// it writes into the finished grid.
void frmMeasureAbbreviations::LoadAbbreviations() {
    const QVector<clsAbbreviations::Row> rows = clsAbbreviations::AllRows();
    if (rows.isEmpty()) return;  // the header and one empty row
    flxAbbreviation->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        flxAbbreviation->setItem(i, 0, new QTableWidgetItem(rows.at(i).description));
        flxAbbreviation->setItem(i, 1, new QTableWidgetItem(rows.at(i).abbreviation));
        flxAbbreviation->setItem(i, 2, new QTableWidgetItem(QString::number(rows.at(i).id)));
    }
}

// Works on the grid's current row, not on the place where the menu was opened. A row without an
// ID, such as one the search added, has no record to remove and only leaves the grid.
void frmMeasureAbbreviations::mnuDeleteAbbr_Click() {
    const int row = flxAbbreviation->currentRow();
    if (row < 0) return;
    const QTableWidgetItem* id = flxAbbreviation->item(row, 2);
    // The grid row's own table row, by its ID: never another row of the same letters.
    if (id && !id->text().isEmpty()) {
        clsAbbreviations abbreviations;
        abbreviations.RemoveById(id->text().toLongLong());
    }
    if (flxAbbreviation->rowCount() > 1) {
        flxAbbreviation->removeRow(row);
    } else {
        // takeItem hands the item over to the caller, so it must be deleted here; for an empty
        // cell it returns null, which delete accepts.
        for (int c = 0; c < 3; ++c) delete flxAbbreviation->takeItem(row, c);  // the grid keeps one row
    }
}

// Goes through the measures used in recipes and adds to the grid those found neither in the table
// nor in the grid. Only the name is filled in, and only in the grid. m_finding turns away a second
// start, which is possible because events run during the search.
void frmMeasureAbbreviations::mnuFindUnlistedAbbr_Click() {
    if (m_finding) return;
    m_finding = true;
    m_stop = false;
    m_existsQueries = 0;
    // In a freshly loaded grid this is the blank last row. With 12 stored records the first find
    // goes into row 12, and the next ones into new rows 13, 14 and so on.
    int target = flxAbbreviation->rowCount() - 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<frmMeasureAbbreviations> self(this);
    clsAbbreviations abbreviations;
    QHash<QString, bool> known;  // by measure, letter case aside, as the table compares
    // The grid's measure names, trimmed and compared with their letter case.
    QSet<QString> listed;
    // Blank cells may have no item at all, hence the test before the text is read.
    for (int r = 0; r < flxAbbreviation->rowCount(); ++r)
        if (const QTableWidgetItem* name = flxAbbreviation->item(r, 0)) listed.insert(vb::Trim(name->text()));
    try {
        clsAbbreviations::ForEachRecipeMeasures([&](const QStringList& measures) {
            // Events run at the start of each batch, so a close can arrive here and even destroy
            // the window. self must therefore be tested before m_stop, which is a member;
            // returning false ends the walk through the recipes.
            RunEventsHoldingInput({cmdClose});
            if (!self || m_stop) return false;
            for (const QString& measure : measures) {
                const QString key = vb::FoldAscii(measure);  // as the table compares it
                auto it = known.find(key);
                // The table is asked once for each folded name and the answer is reused, whether
                // yes or no.
                if (it == known.end()) {
                    ++m_existsQueries;
                    it = known.insert(key, abbreviations.Exists(measure));
                }
                if (it.value()) continue;
                // known ignores letter case, listed does not. If the table lacks "Pinch", a second
                // "Pinch" adds nothing, while a later "pinch" needs no new query but still gets a
                // row of its own.
                if (listed.contains(measure)) continue;
                listed.insert(measure);
                m_changed = true;
                if (target < 0) {
                    target = flxAbbreviation->rowCount();
                    flxAbbreviation->insertRow(target);
                }
                flxAbbreviation->setItem(target, 0, new QTableWidgetItem(measure));
                target = -1;  // later ones go into new rows
            }
            return true;
        });
    } catch (const std::exception& e) {
        if (self) ErrorReport::Show(e, QStringLiteral("frmMeasureAbbreviations.mnuFindUnlistedAbbr"));
    }
    // Reached on normal return, on a stop and after a caught exception. It touches no member, so
    // it may come before the last test of self.
    QApplication::restoreOverrideCursor();
    if (self) m_finding = false;
}

// The question comes up only if the search has added a row, with No as the default button. After
// No nothing has been stopped yet, so a running search carries on.
void frmMeasureAbbreviations::cmdClose_Click() {
    if (m_changed) {
        modGlobals::MsgResult = MsgBox(
            QStringLiteral("The current list of Abbreviations has changed. Do you wish to close this form?"),
            vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Cancel?"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    // Set before closing, so that a search still running below this call ends at its next batch.
    m_stop = true;
    m_closeAsked = true;
    modWindowEffects::CloseForm(this);
}

// The right button's release is consumed after the menu opens; other events go on to the grid.
bool frmMeasureAbbreviations::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flxAbbreviation->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        mnuPopup->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMeasureAbbreviations::closeEvent(QCloseEvent* event) {
    // However the window closes, a running find stops; while it runs the window is kept alive
    // until the find has returned.
    m_stop = true;
    if (m_finding) {
        // Qt looks at this attribute after the close event has been accepted, so it has to be
        // cleared here to keep close() from arranging the deletion itself.
        setAttribute(Qt::WA_DeleteOnClose, false);
        event->accept();
        hide();
        // With delete-on-close off, the window has to be disposed of by hand. The queued call
        // waits for a later round of event handling and is dropped if the window is destroyed
        // before then.
        QMetaObject::invokeMethod(this, [this] { deleteLater(); }, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

// The main window is the owner, and the window also deletes itself on closing, so callers must not
// keep the pointer beyond that.
frmMeasureAbbreviations* frmMeasureAbbreviations::ShowAbbreviations() {
    auto* form = new frmMeasureAbbreviations(modMainWindow::Window());
    modWindowEffects::OpenForm(form);
    return form;
}
