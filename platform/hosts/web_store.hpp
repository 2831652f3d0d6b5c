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
#pragma once

#include "platform/hosts/posix_store.hpp"

namespace tl {

class WebStore : public PosixStore {
  public:
    explicit WebStore(const char* folder);

    bool write_set(const void* const files[3], const void* records) override;

    // Write-backs to IndexedDB made and failed (a browser without one counts as one failure).
    unsigned syncs() const { return syncs_; }
    unsigned sync_errors() const { return sync_errors_; }

  private:
    unsigned syncs_ = 0;
    unsigned sync_errors_ = 0;
};

}  // namespace tl
