#pragma once
// Small Meal-Master files written by the tests themselves, and a sink that records what an
// import shows.
#include "rezeptor/clsMealMaster.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mm {
// One ingredient column: quantity in 1-7, unit in 9-10, text from 12.
QString ing(const QString& quantity, const QString& unit, const QString& text);
// Two columns: the second from column 42.
QString two(const QString& left, const QString& right);
// A whole recipe: header, blank line, body lines, end line.
QString recipe(const QString& title, const QStringList& body, const QString& categories = QStringLiteral("Main dish"),
               const QString& servings = QStringLiteral("4"), const QString& end = QStringLiteral("-----"));
// Writes text (lines split at "\n") with the line end and the encoding given.
QString write(const QString& folder, const QString& name, const QString& text, const QByteArray& eol = "\r\n",
              bool windows1252 = false);
}  // namespace mm

class RecordingSink : public ImportSink {
public:
    void ImportStarted(int maximum) override { started = true, this->maximum = maximum; }
    void RecipeStarted(int value, const QString& percent, const QString& title) override {
        values << value;
        percents << percent;
        titles << title;
    }
    void ProcessEvents() override { ++pumps; }
    void ImportFinished() override { finished = true; }
    void ShowProblems(const QVector<ImportProblem>& list) override {
        ++shown;
        problems = list;
    }
    bool started = false, finished = false;
    int maximum = -1, pumps = 0, shown = 0;
    QList<int> values;
    QStringList percents, titles;
    QVector<ImportProblem> problems;
};
