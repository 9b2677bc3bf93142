/*
 * Rows reach the screen in two steps: they gather in m_waiting, and fetchMore moves them into the
 * list control in batches, with m_next marking the first one not moved yet. The Load functions
 * hand their rows to fill, while readBatch adds what a search's reader still delivers, driven by
 * readMore from a zero timer or by finishReading in a loop. Sorting needs the complete list and so
 * goes through FetchAll first. All callers share the one window behind s_form, and ticked titles
 * leave through s_picked because the window can be deleted before they are read.
 */
#include "frmRecipeList.h"

#include "frmRecipieQuickView.h"
#include "modRecipeBrowse.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "ui/modRecipeWindows.h"
#include "platform/windows/inputhold.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {
// A QPointer turns null when the window is destroyed. The window deletes itself on close, so after
// a close Loaded gives nullptr and load builds a new one.
QPointer<frmRecipeList> s_form;
QStringList s_picked;  // the titles Close found checked in select mode
}

frmRecipeList::frmRecipeList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeList"));
    setWindowTitle(QStringLiteral("Recipe List"));
    setAttribute(Qt::WA_DeleteOnClose);

    imlIcons = new ImageList(this);
    // These two keys are the picture names that fetchMore and RecipeStored choose between by the
    // favorite flag, so a renamed key must change there too.
    imlIcons->Add(QStringLiteral("Favorite"), modIcons::Picture(QStringLiteral("FavRecipe")));
    imlIcons->Add(QStringLiteral("NonFavorite"), modIcons::Picture(QStringLiteral("Recipe")));
    imlHeaders = new ImageList(this);
    imlHeaders->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    imlHeaders->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    lvRecipes = new KeyedList(this);
    modRecipeBrowse::FollowRecipeRows(lvRecipes);  // a rename or delete by another window
    lvRecipes->setObjectName(QStringLiteral("lvRecipes"));
    lvRecipes->setToolTip(QStringLiteral("Double click on a Recipe to display the detail"));
    lvRecipes->SetView(lvwReport);
    lvRecipes->SetIcons(imlIcons);
    lvRecipes->SetSmallIcons(imlIcons);
    lvRecipes->SetColumnHeaderIcons(imlHeaders);
    lblTotalRecipes = new QLabel(QStringLiteral("Total Recipes:"), this);
    lblTotalRecipes->setObjectName(QStringLiteral("lblTotalRecipes"));
    lblRecipeCount = new QLabel(this);
    lblRecipeCount->setObjectName(QStringLiteral("lblRecipeCount"));
    lblRecipeCount->setToolTip(QStringLiteral("Number of Recipes displayed"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to close this Window"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the list could press
    // Close.
    cmdClose->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTotalRecipes);
    bottom->addWidget(lblRecipeCount);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvRecipes, 1);
    layout->addLayout(bottom);
    resize(520, 380);

    // The columns are fractions of the list's width as the window opens.
    const int w = 500;
    // With w at 500 the columns get 250, 100 and 150. Their order fixes the indexes used
    // elsewhere: the title is the item's own text, servings is sub-item 1 and cookbook sub-item 2.
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Title"), w * 50 / 100);
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Servings"), w * 20 / 100, lvwColumnRight);
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Cookbook"), w * 30 / 100, lvwColumnRight);

    connect(cmdClose, &QPushButton::clicked, this, &frmRecipeList::cmdClose_Click);
    connect(lvRecipes, &KeyedList::DblClick, this, &frmRecipeList::lvRecipes_DblClick);
    connect(lvRecipes, &KeyedList::ColumnClick, this, &frmRecipeList::lvRecipes_ColumnClick);
    connect(lvRecipes->tree()->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmRecipeList::scrolled);
}

frmRecipeList::~frmRecipeList() = default;

frmRecipeList* frmRecipeList::Loaded() { return s_form; }

frmRecipeList* frmRecipeList::load() {
    if (!s_form) s_form = new frmRecipeList(modMainWindow::Window());
    return s_form;
}

void frmRecipeList::fill(QList<modRecipeBrowse::ListRow> rows) {
    // A result still being read stays ahead of the new rows.
    finishReading();
    // Counted here because the move below leaves rows without its contents.
    const qsizetype count = rows.size();
    // Rows of an earlier fill still waiting stay ahead of these.
    if (RowsWaiting() == 0) {
        m_waiting = std::move(rows);
        m_next = 0;
    } else {
        m_waiting += rows;
    }
    fetchMore(FetchRows);
    lblRecipeCount->setText(QLatin1Char(' ') + QString::number(count));
}

// Moves up to count waiting rows into the list, in order. Moved rows stay in m_waiting and only
// m_next advances; the store is emptied once all have gone. With 450 rows and steps of 200, m_next
// goes 200, 400, then 450, which resets it to 0.
void frmRecipeList::fetchMore(qsizetype count) {
    const qsizetype end = std::min(m_waiting.size(), m_next + count);
    if (end <= m_next) return;
    lvRecipes->SetRedraw(false);
    for (; m_next < end; ++m_next) {
        const modRecipeBrowse::ListRow& row = m_waiting[m_next];
        const QString picture = row.favorite ? QStringLiteral("Favorite") : QStringLiteral("NonFavorite");
        lvRecipes->ListItems().AddRow(QString(), {row.title, row.servings, row.cookbook}, picture, picture);
    }
    lvRecipes->SetRedraw(true);
    if (m_next == m_waiting.size()) {
        m_waiting.clear();
        m_next = 0;
    }
}

// The reader is drained first because RowsWaiting counts only rows already read. Afterwards
// nothing is waiting, at the cost of blocking until the rest of the result is in.
void frmRecipeList::FetchAll() {
    finishReading();
    fetchMore(RowsWaiting());
}

namespace {
void reportReadError(const std::exception& e, const QString& query, const QVariantList& values) {
    QString shown = query;
    for (const QVariant& v : values) shown += QLatin1Char('\n') + v.toString();
    ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in frmRecipeList.LoadRecipes)\n\n") + shown);
}
}  // namespace

// Reads up to max rows into m_waiting and tells whether more are to come. A null reader means no
// read is going on, so the reader is dropped both at the end and after an error. After an error
// the rows read so far are kept, and the false answer stops readMore and finishReading.
bool frmRecipeList::readBatch(int max) {
    if (!m_reader) return false;
    try {
        const QList<modRecipeBrowse::ListRow> rows = m_reader->Read(max);
        m_readCount += rows.size();
        m_waiting += rows;
    } catch (const std::exception& e) {
        m_reader.reset();
        reportReadError(e, m_readQuery, m_readValues);
    }
    if (m_reader && m_reader->AtEnd()) m_reader.reset();
    lblRecipeCount->setText(QLatin1Char(' ') + QString::number(m_readCount));
    // Rows read while the list is short of a screen join it at once.
    if (lvRecipes->ListItems().Count() < FetchRows) fetchMore(FetchRows - lvRecipes->ListItems().Count());
    return m_reader != nullptr;
}

// The zero timer returns to the event loop between batches, so the window stays usable during a
// long read. The timer is bound to this object, so a closed and deleted window gets no further
// call.
void frmRecipeList::readMore() {
    if (readBatch(ReadRows)) QTimer::singleShot(0, this, &frmRecipeList::readMore);
}

void frmRecipeList::finishReading() {
    while (readBatch(ReadRows)) {
    }
}

void frmRecipeList::scrolled(int value) {
    const QScrollBar* bar = lvRecipes->tree()->verticalScrollBar();
    // Joins the next batch once the view is within one page of the end. With a maximum of 180 and
    // a page step of 20, that is from value 160 on.
    if (RowsWaiting() > 0 && value >= bar->maximum() - bar->pageStep()) fetchMore(FetchRows);
}

void frmRecipeList::LoadByCategory(const QString& category) {
    ErrorReport::Run(QStringLiteral("frmRecipeList.LoadByCategory"), [&] {
        // The rows are read before load is called, so a failing query neither creates a window nor
        // touches an open one.
        const auto rows = modRecipeBrowse::ByCategory(category);
        frmRecipeList* form = load();
        form->fill(rows);
        modWindowEffects::OpenForm(form);
    });
}

QStringList frmRecipeList::LoadByCookbook(const QString& cookbook, bool selectMode) {
    QStringList picked;
    ErrorReport::Run(QStringLiteral("frmRecipeList.LoadByCookbook"), [&] {
        const auto rows = modRecipeBrowse::ByCookbook(cookbook);
        frmRecipeList* form = load();
        form->SelectMode = selectMode;
        form->lvRecipes->SetCheckboxes(selectMode);
        form->fill(rows);
        // Emptied before the modal showing so that titles from an earlier one cannot come back.
        // Only cmdClose_Click fills it, so closing the window in another way gives an empty list.
        s_picked.clear();
        modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modal);
        picked = s_picked;
        s_picked.clear();
    });
    return picked;
}

bool frmRecipeList::LoadRecipes(const QString& query, const QVariantList& values) {
    // The first screen of rows is read at once; a longer result is read on while the window
    // runs, its rows joining the list as it is scrolled.
    std::unique_ptr<modRecipeBrowse::ListReader> reader;
    QList<modRecipeBrowse::ListRow> rows;
    try {
        reader = std::make_unique<modRecipeBrowse::ListReader>(query, values);
        rows = reader->Read(FetchRows);
    } catch (const std::exception& e) {
        reportReadError(e, query, values);
        return false;
    }
    frmRecipeList* form = load();
    form->fill(rows);
    // The reader is handed over only after fill, because fill drains whatever reader the form
    // holds and would read the whole result at once. m_readCount starts at the rows already shown,
    // so for 5000 rows read in full batches the label goes 200, 2200, 4200, 5000.
    if (!reader->AtEnd()) {
        form->m_reader = std::move(reader);
        form->m_readQuery = query;
        form->m_readValues = values;
        form->m_readCount = rows.size();
        QTimer::singleShot(0, form, &frmRecipeList::readMore);
    }
    modWindowEffects::OpenForm(form);
    return true;
}

void frmRecipeList::RecipeStored(const QString& title) {
    frmRecipeList* form = s_form;
    if (!form) return;
    std::optional<modRecipeBrowse::ListRow> stored;
    try {
        stored = modRecipeBrowse::ByTitle(title);
    } catch (const std::exception&) {
        return;  // the rows keep what they showed; the recipe itself is stored
    }
    if (!stored) return;
    // Both sides of the comparison are folded the same way. The loop doesn't stop at the first
    // match, since fills that append can list one recipe several times.
    const QString wanted = vb::FoldAscii(title);
    for (int i = 1; i <= form->lvRecipes->ListItems().Count(); ++i) {
        ListItem* item = form->lvRecipes->ListItems().Item(i);
        if (vb::FoldAscii(item->Text()) != wanted) continue;
        const QString picture = stored->favorite ? QStringLiteral("Favorite") : QStringLiteral("NonFavorite");
        item->SetText(stored->title);
        item->SetSubItem(1, stored->servings);
        item->SetSubItem(2, stored->cookbook);
        item->SetIcon(picture);
        item->SetSmallIcon(picture);
    }
    // Rows not in the list yet join it as stored.
    for (qsizetype i = form->m_next; i < form->m_waiting.size(); ++i)
        if (vb::FoldAscii(form->m_waiting[i].title) == wanted) form->m_waiting[i] = *stored;
    form->lvRecipes->Refresh();
}

void frmRecipeList::lvRecipes_ColumnClick(int column) {
    // A sort orders every row, so the rows still waiting join first.
    FetchAll();
    lvRecipes->SortByColumnClick(column, true);
}

void frmRecipeList::lvRecipes_DblClick() {
    ListItem* item = lvRecipes->SelectedItem();
    if (!item) return;
    RunEventsHoldingInput();
    const QString title = item->Text();
    // A row can outlive its recipe: renamed or deleted in another window or program since the
    // list was filled. Say so and drop its rows rather than open an empty recipe.
    if (!modRecipeBrowse::PickRecipeRow(*lvRecipes, title, QStringLiteral("frmRecipeList.lvRecipes_DblClick"))) {
        // The rows still waiting to be listed go too.
        const QString gone = vb::FoldAscii(title);
        // Runs backwards because removeAt shifts the later rows down. Stopping at m_next leaves
        // the rows already in the list alone, so m_next stays correct.
        for (qsizetype i = m_waiting.size() - 1; i >= m_next; --i)
            if (vb::FoldAscii(m_waiting[i].title) == gone) m_waiting.removeAt(i);
        return;
    }
    modGlobals::SelectedRecipe = title;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
    hide();
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modal);
    // The window may have been destroyed while the quick view was open. Comparing the static
    // s_form with this touches no member, and show is called only if the window still exists.
    if (s_form == this) show();
}

void frmRecipeList::cmdClose_Click() {
    // The ticks are collected before closing, since the list goes away with the window.
    // LoadByCookbook picks them up when its modal showing returns.
    if (SelectMode) {
        WaitCursor wait;
        s_picked.clear();  // rows still waiting cannot have been checked
        for (int i = 1; i <= lvRecipes->ListItems().Count(); ++i)
            if (lvRecipes->ListItems().Item(i)->Checked()) s_picked << lvRecipes->ListItems().Item(i)->Text();
    }
    modRecipeWindows::CloseWithEffect(this);
}
