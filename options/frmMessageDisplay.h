#pragma once
// Shows one stored message: its subject, its day and its text.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmMessageDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmMessageDisplay(QWidget* parent = nullptr);

    // The main window's "Display": fills the window from a stored message and shows it modal.
    // date is the stored text (a day, or "None").
    static void ShowMessage(QWidget* owner, const QString& title, const QString& date, const QString& body);
    // Fills the window without showing it.
    void Fill(const QString& title, const QString& date, const QString& body);

    QLabel* lblSubjectText = nullptr;
    QLabel* lblDateText = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
};
