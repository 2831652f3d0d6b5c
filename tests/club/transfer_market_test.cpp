#include "club/transfer_market.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/random.hpp"
#include "core/world.hpp"
#include "tests/club/fixture_world.hpp"

namespace tl {
namespace {

class TransferList : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_fixture_world();
        for (int c = 0; c < kClubsInPlay; ++c) {
            for (int s = 0; s < 18; ++s) player_record(c, s).value = 10000u * (c + 1) + 100u * s;
        }
        for (TransferEntry& e : game_state().transfer_list) e.club = kNoClub;
        manager(0).club = 5;
        manager(1).club = 44;
        // Managers 2 and 3 are empty slots holding club 0, which is excluded too.
    }
};

TEST_F(TransferList, AskingPriceIsTheValueShiftedAndRounded) {
    RandomSource replay;
    for (uint32_t value : {0u, 1000u, 27000u, 67000u, 1234567u}) {
        const uint32_t pct = 85u + static_cast<uint32_t>(replay.below(30));
        EXPECT_EQ(asking_price(value), static_cast<int32_t>((value * pct / 100000u + 1u) * 1000u));
        EXPECT_GE(asking_price(value), static_cast<int32_t>(value * 85u / 100000u * 1000u + 1000u));
        replay.below(30);
    }
    EXPECT_EQ(asking_price(0), 1000);
}

TEST_F(TransferList, FillsEveryEntryFromTheRightWorld) {
    club_record(12).player_count = 15;  // too small to give a player
    club_record(50).player_count = 15;
    game_state().transfer_list[3] = {20, 2, 5000};  // already listed: kept, and club 20 is taken
    refill_transfer_list();
    std::set<int> clubs;
    for (int i = 0; i < kTransferListSize; ++i) {
        const TransferEntry& e = game_state().transfer_list[i];
        SCOPED_TRACE(i);
        if (i < 12) {
            EXPECT_LE(e.club, 34);
        } else {
            EXPECT_GE(e.club, 40);
            EXPECT_LE(e.club, 78);
        }
        EXPECT_TRUE(clubs.insert(e.club).second) << "club " << int(e.club) << " listed twice";
        EXPECT_NE(e.club, 0);
        EXPECT_NE(e.club, 5);
        EXPECT_NE(e.club, 44);
        EXPECT_NE(e.club, 12);
        EXPECT_NE(e.club, 50);
        EXPECT_LT(e.slot, club_record(e.club).player_count);
        if (i != 3) {
            const uint32_t v = player_record(e.club, e.slot).value;
            EXPECT_GE(+e.asking_price, static_cast<int32_t>(v * 85u / 100000u * 1000u + 1000u));
            EXPECT_LE(+e.asking_price, static_cast<int32_t>(v * 114u / 100000u * 1000u + 1000u));
        }
    }
    EXPECT_EQ(game_state().transfer_list[3].slot, 2);
    EXPECT_EQ(+game_state().transfer_list[3].asking_price, 5000);
}

TEST_F(TransferList, EntryStaysEmptyWhenNoClubCanGive) {
    // Only two union clubs can give a player: two of the four union entries are filled, the
    // others stay empty, and the league entries are unaffected.
    for (int c = 40; c < kClubsInPlay; ++c) club_record(c).player_count = 15;
    club_record(60).player_count = 16;
    club_record(77).player_count = 20;
    refill_transfer_list();
    std::set<int> filled;
    for (int i = 12; i < 16; ++i) {
        if (game_state().transfer_list[i].club != kNoClub)
            filled.insert(game_state().transfer_list[i].club);
    }
    EXPECT_EQ(filled, (std::set<int>{60, 77}));
    EXPECT_EQ(game_state().transfer_list[14].club, kNoClub);
    EXPECT_EQ(game_state().transfer_list[15].club, kNoClub);
    for (int i = 0; i < 12; ++i) EXPECT_NE(game_state().transfer_list[i].club, kNoClub);
}

}  // namespace
}  // namespace tl
