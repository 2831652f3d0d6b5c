// The whole program's state, as one thing to put back.
#pragma once

namespace tl {

// Everything back to how the program starts, one layer's state at a time: the world, the random
// source (state and draw count), the display and its buffers, the input layer, the print position,
// the pictures loaded and kept, the language, the start-up flag, the save counters, and the
// screens' decisions and match view installed for the rules. The host is not program state and
// stays set. Tests, fuzzers and benchmarks call this between runs instead of keeping lists of their
// own.
void reset_program();

}  // namespace tl
