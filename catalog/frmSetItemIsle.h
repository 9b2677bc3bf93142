#pragma once
// frmSetItemIsle, "Set Item Isle": where one product lies in one store, and a way to give it an
// aisle of its own there (an alternate mapping that replaces any earlier one).
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class frmSetItemIsle : public QDialog {
    Q_OBJECT
public:
    explicit frmSetItemIsle(QWidget* parent = nullptr);
    ~frmSetItemIsle() override;

    // Shows the dialog modally for the product in the store (asking for the store with the
    // picker when none is given). "BAD" when cancelled or no store was chosen; after OK "OK",
    // or the chosen store's name when the dialog asked for it.
    static QString SetItemIsle(const QString& itemName, const QString& manufacturer, const QString& store);

    // The dialog for a product and store without showing it.
    void Prepare(const QString& itemName, const QString& manufacturer, const QString& store, bool askedForStore);
    QString Result() const { return m_result; }

    QLabel* lblOldIsle = nullptr;
    QLabel* lblOldOrder = nullptr;
    QComboBox* cboNewIsle = nullptr;
    QLineEdit* txtNewOrder = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdShowItemsInIsle = nullptr;
    QPushButton* cmdHelp = nullptr;

    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void LoadStoreIsleNames();
    void cboNewIsle_Change();

    QString m_store, m_itemName, m_manufacturer, m_category, m_result = QStringLiteral("BAD");
    bool m_askedForStore = false;
    bool m_found = false;
    bool m_completing = false;
};
