// The saved games as files in a folder: the store of the native hosts (and, over the browser's
// file system, of the page's; web_store.hpp).
//
// A save is written beside the set on the disk as temporaries (RUGBY*.TMP, each a new regular file
// of our own, never through a link), flushed, and the set it replaces is kept as RUGBY*.OLD; then
// the temporaries are renamed over the set, the fourth file (the commit record) last. A crash at
// any point leaves either the old set matching its record, or a mix whose record does not match and
// the kept set beside it, which a load then takes. Only regular files are read, and a read never
// waits on a FIFO or a device. Drive A is the folder itself, B to D its folders B, C and D, each
// holding its own set in the same way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/save_files.hpp"
#include "platform/store.hpp"

namespace tl {

// The calls through which the store changes the disk (reading goes to the system directly). A store
// makes the system's; tests give one others, to make the disk fail as real disks seldom do on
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
const SaveFileCalls& system_save_file_calls();

class PosixStore : public Store {
  public:
    // `folder` plays the data disk in drive A; without a trailing slash. It is made at the first
    // save, as a drive's folder is at the first save on it.
    explicit PosixStore(std::string folder = ".");
    ~PosixStore() override;
    PosixStore(const PosixStore&) = delete;
    PosixStore& operator=(const PosixStore&) = delete;

    void set_folder(std::string folder);
    // Drive A's folder, and the folder of the drive now chosen.
    const char* folder() const { return folder_.c_str(); }
    const char* drive_folder() const { return drive_folder_.c_str(); }
    // The calls this store changes the disk through from now on.
    void set_calls(const SaveFileCalls& calls) { calls_ = calls; }

    // What a save or a load works in, kept with the store so that neither allocates: one file as
    // it is read (one byte more than the largest, so that a file that grew meanwhile is noticed),
    // the fourth file as the new set will have it, and a piece of a file being copied.
    struct Room {
        uint8_t read_buffer[kSaveFile2Size + 1];
        uint8_t fourth_image[kSaveFile4Size];
        uint8_t chunk[4096];
    };

    void select_drive(int drive) override;
    int selected_drive() const override { return drive_; }

    bool begin_set() override;
    bool write_set(const void* const files[3], const void* records) override;
    SaveFailure failure() const override;
    bool set_present() override;
    SaveSetRead read_set(uint8_t* const files[3], uint8_t* records, SaveSetFound* found) override;

  private:
    std::string folder_;
    std::string drive_folder_;
    int drive_ = 0;
    int first_ = -1;  // the first file's temporary, created by begin_set
    int error_ = 0;   // the system's error of the first call that failed in the save, 0 while none
    SaveFileCalls calls_ = system_save_file_calls();
    Room room_;
};

}  // namespace tl
