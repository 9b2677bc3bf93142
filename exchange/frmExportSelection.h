#pragma once
// "Select Data to Export": the tables that can be exported, each with a description. The
// export itself is not defined yet: OK closes as Cancel does.
#include <QDialog>

class ImageList;
class KeyedList;
class QLabel;
class QPushButton;
class QWidget;

class frmExportSelection : public QDialog {
    Q_OBJECT
public:
    explicit frmExportSelection(QWidget* parent = nullptr);
    // The one shared window, created on first use.
    static frmExportSelection* Instance();

    // Adds the table (or, for an empty name, Recipes and Coupons) to the rows already listed and
    // shows the window modeless, owned by the main window.
    void LoadTables(const QString& tableName, const QString& description);
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblInstructions = nullptr;
    KeyedList* lvTables = nullptr;
    ImageList* ilIcons = nullptr;
    QWidget* picButtons = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
