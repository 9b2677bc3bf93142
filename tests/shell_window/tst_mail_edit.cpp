// The e-mail hand-off's link and attachment, and the text-editing commands.
#include "ui/ClsEditText.h"
#include "core/clsCommunications.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// Checks how clsCommunications hands a mail to the desktop and how ClsEditText works on the box it
// was given. The link tests compare the whole string from MailtoLink, while the attachment test
// goes through SendEmail and reads back the arguments a recorder program received. Both editing
// tests use the application clipboard, so each sets the content it relies on first. In editing()
// every step starts from the text and selection the earlier steps left, so their order matters.
class TestMailAndEditing : public QObject {
    Q_OBJECT
private slots:
    // The link column is the exact result. An empty subject, body or attachment adds no field, and
    // the first field present takes the question mark, later ones an ampersand.
    void mailtoLink_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("link");
        QTest::newRow("recipient alone") << "a@example.org" << "" << "" << "" << "mailto:a@example.org";
        // Blanks become %20 only in the quoted attachment path, whose slashes stay; a body keeps
        // its blanks but has its slash written as %2F.
        QTest::newRow("attachment with blanks")
            << "a" << "Hello" << "" << "/home/me/My Files/x.vcs"
            << "mailto:a?Subject=Hello&Attach=\"/home/me/My%20Files/x.vcs\"";
        QTest::newRow("attachment without blanks is quoted")
            << "a" << "" << "" << "/srv/x.vcs" << "mailto:a?Attach=\"/srv/x.vcs\"";
        QTest::newRow("blanks stay") << "a" << "Apple Pie" << "Bake it well" << ""
                                     << "mailto:a?Subject=Apple Pie&Body=Bake it well";
        QTest::newRow("ampersand cannot cut the body")
            << "a" << "Salt & pepper" << "salt & pepper" << ""
            << "mailto:a?Subject=Salt %26 pepper&Body=salt %26 pepper";
        // With the ampersand and equals sign escaped, the cc text stays part of the body and does
        // not become a field of its own.
        QTest::newRow("question mark and equals")
            << "a" << "Done?" << "x=1?&cc=evil@example.org" << ""
            << "mailto:a?Subject=Done%3F&Body=x%3D1%3F%26cc%3Devil@example.org";
        // Three kinds of line end give the same %0D%0A. CR LF counts as one break, so Eggs is
        // followed by one pair, not two.
        QTest::newRow("line breaks travel as CR LF")
            << "a" << "List" << "Milk\nEggs\r\nFlour\rSugar" << ""
            << "mailto:a?Subject=List&Body=Milk%0D%0AEggs%0D%0AFlour%0D%0ASugar";
        // The percent sign is escaped once only: escaping it after the hash would turn %23 into
        // %2523.
        QTest::newRow("percent, hash and slash") << "a" << "" << "50% off #3, 1/2 cup" << ""
                                                 << "mailto:a?Body=50%25 off %233, 1%2F2 cup";
        QTest::newRow("body without subject") << "a" << "" << "text" << "" << "mailto:a?Body=text";
        QTest::newRow("accented letters as UTF-8") << "a" << QString::fromUtf8("Crème") << "" << ""
                                                   << "mailto:a?Subject=Cr%C3%A8me";
    }
    void mailtoLink() {
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, attachment);
        QFETCH(QString, link);
        QCOMPARE(clsCommunications::MailtoLink(recipient, subject, body, attachment), link);
    }

    // With an attachment the desktop's xdg-email gets it, and the link carries the rest.
    void attachmentThroughXdgEmail() {
        QTemporaryDir bin;
        windowfixture::WriteRecorderScript(bin.path(), "xdg-email");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        clsCommunications mail;
        mail.SendEmail("cook@example.org", "Sunday dinner", "Bring salt & pepper", "/srv/Sunday Dinner.vcs");
        // PATH belongs to the whole process, so it is put back before the first check, which would
        // leave the function on failure.
        qputenv("PATH", path);
        // The recorder is a separate process that may write after SendEmail has returned, so this
        // polls until three arguments are there.
        QTRY_COMPARE(windowfixture::RecordedArguments(bin.path(), "xdg-email").size(), 3);
        QCOMPARE(windowfixture::RecordedArguments(bin.path(), "xdg-email"),
                 (QStringList{"--attach", "/srv/Sunday Dinner.vcs",
                              "mailto:cook@example.org?Subject=Sunday dinner&Body=Bring salt %26 pepper"}));
    }

    void editing() {
        QTextEdit box;
        box.setPlainText("Preheat the oven.");
        ClsEditText edit;
        edit.TextBox(&box);
        QVERIFY(!edit.CanCut());
        QVERIFY(!edit.CanCopy());
        QVERIFY(!edit.CanUndo());
        edit.Undo();  // nothing to undo: nothing happens
        QCOMPARE(box.toPlainText(), QString("Preheat the oven."));
        // A marker: a Copy without a selection that touched the clipboard would overwrite it.
        QApplication::clipboard()->setText("before");
        edit.Copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        edit.ReplaceSelection("X", true);
        QCOMPARE(box.toPlainText(), QString("Preheat the oven."));

        QTextCursor c = box.textCursor();
        // The first call moves anchor and caret to 0, the second only the caret, which selects the
        // seven letters of "Preheat". The cursor is a copy, so it takes effect only through
        // setTextCursor.
        c.setPosition(0);
        c.setPosition(7, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        QVERIFY(edit.CanCut());
        QVERIFY(edit.CanCopy());
        edit.Cut();
        QCOMPARE(QApplication::clipboard()->text(), QString("Preheat"));
        QCOMPARE(box.toPlainText(), QString(" the oven."));
        QVERIFY(edit.CanUndo());
        edit.Undo();
        QCOMPARE(box.toPlainText(), QString("Preheat the oven."));

        // A locked box copies but does not cut.
        box.setReadOnly(true);
        c = box.textCursor();
        c.setPosition(0);
        c.setPosition(7, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        QVERIFY(edit.CanCopy());
        QVERIFY(!edit.CanCut());
        box.setReadOnly(false);

        // Replacing without undo leaves nothing to undo; Delete removes the selection for good.
        edit.ReplaceSelection("Warm", false);
        QCOMPARE(box.toPlainText(), QString("Warm the oven."));
        QVERIFY(!edit.CanUndo());
        c = box.textCursor();
        // In "Warm the oven." positions 4 to 8 hold " the" with its leading blank, so one blank
        // remains before "oven".
        c.setPosition(4);
        c.setPosition(8, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        edit.Delete();
        QCOMPARE(box.toPlainText(), QString("Warm oven."));
        QVERIFY(!edit.CanUndo());
    }

    void canPaste() {
        QLineEdit box;
        ClsEditText edit;
        edit.TextBox(&box);
        QApplication::clipboard()->clear();
        QVERIFY(!edit.CanPaste());
        auto* data = new QMimeData;
        // Text is offered only under the name with the charset, which CanPaste must accept too.
        // Paste must decode the six bytes as UTF-8 to get five letters.
        data->setData("text/plain;charset=utf-8", QString::fromUtf8("Crème").toUtf8());
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(edit.CanPaste());
        edit.Paste();
        QCOMPARE(box.text(), QString::fromUtf8("Crème"));
        auto* picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(picture);
        QVERIFY(!edit.CanPaste());
    }
};
PANTROVA_TEST(TestMailAndEditing)
#include "tst_mail_edit.moc"
