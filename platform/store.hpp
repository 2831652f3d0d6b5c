// Where the saved games are kept: the data disks in drives A to D, as the host has them.
//
// A store keeps, on each disk, one set of save files (the three files of the game's historical set
// and the fourth, which names the set's generation and the digests of the other three: the set's
// commit record, platform/save_files.hpp) and the set it replaced, until the next save. A save goes
// in whole or not at all: when it fails, the set the store held is as it was, and the store says
// why in the words the save screen has for it. What a set means, and whether a game accepts it, is
// the game's business (screens/save_game.hpp). The native hosts keep the sets as files in a folder
// (platform/hosts/posix_store.hpp), the browser host in the page's IndexedDB
// (platform/hosts/web_store.hpp). Drive A's disk is the store's own (every set saved before there
// were four drives is on it); B to D are three more, independent of it and of one another.
#pragma once

#include <cstdint>

namespace tl {

// Drives A, B, C and D, numbered 0 to 3.
constexpr int kDriveCount = 4;

// Why the last save that failed did.
enum class SaveFailure {
    none,
    disk_full,        // no room on the disk (or none left to the user)
    not_writable,     // the folder cannot be written: read-only, no permission, a path too long
    name_in_the_way,  // a folder or other file stands where the folder, a save file or a
                      // temporary must go
};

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

class Store {
  public:
    virtual ~Store() = default;

    // The drive whose disk the calls below use, 0 (A) to 3 (D); A until another is chosen. A
    // number outside 0..3 chooses A.
    virtual void select_drive(int drive) = 0;
    virtual int selected_drive() const = 0;

    // Readies the store for a save (the folder made, what a crashed save left removed, the first
    // file's place taken). False when the store cannot take a save now; `failure` says why.
    virtual bool begin_set() = 0;

    // Writes files[k] (kSaveFile1Size .. kSaveFile3Size bytes) and the fourth file around `records`
    // (kSaveRecordsSize bytes), keeps the set it replaces and puts the new one in its place. True
    // once the new set stands; on failure the old set is as it was and nothing of the new one is
    // left. Refused unless `begin_set` has just readied the store.
    virtual bool write_set(const void* const files[3], const void* records) = 0;

    // Why the last save that failed did, from the first step that failed in it.
    virtual SaveFailure failure() const = 0;

    // True when something stands under the first file's name (the disk in the drive holds a save).
    virtual bool set_present() = 0;

    // Removes what a crashed save left, then reads the set into files[k] (each of its file's size)
    // and `records` (kSaveRecordsSize bytes); the kept set when the one on the disk does not match
    // its record. Unless the answer is `ok`, the images may hold part of a set.
    virtual SaveSetRead read_set(uint8_t* const files[3], uint8_t* records,
                                 SaveSetFound* found) = 0;
};

// A store without a disk: nothing is there to load, and a save cannot be made. The store of a
// host that keeps no games (the drawing layer's test hosts).
Store& no_disk_store();

}  // namespace tl
