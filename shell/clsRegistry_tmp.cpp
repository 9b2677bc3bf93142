#include "clsRegistry.h"
#include "modGlobals.h"
clsRegistry& modGlobals::Registry() { static clsRegistry r; return r; }
