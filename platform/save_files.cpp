#include "platform/save_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/new_game.hpp"
#include "core/random.hpp"
#include "core/state_check.hpp"
#include "core/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kFiles = 3;
const char* const kNames[kFiles] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT"};
// A save is written beside the old set first, so that a failure part-way loses nothing.
const char* const kTempNames[kFiles] = {"RUGBY1.TMP", "RUGBY2.TMP", "RUGBY3.TMP"};
// The old set is kept under these names until the new one stands, to put it back if a rename fails.
const char* const kOldNames[kFiles] = {"RUGBY1.OLD", "RUGBY2.OLD", "RUGBY3.OLD"};
const size_t kSizes[kFiles] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size};

static_assert(kSaveFile1Size == kSaveFile1Clubs * sizeof(ClubRecord));
static_assert(kSaveFile2Size == kSaveFile2Clubs * sizeof(ClubRecord));
static_assert(kSaveFile3Size == sizeof(GameState));

constexpr int kPathMax = 4096;

// Staging areas: the state as it will be saved, and a whole world a load is checked in before it is
// installed.
GameState save_staging;
World load_staging;
uint8_t read_buffer[kSaveFile2Size + 1];

unsigned saves_count = 0;
unsigned loads_count = 0;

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
        if (mkdir(path, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(path, 0755) != 0 && errno != EEXIST) return false;
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool sync_folder() {
    int fd = open(host().disk_folder(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory; the renames are then as safe as they can be.
    bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    close(fd);
    return ok;
}

bool write_all(int fd, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int create_file(const char* name) {
    char path[kPathMax];
    if (!path_of(path, name)) return -1;
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Writes, flushes and closes; the file descriptor is closed in every case.
bool finish_file(int fd, const void* data, size_t size) {
    bool ok = write_all(fd, data, size) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    return ok;
}

void remove_file(const char* name) {
    char path[kPathMax];
    if (path_of(path, name)) unlink(path);
}

bool rename_file(const char* from, const char* to) {
    char a[kPathMax], b[kPathMax];
    return path_of(a, from) && path_of(b, to) && rename(a, b) == 0;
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
    unlink(to);
    if (link(from, to) == 0) return true;
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
        if (ok) ok = fsync(out) == 0;
        if (close(out) != 0) ok = false;
    }
    return ok;
}

// The three files written in full beside the old set, then renamed over it. `first` is the already
// created temporary of the first file. On failure the old set is as it was and no temporary is
// left.
bool write_set(int first, const void* const data[kFiles]) {
    bool ok = finish_file(first, data[0], kSizes[0]);
    for (int k = 1; ok && k < kFiles; ++k) {
        int fd = create_file(kTempNames[k]);
        ok = fd >= 0 && finish_file(fd, data[k], kSizes[k]);
    }
    bool had_old[kFiles] = {};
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
        // Put the old set back in the place of the new files that made it.
        for (int k = 0; k < renamed; ++k) {
            if (had_old[k])
                rename_file(kOldNames[k], kNames[k]);
            else
                remove_file(kNames[k]);
        }
        sync_folder();
        ok = false;
    }
    for (int k = 0; k < kFiles; ++k) {
        remove_file(kTempNames[k]);
        if (had_old[k]) remove_file(kOldNames[k]);
    }
    return ok;
}

void draw_panel() {
    fill_rect(76, 75, 168, 42, 0);
    draw_frame(76, 75, 168, 42, 1);
}

// Waits up to `ticks` ticks; true (after the release) when a button was pressed meanwhile. Each
// poll of the pointer lets the host deliver a tick or an input event; only the ticks are counted,
// so the pause lasts its time and a click (also a replayed one) ends it at once.
bool wait_or_click(int ticks) {
    static const HotSpot kWholeScreen[] = {{0, 0, kScreenWidth, kScreenHeight, 1},
                                           {-1, 0, 0, 0, 0}};
    tick_flag = false;
    for (int passed = 0; passed < ticks;) {
        if (hot_spot_hit(kWholeScreen) != 0 || pointer_buttons != 0) {
            wait_release();
            return true;
        }
        if (tick_flag) {
            tick_flag = false;
            ++passed;
        }
    }
    return false;
}

void show_panel_text(int y, int id, bool drive_suffix) {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel();
    if (drive_suffix)
        print_text(10, y, 11, "%s A", text(id));
    else
        print_text(10, y, 11, "%s", text(id));
    show_screen();
}

void show_insert_disk_for_save() {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel();
    print_text(10, 80, 11, "%s %s", text(292), text(289));
    show_screen();
}

enum class ReadStatus { ok, missing, damaged };

ReadStatus read_file(const char* name, size_t size, uint8_t* out) {
    char path[kPathMax];
    if (!path_of(path, name)) return ReadStatus::missing;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadStatus::missing;
    struct stat st;
    ReadStatus status = ReadStatus::damaged;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == size) {
        // One byte more than expected is asked for, so a file that grew meanwhile is refused too.
        size_t got = 0;
        while (got <= size) {
            ssize_t n = read(fd, out + got, size + 1 - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == size) status = ReadStatus::ok;
    }
    close(fd);
    return status;
}

// The records the save files do not hold get the new game's completion from a generator of their
// own, so a loaded game neither plays them with zero ratings nor moves the game's random source.
void complete_unsaved_records(World& w) {
    static const uint8_t kUnsaved[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
    for (uint8_t c : kUnsaved) {
        if (w.clubs[c].player_count > kSquadSlots) w.clubs[c].player_count = kSquadSlots;
    }
    RandomSource local;
    local.set_state(0x7a11u);
    complete_club_records(w.clubs, kUnsaved, static_cast<int>(sizeof kUnsaved), local);
}

enum class LoadStatus { no_disk, missing, damaged, ok };

// Reads the set into the staging world, completes and checks it. The running game is not touched.
LoadStatus stage_set() {
    std::memcpy(&load_staging, &world, sizeof load_staging);
    uint8_t* targets[kFiles] = {
        reinterpret_cast<uint8_t*>(&load_staging.clubs[kSaveFile1FirstClub]),
        reinterpret_cast<uint8_t*>(&load_staging.clubs[kSaveFile2FirstClub]),
        reinterpret_cast<uint8_t*>(&load_staging.state),
    };
    for (int k = 0; k < kFiles; ++k) {
        ReadStatus status = read_file(kNames[k], kSizes[k], read_buffer);
        if (status == ReadStatus::missing)
            return k == 0 ? LoadStatus::no_disk : LoadStatus::missing;
        if (status == ReadStatus::damaged) return LoadStatus::damaged;
        std::memcpy(targets[k], read_buffer, kSizes[k]);
    }
    complete_unsaved_records(load_staging);
    if (check_state(load_staging, nullptr, 0) != 0) return LoadStatus::damaged;
    return LoadStatus::ok;
}

bool first_file_present() {
    char path[kPathMax];
    if (!path_of(path, kNames[0])) return false;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

void save_game() {
    const uint16_t saved_wrap = wrap_limit;
    wrap_limit = 20;
    GameState& state = game_state();
    if (state.saves_left == 0) {
        wrap_limit = saved_wrap;
        return;
    }
    copy_buffer(front_buffer(), picture_buffer());
    show_insert_disk_for_save();
    wait_click();

    // The file holds the count after this save; the running game takes it only once it is written.
    std::memcpy(&save_staging, &state, sizeof save_staging);
    save_staging.saves_left = static_cast<uint8_t>(state.saves_left - 1);
    const void* const data[kFiles] = {&world.clubs[kSaveFile1FirstClub],
                                      &world.clubs[kSaveFile2FirstClub], &save_staging};
    for (;;) {
        int first = make_folder() ? create_file(kTempNames[0]) : -1;
        if (first >= 0) {
            show_panel_text(92, 287, true);
            if (write_set(first, data)) break;
        }
        // The disk cannot take the save: ask for it again, and try again after 4 seconds or a
        // click.
        show_insert_disk_for_save();
        wait_or_click(200);
    }
    state.saves_left = save_staging.saves_left;
    ++saves_count;

    forget_loaded_picture();
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    wrap_limit = saved_wrap;
}

int load_game() {
    const uint16_t saved_wrap = wrap_limit;
    wrap_limit = 20;
    bool gave_up = false;
    while (!first_file_present()) {
        clear_buffer(work_buffer());
        copy_buffer(picture_buffer(), work_buffer());
        draw_panel();
        print_text(10, 87, 11, "%s", text(292));
        show_screen();
        if (wait_or_click(200)) {
            gave_up = true;
            break;
        }
    }
    LoadStatus status = LoadStatus::no_disk;
    if (!gave_up) {
        show_panel_text(92, 290, true);
        status = stage_set();
    }
    if (status != LoadStatus::ok) {
        // No usable game in the folder: say so, and leave everything as it was.
        show_panel_text(92, 294, false);
        wait_or_click(150);
        wrap_limit = saved_wrap;
        return 0;
    }
    std::memcpy(&world, &load_staging, sizeof world);
    ++loads_count;
    wrap_limit = saved_wrap;
    return 1;
}

unsigned saves_written() { return saves_count; }
unsigned loads_done() { return loads_count; }

}  // namespace tl
