// The list editor by keyboard alone: a typed item added by its access key, the list saved by
// Ctrl+S through the list-name dialog, and printed by Ctrl+P through the preview, whose own
// Ctrl+P prints it (to a PDF file where there is no printer).
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

report::PreviewWindow* shownPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible()) return p;
    return nullptr;
}

void typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

}  // namespace

class TestEditorKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    void savedAndPrintedByKeys() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Dairy Farm', '0')");
        SettingsStore::setValue("Settings", "LIST_PREVIEW", "True");
        frmShoppingList* w = frmShoppingList::Instance();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        typeInto(w->cboItem, "Milk");
        typeInto(w->txtQuantity, "2");
        typeInto(w->cboManufacturer, "Dairy Farm");
        typeInto(w->cboSize, "qt");
        typeInto(w->cboItemCategory, "Dairy");
        QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);  // Add to List, clicked as the key's press shows
        QTRY_COMPARE(w->lvShoppingList->ListItems().Count(), 1);
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        QVERIFY(w->ListChanged());

        // Ctrl+S: the list is named in the list-name dialog, by keys too, and saved.
        bool named = false;
        whenModal([&named](QWidget* modal) {
            auto* dialog = qobject_cast<frmShoppingListName*>(modal);
            if (!dialog) return;
            typeInto(dialog->cboListName, "Weekly");
            dialog->chkNoListDate->setFocus();
            QTest::keyClick(dialog->chkNoListDate, Qt::Key_Space);
            snapshot(dialog, "keys-1-listname");
            QVERIFY(dialog->cmdOK->isEnabled());
            QTest::keyClick(dialog, Qt::Key_Return);
            named = true;
        });
        env.answer({vbOK});  // a new list's name is asked about once
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(named);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This list does not exist, do you want to create a new list?"));
        env.clearBoxes();
        QVERIFY(w->ListSaved());
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly' AND ItemName = 'Milk'").toInt(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral(" Shopping List For: Weekly"));
        snapshot(w, "keys-2-editor-saved");

        // Ctrl+P: the saved list in its preview, which prints it by its own Ctrl+P.
        // The offscreen platform has no window manager to hand the activation back as the
        // dialog closes.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        QTRY_VERIFY(shownPreview());
        report::PreviewWindow* preview = shownPreview();
        preview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        const QString pdf = preview->report()->PdfFileName();
        QFile::remove(pdf);
        snapshot(preview, "keys-3-preview");
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        QVERIFY(QFile(pdf).size() > 0);
        QFile::remove(testsupport::keptFolder() + "/pantrova-lists/keys-4-printed.pdf");
        QFile::copy(pdf, testsupport::keptFolder() + "/pantrova-lists/keys-4-printed.pdf");
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().value(0).text));
        preview->close();
    }
};
PANTROVA_TEST(TestEditorKeys)
#include "tst_editorkeys.moc"
