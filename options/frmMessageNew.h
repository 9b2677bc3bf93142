#pragma once
// The new-message window: a subject, a text, an optional day picked on a month calendar and
// the kind (message or reminder); "&Add" stores it and adds its row to the message centre.
#include <QDialog>
#include <QString>

#include <memory>

class ClsEditText;
class QAction;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

class frmMessageNew : public QDialog {
    Q_OBJECT
public:
    explicit frmMessageNew(QWidget* parent = nullptr);
    ~frmMessageNew() override;

    // The main window's "&New Message": opens the window modal, with the opening effect.
    static void ShowNew(QWidget* owner);

    // The text stored for a picked day (yyyy-MM-dd, or "None" without one) and shown for it.
    QString DateText() const { return m_dateText; }
    int MessageType() const { return m_type; }
    static QString LongDate(const QDate& day);  // "dddd, mmm d yyyy": Wednesday, Jan 31 2024
    // The body "&Add" stores for a typed text: the untouched placeholder, trimmed, is "(None)".
    static QString BodyToStore(const QString& text);

    QLabel* lblMessageHeader = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    QLabel* lblDate = nullptr;
    QPushButton* cmdAddMessage = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QToolBar* tbEditor = nullptr;
    // The toolbar's buttons by key ("Close", "Email", "Cut", ..., "Type"), and the two
    // entries of "Type" ("M", "R").
    QAction* Button(const QString& key) const;
    QAction* mnuMarkMessage = nullptr;
    QAction* mnuMarkReminder = nullptr;

    void cmdAddMessage_Click();
    void cmdClose_Click();
    void MonthView1_DateClick(const QDate& day);
    void lblDate_DblClick();
    void tbEditor_ButtonClick(const QString& key);
    void MarkAs(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCaption();

    QString m_dateText = QStringLiteral("None");
    int m_type = 2;
    std::unique_ptr<ClsEditText> m_edit;
};
