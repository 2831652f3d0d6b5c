#include "screens/squad_screen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "rules/finances.hpp"
#include "screens/club_view.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/screen_driver.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// With TOUCHLINE_SHOTS set to a folder, the scripts also write what they show there as PNGs.
std::string shot(const char* name) {
    const char* folder = std::getenv("TOUCHLINE_SHOTS");
    if (folder == nullptr) return "";
    return std::string("screenshot ") + folder + "/" + name + ".png\n";
}

// A click in the middle of squad row r (1-based).
std::string row(int r) {
    return "click 100 " + std::to_string(19 + 8 * (r - 1) + 3) + "\n";
}
const char* const kLeave = "click 300 188\n";

class SquadScreens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::set_up_two_manager_game(3, 5);
        for (ClubRecord& club : world.clubs)
            for (PlayerRecord& p : club.players) p.absence = 0;
        std::memcpy(&start_, &world, sizeof start_);
    }
    void SetUp() override { std::memcpy(&world, &start_, sizeof world); }
    // The first `count` players of `club` make the side.
    static void pick_first(int club, int count) {
        for (int s = 0; s < kSquadSlots; ++s) player_record(club, s).selected = s < count ? 1 : 0;
    }
    static int selected(int club) {
        int n = 0;
        for (int s = 0; s < occupied_slots(club_record(club)); ++s)
            n += player_record(club, s).selected;
        return n;
    }
    // What one drawing of the squad screen presents (the picture and its palette changes), from a
    // run that draws once and leaves; the state is put back afterwards.
    static int presents_per_drawing() {
        const World saved = world;
        pick_first(current().club, club_side_has_right_size(current().division, 13) ? 13 : 15);
        test::ScreenDriver d;
        const int before = d.presents();
        EXPECT_TRUE(d.run([] { squad_screen(0); }, "click 300 188\n"));
        std::memcpy(&world, &saved, sizeof world);
        return d.presents() - before;
    }
    static World start_;
};
World SquadScreens::start_;

TEST_F(SquadScreens, SideSizeRules) {
    struct Case {
        int division, selected;
        bool club_ok;
    };
    const Case cases[] = {{1, 13, true},   {2, 13, true},  {2, 12, false}, {2, 14, false},
                          {2, 15, false},  {11, 15, true}, {13, 15, true}, {13, 13, false},
                          {12, 14, false}, {3, 15, true},  {3, 13, false}};
    for (const Case& c : cases)
        EXPECT_EQ(club_side_has_right_size(c.division, c.selected), c.club_ok)
            << "division " << c.division << " with " << c.selected;
    for (int side = 0; side < 10; ++side) {
        EXPECT_EQ(national_side_has_right_size(side, 13), side < 5) << side;
        EXPECT_EQ(national_side_has_right_size(side, 15), side >= 5) << side;
        EXPECT_FALSE(national_side_has_right_size(side, 14)) << side;
    }
}

// A union squad can be left with fewer fit players than a side; the screen then lets the manager
// go once every fit player is in, instead of holding the season for ever.
TEST_F(SquadScreens, AShortSquadMayPlayEveryoneItHas) {
    const int club = manager(1).club;
    ClubRecord& record = club_record(club);
    record.player_count = 16;
    pick_first(club, 0);
    for (int s = 13; s < 16; ++s) player_record(club, s).absence = 8;  // 13 fit
    for (int s = 0; s < 12; ++s) player_record(club, s).selected = 1;
    EXPECT_FALSE(club_side_may_leave(club, 13, 12)) << "slot 12 is fit and not picked";
    player_record(club, 12).selected = 1;
    EXPECT_TRUE(club_side_may_leave(club, 13, 13));
    player_record(club, 13).selected = 1;  // picked before his injury
    EXPECT_TRUE(club_side_may_leave(club, 13, 14));
    EXPECT_FALSE(club_side_may_leave(club, 13, 16)) << "too many is never allowed";
    // The same club as a league side has enough fit players for 13.
    EXPECT_TRUE(club_side_may_leave(club, 2, 13));
    EXPECT_FALSE(club_side_may_leave(club, 2, 14));
    player_record(club, 12).selected = 0;
    EXPECT_FALSE(club_side_may_leave(club, 2, 12));

    // On the screen, forced: the union manager leaves with his 14.
    player_record(club, 12).selected = 1;
    game_state().current_manager = 1;
    test::ScreenDriver d;
    EXPECT_TRUE(d.run([] { squad_screen(1); }, kLeave));

    // A national side short of fit players likewise.
    NationalSquad& squad = game_state().national_squads[6];
    for (int j = 0; j < 20; ++j) {
        NationalEntry& e = squad.entries[j];
        player_record(e.club, e.slot).absence = j < 7 ? 3 : 0;  // 13 fit
        e.selected = j >= 7 ? 1 : 0;
    }
    EXPECT_TRUE(national_side_may_leave(6, 13));
    squad.entries[19].selected = 0;
    EXPECT_FALSE(national_side_may_leave(6, 12));
    EXPECT_FALSE(national_side_may_leave(1, 12));
}

TEST_F(SquadScreens, OnlyAvailablePlayersOfTheSquadToggle) {
    const int club = manager(0).club;
    const int n = club_record(club).player_count;
    ASSERT_LT(n, kSquadSlots);
    pick_first(club, 13);
    player_record(club, 2).absence = 4;     // injured after he was picked: he stays in
    player_record(club, 14).absence = 130;  // long injury: cannot be picked
    EXPECT_FALSE(toggle_club_selection(club, 2));
    EXPECT_EQ(player_record(club, 2).selected, 1);
    EXPECT_FALSE(toggle_club_selection(club, 14));
    EXPECT_EQ(player_record(club, 14).selected, 0);
    EXPECT_FALSE(toggle_club_selection(club, n));
    EXPECT_EQ(player_record(club, n).selected, 0);
    EXPECT_TRUE(toggle_club_selection(club, 0));
    EXPECT_EQ(player_record(club, 0).selected, 0);
    EXPECT_TRUE(toggle_club_selection(club, 0));
    EXPECT_EQ(player_record(club, 0).selected, 1);
    // A selected byte other than 1 counts as "not 1" and becomes 1.
    player_record(club, 15).selected = 2;
    EXPECT_TRUE(toggle_club_selection(club, 15));
    EXPECT_EQ(player_record(club, 15).selected, 1);
}

TEST_F(SquadScreens, HiringSetsTheLevelThatTheWeeksAccountsCharge) {
    struct Case {
        int code;
        int scout, physio, coach;
    };
    const Case cases[] = {{1, 0, 2, 2}, {4, 3, 2, 2},  {5, 1, 0, 2},  {8, 1, 3, 2},
                          {9, 1, 2, 0}, {12, 1, 2, 3}, {13, 1, 2, 2}, {0, 1, 2, 2}};
    for (const Case& c : cases) {
        manager(0).scout = 1;
        manager(0).physio = 2;
        manager(0).coach = 2;
        hire_staff(0, c.code);
        EXPECT_EQ(manager(0).scout, c.scout) << "code " << c.code;
        EXPECT_EQ(manager(0).physio, c.physio) << "code " << c.code;
        EXPECT_EQ(manager(0).coach, c.coach) << "code " << c.code;
    }
    // A coach of the highest level and nobody else: the week's accounts set 300 aside for him.
    ManagerRecord& m = manager(0);
    m.scout = m.physio = m.coach = 0;
    m.loan_outstanding = 0;
    m.loan_repayment = 0;
    m.bank_balance = 20000;
    hire_staff(0, 12);
    book_week();
    EXPECT_EQ(int32_t{m.other_costs}, 300);
    hire_staff(0, 9);  // level 0 removes him and his wage
    book_week();
    EXPECT_EQ(int32_t{m.other_costs}, 0);
}

TEST_F(SquadScreens, WrongSizeKeepsTheSquadScreenUntilTheSideIsRight) {
    const int club = manager(0).club;
    const int n = club_record(club).player_count;
    const int drawing = presents_per_drawing();
    pick_first(club, 13);
    player_record(club, 15).absence = 5;
    test::ScreenDriver d;
    const int before = d.presents();
    std::string script = shot("squad_13") + row(1) + shot("squad_12") + kLeave + row(16) + row(1) +
                         row(n + 1) + kLeave;
    EXPECT_TRUE(d.run([] { squad_screen(0); }, script));
    EXPECT_TRUE(d.host().script_done());
    EXPECT_EQ(selected(club), 13);
    EXPECT_EQ(player_record(club, 0).selected, 1);
    EXPECT_EQ(player_record(club, 15).selected, 0);
    // Six drawings and one message (shown, then taken away).
    EXPECT_EQ(d.presents() - before, 6 * drawing + 2);
    EXPECT_EQ(check_state(world, nullptr, 0), 0);
}

TEST_F(SquadScreens, SelectedRowsAreUnderlaid) {
    const int club = manager(0).club;
    pick_first(club, 13);
    player_record(club, 4).selected = 0;
    player_record(club, 14).selected = 1;
    player_record(club, 16).absence = 133;
    test::ScreenDriver d;
    EXPECT_FALSE(d.run([] { squad_screen(0); }, shot("squad_rows")));
    for (int r = 1; r <= club_record(club).player_count; ++r) {
        const int band = d.count(4, 19 + 8 * (r - 1) - 1, 311, 7, 4);
        if (player_record(club, r - 1).selected) {
            EXPECT_GT(band, 311 * 7 / 2) << "row " << r;
        } else {
            EXPECT_EQ(band, 0) << "row " << r;
        }
    }
    // The long injury's icon replaces the ratings: something is drawn at column 20 of row 17.
    EXPECT_LT(d.count(160, 19 + 8 * 16 - 1, 16, 7, 6), 16 * 7);
}

// The absence icon (10 pixels wide) stands at column 20 or 22 and the days two columns after it,
// clear of the icon: the first digit's ink is the first after the icon, and the days end with a
// blank pixel before the row's next column, on the squad screen, the international squad screen,
// the national squad view and the club view alike.
TEST_F(SquadScreens, TheDaysOutStandClearOfTheAbsenceIcon) {
    const int side = 2;
    manager(0).international_side = side;
    const NationalEntry e = game_state().national_squads[side].entries[4];
    const int club = manager(0).club;
    struct Case {
        const char* screen;
        std::function<void()> run;
        PlayerRecord* player;
        int y, icon_column, days_column, next_column;
    };
    const Case cases[] = {
        {"squad", [] { squad_screen(0); }, &player_record(club, 6), 19 + 8 * 6, 20, 22, 29},
        {"international", international_squad_screen, &player_record(e.club, e.slot), 19 + 8 * 4,
         22, 24, 29},
        {"national view", [] { national_squad_view(side); }, &player_record(e.club, e.slot),
         21 + 8 * 4, 22, 24, 31},
        {"club view", [club] { club_squad_view(club); }, &player_record(club, 6), 19 + 8 * 6, 20,
         22, 30},
    };
    for (const Case& c : cases) {
        for (const int absence : {27, 14, 7, 128 + 27, 128 + 127}) {
            for (int language = 1; language <= kLanguages; ++language) {
                SetUp();
                test::ScreenDriver d;  // in English: the language is chosen after it
                select_language(language);
                manager(0).international_side = side;
                c.player->absence = static_cast<uint8_t>(absence);
                const std::string name = std::string("days_out_") + c.screen[0] +
                                         std::to_string(absence) + "_" + std::to_string(language);
                EXPECT_FALSE(d.run(c.run, shot(name.c_str())));
                const std::string where = std::string(c.screen) + ", absence " +
                                          std::to_string(absence) + ", language " +
                                          std::to_string(language);
                int first = -1, last = -1;
                for (int x = 8 * c.icon_column + 10; x < 8 * c.next_column; ++x) {
                    for (int y = c.y; y < c.y + 5; ++y) {
                        if (d.pixel(x, y) != 1) continue;
                        if (first < 0) first = x;
                        last = x;
                    }
                }
                EXPECT_EQ(first, 8 * c.days_column) << where;
                EXPECT_LT(last, 8 * c.next_column - 1) << where;
            }
        }
    }
}

TEST_F(SquadScreens, ForcedSelectionWarnsOnceOnEntry) {
    struct Case {
        int manager;
        int picked;
        bool forced;
        int messages;
    };
    const Case cases[] = {
        {0, 13, false, 0},
        {0, 13, true, 1},
        {1, 15, true, 1},
        {1, 15, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        game_state().current_manager = static_cast<uint8_t>(c.manager);
        const int drawing = presents_per_drawing();
        pick_first(manager(c.manager).club, c.picked);
        test::ScreenDriver d;
        const int before = d.presents();
        const int forced = c.forced ? 1 : 0;
        EXPECT_TRUE(d.run([forced] { squad_screen(forced); }, kLeave));
        EXPECT_EQ(d.presents() - before, drawing + 2 * c.messages) << "manager " << c.manager;
    }
    // A union manager with 13 cannot leave: the script runs out on the screen.
    SetUp();
    game_state().current_manager = 1;
    pick_first(manager(1).club, 13);
    test::ScreenDriver d;
    EXPECT_FALSE(d.run([] { squad_screen(1); }, shot("squad_union_forced") + kLeave));
}

TEST_F(SquadScreens, StaffScreenClicksSetEachKindsLevel) {
    manager(0).scout = 0;
    manager(0).physio = 2;
    manager(0).coach = 0;
    test::ScreenDriver d;
    // Scout level 3 (code 4), physio none (code 5), coach level 2 (code 11); the last drawing
    // before leaving is looked at.
    const std::string script =
        shot("staff_before") + "click 100 42\nclick 100 75\nclick 100 153\n" + shot("staff_after");
    EXPECT_FALSE(d.run(staff_screen, script));
    EXPECT_EQ(manager(0).scout, 3);
    EXPECT_EQ(manager(0).physio, 0);
    EXPECT_EQ(manager(0).coach, 2);
    // The coach's level-2 box (y 150) is filled, his level-0 box (y 132) is not.
    EXPECT_EQ(d.count(25, 151, 4, 5, 1), 20);
    EXPECT_EQ(d.count(25, 133, 4, 5, 1), 0);
    // The physio's level-0 box (y 72) is filled.
    EXPECT_EQ(d.count(25, 73, 4, 5, 1), 20);
    EXPECT_TRUE(d.run(staff_screen, kLeave));
}

TEST_F(SquadScreens, SquadScreenOpensStaffAndComesBack) {
    const int club = manager(0).club;
    pick_first(club, 13);
    manager(0).coach = 0;
    test::ScreenDriver d;
    // Staff button (code 97 at x 228), coach level 1 (code 10), leave staff, leave squad.
    const std::string script = std::string("click 236 188\n") + "click 100 144\n" + kLeave + kLeave;
    EXPECT_TRUE(d.run([] { squad_screen(0); }, script));
    EXPECT_EQ(manager(0).coach, 1);
}

// Training (code 98) and the club history (code 96) open their screens; leaving them comes back
// to the squad screen, which is then left with its own button.
TEST_F(SquadScreens, TrainingAndHistoryComeBackToTheSquad) {
    pick_first(manager(0).club, 13);
    test::ScreenDriver d;
    const std::string script = std::string("click 268 188\n") + shot("from_squad_training") +
                               kLeave + "click 204 188\n" + shot("from_squad_history") + kLeave +
                               kLeave;
    EXPECT_TRUE(d.run([] { squad_screen(0); }, script));
    EXPECT_TRUE(d.host().script_done());
}

TEST_F(SquadScreens, NationalSquadClearsAbsentPicksAndNeedsItsSize) {
    ManagerRecord& m = manager(0);
    m.international_side = 2;
    NationalSquad& squad = game_state().national_squads[2];
    for (int j = 0; j < 20; ++j) squad.entries[j].selected = j < 14 ? 1 : 0;
    const NationalEntry hurt = squad.entries[3];
    player_record(hurt.club, hurt.slot).absence = 6;
    test::ScreenDriver d;
    // 13 once the injured man is dropped; row 16 (entry 15) makes 14, the leave is refused, the
    // same row again makes 13.
    const std::string script = shot("national_13") + row(16) + kLeave + row(16) + kLeave;
    EXPECT_TRUE(d.run(international_squad_screen, script));
    EXPECT_TRUE(d.host().script_done());
    EXPECT_EQ(squad.entries[3].selected, 0);
    EXPECT_EQ(squad.entries[15].selected, 0);
    int s = 0;
    for (const NationalEntry& e : squad.entries) s += e.selected;
    EXPECT_EQ(s, 13);

    // From the squad screen: the nation's button (code 95) opens it.
    pick_first(m.club, 13);
    EXPECT_TRUE(d.run([] { squad_screen(0); },
                      shot("squad_with_side") + "click 172 188\n" + kLeave + kLeave));
    EXPECT_TRUE(d.host().script_done());
}

TEST_F(SquadScreens, NationalViewPicksTheSideAgainWhenAPickIsInjured) {
    const int side = 7;
    NationalSquad& squad = game_state().national_squads[side];
    int picked = -1;
    for (int j = 0; j < 20 && picked < 0; ++j)
        if (squad.entries[j].selected) picked = j;
    ASSERT_GE(picked, 0);
    const NationalEntry e = squad.entries[picked];
    player_record(e.club, e.slot).absence = 9;
    test::ScreenDriver d;
    EXPECT_TRUE(d.run([side] { national_squad_view(side); }, shot("national_view") + kLeave));
    int s = 0;
    for (const NationalEntry& x : squad.entries) {
        s += x.selected;
        if (x.selected) {
            EXPECT_EQ(player_record(x.club, x.slot).absence, 0);
        }
    }
    EXPECT_EQ(s, 15);
    // A league side's view needs no new pick when nobody picked is hurt.
    const NationalSquad before = game_state().national_squads[1];
    EXPECT_TRUE(d.run([] { national_squad_view(1); }, shot("national_view_league") + kLeave));
    EXPECT_EQ(std::memcmp(&before, &game_state().national_squads[1], sizeof before), 0);
}

}  // namespace
}  // namespace tl
