#pragma once
// Shared helpers of the list windows' tests: list rows written straight into the test database,
// the editor closed between tests, the next modal window, and pictures for looking at by hand.
#include "tests/support/modalwindow.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TestEnv;

namespace listwindows {

void addRow(const QString& list, const QString& item, const QString& quantity, const QString& manufacturer = "Any",
            const QString& size = "each", const QString& style = "Dairy", bool current = false,
            const QString& recurring = QString(), const QString& dates = "None", qint64 couponId = 0);
// The item names each visible report preview shows; the previews are closed.
QList<QStringList> previews();
// Deletes the editor window, so the next test gets a fresh one.
void closeEditor();
// Selects a list by name in the Available Lists window and renames it (newName) or deletes it
// (newName empty), answering its questions.
void changeInAvailableLists(TestEnv& env, const QString& list, const QString& newName);
// Runs fn once the next modal window is up.
using testsupport::whenModal;
// Saves a picture of a window under the temporary folder.
void snapshot(QWidget* window, const QString& name);

}  // namespace listwindows
