#pragma once

namespace mirvak {

// A write past a file-size limit ("ulimit -f") fails with an error the program reports, instead
// of the kernel ending the process with SIGXFSZ.
void ignoreFileSizeLimitSignal();

} // namespace mirvak
