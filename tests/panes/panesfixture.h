#pragma once
// Small fixture databases for the main window's panes: recipes, meals, messages and list rows
// written straight into the test database, and helpers to drive a started main window.
#include "tests/support/modalwindow.h"
#include "platform/views/keyeddrag.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class frmMain;
class QWidget;

namespace panes {

// A recipe with ingredient lines written as quantity%%measure%%item.
qint64 addRecipe(const QString& title, const QString& style = QStringLiteral("General"),
                 const QString& cookbook = QStringLiteral("General"), const QStringList& ingredients = {},
                 bool favorite = false);
qint64 addMeal(const QString& name, const QVariant& dates, const QVariant& appetizer = QString(),
               const QVariant& mainCourse = QString(), const QVariant& desert = QString(),
               const QVariant& side1 = QVariant(), const QVariant& side2 = QVariant(),
               const QVariant& side3 = QVariant());
void addMessage(const QString& title, const QString& body, const QString& date, int type, int reminderTime);
void addListRow(const QString& list, const QString& item, const QString& quantity, const QString& size,
                const QString& style, bool current, const QString& recurring = QString());
QVariant scalar(const QString& sql, const QVariantList& params = {});

// A dictionary file where the settings look for it, so start-up shows no box about it.
void writeDictionary(const QString& folder);

// The drag of a recipe node out of the recipe tree.
DragPayload recipeDrag(const QString& title);

// Runs fn once the next modal window is up (the list picker, the week picker).
using testsupport::whenModal;

// Saves a picture of a window for looking at by hand.
void snapshot(QWidget* window, const QString& name);

}  // namespace panes
