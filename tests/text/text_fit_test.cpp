// Every text the screens print at a fixed place, in every language, checked against the room the
// screen gives it: the columns up to the next item on its line or the screen's edge, and for a
// word-wrapped text the lines of its box by the wrap rule. The places come from one table below,
// and each row names the call that prints the text as it stands in the screen's source, so a moved
// column or a changed format fails here as surely as a longer translation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/print.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr const char* kLanguageNames[] = {"", "English", "French", "German", "Italian", "Spanish"};
constexpr int kColumns = 40;
constexpr int kSmallAdvance = 6;

// One value joined into a format: a text id (or the longest of a run of ids, in each language),
// or the widest name or number the screen can meet there.
struct Arg {
    int first = -1;
    int last = -1;
    const char* widest = nullptr;
};
Arg T(Txt id) {
    return {text_index(id), text_index(id), nullptr};
}
Arg R(Txt first, Txt last) {
    return {text_index(first), text_index(last), nullptr};
}
Arg W(const char* widest) {
    return {-1, -1, widest};
}

// The widest values the game's records allow: a club's name holds 14 letters, a player's 13, a
// manager types at most 9; counts have two digits, gates and wages five. A balance is charted up
// to 100,000 either way from a start of 20,000, so seven characters hold any balance, loan or price
// a season reaches; the weekly interest and other figures stay within five.
const char* const kClub = "WWWWWWWWWWWWWW";
const char* const kPlayer = "WWWWWWWWWWWWW";
const char* const kManager = "WWWWWWWWW";
const char* const kGround = "WWWWWWWWWWWWWWWWW";
const char* const kMoney = "-999999";
const char* const kWeekly = "99999";
// The coaches' names come from the database; the longest is 14 letters with a space.
const char* const kCoach = "GORDON NEEDHAM";
const char* const kTwo = "99";
const char* const kFive = "65535";

// `fitting` is the main font through the screens' print_line_fitting, which moves a line left, or
// sets it small, when it would leave the screen: a translation must then fit wherever English fits.
enum class Font { main, small, fitting };

// A text on one line. `limit` is the column where the next item on that line starts, or 40 for
// the screen's edge; `next` is that item's call in the same file (nullptr for the edge).
struct Fit {
    const char* file;
    const char* call;
    Font font;
    int column;
    const char* format;
    std::vector<Arg> args;
    int limit;
    const char* next;
    int limit_x = 0;  // for the small font inside a frame: the last pixel column the ink may use
};

// A word-wrapped text: it must keep within `lines` lines of its box at `wrap` (the wrap limit the
// screen sets) and each line within the screen.
struct Wrapped {
    const char* file;
    const char* call;
    int column;
    int wrap;
    const char* format;
    std::vector<Arg> args;
    int lines;
};

const std::vector<Fit>& fits() {
    static const std::vector<Fit> table = {
        // New game: prompts with their entry fields.
        {"screens/new_game.cpp",
         "print_line(6, 144, 3, \"%s\", text(Txt::NewOrLoadGame))",
         Font::main,
         6,
         "%s",
         {T(Txt::NewOrLoadGame)},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 144, 3, \"%s\", text(Txt::EnterManagerCount))",
         Font::main,
         6,
         "%s",
         {T(Txt::EnterManagerCount)},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 103, 11, \"%s %d\", text(Txt::PlayerNumber), g + 1)",
         Font::main,
         6,
         "%s %d",
         {T(Txt::PlayerNumber), W("4")},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 120, 3, \"%s\", text(Txt::ChristianNamePrompt))",
         Font::main,
         6,
         "%s",
         {T(Txt::ChristianNamePrompt)},
         24,
         "input_text(m.name, 9, 24, 120, 11, 0)"},
        {"screens/new_game.cpp",
         "print_line(6, 132, 3, \"%s\", text(Txt::LeagueOrUnionPrompt))",
         Font::main,
         6,
         "%s",
         {T(Txt::LeagueOrUnionPrompt)},
         34,
         "draw_opaque_char('*', 34, 132, 3, 0)"},
        {"screens/new_game.cpp",
         "print_line(6, 144, 3, \"%s\", text(Txt::SkillLevelPrompt))",
         Font::main,
         6,
         "%s",
         {T(Txt::SkillLevelPrompt)},
         34,
         "draw_opaque_char('*', 34, 144, 1, 0)"},
        // The language screen: the names inside their 88-pixel buttons (x 116..203).
        {"screens/language_screen.cpp",
         "print_line(16, 84 + 24 * i, 10, \"%s\", text(Txt::LanguageEnglish + i))",
         Font::main,
         16,
         "%s",
         {R(Txt::LanguageEnglish, Txt::LanguageSpanish)},
         25,
         nullptr},
        // The status bar, left of its fifth icon at column 20.
        {"screens/screen_parts.cpp",
         "print_small(1, 184, 2, \"%s %s %d\", text(Txt::Monday + (state.day - 1)), "
         "text(Txt::Week), state.week + 1)",
         Font::small,
         1,
         "%s %s %d",
         {R(Txt::Monday, Txt::Sunday), T(Txt::Week), W("40")},
         20,
         "draw_icon(icons[1 + i], 36 - 4 * i, 180)"},
        // Results.
        {"screens/results_screen.cpp",
         "print_shadowed_line_fitting(6, 4, 0, 3, \"%s %s %s %d\", text(Txt::ResultsFor),",
         Font::fitting,
         6,
         "%s %s %s %d",
         {T(Txt::ResultsFor), R(Txt::Monday, Txt::Sunday), T(Txt::Week), W(kTwo)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_shadowed_line_fitting(6, 4, 0, 3, \"%s\", text(Txt::NoResultsYet))",
         Font::fitting,
         6,
         "%s",
         {T(Txt::NoResultsYet)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_small(small_column_fitting(35, text(Txt::More)), 160, 3, \"%s\", text(Txt::More))",
         Font::small,
         35,
         "%s",
         {T(Txt::More)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_shadowed_line(6, 3, 0, 3, \"%s\", text(Txt::LeagueResultsHeading))",
         Font::main,
         6,
         "%s",
         {T(Txt::LeagueResultsHeading)},
         34,
         nullptr},
        // A nation's name in the results list: right-aligned in "%15s" before the score at
        // column 16, and from column 24 to the edge.
        {"screens/results_screen.cpp",
         "print_line(0, y, name_colour(r.home), \"%15s\", club_name(r.home))",
         Font::main,
         0,
         "%s",
         {R(Txt::NationEngland, Txt::NationRomania)},
         15,
         nullptr},
        {"screens/results_screen.cpp",
         "print_line(24, y, name_colour(r.away), \"%s\", club_name(r.away))",
         Font::main,
         24,
         "%s",
         {R(Txt::NationEngland, Txt::NationRomania)},
         40,
         nullptr},
        // Squad screen: headings over the figures two columns apart, the titles above.
        {"screens/squad_screen.cpp",
         "print_small(1, 12, 1, \"%s\", text(Txt::Nationality))",
         Font::small,
         1,
         "%s",
         {T(Txt::Nationality)},
         5,
         "print_small(5, 12, 1, \"%s\", text(Txt::Age))"},
        {"screens/squad_screen.cpp",
         "print_small(first_rating_column + 2 * k, 12, 1, \"%s\", text(Txt::RatingOverall + k))",
         Font::small,
         19,
         "%s",
         {R(Txt::RatingOverall, Txt::RatingKicking)},
         21,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(first_rating_column + 2 * k, 12, 1, \"%s\", text(Txt::RatingOverall + k))",
         Font::small,
         25,
         "%s",
         {T(Txt::RatingFitness)},
         29,
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(Txt::StatTries + k))"},
        {"screens/squad_screen.cpp",
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(Txt::StatTries + k))",
         Font::small,
         29,
         "%s",
         {R(Txt::StatTries, Txt::StatPoints)},
         31,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(Txt::StatTries + k))",
         Font::small,
         37,
         "%s",
         {T(Txt::SquadPoints)},
         40,
         nullptr},
        // The days out two columns after the absence icon: on the squad screen before the tries
        // at 29, on the national view before its tries at 31; on the international squad screen
        // only the days fit before 29 in most languages, and "DAYS" is left out there.
        {"screens/squad_screen.cpp",
         "print_small(column + 2, y, kListColour, \"%s\", words)",
         Font::small,
         22,
         "%d %s",
         {W("127"), T(Txt::Days)},
         29,
         "print_small(29, y, kListColour, \"%d\", p.season_tries)"},
        {"screens/squad_screen.cpp",
         "print_small(column + 2, y, kListColour, \"%s\", words)",
         Font::small,
         24,
         "%d %s",
         {W("127"), T(Txt::Days)},
         31,
         "print_small(31, y, kListColour, \"%d\", p.season_tries)"},
        {"screens/squad_screen.cpp",
         "print_small(column + 2, y, kListColour, \"%s\", words)",
         Font::small,
         24,
         "%d",
         {W("127")},
         29,
         "print_small(29, y, kListColour, \"%d\", p.season_tries)"},
        {"screens/squad_screen.cpp",
         "print_small(1, y, kListColour, \"%s\", text(Txt::ShortEngland + p.nationality % 5))",
         Font::small,
         1,
         "%s",
         {R(Txt::ShortEngland, Txt::ShortScotland)},
         5,
         "print_small(5, y, kListColour, \"%d\", p.age)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(17, 2, 0, 3, \"%s %d\", text(Txt::Squad), n)",
         Font::main,
         17,
         "%s %d",
         {T(Txt::Squad), W(kTwo)},
         27,
         "print_shadowed_line(27, 2, 0, 3, \"%s %d\", text(Txt::Team), s)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(27, 2, 0, 3, \"%s %d\", text(Txt::Team), s)",
         Font::main,
         27,
         "%s %d",
         {T(Txt::Team), W(kTwo)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(1, 2, 4, 3, \"%s\", text(Txt::NationEngland + g % 5))",
         Font::main,
         1,
         "%s",
         {R(Txt::NationEngland, Txt::NationScotland)},
         21,
         "print_shadowed_line(21, 2, 4, 3, \"%s %d\", text(Txt::Squad), kEntries)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(21, 2, 4, 3, \"%s %d\", text(Txt::Squad), kEntries)",
         Font::main,
         21,
         "%s %d",
         {T(Txt::Squad), W(kTwo)},
         31,
         "print_shadowed_line(31, 2, 4, 3, \"%s %d\", text(Txt::Team), s)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(31, 2, 4, 3, \"%s %d\", text(Txt::Team), s)",
         Font::main,
         31,
         "%s %d",
         {T(Txt::Team), W(kTwo)},
         40,
         nullptr},
        // Staff: the three headings and the rating words beside the wages.
        {"screens/squad_screen.cpp",
         "print_shadowed_line(5, y0 + 3, 0, 1, \"%s\", text(Txt::Scout + kind))",
         Font::main,
         5,
         "%s",
         {R(Txt::Scout, Txt::Coach)},
         20,
         "print_shadowed_line(20, y0 + 3, 0, 1, \"%s\", text(Txt::SkillLevel))"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(20, y0 + 3, 0, 1, \"%s\", text(Txt::SkillLevel))",
         Font::main,
         20,
         "%s",
         {T(Txt::SkillLevel)},
         33,
         "print_shadowed_line(33, y0 + 3, 0, 1, \"%s\", text(Txt::Wage))"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(33, y0 + 3, 0, 1, \"%s\", text(Txt::Wage))",
         Font::main,
         33,
         "%s",
         {T(Txt::Wage)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(21, y, 0, 3, \"%s\", text(Txt::LevelAverage - (i - 1)))",
         Font::main,
         21,
         "%s",
         {R(Txt::LevelVeryHigh, Txt::LevelAverage)},
         33,
         "print_shadowed_line(33, y, 0, 3, \"%d\", 75 * i + 75)"},
        // A national squad.
        {"screens/squad_screen.cpp",
         "print_line(1, 1, 3, \"%s - %s\", text(Txt::RugbyLeague), text(Txt::NationEngland + g))",
         Font::main,
         1,
         "%s - %s",
         {T(Txt::RugbyLeague), R(Txt::NationEngland, Txt::NationScotland)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_line(1, 2, 3, \"%s - %s\", text(Txt::RugbyUnion), text(Txt::NationEngland + (g - "
         "5)))",
         Font::main,
         1,
         "%s - %s",
         {T(Txt::RugbyUnion), R(Txt::NationEngland, Txt::NationRomania)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(4, 14, 1, \"%s\", text(Txt::Name))",
         Font::small,
         4,
         "%s",
         {T(Txt::Name)},
         10,
         "print_small(10, 14, 1, \"%s\", text(Txt::ClubField))"},
        {"screens/squad_screen.cpp",
         "print_small(10, 14, 1, \"%s\", text(Txt::ClubField))",
         Font::small,
         10,
         "%s",
         {T(Txt::ClubField)},
         22,
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(Txt::RatingOverall + k))"},
        {"screens/squad_screen.cpp",
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(Txt::RatingOverall + k))",
         Font::small,
         22,
         "%s",
         {R(Txt::RatingOverall, Txt::RatingKicking)},
         24,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(Txt::RatingOverall + k))",
         Font::small,
         28,
         "%s",
         {T(Txt::RatingFitness)},
         31,
         "print_small(31 + 3 * k, 14, 1, \"%s\", text(Txt::StatTries + k))"},
        {"screens/squad_screen.cpp",
         "print_small(31 + 3 * k, 14, 1, \"%s\", text(Txt::StatTries + k))",
         Font::small,
         31,
         "%s",
         {R(Txt::StatTries, Txt::StatDrops)},
         34,
         nullptr},
        // League table heads, and the figures of the chosen club below it.
        {"screens/table_screen.cpp",
         "print_small(6, 9, 1, \"%s\", text(Txt::LeagueDiv1 + (d - 1)))",
         Font::small,
         6,
         "%s",
         {R(Txt::LeagueDiv1, Txt::LeagueDiv2)},
         18,
         "print_small(18, 9, 1, \"%s\", text(Txt::ShortPlayed))"},
        {"screens/table_screen.cpp",
         "print_small(6, 9, 1, \"%s\", text(Txt::LeagueDiv1 + (d - 1)))",
         Font::small,
         6,
         "%s",
         {R(Txt::UnionDiv1, Txt::UnionDiv3)},
         18,
         "print_small(18, 9, 1, \"%s\", text(Txt::ShortPlayed))"},
        {"screens/table_screen.cpp",
         "print_small(18, 9, 1, \"%s\", text(Txt::ShortPlayed))",
         Font::small,
         18,
         "%s",
         {T(Txt::ShortPlayed)},
         20,
         "print_small(20, 9, 1, \"%s\", text(Txt::ShortWon))"},
        {"screens/table_screen.cpp",
         "print_small(20, 9, 1, \"%s\", text(Txt::ShortWon))",
         Font::small,
         20,
         "%s",
         {T(Txt::ShortWon)},
         22,
         "print_small(22, 9, 1, \"%s\", text(Txt::ShortDrawn))"},
        {"screens/table_screen.cpp",
         "print_small(22, 9, 1, \"%s\", text(Txt::ShortDrawn))",
         Font::small,
         22,
         "%s",
         {T(Txt::ShortDrawn)},
         24,
         "print_small(24, 9, 1, \"%s\", text(Txt::ShortLost))"},
        {"screens/table_screen.cpp",
         "print_small(24, 9, 1, \"%s\", text(Txt::ShortLost))",
         Font::small,
         24,
         "%s",
         {T(Txt::ShortLost)},
         26,
         "print_small(26, 9, 1, \"%s\", text(Txt::ShortPointsFor))"},
        {"screens/table_screen.cpp",
         "print_small(26, 9, 1, \"%s\", text(Txt::ShortPointsFor))",
         Font::small,
         26,
         "%s",
         {T(Txt::ShortPointsFor)},
         30,
         "print_small(30, 9, 1, \"%s\", text(Txt::ShortPointsAgainst))"},
        {"screens/table_screen.cpp",
         "print_small(30, 9, 1, \"%s\", text(Txt::ShortPointsAgainst))",
         Font::small,
         30,
         "%s",
         {T(Txt::ShortPointsAgainst)},
         34,
         "print_small(34, 9, 1, \"%s\", text(Txt::ShortPoints))"},
        {"screens/table_screen.cpp",
         "print_small(34, 9, 1, \"%s\", text(Txt::ShortPoints))",
         Font::small,
         34,
         "%s",
         {T(Txt::ShortPoints)},
         37,
         nullptr},
        {"screens/table_screen.cpp",
         "print_small(12, 151, 1, \"%s %d\", text(Txt::Played), row.played)",
         Font::small,
         12,
         "%s %d",
         {T(Txt::Played), W(kTwo)},
         17,
         "print_small(17, 151, 1, \"%s %d\", text(Txt::Won), row.won)"},
        {"screens/table_screen.cpp",
         "print_small(17, 151, 1, \"%s %d\", text(Txt::Won), row.won)",
         Font::small,
         17,
         "%s %d",
         {T(Txt::Won), W(kTwo)},
         22,
         "print_small(22, 151, 1, \"%s %d\", text(Txt::Drawn), row.drawn)"},
        {"screens/table_screen.cpp",
         "print_small(22, 151, 1, \"%s %d\", text(Txt::Drawn), row.drawn)",
         Font::small,
         22,
         "%s %d",
         {T(Txt::Drawn), W(kTwo)},
         27,
         "print_small(27, 151, 1, \"%s %d\", text(Txt::Lost), row.lost)"},
        {"screens/table_screen.cpp",
         "print_small(27, 151, 1, \"%s %d\", text(Txt::Lost), row.lost)",
         Font::small,
         27,
         "%s %d",
         {T(Txt::Lost), W(kTwo)},
         32,
         "print_small(32, 151, 1, \"%s %d\", text(Txt::TablePoints), row.table_points)"},
        {"screens/table_screen.cpp",
         "print_small(32, 151, 1, \"%s %d\", text(Txt::TablePoints), row.table_points)",
         Font::small,
         32,
         "%s %d",
         {T(Txt::TablePoints), W(kTwo)},
         40,
         nullptr},
        {"screens/table_screen.cpp",
         "print_small(1, 159, 0, \"%s\", text(Txt::ScoredFor))",
         Font::small,
         1,
         "%s",
         {T(Txt::ScoredFor)},
         7,
         "print_small(7, 159, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(Txt::TableTries)"},
        {"screens/table_screen.cpp",
         "print_small(1, 167, 0, \"%s\", text(Txt::ScoredAgainst))",
         Font::small,
         1,
         "%s",
         {T(Txt::ScoredAgainst)},
         7,
         "print_small(7, 167, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(Txt::TableTries)"},
        {"screens/table_screen.cpp",
         "print_small(7, 159, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(Txt::TableTries)",
         Font::small,
         7,
         "%s %-3d%s %-3d%s %-3d%s %d",
         {T(Txt::TableTries), W("999"), T(Txt::TableGoals), W("999"), T(Txt::TableDrops), W("999"),
          T(Txt::TablePointsScored), W("9999")},
         40,
         nullptr},
        // Finances: the three columns of figures, the chart's labels, the bank panel.
        {"screens/finance_screens.cpp",
         "print_small(1, 2, 1, \"%s=%ld\", text(Txt::BankBalance), "
         "static_cast<long>(m.bank_balance))",
         Font::small,
         1,
         "%s=%ld",
         {T(Txt::BankBalance), W(kMoney)},
         17,
         "print_small(17, 2, 0, \"%s\", text(Txt::Income))"},
        {"screens/finance_screens.cpp",
         "print_small(1, 9, 1, \"%s=%ld\", text(Txt::LoanAvail), "
         "static_cast<long>(m.loan_available))",
         Font::small,
         1,
         "%s=%ld",
         {T(Txt::LoanAvail), W(kMoney)},
         17,
         "print_small(17, 9, 1, \"%s=%d\", text(Txt::Gate), m.gate_last_week)"},
        {"screens/finance_screens.cpp",
         "print_small(1, 16, 1, \"%s=%ld\", text(Txt::LoanOut), "
         "static_cast<long>(m.loan_outstanding))",
         Font::small,
         1,
         "%s=%ld",
         {T(Txt::LoanOut), W(kMoney)},
         17,
         "print_small(17, 16, 1, \"%s=%ld\", text(Txt::Others), "
         "static_cast<long>(m.other_income))"},
        {"screens/finance_screens.cpp",
         "print_small(17, 2, 0, \"%s\", text(Txt::Income))",
         Font::small,
         17,
         "%s",
         {T(Txt::Income)},
         28,
         "print_small(28, 2, 0, \"%s\", text(Txt::Costs))"},
        {"screens/finance_screens.cpp",
         "print_small(17, 9, 1, \"%s=%d\", text(Txt::Gate), m.gate_last_week)",
         Font::small,
         17,
         "%s=%d",
         {T(Txt::Gate), W(kFive)},
         28,
         "print_small(28, 9, 1, \"%s=%d\", text(Txt::Wage), m.wage_bill)"},
        {"screens/finance_screens.cpp",
         "print_small(17, 16, 1, \"%s=%ld\", text(Txt::Others), static_cast<long>(m.other_income))",
         Font::small,
         17,
         "%s=%ld",
         {T(Txt::Others), W(kWeekly)},
         28,
         "print_small(28, 16, 1, \"%s=%ld\", text(Txt::Others), static_cast<long>(m.other_costs))"},
        {"screens/finance_screens.cpp",
         "print_small(28, 2, 0, \"%s\", text(Txt::Costs))",
         Font::small,
         28,
         "%s",
         {T(Txt::Costs)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(28, 9, 1, \"%s=%d\", text(Txt::Wage), m.wage_bill)",
         Font::small,
         28,
         "%s=%d",
         {T(Txt::Wage), W(kFive)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(28, 16, 1, \"%s=%ld\", text(Txt::Others), static_cast<long>(m.other_costs))",
         Font::small,
         28,
         "%s=%ld",
         {T(Txt::Others), W(kWeekly)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(1, 26, 3, \"%s*10,000\", text(Txt::Cash))",
         Font::small,
         1,
         "%s*10,000",
         {T(Txt::Cash)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(20, 170, 3, \"%s\", text(Txt::WeekNumber))",
         Font::small,
         20,
         "%s",
         {T(Txt::WeekNumber)},
         40,
         nullptr},
        // The wage list fills the left half (x 4..160): its total and the bonus rule stay in it.
        {"screens/finance_screens.cpp",
         "print_line(1, 152, 3, \"%s=%d\", text(Txt::WageTotal), total)",
         Font::main,
         1,
         "%s=%d",
         {T(Txt::WageTotal), W(kFive)},
         20,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(1, 160, 0, \"%s\", text(Txt::PlayingBonusRate))",
         Font::small,
         1,
         "%s",
         {T(Txt::PlayingBonusRate)},
         20,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 8, 4, 3, \"%s\", text(Txt::BankBalance))",
         Font::main,
         21,
         "%s",
         {T(Txt::BankBalance)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 27, 4, 3, \"%s\", text(Txt::LoanAvailable))",
         Font::main,
         21,
         "%s",
         {T(Txt::LoanAvailable)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 46, 4, 3, \"%s\", text(Txt::LoanOutstanding))",
         Font::main,
         21,
         "%s",
         {T(Txt::LoanOutstanding)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 65, 4, 3, \"%s\", text(Txt::TicketPrice))",
         Font::main,
         21,
         "%s",
         {T(Txt::TicketPrice)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(22, 87, 0, \"%s\", text(Txt::InterestRate))",
         Font::small,
         22,
         "%s",
         {T(Txt::InterestRate)},
         40,
         nullptr,
         315},
        {"screens/finance_screens.cpp",
         "print_small(22, 93, 0, \"%s\", text(Txt::LoanRate))",
         Font::small,
         22,
         "%s",
         {T(Txt::LoanRate)},
         40,
         nullptr,
         315},
        // Match day and the match screens.
        {"screens/screen_decisions.cpp",
         "print_text(1, 60, 3, \"%s\", text(Txt::TodaysGames))",
         Font::main,
         1,
         "%s",
         {T(Txt::TodaysGames)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_shadowed_line(3, 72, 4, 3, \"%s %s\", text(Txt::CompWorldCup), "
         "text(world_cup_stage(stage)))",
         Font::main,
         3,
         "%s %s",
         {T(Txt::CompWorldCup), T(Txt::QuarterFinal)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_shadowed_line(3, 72 + 10 * i, 4, 3, \"%s\", text(Txt::CompLeagueDivision1 + (code "
         "- 1)))",
         Font::main,
         3,
         "%s",
         {R(Txt::CompLeagueDivision1, Txt::LeagueDiv2)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s %s\", text(Txt::ChallengeCup + (competition - "
         "kChallengeCup)),",
         Font::small,
         4,
         "%s %s",
         {R(Txt::ChallengeCup, Txt::Div2Playoffs),
          R(Txt::CupPreliminaryRound, Txt::KnockOutCompleted)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s %s\", text(Txt::CompWorldCup), text(stage_text(competition)))",
         Font::small,
         4,
         "%s %s",
         {T(Txt::CompWorldCup), T(Txt::QuarterFinal)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s\", text(Txt::CompLeagueDivision1 + (competition - 1)))",
         Font::small,
         4,
         "%s",
         {R(Txt::CompLeagueDivision1, Txt::LeagueDiv2)},
         40,
         nullptr},
        // The score line keeps the score in place for nations up to the width of its "%11s".
        {"screens/match_screen.cpp",
         "print_shadowed_line(3, 68, 4, 3, \"%11s %2d v %2d %s\", home, home_points, away_points, "
         "away)",
         Font::main,
         3,
         "%s",
         {R(Txt::NationEngland, Txt::NationRomania)},
         14,
         nullptr},
        {"screens/match_screen.cpp",
         "print_shadowed_line(3, 68, 4, 3, \"%11s %2d v %2d %s\", home, home_points, away_points, "
         "away)",
         Font::main,
         3,
         "%11s %2d v %2d %s",
         {W(""), W(kTwo), W(kTwo), R(Txt::NationEngland, Txt::NationRomania)},
         40,
         nullptr},
        // The attendance box, framed at x 254..317.
        {"screens/match_screen.cpp",
         "print_small(32, 6, 3, \"%s\", text(Txt::Attendance))",
         Font::small,
         32,
         "%s",
         {T(Txt::Attendance)},
         40,
         nullptr,
         316},
        // Scorer headings at column 2 and 20 with the names seven columns on; the nations' at
        // 4 and 21 with the names at 9 and 26.
        {"screens/match_screen.cpp",
         "y = print_scorer_block(y, column, Txt::TableTries, column + 7, blocks[kTriesBlock])",
         Font::small,
         2,
         "%s",
         {R(Txt::TableTries, Txt::TableDrops)},
         9,
         nullptr},
        {"screens/match_screen.cpp",
         "print_scorer_block(y, column, team.union_scoring ? Txt::PenDrop : Txt::TableDrops, "
         "column + 7, blocks[kDropsBlock])",
         Font::small,
         2,
         "%s",
         {T(Txt::PenDrop)},
         9,
         nullptr},
        {"screens/match_screen.cpp",
         "y = print_scorer_block(y, c + 1, Txt::TableTries, c + 6, blocks[kTriesBlock])",
         Font::small,
         4,
         "%s",
         {R(Txt::TableTries, Txt::TableDrops)},
         9,
         nullptr},
        {"screens/match_screen.cpp",
         "print_scorer_block(y, c, Txt::PenDrop, c + 6, blocks[kDropsBlock])",
         Font::small,
         3,
         "%s",
         {T(Txt::PenDrop)},
         9,
         nullptr},
        // Season summary and the end of season notices.
        {"screens/screen_decisions.cpp",
         "print_small(1, y, 1, \"%s %s\", text(heading), text(division_text))",
         Font::small,
         1,
         "%s %s",
         {R(Txt::TeamsPromotedTo, Txt::TeamsRelegatedTo),
          R(Txt::CompUnionDivision1, Txt::LeagueDiv2)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_small(1, y, 1, \"%s %s\", text(heading), text(division_text))",
         Font::small,
         1,
         "%s %s",
         {R(Txt::TeamsPromotedTo, Txt::TeamsRelegatedTo), R(Txt::UnionDiv1, Txt::UnionDiv3)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(3, y + 8, 1, \"%s - %s\", text(Txt::Winners), winner)",
         Font::main,
         3,
         "%s - %s",
         {T(Txt::Winners), W(kClub)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(3, y + 16, 1, \"%s - %s\", text(Txt::RunnersUp), runner_up)",
         Font::main,
         3,
         "%s - %s",
         {T(Txt::RunnersUp), W(kClub)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(12, 2, 1, \"%s\", text(Txt::SeasonSummary))",
         Font::main,
         12,
         "%s",
         {T(Txt::SeasonSummary)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_shadowed_line(1, y0, 2, 3, \"%s\", text(Txt::CompLeagueDivision1 + (code - 1)))",
         Font::main,
         1,
         "%s",
         {R(Txt::CompLeagueDivision1, Txt::LeagueDiv2)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_shadowed_line(1, 72, 2, 3, \"%s\", text(Txt::CompWorldCup))",
         Font::main,
         1,
         "%s",
         {T(Txt::CompWorldCup)},
         40,
         nullptr},
        // The manager's review.
        {"screens/screen_decisions.cpp",
         "print_line(5, 100, 11, \"%s %s\", text(Txt::NameLabel), m.name)",
         Font::main,
         5,
         "%s %s",
         {T(Txt::NameLabel), W(kManager)},
         35,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(5, 108, 11, \"%s %d\", text(Txt::RatingLabel), m.current_rating)",
         Font::main,
         5,
         "%s %d",
         {T(Txt::RatingLabel), W("100")},
         35,
         nullptr},
        // Transfer list and the negotiation.
        {"screens/transfer_screens.cpp",
         "print_shadowed_line(1, 3, 0, 3, \"%s\", text(Txt::PlayersForTransfer))",
         Font::main,
         1,
         "%s",
         {T(Txt::PlayersForTransfer)},
         40,
         nullptr},
        // The balance on its bar (x 12..151), the prices in their boxes (x 268..305).
        {"screens/transfer_screens.cpp",
         "print_small(2, 18, 0, \"%s=%ld\", text(Txt::BankBalance), "
         "static_cast<long>(current().bank_balance))",
         Font::small,
         2,
         "%s=%ld",
         {T(Txt::BankBalance), W(kMoney)},
         22,
         "print_small(22, 21, 1, \"%s\", text(Txt::ListAge))",
         150},
        {"screens/transfer_screens.cpp",
         "print_small(34, y + 1, 4, \"%ld\", static_cast<long>(e.asking_price))",
         Font::small,
         34,
         "%ld",
         {W("999999")},
         40,
         nullptr,
         305},
        {"screens/transfer_screens.cpp",
         "print_small(22, 21, 1, \"%s\", text(Txt::ListAge))",
         Font::small,
         22,
         "%s",
         {T(Txt::ListAge)},
         27,
         "print_small(27, 21, 1, \"%s\", text(Txt::ListOverall))"},
        {"screens/transfer_screens.cpp",
         "print_small(27, 21, 1, \"%s\", text(Txt::ListOverall))",
         Font::small,
         27,
         "%s",
         {T(Txt::ListOverall)},
         29,
         "print_small(29, 21, 1, \"%s\", text(Txt::ListTries))"},
        {"screens/transfer_screens.cpp",
         "print_small(29, 21, 1, \"%s\", text(Txt::ListTries))",
         Font::small,
         29,
         "%s",
         {T(Txt::ListTries)},
         31,
         "print_small(31, 21, 1, \"%s\", text(Txt::ListKicking))"},
        {"screens/transfer_screens.cpp",
         "print_small(31, 21, 1, \"%s\", text(Txt::ListKicking))",
         Font::small,
         31,
         "%s",
         {T(Txt::ListKicking)},
         34,
         "print_small(34, 21, 1, \"%s\", text(Txt::Price))"},
        {"screens/transfer_screens.cpp",
         "print_small(34, 21, 1, \"%s\", text(Txt::Price))",
         Font::small,
         34,
         "%s",
         {T(Txt::Price)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(1, 3, 1, \"%s\", text(Txt::TransferPlayer))",
         Font::main,
         1,
         "%s",
         {T(Txt::TransferPlayer)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 18, 1, \"%s : %s\", text(Txt::NameField), p.name)",
         Font::main,
         5,
         "%s : %s",
         {T(Txt::NameField), W(kPlayer)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 26, 1, \"%s : %s\", text(Txt::ClubField), club_name(seller))",
         Font::main,
         5,
         "%s : %s",
         {T(Txt::ClubField), W(kClub)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 42, 1, \"%s : %s\", text(Txt::Country), text(Txt::CountryEngland + "
         "p.nationality % 5))",
         Font::main,
         5,
         "%s : %s",
         {T(Txt::Country), R(Txt::CountryEngland, Txt::CountryScotland)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(16, 116 + 12 * k, 1, \"%s\", text(kLabels[k]))",
         Font::main,
         16,
         "%s",
         {R(Txt::OfferWage, Txt::SigningOnFee)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(25, 134, 3, \"%s\", text(accepted ? Txt::OfferAccepted : Txt::OfferDeclined))",
         Font::main,
         25,
         "%s",
         {R(Txt::OfferAccepted, Txt::OfferDeclined)},
         40,
         nullptr},
        // The swap screen: its heads match the club view's, five small letters each.
        {"screens/transfer_screens.cpp",
         "print_line(2, 1, 1, \"%s\", text(Txt::SelectPlayerToSwap))",
         Font::main,
         2,
         "%s",
         {T(Txt::SelectPlayerToSwap)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_small(1, 12, 1, \"%s\", text(Txt::Nationality))",
         Font::small,
         1,
         "%s",
         {T(Txt::Nationality)},
         5,
         "print_small(5, 12, 1, \"%s\", text(Txt::Age))"},
        {"screens/transfer_screens.cpp",
         "print_small(5, 12, 1, \"%s\", text(Txt::Age))",
         Font::small,
         5,
         "%s",
         {T(Txt::Age)},
         20,
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(Txt::Skill + k))"},
        {"screens/transfer_screens.cpp",
         "print_small(1, y, 1, \"%s\", text(Txt::ShortEngland + p.nationality % 5))",
         Font::small,
         1,
         "%s",
         {R(Txt::ShortEngland, Txt::ShortScotland)},
         5,
         "print_small(5, y, 1, \"%d\", p.age)"},
        {"screens/transfer_screens.cpp",
         "print_small(8, y, 1, \"%s\", p.name)",
         Font::small,
         8,
         "%s",
         {W(kPlayer)},
         22,
         "print_small(22, y, 1, \"%d\", p.overall)"},
        {"screens/transfer_screens.cpp",
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(Txt::Skill + k))",
         Font::small,
         20,
         "%s",
         {R(Txt::Skill, Txt::Drops)},
         24,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(Txt::Skill + k))",
         Font::small,
         36,
         "%s",
         {T(Txt::Games)},
         40,
         nullptr},
        // Selling.
        {"screens/listing_screen.cpp",
         "print_shadowed_line(1, 3, 0, 3, \"%s\", text(Txt::PutOntoTransferList))",
         Font::main,
         1,
         "%s",
         {T(Txt::PutOntoTransferList)},
         40,
         nullptr},
        // The listing prints small in its 7-pixel rows; " SACK" lies on its bar (x 262..315), so
        // "VALUE" ends before the bar.
        {"screens/listing_screen.cpp",
         "print_small(1, 17, 2, \"%s\", text(Txt::Transfer))",
         Font::small,
         1,
         "%s",
         {T(Txt::Transfer)},
         19,
         "print_small(19, 17, 1, \"%s\", text(Txt::RatingOverall))"},
        {"screens/listing_screen.cpp",
         "print_small(19, 17, 1, \"%s\", text(Txt::RatingOverall))",
         Font::small,
         19,
         "%s",
         {T(Txt::RatingOverall)},
         21,
         "print_small(21, 17, 1, \"%s\", text(Txt::RatingTries))"},
        {"screens/listing_screen.cpp",
         "print_small(21, 17, 1, \"%s\", text(Txt::RatingTries))",
         Font::small,
         21,
         "%s",
         {T(Txt::RatingTries)},
         23,
         "print_small(23, 17, 1, \"%s\", text(Txt::RatingKicking))"},
        {"screens/listing_screen.cpp",
         "print_small(23, 17, 1, \"%s\", text(Txt::RatingKicking))",
         Font::small,
         23,
         "%s",
         {T(Txt::RatingKicking)},
         28,
         "print_small(28, 17, 1, \"%s\", text(Txt::Value))"},
        {"screens/listing_screen.cpp",
         "print_small(28, 17, 1, \"%s\", text(Txt::Value))",
         Font::small,
         28,
         "%s",
         {T(Txt::Value)},
         33,
         "print_small(33, 17, 2, \"%s\", text(Txt::Sack))",
         260},
        {"screens/listing_screen.cpp",
         "print_small(33, 17, 2, \"%s\", text(Txt::Sack))",
         Font::small,
         33,
         "%s",
         {T(Txt::Sack)},
         40,
         nullptr,
         314},
        {"screens/listing_screen.cpp",
         "print_small(3, y + 1, 3, \"%s\", text(Txt::ListedMark))",
         Font::small,
         3,
         "%s",
         {T(Txt::ListedMark)},
         8,
         "print_small(8, y + 1, 1, \"%s\", p.name)"},
        {"screens/listing_screen.cpp",
         "print_small(8, y + 1, 1, \"%s\", p.name)",
         Font::small,
         8,
         "%s",
         {W(kPlayer)},
         19,
         "print_small(19, y + 1, 1, \"%d\", p.overall)"},
        // The valuation inside its box (x 220..249).
        {"screens/listing_screen.cpp",
         "print_small(27, y + 1, 4, \" %ld\", static_cast<long>(game_state().valuations[m][i]))",
         Font::small,
         27,
         " %ld",
         {W("99000")},
         32,
         nullptr,
         249},
        {"screens/screen_decisions.cpp",
         "print_shadowed_line(10, 5, 0, 3, \"%s\", text(Txt::ThisWeeksTransfers))",
         Font::main,
         10,
         "%s",
         {T(Txt::ThisWeeksTransfers)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(1, y, 1, \"%s\", text(is_union_club(move.seller) ? Txt::RugbyUnion : "
         "Txt::RugbyLeague))",
         Font::main,
         1,
         "%s",
         {R(Txt::RugbyUnion, Txt::RugbyLeague)},
         15,
         "print_line(15, y, 3, \"%s\", move.player)"},
        {"screens/screen_decisions.cpp",
         "print_line(1, y + 8, 1, \"%s %s %s %s\", text(Txt::From), club_name(move.seller), "
         "text(Txt::To),",
         Font::main,
         1,
         "%s %s %s %s",
         {T(Txt::From), W(kClub), T(Txt::To), W(kClub)},
         40,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(10, 72, 0, \"%5ld %s\", static_cast<long>(bid.tax), text(Txt::Tax))",
         Font::main,
         10,
         "%5ld %s",
         {W("99999"), T(Txt::Tax)},
         36,
         nullptr},
        {"screens/screen_decisions.cpp",
         "print_line(10, 82, 0, \"%5ld %s\", static_cast<long>(bid.total), text(Txt::TotalIncome))",
         Font::main,
         10,
         "%5ld %s",
         {W("99999"), T(Txt::TotalIncome)},
         36,
         nullptr},
        // Club view and renaming.
        {"screens/club_view.cpp",
         "print_small(1, 12, 1, \"%s\", text(Txt::Nationality))",
         Font::small,
         1,
         "%s",
         {T(Txt::Nationality)},
         5,
         "print_small(5, 12, 1, \"%s\", text(Txt::Age))"},
        // The heads are cut to five letters there; the words themselves must not need the cut.
        {"screens/club_view.cpp",
         "print_small(20 + 4 * h, 12, 1, \"%s\", cut_to(text(Txt::Skill + h), 5, cut))",
         Font::small,
         20,
         "%s",
         {R(Txt::Skill, Txt::Drops)},
         24,
         nullptr},
        {"screens/club_view.cpp",
         "print_small(20 + 4 * h, 12, 1, \"%s\", cut_to(text(Txt::Skill + h), 5, cut))",
         Font::small,
         36,
         "%s",
         {T(Txt::Games)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(1, 1, 1, \"%s\", text(Txt::ScoutBuyPrompt))",
         Font::main,
         1,
         "%s",
         {T(Txt::ScoutBuyPrompt)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(1, 1, 1, \"%s\", text(Txt::ScoutSwapPrompt))",
         Font::main,
         1,
         "%s",
         {T(Txt::ScoutSwapPrompt)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(9, 2, 1, \"%s\", text(Txt::ChangeNamesColours))",
         Font::main,
         9,
         "%s",
         {T(Txt::ChangeNamesColours)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_small(22, y, 1, \"%d %s\", injury_days(u), text(Txt::Days))",
         Font::small,
         22,
         "%d %s",
         {W("127"), T(Txt::Days)},
         30,
         "print_small(30, y, 1, \"%d\", p.season_goals)"},
        // The rename labels are centred in frames 120 pixels wide from x 148.
        {"screens/club_view.cpp",
         "const char* words = text(Txt::ChristianName + label);",
         Font::main,
         19,
         "%s",
         {R(Txt::ChristianName, Txt::TeamName)},
         33,
         nullptr},
        // Training.
        {"screens/training_screen.cpp",
         "print_line(14, 1, 1, \"%s\", text(Txt::TrainingMenu))",
         Font::main,
         14,
         "%s",
         {T(Txt::TrainingMenu)},
         40,
         nullptr},
        {"screens/training_screen.cpp",
         "print_small(6, 12, 1, \"%s\", text(Txt::TeamActivityFitness))",
         Font::small,
         6,
         "%s",
         {T(Txt::TeamActivityFitness)},
         40,
         nullptr},
        // History, summary and the international tables.
        {"screens/history_screens.cpp",
         "print_line(10, 4, 1, \"%s\", text(Txt::ClubHistory))",
         Font::main,
         10,
         "%s",
         {T(Txt::ClubHistory)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 17, 0, 3, \"%s: %s\", text(Txt::ClubName), bounded(k.name, sizeof "
         "k.name).text)",
         Font::main,
         1,
         "%s: %s",
         {T(Txt::ClubName), W(kClub)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 27, 0, 3, \"%s: %s\", text(Txt::GroundName),",
         Font::main,
         1,
         "%s: %s",
         {T(Txt::GroundName), W(kGround)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 37, 0, 3, \"%s:\", text(Txt::BestWin))",
         Font::main,
         1,
         "%s:",
         {T(Txt::BestWin)},
         16,
         "print_shadowed_line(16, 37, 0, 3, \"%2d - %-2d %s\", m.best_win[0], m.best_win[1],"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 47, 0, 3, \"%s:\", text(Txt::WorstDefeat))",
         Font::main,
         1,
         "%s:",
         {T(Txt::WorstDefeat)},
         16,
         "print_shadowed_line(16, 47, 0, 3, \"%2d - %-2d %s\", m.worst_defeat[1],"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 57, 0, 3, \"%s: %d\", text(Txt::CurrentRating), m.current_rating)",
         Font::main,
         1,
         "%s: %d",
         {T(Txt::CurrentRating), W("100")},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 77, 0, 3, \"%s: %ld\", text(Txt::RecordAttendance), "
         "static_cast<long>(m.record_attendance))",
         Font::main,
         1,
         "%s: %ld",
         {T(Txt::RecordAttendance), W(kFive)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, y, 0, 3, \"%s:\", text(label))",
         Font::main,
         1,
         "%s:",
         {R(Txt::HighestPosition, Txt::LowestPosition)},
         22,
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))",
         Font::main,
         22,
         "%d  %s",
         {W(kTwo), R(Txt::LeagueDiv1, Txt::LeagueDiv2)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))",
         Font::main,
         22,
         "%d  %s",
         {W(kTwo), R(Txt::UnionDiv1, Txt::UnionDiv3)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_line(1, 10, 1, \"%s\", text(Txt::PositionsAtEndOfWeek))",
         Font::main,
         1,
         "%s",
         {T(Txt::PositionsAtEndOfWeek)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_line(1, first - 10, 1, \"%s %d\", text(Txt::WorldCupGroup), g + 1)",
         Font::main,
         1,
         "%s %d",
         {T(Txt::WorldCupGroup), W("4")},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_small(6, y, 3, \"%s\", t < 16 ? text(Txt::NationEngland + t) : \"\")",
         Font::small,
         6,
         "%s",
         {R(Txt::NationEngland, Txt::NationRomania)},
         18,
         "for (int h = 0; h < 5; ++h) print_small(18 + 2 * h, y, 1, \"%s\", text(Txt::ShortPlayed "
         "+ h))"},
        {"screens/history_screens.cpp",
         "print_small(6, y, 1, \"%s\", text(table == 0 ? Txt::RugbyLeague : Txt::RugbyUnion))",
         Font::small,
         6,
         "%s",
         {R(Txt::RugbyUnion, Txt::RugbyLeague)},
         18,
         "for (int h = 0; h < 5; ++h) print_small(18 + 2 * h, y, 1, \"%s\", text(Txt::ShortPlayed "
         "+ h))"},
        // Competition overview.
        {"screens/overview_views.cpp",
         "print_shadowed_line(4, 40, 4, 1, \"%s - %s\", text(Txt::Winners), club_name(w[0]))",
         Font::main,
         4,
         "%s - %s",
         {T(Txt::Winners), W(kClub)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_shadowed_line(4, 52, 4, 1, \"%s - %s\", text(Txt::RunnersUp), club_name(w[1]))",
         Font::main,
         4,
         "%s - %s",
         {T(Txt::RunnersUp), W(kClub)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 12, 1, \"%s %s %d\", text(Txt::Monday + (day - 1)), text(Txt::WeekNumber), "
         "e.week)",
         Font::main,
         1,
         "%s %s %d",
         {R(Txt::Monday, Txt::Sunday), T(Txt::WeekNumber), W(kTwo)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 9, 1, \"%s %s\", text(Txt::ChallengeCup + s.cup_choice), "
         "text(Txt::Complete))",
         Font::fitting,
         1,
         "%s %s",
         {R(Txt::ChallengeCup, Txt::LancashireCup), T(Txt::Complete)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 9, 1, \"%s %s\", text(Txt::CompLeagueDivision1 + (c - 1)), "
         "text(Txt::Complete))",
         Font::fitting,
         1,
         "%s %s",
         {R(Txt::CompLeagueDivision1, Txt::LeagueDiv2), T(Txt::Complete)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(Txt::CompLeagueDivision1 + (c - 1)), "
         "text(Txt::NextFixtures))",
         Font::fitting,
         1,
         "%s %s",
         {R(Txt::CompLeagueDivision1, Txt::LeagueDiv2), T(Txt::NextFixtures)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(Txt::ChallengeCup + s.cup_choice), "
         "stage_name(s.cup_choice))",
         Font::fitting,
         1,
         "%s %s",
         {R(Txt::ChallengeCup, Txt::SecondCup), R(Txt::CupPreliminaryRound, Txt::CupCompleted)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(Txt::ChallengeCup + s.cup_choice), "
         "stage_name(s.cup_choice))",
         Font::fitting,
         1,
         "%s %s",
         {R(Txt::YorkshireCup, Txt::LancashireCup),
          R(Txt::CountyCupFirstRound, Txt::CountyCupCompleted)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s\", text(Txt::NextLeagueFixture))",
         Font::main,
         1,
         "%s",
         {T(Txt::NextLeagueFixture)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 9, 1, \"%s %s\", text(Txt::ChallengeCup + s.cup_choice), "
         "text(Txt::Complete))",
         Font::main,
         1,
         "%s %s",
         {R(Txt::ChallengeCup, Txt::LancashireCup), T(Txt::Complete)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 9, 1, \"%s %d %s\", text(Txt::Division), s.viewed_competition, "
         "text(Txt::Complete))",
         Font::main,
         1,
         "%s %d %s",
         {T(Txt::Division), W(kTwo), T(Txt::Complete)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 50, 1, \"%s %s\", text(Txt::Beaten), text(Txt::CupPreliminaryRound + "
         "(reached < 6 ? reached : 6)))",
         Font::main,
         3,
         "%s %s",
         {T(Txt::Beaten), R(Txt::CupPreliminaryRound, Txt::CupCompleted)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 50, 1, \"%s %s\", text(Txt::Beaten), text(Txt::CountyCupFirstRound + "
         "(reached < 4 ? reached : 4)))",
         Font::main,
         3,
         "%s %s",
         {T(Txt::Beaten), R(Txt::CountyCupFirstRound, Txt::CountyCupCompleted)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 60, 1, \"%s = %d\", text(Txt::PrizeMoney), prize)",
         Font::main,
         3,
         "%s = %d",
         {T(Txt::PrizeMoney), W(kFive)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(column, 75, 3, \"%s\", text(Txt::NonLeagueClub))",
         Font::small,
         10,
         "%s",
         {T(Txt::NonLeagueClub)},
         24,
         "print_standing(24, away)"},
        {"screens/overview_views.cpp",
         "print_small(column, 75, 3, \"%s\", text(Txt::NonLeagueClub))",
         Font::small,
         24,
         "%s",
         {T(Txt::NonLeagueClub)},
         40,
         nullptr},
        // The preview's rating words stand right-aligned in a field of 13.
        {"screens/overview_views.cpp",
         "print_small(4, 47, 1, \"%13s %s %s\", rating_word(h.overall), text(Txt::Rating), "
         "rating_word(a.overall))",
         Font::small,
         4,
         "%s",
         {R(Txt::LevelHigh, Txt::LevelPoor)},
         17,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 47, 1, \"%13s %s %s\", rating_word(h.overall), text(Txt::Rating), "
         "rating_word(a.overall))",
         Font::small,
         4,
         "%13s %s %s",
         {W(""), T(Txt::Rating), R(Txt::LevelHigh, Txt::LevelPoor)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 41, 1, \"%13s %s %s\", home_form(home).text, text(Txt::LastSixResults), "
         "away_form(away).text)",
         Font::small,
         4,
         "%13s %s %s",
         {W("WWWWWW"), T(Txt::LastSixResults), W("WWWWWW")},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 65, 1, \"%13d %s %d\", h.kicking, text(Txt::AverageKicking), a.kicking)",
         Font::small,
         4,
         "%13d %s %d",
         {W("99"), R(Txt::AverageOverall, Txt::AverageKicking), W("99")},
         40,
         nullptr},
    };
    return table;
}

const std::vector<Wrapped>& wrapped() {
    static const std::vector<Wrapped> table = {
        // The notices: show_message sizes its box to the text's length, one line per wrap limit
        // of characters beyond the first.
        // (Filled in by the notices' own check below.)
        // The save and load panel (y 75..117): from y 80 four lines, from 87 and 92 three.
        {"screens/save_game.cpp",
         "print_text(10, 80, 11, \"%s %s\", text(Txt::InsertDataDisk), "
         "text(Txt::PressMouseButton))",
         10,
         20,
         "%s %s",
         {T(Txt::InsertDataDisk), T(Txt::PressMouseButton)},
         4},
        {"screens/save_game.cpp",
         "print_text(10, 87, 11, \"%s\", text(Txt::InsertDataDisk))",
         10,
         20,
         "%s",
         {T(Txt::InsertDataDisk)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, Txt::SavingToDrive, true)",
         10,
         20,
         "%s A",
         {T(Txt::SavingToDrive)},
         1},
        {"screens/save_game.cpp",
         "show_panel_text(92, Txt::LoadingFromDrive, true)",
         10,
         20,
         "%s A",
         {T(Txt::LoadingFromDrive)},
         1},
        {"screens/save_game.cpp",
         "show_panel_text(92, status == LoadStatus::missing ? Txt::FileNotFound : "
         "Txt::LoadDamaged, false)",
         10,
         20,
         "%s",
         {T(Txt::FileNotFound)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, status == LoadStatus::missing ? Txt::FileNotFound : "
         "Txt::LoadDamaged, false)",
         10,
         20,
         "%s",
         {T(Txt::LoadDamaged)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, Txt::LoadedPrevious, false)",
         10,
         20,
         "%s",
         {T(Txt::LoadedPrevious)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, failure_text(store.failure()), false)",
         10,
         20,
         "%s",
         {R(Txt::SaveDiskFull, Txt::SaveNameInTheWay)},
         1},
        // New manager's offers (box y 56..156, from y 60) and the national offers.
        {"screens/appointments.cpp",
         "print_text(5, 60, 1, \"%s%s\", m.name, text(Txt::ClubsInterestedInYou))",
         5,
         30,
         "%s%s",
         {W(kManager), T(Txt::ClubsInterestedInYou)},
         4},
        {"screens/appointments.cpp",
         "print_text(5, 60, 1, \"%s, %s\", m.name, text(Txt::InternationalOffer))",
         5,
         30,
         "%s, %s",
         {W(kManager), T(Txt::InternationalOffer)},
         4},
        {"screens/appointments.cpp",
         "print_text(5, 100, 1, \"%s, %s\", m.name, text(Txt::InternationalSacked))",
         5,
         30,
         "%s, %s",
         {W(kManager), T(Txt::InternationalSacked)},
         7},
        // The review box (y 96..156): from y 100 seven lines, from 108 six, from 116 five.
        {"screens/screen_decisions.cpp",
         "print_text(5, 116, 1, \"%s %s\", text(Txt::Sacked), club_name(m.club))",
         5,
         30,
         "%s %s",
         {T(Txt::Sacked), W(kClub)},
         5},
        {"screens/screen_decisions.cpp",
         "print_text(5, 100, 1, \"%s, %s %s\", m.name, club_name(offer), text(Txt::JobOffer))",
         5,
         30,
         "%s, %s %s",
         {W(kManager), W(kClub), T(Txt::JobOffer)},
         7},
        {"screens/screen_decisions.cpp",
         "print_text(5, 116, 1, \"%s %s\", club_name(m.club), text(Txt::BoardPleased))",
         5,
         30,
         "%s %s",
         {W(kClub), T(Txt::BoardPleased)},
         5},
        {"screens/screen_decisions.cpp",
         "print_text(5, 116, 1, \"%s - %s %ld %s\", club_name(m.club), "
         "text(Txt::AdvanceTicketSales),",
         5,
         30,
         "%s - %s %ld %s",
         {W(kClub), T(Txt::AdvanceTicketSales), W(kMoney), T(Txt::Pounds)},
         5},
        {"screens/screen_decisions.cpp",
         "print_text(5, 108, 1, \"%s\", text(Txt::GameOver))",
         5,
         30,
         "%s",
         {T(Txt::GameOver)},
         6},
        {"screens/screen_decisions.cpp",
         "print_text(5, 108, 1, \"%s %s %s %s %s\", manager(g).name, text(Txt::YourPlayer), "
         "retiring, "
         "text(Txt::RetiredReplaced),",
         5,
         30,
         "%s %s %s %s %s",
         {W(kManager), T(Txt::YourPlayer), W(kPlayer), T(Txt::RetiredReplaced), W(kPlayer)},
         6},
        // The youth suggestion box (y 80..120, from y 84): four lines at 36.
        {"screens/screen_decisions.cpp",
         "print_text(2, 84, 3, \"%s, %s, %s, %s %s %s\", r.name, text(Txt::YourCoach), "
         "staff_name(m, kCoach, "
         "r.coach),",
         2,
         36,
         "%s, %s, %s, %s %s %s",
         {W(kManager), T(Txt::YourCoach), W(kCoach), T(Txt::SuggestsThat), W(kPlayer),
          T(Txt::YouthToMainTeam)},
         4},
        // Selling: the release question (box y 36..76) and a bid above its tax line at y 72.
        {"screens/listing_screen.cpp",
         "print_text(5, 40, 1, \"%s %s %s %ld %s.\", text(Txt::SureToDrop), player_record(club, "
         "slot).name, "
         "text(Txt::FromSquadValued),",
         5,
         30,
         "%s %s %s %ld %s.",
         {T(Txt::SureToDrop), W(kPlayer), T(Txt::FromSquadValued), W(kMoney), T(Txt::Pounds)},
         4},
        {"screens/screen_decisions.cpp",
         "print_text(4, 23, 1, \"%s, %s %s %ld %s %s, %s %ld %s\", manager(m).name, "
         "club_name(bid.bidder),",
         4,
         30,
         "%s, %s %s %ld %s %s, %s %ld %s",
         {W(kManager), W(kClub), T(Txt::AreOffering), W("999999"), T(Txt::PoundsFor), W(kPlayer),
          T(Txt::YouValuedHimAt), W("999999"), T(Txt::IsItADeal)},
         6},
        // The negotiation: the asking price above the wage demand at y 82, the demand above the
        // entry fields at y 115.
        {"screens/transfer_screens.cpp",
         "print_text(1, 54, 1, \"%s %ld %s\", text(Txt::HowMuchOffer), "
         "static_cast<long>(e.asking_price), "
         "text(Txt::Pounds))",
         1,
         36,
         "%s %ld %s",
         {T(Txt::HowMuchOffer), W(kMoney), T(Txt::Pounds)},
         3},
        {"screens/transfer_screens.cpp",
         "print_text(1, 82, 1, \"%s %d %s %d %s %d %s.\", text(Txt::HeIsAskingFor), p.wage, "
         "text(Txt::WagesAndBonus), p.bonus, "
         "text(Txt::AndSigningOnFee),",
         1,
         36,
         "%s %d %s %d %s %d %s.",
         {T(Txt::HeIsAskingFor), W("999"), T(Txt::WagesAndBonus), W("999"), T(Txt::AndSigningOnFee),
          W("99999"), T(Txt::Pounds)},
         4},
        // The bank's questions at 18 beside the panel, from y 104 above the panel's foot at 166.
        {"screens/finance_screens.cpp",
         "print_shadowed_text(21, 104, 2, 3, \"%s\", text(question))",
         21,
         18,
         "%s",
         {R(Txt::HowMuchBorrow, Txt::HowMuchRepay)},
         7},
    };
    return table;
}

std::string read_source(const std::string& file) {
    std::ifstream in(std::string(TOUCHLINE_SOURCE_DIR) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whitespace-insensitive, so that a reformatted call still counts as the same call.
std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

bool source_holds(const std::string& file, const char* call) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, squeeze(read_source(file))).first;
    return it->second.find(squeeze(call)) != std::string::npos;
}

// The literal first argument of a call, or -1 when it is an expression.
int literal_column(const char* call) {
    const char* open = std::strchr(call, '(');
    if (open == nullptr) return -1;
    int value = 0, digits = 0;
    const char* p = open + 1;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) value = value * 10 + (*p - '0');
    return digits > 0 && *p == ',' ? value : -1;
}

std::string widest(const Arg& a, int language) {
    if (a.widest != nullptr) return a.widest;
    std::string best;
    for (int id = a.first; id <= a.last; ++id) {
        std::string t = text_in(language, text_id(id));
        if (t.size() > best.size()) best = t;
    }
    return best;
}

// The format with every number conversion read as a text of the same width, joined with the
// widest values.
std::string expand(const char* format, const std::vector<Arg>& args, int language) {
    std::string out;
    size_t next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        std::string spec = "%";
        ++p;
        while (*p == '-' || (*p >= '0' && *p <= '9')) spec += *p++;
        while (*p == 'l') ++p;
        spec += 's';
        const std::string value = next < args.size() ? widest(args[next], language) : "";
        ++next;
        char piece[256];
        std::snprintf(piece, sizeof piece, spec.c_str(), value.c_str());
        out += piece;
    }
    return out;
}

// A transparent print draws nothing for trailing blanks, so they take no room.
std::string without_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int small_ink_width(unsigned char c) {
    uint8_t rows = 0;
    for (int r = 0; r < 5; ++r) rows |= small_glyph_row(c, r);
    int width = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (rows & (0x80 >> bit)) width = bit + 1;
    return width;
}

// The pixel just right of the last ink of a line in the small font from `column`.
int small_end_pixel(int column, const std::string& line) {
    if (line.empty()) return 8 * column;
    const int n = static_cast<int>(line.size());
    return 8 * column + kSmallAdvance * (n - 1) +
           small_ink_width(static_cast<unsigned char>(line.back()));
}

// The lines the wrap rule makes of `s` at `wrap`.
std::vector<std::string> wrap_lines(const std::string& s, int wrap) {
    std::vector<std::string> lines;
    const int limit = wrap + 1;
    size_t p = 0;
    for (;;) {
        std::string line;
        bool ended = false;
        const size_t start = p;
        while (static_cast<int>(line.size()) < limit) {
            if (p >= s.size()) {
                ended = true;
                break;
            }
            const char c = s[p++];
            if (c == '\n' || c == '\f') {
                ended = true;
                break;
            }
            line += c;
        }
        if (!ended) {
            const size_t space = line.rfind(' ');
            if (space != std::string::npos) {
                line = line.substr(0, space);
                p = start + space + 1;
            }
        }
        for (char& c : line)
            if (c == '^') c = ' ';
        lines.push_back(line);
        if (p >= s.size()) break;
    }
    return lines;
}

TEST(TextFit, EveryRowNamesACallTheScreenMakes) {
    for (const Fit& f : fits()) {
        EXPECT_TRUE(source_holds(f.file, f.call)) << f.file << ": " << f.call;
        const int column = literal_column(f.call);
        if (column >= 0) {
            EXPECT_EQ(column, f.column) << f.file << ": " << f.call;
        }
        if (f.next != nullptr) {
            EXPECT_TRUE(source_holds(f.file, f.next)) << f.file << ": " << f.next;
            const int next = literal_column(f.next);
            if (next >= 0) {
                EXPECT_EQ(next, f.limit) << f.file << ": " << f.next;
            }
        }
        EXPECT_GT(f.limit, f.column) << f.call;
        EXPECT_LE(f.limit, kColumns) << f.call;
    }
    for (const Wrapped& w : wrapped()) {
        EXPECT_TRUE(source_holds(w.file, w.call)) << w.file << ": " << w.call;
        const int column = literal_column(w.call);
        if (column >= 0 && std::strncmp(w.call, "print_", 6) == 0) {
            EXPECT_EQ(column, w.column) << w.file << ": " << w.call;
        }
    }
}

TEST(TextFit, EveryLineKeepsToItsColumns) {
    std::set<int> ids;
    int checks = 0;
    for (const Fit& f : fits()) {
        for (const Arg& a : f.args)
            for (int id = a.first; a.first >= 0 && id <= a.last; ++id) ids.insert(id);
        for (int language = 1; language <= kLanguages; ++language) {
            const std::string line = without_trailing_blanks(expand(f.format, f.args, language));
            ++checks;
            const int length = static_cast<int>(line.size());
            if (f.font == Font::fitting) {
                const int english =
                    static_cast<int>(without_trailing_blanks(expand(f.format, f.args, 1)).size());
                const int room = f.column + english <= f.limit ? f.limit - f.column
                                 : english <= kColumns         ? kColumns
                                                               : (320 - 5) / kSmallAdvance + 1;
                EXPECT_LE(length, room) << kLanguageNames[language] << " " << f.file << ": \""
                                        << line << "\" (moved or set small as needed) has room for "
                                        << room << " where English fits";
            } else if (f.font == Font::main) {
                const int end = f.column + length;
                EXPECT_LE(end, f.limit) << kLanguageNames[language] << " " << f.file << ": \""
                                        << line << "\" from column " << f.column << " needs column "
                                        << end << ", room to " << f.limit;
            } else {
                // Beside another item one blank pixel stays between them; at the edge none.
                const int room =
                    f.limit_x > 0 ? f.limit_x + 1 : 8 * f.limit - (f.limit < kColumns ? 1 : 0);
                const int end = small_end_pixel(f.column, line);
                EXPECT_LE(end, room) << kLanguageNames[language] << " " << f.file << ": \"" << line
                                     << "\" (small) from column " << f.column << " ends at x "
                                     << end << ", room to x " << room;
            }
        }
    }
    std::printf("[ figures  ] %zu one-line places, %zu text ids, %d checks in %d languages\n",
                fits().size(), ids.size(), checks, kLanguages);
}

TEST(TextFit, EveryWrappedTextKeepsToItsBox) {
    std::set<int> ids;
    int checks = 0;
    for (const Wrapped& w : wrapped()) {
        for (const Arg& a : w.args)
            for (int id = a.first; a.first >= 0 && id <= a.last; ++id) ids.insert(id);
        for (int language = 1; language <= kLanguages; ++language) {
            const std::string s = expand(w.format, w.args, language);
            const std::vector<std::string> lines = wrap_lines(s, w.wrap);
            ++checks;
            EXPECT_LE(static_cast<int>(lines.size()), w.lines)
                << kLanguageNames[language] << " " << w.file << ": \"" << s << "\" wraps to "
                << lines.size() << " lines at " << w.wrap << ", the box holds " << w.lines;
            for (const std::string& line : lines)
                EXPECT_LE(w.column + static_cast<int>(line.size()), kColumns)
                    << kLanguageNames[language] << " " << line;
        }
    }
    std::printf("[ figures  ] %zu wrapped places, %zu text ids, %d checks\n", wrapped().size(),
                ids.size(), checks);
}

// The program's own texts are printed only where this check can hold them: each has a place in
// the tables above.
TEST(TextFit, EveryTextOfTheProgramsOwnHasAPlace) {
    std::set<int> placed;
    auto note = [&placed](const std::vector<Arg>& args) {
        for (const Arg& a : args)
            for (int id = a.first; a.first >= 0 && id <= a.last; ++id) placed.insert(id);
    };
    for (const Fit& f : fits()) note(f.args);
    for (const Wrapped& w : wrapped()) note(w.args);
    for (int id = kPortTextFirst; id < kPortTextFirst + kPortTextCount; ++id)
        EXPECT_EQ(placed.count(id), 1u) << "text " << id << " (text/port_texts.hpp) has no place";
}

// The notices of show_message: the box grows by one line per wrap limit of characters, so the
// wrap must not need more lines than the box gives, at the wrap limit of every screen that calls
// it (30, and 36 on the negotiation).
TEST(TextFit, EveryNoticeKeepsToItsBox) {
    EXPECT_TRUE(source_holds("screens/screen_parts.cpp", "further_lines = n / limit;"));
    EXPECT_TRUE(source_holds("screens/screen_parts.cpp", "const char* message = text(notice);"));
    int checks = 0;
    for (int language = 1; language <= kLanguages; ++language) {
        for (int id = text_index(Txt::NoticeFullSquad); id <= text_index(Txt::NoticeNoMoreSaves);
             ++id) {
            for (int wrap : {30, 36}) {
                const std::string s = text_in(language, text_id(id));
                const int n = static_cast<int>(s.size());
                const int lines = (n > wrap ? n / wrap : 0) + 1;
                const std::vector<std::string> made = wrap_lines(s, wrap);
                ++checks;
                EXPECT_LE(static_cast<int>(made.size()), lines)
                    << kLanguageNames[language] << " " << id << " \"" << s << "\" at " << wrap;
            }
        }
    }
    std::printf("[ figures  ] 13 notices, %d checks\n", checks);
}

// The training screen's head is one text whose words stand over the columns below it: each
// language keeps the English word starts, so the activity and fitness words stay over their
// columns.
TEST(TextFit, TheTrainingHeadKeepsItsWordsOverTheirColumns) {
    EXPECT_TRUE(source_holds("screens/training_screen.cpp",
                             "print_small(6, 12, 1, \"%s\", text(Txt::TeamActivityFitness))"));
    auto starts = [](const std::string& t) {
        std::vector<size_t> at;
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] != ' ' && (i == 0 || t[i - 1] == ' ')) at.push_back(i);
        return at;
    };
    const std::vector<size_t> english = starts(text_in(1, Txt::TeamActivityFitness));
    ASSERT_EQ(english.size(), 3u);
    for (int language = 2; language <= kLanguages; ++language)
        EXPECT_EQ(starts(text_in(language, Txt::TeamActivityFitness)), english)
            << kLanguageNames[language];
}

// The check itself must see an overflow: a word one letter too long for its columns fails, one
// that fits passes, in both fonts and for the wrap.
TEST(TextFit, TheMeasuresSeeOneLetterTooMany) {
    EXPECT_EQ(without_trailing_blanks(expand("%s - %s", {W("AB  "), W("CD  ")}, 1)), "AB   - CD");
    EXPECT_EQ(expand("%5ld|%-3d|", {W("12"), W("7")}, 1), "   12|7  |");
    EXPECT_EQ(small_end_pixel(18, "PD"), 144 + 6 + small_ink_width('D'));
    EXPECT_EQ(small_ink_width('.'), 2);
    const std::vector<std::string> four =
        wrap_lines("INSERT DATA DISK INTO DRIVE 'A'  PRESS MOUSE BUTTON TO CONTINUE", 20);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[1], "INTO DRIVE 'A' ");
    EXPECT_EQ(wrap_lines("AAAA BBBB", 8).size(), 2u);  // exactly wrap + 1 characters: cut
    EXPECT_EQ(wrap_lines("AAAA^BBBB", 9).size(), 1u);
    EXPECT_EQ(literal_column("print_small(18, 9, 1, x)"), 18);
    EXPECT_EQ(literal_column("print_small(18 + 2 * h, 9, 1, x)"), -1);
}

}  // namespace
}  // namespace tl
