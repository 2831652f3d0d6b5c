// The save files in the disk folder, at the level of bytes: a set is written whole or not at all,
// and read only when every file has exactly its size. The first three files are the game's
// historical set; the fourth holds the records those leave out and may be missing from an older
// set. What a set means, and whether a game accepts it, is the game's business
// (core/save_game.hpp).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace tl {

constexpr int kSaveFileCount = 4;
constexpr size_t kSaveFile1Size = 28035;
constexpr size_t kSaveFile2Size = 31239;
constexpr size_t kSaveFile3Size = 8704;
constexpr size_t kSaveFile4Size = 12832;

// Makes the disk folder and the first file's temporary. Returns the handle that `write_save_set`
// takes, or -1 when the disk cannot take a save now.
int begin_save_set();

// Writes images[k] (kSaveFile1Size .. kSaveFile4Size bytes) beside the old set,
// flushes them and renames them over it. True once the new set stands; on failure the old set is as
// it was and no temporary is left. The handle is closed in every case.
bool write_save_set(int handle, const void* const images[kSaveFileCount]);

// True when the first file of a set can be opened (the disk in the drive holds a save).
bool save_set_present();

enum class SaveSetRead {
    ok,
    no_disk,  // the first file is missing
    missing,  // a later file is missing
    damaged,  // a file is not a regular file of its size, or could not be read whole
};

// Reads the files into images[k] (each of its file's size). The answer is about the first three;
// `fourth_read` tells whether the fourth was there and read whole. Unless the answer is `ok`, the
// images may hold part of the set.
SaveSetRead read_save_set(uint8_t* const images[kSaveFileCount], bool* fourth_read);

// The calls through which the save files change the disk (reading goes to the system directly).
// The program never replaces them; tests do, to make the disk fail as real disks seldom do on
// demand: full, refusing a rename, or gone between two calls.
struct SaveFileCalls {
    int (*create)(const char* path, int flags, unsigned mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, unsigned mode);
};
SaveFileCalls& save_file_calls();
const SaveFileCalls& system_save_file_calls();

}  // namespace tl
