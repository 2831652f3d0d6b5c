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
#include "screens/screen_parts.hpp"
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
    uint64_t h = save_file_digest(club_file_1, kSaveFile1Size);
    h = save_file_digest(club_file_2, kSaveFile2Size, h);
    const uint8_t date[2] = {state.week, state.day};
    return save_file_digest(date, sizeof date, h);
}

namespace {

// What the save screen keeps: its staging areas (the state as it will be saved, and a whole world
// a load is checked in before it is installed) and how many saves and loads it has made.
// It also keeps a digest of the game as it was last saved or loaded, to tell whether the game has
// moved on since.
struct SaveScreenState {
    GameState save_staging;
    UnsavedRecords unsaved_staging;
    World load_staging;
    unsigned saves_count = 0;
    unsigned loads_count = 0;
    bool loaded = false;  // the game now starting is a loaded one
    bool kept = false;    // the game as it stands was saved or loaded: `kept_digest` is it
    uint64_t kept_digest = 0;
};
SaveScreenState save_screen;

// 64-bit FNV-1a over the club records and the state: what a save keeps of the game, less what
// only remembers how the player last looked at it (the overview's and the table's choices, whose
// turn at the menu it is), which browsing changes.
uint64_t game_digest() {
    GameState state = world.state;
    state.viewed_competition = state.viewed_competition_copy = 0;
    state.cups_mode = state.cups_mode_copy = 0;
    state.detail_mode = state.detail_mode_copy = 0;
    state.view_code = 0;
    state.cup_choice = state.cup_choice_copy = 0;
    state.current_manager = 0;
    return save_file_digest(&state, sizeof state,
                            save_file_digest(world.clubs, sizeof world.clubs));
}

void keep_game() {
    save_screen.kept = true;
    save_screen.kept_digest = game_digest();
}

void draw_panel(int height = 42) {
    fill_rect(76, 75, 168, height, 0);
    draw_frame(76, 75, 168, height, 1);
}

// The four drives' disks in a row on the panel, A to D, at y; a disk without a set is drawn grey.
constexpr int kDiskTop = 117;
constexpr int kDiskWidth = 24;
int disk_x(int drive) {
    return 88 + 40 * drive;
}

// A disk: its body, the shutter with its window at the top, the label with the drive's letter. The
// colours are those the menu and title pictures share (2 red, 6 grey, 1 light); an empty drive's
// disk is grey with its letter greyed.
void draw_disk(int drive, int y, bool holds_set) {
    const int x = disk_x(drive);
    fill_rect(x, y, kDiskWidth, 24, holds_set ? 2 : 6);
    fill_rect(x + 6, y, 12, 8, holds_set ? 6 : 0);
    fill_rect(x + 13, y + 2, 3, 4, holds_set ? 0 : 6);
    fill_rect(x + 4, y + 11, 16, 12, 1);
    print_text((x + 8) / 8, y + 13, holds_set ? 0 : 6, "%c", 'A' + drive);
}

void draw_disks(int y, const bool holds_set[kDriveCount]) {
    for (int d = 0; d < kDriveCount; ++d) draw_disk(d, y, holds_set[d]);
}

// The disks as hot spots, codes 1 (A) to 4 (D).
void disk_spots(int y, HotSpot (&spots)[kDriveCount + 1]) {
    for (int d = 0; d < kDriveCount; ++d)
        spots[d] = HotSpot{static_cast<int16_t>(disk_x(d) - 2), static_cast<int16_t>(y - 2),
                           kDiskWidth + 4, 28, static_cast<int16_t>(d + 1)};
    spots[kDriveCount] = HotSpot{-1, 0, 0, 0, 0};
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

// The panel with one text, and the letter of the drive in use after it when `drive_suffix`.
void show_panel_text(int y, Txt id, bool drive_suffix) {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel();
    if (drive_suffix)
        print_text(10, y, 11, "%s %c", text(id), 'A' + host().store().selected_drive());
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

// The save prompt, with the four disks below its text: a click on a disk saves to its drive, a
// click anywhere else to drive A, as the text says.
int ask_drive_for_save() {
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel(72);
    print_text(10, 80, 11, "%s %s", text(Txt::InsertDataDisk), text(Txt::PressMouseButton));
    static const bool kAll[kDriveCount] = {true, true, true, true};
    draw_disks(kDiskTop, kAll);
    show_screen();
    HotSpot spots[kDriveCount + 1];
    disk_spots(kDiskTop, spots);
    const int code = wait_click_on(spots, WaitScreen::save_prompt, true);
    return code > 0 ? code - 1 : 0;
}

// Which drives hold a set; drive A stays chosen.
void find_sets(bool holds_set[kDriveCount]) {
    Store& store = host().store();
    for (int d = 0; d < kDriveCount; ++d) {
        store.select_drive(d);
        holds_set[d] = store.set_present();
    }
    store.select_drive(0);
}

// The load's choice of drive, when another than A holds a set: the drive (0..3), or -1 when the
// player clicked beside the disks (cancel).
int ask_drive_for_load(const bool holds_set[kDriveCount]) {
    clear_buffer(work_buffer());
    copy_buffer(picture_buffer(), work_buffer());
    draw_panel(66);
    print_text(10, 80, 11, "%s", text(Txt::SelectDiskDrive));
    draw_disks(92, holds_set);
    print_text(11, 124, 11, "%s", text(Txt::Cancel));
    show_screen();
    HotSpot spots[kDriveCount + 1];
    disk_spots(92, spots);
    const int code = wait_click_on(spots, WaitScreen::drive_choice, false);
    wait_release();
    return code > 0 ? code - 1 : -1;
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
    GameState& state = game_state();
    if (state.saves_left == 0) {
        // A timed notice that takes no click, so that the next click acts as it would have.
        show_message(Txt::NoticeNoMoreSaves, 3);
        return;
    }
    const WrapLimit narrow(20);
    copy_buffer(front_buffer(), picture_buffer());
    const int drive = ask_drive_for_save();

    // The file holds the count after this save; the running game takes it only once it is written.
    std::memcpy(&save_screen.save_staging, &state, sizeof save_screen.save_staging);
    save_screen.save_staging.saves_left = as_u8(state.saves_left - 1);
    for (int i = 0; i < kUnsavedCount; ++i)
        std::memcpy(&save_screen.unsaved_staging.clubs[i], &world.clubs[kUnsaved[i]],
                    sizeof(ClubRecord));
    const void* const files[3] = {&world.clubs[kSaveFile1FirstClub],
                                  &world.clubs[kSaveFile2FirstClub], &save_screen.save_staging};
    Store& store = host().store();
    store.select_drive(drive);
    bool saved = false;
    if (store.begin_set()) {
        show_panel_text(92, Txt::SavingToDrive, true);
        saved = store.write_set(files, &save_screen.unsaved_staging);
    }
    if (saved) {
        state.saves_left = save_screen.save_staging.saves_left;
        ++save_screen.saves_count;
        keep_game();
    } else {
        // The disk cannot take the save: say why, and go back to the menu as it was, with the
        // old set on the disk and the save still to make.
        show_panel_text(92, failure_text(store.failure()), false);
        wait_release();  // the click that answered the prompt
        wait_or_click(150);
    }
    store.select_drive(0);

    forget_loaded_picture();
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
}

int load_game() {
    const WrapLimit narrow(20);
    bool holds_set[kDriveCount];
    find_sets(holds_set);
    bool gave_up = false;
    if (holds_set[1] || holds_set[2] || holds_set[3]) {
        // Another drive than A holds a game: the player says which to load.
        const int drive = ask_drive_for_load(holds_set);
        if (drive < 0) return 0;
        host().store().select_drive(drive);
        gave_up = !holds_set[drive];
    } else {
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
    }
    LoadStatus status = LoadStatus::missing;
    SaveSetFound found;
    if (!gave_up) {
        show_panel_text(92, Txt::LoadingFromDrive, true);
        status = stage_set(found);
    }
    host().store().select_drive(0);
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
    save_screen.loaded = true;
    return 1;
}

void note_game_started() {
    // A loaded game is kept as the start-up leaves it; a new one has never been saved.
    save_screen.kept = false;
    if (save_screen.loaded) keep_game();
    save_screen.loaded = false;
}

bool progress_since_kept() {
    return !save_screen.kept || game_digest() != save_screen.kept_digest;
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
