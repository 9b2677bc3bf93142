/*
 * A search window that grows to show what it finds. Text in the search box enables Find;
 * cmdFind_Click then fetches the matching items, enlarges the window and fills the tree with a
 * branch for each item and a leaf for each of its values. Focus coming back to the search box
 * shrinks the window to the search row again. The results panel and the window height belong
 * together, and SetHeightTwips changes both after construction.
 */
#include "nutrition/frmItemNutrition.h"

#include "core/modMainWindow.h"
#include "nutrition/modNutritionData.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "ui/modFixedFont.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmItemNutrition::frmItemNutrition(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmItemNutrition"));
    setWindowTitle(QStringLiteral("Find Item Nutrition"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(QStringLiteral("Either enter or select you item in the the Combobox below and Pantrova will "
                                            "show you the nutrition information as reported by the USDA."),
                             this);
    intro->setWordWrap(true);
    auto* caption = new QLabel(QStringLiteral("Enter Item:"), this);
    cboItemList = new QComboBox(this);
    cboItemList->setObjectName(QStringLiteral("cboItemList"));
    cboItemList->setEditable(true);
    cboItemList->setInsertPolicy(QComboBox::NoInsert);
    cboItemList->setCompleter(nullptr);
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDisplayComparasons = new QPushButton(QStringLiteral("&Display Comparasions"), this);
    cmdDisplayComparasons->setObjectName(QStringLiteral("cmdDisplayComparasons"));
    for (QPushButton* b : {cmdFind, cmdCancel, cmdDisplayComparasons}) b->setAutoDefault(false);

    // Heading, tree and count share this one parent, so hiding it takes the whole results part
    // away at once.
    m_results = new QWidget(this);
    auto* heading = new QLabel(QStringLiteral(" Nutrition Search Results"), m_results);
    tvNutrition = new KeyedTree(m_results);
    tvNutrition->setObjectName(QStringLiteral("tvNutrition"));
    // LeafText lines up the values by padding with blanks, which only works in a font whose
    // characters are all equally wide.
    tvNutrition->setFont(modFixedFont::FixedPitchFont(tvNutrition->font().pointSizeF()));
    // Value leaves are grey (the tree's own text colour); item nodes are set black.
    QPalette grey = tvNutrition->palette();
    grey.setColor(QPalette::Text, QColor(100, 100, 100));
    tvNutrition->setPalette(grey);
    auto* returns = new QLabel(QStringLiteral("Returns:"), m_results);
    lblReturnCount = new QLabel(m_results);
    lblReturnCount->setObjectName(QStringLiteral("lblReturnCount"));
    auto* resultsLayout = new QVBoxLayout(m_results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(heading);
    resultsLayout->addWidget(tvNutrition, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(returns);
    count->addWidget(lblReturnCount, 1);
    resultsLayout->addLayout(count);

    auto* search = new QGridLayout;
    search->addWidget(intro, 0, 0, 1, 4);
    search->addWidget(caption, 1, 0);
    search->addWidget(cboItemList, 1, 1);
    search->addWidget(cmdFind, 1, 2);
    search->addWidget(cmdCancel, 1, 3);
    search->addWidget(cmdDisplayComparasons, 2, 2, 1, 2);
    search->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_results, 1);

    connect(cmdFind, &QPushButton::clicked, this, &frmItemNutrition::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // m_changing is set only while the text handler runs, so an activated signal raised within it
    // does not run the handler a second time. A pick of the text already shown raises no text
    // change and still gets through.
    connect(cboItemList, &QComboBox::editTextChanged, this, [this] {
        m_changing = true;
        cboItemList_Change();
        m_changing = false;
    });
    connect(cboItemList, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_changing) cboItemList_Change();
    });
    cboItemList->lineEdit()->installEventFilter(this);
    cboItemList->installEventFilter(this);

    // The same small state that SetHeightTwips sets later, here with the starting width as well.
    resize(560, modWindowEffects::PixelsFromTwips(SmallHeight));
    m_results->hide();
}

// The window deletes itself on closing, so the returned pointer is good only until then.
frmItemNutrition* frmItemNutrition::ShowFinder() {
    auto* form = new frmItemNutrition(modMainWindow::Window());
    modWindowEffects::OpenForm(form);
    return form;
}

// "Vitamin_C" becomes "Vitamin C" followed by 17 blanks, then " : " and the value. Padding never
// cuts, so a name longer than 26 characters pushes its colon to the right. With an empty value the
// result is the bare prefix that cmdFind_Click reuses.
QString frmItemNutrition::LeafText(const QString& column, const QString& value) {
    QString name = column;
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name.leftJustified(26, QLatin1Char(' ')) + QStringLiteral(" : ") + value;
}

// The panel shows for exactly LargeHeight and is hidden for any other height, so a new height
// constant needs a change here too. The width the user has set is kept. At 96 pixels to the inch a
// pixel is 15 twips, so 1716 comes to about 114 pixels and 6420 to 428.
void frmItemNutrition::SetHeightTwips(int twips) {
    m_results->setVisible(twips == LargeHeight);
    resize(width(), modWindowEffects::PixelsFromTwips(twips));
}

void frmItemNutrition::cboItemList_Change() { cmdFind->setEnabled(!cboItemList->currentText().isEmpty()); }

// The order of the branches matters. A key press seen on the edit field always ends in the second
// one, which consumes Return and Enter after running the search and lets other keys pass, Escape
// included. The Escape branch is therefore reached only for a key press on the combo box itself.
bool frmItemNutrition::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == cboItemList || watched == cboItemList->lineEdit())) {
        if (m_results->isVisible()) SetHeightTwips(SmallHeight);
    } else if (event->type() == QEvent::KeyPress && watched == cboItemList->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdFind_Click();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the tree before searching, so a miss or an error leaves no branches of the previous
// search behind. The window is enlarged only after a hit.
void frmItemNutrition::cmdFind_Click() {
    cmdFind->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvNutrition->Nodes().Clear();
    const QString text = cboItemList->currentText();
    try {
        const QVector<modNutritionData::FoundItem> found = modNutritionData::FindItems(text);
        if (found.isEmpty()) {
            // The wait cursor is lifted for the message and set again after it, because override
            // cursors stack and the restore at the end of the method needs one to remove.
            QApplication::restoreOverrideCursor();
            MsgBox(QStringLiteral("'") + text + QStringLiteral("' was not found in the database."), vbExclamation,
                   QStringLiteral("Item not found"));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            SetHeightTwips(LargeHeight);
            lblReturnCount->setText(QString::number(found.size()));
            tvNutrition->setUpdatesEnabled(false);
            int leaves = 0;
            // Counts the item nodes as well as the leaves: 3 items with 10 values each make 3 * (1
            // + 10) = 33 nodes to reserve.
            for (const auto& f : found) leaves += 1 + int(f.values.size());
            tvNutrition->Nodes().Reserve(leaves);
            // Each column's leaf prefix and key suffix, made once for all items.
            QHash<int, std::pair<QString, QString>> columns;
            // Columns are told apart by position, and the first item that has a position supplies
            // the name for all. If 200 items share the same 50 columns, 50 names are padded here
            // in place of 10,000.
            for (const modNutritionData::FoundItem& f : found)
                for (const auto& [position, value] : f.values)
                    if (!columns.contains(position))
                        columns.insert(position, {LeafText(value.first, QString()), QString::number(position)});
            for (const modNutritionData::FoundItem& f : found) {
                // A leaf's key is its item's key followed by the column position: number 01001
                // gives "01001ID" for the item and "01001ID5" for its value at position 5.
                QString key = f.ndbNo + QStringLiteral("ID");
                // A number held twice keys only its first item; the others are found by place.
                if (f.ndbNo.isEmpty() || tvNutrition->Nodes().Exists(key)) key.clear();
                TreeNode* item = tvNutrition->Nodes().Add(nullptr, tvwLast, key, f.item);
                item->SetBold(true);
                item->SetForeColor(Qt::black);
                item->SetTag(QStringLiteral("Nutr.Item"));
                for (const auto& [position, value] : f.values) {
                    // The loop above has entered each position that occurs, so operator[] finds
                    // its entry here and does not insert an empty one.
                    const auto& [prefix, suffix] = columns[position];
                    // Leaves of an item without a key get none either; keys built from a repeated
                    // number would clash with those under the first item.
                    tvNutrition->Nodes().Add(item, tvwChild, key.isEmpty() ? QString() : key + suffix,
                                             prefix + value.second);
                }
            }
            tvNutrition->setUpdatesEnabled(true);
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmItemNutrition.cmdFind_Click"));
    }
    // Reached after a hit, a miss and a reported exception alike, so the button comes back and the
    // remaining wait cursor is removed each time.
    cmdFind->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmItemNutrition::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    // The base class accepts the event, and Qt then deletes the window because of
    // WA_DeleteOnClose.
    QWidget::closeEvent(event);
}
