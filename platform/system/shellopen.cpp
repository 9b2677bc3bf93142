#include "shellopen.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)>& hook() {
    static std::function<bool(const QUrl&)> h;
    return h;
}
}  // namespace

namespace ShellOpen {

QUrl UrlOf(const QString& fileOrAddress) {
    const QUrl url(fileOrAddress, QUrl::StrictMode);
    // A drive-less Unix path has no scheme; one letter before ":" is no scheme either.
    if (url.isValid() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(fileOrAddress);
}

bool Open(const QString& fileOrAddress) {
    const QUrl url = UrlOf(fileOrAddress);
    if (hook()) return hook()(url);
    return QDesktopServices::openUrl(url);
}

void SetHook(std::function<bool(const QUrl&)> h) { hook() = std::move(h); }

}  // namespace ShellOpen
