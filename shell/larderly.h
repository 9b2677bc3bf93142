#pragma once
namespace larderly {
// Starts the main program: the main window's load handler runs the start-up.
int run(int argc, char** argv);
}
