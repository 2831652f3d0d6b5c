#include "platform/hosts/web_store.hpp"

#include <emscripten.h>

namespace tl {
namespace {

// clang-format off
// 1 when the folder is kept in IndexedDB, 0 when the browser has none and it lives in memory only.
EM_JS(int, web_mount_disk, (const char* folder), {
    var path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) { }
    var stored = typeof indexedDB != 'undefined' && indexedDB;
    FS.mount(stored ? IDBFS : MEMFS, {}, path);
    return stored ? 1 : 0;
});

// Without a store that works, saves still go to memory and last as long as the page: a save that
// could never be written would keep the save screen asking for the disk for ever.
EM_JS(void, web_keep_disk_in_memory, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.unmount(path);
    FS.mount(MEMFS, {}, path);
});

EM_JS(void, web_storage_failed, (), {
    if (Module.onStorageError) Module.onStorageError();
});

// 0 when the folder and IndexedDB agree afterwards. `populate` reads IndexedDB into the folder.
EM_ASYNC_JS(int, web_sync_disk, (int populate), {
    return await new Promise(function(resolve) {
        FS.syncfs(populate !== 0, function(error) {
            if (error) console.error('touchline: the browser storage failed:', error);
            resolve(error ? 1 : 0);
        });
    });
});
// clang-format on

}  // namespace

WebStore::WebStore(const char* folder) : PosixStore(folder) {
    bool stored = web_mount_disk(folder) != 0;
    if (stored && web_sync_disk(1) != 0) {
        web_keep_disk_in_memory(folder);
        stored = false;
    }
    if (!stored) {
        ++sync_errors_;
        web_storage_failed();
    }
}

bool WebStore::write_set(const void* const files[3], const void* records) {
    if (!PosixStore::write_set(files, records)) return false;
    // Each fsync of the save already writes the folder back (emscripten's fsync syncs the mount);
    // this last write-back once the set stands makes sure the browser holds the finished set,
    // renames included. The set stands in the page either way: a failed write-back is the page's
    // to tell, and the next save tries again.
    if (web_sync_disk(0) == 0) {
        ++syncs_;
    } else {
        ++sync_errors_;
        web_storage_failed();
    }
    return true;
}

}  // namespace tl
