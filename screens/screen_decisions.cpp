/*
 * Puts what the rules ask or announce on the screen and hands the person's click back as the
 * answer. The rules call ScreenDecisions through the Decisions interface; its overrides forward to
 * functions that compose into the work buffer, show the result and block until the wait ends.
 * Questions return the yes or no, or the chosen code, while notices return nothing. Drawing has to
 * be finished before wait_continue or wait_yes_or_no is called, because both show the screen
 * themselves. The season summary also keeps its own blank page in the picture buffer between
 * pages.
 */
#include "screens/screen_decisions.hpp"

#include <cstdint>

#include "model/database.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/decisions.hpp"
#include "rules/match_day.hpp"
#include "rules/season_end.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"
#include "screens/appointments.hpp"
#include "screens/main_menu.hpp"
#include "screens/match_screen.hpp"
#include "screens/new_game.hpp"
#include "screens/screen_parts.hpp"
#include "screens/squad_screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// A spot is x, y, width, height and code, and x = -1 ends the list. The two places belong to the
// icons job_offer_screen draws: column 36 starts at pixel 288 and column 32 at 256, so the spots
// at 292 and 260 each begin four pixels inside their icon.
const HotSpot kAcceptOrRefuse[] = {
    {260, 182, 24, 16, kCodeYes}, {292, 182, 24, 16, kCodeNo}, {-1, 0, 0, 0, 0}};

// The manager review's box on the title picture.
void compose_review_frame() {
    clear_buffer(work_buffer());
    load_picture("stload");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(36, 96, 248, 60, 0);
    draw_frame(36, 96, 248, 60, 11);
}

// --- the match day --------------------------------------------------------------------------

const HotSpot kFixtureChoices[] = {
    {228, 182, 24, 16, kWatchManagersMatches},
    {260, 182, 24, 16, kWatchEveryMatch},
    {292, 182, 24, 16, kPutDayOff},
    {-1, 0, 0, 0, 0},
};

// The first pair's code decides the form: a World Cup code gives a single line, anything else
// lists the competitions of up to four pairs.
void print_competition_names(const CalendarEntry& entry) {
    const int first = entry.pairs[0][0];
    if (first == kWorldCupGroup1) {
        print_shadowed_line(3, 72, 4, 3, "%s", text(Txt::CompWorldCup));
        return;
    }
    if (first == kWorldCupKnockOut) {
        // The stage is named for 1 to 3 alone; with any other counter the cup's name stands by
        // itself, so world_cup_stage is not asked about a stage outside that range.
        const int stage = round_counter(kWorldCupKnockOut);
        if (stage >= 1 && stage <= 3) {
            print_shadowed_line(3, 72, 4, 3, "%s %s", text(Txt::CompWorldCup),
                                text(world_cup_stage(stage)));
        } else {
            print_shadowed_line(3, 72, 4, 3, "%s", text(Txt::CompWorldCup));
        }
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const int code = entry.pairs[i][0];
        // Code 0 ends the pairs in use. The lines go down 10 pixels at a time: 72, 82, 92, 102.
        if (code == 0) break;
        // Competition codes start at 1 and run in the same order as the texts, so code 1 is
        // CompLeagueDivision1 itself and code 3 is two texts further on. A new competition must
        // keep both orders in step.
        print_shadowed_line(3, 72 + 10 * i, 4, 3, "%s",
                            text(Txt::CompLeagueDivision1 + (code - 1)));
    }
}

int fixtures_screen(const CalendarEntry& entry) {
    clear_buffer(work_buffer());
    load_picture("stscarf");
    copy_buffer(picture_buffer(), work_buffer());
    print_text(1, 60, 3, "%s", text(Txt::TodaysGames));
    print_competition_names(entry);
    // Icons are placed from the right: 6 over the spot at 292 (kPutDayOff), 0 over the one at 260,
    // 1 over the one at 228. Reordering this list means reordering kFixtureChoices.
    static const uint8_t kIcons[] = {3, 6, 0, 1};
    draw_status_bar(kIcons);
    show_pointer();
    show_screen();
    return wait_hot_spot(kFixtureChoices, {WaitScreen::fixtures, kWatchManagersMatches, kPutDayOff,
                                           managers_play_on(entry)});
}

// --- the season's summary --------------------------------------------------------------------

void print_club_block(int& y, Txt heading, Txt division_text, int division, const int* entries,
                      int gap) {
    // y is carried from block to block and comes back as the line of the last club printed, not
    // the next free one, which is why the gap is added first. From y = 11 with gap 0 the heading
    // is at 11 and the clubs at 17, 25 and 33; the next block, with gap 9, has its heading at 42.
    y += gap;
    print_small(1, y, 1, "%s %s", text(heading), text(division_text));
    int name_y = y + 6;
    for (int k = 0; k < 3; ++k) {
        print_shadowed_line(4, name_y, 0, 3, "%s", club_name(standings_club(division, entries[k])));
        y = name_y;
        name_y += 8;
    }
}

void print_winners(int y, const char* winner, const char* runner_up) {
    print_line(3, y + 8, 1, "%s - %s", text(Txt::Winners), winner);
    print_line(3, y + 16, 1, "%s - %s", text(Txt::RunnersUp), runner_up);
}

// A nation, a national side or a World Cup team as the tables and the final name it.
const char* nation_name(int v) {
    // National sides coded from kNationCode up have their names in club_name; 0 to 15 index the
    // nation texts directly. Any other value prints as nothing instead of reading past the texts.
    if (v >= kNationCode) return club_name(v);
    if (v >= 0 && v < 16) return text(Txt::NationEngland + v);
    return "";
}

// The leader and the runner-up of a five-nation table: list entry e is national side
// sides[e], which plays as nation side mod 5.
void print_international_winners(int y, int code, const uint8_t* sides) {
    // The order is read from its far end: place 4 is the leader and place 3 the runner-up. The
    // first mod 5 keeps the index within the five sides, the second folds the side to its nation:
    // entry 2 with sides[2] = 7 gives nation 2.
    const uint8_t* order = game_state().standings_order[code];
    const int first = sides[order[4] % 5] % 5;
    const int second = sides[order[3] % 5] % 5;
    print_winners(y, text(Txt::NationEngland + first), text(Txt::NationEngland + second));
}

// Wipes the text of the page just seen by putting back the empty page that season_summary_screens
// stored in the picture buffer.
void restore_summary_frame() {
    copy_buffer(picture_buffer(), work_buffer());
}

void show_retirement_notice(int g, const char* retiring, const char* youth) {
    clear_buffer(work_buffer());
    fill_rect(0, 0, 319, 199, 6);
    draw_frame(0, 0, 319, 199, 3);
    fill_rect(36, 96, 248, 60, 0);
    draw_frame(36, 96, 248, 60, 11);
    print_text(5, 108, 1, "%s %s %s %s %s", manager(g).name, text(Txt::YourPlayer), retiring,
               text(Txt::RetiredReplaced), youth);
    wait_continue(WaitScreen::retirement);
}

void season_summary_screens() {
    clear_buffer(work_buffer());
    fill_rect(0, 0, 319, 199, 6);
    draw_frame(0, 0, 319, 199, 3);
    print_line(12, 2, 1, "%s", text(Txt::SeasonSummary));
    // The framed page with its title is kept as the background of the later pages. It overwrites
    // whatever picture was loaded, so the loader has to be told, or a later load_picture could
    // take this page for that picture.
    copy_buffer(work_buffer(), picture_buffer());
    forget_loaded_picture();

    // Every block reads the division named in its heading, the one the clubs move to. Promoted
    // clubs are taken from entries 0 to 2 and relegated ones from the opposite end, 20 to 18 or 12
    // to 10, so these numbers depend on the size of the division.
    static const int kTop[] = {0, 1, 2};
    static const int kBottom21[] = {20, 19, 18};
    static const int kBottom13[] = {12, 11, 10};
    int y = 11;
    print_club_block(y, Txt::TeamsPromotedTo, Txt::CompLeagueDivision1, kLeagueDivision1, kTop, 0);
    print_club_block(y, Txt::TeamsRelegatedTo, Txt::CompLeagueDivision2, kLeagueDivision2,
                     kBottom21, 9);
    print_club_block(y, Txt::TeamsPromotedTo, Txt::CompUnionDivision1, kUnionDivision1, kTop, 9);
    print_club_block(y, Txt::TeamsRelegatedTo, Txt::CompUnionDivision2, kUnionDivision2, kBottom13,
                     9);
    print_club_block(y, Txt::TeamsPromotedTo, Txt::CompUnionDivision2, kUnionDivision2, kTop, 9);
    print_club_block(y, Txt::TeamsRelegatedTo, Txt::CompUnionDivision3, kUnionDivision3, kBottom13,
                     10);
    wait_continue(WaitScreen::season_summary);
    restore_summary_frame();

    // Relies on the cup codes from kChallengeCup to kPlayOffs2 being consecutive. Each takes 28
    // pixels: a title, then winner and runner-up 8 and 16 below it.
    for (int code = kChallengeCup; code <= kPlayOffs2; ++code) {
        const int y0 = 16 + 28 * (code - kChallengeCup);
        const uint8_t* w = winners_of(code);
        print_shadowed_line(1, y0, 2, 3, "%s", text(Txt::CompLeagueDivision1 + (code - 1)));
        print_winners(y0, club_name(w[0]), club_name(w[1]));
    }
    wait_continue(WaitScreen::season_summary);
    restore_summary_frame();

    const GameState& s = game_state();
    print_shadowed_line(1, 16, 2, 3, "%s", text(Txt::CompUnionInternational));
    print_international_winners(16, kUnionInternationals, s.union_international_sides);
    print_shadowed_line(1, 44, 2, 3, "%s", text(Txt::CompLeagueInternational));
    print_international_winners(44, kLeagueInternationals, s.league_international_sides);
    print_shadowed_line(1, 72, 2, 3, "%s", text(Txt::CompWorldCup));
    // The finalists go through nation_name because they may be plain nation numbers, which
    // club_name would read as clubs.
    const uint8_t* final = winners_of(kWorldCupKnockOut);
    print_winners(72, nation_name(final[0]), nation_name(final[1]));
    wait_continue(WaitScreen::season_summary);
}

// A fresh game on the same program run: the built-in data again and the new-game screen, as at
// start-up. The random source runs on, as it always does.
void start_afresh() {
    // The built-in data and the club count must be in place before the new-game screen runs, and
    // complete_start_up comes last, when a new or loaded game stands.
    reset_world();
    install_builtin_database();
    game_state().club_count = kClubsInPlay;
    new_or_load_game();
    complete_start_up();
}

void weekly_transfers_screen(const WeeklyTransfers& week) {
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(0, 0, 320, 120, 6);
    draw_frame(0, 0, 320, 120, 1);
    draw_line(0, 16, 319, 16, 1);
    print_shadowed_line(10, 5, 0, 3, "%s", text(Txt::ThisWeeksTransfers));
    // Moves start at 21 and take 20 pixels each, so the box of height 120 has room for five: the
    // fifth is at 101, with its second line at 109.
    int y = 21;
    for (int k = 0; k < week.count; ++k) {
        const WeeklyTransfer& move = week.moves[k];
        // The seller's code alone picks the union or league label.
        print_line(1, y, 1, "%s",
                   text(is_union_club(move.seller) ? Txt::RugbyUnion : Txt::RugbyLeague));
        print_line(15, y, 3, "%s", move.player);
        print_line(1, y + 8, 1, "%s %s %s %s", text(Txt::From), club_name(move.seller),
                   text(Txt::To), club_name(move.buyer));
        y += 20;
    }
    static const uint8_t kIcons[] = {1, 6};
    draw_status_bar(kIcons);
    show_screen();
    constexpr int kCodeLeave = 99;
    const HotSpot leave[] = {status_bar_spot(0, kCodeLeave), {-1, 0, 0, 0, 0}};
    wait_hot_spot(leave, {WaitScreen::weekly_transfers, kCodeLeave, kCodeLeave});
}

bool bid_screen(int m, int club, int slot, const Bid& bid) {
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(28, 20, 264, 72, 6);
    draw_frame(28, 20, 264, 73, 1);
    // The valuation is looked up by manager and squad slot, so slot must be the player's place in
    // the squad of the club that manager m runs.
    print_text(4, 23, 1, "%s, %s %s %ld %s %s, %s %ld %s", manager(m).name, club_name(bid.bidder),
               text(Txt::AreOffering), static_cast<long>(bid.amount), text(Txt::PoundsFor),
               player_record(club, slot).name, text(Txt::YouValuedHimAt),
               static_cast<long>(game_state().valuations[m][slot]), text(Txt::IsItADeal));
    // The figures share a width of five so that amount and tax stand in line above the rule and
    // the total below it.
    print_line(10, 64, 0, "%5ld", static_cast<long>(bid.amount));
    print_line(10, 72, 0, "%5ld %s", static_cast<long>(bid.tax), text(Txt::Tax));
    draw_line(80, 80, 120, 80, 0);
    print_line(10, 82, 0, "%5ld %s", static_cast<long>(bid.total), text(Txt::TotalIncome));
    return wait_yes_or_no(WaitScreen::bid);
}

bool youth_suggestion_screen(int m, const YouthPick& pick) {
    const ManagerRecord& r = manager(m);
    {
        // The wider wrap limit is tied to this block, which closes before wait_yes_or_no prints
        // the status bar. No picture is loaded here: the box is laid over what the picture buffer
        // already holds.
        const WrapLimit wide(36);
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(12, 80, 304, 40, 4);
        draw_frame(12, 80, 304, 40, 1);
        print_text(2, 84, 3, "%s, %s, %s, %s %s %s", r.name, text(Txt::YourCoach),
                   staff_name(m, kCoach, r.coach), text(Txt::SuggestsThat),
                   player_record(pick.squad, pick.slot).name, text(Txt::YouthToMainTeam));
    }
    return wait_yes_or_no(WaitScreen::youth_suggestion);
}

void review_screen(int g, bool keeps_job) {
    const ManagerRecord& m = manager(g);
    compose_review_frame();
    print_line(5, 100, 11, "%s %s", text(Txt::NameLabel), m.name);
    print_line(5, 108, 11, "%s %d", text(Txt::RatingLabel), m.current_rating);
    if (!keeps_job) {
        // The club is read from the manager's record, so a sacked manager's record must still name
        // the old club when this is shown.
        print_text(5, 116, 1, "%s %s", text(Txt::Sacked), club_name(m.club));
    } else {
        print_text(5, 116, 1, "%s %s", club_name(m.club), text(Txt::BoardPleased));
    }
    wait_continue(WaitScreen::review);
}

bool job_offer_screen(int g, int offer) {
    const ManagerRecord& m = manager(g);
    compose_review_frame();
    print_text(5, 100, 1, "%s, %s %s", m.name, club_name(offer), text(Txt::JobOffer));
    // The icons are drawn singly instead of through wait_yes_or_no, whose status bar would also
    // print the date and the current manager, who need not be manager g.
    draw_icon(16, 36, 180);
    draw_icon(15, 32, 180);
    show_screen();
    return wait_hot_spot(kAcceptOrRefuse, {WaitScreen::job_offer, kCodeYes, kCodeNo, true}) ==
           kCodeYes;
}

void advance_sales_screen(int g, int32_t sales) {
    const ManagerRecord& m = manager(g);
    compose_review_frame();
    print_text(5, 116, 1, "%s - %s %ld %s", club_name(m.club), text(Txt::AdvanceTicketSales),
               static_cast<long>(sales), text(Txt::Pounds));
    wait_continue(WaitScreen::advance_sales);
}

// Returns only after another game has been started, so a caller must not go on with manager
// numbers, clubs or records it held from the old one.
void game_over_screen() {
    // No manager is left: the world holds no game until a new one has started.
    forget_start_up();
    compose_review_frame();
    print_text(5, 108, 1, "%s", text(Txt::GameOver));
    show_screen();
    wait_click(WaitScreen::game_over);
    start_afresh();
}

class ScreenDecisions final : public Decisions {
  public:
    // The argument is not used: the squad screen works on the current manager, so the rules must
    // have made the manager concerned current. The 1 makes it open with the team-size notice.
    void fix_line_up(int) override { squad_screen(1); }
    int choose_on_fixtures(const CalendarEntry& entry) override { return fixtures_screen(entry); }
    void see_weekly_transfers(const WeeklyTransfers& week) override {
        weekly_transfers_screen(week);
    }
    bool accept_bid(int m, int club, int slot, const Bid& bid) override {
        return bid_screen(m, club, slot, bid);
    }
    bool accept_youth_player(int m, const YouthPick& pick) override {
        return youth_suggestion_screen(m, pick);
    }
    void see_retirement(int g, const char* retiring, const char* youth) override {
        show_retirement_notice(g, retiring, youth);
    }
    void see_season_summary() override { season_summary_screens(); }
    void see_review(int g, bool keeps_job) override { review_screen(g, keeps_job); }
    bool accept_job_offer(int g, int club) override { return job_offer_screen(g, club); }
    int choose_international_side(int g, const uint8_t* sides, int count) override {
        return international_side_screen(g, sides, count);
    }
    void see_international_side_withdrawn(int g) override { side_withdrawn_screen(g); }
    void see_advance_sales(int g, int32_t sales) override { advance_sales_screen(g, sales); }
    void game_over() override { game_over_screen(); }
};

// What the screens keep for the rules: the objects through which the rules ask the person (the
// decisions) and show the matches (the match screen). Neither holds anything of its own between
// calls, so a reset has nothing to put back here.
struct ScreensState {
    ScreenDecisions decisions;
    MatchScreen match_screen;
};
ScreensState screens_state;

}  // namespace

// Hands out the same object on every call; it lives as long as the program, so the rules may keep
// the reference.
Decisions& screen_decisions() {
    return screens_state.decisions;
}

MatchView& match_screen() {
    return screens_state.match_screen;
}

}  // namespace tl
