// The three save files in the disk folder.
#pragma once

#include <cstddef>

namespace tl {

constexpr size_t kSaveFile1Size = 28035;
constexpr size_t kSaveFile2Size = 31239;
constexpr size_t kSaveFile3Size = 8704;

void save_game();
// Returns 1 once a checked set of save files has been read; 0 when the player gave up or the set
// was refused (nothing changed then).
int load_game();

// Save sets written and sets loaded since the program started (the monkey's summary counts them).
unsigned saves_written();
unsigned loads_done();

}  // namespace tl
