#pragma once
// "ItemCost": shows an item's cost and takes a new one. AdjustCost edits a catalogue item's cost
// (OK also stores it in the catalogue unless "for this List only" is ticked); GetPalmCost asks
// for a cost of the handheld exchange and never changes the catalogue. Both answer the text
// typed; Cancel, Escape and the window frame answer the old cost.
#include "core/LoadedRecord.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmShoppingListEditCost : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListEditCost(QWidget* parent = nullptr);

    static QString GetPalmCost(const QString& oldCost);
    static QString AdjustCost(const QString& manufacturer, const QString& itemName, const QString& size);

    // "$2.49" and "2.49" pass; otherwise "The Cost must be a numeric value." and false.
    bool ValidateCost();

    QLabel* Label1 = nullptr;
    QLabel* lblOldCost = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtNewCost = nullptr;
    QCheckBox* chkOneShot = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QToolButton* cmdCalculator = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdCalculator_Click();

    // The answer of the last call; a test that drives the dialog reads it here.
    static QString LastAnswer() { return answer(); }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static QString& answer();
    void setOldCost(double cost);
    static QString run(frmShoppingListEditCost* w);

    QString m_oldCost;
    bool m_palm = false;
    bool m_done = false;
    QString m_manufacturer, m_itemName, m_size;
    // The product's cost as the prompt shows it: OK writes a changed cost only over this one.
    LoadedRecord m_product;
};
