#pragma once
// Members of other parts of the suite that the exchange windows call and that are not built yet;
// each is called by its future name and does nothing until its owner lands it.
#include <QString>

namespace exchangeSeams {

}  // namespace exchangeSeams
