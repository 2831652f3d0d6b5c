#include "core/save_game.hpp"

#include <cstring>

#include "core/player_generation.hpp"
#include "core/random.hpp"
#include "core/state_check.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

static_assert(kSaveFile1Size == kSaveFile1Clubs * sizeof(ClubRecord));
static_assert(kSaveFile2Size == kSaveFile2Clubs * sizeof(ClubRecord));
static_assert(kSaveFile3Size == sizeof(GameState));

// Staging areas: the state as it will be saved, and a whole world a load is checked in before it is
// installed.
GameState save_staging;
World load_staging;

unsigned saves_count = 0;
unsigned loads_count = 0;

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

enum class LoadStatus { refused, ok };

// Reads the set into the staging world, completes and checks it. The running game is not touched.
LoadStatus stage_set() {
    std::memcpy(&load_staging, &world, sizeof load_staging);
    uint8_t* const images[kSaveFileCount] = {
        reinterpret_cast<uint8_t*>(&load_staging.clubs[kSaveFile1FirstClub]),
        reinterpret_cast<uint8_t*>(&load_staging.clubs[kSaveFile2FirstClub]),
        reinterpret_cast<uint8_t*>(&load_staging.state),
    };
    if (read_save_set(images) != SaveSetRead::ok) return LoadStatus::refused;
    complete_unsaved_records(load_staging);
    if (check_state(load_staging, nullptr, 0, CheckLevel::load) != 0) return LoadStatus::refused;
    return LoadStatus::ok;
}

}  // namespace

void complete_unsaved_records(World& w) {
    static const uint8_t kUnsaved[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
    for (uint8_t c : kUnsaved) {
        if (w.clubs[c].player_count > kSquadSlots) w.clubs[c].player_count = kSquadSlots;
    }
    RandomSource local;
    local.set_state(0x7a11u);
    complete_club_records(w.clubs, kUnsaved, static_cast<int>(sizeof kUnsaved), local);
}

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
    const void* const images[kSaveFileCount] = {&world.clubs[kSaveFile1FirstClub],
                                                &world.clubs[kSaveFile2FirstClub], &save_staging};
    for (;;) {
        const int handle = begin_save_set();
        if (handle >= 0) {
            show_panel_text(92, 287, true);
            if (write_save_set(handle, images)) break;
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
    while (!save_set_present()) {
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
    LoadStatus status = LoadStatus::refused;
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

void reset_save_counts() {
    saves_count = 0;
    loads_count = 0;
}

}  // namespace tl
