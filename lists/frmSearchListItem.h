#pragma once
// "Search for Item": on which saved lists does an item stand. Every row whose item name holds
// the typed text is listed with its list; "Display List" (or a double click) opens that list in
// the editor. The window shows only its search area until a search finds rows.
#include <QDialog>

class ImageList;
class KeyedList;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class frmSearchListItem : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchListItem(QWidget* parent = nullptr);
    ~frmSearchListItem() override;

    // The opening effect, then shown modeless, owned by the main window.
    static frmSearchListItem* ShowWindow();

    // Window heights (twips) with the search area only, with the results, and while the search
    // box has the focus.
    static constexpr int LoadedHeightTwips = 2172;
    static constexpr int ResultsHeightTwips = 6012;
    static constexpr int SearchingHeightTwips = 2171;

    QLabel* lblInstructions = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboSearchItem = nullptr;
    QCheckBox* chkLimitToCurrent = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblResultHeader = nullptr;
    KeyedList* lvSearchResults = nullptr;
    ImageList* ilIcons = nullptr;
    QMenu* mnuListMenu = nullptr;
    QAction* mnuDisplayList = nullptr;
    QAction* mnuEditList = nullptr;

    void cmdSearch_Click();
    void mnuDisplayList_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The search area keeps its size; a window too short for the results cuts them off below.
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHeightTwips(int twips);
    void cboSearchItem_Change();

    QWidget* m_searchArea = nullptr;
};
