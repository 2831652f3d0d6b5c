/*
 * Checks what happens to a player, and to everything that refers to him by club and slot, when he
 * moves or is swapped. Each squad starts with 18 players, so a newcomer normally lands in slot 18
 * and the seller's later players each move up one slot. National squads, the transfer list and the
 * seller's valuations all have to follow that shift. Most tests therefore set up such references,
 * make the move and finish with the squad rules, which compare the whole world rather than a
 * single record. Moves take club, slot, destination; swaps take slot, club, slot, club.
 */
#include "rules/player_moves.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "model/world.hpp"
#include "rules/transfer_market.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/club/squad_rules.hpp"

namespace tl {
namespace {

class PlayerMoves : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_sound_fixture_world();
        // The fixture leaves the transfer list empty, so it is filled here to give the moves a
        // real list to maintain.
        refill_transfer_list();
        // The rules must hold before the move, or a finding afterwards could not be blamed on it.
        ASSERT_EQ(test::squad_rule_findings(), "");
    }
};

// One move with its inputs and the three fields it may rewrite. Weights are scaled by source
// rating over destination rating; try weight is capped at 255 and kick weight at 320.
struct FieldCase {
    const char* what;
    int source, source_rating, destination, destination_rating;
    uint8_t try_weight;
    uint16_t kick_weight;
    uint8_t nationality;
    uint8_t expected_try;
    uint16_t expected_kick;
    uint8_t expected_nationality;
};

// Fractions are dropped: at 40 against 80, 77 becomes 38 and 201 becomes 100. A destination rated
// 0 counts as 1, so 10 * 3 / 1 = 30. Nationalities are 0 to 4 in league clubs and 5 to 9 in union
// clubs, so crossing over adds or takes away 5 and keeps the country.
const FieldCase kFieldCases[] = {
    {"to a club half as strong, doubled", 20, 80, 25, 40, 100, 100, 2, 200, 200, 2},
    {"to a club half as strong, both caps", 20, 80, 25, 40, 200, 200, 3, 255, 320, 3},
    {"kick cap exactly", 20, 80, 25, 40, 120, 160, 3, 240, 320, 3},
    {"to a club twice as strong, halved", 20, 40, 25, 80, 77, 201, 4, 38, 100, 4},
    {"equal ratings keep both", 20, 55, 25, 55, 130, 300, 0, 130, 300, 0},
    {"the kick cap holds unscaled too", 20, 55, 25, 55, 130, 333, 0, 130, 320, 0},
    {"league to union re-codes", 12, 50, 50, 50, 10, 10, 2, 10, 10, 7},
    {"union to league re-codes", 50, 50, 12, 50, 10, 10, 7, 10, 10, 2},
    {"union to union keeps", 50, 50, 60, 50, 10, 10, 8, 10, 10, 8},
    {"a club rated 0 weighs like 1", 20, 3, 25, 0, 10, 10, 1, 30, 30, 1},
};

class MoveFields : public PlayerMoves, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(MoveFields, FollowTheRules) {
    const FieldCase& c = GetParam();
    club_record(c.source).rating = static_cast<uint8_t>(c.source_rating);
    club_record(c.destination).rating = static_cast<uint8_t>(c.destination_rating);
    PlayerRecord& p = player_record(c.source, 3);
    p.try_weight = c.try_weight;
    p.kick_weight = c.kick_weight;
    p.nationality = c.nationality;
    p.selected = 1;
    p.transfer_listed = 1;
    p.absence = 4;
    p.season_tries = 6;
    p.season_goals = 7;
    p.season_drops = 2;
    p.games = 11;
    p.age = 27;
    // A copy is needed: p is a reference to slot 3, and once the gap closes that slot holds the
    // next player.
    const PlayerRecord before = p;
    // Read before the move, since the count goes up with the arrival.
    const int free_slot = club_record(c.destination).player_count;

    move_player(c.source, 3, c.destination);

    const PlayerRecord& q = player_record(c.destination, free_slot);
    EXPECT_STREQ(q.name, before.name);
    EXPECT_EQ(q.try_weight, c.expected_try);
    // The unary plus hands the macro a promoted value instead of a reference to the record's
    // field.
    EXPECT_EQ(+q.kick_weight, c.expected_kick);
    EXPECT_EQ(q.nationality, c.expected_nationality);
    // Both marks were set above and belong to the old club, so they are dropped; an absence and
    // the season's figures go with the player.
    EXPECT_EQ(q.selected, 0);
    EXPECT_EQ(q.transfer_listed, 0);
    EXPECT_EQ(q.age, 27);
    EXPECT_EQ(q.overall, before.overall);
    EXPECT_EQ(q.fitness, before.fitness);
    EXPECT_EQ(q.scoring, before.scoring);
    EXPECT_EQ(q.kicking, before.kicking);
    EXPECT_EQ(q.season_tries, 6);
    EXPECT_EQ(q.season_goals, 7);
    EXPECT_EQ(q.season_drops, 2);
    EXPECT_EQ(q.games, 11);
    EXPECT_EQ(q.absence, 4);
    // Value, wage and bonus are not scaled with the weights, however different the two clubs are.
    EXPECT_EQ(+q.value, +before.value);
    EXPECT_EQ(+q.wage, +before.wage);
    EXPECT_EQ(+q.bonus, +before.bonus);
    EXPECT_EQ(club_record(c.destination).player_count, free_slot + 1);
    EXPECT_EQ(club_record(c.source).player_count, 17);
    EXPECT_SQUAD_RULES_HOLD();
}

// Test names may hold only letters, digits and underscores, so the descriptions cannot serve. The
// number counts from 0: case3 is the move to a club twice as strong.
INSTANTIATE_TEST_SUITE_P(Cases, MoveFields, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlayerMoves, AManagersNewPlayerIsNotPicked) {
    // Computer sides are picked again after every move; a manager's own side is his to pick.
    player_record(20, 3).selected = 1;
    player_record(20, 3).transfer_listed = 1;
    move_player(20, 3, manager(0).club);
    EXPECT_EQ(player_record(manager(0).club, 18).selected, 0);
    EXPECT_EQ(player_record(manager(0).club, 18).transfer_listed, 0);
    EXPECT_SQUAD_RULES_HOLD();
}

// Sells the first, a middle and the last player of a manager's club. With slot 6 sold, the 11
// players from 7 to 17 move up, so slot 6 then holds the old slot 7 and its valuation of 8000.
TEST_F(PlayerMoves, ClosingTheGapKeepsOrderAndShiftsTheSellersValuations) {
    struct Case {
        int slot;
        int players_moving_up;
    };
    for (const Case c : {Case{0, 17}, Case{6, 11}, Case{17, 0}}) {
        SCOPED_TRACE(c.slot);
        // Every case needs a full squad of 18 again, because the move before it took one player
        // away.
        test::make_sound_fixture_world();
        const int own = manager(0).club;
        // A different value per slot shows where each valuation came from; the flat 7000 of the
        // other manager shows any write to the wrong row.
        for (int s = 0; s < kSquadSlots; ++s) {
            game_state().valuations[0][s] = 1000 * (s + 1);
            game_state().valuations[1][s] = 7000;
        }
        // A copy, as the squad itself is about to be shifted.
        ClubRecord before = club_record(own);
        const auto people = test::everyone();

        move_player(own, c.slot, 20);

        const ClubRecord& after = club_record(own);
        ASSERT_EQ(after.player_count, 17);
        for (int s = 0; s < 17; ++s) {
            const int from = s < c.slot ? s : s + 1;
            EXPECT_STREQ(after.players[s].name, before.players[from].name) << s;
            EXPECT_EQ(+game_state().valuations[0][s], 1000 * (from + 1)) << s;
        }
        EXPECT_EQ(17 - c.slot, c.players_moving_up);
        // The slot freed at the end must be wiped, not left holding a second copy of the last
        // player.
        EXPECT_TRUE(test::all_zero(after.players[17]));
        // The last slot's valuation is left as it was, and nothing beyond the squad moves.
        EXPECT_EQ(+game_state().valuations[0][17], 18000);
        EXPECT_EQ(+game_state().valuations[0][19], 20000);
        for (int s = 0; s < kSquadSlots; ++s) EXPECT_EQ(+game_state().valuations[1][s], 7000);
        EXPECT_STREQ(player_record(20, 18).name, before.players[c.slot].name);
        EXPECT_EQ(test::everyone(), people);
        EXPECT_SQUAD_RULES_HOLD();
    }
}

// An entry names a player by club and slot, so it has to change in two ways: the mover's entry
// takes his new club and slot, and entries for players behind him go down by one. Entries for
// earlier slots stay. His place in the national side and his selection there survive the move.
TEST_F(PlayerMoves, NationalEntriesFollowTheirPlayers) {
    NationalSquad* sides = game_state().national_squads;
    // Side 1 holds clubs 7..13; side 6 (a union home nation) clubs 47..53.
    sides[1].entries[0] = {9, 4, 1};  // the player who moves
    sides[1].entries[1] = {9, 6, 0};  // a later player of his club: moves up
    sides[1].entries[2] = {9, 2, 0};  // an earlier one: stays
    // Side 6 names clubs 47..53 and, of club 50, slots 3, 10 and 17 (entries 3, 10, 17).
    ASSERT_EQ(sides[6].entries[3].slot, 3);
    ASSERT_EQ(sides[6].entries[17].slot, 17);
    sides[6].entries[3].selected = 1;
    move_player(9, 4, 25);
    EXPECT_EQ(sides[1].entries[0].club, 25);
    EXPECT_EQ(sides[1].entries[0].slot, 18);
    EXPECT_EQ(sides[1].entries[0].selected, 1);
    EXPECT_EQ(sides[1].entries[1].slot, 5);
    EXPECT_EQ(sides[1].entries[2].slot, 2);
    // The entries for club 50 name slots 3, 10 and 17. The first follows the mover to club 60,
    // slot 18; the others become 9 and 16.
    move_player(50, 3, 60);
    EXPECT_EQ(sides[6].entries[3].club, 60);
    EXPECT_EQ(sides[6].entries[3].slot, 18);
    EXPECT_EQ(sides[6].entries[3].selected, 1);
    EXPECT_EQ(sides[6].entries[10].slot, 9);
    EXPECT_EQ(sides[6].entries[17].club, 50);
    EXPECT_EQ(sides[6].entries[17].slot, 16);
    // The names prove that the shifted entries still point at the same people.
    EXPECT_STREQ(player_record(60, 18).name, "P.C50S03");
    EXPECT_STREQ(player_record(50, 16).name, "P.C50S17");
    EXPECT_SQUAD_RULES_HOLD();
}

TEST_F(PlayerMoves, ListEntriesFollowTheirPlayerOrLeaveWithHim) {
    GameState& s = game_state();
    for (TransferEntry& e : s.transfer_list) e.club = kNoClub;
    s.transfer_list[0] = {20, 10, 9000};  // behind the leaving player: follows him up a slot
    s.transfer_list[1] = {21, 3, 8000};   // bought by the scout below: leaves with him
    s.transfer_list[12] = {50, 2, 7000};  // ahead of the leaving player: stays
    s.transfer_list[13] = {51, 5, 6000};  // his club falls to 15: its place on the list goes
    // Sixteen players is one above the smallest squad, so a single sale brings the club to 15.
    club_record(51).player_count = 16;
    std::memset(&player_record(51, 16), 0, 2 * sizeof(PlayerRecord));
    // No national entry may point at a slot that has just been emptied, or the rules would fail
    // before the first move.
    for (NationalSquad& side : s.national_squads)
        for (NationalEntry& e : side.entries)
            if (e.club == 51 && e.slot >= 16) e.slot = 0;
    ASSERT_EQ(test::squad_rule_findings(), "");

    move_player(20, 3, 25);
    EXPECT_EQ(s.transfer_list[0].club, 20);
    EXPECT_EQ(s.transfer_list[0].slot, 9);
    EXPECT_STREQ(player_record(20, 9).name, "P.C20S10");

    s.scout_entry = {21, 3, 5000};
    // The scout's entry is cleared and stays empty, while a place on the list proper is filled
    // again at once.
    move_listed_player(kScoutEntry, 26);
    EXPECT_EQ(s.scout_entry.club, kNoClub);
    EXPECT_STREQ(player_record(26, 18).name, "P.C21S03");
    EXPECT_NE(s.transfer_list[1].club, 21) << "the entry would name the player who moved up";
    EXPECT_NE(s.transfer_list[1].club, kNoClub) << "the move's refill fills it";

    // Slot 2 lies ahead of slot 7, so nothing shifts under this entry.
    move_player(50, 7, 60);
    EXPECT_EQ(s.transfer_list[12].club, 50);
    EXPECT_EQ(s.transfer_list[12].slot, 2);

    // The listed player is not the one who leaves, but a club down to 15 can sell nobody, so his
    // entry has to go.
    move_player(51, 0, 61);
    EXPECT_EQ(club_record(51).player_count, 15);
    EXPECT_NE(s.transfer_list[13].club, 51);
    EXPECT_NE(s.transfer_list[13].club, kNoClub);
    EXPECT_SQUAD_RULES_HOLD();
}

TEST_F(PlayerMoves, ListedMoveEmptiesTheEntryAndRefills) {
    GameState& s = game_state();
    // Entry and name are copied first: the refill overwrites the entry, and the gap closing moves
    // another player into the slot.
    const TransferEntry listed = s.transfer_list[4];
    const std::string name = player_record(listed.club, listed.slot).name;
    const auto people = test::everyone();
    move_listed_player(4, 30);
    EXPECT_EQ(player_record(30, 18).name, name);
    EXPECT_NE(s.transfer_list[4].club, kNoClub);
    EXPECT_NE(s.transfer_list[4].club, listed.club) << "the new entry is drawn afresh";
    EXPECT_EQ(test::everyone(), people);
    EXPECT_SQUAD_RULES_HOLD();
}

// Each refusal must happen before the first write. The whole world is compared byte by byte, so a
// move that did half its work and then gave up would show.
TEST_F(PlayerMoves, RefusedMovesChangeNothing) {
    club_record(26).player_count = 20;
    // The added players need names, since the count now covers slots 18 and 19.
    for (int k = 18; k < 20; ++k) std::snprintf(player_record(26, k).name, 14, "X.EXTRA%d", k);
    club_record(27).player_count = 15;
    std::memset(&player_record(27, 15), 0, 3 * sizeof(PlayerRecord));
    World before;
    std::memcpy(&before, &world, sizeof world);
    move_player(20, 18, 25);  // slot beyond the squad
    move_player(20, 3, 26);   // destination full
    move_player(27, 0, 25);   // the source would fall below 15
    move_player(20, 3, 20);   // to his own club
    // A negative slot is refused like one beyond the squad.
    move_player(20, -1, 25);
    EXPECT_EQ(std::memcmp(&before, &world, sizeof world), 0);
}

// Fields travel with the player, including the selection and listing marks that a move would
// clear. The ratings of 80 and 20 would scale weights by four in a move; here the weights must
// stay equal. Only the nationality is re-coded: 2 becomes 7 at the union club and 9 becomes 4 at
// the league club.
TEST_F(PlayerMoves, SwapKeepsEveryFieldButTheNationality) {
    PlayerRecord& a = player_record(12, 3);
    PlayerRecord& b = player_record(50, 9);
    a.selected = 1;
    a.transfer_listed = 1;
    a.nationality = 2;
    b.nationality = 9;
    b.selected = 0;
    club_record(12).rating = 80;
    club_record(50).rating = 20;
    // The references a and b stay with their slots, so after the swap each one shows the other
    // man.
    PlayerRecord a_before = a, b_before = b;
    game_state().national_squads[1].entries[5] = {12, 3, 1};
    game_state().national_squads[8].entries[5] = {50, 9, 0};

    swap_players(3, 12, 9, 50);

    EXPECT_STREQ(b.name, a_before.name);
    EXPECT_EQ(b.selected, 1);
    EXPECT_EQ(b.transfer_listed, 1);
    EXPECT_EQ(b.try_weight, a_before.try_weight);
    EXPECT_EQ(+b.kick_weight, +a_before.kick_weight);
    EXPECT_EQ(b.nationality, 7);
    EXPECT_STREQ(a.name, b_before.name);
    EXPECT_EQ(a.nationality, 4);
    EXPECT_EQ(a.selected, 0);
    // The national entries trade places as well, so each side keeps its player under his new club
    // and slot.
    EXPECT_EQ(game_state().national_squads[1].entries[5].club, 50);
    EXPECT_EQ(game_state().national_squads[1].entries[5].slot, 9);
    EXPECT_EQ(game_state().national_squads[8].entries[5].club, 12);
    EXPECT_EQ(game_state().national_squads[8].entries[5].slot, 3);
}

// Slot 19 lies beyond the squad of 18 and is blank. Re-coding it would turn nationality 0 into 5
// and leave a record that is no longer all zero. The real player goes from 8 to 3 at club 12, and
// the second swap brings him back to 8.
TEST_F(PlayerMoves, SwapWithAnEmptySlotLeavesTheEmptyRecordUncoded) {
    // The empty record that arrives at the union club keeps nationality 0.
    swap_players(3, 50, 19, 12);
    EXPECT_EQ(player_record(50, 3).nationality, 0);
    EXPECT_EQ(player_record(50, 3).name[0], 0);
    EXPECT_STREQ(player_record(12, 19).name, "P.C50S03");
    EXPECT_LE(player_record(12, 19).nationality, 4) << "a held record is re-coded for club 12";
    swap_players(3, 50, 19, 12);
    EXPECT_STREQ(player_record(50, 3).name, "P.C50S03");
    EXPECT_GE(player_record(50, 3).nationality, 5);
}

// Both slots are named by entries of one side, so the two must be exchanged together. Changing 2
// to 8 first and then every 8 to 2 would leave both entries on slot 2.
TEST_F(PlayerMoves, SwapWithinAClubReordersWithEntriesFollowing) {
    GameState& s = game_state();
    s.national_squads[2].entries[0] = {14, 2, 1};
    s.national_squads[2].entries[1] = {14, 8, 0};
    for (TransferEntry& e : s.transfer_list)
        if (e.club == 14) e.club = kNoClub;  // a club gives one entry at most
    s.transfer_list[0] = {14, 8, 4000};
    swap_players(2, 14, 8, 14);
    EXPECT_STREQ(player_record(14, 8).name, "P.C14S02");
    EXPECT_EQ(s.national_squads[2].entries[0].slot, 8);
    EXPECT_EQ(s.national_squads[2].entries[1].slot, 2);
    EXPECT_EQ(s.transfer_list[0].slot, 2);
    EXPECT_SQUAD_RULES_HOLD();
}

}  // namespace
}  // namespace tl
