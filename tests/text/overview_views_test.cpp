#include "screens/overview_views.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/calendar.hpp"
#include "model/schedules.hpp"
#include "model/world.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/overview_screen.hpp"
#include "tests/support/mid_season.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

class Views : public ::testing::Test {
  protected:
    void SetUp() override {
        test::set_up_mid_season();
        clear_buffer(work_buffer());
    }
    GameState& s = game_state();
    // The bottom line of the panel frame: the last row in colour 1 below y 23 in column 160.
    int panel_height() {
        int bottom = 23;
        for (int y = 24; y < 200; ++y)
            if (pixel_at(work_buffer(), 160, y) == 1) bottom = y;
        return bottom - 23 + 1;
    }
};

TEST_F(Views, NextRoundIsTheFirstCalendarEntryFromToday) {
    // Week 13 (counter 12), Wednesday.
    struct Case {
        int competition, week, day, round, pairs;
    };
    const Case cases[] = {
        {1, 13, 7, 10, 6},  // the division 1 entry of Sunday week 13
        {2, 13, 7, 11, 10}, {11, 13, 6, 5, 6}, {3, 15, 7, 1, 16}, {4, 22, 3, 0, 6},
    };
    for (const Case& c : cases) {
        const NextRound r = find_next_round(c.competition);
        ASSERT_NE(r.entry, nullptr) << c.competition;
        EXPECT_EQ(r.entry->week, c.week) << c.competition;
        EXPECT_EQ(r.entry->day, c.day) << c.competition;
        EXPECT_EQ(r.round, c.round) << c.competition;
        EXPECT_EQ(r.pair_count, c.pairs) << c.competition;
    }
    // Today's own entry still counts: on Sunday of week 13 division 1 plays today.
    s.day = 7;
    EXPECT_EQ(find_next_round(1).entry->week, 13);
    // The county cups played their finals in week 10.
    EXPECT_EQ(find_next_round(5).entry, nullptr);
    EXPECT_EQ(find_next_round(6).entry, nullptr);
}

TEST_F(Views, DivisionFixturesAreTheScheduleTurnedIntoClubs) {
    const NextRound r = find_next_round(2);
    const uint8_t* list = scheduled_round(2, r.round);
    ASSERT_NE(list, nullptr);
    for (int k = 0; k < r.pair_count; ++k) {
        EXPECT_EQ(r.pairs[k][0], division_club(2, list[2 * k] - 1));
        EXPECT_EQ(r.pairs[k][1], division_club(2, list[2 * k + 1] - 1));
    }
    EXPECT_EQ(list[2 * r.pair_count], 255);
}

TEST_F(Views, PanelHeightFollowsThePairs) {
    s.viewed_competition = 1;  // 6 pairs on Sunday week 13, 7 on Sunday week 14
    draw_next_fixtures();
    EXPECT_EQ(panel_height(), 63);
    clear_buffer(work_buffer());
    s.week = 13;
    draw_next_fixtures();
    EXPECT_EQ(panel_height(), 72);
    s.week = 12;
    clear_buffer(work_buffer());
    s.cups_mode = 1;
    s.cup_choice = 0;  // 16 pairs
    draw_next_fixtures();
    EXPECT_EQ(panel_height(), 153);
    clear_buffer(work_buffer());
    s.cup_choice = 2;  // complete
    draw_next_fixtures();
    EXPECT_EQ(panel_height(), 99);
    clear_buffer(work_buffer());
    s.cups_mode = 0;
    s.week = 39;
    draw_next_fixtures();
    EXPECT_EQ(panel_height(), 99);
}

TEST_F(Views, CountyCupClubsPreviewOnlyTheirOwnCountyCup) {
    struct Case {
        int county;
        std::vector<int> seen;
    };
    const Case cases[] = {{5, {0, 1, 2, 0}}, {6, {0, 1, 3, 0}}, {0, {0, 1, 2, 3, 0}}};
    for (const Case& c : cases) {
        club_record(club_of_current()).county = static_cast<uint8_t>(c.county);
        enter_overview();
        s.cup_choice = 0;
        overview_click(97);
        overview_click(96);
        std::vector<int> seen;
        for (size_t i = 0; i < c.seen.size(); ++i) {
            draw_fixture_preview();
            seen.push_back(s.cup_choice);
            overview_click(98);
        }
        EXPECT_EQ(seen, c.seen) << "county " << c.county;
    }
}

TEST_F(Views, RatingWords) {
    struct Case {
        int average;
        const char* word;
    };
    const Case cases[] = {{0, "POOR"},     {19, "POOR"},          {20, "POOR"},
                          {39, "POOR"},    {40, "BELOW AVERAGE"}, {59, "BELOW AVERAGE"},
                          {60, "AVERAGE"}, {79, "AVERAGE"},       {80, "HIGH"},
                          {99, "HIGH"}};
    for (const Case& c : cases) EXPECT_STREQ(rating_word(c.average), c.word) << c.average;
}

TEST_F(Views, StandingsCountFromTheTopOfEachDivision) {
    for (int code : {1, 2, 11, 12, 13}) {
        const int n = division_size(code);
        const int leader = division_club(code, s.standings_order[code][n - 1]);
        const int last = division_club(code, s.standings_order[code][0]);
        const int number = code < 3 ? code : code - 10;
        EXPECT_EQ(league_standing(leader).division, number);
        EXPECT_EQ(league_standing(leader).position, 1);
        EXPECT_EQ(league_standing(last).position, n);
    }
    EXPECT_EQ(league_standing(36).division, 0) << "an amateur club is in no division";
}

// The preview's boxes are colour 2; whether they were drawn.
bool boxes_drawn() {
    return pixel_at(work_buffer(), 60, 50) == 2 && pixel_at(work_buffer(), 250, 50) == 2;
}

TEST_F(Views, IdleClubSeesOnlyTheHeadingInTheDivisionPreview) {
    // Division 1's next round has six pairs and leaves two clubs out; make the manager one of them
    // by his position in the list.
    const NextRound r = find_next_round(1);
    const uint8_t* list = scheduled_round(1, r.round);
    bool playing[15] = {};
    for (int i = 0; list[i] != 255; ++i) playing[list[i]] = true;
    int idle = -1;
    for (int p = 1; p <= 14 && idle < 0; ++p)
        if (!playing[p]) idle = p;
    ASSERT_GT(idle, 0) << "a round of six pairs leaves two of the 14 out";
    std::swap(division_club(1, idle - 1), division_club(1, 3));
    s.detail_mode = 1;
    draw_fixture_preview();
    EXPECT_FALSE(boxes_drawn());
    EXPECT_GT(panel_height(), 100);
    clear_buffer(work_buffer());
    std::swap(division_club(1, idle - 1), division_club(1, 3));
    // Playing, the same day shows the comparison.
    int playing_position = 1;
    while (!playing[playing_position]) ++playing_position;
    std::swap(division_club(1, playing_position - 1), division_club(1, 3));
    draw_fixture_preview();
    EXPECT_TRUE(boxes_drawn());
}

// Whether the panel already shows what `print` draws: printing it again changes nothing.
bool panel_shows(const std::function<void()>& print) {
    const ScreenBuffer before = work_buffer();
    print();
    const bool same = std::memcmp(&before, &work_buffer(), sizeof before) == 0;
    work_buffer() = before;
    return same;
}

// The division preview's "complete" test, heading and winners are the viewed division's, whichever
// division the manager plays in; while the viewed division plays, the manager's own next match is
// previewed.
TEST_F(Views, TheDivisionPreviewFollowsTheDivisionViewed) {
    for (int code : {1, 2, 11, 13})
        winners_of(code)[0] = static_cast<uint8_t>(division_club(code, 0));
    // The first week from this one in which every division is over.
    int end = -1;
    for (int w = s.week; w < 40 && end < 0; ++w) {
        s.week = static_cast<uint8_t>(w);
        bool over = true;
        for (int code : {1, 2, 11, 12, 13}) over = over && find_next_round(code).entry == nullptr;
        if (over) end = w;
    }
    ASSERT_GE(end, 0);
    const int mid = 12;
    struct Case {
        int week, own, viewed, other;
        bool complete;  // the viewed division's heading and champions, and not the other's
        bool boxes;     // the comparison of the manager's own match
    };
    const Case cases[] = {
        {end, 2, 1, 2, true, false},    {end, 1, 2, 1, true, false}, {end, 1, 1, 2, true, false},
        {end, 13, 11, 13, true, false}, {mid, 1, 2, 1, false, true}, {mid, 2, 1, 2, false, true},
    };
    for (const Case& c : cases) {
        const std::string where = "week " + std::to_string(c.week) + ", own division " +
                                  std::to_string(c.own) + ", viewed " + std::to_string(c.viewed);
        s.week = static_cast<uint8_t>(c.week);
        s.detail_mode = 1;
        s.viewed_competition = static_cast<uint8_t>(c.viewed);
        ManagerRecord& m = manager(0);
        m.division = static_cast<uint8_t>(c.own);
        // A club of his division that plays in its next round, where there is one.
        m.club = static_cast<uint8_t>(division_club(c.own, 0));
        const NextRound own = find_next_round(c.own);
        if (own.entry != nullptr && own.pair_count > 0) m.club = own.pairs[0][0];
        clear_buffer(work_buffer());
        draw_fixture_preview();
        auto winners = [](int code) {
            return [code] {
                print_shadowed_line(4, 40, 4, 1, "%s - %s", text(Txt::Winners),
                                    club_name(winners_of(code)[0]));
            };
        };
        EXPECT_EQ(panel_shows(winners(c.viewed)), c.complete) << where;
        EXPECT_FALSE(panel_shows(winners(c.other))) << where;
        EXPECT_EQ(panel_shows([&c] {
                      print_line(1, 9, 1, "%s %d %s", text(Txt::Division), c.viewed,
                                 text(Txt::Complete));
                  }),
                  c.complete)
            << where;
        EXPECT_EQ(boxes_drawn(), c.boxes) << where;
    }
}

TEST_F(Views, CompletedUnionDivisionNamesItsNumberInThePreview) {
    s.current_manager = 1;
    s.week = 30;
    s.viewed_competition = 12;
    winners_of(12)[0] = static_cast<uint8_t>(division_club(12, 0));
    EXPECT_EQ(find_next_round(12).entry, nullptr);
    draw_fixture_preview();
    // The panel is the preview's full 152.
    EXPECT_EQ(panel_height(), 152);
}

}  // namespace
}  // namespace tl
