#pragma once
// frmMeasureAbbreviations, "Measure Abbreviations": the table of measure abbreviations in a
// grid; deletes entries and finds the measures recipes use that the table lacks.
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class frmMeasureAbbreviations : public QWidget {
    Q_OBJECT
public:
    explicit frmMeasureAbbreviations(QWidget* parent = nullptr);

    // Opens the window, modeless and owned by the main window, with the opening effect.
    static frmMeasureAbbreviations* ShowAbbreviations();

    void LoadAbbreviations();
    void mnuDeleteAbbr_Click();
    void mnuFindUnlistedAbbr_Click();
    bool changed() const { return m_changed; }
    // The distinct measures the last find asked the table about.
    int existsQueries() const { return m_existsQueries; }

    QTableWidget* flxAbbreviation = nullptr;
    QLineEdit* txtItem = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuNewAbbr = nullptr;
    QAction* mnuEditAbbr = nullptr;
    QAction* mnuDeleteAbbr = nullptr;
    QAction* mnuPrintList = nullptr;
    QAction* mnuLaunchConversions = nullptr;
    QAction* mnuFindUnlistedAbbr = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdClose_Click();
    bool m_changed = false;
    bool m_stop = false;
    bool m_finding = false;
    bool m_closeAsked = false;
    int m_existsQueries = 0;
};
