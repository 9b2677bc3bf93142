#pragma once
#include <QString>

namespace modVerify {
// Doubles every single quote, for the few places that still build SQL text.
QString SqlQuote(const QString& text);
// Text for a LIKE pattern written with ESCAPE (a backslash): "%", "_" and the backslash match
// only themselves.
QString LikeLiteral(const QString& text);
}
