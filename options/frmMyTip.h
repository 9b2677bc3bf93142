#pragma once
// The user's own tip of the day: appended to the tips file of the program folder and to the
// tips of the running program.
#include <QDialog>

#include <memory>

class ClsEditText;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

class frmMyTip : public QDialog {
    Q_OBJECT
public:
    explicit frmMyTip(QWidget* parent = nullptr);
    ~frmMyTip() override;

    // The tips file the tip window reads (whatever the letter case of its name), or
    // "TIPOFDAY.txt" in the program folder when there is none yet.
    static QString TipsFile();
    // Appends one tip and CR LF; a file already in Windows-1252 keeps its code page. False when
    // the file cannot be opened or written (why, when given, says why).
    static bool AppendTip(const QString& tip, QString* why = nullptr);

    QPlainTextEdit* txtMyTip = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QToolBar* tbMain = nullptr;
    QAction* Button(const QString& key) const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void tbMain_ButtonClick(const QString& key);

private:
    void enableEditButtons();
    std::unique_ptr<ClsEditText> m_edit;
};
