#include "platform/hosts/web_store.hpp"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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
    // renames included.
    write_back();
    return true;
}

// The set stands in the page either way: a failed write-back is the page's to tell, and the next
// save tries again. The write-back is one IndexedDB transaction: the browser keeps all of what
// changed in the folder since the last one, or none of it.
void WebStore::write_back() {
    if (web_sync_disk(0) == 0) {
        ++syncs_;
    } else {
        ++sync_errors_;
        web_storage_failed();
    }
}

// --- Sets in and out of the page ---

namespace {

constexpr int kFiles = kSaveFileCount;
// The names the store keeps a set under (posix_store.cpp): the set, a save's temporaries, and the
// set it replaced.
const char* const kNames[kFiles] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
const char* const kTempNames[kFiles] = {"RUGBY1.TMP", "RUGBY2.TMP", "RUGBY3.TMP", "RUGBY4.TMP"};
const char* const kOldNames[kFiles] = {"RUGBY1.OLD", "RUGBY2.OLD", "RUGBY3.OLD", "RUGBY4.OLD"};

constexpr int kPathMax = 512;

bool path_of(char* out, const char* folder, const char* name) {
    const int n = std::snprintf(out, kPathMax, "%s/%s", folder, name);
    return n > 0 && n < kPathMax;
}

bool is_regular_file(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool is_taken(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

// A new file `to` with the bytes of `from`.
bool copy_file(const char* from, const char* to) {
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    unlink(to);
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    uint8_t chunk[4096];
    while (ok) {
        const ssize_t n = read(in, chunk, sizeof chunk);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = write(out, chunk + done, static_cast<size_t>(n - done));
            ok = w > 0;
            done += w;
        }
    }
    close(in);
    if (out >= 0 && close(out) != 0) ok = false;
    return ok;
}

}  // namespace

// Every file of the set given in `folder` is copied beside the set on the disk first; only when
// all are there does anything on the disk change: each file of the set there becomes the kept
// set's (RUGBY*.OLD, as a save keeps it), and the copies take the set's names. A file of the old
// set that the new one lacks (an older set has no fourth file) goes with the kept set, so that
// nothing of the old set is read as part of the new. Nothing runs in between: the game is at a
// wait, and the browser keeps the folder only at the write-back that follows.
bool WebStore::put_files_from(const char* from) {
    char given[kPathMax], temp[kPathMax], name[kPathMax], old[kPathMax];
    bool has[kFiles] = {};
    bool ok = true;
    for (int k = 0; ok && k < kFiles; ++k) {
        ok = path_of(given, from, kNames[k]) && path_of(temp, folder(), kTempNames[k]) &&
             path_of(name, folder(), kNames[k]);
        has[k] = ok && is_regular_file(given);
        if (has[k]) ok = copy_file(given, temp);
        // Only a save's own files may stand under the set's names: a folder there stays.
        if (ok && is_taken(name)) ok = is_regular_file(name);
    }
    if (ok) {
        for (int k = 0; ok && k < kFiles; ++k) {
            ok = path_of(name, folder(), kNames[k]) && path_of(old, folder(), kOldNames[k]);
            if (!ok) break;
            if (is_taken(name))
                ok = rename(name, old) == 0;
            else
                unlink(old);
        }
        for (int k = 0; ok && k < kFiles; ++k) {
            if (!has[k]) continue;
            ok = path_of(temp, folder(), kTempNames[k]) && path_of(name, folder(), kNames[k]) &&
                 rename(temp, name) == 0;
        }
    }
    for (const char* t : kTempNames)
        if (path_of(temp, folder(), t)) unlink(temp);
    return ok;
}

WebStore::Intake WebStore::take_set(const char* folder) {
    uint8_t* const files[3] = {file1_, file2_, file3_};
    SaveSetFound found;
    intake_.set_folder(folder);
    switch (intake_.read_set(files, records_, &found)) {
        case SaveSetRead::ok:
            break;
        case SaveSetRead::no_disk:
            return Intake::no_set;
        case SaveSetRead::missing:
            return Intake::missing;
        case SaveSetRead::damaged:
            return Intake::damaged;
    }
    // The page gives the set's names only; a set read from a kept one is not the set given.
    if (found.previous) return Intake::damaged;
    if (!put_files_from(folder)) return Intake::not_written;
    write_back();
    return Intake::taken;
}

WebStore::Loadable WebStore::loadable_set() {
    if (!set_present()) return Loadable::none;
    uint8_t* const files[3] = {file1_, file2_, file3_};
    SaveSetFound found;
    switch (read_set(files, records_, &found)) {
        case SaveSetRead::ok:
            return found.previous ? Loadable::kept : Loadable::current;
        case SaveSetRead::no_disk:
            return Loadable::none;
        case SaveSetRead::missing:
        case SaveSetRead::damaged:
            break;
    }
    return Loadable::damaged;
}

}  // namespace tl
