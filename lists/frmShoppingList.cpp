#include "frmShoppingList.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/imagelist.h"
#include "platform/keyedlist.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<frmShoppingList> g_editor;
}

frmShoppingList::frmShoppingList(const QString& listName, QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmShoppingList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Shopping List"));
    resize(760, 520);
    m_currentListName = listName;
    if (!listName.isEmpty()) setWindowTitle(QStringLiteral(" Shopping List For: ") + listName);

    imgList = new ImageList(this);
    imgList->setObjectName(QStringLiteral("imgList"));
    imgList->Add(QStringLiteral("Item"), modPaneIcons::Picture(QStringLiteral("Shoplist")));
    imgList->Add(QStringLiteral("Dsc"), modPaneIcons::Picture(QStringLiteral("SortDsc")));
    imgList->Add(QStringLiteral("Asc"), modPaneIcons::Picture(QStringLiteral("SortAsc")));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lvShoppingList = new KeyedList(central);
    lvShoppingList->setObjectName(QStringLiteral("lvShoppingList"));
    lvShoppingList->SetIcons(imgList);
    lvShoppingList->SetSmallIcons(imgList);
    lvShoppingList->SetColumnHeaderIcons(imgList);
    layout->addWidget(lvShoppingList);
    setCentralWidget(central);

    // Load: the columns as shares of the list view's width (the visible ones add up to more
    // than the view), then the list of the name set before the load.
    m_blnListSaved = true;
    const int width = 740;
    auto& columns = lvShoppingList->ColumnHeaders();
    columns.Add(QStringLiteral("Item"), int(width * 0.25), lvwColumnLeft, QStringLiteral("Item"), QStringLiteral("Dsc"));
    columns.Add(QStringLiteral("Quantity"), int(width * 0.10), lvwColumnRight, QStringLiteral("Quantity"));
    columns.Add(QStringLiteral("Manufacturer"), int(width * 0.25), lvwColumnRight, QStringLiteral("Manufacturer"));
    columns.Add(QStringLiteral("Size"), int(width * 0.20), lvwColumnRight, QStringLiteral("Size"));
    columns.Add(QStringLiteral("Category"), int(width * 0.35), lvwColumnRight, QStringLiteral("Category"));
    columns.Add(QStringLiteral("Coupon"), int(width * 0.10), lvwColumnRight, QStringLiteral("Coupon"));
    for (int i = 0; i < 3; ++i) columns.Add(QString(), 0);
    LoadShopList(m_currentListName);
    lvShoppingList->SetView(modGlobals::Registry().ShopListFormat());
    SetToolbarState();
}

frmShoppingList::~frmShoppingList() = default;

frmShoppingList* frmShoppingList::Instance() {
    if (!g_editor) g_editor = new frmShoppingList(QString(), modMainWindow::Window());
    return g_editor;
}

frmShoppingList* frmShoppingList::Existing() { return g_editor; }

bool frmShoppingList::IsShown() { return g_editor && g_editor->isVisible(); }

void frmShoppingList::ShowEditor() {
    modWindowEffects::OpenForm(Instance(), modWindowEffects::FormShow::Modeless, modMainWindow::Window());
}

void frmShoppingList::SetCurrentListName(const QString& name) {
    if (!g_editor) {
        g_editor = new frmShoppingList(name, modMainWindow::Window());
        return;
    }
    g_editor->setCurrentListName(name);
}

void frmShoppingList::setCurrentListName(const QString& name) {
    m_currentListName = name;
    setWindowTitle(QStringLiteral(" Shopping List For: ") + name);
}

void frmShoppingList::setShopm_blnListChanged(bool) {
    m_blnListChanged = true;
    m_blnListSaved = false;
}

void frmShoppingList::LoadShopList(const QString&) {}
void frmShoppingList::UpdateStatusBar() {}
void frmShoppingList::SetToolbarState() {}

void frmShoppingList::closeEvent(QCloseEvent* event) {
    // Unload: the view mode is kept for the next opening; the name goes with the window.
    modGlobals::Registry().ShopListFormat(lvShoppingList->View());
    m_currentListName.clear();
    QMainWindow::closeEvent(event);
}
