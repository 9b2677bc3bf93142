#pragma once
#include <QString>

namespace modVerify {
// Doubles every single quote, for the few places that still build SQL text.
QString SqlQuote(const QString& text);
}
