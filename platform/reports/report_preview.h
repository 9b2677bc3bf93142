#pragma once
// The report's preview window: the pages as they will print, with Print, Export, zoom and page
// buttons. It owns the report it shows; closing it ends the report's life.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace report {

class Report;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Report* report, QWidget* owner);
    ~PreviewWindow() override;

    Report* report() const { return m_report; }
    QPrintPreviewWidget* preview() const { return m_preview; }
    int pageCount() const;

public slots:
    void printReport();
    void exportReport();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void paint(QPrinter* printer);
    void updatePageLabel();

    QPointer<Report> m_report;
    QPrinter* m_printer = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_pageLabel = nullptr;
};

}  // namespace report
