#include "larderly.h"

#include <QApplication>

namespace larderly {
int run(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
}  // namespace larderly
