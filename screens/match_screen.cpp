#include "screens/match_screen.hpp"

#include "model/records.hpp"
#include "model/world.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

Txt stage_text(int competition) {
    const int round = round_counter(competition);
    if (competition == kWorldCupKnockOut) {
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
    if (competition <= kSecondCup) return Txt::CupPreliminaryRound + round;
    if (competition <= kLancashireCup) return Txt::CountyCupFirstRound + round;
    return Txt::KnockOutFirstRound + round;
}

bool seen = true;

}  // namespace

void set_match_seen(bool value) {
    seen = value;
}
bool match_seen() {
    return seen;
}

void begin_match_screen() {
    hide_pointer();
    clear_buffer(work_buffer());
    load_picture("stscarf");
    copy_buffer(picture_buffer(), work_buffer());
}

void print_match_title(int competition) {
    if (!seen) return;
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
    if (!seen) return;
    print_shadowed_line(3, 68, 4, 3, "%11s %2d v %2d %s", home, home_points, away_points, away);
}

int print_scorer_block(int y, int heading_column, Txt heading_text, int name_column,
                       const char* const* names, const uint8_t* counts, int count) {
    int credited = 0;
    for (int i = 0; i < count; ++i) credited += counts[i];
    if (credited == 0 || !seen) return y;
    print_small(heading_column, y, 3, "%s", text(heading_text));
    for (int i = 0; i < count; ++i) {
        if (counts[i] == 0) continue;
        if (counts[i] == 1) {
            print_small(name_column, y, 1, "%s", names[i]);
        } else {
            print_small(name_column, y, 1, "%s %d", names[i], counts[i]);
        }
        y += 7;
    }
    return y + 3;
}

}  // namespace tl
