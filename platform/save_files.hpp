// The save files in the disk folder, at the level of bytes. The first three files are the game's
// historical set; the fourth holds the records those leave out and is the set's commit record: it
// names the set's generation and a digest of each of the other three, and it is renamed into
// place last, so a set is whole only when its three files match it. The set it replaced is kept
// beside it as RUGBY*.OLD until the next save, and a load whose files do not match takes that one.
// An older set (a fourth file of the first layout, or none) is read as it always was. What a set
// means, and whether a game accepts it, is the game's business (screens/save_game.hpp).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace tl {

constexpr int kSaveFileCount = 4;
constexpr size_t kSaveFile1Size = 28035;
constexpr size_t kSaveFile2Size = 31239;
constexpr size_t kSaveFile3Size = 8704;
// The records the first three files leave out, as the fourth file holds them after its header.
constexpr size_t kSaveRecordsSize = 12816;

// The fourth file: "TLX2", u32 version 2, u64 generation, the u64 digests of the first three
// files (64-bit FNV-1a of each file exactly as written), then the records.
constexpr size_t kSaveRecordsOffset = 40;
constexpr size_t kSaveFile4Size = kSaveRecordsOffset + kSaveRecordsSize;
// The fourth file of the first layout: "TLX1", u32 version 1, the u64 mark the game computes from
// the set (screens/save_game.hpp), then the records.
constexpr size_t kFirstLayoutRecordsOffset = 16;
constexpr size_t kFirstLayoutFile4Size = kFirstLayoutRecordsOffset + kSaveRecordsSize;

// 64-bit FNV-1a, the digest the fourth file keeps of each of the other three.
uint64_t save_file_digest(const void* data, size_t size);

// Makes the disk folder, removes the temporaries a crashed save left and creates the first file's
// temporary. Returns the handle that `write_save_set` takes, or -1 when the disk cannot take a
// save now.
int begin_save_set();

// Writes files[k] (kSaveFile1Size .. kSaveFile3Size bytes) and the fourth file around `records`
// (kSaveRecordsSize bytes) beside the set on the disk, keeps that set as RUGBY*.OLD and renames
// the new one over it. True once the new set stands; on failure the old set is as it was and no
// temporary is left. The handle is closed in every case.
bool write_save_set(int handle, const void* const files[3], const void* records);

// Why the last save that failed did, from the first call that failed in it.
enum class SaveFailure {
    none,
    disk_full,        // no room on the disk (or none left to the user)
    not_writable,     // the folder cannot be written: read-only, no permission, a path too long
    name_in_the_way,  // a folder or other file stands where the folder, a save file or a
                      // temporary must go
};
SaveFailure save_failure();

// True when something stands under the first file's name (the disk in the drive holds a save).
bool save_set_present();

enum class SaveSetRead {
    ok,
    no_disk,  // the first file is missing
    missing,  // a later file is missing
    damaged,  // a file is not a regular file of its size, could not be read whole, or the set does
              // not match its commit record and the kept one does not either
};

enum class FourthFile {
    none,          // missing or unreadable: the records are not given
    first_layout,  // "TLX1": the records, and the mark for the game to check
    committed,     // "TLX2": the records of a set that matched its digests
};

// What a read found besides the three files.
struct SaveSetFound {
    FourthFile fourth = FourthFile::none;
    bool previous = false;    // the set on the disk did not match: the kept set was read
    uint64_t generation = 0;  // of a committed set
    uint64_t mark = 0;        // of a first-layout fourth file
};

// Removes the temporaries a crashed save left, then reads the set into files[k] (each of its
// file's size) and `records` (kSaveRecordsSize bytes). Unless the answer is `ok`, the images may
// hold part of a set.
SaveSetRead read_save_set(uint8_t* const files[3], uint8_t* records, SaveSetFound* found);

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
