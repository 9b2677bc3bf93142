#pragma once
// frmNewBarcode, "Enter Barcode": the modal dialog in which the user types a barcode or reads
// it with a scanner that types into the box. The bars are drawn as the code is typed; OK is
// enabled at 12 numeric characters, and Enter confirms whatever the box holds (a scanner ends
// its input with Enter).
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmNewBarcode : public QDialog {
    Q_OBJECT
public:
    explicit frmNewBarcode(QWidget* parent = nullptr);
    ~frmNewBarcode() override;

    // The code confirmed with OK (or Enter); "" when the user cancels or closes the dialog.
    // The three texts do not change the dialog.
    static QString GetItemBarcode(const QString& productName, const QString& productManufacturer,
                                  const QString& productSize = QString());

    QLabel* lblInstructions = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QLabel* picBarcode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    QString ProductName;
    QString Result;

    void txtBarcode_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
