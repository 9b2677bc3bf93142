/*
 * Shows the subject, day and text of one stored message in a read-only window. ShowMessage creates
 * the window, has Fill put the three texts in, and only then opens it as modal. Nothing is read
 * from or written to the table here: the caller passes the texts in.
 */
#include "frmMessageDisplay.h"

#include "frmMessageNew.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMessageDisplay::frmMessageDisplay(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMessageDisplay"));
    setWindowTitle(QStringLiteral("Message:"));
    // The window frees itself on closing, which is why ShowMessage creates it with new and keeps
    // no pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* header = new QLabel(QStringLiteral(" Pantrova Messenger"), this);
    header->setObjectName(QStringLiteral("lblMessageHeader"));
    QFont big = header->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    header->setFont(big);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background: #27408b; color: white; padding: 4px;"));

    auto* subject = new QLabel(QStringLiteral("&Subject:"), this);
    lblSubjectText = new QLabel(this);
    lblSubjectText->setObjectName(QStringLiteral("lblSubjectText"));
    // A label left to itself guesses whether its text is rich text; a title containing tags would
    // then be formatted instead of shown as typed.
    lblSubjectText->setTextFormat(Qt::PlainText);
    auto* date = new QLabel(QStringLiteral("&Date:"), this);
    lblDateText = new QLabel(this);
    lblDateText->setObjectName(QStringLiteral("lblDateText"));
    lblDateText->setTextFormat(Qt::PlainText);
    txtBody = new QPlainTextEdit(this);
    txtBody->setObjectName(QStringLiteral("txtBody"));
    txtBody->setReadOnly(true);
    // The "&" shortcut of a label works only through a buddy. The subject and date texts are
    // labels that take no typing, so both shortcuts lead to the body box.
    subject->setBuddy(txtBody);
    date->setBuddy(txtBody);

    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdExport, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { modWindowEffects::CloseForm(this); });

    auto* grid = new QGridLayout;
    grid->addWidget(subject, 0, 0);
    grid->addWidget(lblSubjectText, 0, 1);
    grid->addWidget(date, 1, 0);
    grid->addWidget(lblDateText, 1, 1);
    // The column with the texts takes the spare width, and the captions keep their own.
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grid);
    layout->addWidget(txtBody, 1);
    layout->addLayout(buttons);
    resize(420, 320);
}

void frmMessageDisplay::Fill(const QString& title, const QString& date, const QString& body) {
    lblSubjectText->setText(title);
    // A stored day as the message window shows it; "None" stays as it is.
    const QDate day = vb::ParseDate(date);
    // Text that cannot be read as a day is shown unchanged, so the line is blank only when the
    // stored text is.
    lblDateText->setText(day.isValid() ? frmMessageNew::LongDate(day) : date);
    txtBody->setPlainText(body);
}

void frmMessageDisplay::ShowMessage(QWidget* owner, const QString& title, const QString& date, const QString& body) {
    auto* window = new frmMessageDisplay(owner);
    window->Fill(title, date, body);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modal, owner);
}
