#pragma once
// frmRecipeImageBrowser: thumbnails of every recipe picture, twelve to a page in three rows
// of four. The page shown last is kept for the next opening while the program runs.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

class frmRecipeImageBrowser : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageSize = 12;
    // The size each thumbnail's picture is stretched to (pixels).
    static constexpr int ThumbWidth = 128;
    static constexpr int ThumbHeight = 96;

    explicit frmRecipeImageBrowser(QWidget* parent = nullptr);
    ~frmRecipeImageBrowser() override;

    // Reads the pictures and opens the browser at the remembered page, modeless over the
    // main window; shows a notice and no window when no recipe has a picture.
    static void DisplayImageWindow();

    // The entry of the first thumbnail, kept between openings.
    static int FirstImage;

    // (title, picture file) per recipe with a picture; rebuilt by GetImageArray.
    QList<QPair<QString, QString>> ImageArray;
    bool GetImageArray();
    void ShowImagePage();
    // The file each thumbnail shows ("" when hidden).
    QString ThumbnailFile(int index) const { return m_files[index]; }

    std::array<QLabel*, PageSize> imgRecipe{};
    QLabel* lblIntro = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void imgRecipe_Click(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QString, PageSize> m_files;
};
