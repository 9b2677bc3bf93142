/*
 * Runs the website wizard: a tree of six steps on the left, a page for each step on the right, and
 * a clsWebSite object that receives the settings and generates the site. The constructor builds
 * the pages and connects the signals; Load then fills the tree, cookbooks and themes and must
 * succeed before the window opens. Edits and clicks lead to UpdateStepStatus, which marks steps as
 * complete by their image keys. Once all six were complete together, a click in the tree enables
 * Generate, and cmdGenerate_Click hands the entries to the site object. File, folder, colour and
 * text prompts go through replaceable function members.
 */
#include "frmWebsite.h"

#include "core/clsRegistry.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/input/selectall.h"
#include "platform/system/shellopen.h"
#include "platform/files/textfile.h"
#include "platform/input/toolbarkeys.h"
#include "platform/files/wholefile.h"
#include "ui/frmPleaseWait.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const int ImageRole = Qt::UserRole + 1;  // the image key a node shows
const int TagRole = Qt::UserRole + 2;    // a child node's step number
// These prompts are both the opening texts and the test for an untouched box: UpdateStepStatus and
// cmdGenerate_Click compare against them, so text and test change together.
const QString TitleStart = QStringLiteral("<Enter Webite's Title>");
const QString PathStart = QStringLiteral("<Webpage Path>");
const QString ThemeStart = QStringLiteral("- Select A Theme -");
const QString LinkStart = QStringLiteral("Link Title::URL");

// Small drawn images stand in for the image list: a step number, a tick, a cross.
QIcon drawnIcon(const QString& key) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("Complete")) {
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 3);
    } else if (key == QLatin1String("NotComplete")) {
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
    } else if (key.startsWith(QLatin1String("Step"))) {
        p.setBrush(QColor(40, 80, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, key.mid(4));
    }
    return QIcon(pm);
}

// Stores the key beside the icon because a QIcon can't be asked what it shows. NodeImage reads the
// key back, so icons of tree steps must be set through here or the completion check sees an old
// state.
void setImage(QTreeWidgetItem* node, const QString& key) {
    node->setData(0, ImageRole, key);
    node->setIcon(0, drawnIcon(key));
}
}  // namespace

// Qt::Window makes it a window of its own even with a parent. ShowWizard gives it none, so
// WA_DeleteOnClose is what frees it.
frmWebsite::frmWebsite(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmWebsite"));
    setWindowTitle(QStringLiteral("Website Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    modWindowEffects::InstallKeyboardHook();  // for the theme box's completion

    // Callers pass filters as "name|pattern", which is turned into Qt's form: "Web friendly
    // Pictures|*.gif" becomes "Web friendly Pictures (*.gif)". A single closing bracket is added
    // at the end, so a filter may hold just one such pair.
    OpenFileDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, QString(filter).replace(QLatin1Char('|'), QLatin1String(" (")) + ")");
    };
    // Qt's own overwrite question is switched off because Toolbar1_ButtonClick asks it; otherwise
    // the user would be asked twice.
    SaveFileDialog = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getSaveFileName(this, title, folder, QString(filter).replace(QLatin1Char('|'), QLatin1String(" (")) + ")",
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    FolderDialog = [this](const QString& title) { return QFileDialog::getExistingDirectory(this, title); };
    // A cancelled colour dialog returns an invalid QColor, which cmdBGColor_Click tests for.
    ColorDialog = [this](const QString& title) { return QColorDialog::getColor(Qt::white, this, title); };
    // The ok flag tells a cancelled prompt from an empty entry.
    InputBox = [this](const QString& prompt, const QString& title, bool* ok) {
        return QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), ok);
    };

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    tvSteps = new QTreeWidget(this);
    tvSteps->setObjectName(QStringLiteral("tvSteps"));
    tvSteps->setHeaderLabel(QStringLiteral(" Setup Steps"));
    tvSteps->setMinimumWidth(230);
    left->addWidget(tvSteps);
    outer->addLayout(left);

    auto* right = new QVBoxLayout;
    lblStepHeader = new QLabel(QStringLiteral(" Instructions"), this);
    lblStepHeader->setStyleSheet(QStringLiteral("background:#1f3f7f; color:white; font-weight:bold; padding:3px"));
    lblStepInstructions = new QLabel(this);
    lblStepInstructions->setWordWrap(true);
    lblStepInstructions->setMinimumHeight(48);
    right->addWidget(lblStepHeader);
    right->addWidget(lblStepInstructions);

    // The page index equals the step number, with the welcome page at 0, and ShowStep relies on
    // that. The addWidget calls below must therefore keep their order.
    sstWebSetups = new QStackedWidget(this);
    sstWebSetups->setObjectName(QStringLiteral("sstWebSetups"));
    right->addWidget(sstWebSetups, 1);

    // Makes a text box that reports its events to eventFilter, which needs the loss of focus to
    // check the link boxes. The window is the first parent; adding the box to a page's layout
    // later moves it to that page.
    auto lineEdit = [this](const QString& name, const QString& text, bool selectOnFocus = true) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->installEventFilter(this);
        // Each box opens with a prompt or an example: typing replaces it.
        if (selectOnFocus) SelectAll::ReplaceOnTyping(e);
        return e;
    };
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    auto check = [this](const QString& name, const QString& text, bool ticked) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setChecked(ticked);
        return c;
    };

    // page 0: welcome
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* head = new QLabel(QStringLiteral("Setup Wizard"));
        head->setStyleSheet(QStringLiteral("font-size:20pt; font-weight:bold"));
        auto* head2 = new QLabel(QStringLiteral("Webpage"));
        head2->setStyleSheet(QStringLiteral("font-size:14pt"));
        lblGeneralInstructions = new QLabel;
        lblGeneralInstructions->setObjectName(QStringLiteral("lblGeneralInstructions"));
        lblGeneralInstructions->setWordWrap(true);
        Label10 = new QLabel(QStringLiteral("Onto Step One..."));
        Label10->setObjectName(QStringLiteral("Label10"));
        Label10->setStyleSheet(QStringLiteral("color:blue; text-decoration:underline"));
        Label10->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter watches this one, treats a mouse release
        // as a click and changes its colour under the pointer.
        Label10->installEventFilter(this);
        chkHighLightedRequired = check(QStringLiteral("chkHighLightedRequired"), QStringLiteral("High Light the required fields."), false);
        v->addWidget(head);
        v->addWidget(head2);
        v->addWidget(lblGeneralInstructions);
        v->addWidget(Label10);
        v->addStretch();
        v->addWidget(chkHighLightedRequired);
        sstWebSetups->addWidget(page);
    }
    // page 1: general properties
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* general = new QGroupBox(QStringLiteral("General"));
        auto* gf = new QFormLayout(general);
        txtSiteTitle = lineEdit(QStringLiteral("txtSiteTitle"), TitleStart);
        txtKeywords = lineEdit(QStringLiteral("txtKeywords"), QStringLiteral("<Enter Keywords>"));
        gf->addRow(QStringLiteral("Site's Title:"), txtSiteTitle);
        gf->addRow(QStringLiteral("Keywords:"), txtKeywords);
        auto* base = new QGroupBox(QStringLiteral("Base URL"));
        auto* bl = new QVBoxLayout(base);
        // Opens with the example address. As long as that text is unchanged, UpdateStepStatus
        // takes the address as not entered.
        txtURL = lineEdit(QStringLiteral("txtURL"), ExampleURL);
        bl->addWidget(txtURL);
        auto* bg = new QGroupBox(QStringLiteral("Background"));
        auto* bgl = new QGridLayout(bg);
        picBGColor = new QFrame;
        picBGColor->setObjectName(QStringLiteral("picBGColor"));
        picBGColor->setFrameShape(QFrame::Box);
        picBGColor->setFixedSize(40, 20);
        // Without this the frame would not paint the palette colour that cmdBGColor_Click gives
        // it.
        picBGColor->setAutoFillBackground(true);
        cmdBGColor = button(QStringLiteral("cmdBGColor"), QStringLiteral("..."));
        cboBGPicture = new QComboBox;
        cboBGPicture->setObjectName(QStringLiteral("cboBGPicture"));
        cboBGPicture->setEditable(true);
        cboBGPicture->setCompleter(nullptr);
        cmdGetBGPic = button(QStringLiteral("cmdGetBGPic"), QStringLiteral("..."));
        bgl->addWidget(new QLabel(QStringLiteral("Color:")), 0, 0);
        bgl->addWidget(picBGColor, 0, 1);
        bgl->addWidget(cmdBGColor, 0, 2);
        bgl->addWidget(new QLabel(QStringLiteral("Picture")), 1, 0);
        bgl->addWidget(cboBGPicture, 1, 1);
        bgl->addWidget(cmdGetBGPic, 1, 2);
        auto* music = new QGroupBox(QStringLiteral("Music"));
        auto* ml = new QGridLayout(music);
        txtMusicURL = lineEdit(QStringLiteral("txtMusicURL"), QStringLiteral("<Enter Music URL>"));
        cmdGetMusic = button(QStringLiteral("cmdGetMusic"), QStringLiteral("..."));
        cboMusicLoop = new QComboBox;
        cboMusicLoop->setObjectName(QStringLiteral("cboMusicLoop"));
        cboMusicLoop->setEditable(true);
        cboMusicLoop->setCompleter(nullptr);
        cboMusicLoop->addItem(QStringLiteral("Infinite"));
        // Adding the first item to an empty combo box selects it, so the text "None" has to be
        // written after "Infinite" was added.
        cboMusicLoop->setEditText(QStringLiteral("None"));
        SelectAll::ReplaceOnTyping(cboMusicLoop);
        cmdListen = button(QStringLiteral("cmdListen"), QStringLiteral("Listen"));
        // Stays off until txtMusicURL_Change finds an existing .mid file in the box.
        cmdListen->setEnabled(false);
        ml->addWidget(new QLabel(QStringLiteral("URL:")), 0, 0);
        ml->addWidget(txtMusicURL, 0, 1);
        ml->addWidget(cmdGetMusic, 0, 2);
        ml->addWidget(new QLabel(QStringLiteral("Loop:")), 1, 0);
        ml->addWidget(cboMusicLoop, 1, 1);
        ml->addWidget(cmdListen, 1, 2);
        chkPantrovaLink = check(QStringLiteral("chkPantrovaLink"), QStringLiteral("Include a link to the Pantrova Website."), true);
        v->addWidget(general);
        v->addWidget(base);
        v->addWidget(bg);
        v->addWidget(music);
        v->addWidget(chkPantrovaLink);
        v->addStretch();
        sstWebSetups->addWidget(page);
    }
    // page 2: cookbooks
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* box = new QGroupBox(QStringLiteral("Included Cookbooks"));
        auto* bl = new QVBoxLayout(box);
        lvCookbooks = new QTreeWidget;
        lvCookbooks->setObjectName(QStringLiteral("lvCookbooks"));
        lvCookbooks->setRootIsDecorated(false);
        lvCookbooks->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Recipes")});
        // The names (with their specialty) take the room the recipe counts leave.
        lvCookbooks->header()->setStretchLastSection(false);
        lvCookbooks->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        lvCookbooks->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        bl->addWidget(lvCookbooks);
        v->addWidget(box);
        sstWebSetups->addWidget(page);
    }
    // page 3: extra links
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* links = new QGroupBox(QStringLiteral("Extra Links"));
        auto* lf = new QFormLayout(links);
        // The object names and the array count from 0 and the visible labels from 1, so "Link 1:"
        // belongs to txtAddLink[0]. The loop in eventFilter runs over the same five boxes.
        for (int i = 0; i < 5; ++i) {
            txtAddLink[i] = lineEdit(QStringLiteral("txtAddLink_%1").arg(i), LinkStart);
            txtAddLink[i]->setToolTip(QStringLiteral("Enter additional Link information"));
            lf->addRow(QStringLiteral("Link %1:").arg(i + 1), txtAddLink[i]);
        }
        auto* banners = new QGroupBox(QStringLiteral("Banners"));
        auto* bl = new QVBoxLayout(banners);
        // The banner box opens empty, so there is no prompt for typing to replace.
        txtBannerURL = lineEdit(QStringLiteral("txtBannerURL"), QString(), false);
        bl->addWidget(txtBannerURL);
        chkNoLinks = check(QStringLiteral("chkNoLinks"), QStringLiteral("I have no additional links to add."), false);
        v->addWidget(links);
        v->addWidget(banners);
        v->addWidget(chkNoLinks);
        v->addStretch();
        sstWebSetups->addWidget(page);
    }
    // page 4: output folder
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* output = new QGroupBox(QStringLiteral("Output"));
        auto* g = new QGridLayout(output);
        txtWebPagePath = lineEdit(QStringLiteral("txtWebPagePath"), PathStart);
        cmdGetWebpagePath = button(QStringLiteral("cmdGetWebpagePath"), QStringLiteral("..."));
        cmdUseDefaultWebpagePath = button(QStringLiteral("cmdUseDefaultWebpagePath"), QStringLiteral("Use Default Path"));
        g->addWidget(new QLabel(QStringLiteral("Webpages:")), 0, 0);
        g->addWidget(txtWebPagePath, 0, 1);
        g->addWidget(cmdGetWebpagePath, 0, 2);
        g->addWidget(cmdUseDefaultWebpagePath, 1, 1);
        chkOverWriteRecipePages = check(QStringLiteral("chkOverWriteRecipePages"),
                                        QStringLiteral("Over-Write any Recipe pages that have been generated."), true);
        v->addWidget(output);
        v->addWidget(chkOverWriteRecipePages);
        v->addStretch();
        sstWebSetups->addWidget(page);
    }
    // page 5: themes and templates
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        chkPageTransitions = check(QStringLiteral("chkPageTransitions"), QStringLiteral("Use Page transitions."), false);
        frThemes = new QGroupBox(QStringLiteral("Website Themes"));
        frThemes->setObjectName(QStringLiteral("frThemes"));
        auto* tf = new QFormLayout(frThemes);
        cboTheme = new QComboBox;
        cboTheme->setObjectName(QStringLiteral("cboTheme"));
        cboTheme->setEditable(true);
        cboTheme->setInsertPolicy(QComboBox::NoInsert);
        cboTheme->setCompleter(nullptr);  // the program's own completion, below
        cboTheme->setEditText(ThemeStart);
        SelectAll::ReplaceOnTyping(cboTheme);
        cboTheme->installEventFilter(this);
        chkBuildUsingTheme = check(QStringLiteral("chkBuildUsingTheme"), QStringLiteral("Build Website using selected theme."), false);
        chkBuildUsingTheme->setEnabled(false);
        tf->addRow(QStringLiteral("Theme:"), cboTheme);
        tf->addRow(chkBuildUsingTheme);
        frTemplates = new QGroupBox(QStringLiteral("Template Files"));
        frTemplates->setObjectName(QStringLiteral("frTemplates"));
        auto* g = new QGridLayout(frTemplates);
        txtRecipeTemplateFile = lineEdit(QStringLiteral("txtRecipeTemplateFile"), QStringLiteral("<Enter Recipe Template>"));
        cmdGetRecipeTemplate = button(QStringLiteral("cmdGetRecipeTemplate"), QStringLiteral("..."));
        txtCookbookTemplate = lineEdit(QStringLiteral("txtCookbookTemplate"), QStringLiteral("<Enter Cookbook Template>"));
        cmdGetCookbookTemplate = button(QStringLiteral("cmdGetCookbookTemplate"), QStringLiteral("..."));
        cmdSaveTemplatesAsTheme = button(QStringLiteral("cmdSaveTemplatesAsTheme"), QStringLiteral("&Save as Theme ..."));
        g->addWidget(new QLabel(QStringLiteral("Recipe Template File:")), 0, 0);
        g->addWidget(txtRecipeTemplateFile, 0, 1);
        g->addWidget(cmdGetRecipeTemplate, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Cookbook Template File:")), 1, 0);
        g->addWidget(txtCookbookTemplate, 1, 1);
        g->addWidget(cmdGetCookbookTemplate, 1, 2);
        g->addWidget(cmdSaveTemplatesAsTheme, 2, 1);
        v->addWidget(chkPageTransitions);
        v->addWidget(frThemes);
        v->addWidget(frTemplates);
        v->addStretch();
        sstWebSetups->addWidget(page);
    }
    // page 6: introduction
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* intro = new QGroupBox(QStringLiteral("Introduction"));
        auto* il = new QVBoxLayout(intro);
        Toolbar1 = new QToolBar;
        Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
        // The position in this list decides what a button does: Toolbar1_ButtonClick gets the
        // index plus 1 and acts on 1 for Open, 2 for Save and 7 for Delete. Moving an entry means
        // changing the cases there.
        const QList<std::pair<QString, QString>> buttons = {
            {QStringLiteral("Open"), QStringLiteral("Open a file for Introduction")},
            {QStringLiteral("Save"), QStringLiteral("Save Introduction")},
            {QStringLiteral("Undo"), QStringLiteral("Click to Undo changes")},
            {QStringLiteral("Redo"), QStringLiteral("Click to Redo changes")},
            {QStringLiteral("Cut"), QStringLiteral("Cut")},
            {QStringLiteral("Paste"), QStringLiteral("Paste")},
            {QStringLiteral("Delete"), QStringLiteral("Click to Clear")},
            {QStringLiteral("Spell"), QStringLiteral("Spell Check")}};
        for (int i = 0; i < buttons.size(); ++i) {
            QAction* a = Toolbar1->addAction(buttons[i].first);
            a->setObjectName(buttons[i].first);
            a->setToolTip(buttons[i].second);
            // Each connection captures its own copy of the number; a reference to the loop counter
            // would be dead when the button is pressed.
            const int n = i + 1;
            connect(a, &QAction::triggered, this, [this, n] { Toolbar1_ButtonClick(n); });
            ToolbarButtons.append(a);
        }
        ToolbarKeys::Give(Toolbar1, {{"Open", "Ctrl+O"}, {"Save", "Ctrl+S"},  {"Undo", "Ctrl+Z"},  {"Redo", "Ctrl+Shift+Z"},
                                     {"Cut", "Ctrl+X"},  {"Paste", "Ctrl+V"}, {"Delete", "Alt+L"}, {"Spell", "F7"}});
        txtIntroduction = new QTextEdit;
        txtIntroduction->setObjectName(QStringLiteral("txtIntroduction"));
        // Tab moves the focus on, as in every other box: the introduction is plain lines of a web page.
        txtIntroduction->setTabChangesFocus(true);
        // Pasted text loses its formatting at once, so what the box shows is what toPlainText
        // later saves and hands to the site.
        txtIntroduction->setAcceptRichText(false);
        il->addWidget(Toolbar1);
        il->addWidget(txtIntroduction);
        v->addWidget(intro);
        sstWebSetups->addWidget(page);
    }

    chkLaunchSite = check(QStringLiteral("chkLaunchSite"), QStringLiteral("Launch Site when the generation is completed."), true);
    chkLaunchSite->setToolTip(QStringLiteral("Check to have site displayed when generated."));
    cmdGenerate = button(QStringLiteral("cmdGenerate"), QStringLiteral("&Generate"));
    // tvSteps_NodeClick switches it on once the steps are complete.
    cmdGenerate->setEnabled(false);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkLaunchSite);
    bottom->addStretch();
    bottom->addWidget(cmdGenerate);
    bottom->addWidget(cmdCancel);
    right->addLayout(bottom);
    outer->addLayout(right, 1);
    resize(760, 520);

    connect(tvSteps, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvSteps_NodeClick(node); });
    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets
    // these check boxes does not run the handlers.
    connect(chkNoLinks, &QCheckBox::clicked, this, &frmWebsite::chkNoLinks_Click);
    connect(chkHighLightedRequired, &QCheckBox::clicked, this, &frmWebsite::chkHighLightedRequired_Click);
    // itemChanged also reports changes of text, icon and data; ticks are in column 0, so changes
    // in the recipe column are ignored here.
    connect(lvCookbooks, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) lvCookbooks_ItemCheck(lvCookbooks->indexOfTopLevelItem(item));
    });
    // editingFinished comes with Enter and when the box loses the focus, so the address is
    // completed after typing and not in the middle of it.
    connect(txtURL, &QLineEdit::editingFinished, this, &frmWebsite::txtURL_Validate);
    connect(txtWebPagePath, &QLineEdit::editingFinished, this, &frmWebsite::txtWebPagePath_Validate);
    connect(cmdGetBGPic, &QPushButton::clicked, this, &frmWebsite::cmdGetBGPic_Click);
    connect(cmdGetMusic, &QPushButton::clicked, this, &frmWebsite::cmdGetMusic_Click);
    connect(cmdListen, &QPushButton::clicked, this, &frmWebsite::cmdListen_Click);
    connect(cmdGetRecipeTemplate, &QPushButton::clicked, this, &frmWebsite::cmdGetRecipeTemplate_Click);
    connect(cmdGetCookbookTemplate, &QPushButton::clicked, this, &frmWebsite::cmdGetCookbookTemplate_Click);
    connect(cmdBGColor, &QPushButton::clicked, this, &frmWebsite::cmdBGColor_Click);
    connect(txtMusicURL, &QLineEdit::textChanged, this, &frmWebsite::txtMusicURL_Change);
    connect(cmdGetWebpagePath, &QPushButton::clicked, this, &frmWebsite::cmdGetWebpagePath_Click);
    connect(cmdUseDefaultWebpagePath, &QPushButton::clicked, this, &frmWebsite::cmdUseDefaultWebpagePath_Click);
    connect(cboTheme, qOverload<int>(&QComboBox::activated), this, [this](int) { cboTheme_Click(); });
    connect(cboTheme, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty() || text == ThemeStart)
            chkBuildUsingTheme->setEnabled(true);
        else
            modWindowEffects::CompleteComboText(cboTheme, m_themeCompleting);
    });
    connect(chkBuildUsingTheme, &QCheckBox::clicked, this, &frmWebsite::chkBuildUsingTheme_Click);
    connect(cmdSaveTemplatesAsTheme, &QPushButton::clicked, this, &frmWebsite::cmdSaveTemplatesAsTheme_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmWebsite::cmdGenerate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWebsite::cmdCancel_Click);
    connect(txtIntroduction, &QTextEdit::textChanged, this, &frmWebsite::UpdateStepStatus);
    // textEdited reports typing but not setText. Code that fills one of these boxes must call
    // UpdateStepStatus itself or leave the marks to the next click in the tree. The introduction
    // above uses textChanged, which covers both.
    for (QLineEdit* e : {txtSiteTitle, txtURL, txtWebPagePath})
        connect(e, &QLineEdit::textEdited, this, &frmWebsite::UpdateStepStatus);
}

// Pairs with InstallKeyboardHook in the constructor, so it also holds for a wizard that was closed
// before it was shown.
frmWebsite::~frmWebsite() { modWindowEffects::RemoveKeyboardHook(); }

// Creates the site object at first use and returns the same one afterwards. A background colour
// chosen early is kept in it until the site is generated. The window owns it, so the reference
// must not outlive the window.
clsWebSite& frmWebsite::WebSite() {
    if (!m_site) m_site = std::make_unique<clsWebSite>();
    return *m_site;
}

// Returns true once the window is open, which says nothing about a site having been made. A wizard
// whose Load failed is closed unseen, and WA_DeleteOnClose frees it.
bool frmWebsite::ShowWizard() {
    auto* w = new frmWebsite;
    if (!w->Load()) {
        w->close();
        return false;
    }
    modWindowEffects::OpenForm(w);
    return true;
}

// Prepares the welcome page and fills the lists. False means that no wizard should open, because
// the cookbooks could not be read or there are none; a lack of themes is no such reason.
bool frmWebsite::Load() {
    sstWebSetups->setCurrentIndex(0);
    lblGeneralInstructions->setText(
        QStringLiteral("   Outlined to the right are the numbered steps that need to be followed in order to create your "
                       "website.\n\n   This website allow some flexibility but can be easily edited in any HTML editor."));
    // One text for each step, in the order of the tree. ShowStep reads entry step - 1, so the text
    // for step 4 is at index 3.
    StepInstructions = {
        QStringLiteral("Assign any of the general properties that will apply to your website."),
        QStringLiteral("Below is a list of all of the Cookbooks and the number of Recipes in each Cookbook that are in the "
                       "Pantrova database, just check off which Cookbooks you wish to use."),
        QStringLiteral("You can add up to 5 links to your website if you like, just enter them below. Each field must be in "
                       "the 'Link Title::URL' format. The 'Link Title' is the text that will be used for the link on your website. "),
        QStringLiteral("Select the directory on your PC where your Website will be created."),
        QStringLiteral("Your website is constructed using templates which a just HTML documents which you can modify their "
                       "appearence using a webpage editor. A theme is a group of these templates which you can add or remove."),
        QStringLiteral("Enter your introductory message, this will appear on the first page with your list of Cookbooks.")};
    lblStepInstructions->setText(QStringLiteral("Welcome to the Website Setup Wizard!"));
    BuildStepTree();
    if (!LoadCookbooks()) return false;
    LoadThemes();
    return true;
}

// Builds six bold headings with one child each. The child alone carries the step number under
// TagRole, so a click on a heading changes no page. StepChild depends on this shape.
void frmWebsite::BuildStepTree() {
    static const char* const tops[] = {"Step 1: General Properties", "Step 2: Select Cookbooks", "Step 3: Extra Links",
                                       "Step 4: Specify Directory", "Step 5: Themes & Templates", "Step 6: Introduction"};
    static const char* const children[] = {"Assign Website Properties", "Choose Cookbooks for Website", "Add your own links.",
                                           "Designate an output Directory", "Advanced Setup", "Choose an Introduction"};
    tvSteps->clear();
    for (int i = 0; i < 6; ++i) {
        auto* top = new QTreeWidgetItem(tvSteps, {QString::fromUtf8(tops[i])});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setForeground(0, Qt::black);
        setImage(top, QStringLiteral("Step%1").arg(i + 1));
        auto* child = new QTreeWidgetItem(top, {QString::fromUtf8(children[i])});
        child->setForeground(0, QColor(100, 100, 100));
        child->setData(0, TagRole, QString::number(i + 1));
        // These are just the opening marks. The first UpdateStepStatus sets step 6 by whether the
        // introduction has text, so its "Complete" lasts only until then.
        setImage(child, i == 5 ? QStringLiteral("Complete") : QStringLiteral("NotComplete"));
        top->setExpanded(true);
    }
}

// Fills the list with one unticked row for each cookbook. A read error and an empty result both
// end in a message and false, which makes Load fail.
bool frmWebsite::LoadCookbooks() {
    QList<clsWebSite::CookbookEntry> entries;
    try {
        entries = clsWebSite::PublishableCookbooks();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmWebsite.LoadCookbooks"));
        return false;
    }
    if (entries.isEmpty()) {
        MsgBox(QStringLiteral("There are not Cookbooks to build a Website from."), vbExclamation, QStringLiteral("No Cookbooks"));
        return false;
    }
    // Setting icon, data and tick each raise itemChanged, and without the block
    // lvCookbooks_ItemCheck would run several times for every row added.
    const QSignalBlocker block(lvCookbooks);
    for (const auto& entry : entries) {
        auto* row = new QTreeWidgetItem(lvCookbooks, {entry.name + "(" + entry.specialty + ")", QString::number(entry.recipes)});
        row->setIcon(0, modIcons::Picture(QStringLiteral("Cookbook")));
        // The visible text joins name and specialty, as in "Desserts(Sweet)", so the plain name
        // "Desserts" is kept here for cmdGenerate_Click. TagRole holds a name in this list, not a
        // step number.
        row->setData(0, TagRole, entry.name);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    return true;
}

// Without stored themes the box and its check box are disabled; cmdSaveTemplatesAsTheme_Click
// enables them again after the first theme is saved.
void frmWebsite::LoadThemes() {
    bool exists = false;
    const QStringList names = WebSite().ThemeNames(&exists);
    if (!exists) {
        cboTheme->setEnabled(false);
        chkBuildUsingTheme->setEnabled(false);
        return;
    }
    // Filling the box changes its text, which would start the completion. The prompt is written
    // last, because the first added item becomes the current one.
    const QSignalBlocker block(cboTheme);
    cboTheme->addItems(names);
    cboTheme->setEditText(ThemeStart);
}

// A missing node gives an empty key, which is not "Complete", so it counts as unfinished.
QString frmWebsite::NodeImage(const QTreeWidgetItem* node) { return node ? node->data(0, ImageRole).toString() : QString(); }

// Steps count from 1, tree rows from 0. Before the tree is built, or for a number outside 1 to 6,
// the result is null.
QTreeWidgetItem* frmWebsite::StepChild(int step) const {
    QTreeWidgetItem* top = tvSteps->topLevelItem(step - 1);
    return top ? top->child(0) : nullptr;
}

void frmWebsite::SetStepImage(int step, const QString& image) {
    if (QTreeWidgetItem* child = StepChild(step)) setImage(child, image);
}

// Switches text, page and heading together. The step must be from 1 to 6: step 3 takes instruction
// 2 and page 3, while 0, the welcome page, would read before the start of StepInstructions.
void frmWebsite::ShowStep(int step, const QString& header) {
    lblStepInstructions->setText(StepInstructions[step - 1]);
    sstWebSetups->setCurrentIndex(step);
    lblStepHeader->setText(QStringLiteral(" ") + header);
    lblStepHeader->raise();
}

void frmWebsite::tvSteps_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const QString tag = node->data(0, TagRole).toString();
    if (!tag.isEmpty()) {
        ShowStep(tag.toInt(), node->text(0));
        // Step 5 has nothing that must be filled in, so visiting it completes it. This has to come
        // before UpdateStepStatus, or a visit to step 5 as the last one would not count in the
        // same click.
        if (tag == QLatin1String("5")) SetStepImage(5, QStringLiteral("Complete"));
    }
    UpdateStepStatus();
    // Edits can complete the last step, but they leave the button alone; it is enabled by the next
    // click in the tree.
    if (AllStepsComplete) cmdGenerate->setEnabled(true);
}

// Goes to the same page as the first child node, with the top node's text as heading. The step
// marks are not renewed here.
void frmWebsite::Label10_Click() { ShowStep(1, tvSteps->topLevelItem(0)->text(0)); }

// The mark of step 3 follows this check box alone; UpdateStepStatus reads it but does not work it
// out from the link boxes.
void frmWebsite::chkNoLinks_Click() {
    SetStepImage(3, chkNoLinks->isChecked() ? QStringLiteral("Complete") : QStringLiteral("NotComplete"));
    UpdateStepStatus();
}

// Colours the boxes whose text UpdateStepStatus requires. Unticking sets white rather than
// removing the style, so the boxes don't go back to the palette's colour.
void frmWebsite::chkHighLightedRequired_Click() {
    const QString style = chkHighLightedRequired->isChecked() ? QStringLiteral("background-color: rgb(255,255,0)")
                                                              : QStringLiteral("background-color: rgb(255,255,255)");
    txtSiteTitle->setStyleSheet(style);
    txtURL->setStyleSheet(style);
    txtWebPagePath->setStyleSheet(style);
    txtIntroduction->setStyleSheet(style);
}

// Works out steps 1, 2, 4 and 6 from the controls and then reads all six marks. Steps 3 and 5 are
// left as chkNoLinks_Click and tvSteps_NodeClick set them. It can run as often as wanted, since it
// depends on nothing but the current state.
void frmWebsite::UpdateStepStatus() {
    // Without a tree there is nothing to mark, and the signals are connected before Load builds
    // it.
    if (!StepChild(1)) return;
    const QString title = txtSiteTitle->text();
    const QString url = txtURL->text();
    // Both title and address must differ from empty and from their opening texts: the title "My
    // Kitchen" with the example address still untouched leaves the step incomplete.
    SetStepImage(1, !title.isEmpty() && title != TitleStart && !url.isEmpty() && url != ExampleURL ? QStringLiteral("Complete")
                                                                                                   : QStringLiteral("NotComplete"));
    bool ticked = false;
    // Stops at the first ticked row, as one cookbook is enough for step 2.
    for (int i = 0; i < lvCookbooks->topLevelItemCount() && !ticked; ++i)
        ticked = lvCookbooks->topLevelItem(i)->checkState(0) == Qt::Checked;
    SetStepImage(2, ticked ? QStringLiteral("Complete") : QStringLiteral("NotComplete"));
    const QString path = txtWebPagePath->text();
    SetStepImage(4, !path.isEmpty() && path != PathStart ? QStringLiteral("Complete") : QStringLiteral("NotComplete"));
    SetStepImage(6, !txtIntroduction->toPlainText().isEmpty() ? QStringLiteral("Complete") : QStringLiteral("NotComplete"));
    bool all = true;
    for (int step = 1; step <= 6; ++step) all = all && NodeImage(StepChild(step)) == QLatin1String("Complete");
    // The flag is set here and not cleared: once all six steps were complete together, it stays
    // true even if a field is emptied later, although that step loses its tick.
    if (all) AllStepsComplete = true;
}

// Keeps at most 18 cookbooks ticked. It counts the ticked rows from the top and, on reaching a
// nineteenth, takes that row's tick off. The row reported by the signal is not needed, as the
// whole list is counted.
void frmWebsite::lvCookbooks_ItemCheck(int) {
    int ticked = 0;
    for (int i = 0; i < lvCookbooks->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvCookbooks->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked) continue;
        if (++ticked == 19) {
            // Taking the tick off raises itemChanged again, which would call this method from
            // within itself.
            const QSignalBlocker block(lvCookbooks);
            row->setCheckState(0, Qt::Unchecked);
            MsgBox(QStringLiteral("Only up to 18 Cookbooks may be selected"), vbInformation, QStringLiteral("Cookbooks exceeded"));
            break;
        }
    }
    UpdateStepStatus();
}

// Accepts any text with "::" in it, including the untouched example "Link Title::URL". Everything
// else, an empty box too, brings a message and the focus back to the box. The index runs from 0 to
// 4.
bool frmWebsite::txtAddLink_Validate(int index) {
    if (txtAddLink[index]->text().contains(QLatin1String("::"))) return true;
    MsgBox(QStringLiteral("The Link name must be seperated from the URL by '::'."), vbExclamation, QStringLiteral("Missing Seperator"));
    txtAddLink[index]->setFocus();
    return false;
}

QString frmWebsite::WithScheme(const QString& address) {
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return address;
    return QStringLiteral("http://") + address;
}

// The box is written only when something was added, so an address already complete keeps its
// cursor position and undo history.
void frmWebsite::txtURL_Validate() {
    const QString text = WithScheme(txtURL->text());
    if (text != txtURL->text()) txtURL->setText(text);
}

// Offers to create a folder that doesn't exist yet. Empty text, the prompt and existing folders
// pass without a question, and answering No keeps the typed path.
void frmWebsite::txtWebPagePath_Validate() {
    const QString path = txtWebPagePath->text();
    if (path.isEmpty() || path == PathStart || QFileInfo(path).isDir()) return;
    if (MsgBox(path + QStringLiteral(" does not exist, Do you want to create it?"), vbYesNo | vbQuestion,
               QStringLiteral("Create Folder")) != vbYes)
        return;
    const QFileInfo info(path);
    // mkdir makes one level only, so the parent must exist: for Sites/New the folder Sites has to
    // be there already, or the message appears.
    if (!info.absoluteDir().exists() || !QDir().mkdir(path))
        MsgBox(QStringLiteral("Path not found"), vbOKOnly, QStringLiteral("76"));
}

// Shared by the file buttons. The caller gives either a text box or a combo box as target and null
// for the other. A cancelled dialog changes nothing, and a file that doesn't exist brings a
// message and leaves the target alone. missingText follows the path directly, so it has to start
// with a blank.
void frmWebsite::ChooseFile(QLineEdit* line, QComboBox* combo, const QString& title, const QString& filter,
                            const QString& missingText) {
    const QString file = OpenFileDialog(title, filter, ProgramFolder());
    if (file.isEmpty()) return;
    if (!QFileInfo::exists(file)) {
        MsgBox(file + missingText, vbExclamation, QStringLiteral("File Not Found"));
        return;
    }
    // For the music box this also raises textChanged, through which txtMusicURL_Change enables the
    // Listen button.
    if (line) line->setText(file);
    if (combo) combo->setEditText(file);
}

void frmWebsite::cmdGetBGPic_Click() {
    ChooseFile(nullptr, cboBGPicture, QStringLiteral("Background Image"), QStringLiteral("Web friendly Pictures|*.gif"),
               QStringLiteral(" does not exist!"));
}
void frmWebsite::cmdGetMusic_Click() {
    ChooseFile(txtMusicURL, nullptr, QStringLiteral("Select Music"), QStringLiteral("Midi Files|*.mid"),
               QStringLiteral(" does not exist, please select again"));
}
void frmWebsite::cmdGetRecipeTemplate_Click() {
    ChooseFile(txtRecipeTemplateFile, nullptr, QStringLiteral("Select Recipe Template"), QStringLiteral("Pantrova Template|*.rct"),
               QStringLiteral(" does not exist, please select again"));
}
void frmWebsite::cmdGetCookbookTemplate_Click() {
    ChooseFile(txtCookbookTemplate, nullptr, QStringLiteral("Select Cookbook Template"),
               QStringLiteral("Pantrova Template(*.cbt)|*.cbt"), QStringLiteral(" does not exist, please select again"));
}

// Packs the colour with red in the lowest byte and blue in the highest, then writes it in hex
// without leading zeros. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or "80FF"; pure
// blue gives "FF0000". A reader of the text must expect that order and a varying length.
QString frmWebsite::ColorHex(const QColor& colour) {
    const quint32 value = quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
    return QString::number(value, 16).toUpper();
}

// The colour goes to the swatch and straight into the site object, since cmdGenerate_Click does
// not read it from the page. A cancelled dialog leaves both unchanged.
void frmWebsite::cmdBGColor_Click() {
    const QColor colour = ColorDialog(QStringLiteral("Background Color"));
    if (!colour.isValid()) return;
    QPalette pal = picBGColor->palette();
    pal.setColor(QPalette::Window, colour);
    picBGColor->setPalette(pal);
    WebSite().SiteBGColor = ColorHex(colour);
}

// Only an existing local file can be played. The ending is compared with its letter case, so
// "song.mid" enables the button and "SONG.MID" does not.
void frmWebsite::txtMusicURL_Change() {
    const QString file = txtMusicURL->text();
    cmdListen->setEnabled(file.endsWith(QLatin1String(".mid")) && QFileInfo(file).isFile());
}

void frmWebsite::cmdListen_Click() {
    // The desktop's player plays it: no player of our own for a few bars of music.
    const QString file = txtMusicURL->text();
    if (!ShellOpen::Open(file))
        MsgBox(file + QStringLiteral(" could not be played."), vbExclamation, QStringLiteral("Listen"));
}

// Cancelling keeps the old path. setText raises no textEdited, so the mark of step 4 is renewed at
// the next click in the tree.
void frmWebsite::cmdGetWebpagePath_Click() {
    const QString folder = FolderDialog(QStringLiteral("Choose a directory where the Website will be saved."));
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) txtWebPagePath->setText(QDir::toNativeSeparators(folder));
    if (txtWebPagePath->text() == QLatin1String("C:\\Windows\\Desktop"))
        MsgBox(QStringLiteral("You sould probably not use this 'Directory' as it will severly clutter your Desktop."),
               vbInformation, QStringLiteral("Notice"));
}

// Fills in the MyWebsite folder below the program folder without creating it. UpdateStepStatus is
// called by hand because setText does not count as typing.
void frmWebsite::cmdUseDefaultWebpagePath_Click() {
    txtWebPagePath->setText(QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/MyWebsite")));
    UpdateStepStatus();
}

// A file that can't be opened is reported and the present text stays. Otherwise the text is
// replaced, and the change signal renews the mark of step 6.
void frmWebsite::LoadIntroduction(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorReport::Show(file.errorString(), QStringLiteral("frmWebsite.LoadIntroduction"));
        return;
    }
    txtIntroduction->setPlainText(TextFile::Decode(file.readAll()));
}

void frmWebsite::SaveIntroduction(const QString& FileName, const QString&) {
    // Write returns the reason for a failure, or an empty text on success. The reason is passed on
    // as an exception, so a caller has to catch it, as Toolbar1_ButtonClick does.
    const QString why = WholeFile::Write(FileName, txtIntroduction->toPlainText().toUtf8());
    if (!why.isEmpty()) throw std::runtime_error(why.toStdString());
}

void frmWebsite::Toolbar1_ButtonClick(int button) {
    const QString filter = QStringLiteral("Text Files (*.txt)|*.txt");
    try {
        switch (button) {
        case 1: {
            // A cancelled dialog ends the command without a word.
            const QString file = OpenFileDialog(QStringLiteral("Select File"), filter, ProgramFolder());
            if (!file.isEmpty() && QFileInfo::exists(file)) LoadIntroduction(file);
            break;
        }
        case 2: {
            const QString file = SaveFileDialog(QStringLiteral("Select File"), filter, ProgramFolder());
            if (file.isEmpty()) break;
            // The question is asked only for a file that exists; for a new name the first half is
            // already true and the text is saved at once.
            if (!QFileInfo::exists(file) ||
                MsgBox(file + QStringLiteral(" already exists, Over-write it?"), vbYesNo | vbQuestion,
                       QStringLiteral("Over-write")) == vbYes)
                SaveIntroduction(file, txtIntroduction->toPlainText());
            break;
        }
        case 7:
            txtIntroduction->clear();
            break;
        default:
            MsgBox(QStringLiteral("This feature has not been added yet!"));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmWebsite.Toolbar1_ButtonClick"));
    }
}

// Shows the template files of the chosen theme. The buttons are enabled first, so a name without a
// theme leaves the templates open to manual choice; a known theme fills both boxes and locks the
// buttons.
void frmWebsite::cboTheme_Click() {
    cmdSaveTemplatesAsTheme->setEnabled(true);
    cmdGetCookbookTemplate->setEnabled(true);
    cmdGetRecipeTemplate->setEnabled(true);
    const QString theme = WebSite().GetTheme(cboTheme->currentText().trimmed());
    if (theme.isEmpty()) return;
    // A theme is stored as the cookbook template, "||" and the recipe template: "a.cbt||b.rct"
    // gives a.cbt as first part and b.rct as last. Without the separator both boxes would get the
    // same text.
    const QStringList parts = theme.split(QStringLiteral("||"));
    txtCookbookTemplate->setText(parts.first());
    txtRecipeTemplateFile->setText(parts.last());
    cmdSaveTemplatesAsTheme->setEnabled(false);
    cmdGetCookbookTemplate->setEnabled(false);
    cmdGetRecipeTemplate->setEnabled(false);
}

// Building from a theme makes the separate template files pointless, so their group is disabled
// while the box is ticked. A name that isn't stored brings a message and leaves the group as it
// was.
void frmWebsite::chkBuildUsingTheme_Click() {
    if (WebSite().NameExists(cboTheme->currentText()))
        frTemplates->setEnabled(!chkBuildUsingTheme->isChecked());
    else
        MsgBox(QStringLiteral("That Theme does not exist, Please select again"), vbExclamation, QStringLiteral("Theme doesn't exist"));
}

// Saves the two template files under a new name. Both files must exist before the name is asked
// for, and a duplicate is refused; the theme box is extended only after SaveTheme has succeeded,
// so it lists no theme that wasn't stored.
void frmWebsite::cmdSaveTemplatesAsTheme_Click() {
    for (QLineEdit* e : {txtCookbookTemplate, txtRecipeTemplateFile}) {
        if (!QFileInfo(e->text()).isFile()) {
            MsgBox(e->text() + QStringLiteral(" is missing, please correct file name."), vbExclamation, QStringLiteral("Missing file"));
            return;
        }
    }
    bool ok = false;
    const QString name = InputBox(QStringLiteral("What name do you want to same this theme as?"), QStringLiteral("Save Theme"), &ok);
    // A cancelled or empty name saves nothing.
    if (!ok || name.trimmed().isEmpty()) return;
    if (WebSite().ThemeExists(name, txtCookbookTemplate->text(), txtRecipeTemplateFile->text())) {
        MsgBox(QStringLiteral("That Theme has already been saved, Please correct."), vbExclamation, QStringLiteral("Duplicate Theme"));
        return;
    }
    if (!WebSite().SaveTheme(name, txtCookbookTemplate->text(), txtRecipeTemplateFile->text())) return;
    cboTheme->addItem(name.trimmed());
    // LoadThemes disables both controls when there are no themes yet; with the first one saved
    // they become usable.
    cboTheme->setEnabled(true);
    chkBuildUsingTheme->setEnabled(true);
}

// Fills the site object from the pages and generates the site while a wait window shows the
// progress. The object is the same at each run, so the old values are cleared first. SiteBGColor
// is not among them, because cmdBGColor_Click put it there and nothing here would set it again.
void frmWebsite::cmdGenerate_Click() {
    clsWebSite& site = WebSite();
    site.CookBookTemplate.clear();
    site.RecipeTemplate.clear();
    site.SiteBannerURL.clear();
    site.SiteBaseURL.clear();
    site.SiteIntroduction.clear();
    site.SiteKeywords.clear();
    site.SiteMusic.clear();
    site.SiteMusicLoop.clear();
    site.SiteOutputDirectory.clear();
    site.SiteTitle.clear();
    site.SiteCookbooks.clear();
    site.SiteLinks.clear();
    site.IncludePVLink = false;
    // Off during the run so that a second click can't start another one; it comes back at the end
    // if the wizard is still open.
    cmdGenerate->setEnabled(false);

    frmPleaseWait::ShowWindow();
    frmPleaseWait::SetLoadProcess(QStringLiteral("Beginning Website..."));

    // Only an empty box or the untouched example is left out; addresses may contain "url".
    for (QLineEdit* link : txtAddLink) {
        const QString text = link->text().trimmed();
        if (!text.isEmpty() && text != LinkStart) site.SiteLinks.append(text);
    }
    // The theme counts only when its box is ticked and its name is known. In other cases both
    // template names stay empty, as cleared above.
    if (chkBuildUsingTheme->isChecked()) {
        const QString theme = site.GetTheme(cboTheme->currentText());
        if (!theme.isEmpty()) {
            const QStringList parts = theme.split(QStringLiteral("||"));
            site.CookBookTemplate = parts.first();
            site.RecipeTemplate = parts.last();
        }
    }
    QStringList cookbooks;
    for (int i = 0; i < lvCookbooks->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvCookbooks->topLevelItem(i);
        // Takes the plain name from TagRole and not the visible text with its specialty. The names
        // keep the order of the list.
        if (row->checkState(0) == Qt::Checked) cookbooks.append(row->data(0, TagRole).toString());
    }
    site.SiteOutputDirectory = txtWebPagePath->text();
    // An empty introduction is replaced by "Welcome!", so the site object never gets a blank one
    // from here.
    site.SiteIntroduction = txtIntroduction->toPlainText().isEmpty() ? QStringLiteral("Welcome!") : txtIntroduction->toPlainText();
    site.SiteTitle = txtSiteTitle->text();
    site.SiteCookbooks = cookbooks;
    // WithScheme is applied again so that the result doesn't depend on txtURL_Validate having run;
    // a complete address passes unchanged.
    site.SiteBaseURL = WithScheme(txtURL->text());
    site.IncludePVLink = chkPantrovaLink->checkState() != Qt::Unchecked;
    site.LaunchSite = chkLaunchSite->isChecked();
    site.OverWriteRecipePages = chkOverWriteRecipePages->isChecked();
    site.ShowProgress = [](const QString& text) { frmPleaseWait::SetLoadProcess(text); };
    // Records whether GenerateSite closed the wizard through the callback, in which case the
    // button must not be touched any more.
    bool closed = false;
    // The callback holds a reference to the local variable above. The lines after GenerateSite
    // still use the site object, which this window owns, so closing must not destroy the window
    // before the method returns.
    site.CloseWizard = [this, &closed] {
        closed = true;
        modWindowEffects::CloseForm(this);
    };
    site.GenerateSite();
    // Must be dropped before returning, because the site object lives on while the captured
    // variable ends with this call.
    site.CloseWizard = nullptr;
    frmPleaseWait::Unload();
    if (!closed) cmdGenerate->setEnabled(true);
}

void frmWebsite::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

// Handles what the controls offer no suitable signal for: gaining and losing the focus, and the
// label that acts as a link. The events are passed on to the base class and not swallowed, so the
// watched controls still do their own work.
bool frmWebsite::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Selecting waits until the focus event is over, since the box's own handling of focus and
        // mouse could otherwise undo the selection.
        if (watched == cboTheme) QTimer::singleShot(0, cboTheme->lineEdit(), &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 5; ++i)
            if (watched == txtAddLink[i] && !txtAddLink[i]->text().contains(QLatin1String("::"))) {
                // The check shows a message and moves the focus, so it is put off until the
                // current change of focus is finished. With the window as context, the call is
                // dropped if the window is destroyed first.
                QTimer::singleShot(0, this, [this, i] { txtAddLink_Validate(i); });
            }
        // A typed theme name need not raise the activated signal, so leaving the box looks it up
        // as well.
        if (watched == cboTheme) cboTheme_Click();
    } else if (watched == Label10) {
        if (event->type() == QEvent::MouseButtonRelease) Label10_Click();
        if (event->type() == QEvent::Enter) Label10->setStyleSheet(QStringLiteral("color:red; text-decoration:underline"));
        if (event->type() == QEvent::Leave) Label10->setStyleSheet(QStringLiteral("color:blue; text-decoration:underline"));
    }
    return QWidget::eventFilter(watched, event);
}
