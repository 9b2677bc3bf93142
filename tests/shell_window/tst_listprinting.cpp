// Printing the current list from the Lists menu (by category, for a store with its questions,
// for every store), the product and inventory reports, the fax of the list and the reprint of
// the last report's copy.
#include "catalog/frmSelectStore.h"
#include "catalog/frmStoreIsleSetup.h"
#include "coupons/rptCoupons.h"
#include "coupons/rptExpiredCoupons.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/frmShoppingListFax.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/rptStandard.h"
#include "platform/data/ado.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "platform/data/settingsstore.h"
#include "shell/frmMain.h"
#include "spending/rptListByIsle.h"
#include "tests/support/pdfwords.h"
#include "tests/support/testenv.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testregistry.h"
#include "tests/support/unprivileged.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <QTimer>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Bullet = QString(QChar(0x2022));

// Answers the store pickers as they come up, in order: a name is typed and chosen, "" cancels.
class PickerScript : public QObject {
public:
    explicit PickerScript(const QStringList& answers) : m_answers(answers) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* w = qobject_cast<frmSelectStore*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            if (m_used >= m_answers.size()) {
                ++m_used;
                w->reject();
                return;
            }
            const QString answer = m_answers.at(m_used++);
            if (answer.isEmpty()) {
                w->cmdCancel->click();
            } else {
                w->cboStoreName->setEditText(answer);
                w->cmdSelect->click();
            }
        });
        m_timer.start(5);
    }
    int used() const { return m_used; }

private:
    QStringList m_answers;
    int m_used = 0;
    QTimer m_timer;
};

// Print jobs asked for: whether each wanted the print dialog. No job prints (each is cancelled).
struct PrintCapture {
    QList<bool> dialogs;
    PrintCapture() {
        report::PrintService::setSetup([this](QPrinter&, bool showDialog, const QString&) {
            dialogs << showDialog;
            return false;
        });
    }
    ~PrintCapture() { report::PrintService::clearSetup(); }
};

// Print jobs written as PDF files, to the file given or else where the report puts it, on the
// sheet given or else the job's own; the files written and the dialogs asked for are kept.
struct PdfJobs {
    QStringList files;
    QList<bool> dialogs;
    explicit PdfJobs(const QString& file = QString(), std::optional<QPageSize> sheet = std::nullopt) {
        report::PrintService::setSetup([this, file, sheet](QPrinter& printer, bool showDialog, const QString& suggested) {
            dialogs << showDialog;
            if (sheet) printer.setPageSize(*sheet);
            files << (file.isEmpty() ? suggested : file);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(files.last());
            return true;
        });
    }
    ~PdfJobs() { report::PrintService::clearSetup(); }
};

// The file is the name given, "#" in it standing for a store's tag " [8 hex digits]".
bool namedAs(const QString& file, const QString& name) {
    const QString pattern =
        QRegularExpression::escape(name).replace(QStringLiteral("\\#"), QStringLiteral(" \\[[0-9a-f]{8}\\]"));
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(file).hasMatch();
}

QList<report::PreviewWindow*> previews() {
    QList<report::PreviewWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible()) out << p;
    return out;
}

void addRow(TestEnv& env, const QString& list, const QString& store, const QString& item, const QString& style,
            bool current) {
    env.exec(QStringLiteral("INSERT INTO ShopList (Name, Store, ItemName, ItemStyle, IsCurrent) VALUES "
                            "('%1', '%2', '%3', '%4', %5)")
                 .arg(list, store, item, style)
                 .arg(current ? 1 : 0));
}

QString ownershipText(int owned, const QString& store, int total) {
    return QStringLiteral("There are only %1 Item(s) on the 'Current' List for %2 out of %3 Item(s) on the Current "
                          "List.")
               .arg(owned)
               .arg(store)
               .arg(total) +
           CrLf + CrLf +
           QStringLiteral("Would you like to select another Store or Adjust the Items on the 'Current' List?") + CrLf +
           CrLf + " " + Bullet + " Click 'Yes' to select another Store." + CrLf + " " + Bullet +
           " Click 'No' to adjust Items on the 'Current' List." + CrLf + " " + Bullet +
           " Click 'Cancel' to cancel operation.";
}

QString missingText(const QString& store, const QString& categories) {
    return "The following Categories are on the Current Shopping List but are not Mapped to any Isles for " + store +
           ": " + CrLf + CrLf + categories + CrLf + CrLf + "Would you like to modify " + store +
           "'s Isle Mapping or proceed? " + CrLf + CrLf + " " + Bullet + " Press 'Yes' to modify the mapping." + CrLf +
           " " + Bullet + " Press 'No' to proceed as is." + CrLf + " " + Bullet + " Press 'Cancel' to exit printing.";
}

}  // namespace

class TestListPrinting : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        windowfixture::CloseAllButMain();
        QApplication::processEvents();
        report::PrintService::setPrinterNames({});
        modGlobals::LastReportFile.clear();
    }

    // An empty current list never reaches the picker: it offers to set the current list up.
    void emptyCurrentList_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("opened");
        QTest::newRow("Yes opens the current lists") << int(vbYes) << 1;
        QTest::newRow("No ends") << int(vbNo) << 0;
    }
    void emptyCurrentList() {
        QFETCH(int, answer);
        QFETCH(int, opened);
        TestEnv env;
        addRow(env, "Saved", "Depot", "Milk", "Dairy", false);
        frmMain window;
        window.show();
        PickerScript pickers({"Depot"});
        env.clearBoxes();
        env.answer({answer});
        window.mnuListByStore_Click();
        QCOMPARE(pickers.used(), 0);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no Shopping Lists marked as 'Current'. Would you like "
                                                     "to setup the Current List?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Setup Current List?"));
        QCOMPARE(env.boxes()[0].style, int(vbYesNo + vbQuestion));
        QCOMPARE(windowfixture::VisibleCount<frmCurrentShoppingList>(), opened);
    }

    // The ownership question: its exact text; Yes offers the picker again, Cancel or a cancelled
    // picker end without printing, No assigns the rows to the store and prints.
    void ownershipQuestion_data() {
        QTest::addColumn<QStringList>("pickers");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("prints");
        QTest::newRow("cancel") << QStringList{"Depot"} << QList<int>{vbCancel} << 1 << 0;
        QTest::newRow("yes, picker cancelled") << QStringList{"Depot", ""} << QList<int>{vbYes} << 1 << 0;
        QTest::newRow("yes, yes, cancel") << QStringList{"Depot", "Depot", "Depot"}
                                          << QList<int>{vbYes, vbYes, vbCancel} << 3 << 0;
        QTest::newRow("yes, then no adjusts and prints") << QStringList{"Depot", "Depot"} << QList<int>{vbYes, vbNo}
                                                         << 2 << 1;
    }
    void ownershipQuestion() {
        QFETCH(QStringList, pickers);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(int, prints);
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(false);
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Depot", "Eggs", "Dairy", true);
        addRow(env, "Weekly", "Any", "Bread", "Bakery", true);
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'Dairy', 'Isle 1', 1), "
                 "('Depot', 'Bakery', 'Isle 2', 2)");
        frmMain window;
        window.show();
        PrintCapture printed;
        PickerScript script(pickers);
        env.clearBoxes();
        env.answer(answers);
        window.mnuListByStore_Click();
        QCOMPARE(env.boxes().size(), questions);
        for (const MessageBoxRecord& box : env.boxes()) {
            QCOMPARE(box.text, ownershipText(2, "Depot", 3));
            QCOMPARE(box.title, QStringLiteral("Notice"));
            QCOMPARE(box.style, int(vbYesNoCancel + vbQuestion));
        }
        QCOMPARE(printed.dialogs.size(), prints);
        if (prints) {
            // The store list prints after the print dialog; every row now belongs to the store
            // and carries its aisle.
            QCOMPARE(printed.dialogs.first(), true);
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Store = 'Depot' AND IsCurrent = 1").toInt(), 3);
            QCOMPARE(env.cn().Scalar("SELECT ShopIsle FROM ShopList WHERE ItemName = 'Bread'").toString(),
                     QStringLiteral("Isle 2"));
        } else {
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Store = 'Depot'").toInt(), 2);
        }
    }

    // A store that owns every current row is not questioned.
    void ownedListAsksNothing() {
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(false);
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'Dairy', 'Isle 1', 1)");
        frmMain window;
        PrintCapture printed;
        PickerScript script({"depot"});
        env.clearBoxes();
        window.mnuListByStore_Click();
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(printed.dialogs, QList<bool>{true});
    }

    // Categories without an aisle in the store: one alone, two joined by ", "; Yes opens the
    // aisle editor and prints nothing, Cancel ends, No prints with "Not Given" for them.
    void missingCategories_data() {
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<int>("answer");
        QTest::newRow("one, cancel") << "Produce" << "Dairy" << int(vbCancel);
        QTest::newRow("two, cancel") << "" << "Dairy, Produce" << int(vbCancel);
        QTest::newRow("one, yes opens the map") << "Produce" << "Dairy" << int(vbYes);
        QTest::newRow("two, no prints") << "" << "Dairy, Produce" << int(vbNo);
    }
    void missingCategories() {
        QFETCH(QString, mapped);
        QFETCH(QString, listed);
        QFETCH(int, answer);
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(false);
        modGlobals::Registry().HelpFile(env.folder() + "/Larderly.chm");
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Depot", "Apples", "Produce", true);
        if (!mapped.isEmpty())
            env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', '" + mapped +
                     "', 'Isle 4', 4)");
        frmMain window;
        window.show();
        PrintCapture printed;
        PickerScript script({"Depot"});
        env.clearBoxes();
        env.answer({answer});
        window.mnuListByStore_Click();
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes()[0];
        QCOMPARE(box.text, missingText("Depot", listed));
        QCOMPARE(box.title, QStringLiteral("Missing Categories"));
        QCOMPARE(box.style, int(vbYesNoCancel + vbQuestion + vbMsgBoxHelpButton));
        QCOMPARE(box.helpContext, 1114);
        QCOMPARE(box.helpFile, env.folder() + "/Larderly.chm");
        QCOMPARE(printed.dialogs.size(), answer == vbNo ? 1 : 0);
        QCOMPARE(windowfixture::VisibleCount<frmStoreIsleSetup>(), answer == vbYes ? 1 : 0);
        if (answer == vbNo)
            QCOMPARE(env.cn().Scalar("SELECT ShopIsle FROM ShopList WHERE ItemName = 'Milk'").toString(),
                     QStringLiteral("Not Given"));
        else
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE ShopIsle IS NOT NULL").toInt(), 0);
    }

    // Every store named on any list, once, in ascending order, "Any" and stores without a current
    // row included; no question.
    void allStores() {
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(true);
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Any", "Bread", "Bakery", true);
        addRow(env, "Party", "Corner", "Chips", "Snacks", false);
        addRow(env, "Party", "depot", "Salsa", "Snacks", false);
        frmMain window;
        window.show();
        PrintCapture printed;
        env.clearBoxes();
        window.mnuPrintListForAllStores_Click();
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(printed.dialogs.size(), 0);
        QStringList stores;
        for (report::PreviewWindow* p : previews())
            if (auto* r = qobject_cast<rptListByIsle*>(p->report())) stores << r->Store();
        stores.sort(Qt::CaseInsensitive);
        QCOMPARE(stores.size(), 3);
        QCOMPARE(stores[0], QStringLiteral("Any"));
        QCOMPARE(stores[1], QStringLiteral("Corner"));
        QCOMPARE(stores[2].toLower(), QStringLiteral("depot"));
    }

    // Printed at once with no printer, every store's list is a PDF file of its own, named for
    // the store (made safe for a file name), each holding that store's items.
    void allStoresEachToItsOwnFile() {
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(false);
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        addRow(env, "Weekly", "Any", "Bread", "Bakery", true);
        addRow(env, "Party", "Corner/Deli", "Chips", "Snacks", false);
        addRow(env, "Party", "..", "Salsa", "Snacks", false);
        frmMain window;
        window.show();
        // The current-list pane as start-up sets it up: printing reloads it.
        for (const char* column : {"Item", "Quantity", "Size", "Style"})
            window.lvCurrentList->ColumnHeaders().Add(QString::fromLatin1(column));
        env.clearBoxes();
        QStringList files;
        {
            PdfJobs jobs;
            window.mnuPrintListForAllStores_Click();
            files = jobs.files;
        }
        QCOMPARE(env.boxes().size(), 0);
        const QString folder = env.folder() + QStringLiteral("/Shopping List by Isle - ");
        // Names that had to be made safe carry their store's tag.
        const QStringList expected{"__#.pdf", "Any.pdf", "Corner_Deli#.pdf", "Depot.pdf"};
        QCOMPARE(files.size(), expected.size());
        for (int i = 0; i < files.size(); ++i) QVERIFY2(namedAs(files[i], folder + expected[i]), qPrintable(files[i]));
        const auto words = [](const QString& pdf) {
            QStringList out;
            for (const pdfwords::Page& page : pdfwords::Read(pdf))
                for (const pdfwords::Word& w : page.words) out << w.text;
            return out;
        };
        for (const QString& file : files) {
            const QStringList shown = words(file);
            QVERIFY2(shown.contains(QStringLiteral("Printed")), qPrintable(file));
            QCOMPARE(shown.contains(QStringLiteral("Milk")), file.endsWith(QStringLiteral("Depot.pdf")));
            QCOMPARE(shown.contains(QStringLiteral("Bread")), file.endsWith(QStringLiteral("Any.pdf")));
        }
    }

    // Stores whose names come out alike once made safe for a file name, or that are too long for
    // one, still get a PDF file each, all on disk after the run, each holding its own store's
    // items; a long name is shortened to fit a file name and is never taken for a printer fault.
    // One store in two letter cases is one store with one file.
    void allStoresAlikeOrLongNames_data() {
        QTest::addColumn<QStringList>("stores");  // in the order they print (ascending)
        QTest::addColumn<QStringList>("files");   // what follows "Shopping List by Isle - "; "#": " [8 hex digits]"
        const QString e = QStringLiteral("\u00e9");
        QTest::newRow("separators alike") << QStringList{"A/B", "A\\B", "A_B"}
                                          << QStringList{"A_B#.pdf", "A_B#.pdf", "A_B.pdf"};
        QTest::newRow("240 letters") << QStringList{QString(240, 'S')} << QStringList{QString(216, 'S') + "#.pdf"};
        QTest::newRow("240 two-byte letters") << QStringList{e.repeated(240)} << QStringList{e.repeated(108) + "#.pdf"};
        QTest::newRow("long names alike at the start")
            << QStringList{QString(240, 'S') + "1", QString(240, 'S') + "2"}
            << QStringList{QString(216, 'S') + "#.pdf", QString(216, 'S') + "#.pdf"};
        QTest::newRow("ordinary names beside alike ones") << QStringList{"A/B", "A_B", "Depot"}
                                                          << QStringList{"A_B#.pdf", "A_B.pdf", "Depot.pdf"};
    }
    void allStoresAlikeOrLongNames() {
        QFETCH(QStringList, stores);
        QFETCH(QStringList, files);
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(false);
        const QStringList items{"Apples", "Beans", "Carrots"};
        for (int i = 0; i < stores.size(); ++i)
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, Store, ItemName, ItemStyle, IsCurrent) VALUES "
                                            "('Weekly', ?, ?, 'Produce', 1)"),
                             {stores[i], items[i]});
        frmMain window;
        window.show();
        for (const char* column : {"Item", "Quantity", "Size", "Style"})
            window.lvCurrentList->ColumnHeaders().Add(QString::fromLatin1(column));
        env.clearBoxes();
        QStringList written;
        {
            PdfJobs jobs;
            window.mnuPrintListForAllStores_Click();
            written = jobs.files;
        }
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(written.size(), files.size());
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(namedAs(written[i], env.folder() + QStringLiteral("/Shopping List by Isle - ") + files[i]),
                     qPrintable(written[i]));
        QCOMPARE(QSet<QString>(written.cbegin(), written.cend()).size(), written.size());
        for (int i = 0; i < written.size(); ++i) {
            const QFileInfo info(written[i]);
            QVERIFY2(info.isFile(), qPrintable(written[i]));
            QVERIFY(info.fileName().toUtf8().size() <= 255);
            QStringList shown;
            for (const pdfwords::Page& page : pdfwords::Read(written[i]))
                for (const pdfwords::Word& w : page.words) shown << w.text;
            for (int j = 0; j < stores.size(); ++j) QCOMPARE(shown.contains(items[j]), i == j);
        }
    }

    // LIST_PREVIEW chooses a preview owned by the main window or printing at once: the list by
    // category without the print dialog, the reports after it.
    void previewOrPrint_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("previewsShown");
        QTest::addColumn<QList<bool>>("dialogs");
        QTest::newRow("category, preview") << "mnuListByCategory" << true << 1 << QList<bool>{};
        QTest::newRow("category, print") << "mnuListByCategory" << false << 0 << QList<bool>{false};
        QTest::newRow("products, preview") << "mnuPrintProductList" << true << 1 << QList<bool>{};
        QTest::newRow("products, print") << "mnuPrintProductList" << false << 0 << QList<bool>{true};
        QTest::newRow("inventory, preview") << "mnuPrintInventoryReport" << true << 1 << QList<bool>{};
        QTest::newRow("inventory, print") << "mnuPrintInventoryReport" << false << 0 << QList<bool>{true};
    }
    void previewOrPrint() {
        QFETCH(QString, command);
        QFETCH(bool, preview);
        QFETCH(int, previewsShown);
        QFETCH(QList<bool>, dialogs);
        TestEnv env;
        modGlobals::Registry().AlwaysPrintPreview(preview);
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        frmMain window;
        window.show();
        PrintCapture printed;
        env.clearBoxes();
        QVERIFY(window.RunMenuCommand(command));
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(previews().size(), previewsShown);
        if (previewsShown) QCOMPARE(previews().first()->parentWidget(), &window);
        QCOMPARE(printed.dialogs, dialogs);
    }

    // The fax printer is the first whose name holds "fax" in any letter case; none gives the
    // notice with its help topic.
    void faxPrinter_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none") << QStringList{"LaserJet", "Inkjet"} << "";
        QTest::newRow("lower case") << QStringList{"LaserJet", "office fax"} << "office fax";
        QTest::newRow("first wins") << QStringList{"Inkjet", "Home Fax 2", "FAX-3"} << "Home Fax 2";
    }
    void faxPrinter() {
        QFETCH(QStringList, printers);
        QFETCH(QString, chosen);
        TestEnv env;
        modGlobals::Registry().DefaultFaxStore(QString());
        modGlobals::Registry().HelpFile(env.folder() + "/Larderly.chm");
        report::PrintService::setPrinterNames([printers] { return printers; });
        frmMain window;
        window.show();
        env.clearBoxes();
        window.mnuFaxShoppingList_Click();
        QCOMPARE(window.FaxPrinterName, chosen);
        if (chosen.isEmpty()) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("There is no software installed that will allow faxing of documents. For more "
                                    "information on using this feature please click the Help button."));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
            QCOMPARE(env.boxes()[0].style, int(vbInformation + vbMsgBoxHelpButton));
            QCOMPARE(env.boxes()[0].helpContext, 1109);
            QCOMPARE(windowfixture::VisibleCount<frmShoppingListFax>(), 0);
        } else {
            // No default fax store: the fax dialog opens.
            QCOMPARE(env.boxes().size(), 0);
            QCOMPARE(windowfixture::VisibleCount<frmShoppingListFax>(), 1);
        }
    }

    // A default fax store is offered first: Yes faxes the list at once, No opens the dialog.
    void useDefaultFaxStore_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("faxed");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("Yes") << int(vbYes) << 1 << 0;
        QTest::newRow("No") << int(vbNo) << 0 << 1;
    }
    void useDefaultFaxStore() {
        QFETCH(int, answer);
        QFETCH(int, faxed);
        QFETCH(int, dialogs);
        TestEnv env;
        modGlobals::Registry().DefaultFaxStore(QStringLiteral("Corner Market"));
        report::PrintService::setPrinterNames([] { return QStringList{"Fax"}; });
        addRow(env, "Weekly", "Depot", "Milk", "Dairy", true);
        frmMain window;
        window.show();
        PrintCapture printed;
        env.clearBoxes();
        env.answer({answer});
        window.mnuFaxShoppingList_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("You have selected Corner Market as the default Fax Store. Do you wish to use that "
                                "Store? Doing so will fax the 'Current' List to that Store."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Use Default"));
        QCOMPARE(env.boxes()[0].style, int(vbYesNo + vbQuestion));
        // The fax prints without a dialog.
        QCOMPARE(printed.dialogs, QList<bool>(faxed, false));
        QCOMPARE(windowfixture::VisibleCount<frmShoppingListFax>(), dialogs);
    }

    // Reprint: the setting's notice whatever the last copy is, the "cannot be printed" notice
    // without a copy of this run, nothing after a cancelled dialog, and the copy printed on the
    // printer the dialog gave.
    void reprint_data() {
        QTest::addColumn<bool>("keepCopies");
        QTest::addColumn<QString>("lastFile");  // "copy": a copy written in this run
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("dialogAccepted");
        QTest::addColumn<bool>("printed");
        const QString setting = QStringLiteral(
            "Pantrova is not configured to save copies of Reports after they are printed. To use this option click "
            "on the Help button below for instructions on how to set this up.");
        const QString none = QStringLiteral(
            "The last report cannot be printed because either there have been no Reports printed since Pantrova was "
            "started or the Report has been moved or deleted.");
        QTest::newRow("copies off") << false << "copy" << setting << true << false;
        QTest::newRow("no report yet") << true << "" << none << true << false;
        QTest::newRow("copy moved") << true << "gone" << none << true << false;
        QTest::newRow("dialog cancelled") << true << "copy" << "" << false << false;
        QTest::newRow("printed") << true << "copy" << "" << true << true;
    }
    void reprint() {
        QFETCH(bool, keepCopies);
        QFETCH(QString, lastFile);
        QFETCH(QString, notice);
        QFETCH(bool, dialogAccepted);
        QFETCH(bool, printed);
        TestEnv env;
        modGlobals::Registry().SaveReportCopy(keepCopies);
        // A copy of an earlier run on disk does not count.
        const QString copy = env.folder() + "/ShopListByIsle.htm";
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h1>Shopping List by Isle</h1><p>Milk</p></body></html>");
        file.close();
        modGlobals::LastReportFile =
            lastFile == QLatin1String("copy") ? copy : lastFile.isEmpty() ? QString() : env.folder() + "/Gone.htm";
        const QString pdf = env.folder() + "/reprint.pdf";
        int asked = 0;
        report::PrintService::setSetup([&](QPrinter& printer, bool showDialog, const QString&) {
            ++asked;
            if (!showDialog) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return dialogAccepted;
        });
        frmMain window;
        env.clearBoxes();
        window.mnuReprintLastReport_Click();
        report::PrintService::clearSetup();
        if (notice.isEmpty()) {
            QCOMPARE(env.boxes().size(), 0);
            QCOMPARE(asked, 1);
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text, notice);
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
            QCOMPARE(env.boxes()[0].style, int(vbInformation + vbMsgBoxHelpButton));
            QCOMPARE(env.boxes()[0].helpContext, 1151);
            QCOMPARE(asked, 0);
        }
        QCOMPARE(QFile::exists(pdf), printed);
        if (printed) {
            QFile out(pdf);
            QVERIFY(out.open(QIODevice::ReadOnly));
            QVERIFY(out.read(4) == "%PDF");
        }
    }

    // The reprint prints the copy as the report first printed: the same sheets, each word of
    // every page (titles, fields, headings, the footer's notice and "n of m") where it was.
    void reprintAsFirstPrinted_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("coupon list, one page") << "coupons" << 6 << 1;
        QTest::newRow("coupon list, three pages") << "coupons" << 120 << 3;
        QTest::newRow("expired coupons, with a picture") << "expired" << 5 << 1;
        QTest::newRow("standard shopping list") << "standard" << 8 << 1;
    }
    void reprintAsFirstPrinted() {
        QFETCH(QString, which);
        QFETCH(int, rows);
        QFETCH(int, pages);
        TestEnv env;
        modGlobals::Registry().SaveReportCopy(true);
        for (int i = 1; i <= rows; ++i) {
            const QString product = QStringLiteral("Product %1 & <Co>").arg(i, 3, 10, QLatin1Char('0'));
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, "
                                            "Quantity, Category, Store, MarkForPurge) VALUES (?, ?, '12 oz', ?, "
                                            "'2031-05-04', '1', 'Dairy', 'Depot', 1)"),
                             {i % 2 ? QStringLiteral("Acme") : QStringLiteral("O'Brien's"), product,
                              QString::number(0.25 * i, 'f', 2)});
            addRow(env, "Weekly", "Depot", QStringLiteral("Item %1").arg(i), i % 3 ? "Dairy" : "Bakery", true);
        }
        // The first print on A4; the reprint is left to the sheet the copy names.
        const QString first = env.folder() + "/first.pdf", again = env.folder() + "/again.pdf";
        {
            PdfJobs jobs(first, QPageSize(QPageSize::A4));
            if (which == QLatin1String("coupons")) {
                rptCoupons r;
                QVERIFY(r.PrintReport(false));
            } else if (which == QLatin1String("expired")) {
                rptExpiredCoupons r;
                QVERIFY(r.PrintReport(false));
            } else {
                rptStandard r;
                QVERIFY(r.PrintReport(false));
            }
        }
        QVERIFY(QFileInfo(modGlobals::LastReportFile).isFile());
        frmMain window;
        env.clearBoxes();
        {
            PdfJobs jobs(again);
            window.mnuReprintLastReport_Click();
            QCOMPARE(jobs.dialogs, QList<bool>{true});
        }
        QCOMPARE(env.boxes().size(), 0);

        const QVector<pdfwords::Page> printed = pdfwords::Read(first), reprinted = pdfwords::Read(again);
        QCOMPARE(printed.size(), pages);
        QCOMPARE(int(printed.first().size.width()), 595);  // A4
        const QString difference = pdfwords::Difference(printed, reprinted);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // What the pages must hold, so the comparison is not of two empty pages.
        QStringList words;
        for (const pdfwords::Word& w : printed.last().words) words << w.text;
        const QString last = words.join(QLatin1Char(' '));
        QVERIFY2(last.contains(QStringLiteral("Printed with Pantrova")), qPrintable(last));
        QVERIFY2(last.contains(QStringLiteral("%1 of %1").arg(pages)), qPrintable(last));
        if (which != QLatin1String("standard"))
            QVERIFY2(last.contains(QStringLiteral("Product %1 & <Co>").arg(rows, 3, 10, QLatin1Char('0'))), qPrintable(last));
    }

    // A copy that is not one the reports wrote is damaged part way: nothing of it is taken for
    // a page, and it prints as a document.
    void reprintDamagedCopy() {
        TestEnv env;
        modGlobals::Registry().SaveReportCopy(true);
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity) "
                                        "VALUES ('Acme', 'Milk', '0.50', 'Never', '1')"));
        {
            PdfJobs jobs(env.folder() + "/first.pdf");
            rptCoupons r;
            QVERIFY(r.PrintReport(false));
        }
        QFile copy(modGlobals::LastReportFile);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QByteArray html = copy.readAll();
        html.replace("left:", "left:x");
        QVERIFY(copy.resize(0));
        copy.write(html);
        copy.close();
        QVERIFY(!report::ReadHtmlCopy(QString::fromUtf8(html)));
        const QString again = env.folder() + "/again.pdf";
        frmMain window;
        env.clearBoxes();
        {
            PdfJobs jobs(again);
            window.mnuReprintLastReport_Click();
        }
        QCOMPARE(env.boxes().size(), 0);
        QVERIFY(!pdfwords::Read(again).isEmpty());
    }

    // A reprint that cannot be written says why, as every print does, and leaves nothing in the
    // folder: a folder it may not write, one that is not there, a disk that fills part way. The
    // copy the reports wrote prints as pages, any other page as a document.
    void reprintThatCannotBeWritten_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("reportCopy");
        QTest::addColumn<QString>("said");  // "%1": the folder
        const QString folder = QStringLiteral("The folder \"%1\" cannot be written (");
        QTest::newRow("read-only folder, report copy") << "read-only" << true << folder + "Permission denied).";
        QTest::newRow("read-only folder, other page") << "read-only" << false << folder + "Permission denied).";
        QTest::newRow("no such folder, report copy") << "missing" << true << folder + "No such file or directory).";
        // The reason named, as for every printout.
        const QString cut = "Path/File access error (" + toldWriteError(EFBIG) + ") (Occurred in ";
        QTest::newRow("full disk, report copy") << "full" << true << cut;
        QTest::newRow("full disk, other page") << "full" << false << cut;
    }
    void reprintThatCannotBeWritten() {
        QFETCH(QString, where);
        QFETCH(bool, reportCopy);
        QFETCH(QString, said);
        TestEnv env;
        modGlobals::Registry().SaveReportCopy(true);
        if (reportCopy) {
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity) "
                                            "VALUES ('Acme', 'Milk', '0.50', 'Never', '1')"));
            PdfJobs jobs(env.folder() + "/first.pdf");
            rptCoupons r;
            QVERIFY(r.PrintReport(false));
        } else {
            const QString copy = env.folder() + "/Page.htm";
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body><h1>Shopping List by Isle</h1><p>Milk</p></body></html>");
            file.close();
            modGlobals::LastReportFile = copy;
        }
        const QString folder = env.folder() + (where == QLatin1String("missing") ? "/gone" : "/out");
        if (where != QLatin1String("missing")) QVERIFY(QDir().mkpath(folder));
        frmMain window;
        env.clearBoxes();
        {
            PdfJobs jobs(folder + "/again.pdf");
            std::optional<AsUnprivilegedUser> unprivileged;
            if (where == QLatin1String("read-only")) {
                // Only the folder printed into is closed to the unprivileged user: the copy and
                // the settings are open to everyone.
                const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                      QFile::ExeOther;
                for (const QString& path : {env.folder(), modGlobals::LastReportFile,
                                            QFileInfo(SettingsStore::fileName()).absolutePath(),
                                            SettingsStore::fileName()})
                    if (QFileInfo::exists(path)) QVERIFY(QFile::setPermissions(path, everyone));
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
                unprivileged.emplace(true);
                if (!unprivileged->effective()) QSKIP("root keeps its right to write every file here");
            }
            // A disk that fills: no file of this process may grow past a few hundred bytes.
            FileSizeLimit disk(where == QLatin1String("full") ? 300 : 0);
            window.mnuReprintLastReport_Click();
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(box.text.contains(said.arg(folder)), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("(Occurred in frmMain.mnuReprintLastReport_Click)")), qPrintable(box.text));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Without a printer a print becomes a PDF file: the status line names it and its folder.
    void statusLineNamesThePrintout() {
        if (report::PrintService::HasPrinter()) QSKIP("a printer is installed here");
        TestEnv env;
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity) "
                                        "VALUES ('Acme', 'Milk', '0.50', 'Never', '1')"));
        frmMain window;
        window.SetStatusPanelText(1, QString());
        const QString pdf = env.folder() + "/Coupons.pdf";
        {
            PdfJobs jobs(pdf);
            rptCoupons r;
            QVERIFY(r.PrintReport(false));
        }
        QCOMPARE(window.StatusPanelText(1), QStringLiteral("No printer is installed: the printout was saved as "
                                                           "\"Coupons.pdf\" in the folder \"") +
                                                env.folder() + QStringLiteral("\"."));
        QVERIFY(env.boxes().isEmpty());
    }

    // Printer Setup shows the print dialog; nothing follows from the answer.
    void printerSetup() {
        TestEnv env;
        frmMain window;
        PrintCapture printed;
        window.mnuPrinterSetup_Click();
        QCOMPARE(printed.dialogs, QList<bool>{true});
    }
};
PANTROVA_TEST(TestListPrinting)
#include "tst_listprinting.moc"
