#pragma once
// frmConvertMeasures, "Measurement Conversion": converts a quantity from one measure to
// another through the conversion chart's factors and shows the result as a sentence.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmConvertMeasures : public QWidget {
    Q_OBJECT
public:
    explicit frmConvertMeasures(QWidget* parent = nullptr);

    // Shows the converter, modeless and owned by the main window, without the opening effect.
    static frmConvertMeasures* ShowConverter();
    // Puts the window, not yet shown, centred on its owner window (the screen when it has
    // none) and whole inside the free area of that screen: a window without a place of its
    // own would otherwise open at the screen's corner, over the owner's menu bar.
    void PlaceOverOwner();

    // The quantity the arrows step from: a number rounded half to even, 0 for text that is
    // no number or no 32-bit whole number.
    static int32_t ArrowQuantity(const QString& text);
    // A quantity with a fraction rewritten as its decimal (" 1.5", " .25"); others unchanged.
    static QString FractionRewrite(const QString& text);

    QComboBox* cboFromUnit = nullptr;
    QComboBox* cboToUnit = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QToolButton* UpDown1Up = nullptr;
    QToolButton* UpDown1Down = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void EnableCalculate();
    void cmdCalculate_Click();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void txtQuantity_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Unit_Change(QComboBox* box);
    // The fraction last typed and the decimal the box shows for it.
    QString m_typedFraction;
    QString m_fractionRewrite;
    bool m_completing = false;
};
