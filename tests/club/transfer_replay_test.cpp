// A new game played through the screens into the transfer list: a purchase from the main menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "tests/club/squad_rules.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// English, a new game for one league manager at skill level 2 who takes the first club offered.
const char* const kNewGame =
    "click 160 88\n"
    "click 100 148\n"
    "key 1\n"
    "type ANNA\n"
    "key RETURN\n"
    "key L\n"
    "key 2\n"
    "click 150 102\n";

// Transfers, list entry `entry`, an offer nobody refuses, then the own list and back to the menu.
std::string purchase(int entry) {
    const std::string row = "click 100 " + std::to_string(30 + 9 * entry) + "\n";
    return "click 40 142\n" + row +
           "type 99999\nkey RETURN\n"
           "type 999\nkey RETURN\n"
           "type 999\nkey RETURN\n"
           "type 99999\nkey RETURN\n"
           "click 270 190\n"
           "click 300 190\n"
           "click 300 190\n";
}

// The first league entry whose player the manager's club takes without the scout's chance (his
// OV below the club's rating + 30) and can pay for; -1 when there is none.
int certain_entry(int club, int32_t bank) {
    for (int i = 0; i < 12; ++i) {
        const TransferEntry& e = game_state().transfer_list[i];
        if (e.club == kNoClub) continue;
        const PlayerRecord& p = player_record(e.club, e.slot);
        if (p.overall < club_record(club).rating + 30 && static_cast<int64_t>(p.value) < bank)
            return i;
    }
    return -1;
}

class TransferReplay : public ::testing::Test {
  protected:
    void play(const std::string& script) {
        const auto dir = std::filesystem::temp_directory_path() / "tl_club_transfer_replay";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        HeadlessHost host(dir.string());
        host.set_tick_limit(5'000'000);
        std::string error;
        ASSERT_TRUE(host.set_script(script, &error)) << error;
        EXPECT_EQ(test::run_game_on(host), 0) << "the script ends at the main menu";
        EXPECT_TRUE(host.script_done());
        std::filesystem::remove_all(dir);
    }
};

TEST_F(TransferReplay, BuyingFromTheListThroughTheMainMenu) {
    play(kNewGame);
    const int club = manager(0).club;
    const int32_t bank = manager(0).bank_balance;
    const int entry = certain_entry(club, bank);
    ASSERT_GE(entry, 0);
    const TransferEntry first = game_state().transfer_list[entry];
    const std::string name = player_record(first.club, first.slot).name;
    const int players = club_record(club).player_count;
    const int seller_players = club_record(first.club).player_count;
    ASSERT_LT(players, 20);

    play(std::string(kNewGame) + purchase(entry));
    EXPECT_EQ(manager(0).club, club) << "the same game, answer for answer";
    EXPECT_EQ(club_record(club).player_count, players + 1);
    EXPECT_EQ(player_record(club, players).name, name);
    EXPECT_EQ(+player_record(club, players).wage, 999);
    EXPECT_EQ(club_record(first.club).player_count, seller_players - 1);
    EXPECT_EQ(+manager(0).bank_balance, bank - 99999 - 99999);
    EXPECT_EQ(manager(0).offers_this_week, 1);
    EXPECT_EQ(+game_state().valuations[0][players], 1000);
    EXPECT_NE(game_state().transfer_list[entry].club, kNoClub) << "refilled";
    EXPECT_SQUAD_RULES_HOLD();
}

}  // namespace
}  // namespace tl
