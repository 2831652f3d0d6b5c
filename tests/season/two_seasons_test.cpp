// Two whole seasons played through the screens by the season player, with one manager kept on
// and one sacked at the first season's end who takes the job he is offered; the saved files
// written just after that season's end are checked against what the season's end had to do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "screens/main_menu.hpp"
#include "tests/season/season_player.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

constexpr int kDivisions[] = {kLeagueDivision1, kLeagueDivision2, kUnionDivision1, kUnionDivision2,
                              kUnionDivision3};

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool in_list(const uint8_t* lists, int code, int club) {
    for (int p = 0; p < division_size(code); ++p) {
        if (lists[division_start(code) + p] == club) return true;
    }
    return false;
}

// What the run saw of one season's end.
struct SeasonEnd {
    uint8_t lists_before[74];
    uint8_t lists_after[74];
    int rating[2];
    int club_before[2];
    int32_t attendance[2];
    std::vector<int> ages_before;  // manager 1's squad, slot by slot
};

class TwoSeasons : public ::testing::Test {
  protected:
    TwoSeasons()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tl_two_seasons_" + std::to_string(::getpid()))),
          player_(folder_.string()) {}
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        test::reset_all();
        test::start(player_);
        // A league manager low in division 2's list and a union manager in union division 3.
        test::set_up_two_manager_game(15, 4);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    test::SeasonPlayer player_;
};

TEST_F(TwoSeasons, SackedAndKeptManagersThroughTwoSeasonEnds) {
    GameState& s = game_state();
    int seasons_ended = 0;
    bool in_season_end = false;
    bool saved = false;
    bool save_pending = false;
    SeasonEnd ends[2] = {};
    uint8_t lists_at_last_menu[74];
    std::vector<std::string> log;
    int last_logged_week = -1;

    player_.at_other_screen = [&]() {
        // The first screen of the season's end is the summary, shown with the week still at 40:
        // the divisions have just been exchanged and the ratings are those to be reviewed.
        if (s.week != 40 || in_season_end || seasons_ended >= 2) return;
        in_season_end = true;
        SeasonEnd& e = ends[seasons_ended];
        std::memcpy(e.lists_before, lists_at_last_menu, 74);
        std::memcpy(e.lists_after, s.division_lists, 74);
        for (int g = 0; g < 2; ++g) {
            e.rating[g] = manager(g).current_rating;
            e.club_before[g] = manager(g).club;
            e.attendance[g] = manager(g).record_attendance;
        }
        for (int k = 0; k < club_record(manager(1).club).player_count; ++k) {
            e.ages_before.push_back(player_record(manager(1).club, k).age);
        }
        // At the first season's end the board of manager 0 finds his season poor and that of
        // manager 1 good enough, whatever the matches gave them; the second is left to the season.
        if (seasons_ended == 0) {
            manager(0).current_rating = 60;
            if (manager(1).current_rating < 65) manager(1).current_rating = 70;
        }
    };
    player_.at_main_menu = [&]() {
        Finding f[2];
        const int n = check_state(world, f, 2);
        EXPECT_EQ(n, 0) << "week " << int(s.week) << " day " << int(s.day) << ": "
                        << (n ? f[0].text : "");
        if (in_season_end) {
            in_season_end = false;
            ++seasons_ended;
            save_pending = seasons_ended == 1;
        }
        if (s.day == 1 && s.week % 5 == 0 && s.week != last_logged_week) {
            last_logged_week = s.week;
            char line[160];
            std::snprintf(line, sizeof line,
                          "season %d week %2d: %s %ld (rating %d), %s %ld (rating %d)",
                          seasons_ended + 1, s.week + 1, manager(0).name,
                          static_cast<long>(manager(0).bank_balance), manager(0).current_rating,
                          manager(1).name, static_cast<long>(manager(1).bank_balance),
                          manager(1).current_rating);
            log.push_back(line);
        }
        std::memcpy(lists_at_last_menu, s.division_lists, 74);
        if (save_pending) {
            save_pending = false;
            saved = true;
            return true;
        }
        return false;
    };

    try {
        while (seasons_ended < 2 && player_.stuck.empty()) main_menu_once();
    } catch (const HostExit& e) {
        ADD_FAILURE() << "the host ended the run (" << e.status << "): " << player_.stuck;
    }
    ASSERT_EQ(seasons_ended, 2);
    ASSERT_TRUE(saved);

    const SeasonEnd& first = ends[0];

    // The files saved at the first main menu after it.
    const std::vector<uint8_t> f3 = read_file(folder_ / "RUGBY3.DAT");
    const std::vector<uint8_t> f2 = read_file(folder_ / "RUGBY2.DAT");
    ASSERT_EQ(f3.size(), sizeof(GameState));
    ASSERT_EQ(f2.size(), 39 * sizeof(ClubRecord));
    GameState saved_state;
    std::memcpy(&saved_state, f3.data(), sizeof saved_state);
    const ManagerRecord sacked = saved_state.managers[0];
    const ManagerRecord kept = saved_state.managers[1];
    EXPECT_EQ(saved_state.week, 0);
    EXPECT_EQ(saved_state.day, 1);
    EXPECT_EQ(saved_state.saves_left, 5) << "6 for the new season, one used by this save";
    EXPECT_EQ(saved_state.manager_active[0], 1);
    EXPECT_EQ(saved_state.manager_active[1], 1);

    EXPECT_NE(sacked.club, first.club_before[0]);
    EXPECT_EQ(sacked.division, kLeagueDivision2);
    EXPECT_TRUE(in_list(saved_state.division_lists, kLeagueDivision2, sacked.club));
    EXPECT_EQ(+sacked.bank_balance, 20000 + 2 * first.attendance[0]);
    EXPECT_EQ(+sacked.loan_available, 50000);
    EXPECT_EQ(+sacked.loan_outstanding, 0);
    EXPECT_EQ(+sacked.ticket_price, 12);
    EXPECT_EQ(+sacked.other_income, 0) << "the old club's week does not follow him";
    EXPECT_EQ(+sacked.other_costs, 0) << "the old club's week does not follow him";
    EXPECT_EQ(sacked.international_side, 255);
    EXPECT_EQ(sacked.current_rating, 0);
    for (const TransferEntry& e : saved_state.transfer_list) EXPECT_NE(e.club, sacked.club);

    EXPECT_EQ(kept.club, first.club_before[1]);
    // A union club sits in the second file (clubs 39..77); every player a year older, or 18.
    ASSERT_GE(kept.club, 39);
    ClubRecord kept_club;
    std::memcpy(&kept_club, f2.data() + (kept.club - 39) * sizeof(ClubRecord), sizeof kept_club);
    ASSERT_EQ(static_cast<size_t>(kept_club.player_count), first.ages_before.size());
    for (size_t k = 0; k < first.ages_before.size(); ++k) {
        const int age = kept_club.players[k].age;
        EXPECT_TRUE(age == first.ages_before[k] + 1 || (first.ages_before[k] >= 32 && age == 18))
            << "slot " << k;
    }
    // The divisions exchanged three clubs each way per pair, in the saved lists as at the end.
    for (int code : kDivisions) {
        int arrived = 0;
        for (int p = 0; p < division_size(code); ++p) {
            arrived +=
                !in_list(first.lists_before, code, first.lists_after[division_start(code) + p]);
        }
        EXPECT_EQ(arrived, code == kUnionDivision2 ? 6 : 3) << "division " << code;
        for (int p = 0; p < division_size(code); ++p) {
            EXPECT_TRUE(in_list(first.lists_after, code,
                                saved_state.division_lists[division_start(code) + p]));
        }
    }

    // The closing account of the run.
    std::printf("%s sacked by %s, took the job at %s; %s kept on at %s\n", sacked.name,
                club_name(first.club_before[0]), club_name(sacked.club), kept.name,
                club_name(kept.club));
    for (int n = 0; n < 2; ++n) {
        const SeasonEnd& e = ends[n];
        std::printf("season %d end: ratings from the season %s %d, %s %d\n", n + 1, manager(0).name,
                    e.rating[0], manager(1).name, e.rating[1]);
        for (int code : kDivisions) {
            for (int from : kDivisions) {
                if (from == code) continue;
                std::string names;
                for (int p = 0; p < division_size(code); ++p) {
                    const int c = e.lists_after[division_start(code) + p];
                    if (in_list(e.lists_before, from, c)) names += std::string(" ") + club_name(c);
                }
                if (!names.empty()) {
                    std::printf("  %s from %d to %d:%s\n", from > code ? "up" : "down", from, code,
                                names.c_str());
                }
            }
        }
    }
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
}

}  // namespace
}  // namespace tl
