#pragma once
// "Website Setup": the wizard that describes the recipe web site (title, address, cookbooks,
// links, output folder, theme, introduction) and hands it to clsWebSite to generate. A step
// tree moves between the pages; Generate becomes available once every step is complete.
#include "exchange/clsWebSite.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

class frmWebsite : public QWidget {
    Q_OBJECT
public:
    inline static const QString ExampleURL = QStringLiteral("http://www.example.com");

    explicit frmWebsite(QWidget* parent = nullptr);
    ~frmWebsite() override;

    // Opens the wizard modeless, owned by the main window; false when there was nothing to
    // publish (or the database failed) and the wizard closed instead.
    static bool ShowWizard();
    // The load sequence; false when the wizard must close without showing its pages.
    bool Load();

    // ---- the dialogs, replaceable by tests (the default ones are the desktop's)
    std::function<QString(const QString& title, const QString& filter, const QString& folder)> OpenFileDialog;
    std::function<QString(const QString& title, const QString& filter, const QString& folder)> SaveFileDialog;
    std::function<QString(const QString& title)> FolderDialog;
    std::function<QColor(const QString& title)> ColorDialog;  // invalid when cancelled
    std::function<QString(const QString& prompt, const QString& title, bool* ok)> InputBox;

    // ---- commands
    void tvSteps_NodeClick(QTreeWidgetItem* node);
    void Label10_Click();
    void chkNoLinks_Click();
    void chkHighLightedRequired_Click();
    void lvCookbooks_ItemCheck(int row);
    bool txtAddLink_Validate(int index);
    void txtURL_Validate();
    void txtWebPagePath_Validate();
    void cmdGetBGPic_Click();
    void cmdGetMusic_Click();
    void cmdGetRecipeTemplate_Click();
    void cmdGetCookbookTemplate_Click();
    void cmdBGColor_Click();
    void txtMusicURL_Change();
    // Plays the chosen music file with the desktop's player.
    void cmdListen_Click();
    void cmdGetWebpagePath_Click();
    void cmdUseDefaultWebpagePath_Click();
    void Toolbar1_ButtonClick(int button);  // 1..8, left to right
    void cboTheme_Click();
    void chkBuildUsingTheme_Click();
    void cmdSaveTemplatesAsTheme_Click();
    void cmdGenerate_Click();
    void cmdCancel_Click();
    void UpdateStepStatus();

    // The introduction's file commands.
    void LoadIntroduction(const QString& FileName);
    void SaveIntroduction(const QString& FileName, const QString& Text);

    // A colour as the generator takes it: red in the lowest byte, upper-case hex, no leading zeros.
    static QString ColorHex(const QColor& colour);
    // The base address as handed on: "http://" put in front unless it has a web scheme already.
    static QString WithScheme(const QString& address);

    // The image key ("Complete", "NotComplete", "Step1", ...) a tree node shows.
    static QString NodeImage(const QTreeWidgetItem* node);
    QTreeWidgetItem* StepChild(int step) const;  // 1..6

    bool AllStepsComplete = false;
    clsWebSite& WebSite();

    QTreeWidget* tvSteps = nullptr;
    QLabel* lblStepHeader = nullptr;
    QLabel* lblStepInstructions = nullptr;
    QCheckBox* chkLaunchSite = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStackedWidget* sstWebSetups = nullptr;
    // page 0
    QLabel* lblGeneralInstructions = nullptr;
    QLabel* Label10 = nullptr;
    QCheckBox* chkHighLightedRequired = nullptr;
    // page 1
    QLineEdit* txtSiteTitle = nullptr;
    QLineEdit* txtKeywords = nullptr;
    QLineEdit* txtURL = nullptr;
    QFrame* picBGColor = nullptr;
    QPushButton* cmdBGColor = nullptr;
    QComboBox* cboBGPicture = nullptr;
    QPushButton* cmdGetBGPic = nullptr;
    QLineEdit* txtMusicURL = nullptr;
    QPushButton* cmdGetMusic = nullptr;
    QComboBox* cboMusicLoop = nullptr;
    QPushButton* cmdListen = nullptr;
    QCheckBox* chkPantrovaLink = nullptr;
    // page 2
    QTreeWidget* lvCookbooks = nullptr;
    // page 3
    std::array<QLineEdit*, 5> txtAddLink{};
    QLineEdit* txtBannerURL = nullptr;
    QCheckBox* chkNoLinks = nullptr;
    // page 4
    QLineEdit* txtWebPagePath = nullptr;
    QPushButton* cmdGetWebpagePath = nullptr;
    QPushButton* cmdUseDefaultWebpagePath = nullptr;
    QCheckBox* chkOverWriteRecipePages = nullptr;
    // page 5
    QCheckBox* chkPageTransitions = nullptr;
    QGroupBox* frThemes = nullptr;
    QComboBox* cboTheme = nullptr;
    QCheckBox* chkBuildUsingTheme = nullptr;
    QGroupBox* frTemplates = nullptr;
    QLineEdit* txtRecipeTemplateFile = nullptr;
    QPushButton* cmdGetRecipeTemplate = nullptr;
    QLineEdit* txtCookbookTemplate = nullptr;
    QPushButton* cmdGetCookbookTemplate = nullptr;
    QPushButton* cmdSaveTemplatesAsTheme = nullptr;
    // page 6
    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> ToolbarButtons;
    QTextEdit* txtIntroduction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStepTree();
    bool LoadCookbooks();
    void LoadThemes();
    void SetStepImage(int step, const QString& image);
    void ShowStep(int step, const QString& header);
    void ChooseFile(QLineEdit* line, QComboBox* combo, const QString& title, const QString& filter,
                    const QString& missingText);

    std::array<QString, 6> StepInstructions;
    std::unique_ptr<clsWebSite> m_site;
    bool m_themeCompleting = false;
};
