#pragma once
// frmSelectStore, "Select Store": the one way other windows ask for a store. The caller names
// its purpose by a mode: 1 opens the aisle-map editor, 2 prints the store's aisle listing,
// 3-5 hand the chosen name back. A typed name need not be a listed store.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

class frmSelectStore : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectStore(QWidget* parent = nullptr);
    ~frmSelectStore() override;

    // Shows a fresh picker modally, owned by the main window. The chosen name for modes 3, 4
    // and 5; "" for Cancel, the close box, and modes 1 and 2 (which do their work themselves).
    static QString GetStoreName(int mode);

    // Sets the instruction for the mode and remembers it for Select.
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    QString SelectedStore() const { return m_selected; }

    QLabel* lblInstructions = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboStoreName = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cboStoreName_Change();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    void LoadStoreNames();

    int m_mode = 0;
    QString m_selected;
    bool m_completing = false;
};
