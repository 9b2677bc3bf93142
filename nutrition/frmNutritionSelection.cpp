/*
 * Lets the user pick one nutrition item out of those found for a keyword and returns its name.
 * GetNutrionItemByKeyword drives it: it sets the texts and the keyword, loads the candidates, runs
 * the dialog modally and hands back m_answer. Ticking a row enables Select, which copies the row's
 * name into m_answer and can also store it as the lasting choice for the ingredient. Leaving the
 * dialog any other way gives an empty answer.
 */
#include "nutrition/frmNutritionSelection.h"

#include "nutrition/modIngredientMap.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "nutrition/frmNutritionLabel.h"
#include "nutrition/modNutritionData.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmNutritionSelection::frmNutritionSelection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNutritionSelection"));
    setWindowTitle(QStringLiteral("Select Item"));

    auto* intro = new QLabel(QStringLiteral("The item listed below could not be succecssfully linked to an item in the "
                                            "Nutritional database. Please select the item below that you would wish to "
                                            "use."),
                             this);
    intro->setWordWrap(true);
    auto* ingredientCaption = new QLabel(QStringLiteral("Ingredient:"), this);
    lblIngredient = new QLabel(this);
    lblIngredient->setObjectName(QStringLiteral("lblIngredient"));
    auto* heading = new QLabel(QStringLiteral(" Possible Choices"), this);

    m_images = new ImageList(this);
    m_images->Add(QStringLiteral("Item"), modIcons::Picture(QStringLiteral("Nutrition")));
    m_images->Add(QStringLiteral("ItemSelected"), modIcons::Picture(QStringLiteral("CompareB")));
    lvNutritionItems = new KeyedList(this);
    lvNutritionItems->setObjectName(QStringLiteral("lvNutritionItems"));
    lvNutritionItems->SetCheckboxes(true);
    lvNutritionItems->SetSmallIcons(m_images);
    chkUseThisIngredient = new QCheckBox(this);
    chkUseThisIngredient->setObjectName(QStringLiteral("chkUseThisIngredient"));

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Select stays disabled until a row is ticked; lvNutritionItems_ItemCheck switches it.
    cmdSelect->setEnabled(false);
    cmdCompare = new QPushButton(QStringLiteral("Com&pare"), this);
    cmdCompare->setObjectName(QStringLiteral("cmdCompare"));
    cmdCompare->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Without this, QDialog would let whichever button has the focus take over the Enter key. With
    // it off, Enter goes to Select, the default button.
    for (QPushButton* b : {cmdSelect, cmdCompare, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdSelect->setDefault(true);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuShowNutrition = mnuPopup->addAction(QStringLiteral("Show Complete Nutrition"));
    mnuShowNutrition->setObjectName(QStringLiteral("mnuShowNutrition"));
    mnuPopup->addSeparator();
    mnuToggleComparison = mnuPopup->addAction(QStringLiteral("Toggle Comparison"));
    mnuToggleComparison->setObjectName(QStringLiteral("mnuToggleComparison"));
    mnuPopup->addSeparator();
    mnuDisplayChart = mnuPopup->addAction(QStringLiteral("Diplay Comparason Chart"));
    mnuDisplayChart->setObjectName(QStringLiteral("mnuDisplayChart"));

    auto* top = new QHBoxLayout;
    top->addWidget(ingredientCaption);
    top->addWidget(lblIngredient, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCompare);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addWidget(lvNutritionItems, 1);
    layout->addWidget(chkUseThisIngredient);
    layout->addLayout(buttons);
    resize(820, 420);

    // The columns and their shares of the list's width.
    const std::pair<const char*, double> columns[] = {{"Item", 0.25},     {"Calories", 0.107}, {"Calcium", 0.107},
                                                      {"Sodium", 0.107},   {"Sat. Fat", 0.107}, {"Mono. Fat", 0.107},
                                                      {"Poly. Fat", 0.107}, {"Cholest.", 0.107}};
    // The shares are taken of 800 pixels and cut to whole ones: 0.25 gives 200 and 0.107 gives 85
    // from 85.6, so the eight columns take 795 together.
    const int width = 800;
    for (const auto& [heading, share] : columns)
        lvNutritionItems->ColumnHeaders().Add(QString::fromLatin1(heading), int(width * share));

    connect(cmdSelect, &QPushButton::clicked, this, &frmNutritionSelection::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNutritionSelection::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1111, this); });
    connect(lvNutritionItems, &KeyedList::ItemCheck, this, &frmNutritionSelection::lvNutritionItems_ItemCheck);
    connect(lvNutritionItems, &KeyedList::ColumnClick, this,
            [this](int column) { lvNutritionItems->SortByColumnClick(column); });
    // The position arrives in the viewport's coordinates, while a popup menu is placed on the
    // screen, hence the mapping.
    connect(lvNutritionItems, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton) ShowPopup(lvNutritionItems->viewport()->mapToGlobal(pos));
    });
    connect(mnuShowNutrition, &QAction::triggered, this, &frmNutritionSelection::mnuShowNutrition_Click);
    connect(mnuToggleComparison, &QAction::triggered, this, &frmNutritionSelection::mnuToggleComparison_Click);
}

// The dialog lives on the stack, so its widgets are gone on return and only the name survives. The
// keyword must be set before the load that reads it. The answer is cleared before the modal run,
// so closing without Select returns an empty string.
QString frmNutritionSelection::GetNutrionItemByKeyword(const QString& ingredient, const QString& keyword,
                                                       QWidget* owner) {
    frmNutritionSelection form(owner);
    form.lblIngredient->setText(ingredient);
    form.chkUseThisIngredient->setText(QStringLiteral("Always use this selection for ") + ingredient);
    form.m_keyword = keyword;
    form.LoadNutritionByKeyword();
    form.m_answer.clear();
    modWindowEffects::OpenForm(&form, modWindowEffects::FormShow::Modal);
    return form.m_answer;
}

// "12.5" becomes "12.5000" with two blanks in front, and an empty value becomes "0.0000" with
// three. Equal widths let values up to 9999.9999 compare in number order even as plain text. A
// longer result such as "12345.6789" is kept whole, since rightJustified does not cut by default.
QString frmNutritionSelection::PadNutrientValue(const QString& value) {
    const double number = value.isEmpty() ? 0.0 : vb::CDbl(value);
    // "###0.0000", halves of the last place rounded to even as the runtime's Format did.
    QString text = QString::number(vb::RoundHalfEven(number, 4), 'f', 4);
    // A tiny negative such as -0.00001 rounds to minus zero, which would print with its sign.
    if (text == QLatin1String("-0.0000")) text = QStringLiteral("0.0000");
    return text.rightJustified(9, QLatin1Char(' '));
}

// The exception is caught here so that the wait cursor is always taken off again; override cursors
// stack, and each set needs its restore. Rows added before a failure stay in the list and can be
// chosen.
void frmNutritionSelection::LoadNutritionByKeyword() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const modNutritionData::CandidateRow& row : modNutritionData::CandidatesByKeyword(m_keyword)) {
            ListItem* item = lvNutritionItems->ListItems().Add(QString(), row.item, QVariant(), QStringLiteral("Item"));
            // Column 0 holds the item name, so value 0 goes to sub-item 1, under Calories. The
            // order of the values must match the headers set up in the constructor.
            for (int i = 0; i < row.values.size(); ++i) item->SetSubItem(i + 1, PadNutrientValue(row.values.at(i)));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionSelect.LoadNutritionByKeyword"));
    }
    QApplication::restoreOverrideCursor();
}

// Ticking a row unticks the rows with a different name. Rows of the same name may stay ticked
// together, which does not matter to the answer, as it is the name alone. Select is set after the
// loop from the row that was clicked.
void frmNutritionSelection::lvNutritionItems_ItemCheck(ListItem* item) {
    ListItemCollection& rows = lvNutritionItems->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        ListItem* other = rows.Item(i);
        if (other != item && other->Text() != item->Text() && other->Checked()) other->SetChecked(false);
    }
    cmdSelect->setEnabled(item->Checked());
}

// Takes the first ticked row, counting from 1. The lasting choice is stored under the text of
// lblIngredient, so that label must hold the bare ingredient, and only when the item exists in the
// nutrition data. The answer is returned either way.
void frmNutritionSelection::cmdSelect_Click() {
    ListItemCollection& rows = lvNutritionItems->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        ListItem* row = rows.Item(i);
        if (!row->Checked()) continue;
        if (chkUseThisIngredient->isChecked() && modNutritionData::ItemExists(row->Text()))
            modIngredientMap::SetIngredientMap(lblIngredient->text(), row->Text());
        m_answer = row->Text();
        break;
    }
    modWindowEffects::CloseForm(this);
}

void frmNutritionSelection::cmdCancel_Click() {
    m_answer.clear();
    modWindowEffects::CloseForm(this);
}

void frmNutritionSelection::ShowPopup(const QPoint& pos) {
    mnuDisplayChart->setEnabled(m_comparison.size() >= 2);
    mnuPopup->popup(pos);
}

void frmNutritionSelection::mnuShowNutrition_Click() {
    // Nothing selected: nothing to show.
    if (ListItem* row = lvNutritionItems->SelectedItem()) frmNutritionLabel::LoadLabel(3, row->Text(), this);
}

// The icon key is the comparison state: Item means unmarked and ItemSelected marked. Both keys
// must match the pictures added in the constructor. Only the first selected row changes, and its
// tick is left alone.
void frmNutritionSelection::mnuToggleComparison_Click() {
    const QList<ListItem*> selected = lvNutritionItems->SelectedItems();
    if (selected.isEmpty()) return;
    ListItem* row = selected.first();
    const bool marked = row->SmallIcon().toString() == QLatin1String("ItemSelected");
    row->SetSmallIcon(marked ? QStringLiteral("Item") : QStringLiteral("ItemSelected"));
    lvNutritionItems->Refresh();
}
