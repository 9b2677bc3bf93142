// Loaded into a program of the build that a test starts (LD_PRELOAD), where the test cannot
// script the message-box service as it does in its own process: every message box the program
// shows is written to standard error, as "box<TAB>title<TAB>text" (line breaks as "\n"), and
// answered. PANTROVA_BOX_ANSWERS names the buttons to press, in order ("Yes,No"); past them, or
// without it, the box's default button. A modal window named in PANTROVA_BOX_CLOSES
// ("frmRecipeImportErrors") is written as "window<TAB>object name" and closed, as a user who has
// read it would. Standard error is a pipe, so a file-size limit on the
// program does not stop these lines.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class BoxProbe : public QObject {
public:
    BoxProbe() : QObject(qApp) {
        const QString answers = qEnvironmentVariable("PANTROVA_BOX_ANSWERS");
        if (!answers.isEmpty()) m_answers = answers.split(QLatin1Char(','));
        const QString closes = qEnvironmentVariable("PANTROVA_BOX_CLOSES");
        if (!closes.isEmpty()) m_closes = closes.split(QLatin1Char(','));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || m_seen.contains(dialog)) return false;
        m_seen << dialog;
        if (!box) {
            if (!m_closes.contains(dialog->objectName())) return false;
            std::fprintf(stderr, "window\t%s\n", qPrintable(dialog->objectName()));
            std::fflush(stderr);
            QPointer<QDialog> shown(dialog);
            QTimer::singleShot(0, dialog, [shown] {
                if (shown) shown->reject();
            });
            return false;
        }
        // The whole text as asked: a long box moves its later paragraphs out of its label once shown.
        QString text = box->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::fprintf(stderr, "box\t%s\t%s\n", qPrintable(box->windowTitle()), qPrintable(text));
        std::fflush(stderr);
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QPointer<QMessageBox> shown(box);
        QTimer::singleShot(0, box, [shown, answer] {
            if (!shown) return;
            QAbstractButton* press = shown->defaultButton();
            for (QAbstractButton* button : shown->buttons())
                if (!answer.isEmpty() && button->text().remove(QLatin1Char('&')) == answer) press = button;
            if (press)
                press->click();
            else
                shown->close();
        });
        return false;
    }

private:
    QStringList m_answers;
    QStringList m_closes;
    QList<QPointer<QDialog>> m_seen;
};

void install() { qApp->installEventFilter(new BoxProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
