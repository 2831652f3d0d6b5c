#include "screens/save_game.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/table_sort.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "rules/season_end.hpp"
#include "screens/main_menu.hpp"
#include "screens/new_game.hpp"
#include "screens/screen_parts.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/save_faults.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kFiles[3] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT"};

// A two-manager game in the middle of its tenth week.
void set_up_game() {
    test::set_up_two_manager_game(3, 5);
    GameState& s = game_state();
    s.week = 9;
    s.day = 4;
}

// True when the screen shows the save and load panel with `message` (the text of that id) over
// the picture the operation kept, as the panel prints it from y 92.
// The work buffer is drawn in and given back as it was.
bool panel_shows(Txt message) {
    static ScreenBuffer kept;
    copy_buffer(work_buffer(), kept);
    {
        const WrapLimit narrow(20);
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(76, 75, 168, 42, 0);
        draw_frame(76, 75, 168, 42, 1);
        print_text(10, 92, 11, "%s", text(message));
    }
    const bool shown =
        std::memcmp(work_buffer().bytes, front_buffer().bytes, sizeof front_buffer().bytes) == 0;
    copy_buffer(kept, work_buffer());
    return shown;
}

// A headless host that can change the disk at its n-th pointer wait and notes whether a picture it
// was given showed the panel with a text.
class DiskHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    int pointer_waits = 0;
    int act_at = -1;
    std::function<void()> action;
    std::optional<Txt> watched_text;
    bool watched_text_shown = false;
    bool keep_frames = false;
    std::vector<Bytes> frames;  // the pictures presented, when kept

    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer && ++pointer_waits == act_at && action) action();
        HeadlessHost::wait(request, sink);
    }
    void present(const uint8_t* pixels, const uint16_t* palette) override {
        HeadlessHost::present(pixels, palette);
        if (watched_text && panel_shows(*watched_text)) watched_text_shown = true;
        if (keep_frames) frames.emplace_back(pixels, pixels + kScreenWidth * kScreenHeight);
    }
};

Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes image(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return Bytes(b, b + n);
}

// The fourth file made to match the three files of `set` again, so that a load judges the set by
// what it holds rather than by its record.
Bytes tied_fourth(Bytes fourth, const std::vector<Bytes>& set) {
    for (int k = 0; k < 3; ++k) {
        const uint64_t digest = save_file_digest(set[k].data(), set[k].size());
        for (int i = 0; i < 8; ++i)
            fourth.at(16 + 8 * static_cast<size_t>(k) + static_cast<size_t>(i)) =
                static_cast<uint8_t>(digest >> (8 * i));
    }
    return fourth;
}

class SaveFiles : public ::testing::Test {
  protected:
    SaveFiles() : dir_(make_dir()), host_(dir_.string()) {}
    ~SaveFiles() override { fs::remove_all(dir_); }

    static fs::path make_dir() {
        fs::path d = fs::temp_directory_path() /
                     (std::string("tl_save_") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                      std::to_string(getpid()));
        fs::remove_all(d);
        return d;
    }
    void SetUp() override {
        test::reset_all();
        test::start(host_);
    }
    // Saves the running game (the click answers the insert-disk prompt).
    void save() {
        ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
        save_game();
        ASSERT_TRUE(host_.script_done());
        wait_release();  // the prompt's click is still held, as the menu would find it
    }
    std::vector<Bytes> saved_set() {
        std::vector<Bytes> set;
        for (const char* f : kFiles) set.push_back(read_bytes(dir_ / f));
        return set;
    }
    // The program as it stands before a load: built-in data only.
    void fresh_program() {
        reset_world();
        install_builtin_database();
        game_state().club_count = kClubsInPlay;
    }
    std::vector<std::string> folder_names() {
        std::vector<std::string> names;
        if (!fs::exists(dir_)) return names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    DiskHost host_;
};

TEST_F(SaveFiles, SaveWritesRawImagesOfTheExactSizes) {
    set_up_game();
    ASSERT_EQ(check_state(world, nullptr, 0), 0);
    save();
    EXPECT_EQ(fs::file_size(dir_ / kFiles[0]), 28035u);
    EXPECT_EQ(fs::file_size(dir_ / kFiles[1]), 31239u);
    EXPECT_EQ(fs::file_size(dir_ / kFiles[2]), 8704u);
    EXPECT_EQ(fs::file_size(dir_ / "RUGBY4.DAT"), 12856u);
    EXPECT_EQ(folder_names(),
              (std::vector<std::string>{"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"}));
    std::vector<Bytes> set = saved_set();
    EXPECT_EQ(set[0], image(&world.clubs[0], 35 * sizeof(ClubRecord)));
    EXPECT_EQ(set[1], image(&world.clubs[39], 39 * sizeof(ClubRecord)));
    EXPECT_EQ(set[2], image(&world.state, sizeof(GameState)));
    EXPECT_EQ(game_state().saves_left, 5);
    EXPECT_EQ(set[2][0], 5);
}

TEST_F(SaveFiles, RoundTripThroughTheLoadChoiceRestoresTheGame) {
    set_up_game();
    save();
    World saved;
    std::memcpy(&saved, &world, sizeof saved);

    fresh_program();
    // English on the language screen, then LOAD GAME.
    ASSERT_TRUE(host_.set_script("click 160 88\nclick 230 148\n", nullptr));
    new_game_screen();
    EXPECT_TRUE(host_.script_done());
    EXPECT_EQ(std::memcmp(&world.clubs[0], &saved.clubs[0], 35 * sizeof(ClubRecord)), 0);
    EXPECT_EQ(std::memcmp(&world.clubs[39], &saved.clubs[39], 39 * sizeof(ClubRecord)), 0);
    // Everything in the state block comes back but the national selections, which are picked again.
    GameState loaded = world.state, expected = saved.state;
    for (GameState* s : {&loaded, &expected})
        for (NationalSquad& squad : s->national_squads)
            for (NationalEntry& e : squad.entries) e.selected = 0;
    EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0);
    EXPECT_EQ(check_state(world, nullptr, 0), 0);
}

TEST_F(SaveFiles, LoadedGameIsCompletedByTheStartUpAndReachesTheMenu) {
    set_up_game();
    GameState& s = game_state();
    std::reverse(s.standings_order[1], s.standings_order[1] + 14);  // still an ordering, unsorted
    s.message_y = 30;
    manager(1).highest_position = 6;
    manager(1).lowest_position = 9;
    save();
    uint8_t sorted[14];
    sort_table(kLeagueDivision1);
    std::memcpy(sorted, s.standings_order[1], sizeof sorted);

    fresh_program();
    ASSERT_TRUE(host_.set_script("click 160 88\nclick 230 148\n", nullptr));
    EXPECT_THROW(run_game(), HostExit);  // the script ends while the main menu polls
    EXPECT_EQ(host_.target_count(), 10);
    EXPECT_EQ(std::memcmp(s.standings_order[1], sorted, sizeof sorted), 0);
    EXPECT_EQ(s.message_y, 80);
    // The club history's positions come back as they were saved.
    EXPECT_EQ(manager(1).highest_position, 6);
    EXPECT_EQ(manager(1).lowest_position, 9);
    for (const TransferEntry& e : s.transfer_list) EXPECT_NE(e.club, kNoClub);
    EXPECT_EQ(check_state(world, nullptr, 0), 0);
}

TEST_F(SaveFiles, LoadCompletesTheUnsavedClubsWithoutTheGamesDraws) {
    set_up_game();
    save();
    fs::remove(dir_ / "RUGBY4.DAT");  // a set written before the fourth file existed
    fresh_program();
    const uint64_t draws = random_source.draws();
    const uint32_t state = random_source.state();
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(random_source.draws(), draws);
    EXPECT_EQ(random_source.state(), state);
    for (int c : {35, 38, 78, 79, 89}) {
        const ClubRecord& club = club_record(c);
        ASSERT_GT(club.player_count, 0) << c;
        EXPECT_GT(club.players[0].overall, 0) << c;
        EXPECT_GE(club.players[0].scoring, 40) << c;
        if (c < kClubsInPlay) {
            EXPECT_EQ(club.code_kind, c < 40 ? 1 : 2) << c;
            EXPECT_GT(+club.players[0].wage, 0) << c;
            int selected = 0;
            for (int s = 0; s < club.player_count; ++s) selected += club.players[s].selected;
            EXPECT_EQ(selected, c < 40 ? 13 : 15) << c;
        }
    }
    // The same set loads to the same completion every time.
    World first;
    std::memcpy(&first, &world, sizeof first);
    fresh_program();
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(std::memcmp(&first, &world, sizeof first), 0);
}

// Marks the records the three historical files leave out, as a season would change them.
void play_unsaved_clubs() {
    ClubRecord& last_union = club_record(78);
    last_union.players[2].season_tries = 7;
    last_union.players[4].absence = 131;
    last_union.players[0].selected = 0;
    club_record(36).players[1].overall = 55;
    club_record(85).players[19].kicking = 91;
}

TEST_F(SaveFiles, TheFourthFileKeepsTheClubsTheOthersLeaveOut) {
    set_up_game();
    play_unsaved_clubs();
    save();
    World saved;
    std::memcpy(&saved, &world, sizeof saved);
    const Bytes fourth = read_bytes(dir_ / "RUGBY4.DAT");
    ASSERT_EQ(fourth.size(), kSaveFile4Size);
    EXPECT_EQ(std::memcmp(fourth.data(), "TLX2", 4), 0);

    fresh_program();
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(std::memcmp(world.clubs, saved.clubs, sizeof world.clubs), 0);
    EXPECT_EQ(check_state(world, nullptr, 0), 0);

    // Saved again, the files are the same but for the saves counter of the state file, and the
    // fourth file's generation and digest of the state file.
    const std::vector<Bytes> first = saved_set();
    save();
    const std::vector<Bytes> second = saved_set();
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    const Bytes again = read_bytes(dir_ / "RUGBY4.DAT");
    ASSERT_EQ(again.size(), kSaveFile4Size);
    EXPECT_TRUE(std::equal(again.begin() + kSaveRecordsOffset, again.end(),
                           fourth.begin() + kSaveRecordsOffset));
    EXPECT_EQ(again[8], fourth[8] + 1);
    EXPECT_EQ(second[2][0] + 1, first[2][0]);
    EXPECT_TRUE(std::equal(second[2].begin() + 1, second[2].end(), first[2].begin() + 1));
}

// A set whose fourth file is of the first layout ("TLX1", the mark of its set, the records) loads
// as it always did: its records when the mark is its set's, else the unsaved clubs completed as
// for a set without a fourth file.
TEST_F(SaveFiles, ASetOfTheFirstLayoutLoadsAsBefore) {
    set_up_game();
    play_unsaved_clubs();
    save();
    World saved;
    std::memcpy(&saved, &world, sizeof saved);
    const std::vector<Bytes> set = saved_set();
    const Bytes fourth = read_bytes(dir_ / "RUGBY4.DAT");
    auto first_layout = [&](uint64_t mark) {
        Bytes b = {'T', 'L', 'X', '1', 1, 0, 0, 0};
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(mark >> (8 * i)));
        b.insert(b.end(), fourth.begin() + kSaveRecordsOffset, fourth.end());
        return b;
    };
    const uint64_t mark = save_set_hash(set[0].data(), set[1].data(), set[2].data());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (int k = 0; k < 3; ++k) write_bytes(dir_ / kFiles[k], set[k]);
    write_bytes(dir_ / "RUGBY4.DAT", first_layout(mark));
    fresh_program();
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(std::memcmp(world.clubs, saved.clubs, sizeof world.clubs), 0);

    // Without the fourth file the unsaved clubs are completed; a fourth file of another set, or a
    // damaged one, is passed over in the same way.
    fs::remove(dir_ / "RUGBY4.DAT");
    fresh_program();
    ASSERT_EQ(load_game(), 1);
    World without_fourth;
    std::memcpy(&without_fourth, &world, sizeof without_fourth);
    EXPECT_NE(club_record(78).players[2].season_tries, 7);
    for (const Bytes& other : {first_layout(mark ^ 1), Bytes(100, 0xAB)}) {
        write_bytes(dir_ / "RUGBY4.DAT", other);
        fresh_program();
        ASSERT_EQ(load_game(), 1);
        EXPECT_EQ(std::memcmp(&world, &without_fourth, sizeof world), 0);
    }
}

// A set cut short between its renames, or one whose files changed since: the three files do not
// match their commit record. The set kept beside it is loaded, and the load says so.
TEST_F(SaveFiles, ASetThatDoesNotMatchItsRecordLoadsTheSetBefore) {
    set_up_game();
    play_unsaved_clubs();
    save();
    World before;
    std::memcpy(&before, &world, sizeof before);
    club_record(2).rating = 11;  // in the first file
    club_record(78).players[2].season_tries = 9;
    manager(0).bank_balance += 500;
    save();
    // The first file of the new set, the rest of the old one: what a crash after the first rename
    // leaves.
    const Bytes new_first = read_bytes(dir_ / kFiles[0]);
    for (const char* f : {"RUGBY2", "RUGBY3", "RUGBY4"})
        fs::copy_file(dir_ / (std::string(f) + ".OLD"), dir_ / (std::string(f) + ".DAT"),
                      fs::copy_options::overwrite_existing);
    fresh_program();
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));  // dismisses the notice
    ASSERT_EQ(load_game(), 1);
    EXPECT_TRUE(host_.script_done());
    EXPECT_TRUE(panel_shows(Txt::LoadedPrevious));
    EXPECT_EQ(std::memcmp(world.clubs, before.clubs, sizeof world.clubs), 0);
    EXPECT_EQ(+world.state.managers[0].bank_balance, +before.state.managers[0].bank_balance);
    EXPECT_EQ(world.state.week, before.state.week);

    // When the kept set does not match either, nothing is loaded and the set is damaged.
    Bytes kept_first = read_bytes(dir_ / "RUGBY1.OLD");
    kept_first[900] ^= 1;
    write_bytes(dir_ / "RUGBY1.OLD", kept_first);
    fresh_program();
    World fresh;
    std::memcpy(&fresh, &world, sizeof fresh);
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
    EXPECT_EQ(load_game(), 0);
    EXPECT_TRUE(panel_shows(Txt::LoadDamaged));
    EXPECT_EQ(std::memcmp(&world, &fresh, sizeof world), 0);
    EXPECT_EQ(read_bytes(dir_ / kFiles[0]), new_first);
}

// The game's own save, killed after the first of its renames, as by
// strace -e inject=rename:signal=SIGKILL:when=2: the next load takes the game saved before.
TEST_F(SaveFiles, ASaveKilledBetweenItsRenamesLoadsTheGameBefore) {
    set_up_game();
    save();
    World before;
    std::memcpy(&before, &world, sizeof before);
    manager(1).bank_balance += 4321;
    club_record(5).rating = 12;
    {
        test::SaveFaults faults(host_.store());
        faults.crash_at(test::SaveCall::rename, 2);
        ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
        EXPECT_THROW(save_game(), test::SimulatedCrash);
    }
    fresh_program();
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
    ASSERT_EQ(load_game(), 1);
    EXPECT_TRUE(panel_shows(Txt::LoadedPrevious));
    EXPECT_EQ(std::memcmp(&world.clubs[0], &before.clubs[0], 35 * sizeof(ClubRecord)), 0);
    EXPECT_EQ(std::memcmp(&world.clubs[39], &before.clubs[39], 39 * sizeof(ClubRecord)), 0);
    EXPECT_EQ(+world.state.managers[1].bank_balance, +before.state.managers[1].bank_balance);
}

// With no saves left the save button says so in the timed notice that the transfer screens use
// too (text 189), over the menu, for three seconds: it takes no click, so the script's next click
// is still there for the menu, and nothing is written.
TEST_F(SaveFiles, NoSavesLeftSaysSoInATimedNoticeAndChangesNothing) {
    set_up_game();
    game_state().saves_left = 0;
    load_picture("stmainpi");
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    const Bytes menu = image(front_buffer().bytes, sizeof front_buffer().bytes);
    const int presents = host_.presents();
    const uint64_t ticks = host_.ticks();
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
    host_.keep_frames = true;
    save_game();
    EXPECT_FALSE(host_.script_done()) << "the notice took the click";
    EXPECT_FALSE(fs::exists(dir_));
    EXPECT_EQ(game_state().saves_left, 0);
    EXPECT_EQ(host_.presents() - presents, 2);
    EXPECT_EQ(host_.ticks() - ticks, 151u);
    EXPECT_EQ(image(front_buffer().bytes, sizeof front_buffer().bytes), menu);
    ASSERT_EQ(host_.frames.size(), 2u);
    const Bytes saved_notice = host_.frames[0];

    // The same notice as show_message draws it over the menu.
    host_.frames.clear();
    show_message(Txt::NoticeNoMoreSaves, 3);
    ASSERT_EQ(host_.frames.size(), 2u);
    EXPECT_EQ(saved_notice, host_.frames[0]);
    EXPECT_NE(saved_notice, host_.frames[1]);
}

// The save prompt's four disks, A to D, below its text: a click on a disk saves to its drive, and
// a click anywhere else (on the panel's text, where every script answers the prompt, or off the
// panel) to drive A. Drive A is the disk folder itself, B to D its folders B, C and D, each with
// a whole set of its own.
TEST_F(SaveFiles, TheSavePromptsDisksChooseTheDrive) {
    const struct {
        const char* click;
        const char* folder;  // where the set lands, under the disk folder
    } cases[] = {
        {"click 160 100", ""},  {"click 0 0", ""},      {"click 100 129", ""},
        {"click 140 129", "B"}, {"click 129 117", "B"}, {"click 180 140", "C"},
        {"click 220 129", "D"}, {"click 200 129", ""},  {"click 240 146", ""},
    };
    set_up_game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        fs::remove_all(dir_);
        game_state().saves_left = 6;
        ASSERT_TRUE(host_.set_script(std::string(c.click) + "\n", nullptr));
        save_game();
        ASSERT_TRUE(host_.script_done());
        wait_release();
        EXPECT_EQ(game_state().saves_left, 5);
        std::vector<std::string> sets;
        for (const char* f : {"", "B", "C", "D"})
            if (fs::exists(dir_ / f / "RUGBY4.DAT")) sets.push_back(f);
        EXPECT_EQ(sets, std::vector<std::string>{c.folder});
        EXPECT_EQ(host_.store().selected_drive(), 0) << "the store is left on drive A";
    }
}

// Saved on three drives, three games stand side by side; a load then asks which drive to read, and
// reads exactly that drive's game. A click beside the disks cancels, one on an empty drive finds no
// file; neither changes the program's world.
TEST_F(SaveFiles, FourDrivesKeepIndependentGames) {
    set_up_game();
    const struct {
        const char* disk_click;
        uint8_t week;
        int32_t balance;
    } saves[] = {
        {"click 160 100", 9, 1111}, {"click 140 129", 12, 2222}, {"click 220 129", 20, 4444}};
    for (const auto& save : saves) {
        game_state().week = save.week;
        manager(0).bank_balance = save.balance;
        ASSERT_TRUE(host_.set_script(std::string(save.disk_click) + "\n", nullptr));
        save_game();
        ASSERT_TRUE(host_.script_done());
        wait_release();
    }
    EXPECT_FALSE(fs::exists(dir_ / "C"));
    const struct {
        const char* disk_click;
        int loaded;  // what load_game says
        uint8_t week;
        int32_t balance;
        bool not_found;  // the drive is empty: the panel says so
    } loads[] = {
        {"click 100 104", 1, 9, 1111, false},  {"click 140 104", 1, 12, 2222, false},
        {"click 220 104", 1, 20, 4444, false}, {"click 180 104", 0, 0, 0, true},
        {"click 160 128", 0, 0, 0, false},     {"click 300 10", 0, 0, 0, false},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.disk_click);
        fresh_program();
        World fresh;
        std::memcpy(&fresh, &world, sizeof fresh);
        ASSERT_TRUE(host_.set_script(std::string(load.disk_click) + "\nclick 160 100\n", nullptr));
        EXPECT_EQ(load_game(), load.loaded);
        if (load.loaded == 1) {
            EXPECT_EQ(world.state.week, load.week);
            EXPECT_EQ(+manager(0).bank_balance, +load.balance);
            EXPECT_EQ(check_state(world, nullptr, 0), 0);
        } else {
            EXPECT_EQ(std::memcmp(&world, &fresh, sizeof world), 0);
        }
        EXPECT_EQ(panel_shows(Txt::FileNotFound), load.not_found);
        EXPECT_EQ(host_.store().selected_drive(), 0);
    }
}

TEST_F(SaveFiles, LastSaveWritesCountZero) {
    set_up_game();
    game_state().saves_left = 1;
    save();
    EXPECT_EQ(read_bytes(dir_ / kFiles[2]).at(0), 0);
    EXPECT_EQ(game_state().saves_left, 0);
    EXPECT_EQ(print_state.wrap_limit, 30);
}

// The prompt is drawn over the menu's picture buffer, so the menu must decode its picture again.
TEST_F(SaveFiles, SaveRestoresTheScreenAndMakesThePictureLoadAgain) {
    set_up_game();
    load_picture("stmainpi");
    const Bytes menu = image(picture_buffer().screen.bytes, sizeof picture_buffer().screen.bytes);
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    const Bytes before = image(front_buffer().bytes, sizeof front_buffer().bytes);
    save();
    EXPECT_EQ(image(front_buffer().bytes, sizeof front_buffer().bytes), before);
    EXPECT_STREQ(loaded_picture_name, "");
    // The name is forgotten, so the next load puts the picture back whatever the buffer holds.
    picture_buffer().screen.bytes[100] ^= 0xFF;
    load_picture("stmainpi");
    EXPECT_EQ(image(picture_buffer().screen.bytes, sizeof picture_buffer().screen.bytes), menu);
}

struct BadSet {
    const char* what;
    int file;
    long size_change;  // bytes cut (negative) or added
    long offset;       // byte to change, or -1
    uint8_t value;
};

// A set that is there but cannot be taken is said to be damaged, not missing.

TEST_F(SaveFiles, RefusedSetsChangeNothing) {
    set_up_game();
    save();
    const std::vector<Bytes> good = saved_set();
    const Bytes fourth = read_bytes(dir_ / "RUGBY4.DAT");
    const long player0 = offsetof(ClubRecord, players);
    const BadSet cases[] = {
        {"file 1 short", 0, -1, -1, 0},
        {"file 1 long", 0, +1, -1, 0},
        {"file 2 short", 1, -801, -1, 0},
        {"file 2 long", 1, +1, -1, 0},
        {"file 3 short", 2, -1, -1, 0},
        {"file 3 long", 2, +100, -1, 0},
        {"club 3 player_count", 0, 0, 3 * 801 + 35, 21},
        {"club 41 code_kind", 1, 0, 2 * 801 + 15, 1},
        {"club 44 nationality", 1, 0, 5 * 801 + player0 + 2 * 38 + 15, 3},
        {"week", 2, 0, 6848, 45},
        {"day", 2, 0, 6849, 0},
        {"manager_count", 2, 0, 6855, 9},
        {"current_manager", 2, 0, 6850, 3},
        {"ticket price", 2, 0, 4338 + 57, 30},
        {"division list", 2, 0, 6940, 77},
        {"transfer list club", 2, 0, 6, 90},
        {"national squad club", 2, 0, 7360 + 4, 200},
        {"results end", 2, 0, 4178, 7},
    };
    fresh_program();
    World before;
    std::memcpy(&before, &world, sizeof before);
    for (const BadSet& c : cases) {
        std::vector<Bytes> set = good;
        Bytes& b = set[c.file];
        if (c.size_change != 0)
            b.resize(static_cast<size_t>(static_cast<long>(b.size()) + c.size_change), 0);
        if (c.offset >= 0) b.at(static_cast<size_t>(c.offset)) = c.value;
        for (int k = 0; k < 3; ++k) write_bytes(dir_ / kFiles[k], set[k]);
        write_bytes(dir_ / "RUGBY4.DAT", tied_fourth(fourth, set));
        const uint32_t random_state = random_source.state();
        ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));  // dismisses the notice
        EXPECT_EQ(load_game(), 0) << c.what;
        EXPECT_TRUE(host_.script_done()) << c.what;
        EXPECT_TRUE(panel_shows(Txt::LoadDamaged)) << c.what;
        EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0) << c.what;
        EXPECT_EQ(random_source.state(), random_state) << c.what;
        EXPECT_EQ(print_state.wrap_limit, 30) << c.what;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(read_bytes(dir_ / kFiles[k]), set[k]) << c.what;
    }

    // A set that lacks its second file is not found; one whose third is not a file is damaged.
    for (int k = 0; k < 3; ++k) write_bytes(dir_ / kFiles[k], good[k]);
    write_bytes(dir_ / "RUGBY4.DAT", fourth);
    fs::remove(dir_ / kFiles[1]);
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
    EXPECT_EQ(load_game(), 0);
    EXPECT_TRUE(panel_shows(Txt::FileNotFound));
    write_bytes(dir_ / kFiles[1], good[1]);
    fs::remove(dir_ / kFiles[2]);
    fs::create_directory(dir_ / kFiles[2]);
    ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));
    EXPECT_EQ(load_game(), 0);
    EXPECT_TRUE(panel_shows(Txt::LoadDamaged));
    EXPECT_FALSE(panel_shows(Txt::FileNotFound));
    EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0);
}

// Sets that are safe to run but that the game could not have saved: a rule of the season broken,
// or an amount no sum of money reaches. Each is refused as damaged and changes nothing.
TEST_F(SaveFiles, SetsTheGameCouldNotHaveSavedAreRefused) {
    set_up_game();
    save();
    const std::vector<Bytes> good = saved_set();
    const Bytes fourth = read_bytes(dir_ / "RUGBY4.DAT");
    struct Case {
        const char* what;
        void (*apply)(World&);
    };
    const Case cases[] = {
        {"a table row played once more than won, drawn and lost",
         [](World& w) { w.state.table_rows[5].played ^= 1; }},
        {"a squad of 14",
         [](World& w) {
             // A union club the transfer list does not name, so that no list points past it.
             for (int c = 40; c < 78; ++c) {
                 bool listed = false;
                 for (const TransferEntry& e : w.state.transfer_list) listed |= e.club == c;
                 if (listed) continue;
                 w.clubs[c].player_count = 14;
                 std::memset(&w.clubs[c].players[14], 0, (kSquadSlots - 14) * sizeof(PlayerRecord));
                 return;
             }
         }},
        {"fitness 255", [](World& w) { w.clubs[7].players[2].fitness = 255; }},
        {"absence 128", [](World& w) { w.clubs[41].players[0].absence = 128; }},
        {"a club twice in the division lists",
         [](World& w) { w.state.division_lists[1] = w.state.division_lists[0]; }},
        {"a bank of 2.1 billion", [](World& w) { w.state.managers[0].bank_balance = 2100000000; }},
        {"a bank of -2.1 billion",
         [](World& w) { w.state.managers[1].bank_balance = -2100000000; }},
        {"other income at its largest",
         [](World& w) { w.state.managers[0].other_income = INT32_MAX; }},
    };
    fresh_program();
    World before;
    std::memcpy(&before, &world, sizeof before);
    for (const Case& c : cases) {
        // The game as the load would see it: the program's records, then the set's.
        static World view;
        std::memcpy(&view, &before, sizeof view);
        const uint8_t unsaved[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
        for (size_t i = 0; i < sizeof unsaved; ++i)
            std::memcpy(&view.clubs[unsaved[i]],
                        fourth.data() + kSaveRecordsOffset + i * sizeof(ClubRecord),
                        sizeof(ClubRecord));
        std::memcpy(&view.clubs[0], good[0].data(), good[0].size());
        std::memcpy(&view.clubs[39], good[1].data(), good[1].size());
        std::memcpy(&view.state, good[2].data(), good[2].size());
        c.apply(view);
        ASSERT_EQ(check_state(view, nullptr, 0, CheckLevel::load), 0) << c.what;
        const std::vector<Bytes> set = {image(&view.clubs[0], good[0].size()),
                                        image(&view.clubs[39], good[1].size()),
                                        image(&view.state, good[2].size())};
        for (int k = 0; k < 3; ++k) write_bytes(dir_ / kFiles[k], set[k]);
        write_bytes(dir_ / "RUGBY4.DAT", tied_fourth(fourth, set));
        ASSERT_TRUE(host_.set_script("click 160 100\n", nullptr));  // dismisses the notice
        EXPECT_EQ(load_game(), 0) << c.what;
        EXPECT_TRUE(panel_shows(Txt::LoadDamaged)) << c.what;
        EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0) << c.what;
    }
}

TEST_F(SaveFiles, WithoutASaveTheDiskPromptRepeatsUntilAClickGivesUp) {
    fresh_program();
    World before;
    std::memcpy(&before, &world, sizeof before);
    const int presents = host_.presents();
    const uint64_t ticks = host_.ticks();
    ASSERT_TRUE(host_.set_script("wait 450\nclick 160 100\nclick 160 100\n", nullptr));
    EXPECT_EQ(load_game(), 0);
    // The prompt at 0, 200 and 400 ticks, then the notice after the click at 450.
    EXPECT_EQ(host_.presents() - presents, 4);
    EXPECT_EQ(host_.ticks() - ticks, 450u);
    EXPECT_TRUE(panel_shows(Txt::FileNotFound));
    EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0);
    EXPECT_FALSE(fs::exists(dir_ / kFiles[0]));
}

// A save the disk cannot take says why in one line and goes back to the menu as it was: the
// screen, the game and its saves left as before, the old set on the disk as it was. The player
// can save again from the menu once the disk takes it.
TEST_F(SaveFiles, AFailedSaveSaysWhyAndLeavesTheGameAsItWas) {
    struct Case {
        const char* what;
        std::function<void(test::SaveFaults&, const fs::path&)> obstacle;
        Txt text;
    };
    auto folder_at = [](const char* name) {
        return [name](test::SaveFaults&, const fs::path& dir) {
            fs::remove(dir / name);
            fs::create_directory(dir / name);
            write_bytes(dir / name / "keep", Bytes{1});
        };
    };
    const Case cases[] = {
        {"disk full",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::write, 1, ENOSPC); },
         Txt::SaveDiskFull},
        {"disk full at the third file",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::write, 3, ENOSPC); },
         Txt::SaveDiskFull},
        {"over quota when flushed",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::fsync, 1, EDQUOT); },
         Txt::SaveDiskFull},
        {"a read-only disk",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::create, 1, EROFS); },
         Txt::SaveNotWritable},
        {"no permission for the folder",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::mkdir, 1, EACCES); },
         Txt::SaveNotWritable},
        {"a rename refused",
         [](test::SaveFaults& f, const fs::path&) { f.fail(test::SaveCall::rename, 2, EPERM, 2); },
         Txt::SaveNotWritable},
        {"a folder where the first temporary goes", folder_at("RUGBY1.TMP"), Txt::SaveNameInTheWay},
        {"a folder where the third file goes", folder_at("RUGBY3.DAT"), Txt::SaveNameInTheWay},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        test::reset_all();
        test::start(host_);
        set_up_game();
        save();
        const std::vector<Bytes> old_set = saved_set();
        const Bytes old_fourth = read_bytes(dir_ / "RUGBY4.DAT");
        manager(0).bank_balance += 777;
        club_record(2).rating = 11;
        World before;
        std::memcpy(&before, &world, sizeof before);
        load_picture("stmainpi");
        copy_buffer(picture_buffer(), work_buffer());
        show_screen();
        const Bytes screen = image(front_buffer().bytes, sizeof front_buffer().bytes);
        {
            test::SaveFaults faults(host_.store());
            c.obstacle(faults, dir_);
            host_.watched_text = c.text;
            host_.watched_text_shown = false;
            // The prompt's click, then one that dismisses the message.
            ASSERT_TRUE(host_.set_script("click 160 100\nclick 160 100\n", nullptr));
            EXPECT_NO_THROW(save_game()) << c.what;
            host_.watched_text.reset();
        }
        EXPECT_TRUE(host_.watched_text_shown) << c.what;
        EXPECT_TRUE(host_.script_done()) << c.what;
        EXPECT_EQ(image(front_buffer().bytes, sizeof front_buffer().bytes), screen) << c.what;
        EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0) << c.what;
        EXPECT_EQ(game_state().saves_left, 5) << c.what;
        EXPECT_EQ(print_state.wrap_limit, 30) << c.what;
        EXPECT_EQ(read_bytes(dir_ / kFiles[0]), old_set[0]) << c.what;
        EXPECT_EQ(read_bytes(dir_ / kFiles[1]), old_set[1]) << c.what;
        if (!fs::is_directory(dir_ / kFiles[2])) {
            EXPECT_EQ(read_bytes(dir_ / kFiles[2]), old_set[2]) << c.what;
        }
        EXPECT_EQ(read_bytes(dir_ / "RUGBY4.DAT"), old_fourth) << c.what;
        for (const std::string& name : folder_names())
            EXPECT_EQ(name.find(".TMP"), name == "RUGBY1.TMP" ? 6u : std::string::npos)
                << c.what << ": " << name;

        // Once the obstacle is gone the save from the menu goes through.
        if (fs::is_directory(dir_ / "RUGBY1.TMP")) fs::remove_all(dir_ / "RUGBY1.TMP");
        if (fs::is_directory(dir_ / kFiles[2])) fs::remove_all(dir_ / kFiles[2]);
        save();
        EXPECT_EQ(game_state().saves_left, 4) << c.what;
        EXPECT_EQ(saved_set()[2], image(&world.state, sizeof(GameState))) << c.what;
    }
}

// A disk folder whose path leaves no room for the save's own names cannot take a save.
TEST_F(SaveFiles, ADiskPathTooLongForTheSavesNamesIsNotWritable) {
    set_up_game();
    std::string deep = dir_.string();
    while (deep.size() < 4090)
        deep += "/" + std::string(std::min<size_t>(200, 4090 - deep.size() - 1), 'd');
    host_.store().set_folder(deep);
    host_.watched_text = Txt::SaveNotWritable;
    ASSERT_TRUE(host_.set_script("click 160 100\nclick 160 100\n", nullptr));
    EXPECT_NO_THROW(save_game());
    host_.watched_text.reset();
    host_.store().set_folder(dir_.string());
    EXPECT_TRUE(host_.watched_text_shown);
    EXPECT_EQ(game_state().saves_left, 6);
}

}  // namespace
}  // namespace tl
