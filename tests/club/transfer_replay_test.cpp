// A new game played through the screens into the transfer list: a purchase from the main menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/world.hpp"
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

// Transfers, the first entry, an offer nobody refuses, then the own list and back to the menu.
const char* const kPurchase =
    "click 40 142\n"
    "click 100 30\n"
    "type 99999\nkey RETURN\n"
    "type 999\nkey RETURN\n"
    "type 999\nkey RETURN\n"
    "type 99999\nkey RETURN\n"
    "click 270 190\n"
    "click 300 190\n"
    "click 300 190\n";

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
    const TransferEntry first = game_state().transfer_list[0];
    ASSERT_NE(first.club, kNoClub);
    const std::string name = player_record(first.club, first.slot).name;
    const int players = club_record(club).player_count;
    const int seller_players = club_record(first.club).player_count;
    const int32_t bank = manager(0).bank_balance;
    ASSERT_LT(players, 20);

    play(std::string(kNewGame) + kPurchase);
    EXPECT_EQ(manager(0).club, club) << "the same game, answer for answer";
    EXPECT_EQ(club_record(club).player_count, players + 1);
    EXPECT_EQ(player_record(club, players).name, name);
    EXPECT_EQ(+player_record(club, players).wage, 999);
    EXPECT_EQ(club_record(first.club).player_count, seller_players - 1);
    EXPECT_EQ(+manager(0).bank_balance, bank - 99999 - 99999);
    EXPECT_EQ(manager(0).offers_this_week, 1);
    EXPECT_EQ(+game_state().valuations[0][players], 1000);
    EXPECT_NE(game_state().transfer_list[0].club, kNoClub) << "refilled";
    EXPECT_SQUAD_RULES_HOLD();
}

}  // namespace
}  // namespace tl
