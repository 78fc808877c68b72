#pragma once

namespace velmora {

// A file-size limit (ulimit -f) would end the program with SIGXFSZ in the middle of a save,
// leaving its temporary file behind and saying nothing. Ignored, the write that passes the
// limit fails with EFBIG instead, and the save is a failed save like any other.
void ignoreFileSizeSignal();

// A hang-up (the terminal of the window closed, the session ending) is treated as SIGTERM:
// the window finishes what it is doing, a save included, and ends cleanly. Call once SDL has
// put its own handler of SIGTERM in place. A hang-up the parent chose to ignore (nohup)
// stays ignored.
void hangUpAsTerminate();

}  // namespace velmora
