// The coupon tree tvCoupons of the main window: its fill at start-up, its popup and the Coupons
// menu's own commands.
//
// Nodes: the root "Root" ("Coupons"); under it one bold node per manufacturer (key its name,
// image "Manufacturer"); under each manufacturer one node per coupon (key product + " " + ID,
// tag the ID, text the description and the expiry suffix); on request one node per product
// (key "PROD" + name, tag "Product"). A manufacturer node is a child of the root; a coupon node
// is told by its numeric tag.
#include "shell/frmMain.h"

#include "catalog/clsManufacturer.h"
#include "commands/frmMain_reports.h"
#include "commands/frmMain_treehelpers.h"
#include "commands/modCouponPane.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "coupons/clsCoupon.h"
#include "coupons/frmCouponQuickView.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurgeSelect.h"
#include "coupons/modCouponTree.h"
#include "coupons/rptCoupons.h"
#include "platform/data/adobusy.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "platform/data/errorreport.h"
#include "ui/modStalePick.h"
#include "spending/frmItemPriceHistory.h"
#include "ui/modIcons.h"
#include "platform/views/keyedkeys.h"
#include "platform/windows/inputhold.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QSet>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString RootKey = QStringLiteral("Root");
const QColor Grey(100, 100, 100);
const QColor Red(255, 0, 0);

bool isManufacturerNode(const TreeNode* node) {
    return node && node->Parent() && node->Parent()->Key() == RootKey && !node->Parent()->Parent();
}

// The coupon ID a node stands for: a node below a manufacturer whose tag is a whole number.
bool couponIdOf(const TreeNode* node, qint64& id) {
    if (!node || !node->Parent() || !node->Parent()->Parent() || node->Tag() == modCouponPane::ProductTag)
        return false;
    bool ok = false;
    id = node->Tag().trimmed().toLongLong(&ok);
    return ok;
}

// A coupon node can outlive its coupon, deleted by another window or program since the tree
// was filled: says so and takes the node out rather than open a window of nothing. True when
// the coupon is still stored.
bool stillStored(const TreeNode* node, qint64 id) {
    try {
        if (clsCoupon::IsStored(id)) return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.tvCoupons"));
        return false;
    }
    // The node shows the quantity with a blank where a minus sign would stand; the coupon is
    // named in a sentence without it.
    modStalePick::SayGone(QStringLiteral("coupon"), node->Text().trimmed(), QString(), QStringLiteral("the coupon tree"));
    modCouponTree::RemoveCouponNode(id);
    return false;
}

// Children waiting to be added under one parent in one step, with what each gets afterwards.
struct Batch {
    TreeNode* parent = nullptr;
    QList<TreeNodeCollection::NewNode> nodes;
    QList<QString> tags;
    QList<QColor> colors;  // invalid: the tree's own colour
    QList<bool> bold;
};

// Lets waiting window events run (the splash keeps painting) once every 30 ms of work.
class Yielder {
public:
    Yielder() { m_since.start(); }
    void operator()() {
        if (m_since.elapsed() < 30) return;
        RunEventsHoldingInput();
        m_since.restart();
    }

private:
    QElapsedTimer m_since;
};

void addBatches(KeyedTree* tree, const QList<Batch>& batches, Yielder* yield = nullptr) {
    for (const Batch& b : batches) {
        if (yield) (*yield)();
        if (b.nodes.isEmpty()) continue;
        try {
            const QList<TreeNode*> added = tree->Nodes().AddChildren(b.parent, b.nodes);
            for (int i = 0; i < added.size(); ++i) {
                TreeNode* node = added.at(i);
                node->SetTag(b.tags.at(i));
                if (b.colors.at(i).isValid()) node->SetForeColor(b.colors.at(i));
                if (!b.bold.isEmpty()) node->SetBold(b.bold.at(i));
            }
        } catch (const std::exception&) {
            // Keys are checked before; a parent that went meanwhile takes no children.
        }
    }
}

// The coupons of the main window's tree, held for their nodes until these are made: when their
// manufacturer is first opened or read (thousands of coupons are not all made at every start).
struct HeldCoupons {
    struct Coupon {
        int row;
        modCouponPane::ExpiryKind kind;
        QDate day;
        bool pending;
        QColor color;  // invalid: the tree's own colour
    };
    QVector<modCouponPane::CouponRow> rows;
    std::vector<Coupon> coupons;
    QDate today;
    // Thousands of coupons share a few quantities and colours: each is made once.
    QHash<QString, QString> shownQuantities;
    QHash<QRgb, QBrush> brushes;

    // A coupon's node as the tree shows it: key product + " " + ID, tag the ID, text the
    // description and the expiry suffix.
    TreeNodeCollection::HeldNode node(int source) {
        const Coupon& h = coupons[size_t(source)];
        const modCouponPane::CouponRow& c = rows.at(h.row);
        auto shown = shownQuantities.constFind(c.quantity);
        if (shown == shownQuantities.cend())
            shown = shownQuantities.insert(c.quantity, modCouponPane::ShownQuantity(c.quantity));
        QBrush brush;
        if (h.color.isValid()) {
            auto known = brushes.constFind(h.color.rgba());
            if (known == brushes.cend()) known = brushes.insert(h.color.rgba(), QBrush(h.color));
            brush = *known;
        }
        return {clsCoupon::NodeKey(c.product, c.id),
                modCouponPane::DescriptionOfShown(*shown, c.size, c.product) +
                    modCouponPane::CouponExpiryCaption(h.kind, h.day, today),
                h.pending ? QStringLiteral("CouponExpire") : QStringLiteral("Coupon"), QString::number(c.id), brush};
    }
};

// Readies the popup for the node; false when the node has none (a product, a tree holding only
// its root).
bool prepareCouponPopupFor(frmMain* window, TreeNode* node) {
    if (window->tvCoupons->Nodes().Count() <= 1 || !node || node->Tag() == modCouponPane::ProductTag) return false;
    window->PrepareCouponPopup();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- set-up and fill

void frmMain::buildCouponTree() {
    imlCoupons = new ImageList(this);
    imlCoupons->setObjectName(QStringLiteral("imlCoupons"));
    const QStringList pictures = {QStringLiteral("CouponNode"), QStringLiteral("Manufacturer"),
                                  QStringLiteral("CouponExpire"), QStringLiteral("Product")};
    for (int i = 0; i < modCouponPane::ImageKeys.size(); ++i)
        imlCoupons->Add(modCouponPane::ImageKeys.at(i), modIcons::Picture(pictures.at(i)));
    tvCoupons->SetImageList(imlCoupons);
    connect(tvCoupons, &KeyedTree::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { tvCoupons_MouseUp(b, p); });
    connect(tvCoupons, &KeyedTree::DblClick, this, [this] { tvCoupons_DblClick(); });
    if (QMenu* popup = Menu(QStringLiteral("mnuCouponPopup"))) {
        popup->setDefaultAction(MenuItem(QStringLiteral("mnuPOPDisplayCoupon")));
        // Enter and a double click display a coupon; a product node keeps its own double click.
        KeyedViews::SetPopup(tvCoupons, popup, [this] { return prepareCouponPopupFor(this, tvCoupons->SelectedItem()); });
    }
}

QString frmMain::CouponExpiryCaption(const QString& expiration) const {
    QDate day;
    const modCouponPane::ExpiryKind kind = modCouponPane::ReadExpiry(expiration, &day);
    return modCouponPane::CouponExpiryCaption(kind, day, QDate::currentDate());
}

void frmMain::LoadCoupons(bool) {
    TreeNodeCollection& nodes = tvCoupons->Nodes();
    TreeNode* root = nodes.TryItem(RootKey);
    if (!root) return;

    bool notification = false;
    int expireDays = 14;
    int action = 3;
    bool showReport = false;
    try {
        clsRegistry& registry = modGlobals::Registry();
        notification = registry.CouponExpireNofication();
        expireDays = registry.CouponExpireDays();
        action = registry.CouponExpiredAction();
        showReport = registry.DisplayExpiredReport();
    } catch (const std::exception&) {
        // A setting that cannot be read keeps its default.
    }

    tvCoupons->SetRedraw(false);
    // Manufacturer nodes by the name as the database compares it: read once for all coupons.
    QHash<QString, TreeNode*> manufacturers;
    QSet<TreeNode*> addedNow;  // manufacturers the load had to create
    QStringList missingMakers;  // their names, for the Manufacturer table
    QStringList names;
    auto held = std::make_shared<HeldCoupons>();
    // The splash keeps painting while the tree fills.
    Yielder yield;
    try {
        names = clsManufacturer::Names();
        yield();
        held->rows = modCouponPane::CouponRows();
        yield();
    } catch (const std::exception&) {
        // The tree shows what could be read: nothing.
        tvCoupons->SetRedraw(true);
        return;
    }
    // Thousands of nodes go under the root while it is out of the view: the yields below do not
    // lay it out again and again.
    frmMainTrees::RootOutOfView rootOut(tvCoupons, root);
    for (const QString& name : names) {
        try {
            TreeNode* node = nodes.Add(root, tvwChild, name, name, 2);
            node->SetTag(name);
            node->SetForeColor(Qt::black);
            node->SetBold(true);
            manufacturers.insert(vb::FoldAscii(name), node);
        } catch (const std::exception&) {
            // A name whose node exists already (two rows of one name) is shown once.
            if (TreeNode* node = nodes.TryItem(name)) manufacturers.insert(vb::FoldAscii(name), node);
        }
    }

    const QDate today = QDate::currentDate();
    held->today = today;
    bool anyPending = false;
    // The coupons' nodes go under each manufacturer in one run, the manufacturers in the order
    // their first coupon comes.
    QList<std::pair<TreeNode*, std::vector<int>>> runs;
    QHash<TreeNode*, int> runOf;
    QSet<TreeNode*> openParents;  // manufacturers of expired coupons: those show at once
    // Thousands of coupons share a few hundred expiry texts: each is read once.
    QHash<QString, QPair<modCouponPane::ExpiryKind, QDate>> expiries;
    for (int row = 0; row < held->rows.size(); ++row) {
        const modCouponPane::CouponRow& c = held->rows.at(row);
        yield();
        try {
            QDate day;
            modCouponPane::ExpiryKind kind = modCouponPane::ExpiryKind::NotADate;
            if (!c.expirationNull) {
                auto known = expiries.constFind(c.expiration);
                if (known == expiries.cend()) {
                    QDate read;
                    const modCouponPane::ExpiryKind k = modCouponPane::ReadExpiry(c.expiration, &read);
                    known = expiries.insert(c.expiration, {k, read});
                }
                kind = known->first;
                day = known->second;
            }
            if (kind == modCouponPane::ExpiryKind::NotADate) continue;  // such a coupon gets no node

            TreeNode* parent = manufacturers.value(vb::FoldAscii(c.manufacturer));
            if (!parent) {
                if (c.manufacturer.isEmpty()) continue;  // nothing to name a node by
                missingMakers << c.manufacturer;
                if (!nodes.Exists(c.manufacturer)) nodes.Add(RootKey, tvwChild, c.manufacturer, c.manufacturer, 2);
                parent = nodes.Item(c.manufacturer);
                parent->SetBold(true);
                parent->SetSorted(true);
                parent->SetForeColor(Grey);
                manufacturers.insert(vb::FoldAscii(c.manufacturer), parent);
                addedNow.insert(parent);
            }

            // Coupon IDs are unique, so no two coupons' keys meet; a key another node holds
            // leaves the coupon's node out when the nodes are made, as Add would refuse it.
            const bool expired = !modCouponPane::CouponExpiryCaption(kind, day, today).isEmpty();
            const bool pending = modCouponPane::IsPending(kind, day, today, notification, expireDays);
            anyPending = anyPending || pending;

            auto it = runOf.find(parent);
            if (it == runOf.end()) {
                it = runOf.insert(parent, int(runs.size()));
                runs.append(std::pair<TreeNode*, std::vector<int>>(parent, {}));
            }
            runs[*it].second.push_back(int(held->coupons.size()));
            held->coupons.push_back(
                {row, kind, day, pending, expired ? Red : addedNow.contains(parent) ? QColor() : Grey});
            if (expired) openParents.insert(parent);
        } catch (const std::exception&) {
            // A coupon that cannot be placed is left out; the others still are.
        }
    }
    std::vector<TreeNodeCollection::HeldChild> children;
    children.reserve(held->coupons.size());
    for (const auto& [parent, coupons] : std::as_const(runs))
        for (const int coupon : coupons) children.push_back({parent, coupon});
    try {
        nodes.Defer(std::move(children), [held](const TreeNode*, int source) { return held->node(source); });
    } catch (const std::exception&) {
        // The manufacturers were made just now: none went meanwhile.
    }
    // The manufacturers that open at once (below) have their coupons made while still out of
    // the view, the splash painting between them.
    for (TreeNode* parent : std::as_const(openParents)) {
        yield();
        parent->Children();
    }
    // Shown manufacturers open the root; an expired coupon opens its manufacturer.
    rootOut.PutBack();
    for (TreeNode* parent : std::as_const(openParents)) parent->SetExpanded(true);
    tvCoupons->SetRedraw(true);

    // Recording the coupons' manufacturers that the table lacks is upkeep no one waits for: it
    // waits longer for other programs' writes, and when they still hold the file it is left for
    // the next start without a box (one wait, not one for each name). They are written in one
    // transaction: a commit each held the event loop for as long as the whole fill may.
    if (!missingMakers.isEmpty()) {
        yield();
        ado::BackgroundWork upkeep(modConnection::cn(), ado::UpkeepWaitMs());
        clsManufacturer::WriteNewNames(missingMakers);
    }

    if (!anyPending) return;
    switch (action) {
    case 3:
        MsgBox(modCouponPane::PendingMessage(expireDays), vbInformation + vbOKOnly, QStringLiteral("Pending Expiration"));
        break;
    case 2:
        CouponPurgePending = true;
        break;
    case 1: {
        // The purge no one asked for just now: like the upkeep above, it waits longer for other
        // programs and, when they still hold the file, leaves the coupons for the next load.
        ado::BackgroundWork upkeep(modConnection::cn(), ado::UpkeepWaitMs());
        clsCoupon purge;
        purge.AutoPurge(showReport);
        break;
    }
    default:
        break;
    }
}

void frmMain::AddCouponNode(const QString& manufacturer, qint64 id, const QString& product, const QString& quantity,
                            const QString& size) {
    modCouponTree::AddCouponNode(manufacturer, id, product, quantity, size);
}

void frmMain::RemoveCouponNode(qint64 id) { modCouponTree::RemoveCouponNode(id); }

// ---------------------------------------------------------------- events

void frmMain::tvCoupons_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (tvCoupons->Nodes().Count() <= 1) return;
    if (button != Qt::RightButton) return;
    if (!prepareCouponPopupFor(this, tvCoupons->SelectedItem())) return;
    if (QMenu* popup = Menu(QStringLiteral("mnuCouponPopup"))) popup->popup(tvCoupons->viewport()->mapToGlobal(pos));
}

void frmMain::PrepareCouponPopup() {
    TreeNode* node = tvCoupons->SelectedItem();
    if (!node) return;
    // The root has no parent and gets the manufacturer set.
    const bool manufacturer = !node->Parent() || isManufacturerNode(node);
    for (const char* name : {"mnuPOPShowProducts", "mnuDeleteManufacturer", "mnuRenameManufacturer"})
        if (QAction* item = MenuItem(QLatin1String(name))) item->setEnabled(manufacturer);
    for (const char* name : {"mnuPOPDeleteCoupon", "mnuPOPDisplayCoupon", "mnuPOPEditCoupon"})
        if (QAction* item = MenuItem(QLatin1String(name))) item->setEnabled(!manufacturer);
}

void frmMain::tvCoupons_DblClick() {
    TreeNode* node = tvCoupons->SelectedItem();
    if (!node || node->Tag() != modCouponPane::ProductTag || !node->Parent()) return;
    const QString text = node->Text();
    const int dash = text.indexOf(QLatin1Char('-'));
    frmItemPriceHistory::DisplayProduct(text.mid(dash + 1), node->Parent()->Text());
}

// ---------------------------------------------------------------- popup commands

void frmMain::mnuPOPEnterNew_Click() { mnuEnterCoupon_Click(); }

void frmMain::mnuPOPDisplayCoupon_Click() {
    qint64 id = 0;
    if (!couponIdOf(tvCoupons->SelectedItem(), id) || !stillStored(tvCoupons->SelectedItem(), id)) return;
    const QString key = QStringLiteral("frmCouponQuickView");
    if (auto* open = qobject_cast<frmCouponQuickView*>(SharedWindow(key))) open->SetCoupon(id);
    OpenShared(key, [id] { return frmCouponQuickView::ShowCoupon(id); });
}

void frmMain::mnuPOPEditCoupon_Click() {
    qint64 id = 0;
    if (!couponIdOf(tvCoupons->SelectedItem(), id) || !stillStored(tvCoupons->SelectedItem(), id)) return;
    frmNewCoupon* editor = frmNewCoupon::Instance();
    editor->EditCoupon(QString::number(id));
    if (!editor->Editing() || editor->EditedCouponID() != id) return;  // reported there
    OpenShared(QStringLiteral("frmNewCoupon"), [this] { return frmNewCoupon::ShowWindow(this); });
}

void frmMain::mnuPOPDeleteCoupon_Click() {
    // Only a coupon is deleted here (the Del key reaches this on any node); its node goes with
    // its row, which the record class removes once the row is gone.
    TreeNode* node = tvCoupons->SelectedItem();
    qint64 id = 0;
    if (!couponIdOf(node, id)) return;
    const QString text = node->Text();
    if (!text.endsWith(QLatin1String("(Expired)"))) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("This coupon has not expired, Do you wish to delete it?"),
                                       vbOKCancel + vbExclamation, QStringLiteral("Confirm Delete"));
    } else {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to delete ") + text.left(text.size() - 9) +
                                           QStringLiteral(" ?"),
                                       vbOKCancel + vbQuestion, QStringLiteral("Confirm Delete"));
    }
    if (modGlobals::MsgResult != vbOK) return;
    clsCoupon coupons;
    coupons.DeleteCoupon(id, 1);
}

void frmMain::mnuRenameManufacturer_Click() {
    TreeNode* node = tvCoupons->SelectedItem();
    if (!isManufacturerNode(node)) return;
    const QString oldName = node->Text();
    // The name as it is stored: blanks around it are not part of it.
    const QString answer = modVerify::TypedName(
        InputBox(QStringLiteral("What Name would you like to use for ") + oldName + QStringLiteral("?"),
                 QStringLiteral("New Name")));
    if (answer.isEmpty()) return;
    clsManufacturer makers;
    // Two manufacturers of one name would merge their products and coupons: refused, letter
    // case aside; a new case of its own name is no other manufacturer.
    if (vb::FoldAscii(vb::Trim(answer)) != vb::FoldAscii(vb::Trim(oldName)) && makers.Exists(vb::Trim(answer))) {
        MsgBox(answer + QStringLiteral(" already exists."), vbExclamation, QStringLiteral("New Name"));
        return;
    }
    WaitCursor wait;
    if (makers.RenameManufacturer(oldName, answer)) node->SetText(answer);
}

void frmMain::mnuDeleteManufacturer_Click() {
    TreeNode* node = tvCoupons->SelectedItem();
    if (!isManufacturerNode(node)) return;
    const QString name = node->Text();
    QString helpFile;
    try {
        helpFile = modGlobals::Registry().HelpFile();
    } catch (const std::exception&) {
        // Without a help file the Help button finds nothing to open.
    }
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("Do you wish to delete the Manufacturer ") + name + QStringLiteral("?") +
                   QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Choosing 'Yes' may delete any Products, Coupon, or Spending History for this "
                                  "Manufacturer"),
               vbYesNo + vbQuestion + vbDefaultButton2 + vbMsgBoxHelpButton, QStringLiteral("Delete Manufacturer"),
               helpFile, 1153);
    if (modGlobals::MsgResult != vbYes) return;
    WaitCursor wait;
    clsManufacturer makers;
    if (makers.DeleteManufacturer(name)) tvCoupons->Nodes().Remove(node);
}

void frmMain::mnuPOPShowProducts_Click() {
    QAction* item = MenuItem(QStringLiteral("mnuPOPShowProducts"));
    if (!item) return;
    TreeNodeCollection& nodes = tvCoupons->Nodes();
    tvCoupons->SetRedraw(false);
    if (item->text() == QLatin1String("Show Products")) {
        TreeNode* root = nodes.TryItem(RootKey);
        // Manufacturer nodes by key and by the name they show (a renamed one shows its new name).
        QHash<QString, TreeNode*> makers;
        for (TreeNode* m = root ? root->Child() : nullptr; m; m = m->Next()) {
            makers.insert(vb::FoldAscii(m->Text()), m);
            makers.insert(vb::FoldAscii(m->Key()), m);
        }
        const QColor color = palette().color(QPalette::Active, QPalette::Highlight);
        QList<Batch> batches;
        QHash<TreeNode*, int> batchOf;
        QSet<QString> keysTaken;
        try {
            for (const modCouponPane::ProductRow& p : modCouponPane::ProductRows()) {
                TreeNode* parent = makers.value(vb::FoldAscii(p.manufacturer));
                const QString key = modCouponPane::ProductKeyPrefix + p.name;
                // Two products of one name: the first has the node.
                if (!parent || keysTaken.contains(key) || nodes.Exists(key)) continue;
                keysTaken.insert(key);
                auto it = batchOf.find(parent);
                if (it == batchOf.end()) {
                    it = batchOf.insert(parent, int(batches.size()));
                    batches.append(Batch{parent, {}, {}, {}, {}});
                }
                Batch& b = batches[*it];
                b.nodes.append({key, p.size + QStringLiteral("-") + p.name, QStringLiteral("Category"), QVariant()});
                b.tags.append(modCouponPane::ProductTag);
                b.colors.append(color);
                b.bold.append(false);
            }
        } catch (const std::exception&) {
            // The products read so far are shown.
        }
        addBatches(tvCoupons, batches);
        item->setText(QStringLiteral("Hide Products"));
        lblCouponHeader->setText(QStringLiteral(" Coupons / Products"));
        tvCoupons->SetRedraw(true);
        frmMainTrees::ScrollLeft(tvCoupons);
    } else {
        QList<TreeNode*> products;
        for (int i = nodes.Count(); i >= 1; --i) {
            TreeNode* node = nodes.Item(i);
            if (node->Tag() == modCouponPane::ProductTag) products << node;
        }
        for (TreeNode* node : products) {
            try {
                nodes.Remove(node);
            } catch (const std::exception&) {
                // What cannot be removed stays.
            }
        }
        tvCoupons->SetRedraw(true);
        item->setText(QStringLiteral("Show Products"));
        lblCouponHeader->setText(QStringLiteral(" Coupons"));
    }
}

void frmMain::mnuPOPLaunchPurge_Click() { mnuPurgeCoupons_Click(); }

// ---------------------------------------------------------------- Coupons menu

void frmMain::mnuCouponPendingExpirations_Click() {
    int days = 14;
    try {
        days = modGlobals::Registry().CouponExpireDays();
    } catch (const std::exception&) {
        // The default window.
    }
    // The pick list answers nothing in this mode yet: an empty box would say nothing either.
    const QString answer = frmPurgeSelect::DisplayCoupons(4, days);
    if (!answer.isEmpty()) MsgBox(answer, vbOKOnly);
}

void frmMain::mnuPrintCouponList_Click() {
    bool any = false;
    try {
        any = modCouponPane::HasCoupons();
    } catch (const std::exception&) {
        // An unreadable table has nothing to print either.
    }
    if (!any) {
        MsgBox(QStringLiteral("There are no Coupons currently in the Pantrova database"), vbInformation,
               QStringLiteral("No Coupons"));
        return;
    }
    // Previewing is the default when the setting cannot be read.
    frmMainReports::Output(this, new rptCoupons, true, true);
}
