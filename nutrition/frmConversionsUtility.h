#pragma once
// frmConversionsUtility, "Conversion Toolbox": the item sizes and their abbreviations beside
// the conversion chart. It writes nothing.
#include <QWidget>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmConversionsUtility : public QWidget {
    Q_OBJECT
public:
    explicit frmConversionsUtility(QWidget* parent = nullptr);

    void LoadItemSizes();
    bool KeepOnTop() const { return m_keepOnTop; }
    // The picture the keep-on-top button shows: 1 kept on top, 2 not.
    int picture() const { return m_picture; }

    QTabWidget* SSTab1 = nullptr;
    QListWidget* lvMissingMeasures = nullptr;
    QTableWidget* flxAbbreviations = nullptr;
    QPushButton* cmdKeepOnTop = nullptr;

private:
    void ShowPicture(int picture);
    bool m_keepOnTop = false;
    int m_picture = 2;
};
