#pragma once
// The diary's food search window: a find box and a details area that folds out. It searches
// nothing yet; Cancel shrinks it away.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace dietally {

class frmSearch : public QDialog {
    Q_OBJECT
public:
    static constexpr int FoldedTwips = 1944;
    static constexpr int DetailsTwips = 3324;
    static constexpr int WidthOpenTwips = 5190;
    static constexpr int TwipsPerPixel = 15;

    explicit frmSearch(QWidget* owner = nullptr);

    // The window's height and width in twips.
    int HeightTwips() const;
    int WidthTwips() const;
    void SetHeightTwips(int twips);
    void SetWidthTwips(int twips);
    bool FoldedOut() const { return m_foldedOut; }

    void cmdDetails_Click();
    void cmdCancel_Click();

    QComboBox* cboFind = nullptr;
    QGroupBox* fraLowest = nullptr;
    QRadioButton* optLowFat = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdDetails = nullptr;

private:
    bool m_foldedOut = false;
    int m_heightTwips = 0, m_widthTwips = 0;
};

}  // namespace dietally
