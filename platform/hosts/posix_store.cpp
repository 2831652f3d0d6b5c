#include "platform/hosts/posix_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/save_files.hpp"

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

constexpr int kFiles = kSaveFileCount;
// The fourth file, the commit record, is renamed into place last: a set cut short before it keeps
// the old record, which the new files do not match.
const char* const kNames[kFiles] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
// A save is written beside the old set first, so that a failure part-way loses nothing.
const char* const kTempNames[kFiles] = {"RUGBY1.TMP", "RUGBY2.TMP", "RUGBY3.TMP", "RUGBY4.TMP"};
// The set a save replaces is kept under these names until the next save: a load takes it when the
// set on the disk does not match its record, and a failed rename is put back from it.
const char* const kOldNames[kFiles] = {"RUGBY1.OLD", "RUGBY2.OLD", "RUGBY3.OLD", "RUGBY4.OLD"};
constexpr int kRequiredFiles = 3;

constexpr int kPathMax = 4096;

// How a set under one group of names reads.
enum class SetRead { whole, failed, mismatch };

// The files of one folder, for one save or load, through the store's calls and in its room.
// `error` is the store's: the first call that fails in a save notes its error there.
class Folder {
  public:
    Folder(const char* folder, int& error, const SaveFileCalls& calls, PosixStore::Room& room)
        : folder_(folder), error_(error), calls_(calls), room_(room) {}

    // Notes `error` as the reason the save fails, unless an earlier call already gave one; false.
    bool failed(int error = errno) {
        if (error_ == 0) error_ = error != 0 ? error : EIO;
        return false;
    }

    bool path_of(char* out, const char* name) const {
        int n = std::snprintf(out, kPathMax, "%s/%s", folder_, name);
        return n > 0 && n < kPathMax;
    }

    // Creates the folder and any missing parents.
    bool make_folder() {
        char path[kPathMax];
        int n = std::snprintf(path, sizeof path, "%s", folder_);
        if (n <= 0 || n >= kPathMax) return failed(ENAMETOOLONG);
        for (char* p = path + 1; *p; ++p) {
            if (*p != '/') continue;
            *p = 0;
            if (calls_.mkdir(path, 0755) != 0 && errno != EEXIST) return failed();
            *p = '/';
        }
        if (calls_.mkdir(path, 0755) != 0 && errno != EEXIST) return failed();
        struct stat st;
        if (stat(path, &st) != 0) return failed();
        return S_ISDIR(st.st_mode) || failed(ENOTDIR);
    }

    bool sync_folder() {
        int fd = open(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return failed();
        // Some file systems cannot sync a directory; the renames are then as safe as they can be.
        bool ok = calls_.fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || failed();
        close(fd);
        return ok;
    }

    bool write_all(int fd, const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        while (size > 0) {
            ssize_t n = calls_.write(fd, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return failed();
            if (n == 0) return failed(ENOSPC);
            p += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // A new regular file of our own under `path`: whatever has the name is removed first (a file
    // left by a crash, or a link that would take the writing elsewhere), and the creation refuses
    // a name that is still taken and any symbolic link.
    int create_new_file(const char* path) {
        calls_.unlink(path);
        const int fd =
            calls_.create(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) failed();
        return fd;
    }

    int create_file(const char* name) {
        char path[kPathMax];
        if (!path_of(path, name)) return failed(ENAMETOOLONG), -1;
        return create_new_file(path);
    }

    // Opens `path` for reading only when it is a regular file. The open itself does not wait, so
    // a FIFO or a device under a save's name cannot hold the game.
    static int open_regular_file(const char* path) {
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
        bool ok = write_all(fd, data, size) && (calls_.fsync(fd) == 0 || failed());
        if (close(fd) != 0) ok = failed();
        return ok;
    }

    void remove_file(const char* name) {
        char path[kPathMax];
        if (path_of(path, name)) calls_.unlink(path);
    }

    bool rename_file(const char* from, const char* to) {
        char a[kPathMax], b[kPathMax];
        return path_of(a, from) && path_of(b, to) && calls_.rename(a, b) == 0;
    }

    // Temporaries a save cut short by a crash left behind. The kept set (RUGBY*.OLD) is not a
    // leftover: it stays until the next save keeps the set it replaces.
    void remove_temporaries() {
        for (const char* name : kTempNames) remove_file(name);
    }

    // Only a regular file can be part of an old set worth keeping.
    bool is_regular_file(const char* name) const {
        char path[kPathMax];
        struct stat st;
        return path_of(path, name) && lstat(path, &st) == 0 && S_ISREG(st.st_mode);
    }

    // Keeps the current file `name` also as `backup`: a hard link where the folder allows it, else
    // a copy.
    bool keep_copy(const char* name, const char* backup) {
        char from[kPathMax], to[kPathMax];
        if (!path_of(from, name) || !path_of(to, backup)) return failed(ENAMETOOLONG);
        calls_.unlink(to);
        if (calls_.link(from, to) == 0) return true;
        int in = open_regular_file(from);
        if (in < 0) return failed();
        int out = create_new_file(to);
        bool ok = out >= 0;
        while (ok) {
            ssize_t n = read(in, room_.chunk, sizeof room_.chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = failed();
            if (n <= 0) break;
            ok = write_all(out, room_.chunk, static_cast<size_t>(n));
        }
        close(in);
        if (out >= 0) {
            if (ok) ok = calls_.fsync(out) == 0 || failed();
            if (close(out) != 0) ok = failed();
        }
        return ok;
    }

    SaveSetRead read_file(const char* name, size_t capacity, uint8_t* out, size_t* size) const {
        char path[kPathMax];
        if (!path_of(path, name)) return SaveSetRead::missing;
        int fd = open_regular_file(path);
        if (fd == -1) return SaveSetRead::missing;
        if (fd < 0) return SaveSetRead::damaged;
        struct stat st;
        SaveSetRead status = SaveSetRead::damaged;
        if (fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<size_t>(st.st_size) <= capacity) {
            // One byte more than the file holds is asked for, so a file that grew meanwhile is
            // refused too.
            const size_t expected = static_cast<size_t>(st.st_size);
            size_t got = 0;
            while (got <= expected) {
                ssize_t n = read(fd, out + got, expected + 1 - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            if (got == expected) {
                status = SaveSetRead::ok;
                *size = got;
            }
        }
        close(fd);
        return status;
    }

    // A file that must have exactly `size` bytes.
    SaveSetRead read_exact(const char* name, size_t size, uint8_t* out) const {
        size_t got = 0;
        SaveSetRead status = read_file(name, size, room_.read_buffer, &got);
        if (status != SaveSetRead::ok) return status;
        if (got != size) return SaveSetRead::damaged;
        std::memcpy(out, room_.read_buffer, size);
        return SaveSetRead::ok;
    }

    // Reads the set under `names`. With a commit record the three files must match it
    // (`mismatch` when they do not, or one of them cannot be read); without one they are read as
    // an older set is.
    SetRead read_set(const char* const names[kFiles], uint8_t* const files[kRequiredFiles],
                     uint8_t* records, SaveSetFound* found, SaveSetRead* status) const {
        *found = SaveSetFound{};
        uint64_t digests[kRequiredFiles] = {};
        size_t size = 0;
        if (read_file(names[3], kSaveFile4Size, room_.read_buffer, &size) == SaveSetRead::ok)
            read_fourth_file(room_.read_buffer, size, records, found, digests);
        const bool committed = found->fourth == FourthFile::committed;
        for (int k = 0; k < kRequiredFiles; ++k) {
            *status = read_exact(names[k], kSaveFileSizes[k], files[k]);
            if (*status != SaveSetRead::ok) {
                if (*status == SaveSetRead::missing && k == 0) *status = SaveSetRead::no_disk;
                return committed ? SetRead::mismatch : SetRead::failed;
            }
            if (committed && save_file_digest(files[k], kSaveFileSizes[k]) != digests[k])
                return SetRead::mismatch;
        }
        return SetRead::whole;
    }

    // The generation of the set on the disk, 0 when it has no commit record.
    uint64_t generation_on_disk() const {
        size_t size = 0;
        if (read_file(kNames[3], kSaveFile4Size, room_.read_buffer, &size) != SaveSetRead::ok)
            return 0;
        return commit_generation(room_.read_buffer, size);
    }

    // The files written in full beside the old set, then renamed over it, the fourth (the commit
    // record) last. `first` is the already created temporary of the first file. Before the first
    // rename the set on the disk is kept whole as RUGBY*.OLD, so that a crash at any point leaves
    // either the old set matching its record, or a mix whose record does not match and the kept
    // set beside it. On failure the old set is put back as far as it can be and no temporary is
    // left.
    bool write_set(int first, const void* const files[kRequiredFiles], const void* records) {
        make_commit_record(room_.fourth_image, generation_on_disk() + 1, files, records);
        const void* const data[kFiles] = {files[0], files[1], files[2], room_.fourth_image};
        bool ok = finish_file(first, data[0], kSaveFileSizes[0]);
        for (int k = 1; ok && k < kFiles; ++k) {
            int fd = create_file(kTempNames[k]);
            ok = fd >= 0 && finish_file(fd, data[k], kSaveFileSizes[k]);
        }
        bool had_old[kFiles] = {};
        for (int k = 0; ok && k < kFiles; ++k) {
            had_old[k] = is_regular_file(kNames[k]);
            if (had_old[k])
                ok = keep_copy(kNames[k], kOldNames[k]);
            else
                remove_file(kOldNames[k]);  // not part of the set being kept
        }
        ok = ok && sync_folder();
        int renamed = 0;
        while (ok && renamed < kFiles) {
            if (!rename_file(kTempNames[renamed], kNames[renamed])) {
                failed();
                break;
            }
            ++renamed;
        }
        if (renamed == kFiles) {
            ok = sync_folder();
        } else if (ok) {
            // Put the old files back in the place of the new ones that made it, from their kept
            // copies, which stay in every case.
            for (int k = 0; k < renamed; ++k) {
                if (!had_old[k])
                    remove_file(kNames[k]);
                else if (keep_copy(kOldNames[k], kTempNames[k]))
                    rename_file(kTempNames[k], kNames[k]);
            }
            sync_folder();
            ok = false;
        }
        remove_temporaries();
        return ok;
    }

  private:
    const char* folder_;
    int& error_;
    const SaveFileCalls& calls_;
    PosixStore::Room& room_;
};

}  // namespace

const SaveFileCalls& system_save_file_calls() {
    return kSystemCalls;
}

PosixStore::PosixStore(std::string folder) {
    set_folder(std::move(folder));
}

void PosixStore::set_folder(std::string folder) {
    folder_ = std::move(folder);
    // Room for the longest drive folder, so that choosing a drive in play allocates nothing.
    drive_folder_.reserve(folder_.size() + 2);
    select_drive(drive_);
}

void PosixStore::select_drive(int drive) {
    // A save readied on one drive is never finished on another.
    if (first_ >= 0) close(first_);
    first_ = -1;
    drive_ = drive >= 0 && drive < kDriveCount ? drive : 0;
    drive_folder_ = folder_;
    if (drive_ > 0) {
        drive_folder_ += '/';
        drive_folder_ += static_cast<char>('A' + drive_);
    }
}

PosixStore::~PosixStore() {
    if (first_ >= 0) close(first_);
}

bool PosixStore::begin_set() {
    error_ = 0;
    // A save cut short before its write (a crash the tests simulate) leaves its handle here.
    if (first_ >= 0) close(first_);
    first_ = -1;
    Folder folder(drive_folder_.c_str(), error_, calls_, room_);
    if (!folder.make_folder()) return false;
    folder.remove_temporaries();
    first_ = folder.create_file(kTempNames[0]);
    return first_ >= 0;
}

bool PosixStore::write_set(const void* const files[3], const void* records) {
    if (first_ < 0) return false;
    const int first = first_;
    first_ = -1;  // closed by the write in every case
    return Folder(drive_folder_.c_str(), error_, calls_, room_).write_set(first, files, records);
}

SaveFailure PosixStore::failure() const {
    switch (error_) {
        case 0:
            return SaveFailure::none;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveFailure::disk_full;
        case EEXIST:
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
        case ELOOP:
            return SaveFailure::name_in_the_way;
        default:
            return SaveFailure::not_writable;
    }
}

bool PosixStore::set_present() {
    char path[kPathMax];
    if (!Folder(drive_folder_.c_str(), error_, calls_, room_).path_of(path, kNames[0]))
        return false;
    // Anything under the name counts: a load then finds whether it is a set it can read.
    struct stat st;
    return lstat(path, &st) == 0;
}

SaveSetRead PosixStore::read_set(uint8_t* const files[3], uint8_t* records, SaveSetFound* found) {
    Folder folder(drive_folder_.c_str(), error_, calls_, room_);
    folder.remove_temporaries();
    SaveSetRead status = SaveSetRead::ok;
    const SetRead current = folder.read_set(kNames, files, records, found, &status);
    if (current == SetRead::whole) return SaveSetRead::ok;
    if (current == SetRead::failed) return status;
    // The set does not match its record: a save was cut short, or a file changed since. The set
    // kept beside it is taken when it matches its own.
    SaveSetRead kept_status = SaveSetRead::ok;
    if (folder.read_set(kOldNames, files, records, found, &kept_status) == SetRead::whole &&
        found->fourth == FourthFile::committed) {
        found->previous = true;
        return SaveSetRead::ok;
    }
    *found = SaveSetFound{};
    // A file gone from the set is not found; one there that does not match is damaged.
    return status == SaveSetRead::ok ? SaveSetRead::damaged : status;
}

}  // namespace tl
