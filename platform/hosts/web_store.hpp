// The browser's store: the saved games in the page's IndexedDB.
//
// Built with emscripten only. The sets are the very files the native store writes
// (posix_store.hpp), kept in emscripten's file system with its IndexedDB back end mounted at the
// disk folder: the database is named after the folder, and each file is an entry under its path, so
// the saves that the page has kept so far are read as they are. The folder is read from IndexedDB
// once, when the store is made, and written back as soon as a save has put its whole set in place:
// a page closed right after a save keeps it. When the browser has no working IndexedDB the folder
// lives in memory for the page's life, and the page's `Module.onStorageError()` (if any) is called,
// as it is when a write-back fails.
//
// Sets also come in from the page and go out to it (its "Open saved game" and "Download saved
// game"): see take_set and loadable_set.
#pragma once

#include <cstdint>

#include "platform/hosts/posix_store.hpp"
#include "platform/save_files.hpp"

namespace tl {

class WebStore : public PosixStore {
  public:
    explicit WebStore(const char* folder);

    bool write_set(const void* const files[3], const void* records) override;

    // Write-backs to IndexedDB made and failed (a browser without one counts as one failure).
    unsigned syncs() const { return syncs_; }
    unsigned sync_errors() const { return sync_errors_; }

    // --- Sets in and out of the page ---

    // What became of a set the page brought in. The page's script reads these numbers.
    enum class Intake : uint8_t {
        taken,        // the set stands in the store in place of the one before (kept as RUGBY*.OLD)
        no_set,       // no first file among the files given
        missing,      // a later file of the three is missing
        damaged,      // a file is not of its size, or the set does not match its commit record
        not_written,  // the set was whole, but the store could not take it; nothing changed
    };

    // Takes the set the page put in `folder` (a folder of its own, under the set's file names):
    // the files are read as a load reads a disk (PosixStore::read_set), and only a set that reads
    // whole is put in place of the one in the store, each file as it was given, the set it
    // replaces kept as a save keeps it, then written back to IndexedDB. Whether the game takes
    // the set (its own checks of what the set says) is for its load, which the player makes: the
    // running game is never touched.
    Intake take_set(const char* folder);

    // Which files hold the set a load would take now. The page's script reads these numbers.
    enum class Loadable : uint8_t {
        none,     // no set in the store
        current,  // RUGBY*.DAT
        kept,     // the set on the disk does not match its record: the kept RUGBY*.OLD
        damaged,  // a set stands there, but no whole one
    };
    Loadable loadable_set();

  private:
    void write_back();
    bool put_files_from(const char* folder);

    unsigned syncs_ = 0;
    unsigned sync_errors_ = 0;
    // The set the page brings in, read where the page put it (take_set).
    PosixStore intake_;
    // Where a set is read into when it is checked (take_set, loadable_set).
    uint8_t file1_[kSaveFile1Size] = {};
    uint8_t file2_[kSaveFile2Size] = {};
    uint8_t file3_[kSaveFile3Size] = {};
    uint8_t records_[kSaveRecordsSize] = {};
};

}  // namespace tl
