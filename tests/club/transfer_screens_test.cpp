// The transfer screens driven through the headless host as a player drives them.
#include "screens/transfer_screens.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/random.hpp"
#include "model/world.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "rules/player_moves.hpp"
#include "rules/selling.hpp"
#include "rules/transfer_market.hpp"
#include "rules/youth.hpp"
#include "screens/listing_screen.hpp"
#include "tests/club/draws.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/club/screen_host.hpp"
#include "tests/club/squad_rules.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kOwn = 5;  // manager 0's club

std::string row_click(int entry) {
    return "click 100 " + std::to_string(29 + 9 * entry) + "\n";
}
std::string own_row_click(int slot) {
    return "click 100 " + std::to_string(22 + 8 * slot) + "\n";
}
std::string typed(int32_t amount) {
    return "type " + std::to_string(amount) + "\nkey RETURN\n";
}
const char* const kLeave = "click 300 190\n";
const char* const kSecondIcon = "click 270 190\n";

class TransferScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        test::start_display(host_);
        test::make_sound_fixture_world();
        // Entry 2: a player any generous offer buys, with no draw in the decision. It is listed
        // before the rest of the list is drawn, so that no other entry names his club.
        GameState& s = game_state();
        s.transfer_list[2] = {20, 4, 33000};
        refill_transfer_list();
        PlayerRecord& p = player_record(20, 4);
        p.value = 30000;
        p.overall = 50;
        p.wage = 200;
        p.bonus = 100;
        club_record(kOwn).rating = 60;
        ASSERT_EQ(test::squad_rule_findings(), "");
    }
    void TearDown() override { set_host(nullptr); }
    static std::string shot(const std::string& name) {
        const char* dir = std::getenv("TOUCHLINE_SCREENSHOTS");
        if (dir == nullptr || *dir == 0) return "";
        return "screenshot " + std::string(dir) + "/" + name + ".png\n";
    }
    // The colour of (x, y) in the last picture shown, and how many pixels of `colour` it has in
    // the rectangle from (x0, y0) to (x1, y1), both included.
    int shown(int x, int y) const { return host_.pixels()[y * kScreenWidth + x]; }
    int ink(int x0, int y0, int x1, int y1, int colour) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += shown(x, y) == colour;
        return n;
    }
    test::KeepingHost host_{test::screen_test_folder()};
};

TEST_F(TransferScreens, TheDeadlineClosesTheListAfterWeekTwentyThree) {
    game_state().week = 24;
    load_picture("stmainpi");  // the list is asked for from the main menu
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    EXPECT_TRUE(test::run_with_script(host_, "", [] { transfer_market_screen(); }))
        << "the notice only waits for time, never for a click";
    EXPECT_TRUE(host_.ever_showed(36, 82, 3)) << "the notice box";
    host_.keep_frame(host_.frames.size() - 2, "deadline_notice");
    game_state().week = 23;
    EXPECT_FALSE(test::run_with_script(host_, shot("transfer_list"), [] {
        transfer_market_screen();
    })) << "the list opens and waits for the player";
}

// The balance keeps to its bar and every price to its box, also a negative balance and the
// longest price a player's value can ask, in every language.
TEST_F(TransferScreens, TheListsBalanceAndPricesKeepToTheirBoxes) {
    const int32_t prices[] = {104000, 99999, 10000};
    for (int i = 0; i < kTransferListSize; ++i)
        game_state().transfer_list[i].asking_price = prices[i % 3];
    for (const int32_t balance : {-999999, 99999, -50000}) {
        for (int language = 1; language <= kLanguages; ++language) {
            reset_language();
            select_language(language);
            manager(0).bank_balance = balance;
            EXPECT_FALSE(test::run_with_script(host_,
                                               shot("transfer_list_" + std::to_string(language)),
                                               [] { transfer_market_screen(); }));
            const std::string where =
                "language " + std::to_string(language) + " balance " + std::to_string(balance);
            const int figures = ink(12, 17, 151, 23, 0);
            EXPECT_GT(figures, 0) << where;
            EXPECT_EQ(ink(0, 15, 319, 25, 0), figures) << where << ": the balance leaves its bar";
            for (int i = 0; i < kTransferListSize; ++i) {
                const int y = 28 + 9 * i;
                const int price = ink(268, y - 1, 305, y + 5, 4);
                EXPECT_GT(price, 0) << where << " entry " << i;
                EXPECT_EQ(ink(200, y - 2, 319, y + 6, 4), price)
                    << where << " entry " << i << ": the price leaves its box";
            }
        }
    }
}

TEST_F(TransferScreens, AGenerousOfferBuysThePlayer) {
    const std::string name = player_record(20, 4).name;
    const std::string script = row_click(2) + typed(45000) + typed(250) + typed(130) +
                               shot("negotiation") + typed(9000) + shot("list_after_purchase") +
                               kLeave;
    const size_t frames_before = host_.frames.size();
    EXPECT_TRUE(test::run_with_script(host_, script, [] { transfer_market_screen(); }));
    EXPECT_EQ(player_record(kOwn, 18).name, name);
    EXPECT_EQ(+player_record(kOwn, 18).wage, 250);
    EXPECT_EQ(+player_record(kOwn, 18).bonus, 130);
    EXPECT_EQ(manager(0).offers_this_week, 1);
    EXPECT_EQ(+manager(0).bank_balance, 200000 - 45000 - 9000);
    EXPECT_EQ(+manager(0).record_fee_paid, 45000);
    EXPECT_SQUAD_RULES_HOLD();
    // The "OFFER ACCEPTED" picture is the one shown just before the list comes back.
    ASSERT_GE(host_.frames.size(), frames_before + 3);
    host_.keep_frame(host_.frames.size() - 2, "offer_accepted");
    EXPECT_EQ(host_.frames[host_.frames.size() - 2].pixels[137 * 320 + 201], 3)
        << "the first letter of OFFER ACCEPTED in colour 3 at column 25, y 134";
}

TEST_F(TransferScreens, DeclinedOffersCountOnlyWhenPriceWageAndBonusAreGiven) {
    struct Case {
        int32_t price, wage, bonus, fee;
        int offers;
    };
    for (const Case c : {Case{20000, 250, 130, 9000, 1}, Case{45000, 0, 130, 9000, 0},
                         Case{45000, 250, 130, 0, -1}}) {
        SCOPED_TRACE(c.price);
        SetUp();
        // A fee of 0 is judged: four draws in ten accept it. Make this one fail.
        if (c.offers < 0) test::queue_draws({test::raw_between(0, 32767), test::draw_is(10, 2)});
        const std::string script =
            row_click(2) + typed(c.price) + typed(c.wage) + typed(c.bonus) + typed(c.fee) + kLeave;
        EXPECT_TRUE(test::run_with_script(host_, script, [] { transfer_market_screen(); }));
        EXPECT_EQ(club_record(kOwn).player_count, 18);
        EXPECT_EQ(manager(0).offers_this_week, c.offers < 0 ? 1 : c.offers);
        EXPECT_EQ(+manager(0).bank_balance, 200000);
        if (c.offers == 1) host_.keep_frame(host_.frames.size() - 2, "offer_declined");
    }
}

TEST_F(TransferScreens, RefusalsBeforeTheNegotiation) {
    struct Case {
        const char* what;
        void (*apply)();
        bool counted;
    };
    const Case cases[] = {
        {"three offers", [] { manager(0).offers_this_week = 3; }, false},
        {"full squad",
         [] {
             club_record(kOwn).player_count = 20;
             std::snprintf(player_record(kOwn, 18).name, 14, "A.EIGHTEEN");
             std::snprintf(player_record(kOwn, 19).name, 14, "A.NINETEEN");
         },
         false},
        {"not enough money", [] { manager(0).bank_balance = 29999; }, false},
        {"a union manager and a league player", [] { game_state().current_manager = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.apply();
        World before;
        std::memcpy(&before, &world, sizeof world);
        const uint64_t draws = random_source.draws();
        // Were the negotiation to open, it would wait for a key where the script clicks.
        EXPECT_TRUE(
            test::run_with_script(host_, row_click(2) + kLeave, [] { transfer_market_screen(); }));
        EXPECT_EQ(std::memcmp(&before, &world, sizeof world), 0);
        EXPECT_EQ(random_source.draws(), draws);
    }
}

TEST_F(TransferScreens, TheScoutsApproachAndItsRefusals) {
    // Both refusals of a full squad and a seller at 15 show, one after the other.
    club_record(kOwn).player_count = 20;
    std::snprintf(player_record(kOwn, 18).name, 14, "A.EIGHTEEN");
    std::snprintf(player_record(kOwn, 19).name, 14, "A.NINETEEN");
    club_record(30).player_count = 15;
    size_t frames = host_.frames.size();
    bool reached = true;
    EXPECT_TRUE(test::run_with_script(host_, "", [&] { reached = scout_purchase(30, 2); }));
    EXPECT_FALSE(reached);
    EXPECT_EQ(host_.frames.size() - frames, 4u) << "two notices, each shown and taken away";

    SetUp();
    manager(0).offers_this_week = 3;
    EXPECT_TRUE(test::run_with_script(host_, "", [&] { reached = scout_purchase(30, 2); }));
    EXPECT_FALSE(reached);
    EXPECT_EQ(game_state().scout_entry.club, kNoClub);

    SetUp();
    EXPECT_TRUE(test::run_with_script(host_, "", [&] { reached = scout_purchase(30, 18); }));
    EXPECT_FALSE(reached) << "a slot beyond the squad is never approached";
    EXPECT_TRUE(test::run_with_script(host_, "", [&] { reached = scout_purchase(44, 2); }));
    EXPECT_FALSE(reached) << "another manager's club is never approached";
    EXPECT_TRUE(test::run_with_script(host_, "", [] { scout_swap(44, 2); }));
    EXPECT_EQ(game_state().scout_entry.club, kNoClub);

    SetUp();
    PlayerRecord& p = player_record(30, 2);
    p.overall = 40;
    p.value = 20000;
    const std::string name = p.name;
    const std::string script = typed(30000) + typed(999) + typed(999) + typed(99999);
    EXPECT_TRUE(test::run_with_script(host_, script, [&] { reached = scout_purchase(30, 2); }));
    EXPECT_TRUE(reached);
    EXPECT_EQ(player_record(kOwn, 18).name, name);
    EXPECT_EQ(game_state().scout_entry.club, kNoClub);
    EXPECT_SQUAD_RULES_HOLD();
}

// Club 0 sits in the two empty manager slots and sells like any computer club: from the list and
// to the scout, with the same generous offer.
TEST_F(TransferScreens, ClubZeroOfTheEmptySlotsSellsLikeAnyComputerClub) {
    const std::string offer = typed(45000) + typed(250) + typed(130) + typed(9000);
    struct Case {
        const char* what;
        bool from_the_list;
    };
    for (const Case& c : {Case{"from the list", true}, Case{"to the scout", false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameState& s = game_state();
        ASSERT_EQ(s.manager_count, 2);
        ASSERT_EQ(manager(2).club, 0);
        for (TransferEntry& e : s.transfer_list)
            if (e.club == 0) e.club = kNoClub;
        s.transfer_list[2] = {0, 4, 33000};
        PlayerRecord& p = player_record(0, 4);
        p.value = 30000;
        p.overall = 50;
        p.wage = 200;
        p.bonus = 100;
        const std::string name = p.name;
        if (c.from_the_list) {
            EXPECT_TRUE(test::run_with_script(host_, row_click(2) + offer + kLeave,
                                              [] { transfer_market_screen(); }));
        } else {
            bool reached = false;
            EXPECT_TRUE(
                test::run_with_script(host_, offer, [&] { reached = scout_purchase(0, 4); }));
            EXPECT_TRUE(reached);
        }
        EXPECT_EQ(player_record(kOwn, 18).name, name);
        EXPECT_EQ(club_record(0).player_count, 17);
        EXPECT_SQUAD_RULES_HOLD();
    }
}

TEST_F(TransferScreens, SwapThroughTheScout) {
    player_record(30, 2).overall = 40;
    player_record(kOwn, 7).overall = 41;  // better than theirs: accepted without a draw
    player_record(kOwn, 3).selected = 1;
    const std::string theirs = player_record(30, 2).name;
    const std::string ours = player_record(kOwn, 7).name;
    EXPECT_TRUE(test::run_with_script(host_, shot("swap_choice") + own_row_click(7),
                                      [] { scout_swap(30, 2); }));
    EXPECT_EQ(player_record(kOwn, 7).name, theirs);
    EXPECT_EQ(player_record(30, 2).name, ours);
    EXPECT_EQ(game_state().scout_entry.club, 30);
    EXPECT_SQUAD_RULES_HOLD();
    // The same OV: declined.
    player_record(kOwn, 8).overall = 41;
    EXPECT_TRUE(test::run_with_script(host_, own_row_click(8), [] { scout_swap(30, 2); }));
    EXPECT_EQ(player_record(30, 2).name, ours);
    // Rows below the squad do nothing: only leaving ends the screen.
    EXPECT_TRUE(
        test::run_with_script(host_, own_row_click(19) + kLeave, [] { scout_swap(30, 2); }));
    EXPECT_EQ(player_record(30, 2).name, ours);
}

// The swap list is the club view's: each row keeps to its bar, and its words and figures to
// their columns, the games inside the frame.
TEST_F(TransferScreens, SwapListRowsKeepToTheirBarsAndColumns) {
    const int count = club_record(kOwn).player_count;
    for (int s = 0; s < count; ++s) {
        PlayerRecord& p = player_record(kOwn, s);
        std::snprintf(p.name, sizeof p.name, "%s", "W.MWMWMWMWMWM");
        p.nationality = static_cast<uint8_t>(s % 5);
        p.age = 28;
        p.overall = 88;
        p.season_tries = 48;
        p.season_goals = 88;
        p.season_drops = 18;
        p.games = 38;
        p.selected = 1;
    }
    for (int language = 1; language <= kLanguages; ++language) {
        reset_language();
        select_language(language);
        EXPECT_FALSE(test::run_with_script(host_, shot("swap_widest_" + std::to_string(language)),
                                           [] { scout_swap(30, 2); }));
        for (int i = 0; i < count; ++i) {
            const int y = 19 + 8 * i;
            const std::string row =
                "language " + std::to_string(language) + " row " + std::to_string(i);
            // The bar is rows y - 1 .. y + 5; the line below it stays the background.
            EXPECT_EQ(ink(4, y + 6, 314, y + 6, 6), 311) << row;
            // Two blank pixel columns before the age, the name, OV and each figure; the games
            // end before the frame's right edge (x 318).
            for (int x : {38, 62, 174, 206, 238, 270, 302, 316})
                EXPECT_EQ(ink(x, y - 1, x + 1, y + 5, 1), 0) << row << ": ink at x " << x;
            EXPECT_GT(ink(304, y - 1, 315, y + 5, 1), 0) << row << ": the games";
        }
    }
}

TEST_F(TransferScreens, ListingValuationsFlagsAndRelease) {
    auto v = [](int slot) -> int32_t { return game_state().valuations[0][slot]; };
    game_state().valuations[0][0] = 99000;
    game_state().valuations[0][1] = 1000;
    game_state().valuations[0][2] = 5000;
    auto at = [](int x, int slot) {
        return "click " + std::to_string(x) + " " + std::to_string(27 + 7 * slot) + "\n";
    };
    const std::string script = at(211, 0) + at(259, 1) + at(211, 2) + at(211, 2) + at(259, 2) +
                               at(19, 4) + at(19, 5) + at(19, 5) + shot("listing") + kLeave;
    EXPECT_TRUE(test::run_with_script(host_, script, [] { listing_screen(); }));
    EXPECT_EQ(v(0), 99000);
    EXPECT_EQ(v(1), 1000);
    EXPECT_EQ(v(2), 6000);
    EXPECT_EQ(player_record(kOwn, 4).transfer_listed, 1);
    EXPECT_EQ(player_record(kOwn, 5).transfer_listed, 0);

    // Three injured of 18: 15 available, so no release.
    for (int s : {1, 2, 3}) player_record(kOwn, s).absence = 5;
    World before;
    std::memcpy(&before, &world, sizeof world);
    EXPECT_TRUE(test::run_with_script(host_, at(299, 6) + kLeave, [] { listing_screen(); }));
    EXPECT_EQ(std::memcmp(&before.clubs, &world.clubs, sizeof world.clubs), 0);

    // Two injured: 16 available. "No" keeps him, "yes" lets him go.
    player_record(kOwn, 3).absence = 0;
    const std::string name = player_record(kOwn, 6).name;
    EXPECT_TRUE(
        test::run_with_script(host_, at(299, 6) + kSecondIcon + kLeave, [] { listing_screen(); }));
    EXPECT_EQ(player_record(kOwn, 6).name, name);
    EXPECT_TRUE(test::run_with_script(
        host_,
        at(299, 6) + shot("release_question") + kLeave + shot("listing_after_release") + kLeave,
        [] { listing_screen(); }));
    EXPECT_EQ(club_record(kOwn).player_count, 17);
    EXPECT_NE(player_record(kOwn, 6).name, name);
    EXPECT_SQUAD_RULES_HOLD();
}

// The listing's rows are 7 pixels apart: each row's words and figures keep to their own rows and
// columns, with the widest names, figures and valuations, in every language.
TEST_F(TransferScreens, ListingRowsKeepToTheirRowsAndColumns) {
    const int count = club_record(kOwn).player_count;
    for (int s = 0; s < count; ++s) {
        PlayerRecord& p = player_record(kOwn, s);
        std::snprintf(p.name, sizeof p.name, "%s", "W.MWMWMWMWMWM");
        p.overall = 88;
        p.scoring = 80 + s % 20;
        p.kicking = 98;
        p.transfer_listed = 1;
        game_state().valuations[0][s] = s % 2 == 0 ? 99000 : 10000;
    }
    for (int language = 1; language <= kLanguages; ++language) {
        reset_language();
        select_language(language);
        EXPECT_FALSE(test::run_with_script(
            host_, shot("listing_widest_" + std::to_string(language)), [] { listing_screen(); }));
        // The two red heads lie on their bars: no red pixel without the bar's top row above it,
        // none below the bar.
        for (int x = 0; x < kScreenWidth; ++x) {
            const int red = ink(x, 17, x, 24, 2);
            if (red > 0) {
                EXPECT_EQ(shown(x, 16), 1) << "head beside its bar at x " << x;
            }
            EXPECT_EQ(ink(x, 23, x, 24, 2), 0) << "head below its bar at x " << x;
        }
        for (int i = 0; i < count; ++i) {
            const int y = 24 + 7 * i;
            const std::string row =
                "language " + std::to_string(language) + " row " + std::to_string(i);
            // The line between two rows stays blank but for the arrows (x 208..217, 256..265).
            EXPECT_EQ(ink(22, y + 6, 207, y + 6, 6), 207 - 22 + 1) << row;
            EXPECT_EQ(ink(218, y + 6, 255, y + 6, 6), 255 - 218 + 1) << row;
            EXPECT_EQ(ink(266, y + 6, 318, y + 6, 6), 318 - 266 + 1) << row;
            // Two blank pixel columns before the name, OV, TR and KG, and after KG; the listed mark
            // (in colour 3) keeps left of the name.
            EXPECT_EQ(ink(62, y, 151, y + 5, 3), 0)
                << row << ": the listed mark runs into the name";
            for (int x : {150, 166, 182, 198})
                EXPECT_EQ(ink(x, y, x + 1, y + 5, 1), 0) << row << ": ink at x " << x;
            EXPECT_GT(ink(152, y, 165, y + 5, 1), 0) << row << ": OV";
            // The valuation keeps inside its box, clear of the arrows.
            const int value = ink(220, y, 249, y + 5, 4);
            EXPECT_GT(value, 0) << row;
            EXPECT_EQ(ink(200, y - 1, 319, y + 7, 4), value)
                << row << ": valuation outside its box";
        }
    }
}

TEST_F(TransferScreens, YouthSuggestionAskedAndAnswered) {
    manager(0).coach = 2;
    load_picture("stmainpi");  // the day is passed from the main menu
    test::queue_draws({test::draw_is(5, 1), test::draw_is(18, 4)});
    const std::string name = player_record(36, 4).name;
    EXPECT_TRUE(test::run_with_script(host_, shot("youth_question") + kSecondIcon,
                                      [] { youth_suggestion(0); }));
    EXPECT_EQ(club_record(kOwn).player_count, 18) << "no";
    test::queue_draws({test::draw_is(5, 1), test::draw_is(18, 4)});
    EXPECT_TRUE(test::run_with_script(host_, kLeave, [] { youth_suggestion(0); }));
    EXPECT_EQ(club_record(kOwn).player_count, 19) << "yes";
    EXPECT_EQ(player_record(kOwn, 18).name, name);
    EXPECT_SQUAD_RULES_HOLD();
}

}  // namespace
}  // namespace tl
