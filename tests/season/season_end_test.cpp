#include "rules/season_end.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "rules/finances.hpp"
#include "rules/manager_review.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

constexpr int kDivisions[] = {kLeagueDivision1, kLeagueDivision2, kUnionDivision1, kUnionDivision2,
                              kUnionDivision3};

// Standings in which list place j is at entry j (so the last list place leads), or the reverse.
void set_standings(bool reversed) {
    for (int code : kDivisions) {
        const int n = division_size(code);
        for (int j = 0; j < n; ++j) {
            game_state().standings_order[code][j] = static_cast<uint8_t>(reversed ? n - 1 - j : j);
        }
    }
}

std::vector<int> list_of(int code) {
    std::vector<int> v;
    for (int p = 0; p < division_size(code); ++p) v.push_back(division_club(code, p));
    return v;
}

TEST(ClubStandard, ByDivisionAndPosition) {
    struct Case {
        int division, position, standard;
    };
    const Case cases[] = {{1, 1, 75},  {1, 7, 75},  {1, 8, 60},  {1, 14, 60}, {2, 1, 45},
                          {2, 7, 45},  {2, 8, 30},  {2, 21, 30}, {11, 7, 75}, {11, 8, 60},
                          {12, 1, 45}, {12, 8, 30}, {13, 7, 45}, {13, 13, 30}};
    for (const Case& k : cases) {
        EXPECT_EQ(club_standard(k.division, k.position), k.standard)
            << "division " << k.division << " position " << k.position;
    }
}

class FixtureSeason : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_fixture_world();
        test::copy_fixture_divisions();
    }
};

// The champion of division 1 is rated 75: every player below 75 is drawn afresh between 60 and
// 84 in slot order, so a 70 may come out lower; the others keep their rating. A union manager in
// 8th place of union division 3 gets the lower standard of 30.
TEST_F(FixtureSeason, ClubRatingsRaiseThePlayersBelowTheStandard) {
    GameState& s = game_state();
    s.manager_count = 2;
    s.manager_active[0] = s.manager_active[1] = 1;
    set_standings(false);
    const int champion = division_club(kLeagueDivision1, 13);
    const int union_club = division_club(kUnionDivision3, 5);
    manager(0).club = static_cast<uint8_t>(champion);
    manager(0).division = kLeagueDivision1;
    manager(1).club = static_cast<uint8_t>(union_club);
    manager(1).division = kUnionDivision3;
    for (int c : {champion, union_club}) {
        for (int k = 0; k < 18; ++k) player_record(c, k).overall = static_cast<uint8_t>(10 + 5 * k);
    }
    ASSERT_EQ(position_of(kLeagueDivision1, champion), 1);
    ASSERT_EQ(position_of(kUnionDivision3, union_club), 8);

    RandomSource expected = random_source;
    std::vector<int> want_champion, want_union;
    for (int k = 0; k < 18; ++k) {
        const int old = 10 + 5 * k;
        want_champion.push_back(old < 75 ? std::min(60 + expected.below(25), 99) : old);
    }
    for (int k = 0; k < 18; ++k) {
        const int old = 10 + 5 * k;
        want_union.push_back(old < 30 ? 15 + expected.below(25) : old);
    }
    set_club_ratings();
    EXPECT_EQ(club_record(champion).rating, 75);
    EXPECT_EQ(club_record(union_club).rating, 30);
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(player_record(champion, k).overall, want_champion[k]) << "slot " << k;
        EXPECT_EQ(player_record(union_club, k).overall, want_union[k]) << "slot " << k;
    }
    EXPECT_EQ(random_source.state(), expected.state());
}

// Three clubs between each pair of divisions, found through the standings whichever way they
// order the list places; the managers' divisions follow their clubs.
TEST_F(FixtureSeason, PromotionAndRelegationExchangeThreeClubsPerPair) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed standings" : "standings in list order");
        test::copy_fixture_divisions();
        set_standings(reversed);
        GameState& s = game_state();
        s.manager_count = 4;
        for (int g = 0; g < 4; ++g) s.manager_active[g] = 1;
        struct Holder {
            int division, from_top, after;
        };
        // Champion of division 2, bottom of division 1, 2nd of union 2, 11th of union 2.
        const Holder holders[] = {{2, 1, 1}, {1, 14, 2}, {12, 2, 11}, {12, 11, 13}};
        for (int g = 0; g < 4; ++g) {
            manager(g).division = static_cast<uint8_t>(holders[g].division);
            manager(g).club =
                static_cast<uint8_t>(club_at_position(holders[g].division, holders[g].from_top));
        }
        std::vector<int> top[100], bottom[100];
        for (int code : kDivisions) {
            for (int p = 1; p <= 3; ++p) top[code].push_back(club_at_position(code, p));
            for (int p = 0; p < 3; ++p) {
                bottom[code].push_back(club_at_position(code, division_size(code) - p));
            }
        }
        std::vector<int> before[100];
        for (int code : kDivisions) before[code] = list_of(code);

        exchange_promoted_clubs();

        for (int g = 0; g < 4; ++g) EXPECT_EQ(manager(g).division, holders[g].after) << g;
        const int pairs[][2] = {{1, 2}, {11, 12}, {12, 13}};
        for (const auto& pair : pairs) {
            const std::vector<int> upper = list_of(pair[0]);
            const std::vector<int> lower = list_of(pair[1]);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NE(std::find(upper.begin(), upper.end(), top[pair[1]][k]), upper.end())
                    << "club " << top[pair[1]][k] << " should be up in " << pair[0];
                EXPECT_NE(std::find(lower.begin(), lower.end(), bottom[pair[0]][k]), lower.end())
                    << "club " << bottom[pair[0]][k] << " should be down in " << pair[1];
            }
            // The promoted clubs take the bottom clubs' entries, the champion first: entry i of the
            // upper division now holds the club from entry (last - i) of the lower.
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(standings_club(pair[0], i), top[pair[1]][i]);
                EXPECT_EQ(standings_club(pair[1], division_size(pair[1]) - 1 - i),
                          bottom[pair[0]][i]);
            }
        }
        // Nothing else moved: every list differs from before in exactly its moved places.
        for (int code : kDivisions) {
            const std::vector<int> after = list_of(code);
            int changed = 0;
            for (size_t p = 0; p < after.size(); ++p) changed += after[p] != before[code][p];
            EXPECT_EQ(changed, code == 12 ? 6 : 3) << "division " << code;
        }
        std::multiset<int> all_before, all_after;
        for (int code : kDivisions) {
            for (int c : before[code]) all_before.insert(c);
            for (int c : list_of(code)) all_after.insert(c);
        }
        EXPECT_EQ(all_before, all_after);
    }
}

int expected_value(int overall, int kick, int tries) {
    const int c = overall > 95 ? 1000 : overall > 85 ? 500 : overall > 50 ? 200 : 20;
    return (kick + 2 * tries + c) / 20 * 1000;
}

int held(int v) {
    return v < 20 ? 20 : v > 99 ? 99 : v;
}

// A computer club's player who turns 33 is renewed in his slot as an 18-year-old from his own
// values (one draw each, in the order overall, try weight, kick weight); at 32 he plays on.
TEST_F(FixtureSeason, RetirementAtThirtyThreeRenewsTheSlot) {
    GameState& s = game_state();
    s.manager_count = 0;
    struct Retiree {
        int club, slot, age, overall, tries, kicks;
    };
    // The first one's overall of 5 must give 20, not a wrapped byte.
    const Retiree retirees[] = {{3, 2, 32, 5, 100, 300}, {50, 0, 40, 60, 50, 15}};
    for (const Retiree& r : retirees) {
        PlayerRecord& p = player_record(r.club, r.slot);
        p.age = static_cast<uint8_t>(r.age);
        p.overall = static_cast<uint8_t>(r.overall);
        p.try_weight = static_cast<uint8_t>(r.tries);
        p.kick_weight = static_cast<uint16_t>(r.kicks);
        p.season_tries = 7;
    }
    player_record(3, 4).age = 31;
    const PlayerRecord untouched = player_record(3, 4);

    RandomSource draws = random_source;
    age_players();

    for (const Retiree& r : retirees) {
        SCOPED_TRACE(r.club);
        const PlayerRecord& p = player_record(r.club, r.slot);
        const int overall = held(r.overall + draws.below(20) - 10);
        const int tries = held(r.tries + draws.below(20) - 10);
        const int kicks = held(r.kicks + draws.below(20) - 10);
        EXPECT_EQ(p.age, 18);
        EXPECT_EQ(p.overall, overall);
        EXPECT_EQ(p.try_weight, tries);
        EXPECT_EQ(+p.kick_weight, kicks);
        EXPECT_GE(p.overall, held(r.overall - 10));
        EXPECT_LE(p.overall, held(r.overall + 9));
        EXPECT_EQ(+p.value, static_cast<uint32_t>(expected_value(overall, kicks, tries)));
        EXPECT_EQ(+p.wage, wage_for(overall, kicks));
        EXPECT_EQ(+p.bonus, +p.wage * 25 / 100);
    }
    EXPECT_EQ(player_record(3, 2).overall, 20);
    EXPECT_EQ(+player_record(3, 2).kick_weight, 99);
    EXPECT_EQ(random_source.state(), draws.state());
    PlayerRecord older = untouched;
    older.age = 32;
    EXPECT_EQ(std::memcmp(&player_record(3, 4), &older, sizeof older), 0);
    // Every other player is a year older and no one else was renewed.
    EXPECT_EQ(player_record(3, 0).age, 19);
    EXPECT_EQ(player_record(89, 17).age, 18) << "clubs beyond the 79 in play do not age";
}

TEST_F(FixtureSeason, ClearsTouchCountsAndStatisticsOnly) {
    for (int row = 0; row < kTableRows; ++row) {
        TableRow& t = table_row(row);
        t.played = 9;
        t.points_for = 300;
        t.table_points = 12;
        std::memcpy(t.home_results, "WWLDWX", 7);
    }
    player_record(0, 0).season_tries = 4;
    player_record(85, 17).games = 3;
    player_record(85, 17).overall = 77;
    clear_club_tables();
    EXPECT_EQ(table_row(78).played, 0);
    EXPECT_EQ(table_row(78).table_points, 0);
    EXPECT_EQ(table_row(79).played, 9) << "the national sides' rows are cleared apart";
    clear_international_tables();
    EXPECT_EQ(+table_row(99).points_for, 0);
    for (int row : {0, 78, 79, 99}) EXPECT_STREQ(table_row(row).home_results, "WWLDWX");
    clear_player_season_stats();
    EXPECT_EQ(player_record(0, 0).season_tries, 0);
    EXPECT_EQ(player_record(85, 17).games, 0);
    EXPECT_EQ(player_record(85, 17).overall, 77);
}

TEST(ReviewThresholds, KeepJobAt65AndASideAbove95) {
    EXPECT_FALSE(keeps_job(64));
    EXPECT_TRUE(keeps_job(65));
    EXPECT_FALSE(earns_international_side(95));
    EXPECT_TRUE(earns_international_side(96));
}

// A real game of two managers with a host that plays a script of clicks.
class Review : public ::testing::Test {
  protected:
    Review() : host_(folder()) {}
    static std::string folder() {
        return (std::filesystem::temp_directory_path() /
                ("tl_review_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
            .string();
    }
    void SetUp() override {
        test::reset_all();
        test::start(host_);
        test::set_up_two_manager_game(8, 4);
        set_standings(false);
    }
    void play(const std::string& script) { ASSERT_TRUE(host_.set_script(script, nullptr)); }
    int findings() { return check_state(world, nullptr, 0); }
    HeadlessHost host_;
};

constexpr const char* kContinue = "click 300 190\n";
constexpr const char* kAccept = "click 270 190\n";
constexpr const char* kRefuse = "click 300 190\n";
constexpr const char* kFirstRow = "click 150 102\n";

TEST_F(Review, RenewalAndTheInternationalSide) {
    struct Case {
        int rating;
        int side_before;
        std::string clicks;
        int side_after;
    };
    const std::string c = kContinue;
    const Case cases[] = {
        {65, 255, c, 255},            // kept on, nothing more
        {65, 2, c + c, 255},          // kept on, but loses his side (withdrawal notice)
        {95, 2, c + c, 255},          // 95 is not enough to keep a side
        {95, 255, c, 255},            // nor to be offered one
        {96, 255, c + kFirstRow, 0},  // offered the league sides: the first row is England
        {96, 2, c, 2},                // keeps his side
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rating);
        SCOPED_TRACE(k.side_before);
        ManagerRecord& m = manager(0);
        const int club = m.club;
        m.current_rating = static_cast<uint8_t>(k.rating);
        m.international_side = static_cast<uint8_t>(k.side_before);
        m.record_attendance = 1234;
        play(k.clicks);
        int32_t sales = 0;
        review_manager(0, sales);
        EXPECT_TRUE(host_.script_done());
        EXPECT_EQ(sales, 2468);
        EXPECT_EQ(m.club, club);
        EXPECT_EQ(m.international_side, k.side_after);
        EXPECT_EQ(game_state().manager_active[0], 1);
    }
}

// A sacked league manager is offered one of the clubs at standings entries 15..20 of division 2,
// drawn again while a manager holds it (here his own old club comes up first).
TEST_F(Review, SackedManagerTakesTheOfferedJob) {
    ManagerRecord& m = manager(0);
    RandomSource draws = random_source;
    const int first = draws.below(6);
    int second = draws.below(6);
    while (second == first) second = draws.below(6);
    const int old_club = standings_club(kLeagueDivision2, 20 - first);
    const int expected = standings_club(kLeagueDivision2, 20 - second);
    m.club = static_cast<uint8_t>(old_club);
    m.division = kLeagueDivision1;  // sacked from division 1: he goes down to division 2
    m.current_rating = 64;
    m.international_side = 3;
    m.record_attendance = 5000;
    m.bank_balance = -4000;
    m.loan_outstanding = 20000;
    m.loan_available = 30000;
    m.ticket_price = 20;
    m.coach = 2;
    m.gate_this_week = 999;
    // His new club's player on the list must leave it.
    game_state().transfer_list[0].club = static_cast<uint8_t>(expected);
    game_state().transfer_list[0].slot = 0;
    manager(1).current_rating = 70;

    play(std::string(kContinue) + kAccept + kContinue);
    int32_t sales[kManagers];
    review_managers(sales);
    EXPECT_TRUE(host_.script_done());

    EXPECT_EQ(m.club, expected);
    EXPECT_EQ(m.division, kLeagueDivision2);
    EXPECT_EQ(m.international_side, 255);
    EXPECT_EQ(+m.bank_balance, 20000);
    EXPECT_EQ(+m.loan_available, 50000);
    EXPECT_EQ(+m.loan_outstanding, 0);
    EXPECT_EQ(+m.ticket_price, 12);
    EXPECT_EQ(m.coach, 0);
    EXPECT_EQ(+m.gate_this_week, 0);
    EXPECT_EQ(m.current_rating, 0);
    EXPECT_EQ(+m.record_attendance, 0);
    EXPECT_EQ(m.cup_round_3, 255);
    EXPECT_EQ(m.cup_round_4, 255);
    EXPECT_EQ(sales[0], 10000);
    for (const TransferEntry& e : game_state().transfer_list) EXPECT_NE(e.club, expected);
    EXPECT_NE(game_state().transfer_list[0].club, 255) << "the list is refilled at once";
    EXPECT_EQ(findings(), 0);
}

// A sacked manager's last week at his old club was booked before the season's end, leaving that
// club's interest, loan repayment and staff (or its interest earned) due at the next week's end.
// None of it follows him: his first week at the new club books only the new club's wages.
TEST_F(Review, TheFirstWeekAtTheNewClubBooksOnlyItsOwnWages) {
    struct Case {
        const char* what;
        int32_t balance;
        int32_t borrowed;
        uint8_t physio, scout, coach;
    };
    const Case cases[] = {
        {"in debt, with a loan and every member of staff", -30000, 50000, 3, 2, 1},
        {"in credit, with nothing owed and no staff", 400000, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ManagerRecord& m = manager(0);
        m.bank_balance = k.balance;
        m.loan_available = 50000;
        m.loan_outstanding = 0;
        ASSERT_TRUE(borrow_amount(m, k.borrowed));
        m.bank_balance = k.balance;
        m.physio = k.physio;
        m.scout = k.scout;
        m.coach = k.coach;
        book_manager_week(0);
        ASSERT_NE(m.other_costs - m.other_income, 0) << "the old club leaves something due";
        m.current_rating = 30;
        manager(1).current_rating = 70;
        const int old_club = m.club;

        play(std::string(kContinue) + kAccept + kContinue);
        int32_t sales[kManagers];
        review_managers(sales);
        ASSERT_TRUE(host_.script_done());
        ASSERT_NE(m.club, old_club);

        const int32_t before = m.bank_balance;
        const int32_t wages = wage_bill_of(m.club);
        book_manager_week(0);
        EXPECT_EQ(before - m.bank_balance, wages)
            << "charged " << before - m.bank_balance - wages << " beyond the new club's wages";
    }
}

TEST_F(Review, SackedUnionManagerGoesToUnionDivisionThreeAndTicketsFollowHim) {
    manager(0).current_rating = 70;
    ManagerRecord& m = manager(1);
    m.division = kUnionDivision1;
    m.club = static_cast<uint8_t>(division_club(kUnionDivision1, 6));
    m.current_rating = 10;
    m.record_attendance = 7000;
    play(std::string(kContinue) + kContinue + kAccept + kContinue + kContinue);
    int32_t sales[kManagers];
    review_managers(sales);
    const int manager0_balance = manager(0).bank_balance;
    pay_advance_ticket_sales(sales);
    EXPECT_TRUE(host_.script_done());
    EXPECT_EQ(m.division, kUnionDivision3);
    const std::vector<int> union3 = list_of(kUnionDivision3);
    EXPECT_NE(std::find(union3.begin(), union3.end(), m.club), union3.end());
    EXPECT_EQ(+m.bank_balance, 20000 + 14000);
    EXPECT_EQ(+manager(0).bank_balance, manager0_balance + 2 * +manager(0).record_attendance);
    EXPECT_EQ(game_state().current_manager, 1);
    EXPECT_EQ(findings(), 0);
}

// A manager who refuses leaves the game at once, and the turn goes to one who is still in it.
TEST_F(Review, TheTurnLeavesAManagerWhoRefuses) {
    game_state().current_manager = 0;
    manager(0).current_rating = 20;
    manager(1).current_rating = 80;
    play(std::string(kContinue) + kRefuse + kContinue);
    int32_t sales[kManagers];
    review_managers(sales);
    EXPECT_TRUE(host_.script_done());
    EXPECT_EQ(game_state().manager_active[0], 0);
    EXPECT_EQ(game_state().current_manager, 1);
    EXPECT_EQ(findings(), 0);
    EXPECT_EQ(managers_left(), 1);
}

// Both managers refuse: they leave the game, and after the game-over notice a click brings the
// new-game screen of a fresh game (the script ends there, at its first question).
TEST_F(Review, RefusingLeavesTheGameAndTheLastOneEndsIt) {
    manager(0).current_rating = 20;
    manager(1).current_rating = 30;
    play(std::string(kContinue) + kRefuse + kContinue + kRefuse + "click 160 100\n");
    int32_t sales[kManagers];
    review_managers(sales);
    EXPECT_EQ(game_state().manager_active[0], 0);
    EXPECT_EQ(game_state().manager_active[1], 0);
    EXPECT_EQ(manager(0).club, 255);
    EXPECT_EQ(manager(1).club, 255);
    EXPECT_EQ(managers_left(), 0);
    pay_advance_ticket_sales(sales);
    EXPECT_THROW(game_over(), HostExit);
    EXPECT_TRUE(host_.script_done());
    // The click leads to the choice between a new and a saved game (the language stays chosen).
    ASSERT_EQ(host_.target_count(), 2);
    EXPECT_EQ(host_.targets()[0].x, 45);
    EXPECT_EQ(host_.targets()[0].y, 141);
    EXPECT_EQ(game_state().manager_count, 0) << "the old game is gone";
    EXPECT_EQ(game_state().club_count, kClubsInPlay);
}

// A manager's retiring player is replaced by a youth player drawn from clubs 35..39, who keeps his
// name but becomes 18 with ratings within 10 of the retired player's; the retired player takes the
// youth place, a year older once only, even where the youth club comes later in the club order.
TEST_F(Review, RetirementAtAManagersClubBringsInAYouthPlayer) {
    struct Case {
        int manager, slot, overall, tries, kicks;
    };
    const Case cases[] = {{0, 3, 70, 60, 200}, {1, 5, 15, 12, 9}};
    for (const Case& k : cases) {
        PlayerRecord& p = player_record(manager(k.manager).club, k.slot);
        p.age = 32;
        p.overall = static_cast<uint8_t>(k.overall);
        p.try_weight = static_cast<uint8_t>(k.tries);
        p.kick_weight = static_cast<uint16_t>(k.kicks);
    }
    ASSERT_LT(manager(0).club, manager(1).club) << "the league club comes first in club order";
    RandomSource draws = random_source;
    struct Expected {
        int youth_club, youth_slot;
        std::string youth_name, retired_name;
        int overall, tries, kicks;
    };
    std::vector<Expected> want;
    for (const Case& k : cases) {
        Expected e;
        e.youth_club = 35 + draws.below(5);
        e.youth_slot = draws.below(club_record(e.youth_club).player_count);
        e.youth_name = player_record(e.youth_club, e.youth_slot).name;
        e.retired_name = player_record(manager(k.manager).club, k.slot).name;
        e.overall = held(k.overall + draws.below(20) - 10);
        e.tries = held(k.tries + draws.below(20) - 10);
        e.kicks = held(k.kicks + draws.below(20) - 10);
        want.push_back(e);
    }
    play(std::string(kContinue) + kContinue);
    age_players();
    EXPECT_TRUE(host_.script_done()) << "one notice each";
    EXPECT_EQ(random_source.state(), draws.state()) << "no other draws";
    for (size_t i = 0; i < 2; ++i) {
        const Case& k = cases[i];
        const Expected& e = want[i];
        SCOPED_TRACE(k.manager);
        const PlayerRecord& youth = player_record(manager(k.manager).club, k.slot);
        EXPECT_EQ(std::string(youth.name), e.youth_name);
        EXPECT_EQ(youth.age, 18);
        EXPECT_EQ(youth.overall, e.overall);
        EXPECT_EQ(youth.try_weight, e.tries);
        EXPECT_EQ(+youth.kick_weight, e.kicks);
        EXPECT_EQ(+youth.wage, wage_for(e.overall, e.kicks));
        const PlayerRecord& retired = player_record(e.youth_club, e.youth_slot);
        EXPECT_EQ(std::string(retired.name), e.retired_name);
        EXPECT_EQ(retired.age, 33);
        EXPECT_EQ(retired.overall, k.overall);
    }
}

// The whole season's end on a prepared game: manager 0 is kept on, manager 1 is sacked and takes
// the job he is offered. Nobody is old enough to retire after the first season.
TEST_F(Review, WholeSeasonEndOnAPreparedGame) {
    GameState& s = game_state();
    s.week = 40;
    s.day = 1;
    s.saves_left = 0;
    for (int row = 0; row < kTableRows; ++row) table_row(row).played = 5;
    player_record(0, 0).season_goals = 9;
    ManagerRecord& kept = manager(0);
    ManagerRecord& sacked = manager(1);
    kept.current_rating = 80;
    kept.record_attendance = 3000;
    sacked.current_rating = 40;
    sacked.record_attendance = 2500;
    sacked.prize_3 = 500;
    // Last season's cup runs must not carry over into the new season's overview.
    kept.cup_round_3 = 4;
    kept.cup_round_4 = 2;
    kept.cup_round_county = 3;
    kept.prize_4 = 3000;
    kept.prize_county = 700;
    const int kept_balance = kept.bank_balance;
    const int kept_club = kept.club;
    const int sacked_club = sacked.club;
    std::vector<int> ages;
    for (int c = 0; c < kClubsInPlay; ++c) {
        for (int k = 0; k < club_record(c).player_count; ++k)
            ages.push_back(player_record(c, k).age);
    }

    const std::string c = kContinue;
    play(c + c + c      // the three summary screens
         + c            // manager 0 renewed
         + c + kAccept  // manager 1 sacked, takes the job
         + c + c);      // the two managers' ticket sales
    end_season();
    EXPECT_TRUE(host_.script_done());

    EXPECT_EQ(s.week, 0);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.saves_left, 6);
    EXPECT_EQ(s.results[0].home, 99);
    for (int row = 0; row < kTableRows; ++row) EXPECT_EQ(table_row(row).played, 0) << row;
    EXPECT_STREQ(table_row(39).home_results, "XXXXXX");
    EXPECT_EQ(player_record(0, 0).season_goals, 0);
    size_t i = 0;
    for (int cl = 0; cl < kClubsInPlay; ++cl) {
        for (int k = 0; k < club_record(cl).player_count; ++k, ++i) {
            ASSERT_EQ(player_record(cl, k).age, ages[i] + 1) << cl << "/" << k;
        }
    }
    for (int g = 0; g < 4; ++g) {
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(s.world_cup_groups[g][t], s.cup_rounds_15[0][4 * g + t]);
    }
    EXPECT_EQ(kept.club, kept_club);
    EXPECT_EQ(+kept.bank_balance, kept_balance + 6000);
    EXPECT_NE(sacked.club, sacked_club);
    EXPECT_EQ(sacked.division, kUnionDivision3);
    EXPECT_EQ(+sacked.bank_balance, 20000 + 5000);
    EXPECT_EQ(+sacked.prize_3, 0);
    EXPECT_EQ(kept.cup_round_3, 255);
    EXPECT_EQ(kept.cup_round_4, 255);
    EXPECT_EQ(+kept.prize_4, 0);
    EXPECT_EQ(+kept.prize_county, 0);
    bool in_county = false;
    for (int i = 0; i < 16; ++i) {
        in_county |= s.cup_rounds_5[0][i] == kept.club || s.cup_rounds_6[0][i] == kept.club;
    }
    EXPECT_EQ(kept.cup_round_county, in_county ? 255 : 5);
    EXPECT_EQ(sacked.cup_round_county, 5) << "a union club plays in no county cup";
    EXPECT_EQ(s.manager_active[1], 1);
    Finding found[4];
    const int n = check_state(world, found, 4);
    for (int k = 0; k < n && k < 4; ++k) ADD_FAILURE() << found[k].text;
    EXPECT_EQ(n, 0);
}

// Notes, at every screen, whether the turn is with a manager still in the game.
class TurnWatchingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            ++screens;
            if (game_state().manager_active[game_state().current_manager] == 0) ++with_removed_turn;
        }
        HeadlessHost::wait(request, sink);
    }
    int screens = 0;
    int with_removed_turn = 0;
};

// Manager 0 left the game at an earlier season's end; this one starts the season with the turn on
// manager 1, before its first screen.
TEST(SeasonEndTurn, NeverWithAManagerWhoHasLeft) {
    TurnWatchingHost host((std::filesystem::temp_directory_path() / "tl_turn").string());
    test::reset_all();
    test::start(host);
    test::set_up_two_manager_game(8, 4);
    GameState& s = game_state();
    s.manager_active[0] = 0;
    manager(0).club = 255;
    s.current_manager = 1;
    s.week = 40;
    manager(1).current_rating = 70;
    ASSERT_TRUE(
        host.set_script("click 300 190\nclick 300 190\nclick 300 190\n"  // summary
                        "click 300 190\nclick 300 190\n",                // renewed, ticket sales
                        nullptr));
    end_season();
    EXPECT_TRUE(host.script_done());
    EXPECT_EQ(host.screens, 5);
    EXPECT_EQ(host.with_removed_turn, 0);
    EXPECT_EQ(s.current_manager, 1);
    EXPECT_EQ(check_state(world, nullptr, 0), 0);
}

}  // namespace
}  // namespace tl
