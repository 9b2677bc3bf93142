/*
 * Hands the arguments to larderly::run and returns its exit status.
 */
#include "shell/larderly.h"

int main(int argc, char** argv) { return larderly::run(argc, argv); }
