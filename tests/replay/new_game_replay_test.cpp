// A whole new game played through the screens from a replay script and saved from the main menu;
// the files on disk are checked against what the setup rules make of those answers, and byte for
// byte against the files kept in tests/data/new_game_and_save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/save_files.hpp"
#include "screens/main_menu.hpp"
#include "tests/support/field_map.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/save_sets.hpp"

namespace tl {
namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
    std::string file1, file2, file3;
    GameState state_before_save;  // the running game's block as the menu showed it
};

Outcome play(const std::filesystem::path& disk) {
    std::filesystem::create_directories(disk);
    HeadlessHost host(disk.string());
    std::string error;
    const std::string script = read_file(std::filesystem::path(TOUCHLINE_SOURCE_DIR) /
                                         "tests/replay/new_game_and_save.txt");
    EXPECT_TRUE(host.set_script(script, &error)) << error;
    EXPECT_EQ(test::run_game_on(host), 0);
    EXPECT_TRUE(host.script_done());
    Outcome r;
    r.file1 = read_file(disk / "RUGBY1.DAT");
    r.file2 = read_file(disk / "RUGBY2.DAT");
    r.file3 = read_file(disk / "RUGBY3.DAT");
    std::memcpy(&r.state_before_save, &world.state, sizeof r.state_before_save);
    return r;
}

class NewGameReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/touchline-replay-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(NewGameReplay, SavedFilesHoldTheGameTheAnswersMake) {
    const Outcome r = play(dir_ / "a");
    ASSERT_EQ(r.file1.size(), kSaveFile1Size);
    ASSERT_EQ(r.file2.size(), kSaveFile2Size);
    ASSERT_EQ(r.file3.size(), kSaveFile3Size);

    GameState s;
    std::memcpy(&s, r.file3.data(), sizeof s);
    // Two managers give six saves a season; this save used one.
    EXPECT_EQ(s.saves_left, 5);
    EXPECT_EQ(s.manager_count, 2);
    EXPECT_EQ(s.week, 0);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.current_manager, 0);
    EXPECT_EQ(s.club_count, 79);
    EXPECT_EQ(s.message_y, 80);

    const ManagerRecord& anna = s.managers[0];
    const ManagerRecord& bob = s.managers[1];
    EXPECT_STREQ(anna.name, "ANNA");
    EXPECT_STREQ(bob.name, "BOB");
    EXPECT_EQ(anna.division, 2);
    EXPECT_EQ(bob.division, 13);
    // Clubs are offered before the divisions are dealt: skill level 2 starts the walk at entry
    // 6 + 2 of league division 2, level 4 at entry 6 of union division 3; the rows are 10 pixels
    // apart from y 100, so y 102 is the first club and y 122 the third.
    EXPECT_EQ(anna.club, s.initial_division_lists[14 + 8]);
    EXPECT_EQ(bob.club, s.initial_division_lists[61 + 6 + 2]);
    for (const ManagerRecord* m : {&anna, &bob}) {
        EXPECT_EQ(+m->bank_balance, 20000);
        EXPECT_EQ(+m->loan_available, 50000);
        EXPECT_EQ(+m->loan_outstanding, 0);
        EXPECT_EQ(+m->ticket_price, 12);
        EXPECT_EQ(m->international_side, 255);
        EXPECT_EQ(m->physio + m->scout + m->coach, 0);
    }
    EXPECT_EQ(s.manager_active[0], 1);
    EXPECT_EQ(s.manager_active[1], 1);
    EXPECT_EQ(s.manager_active[2], 0);
    for (int g = 0; g < 2; ++g) {
        for (int slot = 0; slot < 20; ++slot) {
            EXPECT_EQ(+s.valuations[g][slot], 1000);
            EXPECT_LT(s.training_activity[g][slot], 4);
        }
    }

    // The saved club records are those of clubs 0..34 and 39..77, completed by the new game.
    std::vector<ClubRecord> clubs(74);
    std::memcpy(clubs.data(), r.file1.data(), kSaveFile1Size);
    std::memcpy(clubs.data() + 35, r.file2.data(), kSaveFile2Size);
    for (int i = 0; i < 74; ++i) {
        const int club = i < 35 ? i : i + 4;
        const ClubRecord& c = clubs[static_cast<size_t>(i)];
        EXPECT_EQ(c.code_kind, club < 40 ? 1 : 2) << club;
        int selected = 0;
        for (int slot = 0; slot < c.player_count; ++slot) {
            const PlayerRecord& p = c.players[slot];
            selected += p.selected;
            EXPECT_GE(p.age, 20);
            EXPECT_LE(p.age, 30);
            EXPECT_LE(p.overall, 99);
            EXPECT_EQ(p.nationality / 5, club < 40 ? 0 : 1) << club;
            EXPECT_GT(+p.value, 0u);
        }
        EXPECT_EQ(selected, club < 40 ? 13 : 15) << club;
    }

    // The whole block passes the checks a load applies, and what was written is what was running.
    World w;
    std::memcpy(&w, &world, sizeof w);
    std::memcpy(&w.state, &s, sizeof s);
    EXPECT_EQ(check_state(w, nullptr, 0), 0);
    EXPECT_EQ(std::memcmp(&s, &r.state_before_save, sizeof s), 0);
}

// The files of the replay against the files the project keeps under tests/data: a changed draw, a
// changed order of steps or a byte at a new offset shows here, named by its field.
TEST_F(NewGameReplay, SavedFilesMatchTheReferenceByteForByte) {
    play(dir_ / "a");
    const std::filesystem::path reference =
        std::filesystem::path(TOUCHLINE_SOURCE_DIR) / "tests/data/new_game_and_save";
    if (test::updating_references()) {
        test::write_references(dir_ / "a", reference);
        GTEST_SKIP() << "references written to " << reference;
    }
    EXPECT_EQ(test::compare_save_sets(dir_ / "a", reference), "");
}

TEST(FieldMap, NamesOffsetsAsTheAssertedLayoutsDo) {
    const test::FieldMap map(
        read_file(std::filesystem::path(TOUCHLINE_SOURCE_DIR) / "model/records.hpp"));
    for (const std::string& p : map.problems()) ADD_FAILURE() << p;
    EXPECT_GT(map.asserted_offsets(), 100);
    EXPECT_EQ(map.size_of("ClubRecord"), sizeof(ClubRecord));
    EXPECT_EQ(map.size_of("GameState"), sizeof(GameState));
    struct Case {
        const char* record;
        size_t offset;
        const char* name;
    };
    const Case cases[] = {
        {"GameState", offsetof(GameState, week), "week"},
        {"GameState", 0, "saves_left"},
        {"GameState",
         offsetof(GameState, managers) + sizeof(ManagerRecord) +
             offsetof(ManagerRecord, bank_balance) + 2,
         "managers[1].bank_balance byte 2"},
        {"GameState", offsetof(GameState, standings_order) + 2 * 21 + 5, "standings_order[2][5]"},
        {"GameState", offsetof(GameState, national_squads) + 3 * 64 + 4 + 3 * 7 + 1,
         "national_squads[3].entries[7].slot"},
        {"GameState", sizeof(GameState) - 1, "national_squads[20].entries[19].selected"},
        {"ClubRecord", offsetof(ClubRecord, players) + 2 * 38 + 15, "players[2].nationality"},
        {"ClubRecord", 3, "name[3]"},
        {"ClubRecord", sizeof(ClubRecord), "?"},
        {"Nothing", 0, "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(map.name_at(c.record, c.offset), c.name) << c.offset;
}

}  // namespace
}  // namespace tl
