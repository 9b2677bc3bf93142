#pragma once
// The one table of type-ahead cases every completing box is tried with: a completion that is
// taken gives the entry exactly as its list holds it; a text typed whole, or typed with the
// offered rest deleted, stays exactly as typed. The rows are built from one entry of the box's
// list (which must hold capitals and be the only entry beginning with its first two letters)
// and run by typing real keys into the box, as a user does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace completiontable {

inline void addColumns() {
    QTest::addColumn<QString>("keys");    // typed into the box
    QTest::addColumn<QString>("finish");  // then: blank-separated "delete", "backspace", "tab", "return", "away"
    QTest::addColumn<QString>("text");    // what the box then holds, and what is stored
}

// Rows for an entry such as "FLAN, CARAMEL CUSTARD, DRY MIX": the typed letters in another
// letter case than the list's.
inline void addRows(const QString& entry) {
    const QString lower = entry.toLower();
    const QString start = lower.left(2);
    const QString mixed = entry.left(1).toUpper() + lower.mid(1);
    QTest::newRow("Tab takes the entry") << start << "tab" << entry;
    QTest::newRow("Return takes the entry") << start << "return" << entry;
    QTest::newRow("a click away takes the entry") << start << "away" << entry;
    QTest::newRow("typed on over the offer, Tab") << lower.left(3) << "tab" << entry;
    QTest::newRow("Backspace offers again, Tab") << lower.left(3) << "backspace tab" << entry;
    QTest::newRow("capitals typed, Tab") << mixed.left(2) << "tab" << entry;
    QTest::newRow("typed whole, Tab") << lower << "tab" << lower;
    QTest::newRow("typed whole, Return") << mixed << "return" << mixed;
    QTest::newRow("typed whole, click away") << lower << "away" << lower;
    QTest::newRow("rest deleted, Tab") << start << "delete tab" << start;
    QTest::newRow("rest deleted, Return") << mixed.left(2) << "delete return" << mixed.left(2);
    QTest::newRow("rest deleted, click away") << start << "delete away" << start;
    QTest::newRow("typed past every entry") << lower + "x" << "tab" << lower + "x";
}

// Types the keys into the box from an empty text, then finishes as the row says; `away` is a
// widget of the same window that a click away gives the focus to.
inline void type(QComboBox* box, QWidget* away, const QString& keys, const QString& finish) {
    QWidget* window = box->window();
    QApplication::setActiveWindow(window);
    box->setFocus(Qt::MouseFocusReason);
    QLineEdit* edit = box->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
    for (const QString& step : finish.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("delete"))
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (step == QLatin1String("backspace"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (step == QLatin1String("tab"))
            QTest::keyClick(edit, Qt::Key_Tab);
        else if (step == QLatin1String("return"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (step == QLatin1String("away") && away)
            away->setFocus(Qt::MouseFocusReason);
    }
}

}  // namespace completiontable
