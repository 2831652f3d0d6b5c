// The save and load screens: what a save writes, and what a load accepts.
#pragma once

#include <cstdint>

#include "model/world.hpp"

namespace tl {

// Menu button 5: asks for the data disk (a click on one of the four disks of the prompt chooses
// its drive, anywhere else drive A) and writes the game. When the disk cannot take it, says why
// and leaves the game and the saves left as they were. When the season has no saves left, says so
// in a timed notice.
void save_game();

// Returns 1 once a checked set of save files has been read and installed; 0 when the player gave
// up or the set was refused (nothing changed then). With a set on drive A only, it is read at once,
// as with one disk; when another drive holds a set the player chooses the drive first.
int load_game();

// The end of the start-up (complete_start_up): a loaded game counts as kept from here; a new game
// has never been saved.
void note_game_started();
// Whether the game has moved on since it was last saved or loaded: its club records or state
// differ from those saved or loaded, or it is a new game never saved.
bool progress_since_kept();

// Gives the records a save does not hold (35..38 and 78..89) the new game's completion, from a
// generator of their own, so that a loaded game plays them with real ratings and the game's random
// source does not move.
void complete_unsaved_records(World& w);

// The mark that ties a fourth save file of the first layout ("TLX1", bytes 8..15) to the rest of
// its set: computed from the two club files and the state file's date. A set of today's layout is
// tied to its files by the digests of its commit record (platform/save_files.hpp).
uint64_t save_set_hash(const void* club_file_1, const void* club_file_2, const void* state_file);

// Save sets written and sets loaded since the program started (the monkey's summary counts them).
unsigned saves_written();
unsigned loads_done();
void reset_save_counts();

}  // namespace tl
