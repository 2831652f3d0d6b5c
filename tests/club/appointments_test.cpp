/*
 * Checks which five clubs a manager is offered and how the appointment screens turn a click into a
 * club or a national side. The JobOffers tests call collect_job_offers directly and read the
 * result from the shared game state. The AppointmentScreens tests feed scripted clicks to a
 * headless host, which must be started before a screen runs, and then look at the manager's
 * record. Both fixtures rebuild the world before each test, so a test may overwrite managers and
 * division lists freely.
 */
#include "screens/appointments.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "rules/manager_review.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// Copies six bytes: the five offered clubs and the 255 that closes them.
std::vector<int> offers() {
    const uint8_t* o = game_state().job_offers;
    return std::vector<int>(o, o + 6);
}

class JobOffers : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_fixture_world();
        test::copy_fixture_divisions();
        game_state().manager_count = 4;
    }
    // List position p of a division, as the fixture lays the lists out.
    static int league2(int p) { return division_club(2, p); }
    static int union3(int p) { return division_club(13, p); }
};

// The offers are five neighbouring list positions. Level 0 in division 2 and level 3 in division
// 13 both enter at position 6, so positions 6 to 10 are expected.
TEST_F(JobOffers, StartsAtTheLevelsEntry) {
    manager(0).division = 2;
    collect_job_offers(0, 0);
    EXPECT_EQ(offers(),
              (std::vector<int>{league2(6), league2(7), league2(8), league2(9), league2(10), 255}));
    manager(0).division = 13;
    collect_job_offers(0, 3);
    EXPECT_EQ(offers(),
              (std::vector<int>{union3(6), union3(7), union3(8), union3(9), union3(10), 255}));
}

// Four managers of one world, each taking the first club offered and then each the last, at the
// highest level: nobody is offered a club an earlier manager holds, and no club twice.
TEST_F(JobOffers, FourManagersOfOneCodeNeverShareAClub) {
    for (int division : {2, 13}) {
        for (int pick : {0, 4}) {
            // 255 frees the clubs taken in the previous round; otherwise they would still block
            // the managers of this one.
            for (int m = 0; m < 4; ++m) manager(m).club = 255;
            for (int m = 0; m < 4; ++m) {
                manager(m).division = static_cast<uint8_t>(division);
                collect_job_offers(m, 3);
                const std::vector<int> o = offers();
                const int size = division_size(division);
                std::set<int> distinct;
                for (int j = 0; j < 5; ++j) {
                    // An assertion, because a 255 here means the walk ran out of clubs and the
                    // checks below would compare a marker.
                    ASSERT_NE(o[j], 255) << "division " << division << " manager " << m;
                    bool in_list = false;
                    for (int p = 0; p < size; ++p) in_list |= division_club(division, p) == o[j];
                    EXPECT_TRUE(in_list) << "offer " << o[j] << " is not in the division";
                    for (int e = 0; e < m; ++e) EXPECT_NE(o[j], manager(e).club);
                    distinct.insert(o[j]);
                }
                EXPECT_EQ(distinct.size(), 5u);
                // Taking the club now is what makes it an obstacle for manager m + 1.
                manager(m).club = static_cast<uint8_t>(o[pick]);
            }
        }
    }
}

// The walk enters at position 6 and passes over 7, 10 and 12, which managers 0 to 2 hold. That
// gives 6, 8, 9 and 11; after position 12 the list of 13 is used up, so the fifth offer comes from
// position 0.
TEST_F(JobOffers, WalkSkipsEarlierManagersAndWrapsWithinTheList) {
    manager(0).division = 13;
    manager(1).division = 13;
    manager(2).division = 13;
    manager(3).division = 13;
    manager(0).club = static_cast<uint8_t>(union3(7));
    manager(1).club = static_cast<uint8_t>(union3(10));
    manager(2).club = static_cast<uint8_t>(union3(12));
    collect_job_offers(3, 3);
    EXPECT_EQ(offers(),
              (std::vector<int>{union3(6), union3(8), union3(9), union3(11), union3(0), 255}));
    // A later manager is no obstacle: only managers before this one count.
    collect_job_offers(0, 3);
    EXPECT_EQ(offers()[1], union3(7));
}

// Only the fifth place is special: club 2 there gives way to the fourth offer, so 17 appears
// twice. The fixture's own division 2 holds clubs 14 to 34, so club 2 has to be planted.
TEST_F(JobOffers, FifthClubNumberTwoIsReplacedByTheFourth) {
    manager(0).division = 2;
    division_club(2, 10) = 2;
    division_club(2, 9) = 17;
    collect_job_offers(0, 0);
    EXPECT_EQ(offers()[3], 17);
    EXPECT_EQ(offers()[4], 17);
    // Club 2 elsewhere in the five stays.
    division_club(2, 10) = 24;
    division_club(2, 8) = 2;
    collect_job_offers(0, 0);
    EXPECT_EQ(offers()[2], 2);
    EXPECT_EQ(offers()[4], 24);
}

class AppointmentScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        test::make_fixture_world();
        test::copy_fixture_divisions();
        test::start(host_);
        game_state().manager_count = 4;
    }
    void script(const char* text) {
        std::string error;
        ASSERT_TRUE(host_.set_script(text, &error)) << error;
    }
    HeadlessHost host_{"/nonexistent-disk"};
};

TEST_F(AppointmentScreens, ChosenRowBecomesTheClub) {
    std::snprintf(manager(0).name, sizeof manager(0).name, "ANNA");
    manager(0).division = 2;
    script("click 150 124\n");  // row 3
    choose_club_screen(0, 1);
    // With argument 1 the first row stands for position 8, so row 3 is position 8 + 2 = 10.
    EXPECT_EQ(manager(0).club, division_club(2, 8 + 2));
    EXPECT_TRUE(host_.script_done());
}

// Division 11 draws on sides 5 to 9. With 5, 7 and 8 held, row 1 is side 6 and row 2 is side 9,
// which the third click takes. The free list still shows side 9 as free afterwards: it records
// what was open when the offer was made.
TEST_F(AppointmentScreens, InternationalOfferListsOnlyFreeSides) {
    for (int m = 0; m < 4; ++m) manager(m).division = 11;
    manager(1).international_side = 5;  // ENGLAND
    manager(2).international_side = 7;  // FRANCE
    manager(3).international_side = 8;  // IRELAND
    manager(0).international_side = 255;
    // Rows 3..5 hold no side and are ignored; row 2 is SCOTLAND.
    script("click 150 124\nclick 150 144\nclick 150 114\n");
    offer_international_side(0);
    EXPECT_EQ(manager(0).international_side, 9);
    EXPECT_TRUE(host_.script_done());
    const uint8_t* free = game_state().international_posts_free;
    EXPECT_EQ(std::vector<int>(free, free + 10), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 0, 0, 1}));
}

// Division 1 draws on sides 0 to 4. Side 0 is held by manager 1, so the first row is side 1.
TEST_F(AppointmentScreens, LeagueManagerIsOfferedLeagueSides) {
    manager(0).division = 1;
    manager(0).international_side = 255;
    manager(1).international_side = 0;
    manager(2).international_side = 255;
    manager(3).international_side = 255;
    script("click 150 104\n");
    offer_international_side(0);
    EXPECT_EQ(manager(0).international_side, 1);
}

TEST_F(AppointmentScreens, WithdrawalClearsTheSideAndWaitsForTheButton) {
    manager(2).international_side = 4;
    script("click 150 120\nclick 310 190\n");
    withdraw_international_side(2);
    EXPECT_EQ(manager(2).international_side, 255);
    EXPECT_TRUE(host_.script_done()) << "the first click, outside the button, is not taken";
}

}  // namespace
}  // namespace tl
