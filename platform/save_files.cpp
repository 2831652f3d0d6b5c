#include "platform/save_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host.hpp"

namespace tl {
namespace {

int system_create(const char* path, int flags, unsigned mode) {
    return open(path, flags, static_cast<mode_t>(mode));
}
int system_mkdir(const char* path, unsigned mode) {
    return mkdir(path, static_cast<mode_t>(mode));
}

const SaveFileCalls kSystemCalls = {system_create, write,  fsync,       rename,
                                    link,          unlink, system_mkdir};
SaveFileCalls calls = kSystemCalls;

constexpr int kFiles = kSaveFileCount;
// The fourth file is renamed into place last: a set cut short before it keeps the old fourth file,
// which the game then finds does not belong to the new set.
const char* const kNames[kFiles] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
// A save is written beside the old set first, so that a failure part-way loses nothing.
const char* const kTempNames[kFiles] = {"RUGBY1.TMP", "RUGBY2.TMP", "RUGBY3.TMP", "RUGBY4.TMP"};
// The old set is kept under these names until the new one stands, to put it back if a rename fails.
const char* const kOldNames[kFiles] = {"RUGBY1.OLD", "RUGBY2.OLD", "RUGBY3.OLD", "RUGBY4.OLD"};
const size_t kSizes[kFiles] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size, kSaveFile4Size};
constexpr int kRequiredFiles = 3;

constexpr int kPathMax = 4096;

// One byte more than the largest file, so that a file that grew while it was read is noticed.
uint8_t read_buffer[kSaveFile2Size + 1];

bool path_of(char* out, const char* name) {
    int n = std::snprintf(out, kPathMax, "%s/%s", host().disk_folder(), name);
    return n > 0 && n < kPathMax;
}

// Creates the disk folder and any missing parents.
bool make_folder() {
    char path[kPathMax];
    int n = std::snprintf(path, sizeof path, "%s", host().disk_folder());
    if (n <= 0 || n >= kPathMax) return false;
    for (char* p = path + 1; *p; ++p) {
        if (*p != '/') continue;
        *p = 0;
        if (calls.mkdir(path, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (calls.mkdir(path, 0755) != 0 && errno != EEXIST) return false;
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool sync_folder() {
    int fd = open(host().disk_folder(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory; the renames are then as safe as they can be.
    bool ok = calls.fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    close(fd);
    return ok;
}

bool write_all(int fd, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = calls.write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A new regular file of our own under `path`: whatever has the name is removed first (a file left
// by a crash, or a link that would take the writing elsewhere), and the creation refuses a name
// that is still taken and any symbolic link.
int create_new_file(const char* path) {
    calls.unlink(path);
    return calls.create(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int create_file(const char* name) {
    char path[kPathMax];
    if (!path_of(path, name)) return -1;
    return create_new_file(path);
}

// Opens `path` for reading only when it is a regular file. The open itself does not wait, so a
// FIFO or a device under a save's name cannot hold the game.
int open_regular_file(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -2;
    }
    return fd;
}

// Writes, flushes and closes; the file descriptor is closed in every case.
bool finish_file(int fd, const void* data, size_t size) {
    bool ok = write_all(fd, data, size) && calls.fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    return ok;
}

void remove_file(const char* name) {
    char path[kPathMax];
    if (path_of(path, name)) calls.unlink(path);
}

bool rename_file(const char* from, const char* to) {
    char a[kPathMax], b[kPathMax];
    return path_of(a, from) && path_of(b, to) && calls.rename(a, b) == 0;
}

// Only a regular file can be part of an old set worth keeping.
bool is_regular_file(const char* name) {
    char path[kPathMax];
    struct stat st;
    return path_of(path, name) && lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Keeps the current file `name` also as `backup`: a hard link where the folder allows it, else a
// copy.
bool keep_copy(const char* name, const char* backup) {
    char from[kPathMax], to[kPathMax];
    if (!path_of(from, name) || !path_of(to, backup)) return false;
    calls.unlink(to);
    if (calls.link(from, to) == 0) return true;
    int in = open_regular_file(from);
    if (in < 0) return false;
    int out = create_new_file(to);
    bool ok = out >= 0;
    static uint8_t chunk[4096];
    while (ok) {
        ssize_t n = read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = write_all(out, chunk, static_cast<size_t>(n));
    }
    close(in);
    if (out >= 0) {
        if (ok) ok = calls.fsync(out) == 0;
        if (close(out) != 0) ok = false;
    }
    return ok;
}

// The files written in full beside the old set, then renamed over it. `first` is the already
// created temporary of the first file. On failure the old set is as it was and no temporary is
// left.
bool write_set(int first, const void* const data[kFiles]) {
    bool ok = finish_file(first, data[0], kSizes[0]);
    for (int k = 1; ok && k < kFiles; ++k) {
        int fd = create_file(kTempNames[k]);
        ok = fd >= 0 && finish_file(fd, data[k], kSizes[k]);
    }
    bool had_old[kFiles] = {};
    bool still_needed[kFiles] = {};
    for (int k = 0; ok && k < kFiles; ++k) {
        had_old[k] = is_regular_file(kNames[k]);
        if (had_old[k]) ok = keep_copy(kNames[k], kOldNames[k]);
    }
    ok = ok && sync_folder();
    int renamed = 0;
    while (ok && renamed < kFiles) {
        if (!rename_file(kTempNames[renamed], kNames[renamed])) break;
        ++renamed;
    }
    if (renamed == kFiles) {
        ok = sync_folder();
    } else if (ok) {
        // Put the old set back in the place of the new files that made it. A kept copy that
        // could not be put back is the only one left of its file: it stays.
        for (int k = 0; k < renamed; ++k) {
            if (had_old[k])
                still_needed[k] = !rename_file(kOldNames[k], kNames[k]);
            else
                remove_file(kNames[k]);
        }
        sync_folder();
        ok = false;
    }
    for (int k = 0; k < kFiles; ++k) {
        remove_file(kTempNames[k]);
        if (had_old[k] && !still_needed[k]) remove_file(kOldNames[k]);
    }
    return ok;
}

SaveSetRead read_file(const char* name, size_t size, uint8_t* out) {
    char path[kPathMax];
    if (!path_of(path, name)) return SaveSetRead::missing;
    int fd = open_regular_file(path);
    if (fd == -1) return SaveSetRead::missing;
    if (fd < 0) return SaveSetRead::damaged;
    struct stat st;
    SaveSetRead status = SaveSetRead::damaged;
    if (fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == size) {
        // One byte more than expected is asked for, so a file that grew meanwhile is refused too.
        size_t got = 0;
        while (got <= size) {
            ssize_t n = read(fd, out + got, size + 1 - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == size) status = SaveSetRead::ok;
    }
    close(fd);
    return status;
}

// Temporaries a save cut short by a crash left behind. The kept copies of the old set are not
// leftovers: a save puts them back from there.
void remove_temporaries() {
    for (const char* name : kTempNames) remove_file(name);
}

}  // namespace

SaveFileCalls& save_file_calls() {
    return calls;
}

const SaveFileCalls& system_save_file_calls() {
    return kSystemCalls;
}

int begin_save_set() {
    if (!make_folder()) return -1;
    remove_temporaries();
    return create_file(kTempNames[0]);
}

bool write_save_set(int handle, const void* const images[kSaveFileCount]) {
    if (handle < 0) return false;
    return write_set(handle, images);
}

bool save_set_present() {
    char path[kPathMax];
    if (!path_of(path, kNames[0])) return false;
    // Anything under the name counts: a load then finds whether it is a set it can read.
    struct stat st;
    return lstat(path, &st) == 0;
}

SaveSetRead read_save_set(uint8_t* const images[kSaveFileCount], bool* fourth_read) {
    *fourth_read = false;
    remove_temporaries();
    for (int k = 0; k < kRequiredFiles; ++k) {
        SaveSetRead status = read_file(kNames[k], kSizes[k], read_buffer);
        if (status == SaveSetRead::missing) return k == 0 ? SaveSetRead::no_disk : status;
        if (status != SaveSetRead::ok) return status;
        std::memcpy(images[k], read_buffer, kSizes[k]);
    }
    if (read_file(kNames[3], kSizes[3], read_buffer) == SaveSetRead::ok) {
        std::memcpy(images[3], read_buffer, kSizes[3]);
        *fourth_read = true;
    }
    return SaveSetRead::ok;
}

}  // namespace tl
