#pragma once
// The import dialog: format, cookbook and file, a preview of the file's recipes to choose
// from, favourites, and the start of the import.
#include <QDialog>
#include <QStringList>
#include <functional>

class ImageList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRecipeImportOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int LoadedHeight = 227;   // 3405 twips
    static constexpr int PreviewHeight = 446;  // 6690 twips

    explicit frmRecipeImportOptions(QWidget* parent = nullptr);
    ~frmRecipeImportOptions() override;

    // Presets the cookbook and locks the box (the caller's open cookbook).
    void LockCookbook(const QString& name);
    bool ImportRecipeFile(const QString& recipeFilename = QString(), int recipeFileFormat = 0,
                          bool markRecipesAsFavorites = false, const QStringList* onlyTitles = nullptr);
    QString chosenPath() const;

    // Tests answer the open-file dialog: given filter and title, the path chosen ("" cancels).
    static void setFileChooser(std::function<QString(const QString& filter, const QString& title)> chooser);

    QLabel* lblInstructions;
    QComboBox* cboFileFormat;
    QComboBox* cboExportCookbook;
    QLineEdit* txtImportFile;
    QPushButton* cmdGetFile;
    QCheckBox* chkFavorites;
    QPushButton* cmdPreviewImport;
    QPushButton* cmdBeginImport;
    QPushButton* cmdCancel;
    QLabel* lblRecipeList;
    QTreeWidget* lvPreview;
    QPushButton* cmdSelectAll;
    QPushButton* cmdDeSelectAll;
    ImageList* imlIcons;

private Q_SLOTS:
    void cboFileFormat_Click(int index);
    void cboExportCookbook_Change(const QString& text);
    void cmdGetFile_Click();
    void cmdPreviewImport_Click();
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void lvPreview_ItemCheck(QTreeWidgetItem* item, int column);
    void lvPreview_ColumnClick(int column);
    void cmdBeginImport_Click();
    void cmdCancel_Click();

private:
    void RefreshImportControls();
    QStringList GetRecipeImportCollection() const;

    int m_format = 0;
    bool m_previewMade = false;
    QString m_lastChosen;
    QString m_filter, m_title;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
