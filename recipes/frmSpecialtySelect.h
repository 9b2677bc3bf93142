#pragma once
// frmSpecialtySelect, "Specialty": the modal picker of a cookbook's specialty. SpecialtyName()
// answers the text chosen or typed when OK was pressed, or "" when the dialog was closed any
// other way.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmSpecialtySelect : public QDialog {
    Q_OBJECT
public:
    explicit frmSpecialtySelect(QWidget* parent = nullptr);
    ~frmSpecialtySelect() override;

    // Shows a fresh picker modally, owned by the main window, and gives its answer.
    static QString SpecialtyName();
    // The answer of this dialog: empty until OK.
    QString Answer() const { return m_answer; }

    // ---- controls
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboSpecialtyName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // ---- handlers
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cboSpecialtyName_Change();

    inline static const QString Placeholder = QStringLiteral("<Enter or Select>");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // What OK accepts: something besides blanks, and not the placeholder.
    bool acceptable() const;

    QString m_answer;
    bool m_completing = false;
};
