/*
 * Fetches small files and web pages over HTTP and decides from a fetched version text whether an
 * update exists. CheckForUpdate, GetWebPage and DownloadDataFile all go through Fetch, which lets
 * one transfer run at a time and waits for it in place. The last error, the connection hook, the
 * time limit and the busy flag are shared by the whole program without a lock. Since Fetch clears
 * the last error when it starts, a caller must read LastFetchError before the next fetch.
 */
#include "modUpdate.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/windows/inputhold.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace modUpdate {
namespace {
QString& lastError() {
    static QString e;
    return e;
}
std::function<bool()>& connectedHook() {
    static std::function<bool()> h;
    return h;
}
int& timeoutMs() {
    static int ms = TimeoutMs;
    return ms;
}
bool& fetching() {
    static bool busy = false;
    return busy;
}

// A part's number read from its start: blanks, tabs and line ends are passed over wherever
// they stand; reading stops at the first character that cannot belong to a number.
double leadingNumber(const QString& part) {
    QString digits;
    bool point = false;
    for (const QChar c : part) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) continue;
        if (c.isDigit()) {
            digits += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

QString addressSetting(int kind) {
    return kind == 1 ? modGlobals::Registry().SubstituteUrl() : QString();
}
}  // namespace

void SetConnectedHook(std::function<bool()> hook) { connectedHook() = std::move(hook); }
// Zero or a negative time restores the default, so a transfer is not left without a limit.
void SetTimeout(int ms) { timeoutMs() = ms > 0 ? ms : TimeoutMs; }

bool IsConnected() {
    if (connectedHook()) return connectedHook()();
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()) {
        const auto reach = QNetworkInformation::instance()->reachability();
        // An Unknown answer says nothing either way, so it falls through to the interface check
        // below. Local and Disconnected count as not connected.
        if (reach != QNetworkInformation::Reachability::Unknown)
            return reach == QNetworkInformation::Reachability::Online || reach == QNetworkInformation::Reachability::Site;
    }
    // Without a network-information backend: an interface that is up and is not the loopback.
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning) &&
            !(flags & QNetworkInterface::IsLoopBack) && !nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void TestDialUp() {
    const QString title = QStringLiteral("Pantrova");
    MsgBox(IsConnected() ? QStringLiteral("You're Connected!") : QStringLiteral("You're Disconnected!"), vbInformation, title);
}

QString LastFetchError() { return lastError(); }

QByteArray Fetch(const QString& address, int limit) {
    lastError().clear();
    if (address.trimmed().isEmpty()) {
        lastError() = QStringLiteral("No server address is set.");
        return {};
    }
    if (!IsConnected()) {
        lastError() = QStringLiteral("The computer is not connected to the internet.");
        return {};
    }
    // Events are handled during the wait below, so Fetch can be entered again before the first
    // call has returned. The second call is refused here.
    if (fetching()) {
        lastError() = QStringLiteral("Another transfer is still running.");
        return {};
    }
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        lastError() = QStringLiteral("The address is not a web address: ") + address;
        return {};
    }
    // Every way out from here on must pass the reset near the end. A return in between would leave
    // the flag set, and later fetches would be refused.
    fetching() = true;
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Pantrova Update Check"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs());
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    HeldWait wait;
    // Read as the reply arrives, up to the limit: a long reply is cut there, not read on.
    QObject::connect(reply, &QIODevice::readyRead, reply, [&] {
        // Asks for no more than the room left: with a limit of 1000 and 700 bytes held, at most
        // 300 are read.
        body += reply->read(limit - body.size());
        if (body.size() >= limit) wait.Stop();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [&wait] { wait.Stop(); });
    // A reply that has already finished will not signal again, so it is not waited for. The extra
    // second lets the request's own timeout fire first, and the wait also ends a transfer that
    // keeps trickling in: 20000 ms gives 21000 ms.
    if (!reply->isFinished()) wait.Run(timeoutMs() + 1000, QEventLoop::ExcludeUserInputEvents);
    // Picks up bytes that arrived without being read by the handler above.
    if (body.size() < limit) body += reply->read(limit - body.size());

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested first because a reply cut at the limit is usually unfinished and would otherwise be
    // taken for a timeout and thrown away.
    if (body.size() >= limit) {
        // cut at the limit; what follows is not read
    } else if (!reply->isFinished() || reply->error() == QNetworkReply::OperationCanceledError) {
        lastError() = QStringLiteral("The server did not answer in time.");
        body.clear();
    } else if (reply->error() != QNetworkReply::NoError || status >= 400) {
        // A status of 0 means that no HTTP answer came, for example when the host was not found,
        // so Qt's own error text is used.
        lastError() = status > 0 ? QStringLiteral("The server answered %1 %2.")
                                       .arg(status)
                                       .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                       .trimmed()
                                 : reply->errorString();
        body.clear();
    }
    // The wait and the body end here; the reply says nothing more to them.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    // Aborting can emit finished at once, so the handlers, which hold references to local
    // variables, must be disconnected before it.
    reply->abort();
    reply->deleteLater();
    fetching() = false;
    return body;
}

bool IsNewerVersion(const QString& reply, int major, int minor, int revision) {
    if (reply.contains(QStringLiteral("404")) || reply.contains(QStringLiteral("not found"), Qt::CaseInsensitive)) return false;
    const QStringList parts = reply.split(QStringLiteral("%%"));
    if (parts.size() < 3) return false;  // nothing read, or not an update file
    const double newMajor = leadingNumber(parts[0]);
    const double newMinor = leadingNumber(parts[1]);
    const double newRevision = leadingNumber(parts[2]);
    // A later part counts only when those before it are equal. Against 5.2.1, "5%%3%%0" is newer
    // by its minor number, while "5%%2%%1" and "4%%9%%9" are not. The parts compare as numbers, so
    // minor 10 is above 9.
    if (newMajor > major) return true;
    if (newMajor == major && newMinor > minor) return true;
    return newMajor == major && newMinor == minor && newRevision > revision;
}

bool IsNewerVersion(const QString& reply) {
    return IsNewerVersion(reply, PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR, PANTROVA_VERSION_PATCH);
}

// A failed fetch gives an empty reply, which has too few parts and so answers false.
// LastFetchError tells this apart from a program that is up to date.
bool CheckForUpdate() {
    const QByteArray reply = Fetch(modGlobals::Registry().UpdateUrl(), DataFileLength);
    return IsNewerVersion(QString::fromUtf8(reply));
}

QString GetWebPage(const QString& address) {
    QString page = QString::fromUtf8(Fetch(address, WebPageLength));
    // The fetch limit counts bytes but this length counts characters, so even a page cut at the
    // limit may need blanks when it holds characters of several bytes.
    if (page.size() < WebPageLength) page += QString(WebPageLength - page.size(), QLatin1Char(' '));
    return page;
}

QString DownloadDataFile(int kind) {
    const QString address = addressSetting(kind);
    // An empty address for kind 1 goes on to Fetch, which records that no server address is set.
    // Any other kind is turned away here.
    if (address.isEmpty() && kind != 1) {
        lastError() = QStringLiteral("No such data file.");
        return {};
    }
    const QByteArray data = Fetch(address, DataFileLength);
    // A reply of nothing but white space counts as no list. LastFetchError then stays empty, since
    // the transfer itself worked.
    if (data.trimmed().isEmpty()) return {};
    // Through the whole-file writer: a disk that cannot take it all leaves no part of it to be
    // read as the list, and says why.
    const QString path = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("Substitute-%1.dat").arg(QCoreApplication::applicationPid()));
    // The process ID in the name keeps two running programs apart, but a second download in the
    // same run uses the same path, so the caller must be done with the first file by then. An
    // empty answer from the writer means success.
    const QString why = WholeFile::Write(path, data);
    if (!why.isEmpty()) {
        lastError() = QStringLiteral("The downloaded list could not be stored.");
        throw VbError(75, QStringLiteral("The downloaded substitution list could not be stored in ") +
                              QDir::toNativeSeparators(path) + QStringLiteral(" (") + why + QStringLiteral(")."),
                      why);
    }
    return path;
}

}  // namespace modUpdate
