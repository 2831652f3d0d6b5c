/*
 * Checks the view of another club's squad: how clicks move it between its modes, when the scout
 * may approach, and how names and kit colours are edited. Some tests hand a click code and a mode
 * to club_view_click, which changes the mode in place and returns whether the view stays open.
 * Others run a whole screen through ScreenDriver with scripted clicks. Each test starts from the
 * mid-season world, and the longer screen runs end with check_state to show that the world is
 * still consistent.
 */
#include "screens/club_view.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

using Mode = ClubViewMode;

class ClubView : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
    // A club no manager holds, in the other division, with a fit squad.
    static constexpr int kOther = 20;
};

// Code 99 steps back: it closes the view in normal mode and returns to normal from the other
// three. Codes 97 and 98 mean something only in some modes, so 97 opens the choice from normal,
// picks buying from there and does nothing once buying. Small codes are squad rows counted from 1,
// so 19 is slot 18, and there the buy and swap modes are left as they were.
TEST_F(ClubView, ClicksMoveBetweenTheModes) {
    test::ScreenDriver d;
    struct Case {
        Mode mode;
        int code;
        Mode after;
        bool stays;
    };
    const Case cases[] = {
        {Mode::normal, 99, Mode::normal, false}, {Mode::choose, 99, Mode::normal, true},
        {Mode::buy, 99, Mode::normal, true},     {Mode::swap, 99, Mode::normal, true},
        {Mode::choose, 97, Mode::buy, true},     {Mode::choose, 98, Mode::swap, true},
        {Mode::normal, 97, Mode::choose, true},  {Mode::buy, 97, Mode::buy, true},
        {Mode::buy, 98, Mode::buy, true},        {Mode::swap, 97, Mode::swap, true},
        {Mode::normal, 3, Mode::normal, true},   {Mode::choose, 3, Mode::choose, true},
        {Mode::buy, 19, Mode::buy, true},        {Mode::swap, 19, Mode::swap, true},
    };
    for (const Case& c : cases) {
        // A copy, since the click handler writes the new mode through its argument.
        Mode m = c.mode;
        EXPECT_EQ(club_view_click(kOther, c.code, m), c.stays)
            << static_cast<int>(c.mode) << " " << c.code;
        EXPECT_EQ(m, c.after) << static_cast<int>(c.mode) << " " << c.code;
    }
}

TEST_F(ClubView, TheScoutApproachesOnlyComputerClubs) {
    test::ScreenDriver d;
    ManagerRecord& m = current();
    // The third case below depends on this setup: manager slots 2 and 3 are unused yet hold club
    // 0, and that must not make club 0 a manager's club.
    ASSERT_EQ(game_state().manager_count, 2);
    ASSERT_EQ(manager(2).club, 0);
    struct Case {
        const char* what;
        int club;
        bool approached;
    };
    const Case cases[] = {
        {"his own club", m.club, false},
        {"the other manager's club", manager(1).club, false},
        {"club 0, which the two empty manager slots hold", 0, true},
        {"a computer club", kOther, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A notice shows up as a further presented screen, so the count before the click is
        // compared with the count after it.
        const int shown = d.presents();
        Mode mode = Mode::normal;
        EXPECT_TRUE(club_view_click(c.club, 97, mode));
        EXPECT_EQ(mode, c.approached ? Mode::choose : Mode::normal);
        EXPECT_EQ(d.presents() > shown, !c.approached) << "a notice only for a manager's club";
        EXPECT_EQ(is_manager_club(c.club), !c.approached);
    }
    // Without a scout even a computer club is out of reach: a notice appears and the mode stays
    // normal.
    m.scout = 0;
    Mode mode = Mode::normal;
    const int shown = d.presents();
    club_view_click(kOther, 97, mode);
    EXPECT_EQ(mode, Mode::normal);
    EXPECT_GT(d.presents(), shown);
}

// With three offers already made this week, the click on row 2 is refused. The scout entry keeps
// its old club and the mode stays on buy, so another 99 is needed to get back to normal.
TEST_F(ClubView, ARefusedApproachStaysInBuyModeUntilCancelled) {
    test::ScreenDriver d;
    current().offers_this_week = 3;
    const TransferEntry before = game_state().scout_entry;
    Mode mode = Mode::buy;
    club_view_click(kOther, 2, mode);
    EXPECT_EQ(mode, Mode::buy);
    EXPECT_EQ(game_state().scout_entry.club, before.club);
    club_view_click(kOther, 99, mode);
    EXPECT_EQ(mode, Mode::normal);
}

// Row code 4 is slot 3. The entry is filled in before the swap screen opens and stays filled when
// that screen is left without a swap.
TEST_F(ClubView, ASwapEndsInNormalModeWhateverTheAnswer) {
    test::ScreenDriver d;
    Mode mode = Mode::swap;
    // The swap screen lists the manager's own squad; its leave button closes it.
    d.run([&] { club_view_click(kOther, 4, mode); }, "click 300 190\n");
    EXPECT_EQ(mode, Mode::normal);
    EXPECT_EQ(game_state().scout_entry.club, kOther);
    EXPECT_EQ(game_state().scout_entry.slot, 3);
}

// The same two spots are clicked twice because their meaning follows the mode: 240,190 is scout
// and then buy, 300,190 is cancel and then leave.
TEST_F(ClubView, ThroughTheScreenFromNormalToBuyAndBack) {
    test::ScreenDriver d;
    // Scout (97), buy (97), cancel (99), leave (99).
    EXPECT_TRUE(d.run([] { club_squad_view(kOther); },
                      "click 240 190\nclick 240 190\nclick 300 190\nclick 300 190\n"));
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

// Stepping up from 9 gives 0 and stepping down from 0 gives 9. A value already out of range, such
// as 11, lands on the same end as the wrap would.
TEST_F(ClubView, KitColoursWrapRoundZeroToNine) {
    EXPECT_EQ(colour_up(9), 0);
    EXPECT_EQ(colour_down(0), 9);
    EXPECT_EQ(colour_up(3), 4);
    EXPECT_EQ(colour_down(5), 4);
    EXPECT_EQ(colour_up(11), 0) << "a damaged colour comes back into 0..9";
    EXPECT_EQ(colour_down(11), 9);
}

// The flag decides about the blank. The accepted characters are tried with it off and the refused
// ones with it on, so neither result owes anything to a kinder setting.
TEST_F(ClubView, OnlyCharactersBothFontsShowGoIntoNames) {
    for (char c : {'A', 'Z', '0', '9', '.', '-', '\''})
        EXPECT_TRUE(name_character_allowed(c, false)) << c;
    for (char c : {'#', '\\', '^', '~', '\x7f', '\x80', '\xdc', '\t'})
        EXPECT_FALSE(name_character_allowed(c, true)) << static_cast<int>(c);
    EXPECT_TRUE(name_character_allowed(' ', true));
    EXPECT_FALSE(name_character_allowed(' ', false));
}

// The result is the first permitted letter of the first name, a dot and the permitted characters
// of the surname, blanks dropped. At most 11 surname letters fit: 2 + 11 = 13 characters and the
// closing zero fill the 14 bytes. If either part has no permitted character, the name is refused.
TEST_F(ClubView, PlayerNamesTakeTheirFormAndFitTheRecord) {
    struct Case {
        const char* christian;
        const char* surname;
        const char* name;  // nullptr: refused
    };
    const Case cases[] = {
        {"JOHN", "WALKER", "J.WALKER"},
        {"#JOHN", "VAN DYK", "J.VANDYK"},
        {"AL", "ABCDEFGHIJKLMN", "A.ABCDEFGHIJK"},
        {"##", "SMITH", nullptr},
        {"JO", "#\\", nullptr},
    };
    for (const Case& c : cases) {
        char name[14];
        // The filler shows both whether a refused name touched the buffer and whether an accepted
        // one cleared the rest of it.
        std::memset(name, 'x', sizeof name);
        const bool ok = compose_player_name(c.christian, c.surname, name);
        EXPECT_EQ(ok, c.name != nullptr) << c.christian << " " << c.surname;
        if (!ok) {
            EXPECT_EQ(name[0], 'x') << "a refused name writes nothing";
            continue;
        }
        EXPECT_STREQ(name, c.name);
        for (size_t i = std::strlen(c.name); i < sizeof name; ++i) EXPECT_EQ(name[i], 0);
    }
}

// Inner blanks stay, unlike in player names. Sixteen letters are cut to twelve, and an input with
// nothing left but a blank is refused with the old name untouched.
TEST_F(ClubView, ClubNamesLoseOuterBlanksAndStayWithinTwelve) {
    char name[15];
    EXPECT_TRUE(compose_club_name("  NEW TOWN ", name));
    EXPECT_STREQ(name, "NEW TOWN");
    EXPECT_TRUE(compose_club_name("ABCDEFGHIJKLMNOP", name));
    EXPECT_STREQ(name, "ABCDEFGHIJKL");
    std::strcpy(name, "KEPT");
    EXPECT_FALSE(compose_club_name("# \\", name));
    EXPECT_STREQ(name, "KEPT");
}

TEST_F(ClubView, RenamingThroughTheScreenKeepsTheAgeAndTheColoursInRange) {
    ClubRecord& k = club_record(kOther);
    // Each colour starts at the end from which its one arrow click must wrap.
    k.colour1 = 9;
    k.colour2 = 0;
    const uint8_t age = k.players[0].age;
    test::ScreenDriver d;
    const std::string script =
        // Row 1: a twelve-letter surname; the field takes eleven.
        "click 60 26\ntype JOHN\nkey RETURN\ntype ABCDEFGHIJKL\nkey RETURN\n"
        // The club name line.
        "click 60 20\ntype ROVERS\nkey RETURN\n"
        // First colour up (9 -> 0), second colour down (0 -> 9), then leave.
        "click 215 97\nclick 231 113\nclick 300 190\n";
    EXPECT_TRUE(d.run([] { rename_club_screen(kOther); }, script));
    EXPECT_STREQ(k.players[0].name, "J.ABCDEFGHIJK");
    EXPECT_EQ(k.players[0].age, age);
    EXPECT_STREQ(k.name, "ROVERS");
    EXPECT_EQ(k.colour1, 0);
    EXPECT_EQ(k.colour2, 9);
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

// The column picks the direction (x 215 up, x 231 down) and the row picks the colour (y 97 first,
// y 113 second). The last point, x 207, lies left of the arrows and changes nothing.
TEST_F(ClubView, RenameHotSpotsByTable) {
    struct Case {
        int x, y;
        int colour1, colour2;
    };
    // Each arrow from colours 4 and 4.
    const Case cases[] = {
        {215, 97, 5, 4}, {231, 97, 3, 4}, {215, 113, 4, 5}, {231, 113, 4, 3}, {207, 97, 4, 4}};
    for (const Case& c : cases) {
        ClubRecord& k = club_record(kOther);
        // Starting again from 4 keeps every expected value one step away, clear of the wrap.
        k.colour1 = k.colour2 = 4;
        test::ScreenDriver d;
        d.run([] { rename_club_screen(kOther); },
              "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nclick 300 190\n");
        EXPECT_EQ(k.colour1, c.colour1) << c.x << "," << c.y;
        EXPECT_EQ(k.colour2, c.colour2) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tl
