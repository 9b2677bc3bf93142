/*
 * Asks what to use for an ingredient that has no match in the nutrition data, and returns either a
 * keyword or an item name as plain text. Ask sets Tag and runs the dialog through
 * GetNutritionKeyword, which returns m_answer. Two option buttons decide which input counts, and
 * typing or focus moves the choice between them. Choices turns a keyword into an item by way of
 * the selection dialog. Skip Item, Esc and the close box give an empty answer; m_finishing tells a
 * close the dialog has begun itself from one that comes from the user.
 */
#include "nutrition/frmSetNutritionItem.h"

#include "nutrition/modIngredientMap.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "nutrition/frmNutritionAddition.h"
#include "nutrition/frmNutritionSelection.h"
#include "nutrition/modNutritionData.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "options/modOptions.h"
#include "platform/input/selectall.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frmSetNutritionItem::frmSetNutritionItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetNutritionItem"));
    setWindowTitle(QStringLiteral("No Match"));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    optMatch = new QRadioButton(QStringLiteral("Match:"), this);
    optMatch->setObjectName(QStringLiteral("optMatch"));
    cboNutritionItems = new QComboBox(this);
    cboNutritionItems->setObjectName(QStringLiteral("cboNutritionItems"));
    cboNutritionItems->setEditable(true);
    cboNutritionItems->setInsertPolicy(QComboBox::NoInsert);
    cboNutritionItems->setCompleter(nullptr);  // COMBO_COMPLETE alone decides
    cboNutritionItems->setMaxVisibleItems(20);
    optKeyword = new QRadioButton(QStringLiteral("Keyword:"), this);
    optKeyword->setObjectName(QStringLiteral("optKeyword"));
    txtKeyword = new QLineEdit(QString::fromLatin1(KeywordPrompt), this);
    SelectAll::ReplaceOnTyping(txtKeyword);
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    chkUseThisIngredient = new QCheckBox(this);
    chkUseThisIngredient->setObjectName(QStringLiteral("chkUseThisIngredient"));
    cmdChoices = new QPushButton(QStringLiteral("&Choices"), this);
    cmdChoices->setObjectName(QStringLiteral("cmdChoices"));
    cmdChoices->setEnabled(false);
    cmdAddNewItem = new QPushButton(QStringLiteral("&Add New"), this);
    cmdAddNewItem->setObjectName(QStringLiteral("cmdAddNewItem"));
    cmkSkipItem = new QPushButton(QStringLiteral("&Skip Item"), this);
    cmkSkipItem->setObjectName(QStringLiteral("cmkSkipItem"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    for (QPushButton* b : {cmdChoices, cmdAddNewItem, cmkSkipItem, cmdOK}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* options = new QButtonGroup(this);
    options->addButton(optMatch);
    options->addButton(optKeyword);

    auto* grid = new QGridLayout;
    grid->addWidget(optMatch, 0, 0);
    grid->addWidget(cboNutritionItems, 0, 1);
    grid->addWidget(optKeyword, 1, 0);
    grid->addWidget(txtKeyword, 1, 1);
    grid->addWidget(cmdChoices, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddNewItem);
    buttons->addStretch(1);
    buttons->addWidget(cmkSkipItem);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(grid);
    layout->addWidget(chkUseThisIngredient);
    layout->addLayout(buttons);
    resize(520, 210);

    connect(cmdOK, &QPushButton::clicked, this, &frmSetNutritionItem::cmdOK_Click);
    connect(cmkSkipItem, &QPushButton::clicked, this, &frmSetNutritionItem::SkipItem);
    connect(cmdChoices, &QPushButton::clicked, this, &frmSetNutritionItem::cmdChoices_Click);
    connect(cmdAddNewItem, &QPushButton::clicked, this, &frmSetNutritionItem::cmdAddNewItem_Click);
    // toggled is raised for the button going off as well as for the one going on, so each handler
    // acts only on its own switching on.
    connect(optKeyword, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optKeyword_Click();
    });
    connect(optMatch, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optMatch_Click();
    });
    connect(txtKeyword, &QLineEdit::textChanged, this, [this] { txtKeyword_Change(); });
    // AutoCompleteCombo works on this same box, and a text it sets would raise this signal again.
    // m_completing keeps that change from starting another completion.
    connect(cboNutritionItems, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) cboNutritionItems_Change();
    });
    txtKeyword->installEventFilter(this);
    cboNutritionItems->installEventFilter(this);
    // The focus of an editable combo box rests in its inner line edit, so both objects are
    // watched.
    cboNutritionItems->lineEdit()->installEventFilter(this);

    // Comes after the connections, because Form_Load ticks the keyword option and relies on its
    // toggled signal to run optKeyword_Click, which greys out the item box.
    Form_Load();
}

// Pairs with InstallKeyboardHook in Form_Load, which the constructor runs, so the hook lasts as
// long as the dialog object.
frmSetNutritionItem::~frmSetNutritionItem() { modWindowEffects::RemoveKeyboardHook(); }

void frmSetNutritionItem::Form_Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modWindowEffects::InstallKeyboardHook();
    try {
        const QStringList names = modNutritionData::ItemNames();
        // Filling an empty combo box makes its first item current. Without the blocker that would
        // count as typing and switch the dialog to the match option. The index and the text are
        // reset for the same reason, so the box starts blank.
        const QSignalBlocker quiet(cboNutritionItems);
        cboNutritionItems->addItems(names);
        cboNutritionItems->setCurrentIndex(-1);
        cboNutritionItems->setEditText(QString());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmSetNutritionItem.Form_Load"));
    }
    QApplication::restoreOverrideCursor();
    optKeyword->setChecked(true);
}

QString frmSetNutritionItem::Ask(const QString& ingredient) {
    frmSetNutritionItem form(modMainWindow::Window());
    form.Tag = ingredient;
    return form.GetNutritionKeyword();
}

// Tag must be set before the call. The trimmed name is used for the texts only, while Tag itself
// stays the key under which a choice is remembered. Answer and m_finishing are reset before each
// modal run, so nothing is left over from an earlier one.
QString frmSetNutritionItem::GetNutritionKeyword() {
    const QString ingredient = vb::Trim(Tag);
    chkUseThisIngredient->setText(QStringLiteral("Always use this selection for ") + ingredient);
    lblMessage->setText(ingredient + QStringLiteral(" was not found in the Nutrition database. In order to get a more "
                                                    "accurate Nutrition label please choose from below."));
    m_answer.clear();
    m_finishing = false;
    modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modal);
    return m_answer;
}

// The signal is blocked while the item box is cleared, since cboNutritionItems_Change would
// otherwise switch straight back to the match option.
void frmSetNutritionItem::optKeyword_Click() {
    {
        const QSignalBlocker quiet(cboNutritionItems);
        cboNutritionItems->setEditText(QString());
    }
    cboNutritionItems->setEnabled(false);
    txtKeyword->setEnabled(true);
    txtKeyword->setFocus();
}

void frmSetNutritionItem::optMatch_Click() {
    {
        const QSignalBlocker quiet(txtKeyword);
        txtKeyword->clear();
    }
    txtKeyword->setEnabled(false);
    cboNutritionItems->setEnabled(true);
    cboNutritionItems->setFocus();
}

// Choices needs at least three characters without the outer blanks: "egg" enables it, " eg " does
// not. The untouched prompt is long enough but is no keyword, so it is ruled out by name.
void frmSetNutritionItem::txtKeyword_Change() {
    const QString text = txtKeyword->text();
    if (optKeyword->isChecked() && vb::Trim(text).size() > 2 && text != QLatin1String(KeywordPrompt)) {
        cmdOK->setEnabled(true);
        cmdChoices->setEnabled(true);
    } else {
        cmdChoices->setEnabled(false);
    }
}

void frmSetNutritionItem::cboNutritionItems_Change() {
    if (!cboNutritionItems->currentText().isEmpty() && modGlobals::Registry().ComboAutoComplete()) {
        m_completing = true;
        bool closeListFirst = false;
        modWindowEffects::AutoCompleteCombo(cboNutritionItems, closeListFirst);
        m_completing = false;
    }
    // Typing an item chooses the match option, and its toggled signal runs optMatch_Click, which
    // empties the keyword box.
    if (!optMatch->isChecked()) optMatch->setChecked(true);
}

bool frmSetNutritionItem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtKeyword) {
            // Selecting is put off until the current event is done, because the mouse press that
            // brings the focus would otherwise place the cursor and drop the selection.
            QTimer::singleShot(0, txtKeyword, [this] { txtKeyword->selectAll(); });
            if (!optKeyword->isChecked()) optKeyword->setChecked(true);
        } else if ((watched == cboNutritionItems || watched == cboNutritionItems->lineEdit()) && !optMatch->isChecked()) {
            optMatch->setChecked(true);
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtKeyword && cmdChoices->isEnabled()) {
        cmdChoices->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// A chosen item is only put into the match box; the user still confirms it with OK. The option is
// switched first, which enables the box, and the signal is blocked so that the name is not run
// through completion. With no item chosen, the prompt returns, and txtKeyword_Change then disables
// Choices.
void frmSetNutritionItem::cmdChoices_Click() {
    // Hidden without ending this dialog's own modal run (QDialog's hide would end it).
    QWidget::setVisible(false);
    const QString item = frmNutritionSelection::GetNutrionItemByKeyword(Tag, txtKeyword->text(), this);
    QWidget::setVisible(true);
    if (!item.isEmpty()) {
        optMatch->setChecked(true);
        {
            const QSignalBlocker quiet(cboNutritionItems);
            cboNutritionItems->setEditText(item);
        }
        cmdChoices->setEnabled(false);
    } else {
        txtKeyword->setText(QString::fromLatin1(KeywordPrompt));
    }
}

void frmSetNutritionItem::cmdAddNewItem_Click() {
    // The entry window is this dialog's child so that it takes input while the dialog is modal.
    auto* entry = frmNutritionAddition::Instance(this);
    if (modGlobals::Registry().AllowExplode()) {
        int16_t steps = modGlobals::Registry().ExplodeRate();
        modWindowEffects::ExplodeForm(entry, steps);
        entry->show();
    }
    MsgBox(QStringLiteral("This feature is still in progress!"), vbInformation, QStringLiteral("Coming Soon"));
    entry->SetNutritionItem(1, cboNutritionItems->currentText());
}

// The keyword is returned as typed, outer blanks included; trimming serves only the test for
// blanks. Under the match option, text that is no known item is returned too, but not remembered.
void frmSetNutritionItem::cmdOK_Click() {
    if (optKeyword->isChecked()) {
        const QString keyword = txtKeyword->text();
        // The untouched prompt or blanks are no keyword.
        m_answer = (keyword == QLatin1String(KeywordPrompt) || vb::Trim(keyword).isEmpty()) ? QString() : keyword;
    } else if (optMatch->isChecked()) {
        m_answer = cboNutritionItems->currentText();
        // Only a real item is remembered for the ingredient.
        if (chkUseThisIngredient->isChecked() && modNutritionData::ItemExists(m_answer))
            modIngredientMap::SetIngredientMap(Tag, m_answer);
    }
    Finish();
}

// Either reply skips the ingredient; Yes also adds it to the trivial items. AddTrivialItem reports
// a failure as text, which is shown without keeping the dialog open. A blank ingredient raises no
// question.
void frmSetNutritionItem::SkipItem() {
    const QString ingredient = vb::Trim(Tag);
    if (!ingredient.isEmpty()) {
        const int answer =
            MsgBox(QStringLiteral("Do you want to add ") + ingredient + QStringLiteral(" to the list of trivial Items?"),
                   vbYesNo | vbQuestion, QStringLiteral("Add As Trivial"));
        modGlobals::MsgResult = answer;
        if (answer == vbYes) {
            const QString why = modOptions::AddTrivialItem(ingredient);
            if (!why.isEmpty()) ErrorReport::Show(why, QStringLiteral("frmSetNutritionItem.SkipItem"));
        }
    }
    m_answer.clear();
    Finish();
}

// The flag must be set before closing, because the close can pass through reject and closeEvent.
// With it unset, they would ask the skip question again or clear the answer just chosen.
void frmSetNutritionItem::Finish() {
    m_finishing = true;
    modWindowEffects::CloseForm(this);
}

void frmSetNutritionItem::reject() {
    // Esc is Skip Item; the close box comes through closeEvent.
    if (!m_finishing) {
        SkipItem();
        return;
    }
    QDialog::reject();
}

void frmSetNutritionItem::closeEvent(QCloseEvent* event) {
    if (!m_finishing) {
        // The close box answers "" and asks nothing.
        m_answer.clear();
        // QDialog::closeEvent calls reject on a visible dialog. Setting the flag first makes that
        // call close the dialog instead of leading to SkipItem and its question.
        m_finishing = true;
    }
    QDialog::closeEvent(event);
}
