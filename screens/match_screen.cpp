#include "screens/match_screen.hpp"

#include <cstring>

#include "model/records.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

Txt stage_text(int competition) {
    const int round = round_counter(competition);
    if (competition == kWorldCupKnockOut) return world_cup_stage(round);
    if (competition <= kSecondCup) return Txt::CupPreliminaryRound + round;
    if (competition <= kLancashireCup) return Txt::CountyCupFirstRound + round;
    return Txt::KnockOutFirstRound + round;
}

}  // namespace

Txt world_cup_stage(int round) {
    switch (round) {
        case 1:
            return Txt::QuarterFinal;
        case 2:
            return Txt::KnockOutSemiFinal;
        case 3:
            return Txt::KnockOutFinal;
        default:
            return text_id(-1);  // no stage: prints nothing
    }
}

namespace {

void print_ground_and_attendance(const char* ground, uint16_t attendance) {
    // The plate grows for a ground name longer than it (6 pixels a letter from x 16), so that the
    // end of the name is not lost in the crowd.
    const int plate = 6 * static_cast<int>(strnlen(ground, sizeof(ClubRecord::ground))) + 6;
    fill_rect(12, 3, plate > 94 ? plate : 94, 7, 3);
    print_small(2, 4, 4, "%.17s", ground);
    fill_rect(254, 4, 64, 16, 0);
    draw_frame(254, 4, 64, 16, 1);
    print_small(32, 6, 3, "%s", text(Txt::Attendance));
    print_small(32, 12, 3, "   %d", attendance);
}

// One block of a scorers' column: the heading beside the first name, then one row per player, 7
// pixels apart, and 3 pixels after the block. Returns the y of the next block.
int print_scorer_block(int y, int heading_column, Txt heading_text, int name_column,
                       const ScorerBlock& block) {
    if (block.count == 0) return y;
    print_small(heading_column, y, 3, "%s", text(heading_text));
    for (int i = 0; i < block.count; ++i) {
        const ScorerLine& line = block.lines[i];
        if (line.count == 1) {
            print_small(name_column, y, 1, "%s", line.name);
        } else {
            print_small(name_column, y, 1, "%s %d", line.name, line.count);
        }
        y += 7;
    }
    return y + 3;
}

void kit_pair(int side, uint8_t& first, uint8_t& second) {
    if (side >= kNationCode) {
        const int number = side - kNationCode;
        const NationalSquad& squad =
            game_state().national_squads[number < kNationalSides ? number : 0];
        first = squad.colour1;
        second = squad.colour2;
        return;
    }
    const ClubRecord& club = club_record(side < kClubRecords ? side : 0);
    first = club.colour1;
    second = club.colour2;
}

// A colour number outside the kit colour table shows as the table's first colour.
uint16_t kit_word(uint8_t colour) {
    return kit_colour_words[colour < 12 ? colour : 0];
}

int kit_of(const MatchReport& report, const SideReport& side) {
    return report.international ? kNationCode + side.team : side.team;
}

}  // namespace

bool MatchScreen::show_match(const MatchReport& report, bool watched) {
    static const uint8_t kMatchIcons[] = {2, 0, 1};
    // Under a shown match the right-hand button shows every later match of this list; the
    // middle one and the area left of it only the managers' matches.
    enum : int { kShowManagersLeft = 97, kShowManagers = 98, kShowEvery = 99 };
    static const HotSpot kMatchChoice[] = {{228, 182, 24, 16, kShowManagersLeft},
                                           {260, 182, 24, 16, kShowManagers},
                                           {292, 182, 24, 16, kShowEvery},
                                           {-1, 0, 0, 0, 0}};
    compose_match_screen(report, watched);
    if (!watched) return false;
    set_kit_colours(kit_of(report, report.home), kit_of(report, report.away));
    draw_status_bar(kMatchIcons);
    show_screen();
    return wait_hot_spot(kMatchChoice, {WaitScreen::match, kShowManagers, 0}) == kShowEvery;
}

void compose_match_screen(const MatchReport& report, bool printed) {
    begin_match_screen();
    if (!printed) return;
    print_match_title(report.competition);
    if (!report.international) print_ground_and_attendance(report.ground, report.attendance);
    print_score_line(report.home.name, report.score.home.points, report.score.away.points,
                     report.away.name);
    print_scorers(report, 0);
    print_scorers(report, 1);
}

void begin_match_screen() {
    hide_pointer();
    clear_buffer(work_buffer());
    load_picture("stscarf");
    copy_buffer(picture_buffer(), work_buffer());
}

void print_match_title(int competition) {
    if (competition >= kChallengeCup && competition <= kPlayOffs2) {
        print_small(4, 56, 1, "%s %s", text(Txt::ChallengeCup + (competition - kChallengeCup)),
                    text(stage_text(competition)));
    } else if (competition == kWorldCupKnockOut) {
        print_small(4, 56, 1, "%s %s", text(Txt::CompWorldCup), text(stage_text(competition)));
    } else if (competition >= kWorldCupGroup1) {
        print_small(4, 56, 1, "%s", text(Txt::CompWorldCup));
    } else {
        print_small(4, 56, 1, "%s", text(Txt::CompLeagueDivision1 + (competition - 1)));
    }
}

void print_score_line(const char* home, uint8_t home_points, uint8_t away_points,
                      const char* away) {
    print_shadowed_line(3, 68, 4, 3, "%11s %2d v %2d %s", home, home_points, away_points, away);
}

void print_scorers(const MatchReport& report, int side) {
    const SideReport& team = side == 0 ? report.home : report.away;
    const ScorerBlock* blocks = team.scorers;
    int y = 80;
    if (report.international) {
        // The nations' headings stand at 4 and 21 with the names at 9 and 26; a union side's
        // drop goals heading one column further left.
        const int c = 3 + 17 * side;
        y = print_scorer_block(y, c + 1, Txt::TableTries, c + 6, blocks[kTriesBlock]);
        y = print_scorer_block(y, c + 1, Txt::TableGoals, c + 6, blocks[kGoalsBlock]);
        if (team.union_scoring) {
            print_scorer_block(y, c, Txt::PenDrop, c + 6, blocks[kDropsBlock]);
        } else {
            print_scorer_block(y, c + 1, Txt::TableDrops, c + 6, blocks[kDropsBlock]);
        }
        return;
    }
    // The clubs' headings stand at 2 and 20 with the names seven columns on.
    const int column = 2 + 18 * side;
    y = print_scorer_block(y, column, Txt::TableTries, column + 7, blocks[kTriesBlock]);
    y = print_scorer_block(y, column, Txt::TableGoals, column + 7, blocks[kGoalsBlock]);
    print_scorer_block(y, column, team.union_scoring ? Txt::PenDrop : Txt::TableDrops, column + 7,
                       blocks[kDropsBlock]);
}

void set_kit_colours(int home, int away) {
    uint8_t h1 = 0, h2 = 0, a1 = 0, a2 = 0;
    kit_pair(home, h1, h2);
    kit_pair(away, a1, a2);
    if (h1 == a1 && h2 == a2) {
        const uint8_t t = a1;
        a1 = a2;
        a2 = t;
    }
    set_club_colours(kit_word(h1), kit_word(h2), kit_word(a1), kit_word(a2));
}

}  // namespace tl
