#pragma once
// frmNewStore, "New Store Setup": adds a store with its number of aisles and opens the
// aisle-map editor on it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class frmNewStore : public QDialog {
    Q_OBJECT
public:
    explicit frmNewStore(QWidget* parent = nullptr);
    ~frmNewStore() override;

    // Opens the dialog with the opening effect, modeless, owned by the given window.
    static frmNewStore* ShowWindow(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtStoreName = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtIsleCount = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The aisle box's check as the focus leaves it: "" becomes "0"; a text that is no number
    // is refused with a message.
    bool txtIsleCount_Validate();
    void cmdNext_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    // The aisle text read as a number and rounded, halves to the even neighbour.
    int typedCount() const;
};
