#include "ImportWindows.h"

#include "frmRecipeImportErrors.h"
#include "frmRecipeImportOptions.h"
#include "frmRecipeImportProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {
QPointer<frmRecipeImportOptions>& dialog() {
    static QPointer<frmRecipeImportOptions> d;
    return d;
}
std::function<void(QDialog*)>& modalHook() {
    static std::function<void(QDialog*)> hook;
    return hook;
}

int runModal(QDialog* window) {
    if (modalHook()) {
        modalHook()(window);
        return window->result();
    }
    return window->exec();
}

class WindowSink : public ImportSink {
public:
    explicit WindowSink(QWidget* toHide) : m_toHide(toHide) {}
    void ImportStarted(int maximum) override {
        if (m_toHide) m_toHide->hide();
        m_progress = std::make_unique<frmRecipeImportProgress>();
        m_progress->pbImports->setMaximum(maximum);
        m_progress->show();
        QCoreApplication::processEvents();
    }
    void RecipeStarted(int value, const QString& percent, const QString& title) override {
        if (!m_progress) return;
        m_progress->pbImports->setValue(value);
        m_progress->lblPercent->setText(percent);
        m_progress->lblTitle->setText(title);
    }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void ImportFinished() override { m_progress.reset(); }
    void ShowProblems(const QVector<ImportProblem>& problems) override {
        frmRecipeImportErrors errors;
        errors.AddProblems(problems);
        runModal(&errors);
    }

private:
    QPointer<QWidget> m_toHide;
    std::unique_ptr<frmRecipeImportProgress> m_progress;
};
}  // namespace

namespace ImportWindows {

std::unique_ptr<ImportSink> MakeSink(QWidget* dialogToHide) {
    // A caller without windows (a command-line tool) gets the import without them.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<WindowSink>(dialogToHide);
}

void ShowDialog(bool modal, const QString& cookbook) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (!dialog()) {
        dialog() = new frmRecipeImportOptions;
        dialog()->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!cookbook.isEmpty())
        dialog()->LockCookbook(cookbook);
    else
        dialog()->cboExportCookbook->setEnabled(true);
    if (modal) {
        runModal(dialog());
    } else {
        dialog()->show();
    }
}

QWidget* Dialog() { return dialog(); }

void setModalHook(std::function<void(QDialog*)> hook) { modalHook() = std::move(hook); }

}  // namespace ImportWindows
