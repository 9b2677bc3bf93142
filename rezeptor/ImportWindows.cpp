/*
 * Links the import reader to its windows. MakeSink supplies a WindowSink that turns the reader's
 * calls into a progress window and a closing error list; ShowDialog opens the one options dialog.
 * The reader calls ImportStarted first, then RecipeStarted and ProcessEvents while it reads, and
 * ImportFinished before ShowProblems. Both modal paths go through runModal.
 */
#include "ImportWindows.h"

#include "frmRecipeImportErrors.h"
#include "frmRecipeImportOptions.h"
#include "frmRecipeImportProgress.h"
#include "platform/windows/inputhold.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QElapsedTimer>
#include <QProgressBar>

namespace {
// Holds the single options dialog; the QPointer turns null when closing deletes it, which tells
// ShowDialog to create a new one.
QPointer<frmRecipeImportOptions>& dialog() {
    static QPointer<frmRecipeImportOptions> d;
    return d;
}
std::function<void(QDialog*)>& modalHook() {
    static std::function<void(QDialog*)> hook;
    return hook;
}

int runModal(QDialog* window) {
    // With a hook set no event loop starts here: the hook handles the window, and the result is
    // whatever it left there.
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
        RunEventsHoldingInput();
    }
    // A file is read faster than a window can be drawn: the window takes the latest recipe at
    // most every ShowEveryMs (and before each drawing), not every recipe's three changes.
    void RecipeStarted(int value, const QString& percent, const QString& title) override {
        if (!m_progress) return;
        m_pending = {value, percent, title};
        m_waiting = true;
        // The timer is invalid until the first showing, so the first recipe appears at once. With
        // recipes at 0, 10 and 45 ms and no ProcessEvents between, the first and third are shown
        // and the second is overwritten in m_pending.
        if (!m_shown.isValid() || m_shown.elapsed() >= ShowEveryMs) showPending();
    }
    void ProcessEvents() override {
        showPending();
        RunEventsHoldingInput();
    }
    void ImportFinished() override {
        m_progress.reset();
        m_waiting = false;
    }
    void ShowProblems(const QVector<ImportProblem>& problems) override {
        frmRecipeImportErrors errors;
        errors.AddProblems(problems);
        runModal(&errors);
    }

private:
    static constexpr qint64 ShowEveryMs = 40;
    struct Shown {
        int value = 0;
        QString percent, title;
    };
    void showPending() {
        // Leaving early when nothing waits also keeps the timer from restarting, so idle
        // ProcessEvents calls do not delay the next recipe's showing.
        if (!m_progress || !m_waiting) return;
        m_progress->pbImports->setValue(m_pending.value);
        m_progress->lblPercent->setText(m_pending.percent);
        m_progress->lblTitle->setText(m_pending.title);
        m_waiting = false;
        m_shown.start();
    }

    // A QPointer, because the dialog may be deleted while the sink still exists; it is also null
    // when no dialog was given.
    QPointer<QWidget> m_toHide;
    std::unique_ptr<frmRecipeImportProgress> m_progress;
    Shown m_pending;
    bool m_waiting = false;
    QElapsedTimer m_shown;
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
    // A dialog that is still open is reused and may be locked from an earlier call, so an empty
    // cookbook must enable the box again.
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
