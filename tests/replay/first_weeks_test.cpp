// The first weeks of a new game played through the screens from a replay script (a put-off match
// day, the manager's cup ties and first league match, a team selection forced by an injury) and
// saved. The saved files must match the stored reference set byte for byte; a difference is named
// by file, offset and field. Independently of the references, the files must say what the script
// did.
//
// After a deliberate change to the game's rules, refresh the references with
//   TOUCHLINE_UPDATE_REFERENCES=1 build/first_weeks_test
// and review the differences the failing run listed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "model/schedules.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/save_files.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/save_sets.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TOUCHLINE_SOURCE_DIR;
const fs::path kReferences = kSource / "tests/data/first_weeks";
const char* const kFiles[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
// The clubs of the fourth file, after its header, in this order.
const uint8_t kFourthFileClubs[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- the run ---------------------------------------------------------------------------------

class FirstWeeks : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/touchline-first-weeks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        HeadlessHost host(dir_.string());
        std::string error;
        ASSERT_TRUE(host.set_script(read_file(kSource / "tests/replay/first_weeks.txt"), &error))
            << error;
        ASSERT_EQ(test::run_game_on(host), 0);
        ASSERT_TRUE(host.script_done());
        for (int k = 0; k < kSaveFileCount; ++k) saved_[k] = read_file(dir_ / kFiles[k]);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The game as the saved set holds it.
    World saved_world() const {
        World w;
        std::memset(&w, 0, sizeof w);
        std::memcpy(&w.clubs[0], saved_[0].data(), saved_[0].size());
        std::memcpy(&w.clubs[39], saved_[1].data(), saved_[1].size());
        std::memcpy(&w.state, saved_[2].data(), saved_[2].size());
        for (size_t i = 0; i < std::size(kFourthFileClubs); ++i)
            std::memcpy(&w.clubs[kFourthFileClubs[i]],
                        saved_[3].data() + kSaveRecordsOffset + i * sizeof(ClubRecord),
                        sizeof(ClubRecord));
        return w;
    }

    fs::path dir_;
    std::string saved_[kSaveFileCount];
};

TEST_F(FirstWeeks, SavedFilesMatchTheReferenceSet) {
    if (test::updating_references()) {
        test::write_references(dir_, kReferences);
        GTEST_SKIP() << "references written to " << kReferences;
    }
    EXPECT_EQ(test::compare_save_sets(dir_, kReferences), "");
}

TEST_F(FirstWeeks, SavedGameHoldsWhatTheScriptDid) {
    const World w = saved_world();
    Finding found[8];
    const int n = check_state(w, found, 8);
    std::string list;
    for (int i = 0; i < n && i < 8; ++i) list += std::string(found[i].text) + "\n";
    EXPECT_EQ(n, 0) << list;

    const GameState& s = w.state;
    // Three weeks played: the save is made on the Monday of calendar week 4, the first of its
    // saves.
    EXPECT_EQ(s.week, 3);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.saves_left, 2);
    // The last match day was calendar week 3's Sunday, the first league day.
    EXPECT_EQ(s.results_week, 2);
    EXPECT_EQ(s.results_day, 7);
    int league_pairs = 0;
    for (int code : {1, 2}) {
        const uint8_t* list = scheduled_round(code, 0);
        for (int i = 0; list[2 * i] != 255; ++i) ++league_pairs;
    }
    EXPECT_EQ(s.results_count, league_pairs);
    EXPECT_EQ(s.results[s.results_count].home, 99);

    // The county cups moved two rounds, not three: the day put off played nothing.
    EXPECT_EQ(s.round_counters[2], 2);
    EXPECT_EQ(s.round_counters[3], 2);
    EXPECT_EQ(s.round_counters[0], 0);

    // One league round: each club of division 2 played at most once, and the round's pairs all did.
    int played = 0;
    for (int i = 0; i < 21; ++i) {
        const TableRow& row = s.table_rows[s.division_lists[14 + i]];
        EXPECT_LE(row.played, 1);
        played += row.played;
    }
    int division2_pairs = 0;
    for (int i = 0; scheduled_round(2, 0)[2 * i] != 255; ++i) ++division2_pairs;
    EXPECT_EQ(played, 2 * division2_pairs);

    // The manager's side: thirteen selected after the forced selection, and the injured player
    // still out and not in the side.
    const ManagerRecord& m = s.managers[0];
    ASSERT_LT(m.club, kClubsInPlay);
    const ClubRecord& club = w.clubs[m.club];
    int selected = 0;
    int injured_out = 0;
    for (int slot = 0; slot < club.player_count; ++slot) {
        const PlayerRecord& p = club.players[slot];
        selected += p.selected == 1;
        if (p.absence != 0 && p.selected == 0) ++injured_out;
        EXPECT_FALSE(p.absence != 0 && p.selected == 1) << "slot " << slot;
    }
    EXPECT_EQ(selected, 13);
    EXPECT_GE(injured_out, 1);
    // Two county cup ties and a league match: the gates of the week were booked, the tie's prize
    // is the first round's.
    EXPECT_EQ(m.cup_round_county, 1);
    EXPECT_EQ(int{m.prize_county}, 1000);
    const TableRow& own = s.table_rows[m.club];
    EXPECT_EQ(own.played, 1);
}

}  // namespace
}  // namespace tl
