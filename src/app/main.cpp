/*
 * Passes the command-line arguments to runTerminal and exits with its result.
 */
#include "app/Startup.h"

int main(int argc, char** argv) { return mirvak::runTerminal(argc, argv); }
