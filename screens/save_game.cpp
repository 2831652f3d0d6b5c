#include "screens/save_game.hpp"

#include <cstddef>
#include <cstring>

#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/widths.hpp"
#include "platform/draw.hpp"
#include "platform/host.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "platform/store.hpp"
#include "rules/player_generation.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

static_assert(kSaveFile1Size == kSaveFile1Clubs * sizeof(ClubRecord));
static_assert(kSaveFile2Size == kSaveFile2Clubs * sizeof(ClubRecord));
static_assert(kSaveFile3Size == sizeof(GameState));

// The clubs the three historical files leave out: four amateur clubs, the last union club and the
// other World Cup nations. The fourth file keeps them, so a load gives back the whole game.
const uint8_t kUnsaved[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
constexpr int kUnsavedCount = static_cast<int>(sizeof kUnsaved);

// The records of those clubs as the fourth file holds them after its header.
struct UnsavedRecords {
    ClubRecord clubs[kUnsavedCount];
};
static_assert(sizeof(UnsavedRecords) == kSaveRecordsSize);

// The mark of a fourth file of the first layout: 64-bit FNV-1a over the two club files and the
// date of the state file. The rest of the state file is left out: it holds the saves counter and
// the national selections, which a load picks again.
uint64_t set_hash(const void* club_file_1, const void* club_file_2, const GameState& state) {
    return save_set_hash(club_file_1, club_file_2, &state);
}

}  // namespace

uint64_t save_set_hash(const void* club_file_1, const void* club_file_2, const void* state_file) {
    const GameState& state = *static_cast<const GameState*>(state_file);
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(club_file_1, kSaveFile1Size);
    mix(club_file_2, kSaveFile2Size);
    const uint8_t date[2] = {state.week, state.day};
    mix(date, sizeof date);
    return h;
}

namespace {

// What the save screen keeps: its staging areas (the state as it will be saved, and a whole world
// a load is checked in before it is installed) and how many saves and loads it has made.
struct SaveScreenState {
    GameState save_staging;
    UnsavedRecords unsaved_staging;
    World load_staging;
    unsigned saves_count = 0;
    unsigned loads_count = 0;
};
SaveScreenState save_screen;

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
        if (hot_spot_hit(kWholeScreen, {WaitScreen::save_message, 1, 0}) != 0 ||
            pointer_buttons != 0) {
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

void show_panel_text(int y, Txt id, bool drive_suffix) {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel();
    if (drive_suffix)
        print_text(10, y, 11, "%s A", text(id));
    else
        print_text(10, y, 11, "%s", text(id));
    show_screen();
}

// The one line that says why a save failed.
Txt failure_text(SaveFailure why) {
    switch (why) {
        case SaveFailure::disk_full:
            return Txt::SaveDiskFull;
        case SaveFailure::name_in_the_way:
            return Txt::SaveNameInTheWay;
        case SaveFailure::none:
        case SaveFailure::not_writable:
            break;
    }
    return Txt::SaveNotWritable;
}

void show_insert_disk_for_save() {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel();
    print_text(10, 80, 11, "%s %s", text(Txt::InsertDataDisk), text(Txt::PressMouseButton));
    show_screen();
}

// A set missing from the disk, a set there but not one the game can take, or a set taken.
enum class LoadStatus { missing, damaged, ok };

// Reads the set into the staging world, completes and checks it. The running game is not touched.
// `found` tells what the read found, among it whether the kept set was taken.
LoadStatus stage_set(SaveSetFound& found) {
    std::memcpy(&save_screen.load_staging, &world, sizeof save_screen.load_staging);
    uint8_t* const files[3] = {
        reinterpret_cast<uint8_t*>(&save_screen.load_staging.clubs[kSaveFile1FirstClub]),
        reinterpret_cast<uint8_t*>(&save_screen.load_staging.clubs[kSaveFile2FirstClub]),
        reinterpret_cast<uint8_t*>(&save_screen.load_staging.state),
    };
    switch (host().store().read_set(files, reinterpret_cast<uint8_t*>(&save_screen.unsaved_staging),
                                    &found)) {
        case SaveSetRead::ok:
            break;
        case SaveSetRead::no_disk:
        case SaveSetRead::missing:
            return LoadStatus::missing;
        case SaveSetRead::damaged:
            return LoadStatus::damaged;
    }
    // A set of the first layout names its own with a mark; a fourth file that lacks it, or is
    // missing, is left from another set or older than the file.
    const bool take = found.fourth == FourthFile::committed ||
                      (found.fourth == FourthFile::first_layout &&
                       found.mark == set_hash(files[0], files[1], save_screen.load_staging.state));
    if (take) {
        for (int i = 0; i < kUnsavedCount; ++i)
            std::memcpy(&save_screen.load_staging.clubs[kUnsaved[i]],
                        &save_screen.unsaved_staging.clubs[i], sizeof(ClubRecord));
    } else {
        complete_unsaved_records(save_screen.load_staging);
    }
    // Only a game the game itself could have saved: every rule the season keeps, not just what is
    // safe to run.
    if (check_state(save_screen.load_staging, nullptr, 0, CheckLevel::strict) != 0)
        return LoadStatus::damaged;
    return LoadStatus::ok;
}

}  // namespace

void complete_unsaved_records(World& w) {
    for (uint8_t c : kUnsaved) {
        if (w.clubs[c].player_count > kSquadSlots) w.clubs[c].player_count = kSquadSlots;
    }
    RandomSource local;
    local.set_state(0x7a11u);
    complete_club_records(w.clubs, kUnsaved, kUnsavedCount, local);
}

void save_game() {
    const WrapLimit narrow(20);
    GameState& state = game_state();
    if (state.saves_left == 0) {
        return;
    }
    copy_buffer(front_buffer(), picture_buffer());
    show_insert_disk_for_save();
    wait_click(WaitScreen::save_prompt);

    // The file holds the count after this save; the running game takes it only once it is written.
    std::memcpy(&save_screen.save_staging, &state, sizeof save_screen.save_staging);
    save_screen.save_staging.saves_left = as_u8(state.saves_left - 1);
    for (int i = 0; i < kUnsavedCount; ++i)
        std::memcpy(&save_screen.unsaved_staging.clubs[i], &world.clubs[kUnsaved[i]],
                    sizeof(ClubRecord));
    const void* const files[3] = {&world.clubs[kSaveFile1FirstClub],
                                  &world.clubs[kSaveFile2FirstClub], &save_screen.save_staging};
    Store& store = host().store();
    bool saved = false;
    if (store.begin_set()) {
        show_panel_text(92, Txt::SavingToDrive, true);
        saved = store.write_set(files, &save_screen.unsaved_staging);
    }
    if (saved) {
        state.saves_left = save_screen.save_staging.saves_left;
        ++save_screen.saves_count;
    } else {
        // The disk cannot take the save: say why, and go back to the menu as it was, with the
        // old set on the disk and the save still to make.
        show_panel_text(92, failure_text(store.failure()), false);
        wait_release();  // the click that answered the prompt
        wait_or_click(150);
    }

    forget_loaded_picture();
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
}

int load_game() {
    const WrapLimit narrow(20);
    bool gave_up = false;
    while (!host().store().set_present()) {
        clear_buffer(work_buffer());
        copy_buffer(picture_buffer(), work_buffer());
        draw_panel();
        print_text(10, 87, 11, "%s", text(Txt::InsertDataDisk));
        show_screen();
        if (wait_or_click(200)) {
            gave_up = true;
            break;
        }
    }
    LoadStatus status = LoadStatus::missing;
    SaveSetFound found;
    if (!gave_up) {
        show_panel_text(92, Txt::LoadingFromDrive, true);
        status = stage_set(found);
    }
    if (status != LoadStatus::ok) {
        // No usable game in the folder: say whether there is none or it is damaged, and leave
        // everything as it was.
        show_panel_text(92, status == LoadStatus::missing ? Txt::FileNotFound : Txt::LoadDamaged,
                        false);
        wait_or_click(150);
        return 0;
    }
    if (found.previous) {
        // The last save was cut short or has changed since: the game is the one saved before it.
        show_panel_text(92, Txt::LoadedPrevious, false);
        wait_or_click(150);
    }
    std::memcpy(&world, &save_screen.load_staging, sizeof world);
    ++save_screen.loads_count;
    return 1;
}

unsigned saves_written() {
    return save_screen.saves_count;
}
unsigned loads_done() {
    return save_screen.loads_count;
}

void reset_save_counts() {
    save_screen = SaveScreenState{};
}

}  // namespace tl
