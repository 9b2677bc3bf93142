#include "modVerify.h"

namespace modVerify {
QString SqlQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}
}  // namespace modVerify
