#pragma once
// Hands a message to the user's mail client: a mailto: link with recipient, subject and body,
// and the attachment handed over the way Linux desktops do (xdg-email --attach) when the
// desktop has that tool. Nothing is sent from here; the user sends it from the mail client.
#include <QString>
#include <QStringList>

class clsCommunications {
public:
    // Any of subject, body and attachment may be empty. Reports nothing; true when a mail
    // client could be started (xdg-email, or the desktop's handler of the link).
    bool SendEmail(const QString& recipient, const QString& subject, const QString& body, const QString& attachment);
    // Several recipients (joined by ",") and several attachments (one "--attach" each to
    // xdg-email). True when a mail client could be started; nothing is reported.
    bool SendEmail(const QStringList& recipients, const QString& subject, const QString& body,
                   const QStringList& attachments);

    // The link: "mailto:" + recipient, then "Subject=", "Body=" and "Attach=" parts, the first
    // one after "?" and the others after "&". Subject and body are percent-encoded where the
    // mailto form requires it (so "&", "?", "%" and line breaks cannot cut the link or add
    // headers); blanks are kept. In the attachment path each blank becomes "%20" and the path
    // stands between double quotes.
    static QString MailtoLink(const QString& recipient, const QString& subject, const QString& body,
                              const QString& attachment);
    // One header value of a mailto: link, encoded as above.
    static QString EncodeMailtoValue(const QString& text);
};
