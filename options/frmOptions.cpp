/*
 * Builds the options window, shown modeless and one at a time: a tree picks one of the stacked
 * pages, and most controls are found again by object name in m_controls. The constructor builds
 * the pages, then fills them from the registry and the two list files, then adds fax stores and
 * recipe categories. exchangeSettings runs in both directions, so the control, reader, writer and
 * default of a setting stand together. Save and Apply check the boxes before anything is written;
 * m_loading mutes the combo handlers while code sets their texts.
 */
#include "frmOptions.h"

#include "modOptions.h"
#include "catalog/clsStore.h"
#include "coupons/frmPurge.h"
#include "exchange/modListDatabase.h"
#include "exchange/frmNewFaxNumber.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/reports/report.h"
#include "platform/data/settingsstore.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"
#include "platform/input/selectall.h"
#include "core/clsRegistry.h"
#include "core/modBackup.h"
#include "core/modGlobals.h"
#include "core/modMain.h"
#include "core/modMainWindow.h"
#include "core/modVerify.h"
#include "recipes/clsRecCategory.h"
#include "spending/clsSpendHistory.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/namefind.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// A QPointer turns null by itself when the dialog is deleted on closing, so ShowModeless can tell
// a closed window from an open one. A plain pointer would dangle here.
QPointer<frmOptions> frmOptions::s_instance;
// Held as a replaceable function, so the list of printers can come from elsewhere. LoadFaxNumbers
// takes an empty function as no printers.
std::function<QStringList()> frmOptions::PrinterNames = [] { return report::PrintService::PrinterNames(); };

namespace {

const QColor Grey(100, 100, 100);

// A stored setting that does not convert shows the control's default.
template <typename T, typename Get>
T read(Get get, T fallback) {
    // A value that cannot be converted costs one control its stored setting and no more: the
    // exception ends here and the rest of the page goes on loading. Exceptions not derived from
    // std::exception still pass through.
    try {
        return get();
    } catch (const std::exception&) {
        return fallback;
    }
}

// A small up-down pair beside a number box.
QWidget* makeUpDown(QWidget* parent, const QString& name, const std::function<void(int)>& step) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The Up button hands +1 to step and the Down button -1. The limits are not known here; the
    // callers pass a step function that calls stepUpDown with the range of their box.
    for (int dir : {1, -1}) {
        auto* b = new QToolButton(w);
        b->setObjectName(dir > 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
        b->setArrowType(dir > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 10);
        // The arrows take no focus, so the cursor stays in the number box while they are clicked.
        // With focus they would make the box lose it on each click and set off the check that runs
        // on leaving.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, w, [step, dir] { step(dir); });
        layout->addWidget(b);
    }
    return w;
}

// What newPage returns: the page itself, as parent for its widgets, and the column its frames are
// stacked in.
struct Page {
    QWidget* widget;
    QVBoxLayout* layout;
};

}  // namespace

// ---------------------------------------------------------------- building

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(modIcons::Picture(QStringLiteral("Options")));
    // Closing deletes the dialog, and s_instance becomes null with it. The next ShowModeless then
    // builds a new window, which reads the settings again instead of showing edits that were
    // cancelled.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // Made before the tree and the pages, since both hand it on: the tree nodes use "Option" and
    // "Setting", the rows of the trivial items use "Trivial", and the address list gets it for its
    // column headers. A picture key used in those places must be added here.
    ilIcons = new ImageList(this);
    ilIcons->setObjectName(QStringLiteral("ilIcons"));
    ilIcons->Add(QStringLiteral("Option"), modIcons::Picture(QStringLiteral("Options")));
    ilIcons->Add(QStringLiteral("Setting"), modIcons::Picture(QStringLiteral("GenSetup")));
    ilIcons->Add(QStringLiteral("Trivial"), modIcons::Picture(QStringLiteral("Product")));
    ilIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    ilIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    tvOptionList = new KeyedTree(this);
    tvOptionList->setObjectName(QStringLiteral("tvOptionList"));
    tvOptionList->SetImageList(ilIcons);
    tvOptionList->setHeaderHidden(true);
    tvOptionList->setFixedWidth(170);
    connect(tvOptionList, &KeyedTree::NodeClick, this, [this](TreeNode* node) { tvOptionList_NodeClick(node); });

    auto* pageArea = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    lblHeader = new QLabel(pageArea);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    lblHeader->setStyleSheet(QStringLiteral("background: #27408b; color: white; padding: 3px;"));
    ssOptions = new QStackedWidget(pageArea);
    ssOptions->setObjectName(QStringLiteral("ssOptions"));
    pageLayout->addWidget(lblHeader);
    pageLayout->addWidget(ssOptions, 1);

    auto makeButton = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // QDialog makes its push buttons auto-default, and one that has the focus would then
        // answer Enter. Turning this off for the buttons leaves Enter to cmdSave, the default set
        // below.
        b->setAutoDefault(false);
        return b;
    };
    cmdSave = makeButton("cmdSave", QStringLiteral("&Save"), QStringLiteral("Save changes and Exit"));
    cmdApply = makeButton("cmdApply", QStringLiteral("Appl&y"), QStringLiteral("Apply changes without exiting"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Exit without making changes"));
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"), QString());
    cmdSave->setDefault(true);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Leaving through Cancel or the page tree runs no box check: a box that cannot be left
    // must not keep the user in the dialog.
    Validation::SkipChecks(cmdCancel);
    Validation::SkipChecks(tvOptionList);

    auto* top = new QHBoxLayout;
    top->addWidget(tvOptionList);
    top->addWidget(pageArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdApply, cmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Everything after this line needs the controls to exist: the columns go into lvAddresses, and
    // loading looks the boxes up by name.
    buildPages();

    // Load: the address columns, the tree, the settings, the start page, the header, then
    // the fax stores and recipe categories (the loaded texts stay in their boxes).
    // The list's laid-out width (it is not shown yet, so its own width is not known).
    const int listWidth = 540;
    // With a width of 540 the two columns get 162 and 356 pixels (30 and 66 percent, cut to whole
    // numbers), which leaves a little room at the right edge. loadListFiles may widen them
    // afterwards to fit the addresses.
    lvAddresses->ColumnHeaders().Add(QStringLiteral("Name"), int(listWidth * 0.3));
    lvAddresses->ColumnHeaders().Add(QStringLiteral("Address"), int(listWidth * 0.66));
    BuildOptionTree();
    // Mode 2 loads. This has to run before LoadFaxNumbers and LoadRecipeCategories, which fill the
    // drop-down lists but put back the text they find in the box. In the reverse order the lists
    // would be filled around the prompts, and the stored texts would come later.
    LoadSaveSettings(2);
    ssOptions->setCurrentIndex(0);
    lblHeader->clear();
    LoadFaxNumbers();
    LoadRecipeCategories();
    resize(760, 500);
}

frmOptions::~frmOptions() = default;

// Null while no options window is open, so callers must test the result before using it.
frmOptions* frmOptions::Instance() { return s_instance; }

frmOptions* frmOptions::ShowModeless(QWidget* owner) {
    if (!s_instance) {
        // Without an owner the main window becomes the parent. An existing window takes the other
        // branch and is only brought to the front, so edits not yet saved survive a second call.
        s_instance = new frmOptions(owner ? owner : modMainWindow::Window());
        modWindowEffects::OpenForm(s_instance, modWindowEffects::FormShow::Modeless, owner);
    } else {
        s_instance->show();
        s_instance->raise();
        s_instance->activateWindow();
    }
    return s_instance;
}

frmOptions* frmOptions::ShowAtPage(QWidget* owner, const QString& nodeKey) {
    frmOptions* dialog = ShowModeless(owner);
    // The keys are those given in BuildOptionTree: "BK", for example, leads to page 6, Backup. A
    // key that is not in the tree leaves the dialog open on the page it already shows. The node is
    // handled as if it had been clicked, so page and header change together.
    if (TreeNode* node = dialog->tvOptionList->Nodes().TryItem(nodeKey)) {
        node->EnsureVisible();
        dialog->tvOptionList_NodeClick(node);
    }
    return dialog;
}

// The object name is the key, so it has to be set before this call, and it must be unique: a
// second control with the same name would replace the first. The daily value boxes share one name
// and are therefore kept in txtRDAValue instead.
void frmOptions::rememberControl(QWidget* w) { m_controls.insert(w->objectName(), w); }

QCheckBox* frmOptions::check(const QString& name) const { return control<QCheckBox>(name); }
QRadioButton* frmOptions::option(const QString& name) const { return control<QRadioButton>(name); }
QLineEdit* frmOptions::box(const QString& name) const { return control<QLineEdit>(name); }
QComboBox* frmOptions::combo(const QString& name) const { return control<QComboBox>(name); }
QPushButton* frmOptions::button(const QString& name) const { return control<QPushButton>(name); }
QLabel* frmOptions::label(const QString& name) const { return control<QLabel>(name); }

QWidget* frmOptions::page(int index) { return ssOptions->widget(index); }

void frmOptions::BuildOptionTree() {
    for (const char* top : {"General", "Recipes", "Coupons", "Lists", "Meals"}) {
        // The heading's text serves as its key too, and the child nodes below name their parent by
        // it. Headings get no tag, which is how tvOptionList_NodeClick knows that they have no
        // page.
        TreeNode* node = tvOptionList->Nodes().Add(nullptr, tvwLast, QLatin1String(top), QLatin1String(top),
                                                   QStringLiteral("Option"));
        node->SetBold(true);
        node->SetForeColor(Qt::black);
    }
    // One child node: its heading, the text shown, the key ShowAtPage looks for, and the tag
    // holding the page number. That number is the position of the page in buildPages, so moving a
    // page there means changing the tag here. Keys must differ across the whole tree, which is why
    // the two "General" entries are "GN" and "LG".
    struct Node { const char* top; const char* text; const char* key; const char* tag; };
    for (const Node& n : {Node{"General", "Report Display", "QM", "4"}, Node{"General", "Form Effects", "FE", "10"},
                          Node{"General", "Backup", "BK", "6"}, Node{"General", "Utilities", "UT", "11"},
                          Node{"General", "Spell Check", "SP", "15"}, Node{"General", "Misc.", "MS", "7"},
                          Node{"General", "Email", "EM", "16"}, Node{"General", "RDA Values", "RV", "13"},
                          Node{"Recipes", "General", "GN", "14"}, Node{"Recipes", "Preferences", "PR", "2"},
                          Node{"Recipes", "Scanning", "SC", "17"}, Node{"Coupons", "Purging", "PU", "1"},
                          Node{"Meals", "Purging", "PM", "3"}, Node{"Lists", "General", "LG", "5"},
                          Node{"Lists", "Automation", "MA", "9"}, Node{"Lists", "Inventory", "IV", "8"}}) {
        TreeNode* node = tvOptionList->Nodes().Add(QLatin1String(n.top), tvwChild, QLatin1String(n.key),
                                                   QLatin1String(n.text), QStringLiteral("Setting"));
        node->SetForeColor(Grey);
        node->SetTag(QLatin1String(n.tag));
    }
}

void frmOptions::placeHeader(const QString& text) {
    lblHeader->setText(text);
    lblHeader->setVisible(true);
    lblHeader->update();
}

void frmOptions::tvOptionList_NodeClick(TreeNode* node) {
    if (!node) return;
    // The leading digits of the tag; a top node has none and keeps the page.
    const int pageNumber = int(vb::Val(node->Tag()));
    // Page 0, the start page, cannot be reached from the tree, because 0 is also what a node
    // without a number yields. Clicking "Form Effects" gives tag "10" and page 10. A number past
    // the last page changes nothing either, although the header still takes the text of the node.
    if (pageNumber > 0 && pageNumber < ssOptions->count()) {
        ssOptions->setCurrentIndex(pageNumber);
        ssOptions->setFocus();
    }
    placeHeader(QStringLiteral(" ") + node->Text());
}

// ---------------------------------------------------------------- the 18 pages

void frmOptions::buildPages() {
    // A page gets the next free index in ssOptions, so the order of the blocks below is the page
    // numbering that the tags in BuildOptionTree rely on. A page inserted in the middle would
    // shift those after it.
    auto newPage = [this]() {
        auto* w = new QWidget(ssOptions);
        auto* l = new QVBoxLayout(w);
        ssOptions->addWidget(w);
        return Page{w, l};
    };
    // Titled group box added to the given layout; the result is the layout inside it, ready for
    // its rows. The title is more than decoration: frameTitle later uses it to name settings that
    // have no label of their own.
    auto frame = [this](QBoxLayout* into, const QString& title, const char* name = nullptr) {
        auto* g = new QGroupBox(title, this);
        if (name) {
            g->setObjectName(QLatin1String(name));
            // Controls are created with the dialog as parent, but adding them to a layout moves
            // them to the widget that owns it. failCheck depends on this when it climbs from a box
            // to the page that holds it.
            rememberControl(g);
        }
        auto* l = new QVBoxLayout(g);
        into->addWidget(g);
        return l;
    };
    // A null layout creates and registers the box without placing it, for callers that put it into
    // a row or a grid themselves.
    auto chk = [this](QBoxLayout* into, const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        rememberControl(c);
        if (into) into->addWidget(c);
        return c;
    };
    auto opt = [this](QBoxLayout* into, const char* group, const char* name, const QString& caption) {
        auto* o = new QRadioButton(caption, this);
        o->setObjectName(QLatin1String(name));
        rememberControl(o);
        // The reference points into the map, so the first option of a group creates the
        // QButtonGroup and stores it there, and later options with the same group name join it.
        // Within a group one option at a time is chosen. Without groups Qt would decide this by
        // parent widget, and the choice would depend on the layout.
        QButtonGroup*& g = m_groups[QLatin1String(group)];
        if (!g) g = new QButtonGroup(this);
        g->addButton(o);
        if (into) into->addWidget(o);
        return o;
    };
    // A length of 0 means no limit of its own. A start text that begins with "<", such as "<Your
    // Name>", is a prompt and not a value, and is handed to SelectAll for that reason. Code that
    // saves or tests such a box must compare against the same prompt text.
    auto txt = [this](const char* name, const QString& initial = QString(), int maxLength = 0) {
        auto* t = new QLineEdit(initial, this);
        t->setObjectName(QLatin1String(name));
        if (maxLength > 0) t->setMaxLength(maxLength);
        if (initial.startsWith(QLatin1Char('<'))) SelectAll::ReplaceOnTyping(t);
        rememberControl(t);
        return t;
    };
    auto lbl = [this](const QString& text, const char* name = nullptr) {
        auto* l = new QLabel(text, this);
        if (name) {
            l->setObjectName(QLatin1String(name));
            rememberControl(l);
        }
        return l;
    };
    auto btn = [this](const char* name, const QString& caption, const QString& tip = QString()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        rememberControl(b);
        return b;
    };
    // An editable box has the built-in completer removed, since completion is done by
    // modWindowEffects::AutoCompleteCombo in the handlers below, and two completers would both
    // change the text. NoInsert keeps Enter from adding whatever was typed to the list. The
    // initial text applies to editable boxes only.
    auto cmb = [this](const char* name, const QString& initial, bool editable = true) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        if (editable) {
            c->setCompleter(nullptr);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setEditText(initial);
            if (initial.startsWith(QLatin1Char('<'))) SelectAll::ReplaceOnTyping(c);
        }
        rememberControl(c);
        return c;
    };
    // Puts the widgets side by side. By default a stretch at the end keeps them to the left;
    // callers pass false when one of the widgets should take the spare width, and then set its
    // stretch by its position in the row. Widgets without a parent receive one when the row is
    // added to its layout.
    auto row = [](QBoxLayout* into, std::initializer_list<QWidget*> widgets, bool stretch = true) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets) h->addWidget(w);
        if (stretch) h->addStretch(1);
        into->addLayout(h);
        return h;
    };
    auto wrapped = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setWordWrap(true);
        return l;
    };

    // 0: the start page
    {
        Page p = newPage();
        auto* name = new QLabel(QStringLiteral("Pantrova"), p.widget);
        QFont big = name->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 2.4);
        name->setFont(big);
        auto* pictures = new QHBoxLayout;
        for (const char* key : {"Options", "GenSetup"}) {
            auto* pic = new QLabel(p.widget);
            pic->setPixmap(modIcons::Picture(QLatin1String(key)).pixmap(48, 48));
            pictures->addWidget(pic);
        }
        pictures->addStretch(1);
        p.layout->addWidget(name);
        p.layout->addLayout(pictures);
        p.layout->addWidget(wrapped(QStringLiteral(
            "From here you will be able to customize the way that Pantrova works. Just double click on an it at the "
            "left and all of the available menuoptions will be displayed below that Item. To adjust those option just "
            "click on the Item and the Options will be displayed here.")));
        p.layout->addStretch(1);
    }
    // 1: Coupons / Purging
    {
        Page p = newPage();
        chk(p.layout, "chkGenerateCouponDeleteReminder", QStringLiteral("Automatically create a reminder when deleting single Coupons."));
        chk(p.layout, "chkAlwaysDisplayCouponExpireReport", QStringLiteral("Always display purged Coupon report when removing Coupons. "));
        QVBoxLayout* n = frame(p.layout, QStringLiteral("Notification"));
        chk(n, "chkCouponExpirationNotification", QStringLiteral("Notify me that a coupon is going to expire before it does."));
        QLineEdit* days = txt("txtCouponExpireDays");
        days->setFixedWidth(50);
        // Starts disabled because the notification box starts unticked; enableDependents takes
        // over from there.
        days->setEnabled(false);
        QWidget* ud = makeUpDown(this, QStringLiteral("UpDown2"), [this, days](int s) { stepUpDown(days, s, 0, 10); });
        // Registered like a control, so that enableDependents can switch the arrows together with
        // their number box.
        rememberControl(ud);
        row(n, {lbl(QStringLiteral("Let me know "), "Label12"), days, ud, lbl(QStringLiteral("day(s) before it expires."), "Label13")});
        QVBoxLayout* e = frame(p.layout, QStringLiteral("Expired Coupons"));
        opt(e, "coupon", "optCouponPurgeAtStartAuto", QStringLiteral("Automatically purge expired coupons when program starts."));
        opt(e, "coupon", "optCouponDisplayPurgeOption", QStringLiteral("Display the purge option if an expired coupons exist."));
        opt(e, "coupon", "optCouponJustNotify", QStringLiteral("Just let me know, take no action."));
        row(e, {btn("cmdPurgeNow", QStringLiteral("Purge expired coupons now..."))});
        p.layout->addStretch(1);
    }
    // 2: Recipes / Preferences (no settings)
    {
        Page p = newPage();
        QVBoxLayout* w = frame(p.layout, QStringLiteral("Watch Items"));
        w->addWidget(wrapped(QStringLiteral("Items entered here are watched for when recipes are suggested.")));
        row(w, {lbl(QStringLiteral("Watch Item:")), txt("txtWatchItem"), btn("cmdAddWatchItem", QStringLiteral("Add Item"))});
        auto* watch = new QListWidget(this);
        watch->setObjectName(QStringLiteral("lstWatchItems"));
        w->addWidget(watch);
        QVBoxLayout* c = frame(p.layout, QStringLiteral("Category Preferences"));
        c->addWidget(wrapped(QStringLiteral("Tick the recipe categories you prefer.")));
        auto* cats = new QListWidget(this);
        cats->setObjectName(QStringLiteral("lstCategoryPreferences"));
        c->addWidget(cats);
    }
    // 3: Meals / Purging
    {
        Page p = newPage();
        QVBoxLayout* g = frame(p.layout, QStringLiteral("General"));
        opt(g, "meal", "optRemoveOldMeals", QStringLiteral("Remove old meals once date has been passed."));
        opt(g, "meal", "optMoveNextWeek", QStringLiteral("Move used meals to next week once passed"));
        QVBoxLayout* n = frame(p.layout, QStringLiteral("New Meals"));
        chk(n, "chkWarnEmptyCourse", QStringLiteral("Warn me if not all Courses have been filled in."));
        chk(n, "chkExpandNewMeal", QStringLiteral("Expand New Meal List when adding dates."));
        QVBoxLayout* t = frame(p.layout, QStringLiteral("Nutritional Targets"));
        QLineEdit* calories = txt("txtTotalMealCalories");
        calories->setFixedWidth(70);
        row(t, {lbl(QStringLiteral("Calories:")), calories, chk(nullptr, "chkTotalMealCaloriesMax", QStringLiteral("Max."))});
        chk(t, "chkEnforceNutritionalTargets", QStringLiteral("Enforce all Nutritional Targets entered above."));
        p.layout->addStretch(1);
    }
    // 4: General / Report Display
    {
        Page p = newPage();
        QVBoxLayout* r = frame(p.layout, QStringLiteral("Report Display"));
        for (const char* setup : {"Detail Setup", "Group Setup", "Header Setup"})
            row(r, {lbl(QLatin1String(setup)), new QPushButton(QStringLiteral("Font"), this), lbl(QStringLiteral("Sample Text"))});
        QVBoxLayout* b = frame(p.layout, QStringLiteral("Backup Reports"));
        chk(b, "chkSaveReportCopy", QStringLiteral("Always save Report in case rerprint is needed."));
        QLineEdit* folder = txt("txtReportDefault", QStringLiteral("<Select Path>"));
        folder->installEventFilter(this);
        auto* r2 = row(b, {lbl(QStringLiteral("Save To:")), folder, btn("cmdGetReportDefaultDirectory", QStringLiteral("..."))}, false);
        // Position 1 is the path box, between the label and the "..." button, and it alone grows
        // with the window. The other path rows are set up the same way.
        r2->setStretch(1, 1);
        p.layout->addStretch(1);
    }
    // 5: Lists / General
    {
        Page p = newPage();
        QVBoxLayout* d = frame(p.layout, QStringLiteral("Default List"));
        chk(d, "chkUseCurrent", QStringLiteral("Always use the last list entered as the default list."));
        row(d, {lbl(QStringLiteral("Select Name:")), cmb("cboDefaultName", QString())});
        QVBoxLayout* t = frame(p.layout, QStringLiteral("Trivial Items"));
        t->addWidget(wrapped(QStringLiteral("Trivia items are thing that may be included in a Recipe that you will not have "
                                            "to buy at a store such as water.")));
        row(t, {lbl(QStringLiteral("Item:")), txt("txtTrivialItem"), btn("cmdAddTrivialItem", QStringLiteral("&Add"))});
        // The icons must be the shared ilIcons, since AddTrivialItem names its picture by a key
        // from that list. Both the large and the small set are given.
        lvTrivialItems = new KeyedList(this);
        lvTrivialItems->setObjectName(QStringLiteral("lvTrivialItems"));
        lvTrivialItems->SetIcons(ilIcons);
        lvTrivialItems->SetSmallIcons(ilIcons);
        lvTrivialItems->SetView(lvwList);
        lvTrivialItems->setMinimumHeight(70);
        t->addWidget(lvTrivialItems);
        QVBoxLayout* m = frame(p.layout, QStringLiteral("Misc. Options"));
        chk(m, "chkLowerCostItems", QStringLiteral("Check for lower cost Items when adding to List."));
        chk(m, "chkPrintCouponWithShopList", QStringLiteral("Print a List of Coupon when printing a Shopping List with Coupons"));
        chk(m, "chkDisplayMiltipleCatSelection", QStringLiteral("When adding an Ingredient to a List, show multiple Item Category possibilities."));
        chk(m, "chkAlwaysPreviewShoppingList", QStringLiteral("Always preview the shopping list before printing."));
        chk(m, "chkInventoryPrompt", QStringLiteral("Always Prompt me before adding List items to Inventory."));
    }
    // 6: General / Backup
    {
        Page p = newPage();
        QVBoxLayout* b = frame(p.layout, QStringLiteral("Backing up Database"));
        opt(b, "backup", "optBackupAtStart", QStringLiteral("Backup Database when starting Pantrova."));
        opt(b, "backup", "optBackupAtExit", QStringLiteral("Backup Database when exiting Pantrova."));
        opt(b, "backup", "optBackupNever", QStringLiteral("Never automatically backup the Database."));
        chk(p.layout, "chkBackupWarning", QStringLiteral("Warn me if a backup has not been done for 7 days."));
        row(p.layout, {lbl(QStringLiteral("Last backup date:")), lbl(QStringLiteral("Never"), "lblLastBackup")});
        row(p.layout, {btn("cmdBackupNow", QStringLiteral("&Backup Now"), QStringLiteral("Click to make a Backup copy right now"))});
        p.layout->addStretch(1);
    }
    // 7: General / Misc.
    {
        Page p = newPage();
        QVBoxLayout* d = frame(p.layout, QStringLiteral("Database"));
        auto* r = row(d, {lbl(QStringLiteral("File:")), txt("txtDatabase"), btn("cmdGetDatabaseFile", QStringLiteral("..."))}, false);
        r->setStretch(1, 1);
        QVBoxLayout* e = frame(p.layout, QStringLiteral("Exporting Items"));
        opt(e, "exportItems", "optUseDefaultExportDirectory", QStringLiteral("Use default Directory for Exporting Items."));
        opt(e, "exportItems", "optPromptExportDirectory", QStringLiteral("Prompt for Directory when exporting items."));
        auto* r2 = row(e, {lbl(QStringLiteral("Directory:")), txt("txtExportItemsDirectory"),
                           btn("cmdGetExportItemsDirectory", QStringLiteral("..."))}, false);
        r2->setStretch(1, 1);
        p.layout->addStretch(1);
    }
    // 8: Lists / Inventory
    {
        Page p = newPage();
        QVBoxLayout* a = frame(p.layout, QStringLiteral("Auto-Inventory"));
        // Three characters allow typed values up to 999, while the arrows stay between 0 and 90.
        // The limits of the arrows bind only the arrows: a typed number is judged by
        // checkEveryBox.
        QLineEdit* days = txt("txtInventoryRemoval", QString(), 3);
        days->setFixedWidth(50);
        QWidget* udDays = makeUpDown(this, QStringLiteral("udProductDays"), [this, days](int s) { stepUpDown(days, s, 0, 90); });
        rememberControl(udDays);
        row(a, {chk(nullptr, "chkConsiderProductEmpty", QStringLiteral("Consider a product empty after")), days, udDays,
                lbl(QStringLiteral("days."))});
        chk(a, "chkWarnOfEmptyInventory", QStringLiteral("Show me a notification of empty products."));
        chk(a, "chkItemOnNextList", QStringLiteral("Automatically include this product on the next list."));
        chk(a, "chkRemoveEmptyInventory", QStringLiteral("Remove from Inventory if empty."));
        QVBoxLayout* c = frame(p.layout, QStringLiteral("Cost History"));
        QLineEdit* months = txt("txtCostHistoryMonths", QString(), 2);
        months->setFixedWidth(40);
        QWidget* udMonths = makeUpDown(this, QStringLiteral("udCostHistory"), [this, months](int s) { stepUpDown(months, s, 0, 24); });
        rememberControl(udMonths);
        row(c, {chk(nullptr, "chkRemoveCostHistory", QStringLiteral("Remove Product cost History after")), months, udMonths,
                lbl(QStringLiteral(" months."))});
        row(c, {btn("cmdPurgeCostHistory", QStringLiteral("&Purge Cost History Now"))});
        QVBoxLayout* palm = frame(p.layout, QStringLiteral("Palm Shopping List"));
        row(palm, {lbl(QStringLiteral(" Delete all of the current records in the Palm database.")),
                   btn("cmdDeletePalmDatabaseRecords", QStringLiteral("&Delete"))});
        p.layout->addStretch(1);
    }
    // 9: Lists / Automation
    {
        Page p = newPage();
        QVBoxLayout* g = frame(p.layout, QStringLiteral("General List Options"));
        chk(g, "chkMealPrompt", QStringLiteral("Prompt for each Meal item before adding to list."));
        chk(g, "chkAddToMessageCenter", QStringLiteral("Always add new lists as Message Center Items."));
        chk(g, "chkDragDropPrompt", QStringLiteral("Always prompt before adding Recipe via Drag and Drop."));
        QVBoxLayout* a = frame(p.layout, QStringLiteral("Generating Auto-Lists"));
        chk(a, "chkConsolidateLikeItems", QStringLiteral("Automatically consolidate like list items as they are added."));
        opt(a, "convert", "optConvertUSToMetric", QStringLiteral("Convert US Measure to Metirc measure"));
        opt(a, "convert", "optConvertMetricToUS", QStringLiteral("Convert Metric measure to US Measure"));
        chk(a, "chkConversionPrompt", QStringLiteral("Prompt for action is the conversion constant is missing"));
        QVBoxLayout* f = frame(p.layout, QStringLiteral("Fax Information"));
        QLineEdit* name = txt("txtFaxName", QStringLiteral("<Your Name>"));
        name->installEventFilter(this);
        row(f, {lbl(QStringLiteral("Prepare For:")), name});
        QComboBox* store = cmb("cboFaxNumber", QStringLiteral("<Select Store>"));
        store->setMinimumWidth(160);
        QPushButton* add = btn("cmdAddFax", QStringLiteral("&Add"), QStringLiteral("Click to add a fax number to a Store"));
        // Off until a store is typed or chosen. LoadFaxNumbers and the text handler of the store
        // box change this later.
        add->setEnabled(false);
        row(f, {lbl(QStringLiteral("Fax Store:")), store, add, chk(nullptr, "chkUseAsDefaultFax", QStringLiteral("Use as default fax number."))});
        QComboBox* device = cmb("cboDefaultFaxDevice", QStringLiteral("<Enter or Select>"));
        device->setMinimumWidth(160);
        row(f, {lbl(QStringLiteral("Fax Device:")), device});
        p.layout->addStretch(1);
    }
    // 10: General / Form Effects
    {
        Page p = newPage();
        QVBoxLayout* f = frame(p.layout, QStringLiteral("Form Effects"));
        opt(f, "effects", "optExpandForm", QStringLiteral("Expand form from nothing when items are selected."));
        opt(f, "effects", "optDisplayForm", QStringLiteral("Just Display form when menu items are selected."));
        QLineEdit* rate = txt("txtExplosionRate", QString(), 4);
        rate->setFixedWidth(60);
        rate->setEnabled(false);
        QWidget* ud = makeUpDown(this, QStringLiteral("UpDown1"), [this, rate](int s) { stepUpDown(rate, s, 0, 9999); });
        rememberControl(ud);
        row(f, {lbl(QStringLiteral("Explosion Rate:"), "Label10"), rate, ud, lbl(QStringLiteral("(Higher is faster)"), "Label11")});
        QVBoxLayout* a = frame(p.layout, QStringLiteral("Auto-Complete"));
        chk(a, "chkAutoCompleteCombos", QStringLiteral("Use Auto-Complete feature for all ComboBoxes."));
        chk(a, "chkAutoCompleteForms", QStringLiteral("Use Auto-Complete to fill in forms with database data."));
        chk(p.layout, "chkUseBackgroundBarsForListviews", QStringLiteral("Use Background bands for all Lists."));
        p.layout->addStretch(1);
    }
    // 11: General / Utilities
    {
        Page p = newPage();
        QVBoxLayout* c = frame(p.layout, QStringLiteral("Compacting"));
        c->addWidget(wrapped(QStringLiteral("Compacting the database frees the room deleted records leave behind.")));
        opt(c, "compact", "optCompactAtStart", QStringLiteral("Compact database when Pantrova starts."));
        opt(c, "compact", "optCompactAtClose", QStringLiteral("Compact database when Pantrova closes."));
        opt(c, "compact", "optCompactNeither", QStringLiteral("Use neither, I will do it manually."));
        row(c, {lbl(QStringLiteral("Last Compression:")), lbl(QStringLiteral("Never"), "lblLastCompaction"),
                btn("cmdCompactNew", QStringLiteral("Compact the database now."))});
        QVBoxLayout* u = frame(p.layout, QStringLiteral("Upgrades"));
        u->addWidget(wrapped(QStringLiteral("Pantrova can look for a newer version for you.")));
        opt(u, "upgrade", "optCheckUpgradesAtStart", QStringLiteral("Check for Upgrades when Pantrova launches."));
        opt(u, "upgrade", "optCheckUpgradesAtClose", QStringLiteral("Check for Upgrades when Pantrova closes."));
        opt(u, "upgrade", "optCheckUpgradesNever", QStringLiteral("Never check for Upgrades."));
        QVBoxLayout* e = frame(p.layout, QStringLiteral("Export Directory"));
        e->addWidget(wrapped(QStringLiteral("Exported files are written to this folder.")));
        auto* r = row(e, {txt("txtExportPath"), btn("cmdGetExportPath", QStringLiteral("..."))}, false);
        r->setStretch(0, 1);
        chk(e, "chkAddExportToMRU", QStringLiteral("Add exported File to Most Recently Used List."));
    }
    // 12: messages (no tree node)
    {
        Page p = newPage();
        QVBoxLayout* m = frame(p.layout, QStringLiteral("Messages"));
        opt(m, "messageExport", "optPromptForMessageExportPath", QStringLiteral("Prompt me before saving Exported Messages."));
        opt(m, "messageExport", "optAlwaysToExportPath", QStringLiteral("Always save Message Export to this directory."));
        QLineEdit* path = txt("txtMessageExportPath");
        // Path box and button start disabled, since neither option of the pair is chosen yet. They
        // are switched on by enableDependents when optAlwaysToExportPath is selected.
        path->setEnabled(false);
        QPushButton* get = btn("cmdGetMessageExportPath", QStringLiteral("..."));
        get->setEnabled(false);
        auto* r = row(m, {lbl(QStringLiteral("Export to:")), path, get}, false);
        r->setStretch(1, 1);
        QVBoxLayout* g = frame(p.layout, QStringLiteral("Purging"));
        opt(g, "messagePurge", "optPurgeMessagesAtStart", QStringLiteral("Purge Messages automatically at start."));
        opt(g, "messagePurge", "optPurgeMessagesNever", QStringLiteral("Never automatically purge Messages"));
        p.layout->addStretch(1);
    }
    // 13: General / RDA Values
    {
        Page p = newPage();
        QVBoxLayout* r = frame(p.layout, QStringLiteral("RDA Values"));
        r->addWidget(wrapped(QStringLiteral("The daily amounts nutrition labels give percentages of.")));
        auto* grid = new QGridLayout;
        const QStringList captions = modOptions::RdaCaptions();
        // The position in RdaCaptions is the identity of a box: rdaBindings, CheckRdaValue and the
        // presets all address it by this index. Three label and box pairs share a row, so index 7
        // lands in row 2 with its label in column 2 and its box in column 3. wordsBeside counts on
        // the label standing directly to the left.
        for (int i = 0; i < captions.size(); ++i) {
            auto* value = new QLineEdit(this);
            value->setObjectName(QStringLiteral("txtRDAValue"));
            value->setProperty("index", i);
            value->setFixedWidth(70);
            txtRDAValue << value;
            // The index is captured by value; the loop variable is gone by the time the check
            // runs.
            Validation::Install(value, [this, i] { return CheckRdaValue(i); });
            grid->addWidget(new QLabel(captions.at(i), this), i / 3, (i % 3) * 2);
            grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
        }
        r->addLayout(grid);
        QComboBox* basis = cmb("cboRDABasis", QString(), false);
        basis->addItems(modOptions::RdaBases());
        // Adding items to an empty combo box selects the first one. Clearing the selection keeps
        // the page from claiming a basis before the stored one has been looked up.
        basis->setCurrentIndex(-1);
        row(r, {lbl(QStringLiteral("Base RDA Values on:")), basis, btn("cmdResetRDADefaults", QStringLiteral("Load Defaults"))});
        p.layout->addStretch(1);
    }
    // 14: Recipes / General
    {
        Page p = newPage();
        chk(p.layout, "chkExpandMainRecipeTree", QStringLiteral("Always expand the Recipe List at Startup."));
        chk(p.layout, "chkSaveQuickSearches", QStringLiteral("Save 'Quick Search' data between sessions."));
        QVBoxLayout* d = frame(p.layout, QStringLiteral("Drink Mixes"));
        d->addWidget(wrapped(QStringLiteral("The recipe category the drinks guide lists.")));
        QComboBox* category = cmb("cboDrinkCategory", QStringLiteral("<Enter or Select>"));
        category->setMinimumWidth(180);
        row(d, {lbl(QStringLiteral("Category:")), category});
        QVBoxLayout* a = frame(p.layout, QStringLiteral("Adding New Ingredients"));
        chk(a, "chkRecipeAlternatives", QStringLiteral("Always check for Ingredient alternatives that are:"));
        auto* grid = new QGridLayout;
        // Two boxes share a row: the sixth one, "Higher in Iron", has i = 5 and lands in row 2,
        // column 1. They start disabled and follow chkRecipeAlternatives.
        int i = 0;
        for (const auto& [name, caption] :
             {std::pair{"chkLowerCalorie", "Lower in Calories"}, std::pair{"chkLowerSodium", "Lower in Sodium"},
              std::pair{"chkLowerFat", "Lower in Fat"}, std::pair{"chkLowerCholestrol", "Lower in Cholesterol"},
              std::pair{"chkHigherCalcium", "Higher in Calcium"}, std::pair{"chkHigherIron", "Higher in Iron"},
              std::pair{"chkHigherVitaminC", "Higher in Vitamin C"}}) {
            QCheckBox* c = chk(nullptr, name, QLatin1String(caption));
            c->setEnabled(false);
            grid->addWidget(c, i / 2, i % 2);
            ++i;
        }
        a->addLayout(grid);
        p.layout->addStretch(1);
    }
    // 15: General / Spell Check
    {
        Page p = newPage();
        QVBoxLayout* g = frame(p.layout, QStringLiteral("General"));
        chk(g, "chkCheckFromBeginning", QStringLiteral("Check document spelling from beginning."));
        chk(g, "chkSpellCheckOnTop", QStringLiteral("Keep Spell Check window on top."));
        QVBoxLayout* d = frame(p.layout, QStringLiteral("Dictionary File"));
        auto* r = row(d, {lbl(QStringLiteral("Path:")), txt("txtDictionaryPath"), btn("cmdGetDictionaryPath", QStringLiteral("..."))}, false);
        r->setStretch(1, 1);
        QVBoxLayout* a = frame(p.layout, QStringLiteral("Add a Word"));
        QPushButton* addWord = btn("cmdAddToDictionary", QStringLiteral("Add Word"));
        addWord->setEnabled(false);
        row(a, {lbl(QStringLiteral("New Word:")), txt("txtNewDictionaryWord"), addWord, btn("cmdEditDictionary", QStringLiteral("Edit List"))});
        p.layout->addStretch(1);
    }
    // 16: General / Email
    {
        Page p = newPage();
        QVBoxLayout* o = frame(p.layout, QStringLiteral("Email Options"));
        chk(o, "chkEmailFileInHTML", QStringLiteral("Always send files in HTML format."));
        opt(o, "place", "optFileAsAttachment", QStringLiteral("Send as an Email Attachment."));
        opt(o, "place", "optFileAsEmailBody", QStringLiteral("Send text in the Body of the Message."));
        // The address list takes the page's whole width, so a long address shows whole; the
        // frame that adds to it lies inside the book, its boxes and buttons on one row.
        QVBoxLayout* book = frame(p.layout, QStringLiteral("Address Book"));
        // The layout's parent widget is the group box itself. Giving it the stretch lets the
        // address book take the spare height of the page, while the options above and the mail
        // server below keep their natural size.
        p.layout->setStretchFactor(book->parentWidget(), 1);
        lvAddresses = new KeyedList(this);
        lvAddresses->setObjectName(QStringLiteral("lvAddresses"));
        lvAddresses->SetView(lvwReport);
        lvAddresses->SetColumnHeaderIcons(ilIcons);
        // The click on a column is passed on to the list, so the order shown may differ from the
        // order of loading. shownAddresses reads the rows as they stand, sorted or not.
        connect(lvAddresses, &KeyedList::ColumnClick, this, [this](int c) { lvAddresses->SortByColumnClick(c, true); });
        book->addWidget(lvAddresses, 1);
        chk(book, "chkAddressesFromEmailDefault", QStringLiteral("Always Include Addresses from default Email Client."));
        QVBoxLayout* add = frame(book, QStringLiteral("Add Addresses"));
        QLineEdit* mailName = txt("txtMailName", QStringLiteral("<Enter Name>"));
        QLineEdit* mailAddress = txt("txtMailAddress", QStringLiteral("<Enter Address>"));
        for (QLineEdit* e : {mailName, mailAddress}) e->installEventFilter(this);
        QPushButton* addEmail = btn("cmdAddEmail", QStringLiteral("&Add"), QStringLiteral("Click to add the above information to the list"));
        addEmail->setEnabled(false);
        auto* entry = row(add, {lbl(QStringLiteral("Name:")), mailName, lbl(QStringLiteral("Email:")), mailAddress, addEmail,
                                btn("cmdClearEmail", QStringLiteral("C&lear"), QStringLiteral("Click to clear the above information"))},
                          false);
        // Each box at least as wide as the prompt it starts with.
        for (QLineEdit* e : {mailName, mailAddress})
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(e->text()) + e->sizeHint().width() -
                               e->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17);
        // Positions 1 and 3 are the two boxes between their labels, so spare width is shared 2 to
        // 3 in favour of the address. The minimum widths above use the fact that the size hint of
        // a QLineEdit is the width of 17 letters "x" plus its margins: with those letters taken
        // off, the margins remain and are added to the width of the prompt.
        entry->setStretch(1, 2);
        entry->setStretch(3, 3);
        // Kept as a member and not made by frame(), because updateMailCaption rewrites its title
        // while the user types.
        frMailServer = new QGroupBox(QStringLiteral("Mail Server"), this);
        frMailServer->setObjectName(QStringLiteral("frMailServer"));
        auto* server = new QFormLayout(frMailServer);
        QLineEdit* address = txt("txtMailServer");
        address->setToolTip(QStringLiteral("Enter the Address of your ISP's email server"));
        QLineEdit* account = txt("txtMailAccount");
        account->setToolTip(QStringLiteral("What is you account name?"));
        QLineEdit* password = txt("txtMailPassword");
        password->setToolTip(QStringLiteral("What is your accounts password?"));
        password->setEchoMode(QLineEdit::Password);
        for (QLineEdit* e : {address, account}) e->installEventFilter(this);
        server->addRow(QStringLiteral("Address:"), address);
        server->addRow(QStringLiteral("Account:"), account);
        server->addRow(QStringLiteral("Password:"), password);
        p.layout->addWidget(frMailServer);
    }
    // 17: Recipes / Scanning
    {
        Page p = newPage();
        frame(p.layout, QStringLiteral("Scanner"));
        frame(p.layout, QStringLiteral("Annotations"));
        p.layout->addStretch(1);
    }

    // ---- the controls' rules
    for (const char* name : {"chkRecipeAlternatives", "chkConsiderProductEmpty", "chkConsolidateLikeItems",
                             "chkCouponExpirationNotification", "chkSaveReportCopy", "chkRemoveCostHistory"})
        connect(check(QLatin1String(name)), &QCheckBox::toggled, this, [this] { enableDependents(); });
    // Changing a pair toggles both options, so enableDependents may run twice for one click. It
    // derives its state afresh from the controls, so the second run changes nothing.
    for (const char* name : {"optExpandForm", "optDisplayForm", "optAlwaysToExportPath", "optPromptForMessageExportPath"})
        connect(option(QLatin1String(name)), &QRadioButton::toggled, this, [this] { enableDependents(); });
    // Going back to prompting empties the fixed path. The signal also comes when the option is
    // switched off, so only its switching on may clear the box.
    connect(option("optPromptForMessageExportPath"), &QRadioButton::toggled, this, [this](bool on) {
        if (on) box("txtMessageExportPath")->clear();
    });
    // No toggle has happened yet, so the starting state of the dependent controls is set once
    // here.
    enableDependents();

    // These checks belong to leaving a single box. The fax store and the drink category are
    // checked here and not again in checkEveryBox, while the inventory days, cost months and
    // explosion rate are checked there and not here.
    Validation::Install(box("txtCouponExpireDays"), [this] { return CheckCouponDays(); });
    Validation::Install(box("txtTotalMealCalories"), [this] { return CheckCalories(); });
    Validation::Install(box("txtMailPassword"), [this] { return CheckMailPassword(); });
    Validation::Install(combo("cboFaxNumber"), [this] { return CheckFaxStore(); });
    Validation::Install(combo("cboDrinkCategory"), [this] { return CheckDrinkCategory(); });

    connect(button("cmdBackupNow"), &QPushButton::clicked, this, [this] { cmdBackupNow_Click(); });
    connect(button("cmdCompactNew"), &QPushButton::clicked, this, [this] { cmdCompactNew_Click(); });
    connect(button("cmdGetDatabaseFile"), &QPushButton::clicked, this, [this] { cmdGetDatabaseFile_Click(); });
    connect(button("cmdPurgeCostHistory"), &QPushButton::clicked, this, [this] { cmdPurgeCostHistory_Click(); });
    connect(button("cmdDeletePalmDatabaseRecords"), &QPushButton::clicked, this, [this] { cmdDeletePalmDatabaseRecords_Click(); });
    connect(button("cmdPurgeNow"), &QPushButton::clicked, this, [this] { cmdPurgeNow_Click(); });
    connect(button("cmdResetRDADefaults"), &QPushButton::clicked, this, [this] { cmdResetRDADefaults_Click(); });
    connect(combo("cboRDABasis"), QOverload<int>::of(&QComboBox::activated), this,
            [this] { button("cmdResetRDADefaults")->setEnabled(true); });
    connect(button("cmdAddEmail"), &QPushButton::clicked, this, [this] { cmdAddEmail_Click(); });
    connect(button("cmdClearEmail"), &QPushButton::clicked, this, [this] { cmdClearEmail_Click(); });
    connect(box("txtMailName"), &QLineEdit::textChanged, this, [this] { enableAddEmail(); });
    connect(box("txtMailAddress"), &QLineEdit::textChanged, this, [this] { enableAddEmail(); });
    connect(box("txtMailServer"), &QLineEdit::textChanged, this, [this] { updateMailCaption(); });
    connect(box("txtMailAccount"), &QLineEdit::textChanged, this, [this] { updateMailCaption(); });
    connect(button("cmdAddFax"), &QPushButton::clicked, this, [this] { cmdAddFax_Click(); });
    connect(combo("cboFaxNumber"), &QComboBox::editTextChanged, this, [this](const QString& text) {
        // While a load is running, clearing and refilling the list changes the text as well.
        // Without this test such changes would start the auto-completion and enable the Add
        // button, although the user has typed nothing.
        if (m_loading || text.trimmed().isEmpty()) return;
        // The setting is read at the time of typing, so switching auto-completion off takes effect
        // after Apply without reopening the window. A value that cannot be read counts as on.
        if (read([] { return modGlobals::Registry().ComboAutoComplete(); }, true)) {
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(combo("cboFaxNumber"), closeFirst);
        }
        button("cmdAddFax")->setEnabled(true);
    });
    connect(combo("cboDrinkCategory"), &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_loading || text.isEmpty()) return;
        if (read([] { return modGlobals::Registry().ComboAutoComplete(); }, true)) {
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(combo("cboDrinkCategory"), closeFirst);
        }
    });
    connect(box("txtNewDictionaryWord"), &QLineEdit::textChanged, this,
            [this](const QString& t) { button("cmdAddToDictionary")->setEnabled(!t.trimmed().isEmpty()); });
    connect(box("txtTrivialItem"), &QLineEdit::textChanged, this,
            [this](const QString& t) { button("cmdAddTrivialItem")->setEnabled(!t.trimmed().isEmpty()); });
    // The text box starts empty and sends no change signal for that, so the button is switched off
    // by hand. Its counterpart for the dictionary is disabled where it is made.
    button("cmdAddTrivialItem")->setEnabled(false);
    connect(button("cmdAddToDictionary"), &QPushButton::clicked, this, [this] { cmdAddToDictionary_Click(); });
    connect(button("cmdEditDictionary"), &QPushButton::clicked, this, [this] { cmdEditDictionary_Click(); });
    connect(button("cmdGetDictionaryPath"), &QPushButton::clicked, this, [this] { cmdGetDictionaryPath_Click(); });
    connect(button("cmdAddTrivialItem"), &QPushButton::clicked, this, [this] { cmdAddTrivialItem_Click(); });
    // The three "..." buttons of the report, export and message-export folders have no action.
}

void frmOptions::enableDependents() {
    // Looks the names up in m_controls and passes over one that is not there, so a misspelt name
    // shows no error but leaves its control as it was.
    auto setAll = [this](bool on, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (QWidget* w = m_controls.value(QLatin1String(name))) w->setEnabled(on);
    };
    // What is enabled is worked out from the ticks and options alone, never from the previous
    // state, so this may be called at any time and any number of times. A disabled control keeps
    // its value: with chkRecipeAlternatives off, the seven boxes below it are greyed but still
    // saved as they stand.
    setAll(check("chkRecipeAlternatives")->isChecked(),
           {"chkLowerCalorie", "chkLowerCholestrol", "chkLowerFat", "chkLowerSodium", "chkHigherCalcium",
            "chkHigherIron", "chkHigherVitaminC"});
    setAll(check("chkConsiderProductEmpty")->isChecked(), {"txtInventoryRemoval", "udProductDays"});
    setAll(check("chkConsolidateLikeItems")->isChecked(), {"optConvertUSToMetric", "optConvertMetricToUS", "chkConversionPrompt"});
    setAll(check("chkCouponExpirationNotification")->isChecked(), {"Label12", "txtCouponExpireDays", "Label13", "UpDown2"});
    setAll(check("chkSaveReportCopy")->isChecked(), {"txtReportDefault", "cmdGetReportDefaultDirectory"});
    setAll(check("chkRemoveCostHistory")->isChecked(), {"txtCostHistoryMonths", "udCostHistory"});
    setAll(option("optExpandForm")->isChecked(), {"Label10", "txtExplosionRate", "UpDown1", "Label11"});
    setAll(option("optAlwaysToExportPath")->isChecked(), {"txtMessageExportPath", "cmdGetMessageExportPath"});
}

void frmOptions::stepUpDown(QLineEdit* numberBox, int step, int low, int high) {
    // A box holding no whole number starts from 0.
    int value = 0;
    // The result is limited after the step. With a range of 0 to 90, "5" and Up give 6, "90" and
    // Up stay at 90, and a typed "200" drops to 90 at the first click of either arrow. An empty
    // box goes to 1 with Up and stays at 0 with Down.
    modOptions::WholeNumberIn(numberBox->text(), -1000000, 1000000, value);
    numberBox->setText(QString::number(std::clamp(value + step, low, high)));
}

// ---------------------------------------------------------------- loading and saving

namespace {
// The buttons of an option group, in the order of their codes (1, 2, 3).
void selectCode(frmOptions* w, std::initializer_list<const char*> buttons, int code) {
    // Codes count from 1, so code 2 in CompactGroup chooses optCompactAtStart. A code outside the
    // group chooses nothing and leaves the options as they were; a caller that needs one chosen in
    // every case must preselect it first, as exchangeSettings does for the coupons.
    int i = 1;
    for (const char* name : buttons) {
        if (i++ == code) w->option(QLatin1String(name))->setChecked(true);
    }
}
// The code of the selected button; 0 when none is selected.
int selectedCode(frmOptions* w, std::initializer_list<const char*> buttons) {
    // Returns the position in the list, not on the page. The caller must treat 0 as "write
    // nothing", because it is not a code selectCode would accept.
    int i = 1;
    for (const char* name : buttons) {
        if (w->option(QLatin1String(name))->isChecked()) return i;
        ++i;
    }
    return 0;
}
// The N rule: the number the text begins with, rounded half to even (checked beforehand).
int leadingNumber(const QString& text) {
    // Whole numbers within 16 bits are taken directly. For other texts the leading number counts,
    // and ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The fallback is not
    // limited to 16 bits, so the range must have been checked by the caller.
    int value = 0;
    if (modOptions::WholeNumberIn(text, -32768, 32767, value)) return value;
    return int(vb::RoundHalfEven(vb::Val(text)));
}

// In these four lists the position is what the settings file stores, so reordering one would give
// existing files another meaning. The order need not match the page: CompactGroup starts with
// optCompactNeither, which the page shows last, and so its stored code is 1.
const std::initializer_list<const char*> CouponGroup = {"optCouponPurgeAtStartAuto", "optCouponDisplayPurgeOption", "optCouponJustNotify"};
const std::initializer_list<const char*> CompactGroup = {"optCompactNeither", "optCompactAtStart", "optCompactAtClose"};
const std::initializer_list<const char*> UpgradeGroup = {"optCheckUpgradesAtStart", "optCheckUpgradesAtClose", "optCheckUpgradesNever"};
const std::initializer_list<const char*> BackupGroup = {"optBackupAtStart", "optBackupAtExit", "optBackupNever"};

// The stored daily values, by their box on the page, in the order they are loaded and saved.
struct RdaBinding {
    // Index into txtRDAValue, the same as the position in RdaCaptions. The entries below leave out
    // 1 and 16, the two boxes that have no stored value.
    int box;
    // Reader and writer have the same name in clsRegistry; the two pointer types pick the right
    // overload from an entry such as &clsRegistry::RDAIron.
    QString (clsRegistry::*get)() const;
    void (clsRegistry::*set)(const QString&);
    // Text, as the daily values are read and written as text, which lets "2.4" pass through
    // without rounding.
    const char* fallback;
};
const std::array<RdaBinding, 15>& rdaBindings() {
    static const std::array<RdaBinding, 15> b{{
        {7, &clsRegistry::RDACalcium, &clsRegistry::RDACalcium, "1000"},
        {11, &clsRegistry::RDACopper, &clsRegistry::RDACopper, "2"},
        {8, &clsRegistry::RDAIron, &clsRegistry::RDAIron, "2"},
        {12, &clsRegistry::RDAMangenese, &clsRegistry::RDAMangenese, "3"},
        {15, &clsRegistry::RDANiacin, &clsRegistry::RDANiacin, "16"},
        {9, &clsRegistry::RDAPotassium, &clsRegistry::RDAPotassium, "2000"},
        {14, &clsRegistry::RDARiboflavin, &clsRegistry::RDARiboflavin, "1.3"},
        {0, &clsRegistry::RDASodium, &clsRegistry::RDASodium, "500"},
        {13, &clsRegistry::RDAThiamin, &clsRegistry::RDAThiamin, "1.2"},
        {2, &clsRegistry::RDAVitaminA, &clsRegistry::RDAVitaminA, "1000"},
        {5, &clsRegistry::RDAVitaminB12, &clsRegistry::RDAVitaminB12, "2.4"},
        {4, &clsRegistry::RDAVitaminB6, &clsRegistry::RDAVitaminB6, "1.3"},
        {6, &clsRegistry::RDAVitaminC, &clsRegistry::RDAVitaminC, "60"},
        {3, &clsRegistry::RDAVitaminE, &clsRegistry::RDAVitaminE, "10"},
        {10, &clsRegistry::RDAZinc, &clsRegistry::RDAZinc, "15"},
    }};
    return b;
}

// ---- how the page shows a setting, for the question asked when it was changed elsewhere too

// A caption's words, without its access key and its closing stop or colon.
QString plainWords(QString text) {
    // A doubled "&&" stands for a real ampersand and is parked as a control character while single
    // marks are removed. "R&&D &List:" thus becomes "R&D List". Removing the marks first would
    // lose both signs of the pair.
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    // Trimming after each cut also handles stops that are separated by blanks or repeated, so
    // "Coupons. " and "Coupons.." both end as "Coupons". A text made of stops alone comes out
    // empty, which callers take as no words.
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
        text = text.trimmed();
    }
    return text;
}

// The layout (below layout) that holds w, and its place there.
QLayout* layoutHolding(QLayout* layout, QWidget* w, int& index) {
    // Searches depth first through nested layouts, such as a row inside the column of a frame, and
    // returns the innermost layout that holds w. The index is the place in that layout. It does
    // not look inside child widgets, so the search has to start at the layout of w's own parent.
    // When w is not found, the result is null and index stays as it was.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            index = i;
            return layout;
        }
        if (item->layout())
            if (QLayout* inner = layoutHolding(item->layout(), w, index)) return inner;
    }
    return nullptr;
}

QString frameTitle(QWidget* w) {
    // Climbs to the nearest group box, so a control inside "Add Addresses" gets that title and not
    // "Address Book" around it. Without a frame the result is empty.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* frame = qobject_cast<QGroupBox*>(p)) return plainWords(frame->title());
    return QString();
}

// The words the page shows for a control: a box's caption; for a text box, the label before it
// in its row (with the one after it, "Let me know ... day(s) before it expires", where the
// first does not end in a colon), else the title of its frame.
QString wordsBeside(QWidget* w) {
    // Tick boxes and options carry their words themselves, so no search for a neighbour is needed.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return plainWords(button->text());
    int index = -1;
    // The parent must have a layout for a search to make sense. With no layout found, none of the
    // branches below applies and the title of the frame is used.
    QLayout* layout = w->parentWidget() && w->parentWidget()->layout()
                          ? layoutHolding(w->parentWidget()->layout(), w, index)
                          : nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        // A form's short labels ("Address:") are known by their frame: "Mail Server Address". The
        // frame's caption may carry what is typed in it, "Mail Server (smtp@me)": not its name.
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) {
            const QString frame = frameTitle(w).section(QStringLiteral(" ("), 0, 0);
            return frame.isEmpty() ? plainWords(label->text()) : frame + QLatin1Char(' ') + plainWords(label->text());
        }
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // A grid knows its items by index, so the index is first turned into row and column, and
        // the label is expected one column to the left. For the daily value with index 7 that is
        // row 2, column 2. A box in column 0 has no such neighbour.
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (QLayoutItem* item = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
            if (auto* label = qobject_cast<QLabel*>(item->widget())) return plainWords(label->text());
    } else if (layout) {
        QString before;
        // Goes back to the nearest label or button that has a text. Up-down pairs and text boxes
        // on the way are passed over, and so is a stretch, which has no widget: qobject_cast of a
        // null pointer gives null.
        for (int i = index - 1; i >= 0 && before.isEmpty(); --i) {
            QWidget* x = layout->itemAt(i)->widget();
            if (auto* label = qobject_cast<QLabel*>(x)) before = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(x)) before = button->text();
        }
        QString after;
        // Looks ahead for a closing label, but stops at the next control, since a label beyond
        // that one belongs to it. An up-down pair is neither and is passed over.
        for (int i = index + 1; i < layout->count() && after.isEmpty(); ++i) {
            QWidget* x = layout->itemAt(i)->widget();
            if (auto* label = qobject_cast<QLabel*>(x)) after = label->text();
            else if (qobject_cast<QAbstractButton*>(x) || qobject_cast<QLineEdit*>(x) || qobject_cast<QComboBox*>(x)) break;
        }
        // The inventory days show both cases: the tick box before reads "Consider a product empty
        // after" and the label behind "days.", which gives "Consider a product empty after ...
        // days". "Calories:" ends in a colon, so it stands alone and the tick box behind it is
        // ignored.
        if (!plainWords(before).isEmpty()) {
            if (!before.trimmed().endsWith(QLatin1Char(':')) && !plainWords(after).isEmpty())
                return plainWords(before) + QStringLiteral(" ... ") + plainWords(after);
            return plainWords(before);
        }
    }
    // Reached by a box with nothing before it in its row, such as the export path, which is then
    // called "Export Directory".
    return frameTitle(w);
}

// A stored text as the setting's reader takes it: the default when none is stored or it does
// not convert.
template <typename T, typename Convert>
T readAs(const std::optional<QString>& text, Convert convert, T fallback) {
    // The counterpart of read() for a text that comes from the settings file and not through
    // clsRegistry. Both must fall back to the same default, or the question would describe a value
    // that the page would not show after loading it.
    if (!text) return fallback;
    try {
        return convert(*text);
    } catch (const std::exception&) {
        return fallback;
    }
}
bool storedBoolean(const std::optional<QString>& text, bool fallback) {
    return readAs(text, [](const QString& t) { return vb::CBool(t); }, fallback);
}
int storedNumber(const std::optional<QString>& text, int fallback) {
    return readAs(text, [](const QString& t) { return int(vb::CLng(t)); }, fallback);
}
QString inQuotes(const QString& text) {
    // An empty text would appear in the question as a pair of quotes, so it is spelled out as a
    // word.
    return text.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("\"") + text + QStringLiteral("\"");
}

// A tick box: ticked or not ticked.
SettingsStore::Wording tickWording(QAbstractButton* box, std::function<bool(const std::optional<QString>&)> ticked) {
    // The words are worked out now, but the conversion is a function that is called later, once
    // for a stored text that is to be described. It therefore holds its own copy of ticked.
    return {wordsBeside(box), [ticked](const std::optional<QString>& t) {
                return ticked(t) ? QStringLiteral("ticked") : QStringLiteral("not ticked");
            }};
}
// A box or a list: its text.
SettingsStore::Wording textWording(QWidget* box, std::function<QString(const std::optional<QString>&)> text) {
    return {wordsBeside(box), [text](const std::optional<QString>& t) { return inQuotes(text(t)); }};
}
// A group of options, named by its frame: the caption of the one chosen.
SettingsStore::Wording choiceWording(QAbstractButton* first, std::function<QAbstractButton*(const std::optional<QString>&)> chosen) {
    return {frameTitle(first), [chosen](const std::optional<QString>& t) {
                // A stored code outside the group has no button; the null pointer is turned into
                // an empty text, which inQuotes shows as "nothing".
                QAbstractButton* b = chosen(t);
                return inQuotes(b ? plainWords(b->text()) : QString());
            }};
}

// Ties a tick box to its setting. The fallback serves twice: as the state shown when the stored
// value cannot be read, and as the reading of a missing value in the question.
struct BoolBinding {
    const char* box;
    bool (clsRegistry::*get)() const;
    void (clsRegistry::*set)(bool);
    bool fallback;
};
}  // namespace

bool frmOptions::LoadSaveSettings(int mode) {
    const bool load = mode == 2;
    // The checks come before anything is written, so a rejected box leaves both the settings and
    // the list files as they were. Mode 2 loads and other values save; the callers in this file
    // pass 1 for saving.
    if (!load && !checkAll()) return false;
    bool saved = true;
    m_loading = load;
    if (load) {
        // One read of the settings file for the whole page; what the save would write right
        // after it is what the page shows.
        SettingsStore::Batch batch;
        // The first pass fills the controls, the second takes the saving direction inside
        // m_settings.Load. The order matters, since the second pass reads the controls. The
        // password takes no part in it: its box still equals m_loadedPassword, so that branch is
        // skipped.
        exchangeSettings(true);
        m_settings.Load([this] { exchangeSettings(false); });
        loadListFiles();
    } else {
        m_settings.Save([this] { exchangeSettings(false); });
        // The settings are saved before the list files. A list file that fails therefore does not
        // hold back the settings, but its failure is what the function returns.
        saved = saveListFiles();
    }
    m_loading = false;
    // Setting a tick that is already in that state sends no signal, so the loaded state is applied
    // to the dependent controls once more as a whole.
    enableDependents();
    return saved;
}

void frmOptions::exchangeSettings(bool load) {
    // The lambdas below capture by reference and are used only within this call. For a new
    // setting, one line with control, reader, writer and default covers both directions.
    clsRegistry& reg = modGlobals::Registry();

    auto boolean = [&](const BoolBinding& b) {
        QCheckBox* tick = check(QLatin1String(b.box));
        if (load) {
            // An unreadable value shows the default of the binding. The next save then stores what
            // the box shows, which replaces the unreadable text.
            tick->setChecked(read([&] { return (reg.*b.get)(); }, b.fallback));
            return;
        }
        // The wording object is created before the setter and lives to the end of the scope around
        // it, so the question about a value changed elsewhere can use the words of the page. A
        // wording that ended before the setter ran would have no effect on it.
        SettingsStore::Worded shown(tickWording(tick, [f = b.fallback](const auto& t) { return storedBoolean(t, f); }));
        (reg.*b.set)(tick->isChecked());
    };
    // A number box shows the stored number, or its default.
    auto numberWording = [](QLineEdit* edit, int fallback) {
        return textWording(edit, [fallback](const auto& t) { return QString::number(storedNumber(t, fallback)); });
    };
    auto number = [&](const char* name, int (clsRegistry::*get)() const, void (clsRegistry::*set)(int), int fallback) {
        QLineEdit* edit = box(QLatin1String(name));
        if (load) {
            // The box receives the plain digits of the number, without group separators. On the
            // way back leadingNumber reads the text; checkEveryBox has already refused what is not
            // a whole number in range.
            edit->setText(QString::number(read([&] { return (reg.*get)(); }, fallback)));
            return;
        }
        SettingsStore::Worded shown(numberWording(edit, fallback));
        (reg.*set)(leadingNumber(edit->text()));
    };
    auto text = [&](QLineEdit* edit, QString (clsRegistry::*get)() const, void (clsRegistry::*set)(const QString&),
                    const QString& fallback) {
        if (load) {
            // Text settings are stored exactly as typed, without trimming. The fallback is shown
            // both when reading fails and, in the question, when nothing is stored.
            edit->setText(read([&] { return (reg.*get)(); }, fallback));
            return;
        }
        SettingsStore::Worded shown(textWording(edit, [fallback](const auto& t) { return t.value_or(fallback); }));
        (reg.*set)(edit->text());
    };
    // A group of options stores the place of the chosen one (1, 2, 3).
    auto codeWording = [this](std::initializer_list<const char*> buttons, int fallback) {
        // Position 0 of the list answers to code 1, hence the code - 1. A code of 0 or one past
        // the end gives no button instead of reading outside the list. The first button also
        // serves to find the frame that names the group.
        QList<QAbstractButton*> group;
        for (const char* name : buttons) group << option(QLatin1String(name));
        return choiceWording(group.first(), [group, fallback](const auto& t) -> QAbstractButton* {
            const int code = storedNumber(t, fallback);
            return code >= 1 && code <= group.size() ? group.at(code - 1) : nullptr;
        });
    };
    // A pair of options: the first shown when the stored text reads so.
    auto pairWording = [this](const char* first, const char* second, std::function<bool(const std::optional<QString>&)> isFirst) {
        // For pairs that are stored as a truth value or as 1 and 2, the test isFirst decides which
        // of the two captions is meant. Whatever it does not accept counts as the second option,
        // in line with how the pairs are loaded.
        QAbstractButton* a = option(QLatin1String(first));
        QAbstractButton* b = option(QLatin1String(second));
        return choiceWording(a, [a, b, isFirst](const auto& t) { return isFirst(t) ? a : b; });
    };
    auto group = [&](std::initializer_list<const char*> buttons, int (clsRegistry::*get)() const,
                     void (clsRegistry::*set)(int), int fallback) {
        if (load) {
            selectCode(this, buttons, read([&] { return (reg.*get)(); }, fallback));
        } else if (const int code = selectedCode(this, buttons)) {
            // With no option chosen the code is 0, the condition fails, and the stored value stays
            // untouched.
            SettingsStore::Worded shown(codeWording(buttons, fallback));
            (reg.*set)(code);
        }
    };

    // 1 Coupons
    // The days are shown and saved whatever the tick: a value left unsaved while notification is
    // off would stay as it is in the file, an unusable one reported at every start.
    if (load) {
        check("chkCouponExpirationNotification")->setChecked(read([&] { return reg.CouponExpireNofication(); }, false));
        box("txtCouponExpireDays")->setText(QString::number(read([&] { return reg.CouponExpireDays(); }, 14)));
    } else {
        {
            // The inner block ends this wording before the one for the days begins, so that each
            // setter runs under its own words.
            SettingsStore::Worded shown(tickWording(check("chkCouponExpirationNotification"),
                                                    [](const auto& t) { return storedBoolean(t, false); }));
            reg.CouponExpireNofication(check("chkCouponExpirationNotification")->isChecked());
        }
        int days = 0;
        SettingsStore::Worded shown(numberWording(box("txtCouponExpireDays"), 14));
        // With the notification ticked, checkEveryBox has already approved the number. With it
        // unticked the box was not checked, so it is tested here: "5" is stored, while "abc" is
        // left out and the stored number stays.
        if (check("chkCouponExpirationNotification")->isChecked() ||
            modOptions::WholeNumberIn(box("txtCouponExpireDays")->text(), 0, 32767, days))
            reg.CouponExpireDays(leadingNumber(box("txtCouponExpireDays")->text()));
    }
    // Chosen ahead of the stored code, because selectCode does nothing for a code outside 1 to 3.
    // The group then still has a selection to show and to save.
    if (load) option("optCouponJustNotify")->setChecked(true);
    group(CouponGroup, &clsRegistry::CouponExpiredAction, &clsRegistry::CouponExpiredAction, 3);
    boolean({"chkAlwaysDisplayCouponExpireReport", &clsRegistry::DisplayExpiredReport, &clsRegistry::DisplayExpiredReport, false});
    boolean({"chkGenerateCouponDeleteReminder", &clsRegistry::CouponAddReminder, &clsRegistry::CouponAddReminder, true});

    // 2 Inventory
    number("txtInventoryRemoval", &clsRegistry::InventoryDays, &clsRegistry::InventoryDays, 30);
    boolean({"chkConsiderProductEmpty", &clsRegistry::ConsiderInventoryEmpty, &clsRegistry::ConsiderInventoryEmpty, true});
    boolean({"chkWarnOfEmptyInventory", &clsRegistry::InventoryNotifyEmpty, &clsRegistry::InventoryNotifyEmpty, true});
    boolean({"chkItemOnNextList", &clsRegistry::InventoryOnNextList, &clsRegistry::InventoryOnNextList, true});
    boolean({"chkRemoveEmptyInventory", &clsRegistry::InventoryRemoveEmpty, &clsRegistry::InventoryRemoveEmpty, true});
    boolean({"chkRemoveCostHistory", &clsRegistry::PurgeCostHistory, &clsRegistry::PurgeCostHistory, true});
    number("txtCostHistoryMonths", &clsRegistry::CostHistoryMonths, &clsRegistry::CostHistoryMonths, 6);

    // 3 Upkeep, mail, export
    group(CompactGroup, &clsRegistry::DBCompact, &clsRegistry::DBCompact, 1);
    if (load) {
        label("lblLastCompaction")->setText(modOptions::ShownDay(read([&] { return reg.LastCompact(); }, QStringLiteral("Never"))));
    } else {
        // The day is recovered from the text of the label, the only place where the page holds it.
        // A text that yields no day, such as "Never", comes back empty, and then nothing is
        // written. The format of the label must therefore remain one that StoredDayOfShown can
        // read.
        const QString day = modOptions::StoredDayOfShown(label("lblLastCompaction")->text());
        SettingsStore::Worded shown(textWording(label("lblLastCompaction"), [](const auto& t) {
            return modOptions::ShownDay(t.value_or(QStringLiteral("Never")));
        }));
        if (!day.isEmpty()) reg.LastCompact(day);
    }
    group(UpgradeGroup, &clsRegistry::CheckForUpgrade, &clsRegistry::CheckForUpgrade, 3);
    group(BackupGroup, &clsRegistry::BackupAction, &clsRegistry::BackupAction, 3);
    // Loaded but not saved here: cmdBackupNow_Click has the date recorded through
    // modEffects::RecordLastBackup.
    if (load) label("lblLastBackup")->setText(modOptions::ShownDay(read([&] { return reg.LastBackup(); }, QStringLiteral("Never"))));
    boolean({"chkBackupWarning", &clsRegistry::BackupReminder, &clsRegistry::BackupReminder, false});
    // The stored code is 1 for a ticked box and 2 for an unticked one. Any other number reads as
    // unticked and is normalised to 2 by the next save.
    if (load) check("chkEmailFileInHTML")->setChecked(read([&] { return reg.EmailFileFormat(); }, 2) == 1);
    else {
        SettingsStore::Worded shown(tickWording(check("chkEmailFileInHTML"), [](const auto& t) { return storedNumber(t, 2) == 1; }));
        reg.EmailFileFormat(check("chkEmailFileInHTML")->isChecked() ? 1 : 2);
    }
    if (load) {
        // Code 1 means attachment, everything else the message body. Checking one option
        // explicitly also covers a fresh window, where neither of the two is chosen.
        const bool attachment = read([&] { return reg.EmailFilePlacement(); }, 2) == 1;
        option(attachment ? "optFileAsAttachment" : "optFileAsEmailBody")->setChecked(true);
    } else {
        SettingsStore::Worded shown(pairWording("optFileAsAttachment", "optFileAsEmailBody",
                                                [](const auto& t) { return storedNumber(t, 2) == 1; }));
        reg.EmailFilePlacement(option("optFileAsAttachment")->isChecked() ? 1 : 2);
    }
    boolean({"chkAddressesFromEmailDefault", &clsRegistry::IncludeDefaultAddress, &clsRegistry::IncludeDefaultAddress, false});
    text(box("txtExportPath"), &clsRegistry::ExportFilePath, &clsRegistry::ExportFilePath,
         QDir(ProgramFolder()).filePath(QStringLiteral("Export")));
    boolean({"chkAddExportToMRU", &clsRegistry::AddExportsToMRU, &clsRegistry::AddExportsToMRU, true});

    // 4 Effects
    if (load) {
        // Setting the option fires its toggled signal, so the explosion rate is greyed or enabled
        // along with it. The rate itself is loaded and saved in either case.
        const bool explode = read([&] { return reg.AllowExplode(); }, true);
        option(explode ? "optExpandForm" : "optDisplayForm")->setChecked(true);
    } else {
        SettingsStore::Worded shown(pairWording("optExpandForm", "optDisplayForm",
                                                [](const auto& t) { return storedBoolean(t, true); }));
        reg.AllowExplode(option("optExpandForm")->isChecked());
    }
    number("txtExplosionRate", &clsRegistry::ExplodeRate, &clsRegistry::ExplodeRate, 500);
    boolean({"chkAutoCompleteCombos", &clsRegistry::ComboAutoComplete, &clsRegistry::ComboAutoComplete, true});
    boolean({"chkAutoCompleteForms", &clsRegistry::FormAutoComplete, &clsRegistry::FormAutoComplete, true});
    boolean({"chkUseBackgroundBarsForListviews", &clsRegistry::UseBackgroundBands, &clsRegistry::UseBackgroundBands, false});

    // 5 Meals
    if (load) {
        // Code 1 removes old meals and 2 moves them on. The default is 2, so a setting that cannot
        // be read never leads to removal.
        const bool remove = read([&] { return reg.MealAction(); }, 2) == 1;
        option(remove ? "optRemoveOldMeals" : "optMoveNextWeek")->setChecked(true);
    } else {
        SettingsStore::Worded shown(pairWording("optRemoveOldMeals", "optMoveNextWeek",
                                                [](const auto& t) { return storedNumber(t, 2) == 1; }));
        reg.MealAction(option("optRemoveOldMeals")->isChecked() ? 1 : 2);
    }
    boolean({"chkExpandNewMeal", &clsRegistry::ExpandNewMealDate, &clsRegistry::ExpandNewMealDate, false});
    boolean({"chkWarnEmptyCourse", &clsRegistry::WarnEmptyCourses, &clsRegistry::WarnEmptyCourses, true});
    boolean({"chkEnforceNutritionalTargets", &clsRegistry::EnforceMealTargets, &clsRegistry::EnforceMealTargets, false});
    if (load) {
        box("txtTotalMealCalories")->setText(QString::number(read([&] { return reg.MealTargetCalories(); }, 2000)));
    } else {
        int calories = 0;  // an empty box is 0
        // Goes with the emptyIsZero argument that checkEveryBox passes for this box: an empty text
        // is let through there and ends as 0 here, because calories keeps its starting value.
        modOptions::WholeNumberIn(box("txtTotalMealCalories")->text(), 0, 32767, calories);
        SettingsStore::Worded shown(numberWording(box("txtTotalMealCalories"), 2000));
        reg.MealTargetCalories(calories);
    }
    boolean({"chkTotalMealCaloriesMax", &clsRegistry::MealTargetCaloriesMax, &clsRegistry::MealTargetCaloriesMax, true});

    // 6 Lists
    boolean({"chkMealPrompt", &clsRegistry::PromptMealItemAddition, &clsRegistry::PromptMealItemAddition, true});
    boolean({"chkAlwaysPreviewShoppingList", &clsRegistry::AlwaysPrintPreview, &clsRegistry::AlwaysPrintPreview, true});
    boolean({"chkInventoryPrompt", &clsRegistry::PromptBeforeInventoryAdd, &clsRegistry::PromptBeforeInventoryAdd, false});
    boolean({"chkDisplayMiltipleCatSelection", &clsRegistry::PromptOnMultiCategory, &clsRegistry::PromptOnMultiCategory, true});
    boolean({"chkAddToMessageCenter", &clsRegistry::AddListMessageItem, &clsRegistry::AddListMessageItem, true});
    boolean({"chkPrintCouponWithShopList", &clsRegistry::PrintCouponWithShoplist, &clsRegistry::PrintCouponWithShoplist, true});
    if (load) {
        const QString store = read([&] { return reg.DefaultFaxStore(); }, QString());
        // An empty name means that no default store is set. The prompt then stays in the box and
        // the tick stays off.
        if (!store.isEmpty()) {
            combo("cboFaxNumber")->setEditText(store);
            check("chkUseAsDefaultFax")->setChecked(true);
        }
        const QString name = read([&] { return reg.FaxName(); }, QString());
        if (!name.isEmpty()) box("txtFaxName")->setText(name);
    } else {
        auto storedText = [](const auto& t) { return t.value_or(QString()); };
        {
            SettingsStore::Worded shown(textWording(combo("cboFaxNumber"), storedText));
            if (check("chkUseAsDefaultFax")->isChecked() && combo("cboFaxNumber")->currentText() != QLatin1String("<Select Store>"))
                reg.DefaultFaxStore(combo("cboFaxNumber")->currentText());
        }
        const QString name = box("txtFaxName")->text();
        SettingsStore::Worded shown(textWording(box("txtFaxName"), storedText));
        // The prompt is not a name, so it is kept out of the settings, and an empty box leaves the
        // stored name alone. The prompt is compared as text and must match the one given in
        // buildPages.
        if (!name.isEmpty() && name != QLatin1String("<Your Name>")) reg.FaxName(name);
    }
    boolean({"chkLowerCostItems", &clsRegistry::CheckLowerCost, &clsRegistry::CheckLowerCost, true});
    if (load) combo("cboDefaultName")->setEditText(read([&] { return reg.CurrentShoppingList(); }, QString()));
    else {
        SettingsStore::Worded shown(textWording(combo("cboDefaultName"), [](const auto& t) { return t.value_or(QString()); }));
        reg.CurrentShoppingList(combo("cboDefaultName")->currentText());
    }
    boolean({"chkUseCurrent", &clsRegistry::UseLastListAsCurrent, &clsRegistry::UseLastListAsCurrent, true});

    // 7 Recipes
    boolean({"chkRecipeAlternatives", &clsRegistry::IngredientAlternatives, &clsRegistry::IngredientAlternatives, false});
    if (load)
        combo("cboDrinkCategory")->setEditText(read([&] { return reg.DrinkCategory(); }, QStringLiteral("<Enter or Select>")));
    boolean({"chkLowerCalorie", &clsRegistry::LowerCalories, &clsRegistry::LowerCalories, false});
    boolean({"chkLowerCholestrol", &clsRegistry::LowerCholesterol, &clsRegistry::LowerCholesterol, false});
    boolean({"chkLowerFat", &clsRegistry::LowerFat, &clsRegistry::LowerFat, false});
    boolean({"chkLowerSodium", &clsRegistry::LowerSodium, &clsRegistry::LowerSodium, false});
    boolean({"chkHigherCalcium", &clsRegistry::HigherCalcium, &clsRegistry::HigherCalcium, false});
    boolean({"chkHigherIron", &clsRegistry::HigherIron, &clsRegistry::HigherIron, false});
    boolean({"chkHigherVitaminC", &clsRegistry::HigherVitaminC, &clsRegistry::HigherVitaminC, false});
    boolean({"chkSaveQuickSearches", &clsRegistry::SaveQuickSearch, &clsRegistry::SaveQuickSearch, false});
    boolean({"chkExpandMainRecipeTree", &clsRegistry::ExpandRecipeList, &clsRegistry::ExpandRecipeList, false});
    if (!load) {
        SettingsStore::Worded shown(textWording(combo("cboDrinkCategory"), [](const auto& t) {
            return t.value_or(QStringLiteral("<Enter or Select>"));
        }));
        reg.DrinkCategory(combo("cboDrinkCategory")->currentText());
    }

    // 8 Mail account: the password lives in the keyring and is written only when changed.
    text(box("txtMailAccount"), &clsRegistry::EmailAccount, &clsRegistry::EmailAccount, QString());
    if (load) {
        // Two copies are kept: m_loadedPassword tells whether there is something to write, and
        // m_confirmedPassword which text needs no second entry. After loading both equal the box,
        // so a user who does not touch the password is neither asked nor causes a write.
        m_loadedPassword = read([&] { return reg.EmailPassword(); }, QString());
        m_confirmedPassword = m_loadedPassword;
        box("txtMailPassword")->setText(m_loadedPassword);
    } else if (box("txtMailPassword")->text() != m_loadedPassword) {
        // The copy an older version left in the settings file goes without a question: the
        // window never shows a password, so any two of them look alike.
        SettingsStore::Worded shown({wordsBeside(box("txtMailPassword")), [](const auto&) { return QString(); }});
        reg.EmailPassword(box("txtMailPassword")->text());
        // The password just written becomes the loaded one, so the next Apply skips this branch
        // and CheckMailPassword accepts it without asking.
        m_loadedPassword = box("txtMailPassword")->text();
    }
    text(box("txtMailServer"), &clsRegistry::EmailServer, &clsRegistry::EmailServer, QString());

    // 9 Paths
    text(box("txtDatabase"), &clsRegistry::DatabasePath, &clsRegistry::DatabasePath,
         QDir(ProgramFolder()).filePath(QStringLiteral("Pantrova.mdb")));
    text(box("txtDictionaryPath"), &clsRegistry::DictionaryPath, &clsRegistry::DictionaryPath,
         QDir(ProgramFolder()).filePath(QStringLiteral("dictionary.dic")));

    // 10 Daily values
    for (const RdaBinding& b : rdaBindings())
        text(txtRDAValue.at(b.box), b.get, b.set, QLatin1String(b.fallback));
    // These two boxes have no entry in rdaBindings. They start empty, are not saved, and are left
    // out by the check on saving; they can still be filled by "Load Defaults".
    if (load) {
        txtRDAValue.at(1)->clear();   // Protein
        txtRDAValue.at(16)->clear();  // Cholesterol
        const QString basis = read([&] { return reg.RDABasis(); }, QStringLiteral("Adult Male (31-50 yrs)"));
        // The list cannot be typed into, so a stored basis has to match one of its entries. When
        // none matches, findText gives -1 and the combo shows nothing.
        combo("cboRDABasis")->setCurrentIndex(combo("cboRDABasis")->findText(basis));
    } else {
        const QString basis = combo("cboRDABasis")->currentText();
        SettingsStore::Worded shown(textWording(combo("cboRDABasis"), [](const auto& t) {
            return t.value_or(QStringLiteral("Adult Male (31-50 yrs)"));
        }));
        // An empty text means that nothing was selected, for instance because the stored basis was
        // not in the list. It is not written, so such a stored basis survives a save.
        if (!basis.trimmed().isEmpty() && basis != QLatin1String("<Select>")) reg.RDABasis(basis);
    }

    // 11 Report copies
    boolean({"chkSaveReportCopy", &clsRegistry::SaveReportCopy, &clsRegistry::SaveReportCopy, true});
    text(box("txtReportDefault"), &clsRegistry::SaveReportDirectory, &clsRegistry::SaveReportDirectory, ProgramFolder());
}

namespace {
QList<modOptions::Address> shownAddresses(KeyedList* list) {
    QList<modOptions::Address> book;
    // The rows of a KeyedList count from 1 up to and including Count. The name is the text of the
    // row and the address its first sub-item.
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* item = list->ListItems().Item(i);
        book.append({item->Text(), item->SubItems(1)});
    }
    return book;
}
QStringList shownItems(KeyedList* list) {
    QStringList items;
    for (int i = 1; i <= list->ListItems().Count(); ++i) items << list->ListItems().Item(i)->Text();
    return items;
}
}  // namespace

void frmOptions::loadListFiles() {
    // Rows are added without clearing the lists first, so a second call would double them. The
    // constructor is the one place here that loads.
    QByteArray bytes;
    modOptions::ReadFile(modOptions::AddressBookPath(), bytes);
    // Redrawing is held back while rows are added and columns widened, then switched on again, so
    // the list is painted once with its final widths.
    lvAddresses->SetRedraw(false);
    for (const modOptions::Address& a : modOptions::ReadAddressBook(bytes))
        lvAddresses->ListItems().Add(QString(), a.name)->SetSubItem(1, a.address);
    ColumnFit::WidenToFit(lvAddresses);
    lvAddresses->SetRedraw(true);
    // The starting point is read back from the list and not taken from the file. saveListFiles
    // reads the rows the same way, so whatever the list does to a text affects both sides alike
    // and does not look like an edit.
    m_loadedAddresses = shownAddresses(lvAddresses);

    modOptions::ReadFile(modOptions::TrivialItemsPath(), bytes);
    lvTrivialItems->SetRedraw(false);
    for (const QString& item : modOptions::ReadTrivialItems(bytes)) AddTrivialItem(item);
    lvTrivialItems->SetRedraw(true);
    m_loadedTrivialItems = shownItems(lvTrivialItems);
}

bool frmOptions::saveListFiles() {
    // A list not written keeps what the window shows, and the window stays open, so that the
    // user can save again (another program changing the file meanwhile, a full disk).
    const QList<modOptions::Address> book = shownAddresses(lvAddresses);
    // Both the earlier and the present state go in, so the changes made in this window can be told
    // from the entries it merely showed. On success the present state becomes the new starting
    // point; after a failure the old one stays, and the next save tries the same changes again.
    const QString bookWhy = modOptions::SaveAddressBookChanges(m_loadedAddresses, book);
    if (bookWhy.isEmpty())
        m_loadedAddresses = book;
    else
        MsgBox(QStringLiteral("The address book could not be written to ") +
                   QDir::toNativeSeparators(modOptions::AddressBookPath()) + QStringLiteral(" (") + bookWhy +
                   QStringLiteral(")."),
               vbExclamation, QStringLiteral("Notice"));
    const QStringList items = shownItems(lvTrivialItems);
    // Runs whether or not the address book was written, so one locked file does not hold back the
    // other. The user may see two messages.
    const QString itemsWhy = modOptions::SaveTrivialItemChanges(m_loadedTrivialItems, items);
    if (itemsWhy.isEmpty())
        m_loadedTrivialItems = items;
    else
        MsgBox(QStringLiteral("The trivial items could not be written to ") +
                   QDir::toNativeSeparators(modOptions::TrivialItemsPath()) + QStringLiteral(" (") + itemsWhy +
                   QStringLiteral(")."),
               vbExclamation, QStringLiteral("Notice"));
    return bookWhy.isEmpty() && itemsWhy.isEmpty();
}

// ---------------------------------------------------------------- checks

void frmOptions::failCheck(QWidget* edit) {
    // Show the box's page so the user sees where to type. When the focus is leaving the box,
    // the validation service keeps it there; Apply and Save put it there themselves.
    for (QWidget* w = edit; w; w = w->parentWidget())
        if (w->parentWidget() == ssOptions) ssOptions->setCurrentWidget(w);
    if (m_checkingAll) edit->setFocus(Qt::OtherFocusReason);
}

bool frmOptions::checkNumberBox(QLineEdit* edit, int low, int high, const QString& notNumber, const QString& outOfRange,
                                const QString& title, int icon, bool emptyIsZero) {
    // Only an empty box gets past this way, and only where the caller allows it. Blanks count as
    // empty.
    if (emptyIsZero && edit->text().trimmed().isEmpty()) return true;
    // The two steps exist for the sake of the message: "abc" is not a number at all, while "40000"
    // is one but exceeds a limit of 32767. In both cases failCheck brings up the page of the box,
    // and the false result stops the save.
    if (!modOptions::IsLocaleNumber(edit->text())) {
        MsgBox(notNumber, icon, title);
        failCheck(edit);
        return false;
    }
    int value = 0;
    if (!modOptions::WholeNumberIn(edit->text(), low, high, value)) {
        MsgBox(outOfRange, icon, title);
        failCheck(edit);
        return false;
    }
    return true;
}

bool frmOptions::CheckCouponDays() {
    QLineEdit* days = box("txtCouponExpireDays");
    if (!modOptions::IsLocaleNumber(days->text())) {
        MsgBox(QStringLiteral("Expiration Days must be a numeric value."), vbExclamation, QStringLiteral("Numeric Required"));
        days->clear();
        failCheck(days);
        return false;
    }
    // A negative number is corrected without a message: "-3" becomes "1". There is no upper limit
    // at this point; a number that is too large is refused by checkEveryBox on saving.
    if (modOptions::LocaleNumber(days->text()) < 0) days->setText(QStringLiteral("1"));
    return true;
}

bool frmOptions::CheckCalories() {
    QLineEdit* calories = box("txtTotalMealCalories");
    if (!modOptions::IsLocaleNumber(calories->text())) {
        MsgBox(QStringLiteral("Total Calories must be a numeric value, please re-enter."), vbExclamation, QStringLiteral("Notice"));
        failCheck(calories);
        // The text stays for correction, with the cursor at its start and nothing selected. This
        // comes after failCheck, which may move the focus.
        calories->setCursorPosition(0);
        calories->deselect();
        return false;
    }
    return true;
}

bool frmOptions::CheckRdaValue(int index) {
    // Serves both ways in: on leaving a single box, and for the boxes in rdaBindings on saving.
    // Fractions such as "2.4" must pass, so there is no test for whole numbers.
    QLineEdit* value = txtRDAValue.at(index);
    if (modOptions::IsLocaleNumber(value->text())) return true;
    MsgBox(QStringLiteral("This must be a numeric value. Please correct."), vbCritical, QStringLiteral("Notice"));
    failCheck(value);
    return false;
}

bool frmOptions::CheckMailPassword() {
    QLineEdit* password = box("txtMailPassword");
    // An empty box passes without a question, since there is nothing to repeat. The password is
    // also let through when it was typed twice before, so leaving the box and then saving asks
    // once and not twice.
    const QString typed = password->text();
    // Asked only for a password changed since the dialog opened (and not yet confirmed).
    if (typed.isEmpty() || typed == m_loadedPassword || typed == m_confirmedPassword) return true;
    const QString again = PasswordBox(QStringLiteral("Please re-enter you email password to validate it."), QStringLiteral("Password"));
    if (again == typed) {
        m_confirmedPassword = typed;
        return true;
    }
    MsgBox(QStringLiteral("Your passwords do not match."), vbExclamation, QStringLiteral("Notice"));
    // With the box emptied, the user has to type the password again from the start; hidden
    // characters give no clue which of the two entries was wrong.
    password->clear();
    failCheck(password);
    return false;
}

bool frmOptions::CheckFaxStore() {
    QComboBox* store = combo("cboFaxNumber");
    // Without a fax printer LoadFaxNumbers disables this box. Its prompt is no store, so checking
    // it would raise a message about a box that cannot be edited.
    if (!store->isEnabled()) return true;
    clsStore stores;
    if (stores.Exists(store->currentText())) {
        check("chkUseAsDefaultFax")->setEnabled(true);
        return true;
    }
    MsgBox(store->currentText() + QStringLiteral(" is not a valid Store."), vbOKOnly, QString());
    // An unknown store takes the fax settings that hang on it along: the name is emptied and the
    // default tick is removed and locked. The tick becomes available again once a store passes the
    // test above.
    box("txtFaxName")->clear();
    check("chkUseAsDefaultFax")->setChecked(false);
    check("chkUseAsDefaultFax")->setEnabled(false);
    failCheck(store);
    return false;
}

bool frmOptions::CheckDrinkCategory() {
    QComboBox* category = combo("cboDrinkCategory");
    // The name is taken in the form TypedName gives it, and this form is used for the lookup, the
    // question and the new record alike.
    const QString name = modVerify::TypedName(category->currentText());
    if (name.isEmpty() || name == QLatin1String("<Enter or Select>")) return true;
    clsRecCategory categories;
    if (categories.Exists(name)) return true;
    modGlobals::MsgResult = MsgBox(name + QStringLiteral(" does not exist. Do you want to add it?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Add Category"));
    if (modGlobals::MsgResult == vbYes) {
        categories.setName(name);
        // The name joins the drop-down list only if the new category was really written, so the
        // list does not offer one the database lacks.
        if (categories.WriteNew()) category->addItem(name);
    } else {
        // Refusing puts the prompt back, which the test above accepts at the next leave.
        category->setEditText(QStringLiteral("<Enter or Select>"));
    }
    return true;  // the focus moves on in every case
}

bool frmOptions::checkAll() {
    // Tells failCheck to move the focus itself. checkEveryBox has many early returns, so the flag
    // is set and reset around it here, where none of them can leave it on.
    m_checkingAll = true;
    const bool ok = checkEveryBox();
    m_checkingAll = false;
    return ok;
}

bool frmOptions::checkEveryBox() {
    // Stops at the first box that fails, so the user sees one message and lands on one page. The
    // coupon days count only while the notification is ticked; with it off, exchangeSettings
    // leaves an unusable number out.
    if (check("chkCouponExpirationNotification")->isChecked() &&
        !checkNumberBox(box("txtCouponExpireDays"), 0, 32767, QStringLiteral("Expiration Days must be a numeric value."),
                        QStringLiteral("Expiration Days must be a whole number from 0 to 32767."),
                        QStringLiteral("Numeric Required"), vbExclamation, false))
        return false;
    // Checked even when the box is greyed, because exchangeSettings writes these numbers whatever
    // the ticks say. The limit of 32767 is the upper bound leadingNumber takes directly.
    if (!checkNumberBox(box("txtInventoryRemoval"), 0, 32767, QStringLiteral("The days before a product counts as empty must be a numeric value."),
                        QStringLiteral("The days before a product counts as empty must be a whole number from 0 to 32767."),
                        QStringLiteral("Numeric Required"), vbExclamation, false))
        return false;
    if (!checkNumberBox(box("txtCostHistoryMonths"), 0, 32767, QStringLiteral("The months of cost history must be a numeric value."),
                        QStringLiteral("The months of cost history must be a whole number from 0 to 32767."),
                        QStringLiteral("Numeric Required"), vbExclamation, false))
        return false;
    if (!checkNumberBox(box("txtExplosionRate"), 0, 32767, QStringLiteral("The explosion rate must be a numeric value."),
                        QStringLiteral("The explosion rate must be a whole number from 0 to 32767."),
                        QStringLiteral("Numeric Required"), vbExclamation, false))
        return false;
    if (!checkNumberBox(box("txtTotalMealCalories"), 0, 32767,
                        QStringLiteral("Total Calories must be a numeric value, please re-enter."),
                        QStringLiteral("Total Calories must be a whole number from 0 to 32767, please re-enter."),
                        QStringLiteral("Notice"), vbExclamation, true))
        return false;
    if (!CheckMailPassword()) return false;
    // Goes by the bindings and not by the boxes, so the two without a stored value may stay empty.
    for (const RdaBinding& b : rdaBindings())
        if (!CheckRdaValue(b.box)) return false;
    return true;
}

// ---------------------------------------------------------------- buttons

void frmOptions::unload(bool effect) {
    // Closing also deletes the dialog, because of WA_DeleteOnClose. A handler should therefore
    // call this as its last step and not touch the controls afterwards.
    m_closing = true;
    if (effect) modWindowEffects::CloseForm(this);
    else close();
}

// The result is not needed: a failure has already shown its message, and the window stays open
// either way.
void frmOptions::cmdApply_Click() { LoadSaveSettings(1); }

void frmOptions::cmdSave_Click() {
    // Stays open when a check fails or a list file could not be written, so that nothing typed is
    // lost.
    if (!LoadSaveSettings(1)) return;
    unload(true);
}

// Drops what is still in the boxes. Things the page commands did at once are not taken back: a
// backup, a word added to the dictionary, a new category or the date of a compaction stay.
void frmOptions::cmdCancel_Click() { unload(true); }

void frmOptions::closeEvent(QCloseEvent* event) {
    m_closing = true;
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- page commands

void frmOptions::cmdBackupNow_Click() {
    const QString chosen = FileDialog::GetSaveFileName(this, QStringLiteral("Select Backup Location"),
                                                       QDir(ProgramFolder()).filePath(QStringLiteral("Larderly.bak")),
                                                       QStringLiteral("Larderly Backup (*.bak)"));
    if (chosen.isEmpty()) return;
    // The live database, however the path names it (links, "..", letter case of the folder).
    const QFileInfo live(QDir(ProgramFolder()).filePath(QStringLiteral("Pantrova.mdb")));
    const QFileInfo target(chosen);
    // canonicalFilePath resolves links and "..", but is empty for a file that does not exist. It
    // can therefore be used only for an existing target; a new one is compared by its cleaned
    // absolute path. Picking Pantrova.mdb in the program folder through a link is recognised by
    // the first way.
    const bool sameFile = target.exists() ? target.canonicalFilePath() == live.canonicalFilePath()
                                          : QDir::cleanPath(target.absoluteFilePath()) == QDir::cleanPath(live.absoluteFilePath());
    if (sameFile) {
        MsgBox(QStringLiteral("You cannot  Backup the database over the original file!"), vbExclamation, QStringLiteral("Error"));
        return;
    }
    // The date is recorded and shown only after the backup succeeded; a failed one leaves the
    // previous date standing.
    if (!modEffects::BackupDatabase(chosen, false)) return;
    modEffects::RecordLastBackup();
    label("lblLastBackup")->setText(modOptions::LongDate(QDate::currentDate()));
}

void frmOptions::cmdCompactNew_Click() {
    if (!modEffects::DBCompact()) return;
    // Stored at once and not with the next save, so the date is kept even if the window is then
    // cancelled. The registry gets the storage form and the label the long form, which
    // exchangeSettings can turn back into a day.
    modGlobals::Registry().LastCompact(modOptions::StoredDay(QDate::currentDate()));
    label("lblLastCompaction")->setText(modOptions::LongDate(QDate::currentDate()));
}

void frmOptions::cmdGetDatabaseFile_Click() {
    // The second button, Cancel, is the default, so pressing Enter without reading changes
    // nothing.
    if (MsgBox(QStringLiteral("You should only change this setting if you are certain the file you are going to use match "
                              "the correct file layout."),
               vbOKCancel + vbExclamation + vbDefaultButton2, QStringLiteral("Warning")) != vbOK)
        return;
    const QString chosen = FileDialog::GetOpenFileName(this, QStringLiteral("Pantrova Database"), ProgramFolder(),
                                                       QStringLiteral("Pantrova Database (*.mdb)"));
    // Only the box changes here. The path reaches the settings with Save or Apply, and Cancel
    // forgets it.
    if (!chosen.isEmpty() && QFileInfo::exists(chosen)) box("txtDatabase")->setText(chosen);
}

void frmOptions::cmdPurgeCostHistory_Click() {
    // The stored number of months counts, not the one in the box: a number typed but not yet
    // applied does not move the date named in the question.
    const int months = read([] { return modGlobals::Registry().CostHistoryMonths(); }, 6);
    const QDate cutoff = modOptions::CostHistoryCutoff(QDate::currentDate(), months);
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will delete all of the Item Cost History before ") +
                                       vb::ShortDate(cutoff) + QStringLiteral(", Do you want to continue?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult == vbYes) {
        // The wait cursor is set after the answer, so the question itself appears with the normal
        // pointer. It has to be restored once for each time it is set.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        clsSpendHistory history;
        history.PurgeExpired(2, 0);
        QApplication::restoreOverrideCursor();
    }
    button("cmdPurgeCostHistory")->setEnabled(false);
}

void frmOptions::cmdDeletePalmDatabaseRecords_Click() {
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will delete all of the records currently in the Palm Database. "
                                                  "Do you wish to continue?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete Records"));
    if (modGlobals::MsgResult != vbYes) return;
    // The records are deleted only if the handheld database could be opened, and it is closed
    // again only in that case. The question has No as its default answer.
    if (modListDatabase::OpenListDatabase(Handheld::AddOnFolder())) {
        modListDatabase::DeleteAllRecords();
        modListDatabase::CloseListDatabase();
    }
}

void frmOptions::cmdPurgeNow_Click() {
    // The coupon purge window start-up shows, which lists the expired coupons.
    frmPurge::ShowWindow(modMainWindow::Window());
}

void frmOptions::cmdResetRDADefaults_Click() {
    // The present values go in along with the basis, and the result is written back by index.
    // RdaPreset must therefore return at least one entry for each box, in the order of the page.
    // The new values are stored with the next save.
    QStringList current;
    for (QLineEdit* value : txtRDAValue) current << value->text();
    const QStringList preset = modOptions::RdaPreset(combo("cboRDABasis")->currentText(), current);
    for (int i = 0; i < txtRDAValue.size(); ++i) txtRDAValue.at(i)->setText(preset.at(i));
}

void frmOptions::enableAddEmail() {
    // Both boxes must hold something other than their prompt. The prompts are compared as text, so
    // they have to match those in buildPages and cmdClearEmail_Click.
    const QString name = box("txtMailName")->text(), address = box("txtMailAddress")->text();
    button("cmdAddEmail")->setEnabled(!name.isEmpty() && name != QLatin1String("<Enter Name>") && !address.isEmpty() &&
                                      address != QLatin1String("<Enter Address>"));
}

void frmOptions::cmdAddEmail_Click() {
    // The address goes into the visible list only; saveListFiles writes it when the user saves.
    // Clearing afterwards puts the prompts back and readies the boxes for the next address.
    lvAddresses->ListItems().Add(QString(), box("txtMailName")->text())->SetSubItem(1, box("txtMailAddress")->text());
    cmdClearEmail_Click();
}

void frmOptions::cmdClearEmail_Click() {
    box("txtMailName")->setText(QStringLiteral("<Enter Name>"));
    box("txtMailAddress")->setText(QStringLiteral("<Enter Address>"));
    box("txtMailName")->setFocus();
    button("cmdAddEmail")->setEnabled(false);
}

void frmOptions::updateMailCaption() {
    // A server "smtp" and an account "me" give "Mail Server (smtp@me)". wordsBeside cuts this
    // title at the first " (" to get the bare name back, so a change of the bracket here must be
    // followed there.
    frMailServer->setTitle(QStringLiteral("Mail Server (") + box("txtMailServer")->text() + QLatin1Char('@') +
                           box("txtMailAccount")->text() + QLatin1Char(')'));
}

void frmOptions::LoadFaxNumbers() {
    const bool hasFax = modOptions::HasFaxPrinter(PrinterNames ? PrinterNames() : QStringList());
    // Without a fax printer the fax controls go off together and the store list is not read at
    // all. The names must be present in m_controls, since the result is used without a test.
    for (const char* name : {"txtFaxName", "cboFaxNumber", "cmdAddFax", "chkUseAsDefaultFax", "cboDefaultFaxDevice"})
        m_controls.value(QLatin1String(name))->setEnabled(hasFax);
    if (!hasFax) return;
    QComboBox* store = combo("cboFaxNumber");
    // Clearing an editable combo box also empties its text, so the text is kept aside and put back
    // after the list has been filled. This is how a loaded or typed store name survives.
    const QString shown = store->currentText();
    // The previous state is restored at the end instead of false, so a call during a load does not
    // switch the text handlers back on too early.
    const bool wasLoading = m_loading;
    m_loading = true;
    store->clear();
    try {
        store->addItems(modOptions::FaxStoreNames());
    } catch (const std::exception& e) {
        // An error while reading the names is shown but goes no further, so the text and the
        // m_loading flag are still restored below.
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurring in Option.LoadFaxNumbers)"));
    }
    store->setEditText(shown);
    m_loading = wasLoading;
}

void frmOptions::cmdAddFax_Click() {
    // The dialog deletes itself on close.
    auto* dialog = new frmNewFaxNumber(this);
    // The new number starts with the store named in the box, so the user need not choose it again.
    dialog->DefaultStore(combo("cboFaxNumber")->currentText());
    modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modal, this);
    check("chkUseAsDefaultFax")->setChecked(false);
    // Read again so that a store which has just received a number can appear in the list.
    LoadFaxNumbers();
}

void frmOptions::LoadRecipeCategories() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QComboBox* category = combo("cboDrinkCategory");
    const QString shown = category->currentText();
    // Keeps the text handler from starting the auto-completion while names are added and the text
    // is put back.
    m_loading = true;
    try {
        // Names already in the box are skipped, so filling it again does not produce doubles. An
        // error ends the filling, but the names added so far stay, and the text and the cursor are
        // restored all the same.
        for (const QString& name : modOptions::RecipeCategoryNames())
            if (NameFind::InBox(category, name) < 0) category->addItem(name);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Options.LoadRecipeCategories"));
    }
    category->setEditText(shown);
    m_loading = false;
    QApplication::restoreOverrideCursor();
}

void frmOptions::cmdAddToDictionary_Click() {
    // The stored path is used, not the one in the text box; a path just typed takes effect here
    // after Save or Apply.
    const QString path = read([] { return modGlobals::Registry().DictionaryPath(); }, QString());
    // A word as a name is stored: without the blanks at its ends, and blanks alone never.
    const QString word = modVerify::TypedName(box("txtNewDictionaryWord")->text());
    if (word.isEmpty()) return;
    // One word to a line, ended by CR LF and encoded as UTF-8, so words with accents take more
    // than one byte per letter.
    const QByteArray line = (word + QStringLiteral("\r\n")).toUtf8();
    // Tested before appending, so a wrong path brings a message and no attempt to write there.
    if (path.isEmpty() || !QFile::exists(path)) {
        MsgBox(QStringLiteral("The specified Dictionary file is either missing, currupt or in use."), vbInformation,
               QStringLiteral("Notice"));
        return;
    }
    // A file that is there but cannot take the word says why, in the system's words.
    if (const QString why = WholeFile::Append(path, line); !why.isEmpty()) {
        MsgBox(QStringLiteral("The word could not be added to the dictionary ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" (") + why + QStringLiteral(")."),
               vbExclamation, QStringLiteral("Notice"));
        return;
    }
    // Only a word that was written is cleared. After a failure it stays in the box, so the user
    // can try again without retyping.
    box("txtNewDictionaryWord")->clear();
    box("txtNewDictionaryWord")->setFocus();
}

void frmOptions::cmdEditDictionary_Click() {
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will cause a program other than Pantrova to be executed. Do you wish "
                                                  "to continue?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Continue"));
    if (modGlobals::MsgResult != vbYes) return;
    // The desktop's editor for text files, given the path as one argument.
    const QString path = read([] { return modGlobals::Registry().DictionaryPath(); }, QString());
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void frmOptions::cmdGetDictionaryPath_Click() {
    const QString chosen = FileDialog::GetOpenFileName(this, QStringLiteral("Dictionary File"), ProgramFolder(),
                                                       QStringLiteral("Dictionary Files (*.dic)"));
    if (chosen.isEmpty()) return;
    clsRegistry& reg = modGlobals::Registry();
    if (!QFileInfo::exists(chosen)) {
        MsgBox(QStringLiteral("That Dictionary file does not exist."), vbExclamation, QStringLiteral("Missing File"));
        // A file that is not there switches the spell check off at once, without waiting for a
        // save, and empties the path box.
        reg.SpellCheckAvailable(false);
        box("txtDictionaryPath")->clear();
        return;
    }
    if (read([&] { return reg.SpellCheckAvailable(); }, false)) return;
    // The word list and the flag take effect immediately, while the path waits in the box until
    // Save or Apply stores it.
    modMain::LoadWordList(chosen);
    reg.SpellCheckAvailable(true);
    box("txtDictionaryPath")->setText(chosen);
}

void frmOptions::AddTrivialItem(const QString& item) {
    // Shared by loading and by the Add button, so both give a row the same look. The picture is
    // named twice, for the large and the small icon. The row reaches the file only through
    // saveListFiles.
    lvTrivialItems->ListItems().Add(QString(), item, QStringLiteral("Trivial"), QStringLiteral("Trivial"));
}

void frmOptions::cmdAddTrivialItem_Click() {
    // the item as the file will hold it; blanks alone are none
    const QString item = modVerify::TypedName(box("txtTrivialItem")->text());
    if (item.isEmpty()) return;
    AddTrivialItem(item);
    box("txtTrivialItem")->clear();
    box("txtTrivialItem")->setFocus();
}

// Entering these boxes selects their text, so typing replaces it.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    // Selecting waits for the next turn of the event loop, because a mouse click that brings the
    // focus goes on to place the cursor and would undo a selection made right away. The edit is
    // the context of the timer, so nothing is called if it has been deleted meanwhile.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    // The event is never held back here; the box still gets its focus in the normal way.
    return QDialog::eventFilter(watched, event);
}
