/*
 * Walks the nodes of another window's tree in index order and highlights one match per click.
 * cmdFindNext_Click does the work: Started tells it whether to choose a new starting point or go
 * on from StartPosition, Found selects the closing message, and m_highlighted remembers the node
 * whose colour must be put back. Editing the text clears Started, so the next click begins anew.
 * Launch has to name the calling window first, because Tree looks there; without a tree a click
 * only stores the text in the history.
 */
#include "frmRecipeSearchQuick.h"

#include "modQuickSearchHistory.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kRecipeTag = QStringLiteral("Recipe Title");
// The local static is created on first use, and the QPointer becomes null when the closed window
// deletes itself, so Launch then builds a new one.
QPointer<frmRecipeSearchQuick>& instance() {
    static QPointer<frmRecipeSearchQuick> window;
    return window;
}
}  // namespace

frmRecipeSearchQuick::frmRecipeSearchQuick(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeSearchQuick"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quick Search"));

    auto* lblFind = new QLabel(QStringLiteral("Find What:"), this);
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    // Enter must not insert the text by itself: SaveSearchHistory adds it, after checking for a
    // duplicate.
    cboSearch->setInsertPolicy(QComboBox::NoInsert);
    cboSearch->setCompleter(nullptr);  // COMBO_COMPLETE alone decides
    cboSearch->setToolTip(QStringLiteral("Enter word to look for in title"));
    cboSearch->setMinimumWidth(220);
    lblFind->setBuddy(cboSearch);

    auto* lblDirection = new QLabel(QStringLiteral("Direction"), this);
    cboSearchDirection = new QComboBox(this);
    cboSearchDirection->setObjectName(QStringLiteral("cboSearchDirection"));
    cboSearchDirection->addItems({QStringLiteral("All"), QStringLiteral("Down")});

    auto* frame = new QGroupBox(QStringLiteral("Search"), this);
    optCurrentRecipes = new QRadioButton(QStringLiteral("Current Recipes"), frame);
    optCurrentRecipes->setObjectName(QStringLiteral("optCurrentRecipes"));
    optCurrentRecipes->setChecked(true);
    optCurrentCategories = new QRadioButton(QStringLiteral("Current Categories"), frame);
    optCurrentCategories->setObjectName(QStringLiteral("optCurrentCategories"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optCurrentRecipes);
    frameLayout->addWidget(optCurrentCategories);

    chkMatch = new QCheckBox(QStringLiteral("Match Phrase"), this);
    chkMatch->setObjectName(QStringLiteral("chkMatch"));

    cmdFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
    cmdFindNext->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdFindNext, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdFindNext->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(cboSearch, 0, 1, 1, 2);
    grid->addWidget(lblDirection, 1, 0);
    grid->addWidget(cboSearchDirection, 1, 1);
    grid->addWidget(frame, 2, 0, 1, 2);
    grid->addWidget(chkMatch, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFindNext);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadSearchHistory();
    // Filling the empty box made its first entry current. Clearing the text before editTextChanged
    // is connected leaves Find Next disabled until the user enters something.
    cboSearch->setEditText(QString());
    connect(cboSearch, &QComboBox::editTextChanged, this, [this] { cboSearch_Change(); });
    // A pick from the list of the text being searched (the mouse, or F4 and Enter) changes no text
    // and goes on with the search; any other pick starts it anew, as typing does.
    connect(cboSearch, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!Completing && !(Started && cboSearch->currentText() == m_searched)) cboSearch_Change();
    });
    cboSearch->lineEdit()->installEventFilter(this);
    connect(chkMatch, &QCheckBox::clicked, this, [this] { chkMatch_Click(); });
    connect(optCurrentCategories, &QRadioButton::clicked, this, [this] { optCurrentCategories_Click(); });
    connect(cmdFindNext, &QPushButton::clicked, this, [this] { cmdFindNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The Help button has no topic of its own.
}

frmRecipeSearchQuick::~frmRecipeSearchQuick() = default;

frmRecipeSearchQuick* frmRecipeSearchQuick::Loaded() { return instance().data(); }

// The caller is replaced on every call, also when the window is already open, so the next click
// searches the tree of the window that called last.
frmRecipeSearchQuick* frmRecipeSearchQuick::Launch(QWidget* caller) {
    frmRecipeSearchQuick* window = instance();
    if (!window) {
        window = new frmRecipeSearchQuick;
        instance() = window;
    }
    window->m_caller = caller;
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, caller);
    return window;
}

// Looked up at each use instead of being stored, so no pointer to a deleted tree is left over. The
// result is also nullptr when the caller has no KeyedTree of that name at any level.
KeyedTree* frmRecipeSearchQuick::Tree() const {
    return m_caller ? m_caller->findChild<KeyedTree*>(QStringLiteral("tvRecipes")) : nullptr;
}

void frmRecipeSearchQuick::LoadSearchHistory() {
    const QStringList texts = modQuickSearchHistory::Load();
    const QSignalBlocker block(cboSearch);
    cboSearch->addItems(texts);
}

// Runs at the start of every Find Next. A text already in the list ends it at once, so further
// clicks in the same search neither write the file nor lengthen the list.
void frmRecipeSearchQuick::SaveSearchHistory() {
    const QString text = cboSearch->currentText();
    // The list's own exact search, which ignores letter case.
    if (cboSearch->findText(text, Qt::MatchFixedString) >= 0) return;
    // The text stays in the window's list either way. A text waiting for another program's lock
    // is written once it is free; one the file could not take is not tried, nor told, again.
    if (const QString why = modQuickSearchHistory::Append(text); !why.isEmpty() && !m_historyFailureTold) {
        m_historyFailureTold = true;
        MsgBox(modQuickSearchHistory::NotAddedText(why), vbExclamation, QStringLiteral("Notice"));
    }
    // The box is changed by code here, not by the user. Blocked signals keep cboSearch_Change from
    // completing the text and resetting the search.
    const QSignalBlocker block(cboSearch);
    cboSearch->addItem(text);
    cboSearch->setEditText(text);
}

// StartPosition needs no reset, since it is set again whenever Started is false. m_highlighted
// must keep its value, or the next click could not remove the old highlight.
void frmRecipeSearchQuick::cboSearch_Change() {
    if (!cboSearch->currentText().isEmpty()) {
        modWindowEffects::CompleteComboText(cboSearch, Completing);
        cmdFindNext->setEnabled(true);
    } else {
        cmdFindNext->setEnabled(false);
    }
    Started = false;
    LastMatched = 0;
    Found = false;
}

// Started stays as it is, so the search goes on from the same place under the new rule: after a
// match at node 7 the next click begins at 8. With Found cleared, a miss from there is reported as
// not found, not as no more entries.
void frmRecipeSearchQuick::chkMatch_Click() {
    LastMatched = 0;
    Found = false;
}

void frmRecipeSearchQuick::optCurrentCategories_Click() {
    LastMatched = 0;
    Found = false;
}

bool frmRecipeSearchQuick::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboSearch->lineEdit() && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An empty text searches for nothing: Enter does what the disabled button would.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdFindNext->isEnabled()) cmdFindNext_Click();
    }
    return QDialog::eventFilter(watched, event);
}

// text must arrive trimmed, as only the node's own text is trimmed here. Searching recipes for
// "pie" matches "Apple Pie" by containment; as a phrase it needs a node whose whole text is "pie",
// in any letter case.
bool frmRecipeSearchQuick::nodeMatches(const TreeNode* node, const QString& text, bool phrase, bool recipes) {
    const QString tag = node->Tag();
    if (recipes) {
        if (tag != kRecipeTag) return false;
    } else if (tag == kRecipeTag || node->Key() == QLatin1String("Root")) {
        // Every node but the recipes and the root is a category, tagged or not.
        return false;
    }
    if (phrase) return node->Text().trimmed().compare(text, Qt::CaseInsensitive) == 0;
    return node->Text().contains(text, Qt::CaseInsensitive);
}

// With direction All and matches at nodes 4 and 9 of 10, the first click stops at 4 and sets
// StartPosition to 5, the second stops at 9 and sets 10, the third reports no more entries, and
// the fourth starts over at node 1.
void frmRecipeSearchQuick::cmdFindNext_Click() {
    SaveSearchHistory();
    KeyedTree* tree = Tree();
    if (!tree) return;
    const int32_t count = tree->Nodes().Count();
    // The direction counts only when a search starts. Down begins at the selected node, which is
    // itself searched, or at node 1 if nothing is selected.
    if (!Started) {
        Started = true;
        m_searched = cboSearch->currentText();
        StartPosition = 1;
        if (cboSearchDirection->currentText() != QLatin1String("All"))
            if (TreeNode* selected = tree->SelectedItem()) StartPosition = selected->Index();
    }
    const bool recipes = optCurrentRecipes->isChecked();
    // The node shown last loses its highlight, whether this search goes on or started anew.
    if (m_highlighted > 0 && m_highlighted <= count)
        tree->Nodes().Item(m_highlighted)->SetBackColor(tree->palette().color(QPalette::Base));
    m_highlighted = 0;

    const QString text = cboSearch->currentText();
    const QString wanted = text.trimmed();
    const bool phrase = chkMatch->isChecked();
    // After a match on the last node StartPosition is count + 1, so the loop is skipped and the
    // message follows at once.
    for (int32_t i = std::max<int32_t>(StartPosition, 1); i <= count; ++i) {
        TreeNode* node = tree->Nodes().Item(i);
        if (!nodeMatches(node, wanted, phrase, recipes)) continue;
        Found = true;
        node->EnsureVisible();
        node->SetBackColor(tree->palette().color(QPalette::Highlight));
        tree->Refresh();
        if (phrase) tree->setFocus();
        tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->minimum());
        StartPosition = i + 1;
        LastMatched = m_highlighted = i;
        return;
    }
    // Found is still true if an earlier click of this search had a match, which separates the end
    // of the matches from no match at all. The message quotes the text as typed, untrimmed.
    MsgBox(Found ? QStringLiteral("No more entries for '") + text + QStringLiteral("' were found.")
                 : QStringLiteral("'") + text + QStringLiteral("' was not found."),
           vbExclamation);
    cboSearch->lineEdit()->selectAll();
    cboSearch->setFocus();
    Found = false;
    Started = false;
}

void frmRecipeSearchQuick::cmdCancel_Click() { modWindowEffects::CloseForm(this); }
