#pragma once
// "Export Shopping List": saved lists picked with check boxes and sent to the list exchange
// file or to the handheld. "Current List" stands for the rows marked current and is exclusive.
#include <QDialog>

class ImageList;
class KeyedList;
class ListItem;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmShopListExport : public QDialog {
    Q_OBJECT
public:
    explicit frmShopListExport(QWidget* parent = nullptr);
    // Opens a new dialog modeless, owned by the main window, with the opening effect.
    static frmShopListExport* Open();

    void cmdExport_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void optExportToHHDevice_Click();
    void optExportToFile_Click();
    void lvShopLists_ItemCheck(ListItem* item);

    QLabel* lblInstructions = nullptr;
    QLabel* lblHeading = nullptr;
    KeyedList* lvShopLists = nullptr;
    ImageList* imlIcons = nullptr;
    QRadioButton* optExportToHHDevice = nullptr;
    QRadioButton* optExportToFile = nullptr;
    QLabel* imgExport = nullptr;
    QString imgExportKey() const { return m_exportIcon; }
    QCheckBox* chkAutoPurgeUnpurchased = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The tag of the "Current List" row.
    static constexpr const char* CurrentTag = "Current";

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc is "&Close"

private:
    void LoadShoppingLists();
    bool AnyListChecked();
    void showExportIcon(const QString& key);
    // "<list> has no items to export." for a checked row whose list is empty; True when it has rows.
    bool hasRows(ListItem* row);

    QString m_exportIcon;
    bool m_checking = false;
};
