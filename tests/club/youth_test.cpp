/*
 * Follows a youth player from the daily roll that decides whether a manager is asked, through the
 * pick of a youth squad and slot, to the promotion that moves his record into the club. A
 * YouthPick carries the choice from the second step to the third. Each test builds a fresh fixture
 * world, adjusts it, and only then queues the random draws it wants, so the results are exact.
 * Where draws are counted, the count shows how far the code went before it gave up. Clubs 35 to 39
 * are the youth squads throughout.
 */
#include "rules/youth.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "model/calendar.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "rules/day_pass.hpp"
#include "rules/transfer_market.hpp"
#include "tests/club/draws.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/club/squad_rules.hpp"

namespace tl {
namespace {

using test::draw_is;
using test::draw_where;

// Cuts a squad down by zeroing the slots from players upwards; it does not fill slots, so it must
// not be used to enlarge one. National squad entries that pointed at a cleared slot are sent to
// slot 0, because they would otherwise name an empty record.
void shrink_squad(int club, int players) {
    ClubRecord& c = club_record(club);
    for (int s = players; s < kSquadSlots; ++s) std::memset(&c.players[s], 0, sizeof(PlayerRecord));
    c.player_count = static_cast<uint8_t>(players);
    for (NationalSquad& side : game_state().national_squads)
        for (NationalEntry& e : side.entries)
            if (e.club == club && e.slot >= players) e.slot = 0;
}

// A week whose Tuesday has no fixtures, so the pass into Wednesday draws only for the coaches.
int week_without_tuesday_games() {
    for (int week = 1; week < 39; ++week) {
        bool games = false;
        // Calendar entries are matched against week + 1, so week 4 is returned when no entry has
        // week 5 and day 2. An entry with week 255 ends the list. If no week qualifies the result
        // is -1, which the caller asserts against.
        for (int e = 0; e < kCalendarEntries && season_calendar[e].week != 255; ++e)
            games = games || (season_calendar[e].week == week + 1 && season_calendar[e].day == 2);
        if (!games) return week;
    }
    return -1;
}

// The first draw is from 15 and passes on 1. The second is from 4 less the coach level and passes
// on 0: from 3 for coach 1 and from 2 for coach 2, while coach 3 leaves just one possible value.
// That is why the coach 3 case queues one draw but still counts three.
TEST(YouthTrigger, OneInFifteenThenOneInFourLessTheCoachLevel) {
    struct Case {
        const char* what;
        int coach;
        std::vector<test::WantedDraw> draws;
        int draws_made;  // 3 when he is asked: the suggestion's own draw of a youth squad
    };
    const auto not_one = [](int v) { return v != 1; };
    const Case cases[] = {
        {"no coach: never asked, nothing drawn", 0, {}, 0},
        {"coach 1, first draw missed", 1, {draw_where(15, not_one)}, 1},
        {"coach 1, second draw missed", 1, {draw_is(15, 1), draw_is(3, 2)}, 2},
        {"coach 1, asked", 1, {draw_is(15, 1), draw_is(3, 0)}, 3},
        {"coach 2, second draw missed", 2, {draw_is(15, 1), draw_is(2, 1)}, 2},
        {"coach 2, asked", 2, {draw_is(15, 1), draw_is(2, 0)}, 3},
        {"coach 3: the second draw always passes", 3, {draw_is(15, 1)}, 3},
        {"coach 3, first draw missed", 3, {draw_where(15, not_one)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::make_sound_fixture_world();
        const int week = week_without_tuesday_games();
        ASSERT_GE(week, 0);
        game_state().week = static_cast<uint8_t>(week);
        game_state().day = 2;
        manager(0).coach = static_cast<uint8_t>(c.coach);
        // The second manager has no coach, so he adds nothing to the draw count.
        manager(1).coach = 0;
        // Every youth squad at 16: an asked manager's suggestion draws its squad and ends there.
        for (int y = 35; y < 40; ++y) shrink_squad(y, 16);
        test::queue_draws(c.draws);
        // Counting starts after the setup, so draws made while building the world are left out.
        const uint64_t before = random_source.draws();
        World kept;
        // Only the club records are kept for comparison, since advancing the day changes the state
        // block. Even a manager who is asked must end the day with every squad untouched.
        std::memcpy(&kept.clubs, &world.clubs, sizeof world.clubs);
        advance_day();
        EXPECT_EQ(game_state().day, 3);
        EXPECT_EQ(random_source.draws() - before, static_cast<uint64_t>(c.draws_made));
        EXPECT_EQ(std::memcmp(&kept.clubs, &world.clubs, sizeof world.clubs), 0);
    }
}

// Covers both sides of two limits: a youth squad must have more than 16 players to give one up,
// and the manager's squad must have fewer than 20 to take one. A refusal comes after the squad
// draw and before the slot draw, so it costs one draw instead of two.
TEST(YouthPick, SquadSizesThatLoseTheDay) {
    struct Case {
        const char* what;
        int youth_players, own_players;
        bool picked;
        int draws;
    };
    const Case cases[] = {
        {"youth squad of 16", 16, 18, false, 1},
        {"youth squad of 17", 17, 18, true, 2},
        {"manager's squad of 20", 18, 20, false, 1},
        {"manager's squad of 19", 18, 19, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::make_sound_fixture_world();
        for (int y = 35; y < 40; ++y) shrink_squad(y, c.youth_players);
        club_record(5).player_count = static_cast<uint8_t>(c.own_players);
        // Slots beyond the fixture's 18 get a name so that the raised player count does not cover
        // blank records. With 18 own players the loop does nothing.
        for (int s = 18; s < c.own_players; ++s)
            std::snprintf(player_record(5, s).name, 14, "N.EXTRA%02d", s % 100);
        // Drawing 2 of 5 selects club 35 + 2 = 37. The second draw takes the last occupied slot,
        // such as 16 in a squad of 17, and stays unused when the pick is refused.
        test::queue_draws({draw_is(5, 2), draw_is(c.youth_players, c.youth_players - 1)});
        const uint64_t before = random_source.draws();
        YouthPick pick{};
        EXPECT_EQ(pick_youth_player(5, pick), c.picked);
        EXPECT_EQ(random_source.draws() - before, static_cast<uint64_t>(c.draws));
        // The squad is filled in even on a refusal; the slot is checked just for a successful
        // pick.
        EXPECT_EQ(pick.squad, 37);
        if (c.picked) {
            EXPECT_EQ(pick.slot, c.youth_players - 1);
        }
    }
}

// His new overall comes from the club's rating and a draw from 10, not from his old value of 12.
// With a rating of 60, draws of 0, 4 and 9 give 55, 59 and 64.
TEST(YouthPromotion, JoinsNearTheClubsLevel) {
    for (const int ov_draw : {0, 9, 4}) {
        SCOPED_TRACE(ov_draw);
        test::make_sound_fixture_world();
        refill_transfer_list();
        GameState& st = game_state();
        const int own = manager(1).club;  // a union club takes a youth player too
        club_record(own).rating = 60;
        club_record(37).rating = 80;
        PlayerRecord& y = player_record(37, 5);
        y.overall = 12;
        y.age = 16;
        y.nationality = 3;
        y.kick_weight = 250;  // x 80 / 60 = 333: held at 320
        y.try_weight = 200;   // x 80 / 60 = 266: held at 255
        y.selected = 1;
        y.transfer_listed = 1;
        y.season_tries = 4;
        y.games = 9;
        y.absence = 2;
        y.value = 12000;
        y.wage = 77;
        y.bonus = 33;
        // Copied before the promotion, because the players behind him move down and overwrite slot
        // 5.
        const PlayerRecord youth = y;
        const std::string after_him = player_record(37, 6).name;
        // The first entry names the promoted player and must follow him to his new club and slot.
        // The second names a later team-mate, whose slot must drop from 9 to 8 when the gap
        // closes.
        st.national_squads[3].entries[0] = {37, 5, 1};
        st.national_squads[3].entries[1] = {37, 9, 0};
        // Slot 18 is the first free one in a squad of 18, so he lands there. These marked values
        // show that the promotion does not clear what is stored for that slot.
        st.valuations[1][18] = 42000;
        st.training_activity[1][18] = 4;
        st.transfer_list[14].club = kNoClub;
        const auto people = test::everyone();

        test::queue_draws({draw_is(10, ov_draw)});
        promote_youth_player(own, YouthPick{37, 5});

        const PlayerRecord& p = player_record(own, 18);
        EXPECT_STREQ(p.name, youth.name);
        EXPECT_EQ(p.overall, 60 + ov_draw - 5);
        // The unary plus yields a copy, because EXPECT_EQ takes references and a packed field
        // cannot be bound to one.
        EXPECT_EQ(+p.kick_weight, 320);
        EXPECT_EQ(p.try_weight, 255);
        EXPECT_EQ(p.age, 18);
        // He moves from 3 to 8 because the union side of a nation sits five places after its
        // league side.
        EXPECT_EQ(p.nationality, 8);
        EXPECT_EQ(p.fitness, youth.fitness);
        EXPECT_EQ(p.scoring, youth.scoring);
        EXPECT_EQ(p.kicking, youth.kicking);
        EXPECT_EQ(p.season_tries, 4);
        EXPECT_EQ(p.games, 9);
        EXPECT_EQ(p.absence, 2);
        EXPECT_EQ(+p.value, 12000u);
        EXPECT_EQ(+p.wage, 77);
        EXPECT_EQ(+p.bonus, 33);
        EXPECT_EQ(p.selected, 0);
        EXPECT_EQ(p.transfer_listed, 0);
        EXPECT_EQ(club_record(own).player_count, 19);
        EXPECT_EQ(club_record(37).player_count, 17);
        EXPECT_EQ(player_record(37, 5).name, after_him);
        EXPECT_TRUE(test::all_zero(player_record(37, 17)));
        EXPECT_EQ(st.national_squads[3].entries[0].club, own);
        EXPECT_EQ(st.national_squads[3].entries[0].slot, 18);
        EXPECT_EQ(st.national_squads[3].entries[1].slot, 8);
        EXPECT_EQ(+st.valuations[1][18], 42000) << "left as it was";
        EXPECT_EQ(st.training_activity[1][18], 4) << "left as it was";
        EXPECT_EQ(st.transfer_list[14].club, kNoClub) << "the list is not refilled";
        EXPECT_EQ(test::everyone(), people);
        // Fills the transfer list entry emptied above before the squad rules are checked.
        refill_transfer_list();
        EXPECT_SQUAD_RULES_HOLD();
    }
}

// The overall is clamped to 0..99. Rating 2 with a draw of 0 gives 2 + 0 - 5 = -3, held at 0;
// rating 97 with a draw of 9 gives 101, held at 99.
TEST(YouthPromotion, RatingsAtTheEdgesStayInRange) {
    for (const int rating : {2, 97}) {
        SCOPED_TRACE(rating);
        test::make_sound_fixture_world();
        club_record(5).rating = static_cast<uint8_t>(rating);
        test::queue_draws({draw_is(10, rating < 50 ? 0 : 9)});
        promote_youth_player(5, YouthPick{36, 0});
        EXPECT_EQ(player_record(5, 18).overall, rating < 50 ? 0 : 99);
    }
}

}  // namespace
}  // namespace tl
