#pragma once
// The options dialog: a tree of option pages on the left, the chosen page on the right, and
// Save, Apply, Cancel and Help below. One shared instance; settings are read when it opens
// and written only by Apply and Save (both check every number box first and write nothing
// while one is wrong). The page commands (backup, compaction, purges, dictionary) act at once.
#include "modOptions.h"
#include "platform/data/settingsstore.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class ImageList;
class KeyedList;
class KeyedTree;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TreeNode;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // Opens the one dialog (with the opening effect), modeless and owned by owner; a second
    // call shows the same window.
    static frmOptions* ShowModeless(QWidget* owner);
    // Opens it at the page of a node key ("IV": the inventory page).
    static frmOptions* ShowAtPage(QWidget* owner, const QString& nodeKey);
    // The open dialog, or null.
    static frmOptions* Instance();

    // The printers the fax controls look at (the system's by default); tests set their own.
    static std::function<QStringList()> PrinterNames;

    // Shows the node's page (a page node) and names the node in the header; ignores a node
    // whose tag names no page.
    void tvOptionList_NodeClick(TreeNode* node);
    // Mode 2 loads every setting into its control, Mode 1 writes back those the user changed
    // (after checking every number box: false, with the box's message and the focus in it,
    // when one is wrong), over none changed elsewhere meanwhile without asking, and the items
    // added to or removed from the address book and the trivial items.
    bool LoadSaveSettings(int mode);

    void cmdSave_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    // Page commands.
    void cmdBackupNow_Click();
    void cmdCompactNew_Click();
    void cmdGetDatabaseFile_Click();
    void cmdPurgeCostHistory_Click();
    void cmdDeletePalmDatabaseRecords_Click();
    void cmdPurgeNow_Click();
    void cmdResetRDADefaults_Click();
    void cmdAddEmail_Click();
    void cmdClearEmail_Click();
    void cmdAddFax_Click();
    void cmdAddToDictionary_Click();
    void cmdEditDictionary_Click();
    void cmdGetDictionaryPath_Click();
    void cmdAddTrivialItem_Click();
    void AddTrivialItem(const QString& item);
    void LoadFaxNumbers();
    void LoadRecipeCategories();

    // The checks run when the focus leaves a box (also by Apply and Save).
    bool CheckCouponDays();
    bool CheckCalories();
    bool CheckRdaValue(int index);
    bool CheckMailPassword();
    bool CheckFaxStore();
    bool CheckDrinkCategory();

    // ---- window-level controls
    KeyedTree* tvOptionList = nullptr;
    QStackedWidget* ssOptions = nullptr;
    QLabel* lblHeader = nullptr;
    ImageList* ilIcons = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // ---- every named control of the pages, by name (as the settings and tests find them)
    template <typename T>
    T* control(const QString& name) const {
        return qobject_cast<T*>(m_controls.value(name));
    }
    QCheckBox* check(const QString& name) const;
    QRadioButton* option(const QString& name) const;
    QLineEdit* box(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QLabel* label(const QString& name) const;
    KeyedList* lvAddresses = nullptr;
    KeyedList* lvTrivialItems = nullptr;
    QList<QLineEdit*> txtRDAValue;  // the 18 daily-value boxes in page order
    QGroupBox* frMailServer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptionTree();
    void buildPages();
    QWidget* page(int index);
    void placeHeader(const QString& text);
    void rememberControl(QWidget* w);
    void stepUpDown(QLineEdit* box, int step, int low, int high);
    bool checkAll();
    bool checkNumberBox(QLineEdit* box, int low, int high, const QString& notNumber, const QString& outOfRange,
                        const QString& title, int icon, bool emptyIsZero);
    void failCheck(QWidget* box);
    bool checkEveryBox();
    void enableDependents();
    void updateMailCaption();
    void enableAddEmail();
    void unload(bool effect);
    // The settings of every page into their controls (load) or back (the save routine that
    // m_settings runs); the address book and the trivial items, read and saved as changes.
    void exchangeSettings(bool load);
    void loadListFiles();
    bool saveListFiles();

    QHash<QString, QWidget*> m_controls;
    QHash<QString, QButtonGroup*> m_groups;
    SettingsStore::Loaded m_settings;
    QList<modOptions::Address> m_loadedAddresses;
    QStringList m_loadedTrivialItems;
    QString m_loadedPassword;
    QString m_confirmedPassword;
    bool m_loading = false;
    bool m_closing = false;
    bool m_checkingAll = false;
    static QPointer<frmOptions> s_instance;
};
