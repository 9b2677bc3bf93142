#include "clsCommunications.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Characters a mailto: header value may hold as they are (RFC 6068 qchar), plus the blank.
bool keepsAsIs(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return true;
    switch (c) {
    case u'-': case u'.': case u'_': case u'~':                                     // unreserved
    case u'!': case u'$': case u'\'': case u'(': case u')': case u'*': case u'+':  // some-delims
    case u',': case u';': case u':': case u'@':
    case u' ':
        return true;
    default:
        return false;
    }
}

void appendEncoded(QString& out, const QString& chunk) {
    for (char b : chunk.toUtf8())
        out += QStringLiteral("%%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
}
}  // namespace

QString clsCommunications::EncodeMailtoValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Every line break travels as CR LF.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out += QStringLiteral("%0D%0A");
            continue;
        }
        if (keepsAsIs(c.unicode())) {
            out += c;
            continue;
        }
        // A character outside the basic plane travels whole, as its UTF-8 bytes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            appendEncoded(out, text.mid(i, 2));
            ++i;
            continue;
        }
        appendEncoded(out, QString(c));
    }
    return out;
}

QString clsCommunications::MailtoLink(const QString& recipient, const QString& subject, const QString& body,
                                      const QString& attachment) {
    QString link = QStringLiteral("mailto:") + EncodeMailtoValue(recipient);
    // The first header opens with "?", the others join with "&", so a body without a subject
    // stays a body and never becomes part of the address.
    bool first = true;
    auto header = [&](const QString& name, const QString& value) {
        link += (first ? QLatin1Char('?') : QLatin1Char('&')) + name + QLatin1Char('=') + value;
        first = false;
    };
    if (!subject.isEmpty()) header(QStringLiteral("Subject"), EncodeMailtoValue(subject));
    if (!body.isEmpty()) header(QStringLiteral("Body"), EncodeMailtoValue(body));
    if (!attachment.isEmpty()) {
        QString path = attachment;
        path.replace(QLatin1Char(' '), QStringLiteral("%20"));
        header(QStringLiteral("Attach"), QLatin1Char('"') + path + QLatin1Char('"'));
    }
    return link;
}

bool clsCommunications::SendEmail(const QString& recipient, const QString& subject, const QString& body,
                                  const QString& attachment) {
    // A desktop mail client takes an attachment from xdg-email, not from the link.
    if (!attachment.isEmpty()) {
        const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!xdgEmail.isEmpty() &&
            QProcess::startDetached(xdgEmail, {QStringLiteral("--attach"), attachment,
                                               MailtoLink(recipient, subject, body, QString())}))
            return true;
    }
    // Failures are not reported: without a mail client nothing happens.
    return QDesktopServices::openUrl(QUrl(MailtoLink(recipient, subject, body, attachment), QUrl::TolerantMode));
}

bool clsCommunications::SendEmail(const QStringList& recipients, const QString& subject, const QString& body,
                                  const QStringList& attachments) {
    const QString link = MailtoLink(recipients.join(QLatin1Char(',')), subject, body, QString());
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty()) {
        QStringList arguments;
        for (const QString& file : attachments) arguments << QStringLiteral("--attach") << file;
        arguments << link;
        return QProcess::startDetached(xdgEmail, arguments);
    }
    // Without xdg-email the link alone can carry no file.
    return attachments.isEmpty() && QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}
