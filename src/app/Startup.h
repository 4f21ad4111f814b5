#pragma once

namespace mirvak {

// The process: application title, window set, message loop. Returns the exit code.
int runTerminal(int argc, char** argv);

} // namespace mirvak
