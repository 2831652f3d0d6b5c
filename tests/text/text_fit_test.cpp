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
Arg T(int id) {
    return {id, id, nullptr};
}
Arg R(int first, int last) {
    return {first, last, nullptr};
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
         "print_line(6, 144, 3, \"%s\", text(3))",
         Font::main,
         6,
         "%s",
         {T(3)},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 144, 3, \"%s\", text(0))",
         Font::main,
         6,
         "%s",
         {T(0)},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 103, 11, \"%s %d\", text(6), g + 1)",
         Font::main,
         6,
         "%s %d",
         {T(6), W("4")},
         37,
         nullptr},
        {"screens/new_game.cpp",
         "print_line(6, 120, 3, \"%s\", text(1))",
         Font::main,
         6,
         "%s",
         {T(1)},
         24,
         "input_text(m.name, 9, 24, 120, 11, 0)"},
        {"screens/new_game.cpp",
         "print_line(6, 132, 3, \"%s\", text(4))",
         Font::main,
         6,
         "%s",
         {T(4)},
         34,
         "draw_opaque_char('*', 34, 132, 3, 0)"},
        {"screens/new_game.cpp",
         "print_line(6, 144, 3, \"%s\", text(5))",
         Font::main,
         6,
         "%s",
         {T(5)},
         34,
         "draw_opaque_char('*', 34, 144, 1, 0)"},
        // The language screen: the names inside their 88-pixel buttons (x 116..203).
        {"screens/language_screen.cpp",
         "print_line(16, 84 + 24 * i, 10, \"%s\", text(95 + i))",
         Font::main,
         16,
         "%s",
         {R(95, 99)},
         25,
         nullptr},
        // The status bar, left of its fifth icon at column 20.
        {"screens/screen_parts.cpp",
         "print_small(1, 184, 2, \"%s %s %d\", text(99 + state.day), text(41), state.week + 1)",
         Font::small,
         1,
         "%s %s %d",
         {R(100, 106), T(41), W("40")},
         20,
         "draw_icon(icons[1 + i], 36 - 4 * i, 180)"},
        // Results.
        {"screens/results_screen.cpp",
         "print_shadowed_line_fitting(6, 4, 0, 3, \"%s %s %s %d\", text(40),",
         Font::fitting,
         6,
         "%s %s %s %d",
         {T(40), R(100, 106), T(41), W(kTwo)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_shadowed_line_fitting(6, 4, 0, 3, \"%s\", text(47))",
         Font::fitting,
         6,
         "%s",
         {T(47)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_small(small_column_fitting(35, text(42)), 160, 3, \"%s\", text(42))",
         Font::small,
         35,
         "%s",
         {T(42)},
         40,
         nullptr},
        {"screens/results_screen.cpp",
         "print_shadowed_line(6, 3, 0, 3, \"%s\", text(43))",
         Font::main,
         6,
         "%s",
         {T(43)},
         34,
         nullptr},
        // A nation's name in the results list: right-aligned in "%15s" before the score at
        // column 16, and from column 24 to the edge.
        {"screens/results_screen.cpp",
         "print_line(0, y, name_colour(r.home), \"%15s\", club_name(r.home))",
         Font::main,
         0,
         "%s",
         {R(260, 275)},
         15,
         nullptr},
        {"screens/results_screen.cpp",
         "print_line(24, y, name_colour(r.away), \"%s\", club_name(r.away))",
         Font::main,
         24,
         "%s",
         {R(260, 275)},
         40,
         nullptr},
        // Squad screen: headings over the figures two columns apart, the titles above.
        {"screens/squad_screen.cpp",
         "print_small(1, 12, 1, \"%s\", text(76))",
         Font::small,
         1,
         "%s",
         {T(76)},
         5,
         "print_small(5, 12, 1, \"%s\", text(75))"},
        {"screens/squad_screen.cpp",
         "print_small(first_rating_column + 2 * k, 12, 1, \"%s\", text(50 + k))",
         Font::small,
         19,
         "%s",
         {R(50, 52)},
         21,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(first_rating_column + 2 * k, 12, 1, \"%s\", text(50 + k))",
         Font::small,
         25,
         "%s",
         {T(53)},
         29,
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(54 + k))"},
        {"screens/squad_screen.cpp",
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(54 + k))",
         Font::small,
         29,
         "%s",
         {R(54, 57)},
         31,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(29 + 2 * k, 12, 1, \"%s\", text(54 + k))",
         Font::small,
         37,
         "%s",
         {T(58)},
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
         {W("127"), T(10)},
         29,
         "print_small(29, y, kListColour, \"%d\", p.season_tries)"},
        {"screens/squad_screen.cpp",
         "print_small(column + 2, y, kListColour, \"%s\", words)",
         Font::small,
         24,
         "%d %s",
         {W("127"), T(10)},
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
         "print_small(1, y, kListColour, \"%s\", text(32 + p.nationality % 5))",
         Font::small,
         1,
         "%s",
         {R(32, 36)},
         5,
         "print_small(5, y, kListColour, \"%d\", p.age)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(17, 2, 0, 3, \"%s %d\", text(44), n)",
         Font::main,
         17,
         "%s %d",
         {T(44), W(kTwo)},
         27,
         "print_shadowed_line(27, 2, 0, 3, \"%s %d\", text(45), s)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(27, 2, 0, 3, \"%s %d\", text(45), s)",
         Font::main,
         27,
         "%s %d",
         {T(45), W(kTwo)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(1, 2, 4, 3, \"%s\", text(260 + g % 5))",
         Font::main,
         1,
         "%s",
         {R(260, 264)},
         21,
         "print_shadowed_line(21, 2, 4, 3, \"%s %d\", text(44), kEntries)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(21, 2, 4, 3, \"%s %d\", text(44), kEntries)",
         Font::main,
         21,
         "%s %d",
         {T(44), W(kTwo)},
         31,
         "print_shadowed_line(31, 2, 4, 3, \"%s %d\", text(45), s)"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(31, 2, 4, 3, \"%s %d\", text(45), s)",
         Font::main,
         31,
         "%s %d",
         {T(45), W(kTwo)},
         40,
         nullptr},
        // Staff: the three headings and the rating words beside the wages.
        {"screens/squad_screen.cpp",
         "print_shadowed_line(5, y0 + 3, 0, 1, \"%s\", text(59 + kind))",
         Font::main,
         5,
         "%s",
         {R(59, 61)},
         20,
         "print_shadowed_line(20, y0 + 3, 0, 1, \"%s\", text(62))"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(20, y0 + 3, 0, 1, \"%s\", text(62))",
         Font::main,
         20,
         "%s",
         {T(62)},
         33,
         "print_shadowed_line(33, y0 + 3, 0, 1, \"%s\", text(63))"},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(33, y0 + 3, 0, 1, \"%s\", text(63))",
         Font::main,
         33,
         "%s",
         {T(63)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_shadowed_line(21, y, 0, 3, \"%s\", text(138 - i))",
         Font::main,
         21,
         "%s",
         {R(135, 137)},
         33,
         "print_shadowed_line(33, y, 0, 3, \"%d\", 75 * i + 75)"},
        // A national squad.
        {"screens/squad_screen.cpp",
         "print_line(1, 1, 3, \"%s - %s\", text(230), text(260 + g))",
         Font::main,
         1,
         "%s - %s",
         {T(230), R(260, 264)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_line(1, 2, 3, \"%s - %s\", text(229), text(255 + g))",
         Font::main,
         1,
         "%s - %s",
         {T(229), R(260, 275)},
         40,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(4, 14, 1, \"%s\", text(64))",
         Font::small,
         4,
         "%s",
         {T(64)},
         10,
         "print_small(10, 14, 1, \"%s\", text(208))"},
        {"screens/squad_screen.cpp",
         "print_small(10, 14, 1, \"%s\", text(208))",
         Font::small,
         10,
         "%s",
         {T(208)},
         22,
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(50 + k))"},
        {"screens/squad_screen.cpp",
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(50 + k))",
         Font::small,
         22,
         "%s",
         {R(50, 52)},
         24,
         nullptr},
        {"screens/squad_screen.cpp",
         "print_small(22 + 2 * k, 14, 1, \"%s\", text(50 + k))",
         Font::small,
         28,
         "%s",
         {T(53)},
         31,
         "print_small(31 + 3 * k, 14, 1, \"%s\", text(54 + k))"},
        {"screens/squad_screen.cpp",
         "print_small(31 + 3 * k, 14, 1, \"%s\", text(54 + k))",
         Font::small,
         31,
         "%s",
         {R(54, 56)},
         34,
         nullptr},
        // League table heads, and the figures of the chosen club below it.
        {"screens/table_screen.cpp",
         "print_small(6, 9, 1, \"%s\", text(163 + d))",
         Font::small,
         6,
         "%s",
         {R(164, 165)},
         18,
         "print_small(18, 9, 1, \"%s\", text(11))"},
        {"screens/table_screen.cpp",
         "print_small(6, 9, 1, \"%s\", text(163 + d))",
         Font::small,
         6,
         "%s",
         {R(174, 176)},
         18,
         "print_small(18, 9, 1, \"%s\", text(11))"},
        {"screens/table_screen.cpp",
         "print_small(18, 9, 1, \"%s\", text(11))",
         Font::small,
         18,
         "%s",
         {T(11)},
         20,
         "print_small(20, 9, 1, \"%s\", text(12))"},
        {"screens/table_screen.cpp",
         "print_small(20, 9, 1, \"%s\", text(12))",
         Font::small,
         20,
         "%s",
         {T(12)},
         22,
         "print_small(22, 9, 1, \"%s\", text(13))"},
        {"screens/table_screen.cpp",
         "print_small(22, 9, 1, \"%s\", text(13))",
         Font::small,
         22,
         "%s",
         {T(13)},
         24,
         "print_small(24, 9, 1, \"%s\", text(14))"},
        {"screens/table_screen.cpp",
         "print_small(24, 9, 1, \"%s\", text(14))",
         Font::small,
         24,
         "%s",
         {T(14)},
         26,
         "print_small(26, 9, 1, \"%s\", text(15))"},
        {"screens/table_screen.cpp",
         "print_small(26, 9, 1, \"%s\", text(15))",
         Font::small,
         26,
         "%s",
         {T(15)},
         30,
         "print_small(30, 9, 1, \"%s\", text(16))"},
        {"screens/table_screen.cpp",
         "print_small(30, 9, 1, \"%s\", text(16))",
         Font::small,
         30,
         "%s",
         {T(16)},
         34,
         "print_small(34, 9, 1, \"%s\", text(17))"},
        {"screens/table_screen.cpp",
         "print_small(34, 9, 1, \"%s\", text(17))",
         Font::small,
         34,
         "%s",
         {T(17)},
         37,
         nullptr},
        {"screens/table_screen.cpp",
         "print_small(12, 151, 1, \"%s %d\", text(21), row.played)",
         Font::small,
         12,
         "%s %d",
         {T(21), W(kTwo)},
         17,
         "print_small(17, 151, 1, \"%s %d\", text(22), row.won)"},
        {"screens/table_screen.cpp",
         "print_small(17, 151, 1, \"%s %d\", text(22), row.won)",
         Font::small,
         17,
         "%s %d",
         {T(22), W(kTwo)},
         22,
         "print_small(22, 151, 1, \"%s %d\", text(23), row.drawn)"},
        {"screens/table_screen.cpp",
         "print_small(22, 151, 1, \"%s %d\", text(23), row.drawn)",
         Font::small,
         22,
         "%s %d",
         {T(23), W(kTwo)},
         27,
         "print_small(27, 151, 1, \"%s %d\", text(24), row.lost)"},
        {"screens/table_screen.cpp",
         "print_small(27, 151, 1, \"%s %d\", text(24), row.lost)",
         Font::small,
         27,
         "%s %d",
         {T(24), W(kTwo)},
         32,
         "print_small(32, 151, 1, \"%s %d\", text(25), row.table_points)"},
        {"screens/table_screen.cpp",
         "print_small(32, 151, 1, \"%s %d\", text(25), row.table_points)",
         Font::small,
         32,
         "%s %d",
         {T(25), W(kTwo)},
         40,
         nullptr},
        {"screens/table_screen.cpp",
         "print_small(1, 159, 0, \"%s\", text(26))",
         Font::small,
         1,
         "%s",
         {T(26)},
         7,
         "print_small(7, 159, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(27)"},
        {"screens/table_screen.cpp",
         "print_small(1, 167, 0, \"%s\", text(31))",
         Font::small,
         1,
         "%s",
         {T(31)},
         7,
         "print_small(7, 167, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(27)"},
        {"screens/table_screen.cpp",
         "print_small(7, 159, 0, \"%s %-3d%s %-3d%s %-3d%s %d\", text(27)",
         Font::small,
         7,
         "%s %-3d%s %-3d%s %-3d%s %d",
         {T(27), W("999"), T(28), W("999"), T(29), W("999"), T(30), W("9999")},
         40,
         nullptr},
        // Finances: the three columns of figures, the chart's labels, the bank panel.
        {"screens/finance_screens.cpp",
         "print_small(1, 2, 1, \"%s=%ld\", text(88), static_cast<long>(m.bank_balance))",
         Font::small,
         1,
         "%s=%ld",
         {T(88), W(kMoney)},
         17,
         "print_small(17, 2, 0, \"%s\", text(20))"},
        {"screens/finance_screens.cpp",
         "print_small(1, 9, 1, \"%s=%ld\", text(18), static_cast<long>(m.loan_available))",
         Font::small,
         1,
         "%s=%ld",
         {T(18), W(kMoney)},
         17,
         "print_small(17, 9, 1, \"%s=%d\", text(171), m.gate_last_week)"},
        {"screens/finance_screens.cpp",
         "print_small(1, 16, 1, \"%s=%ld\", text(19), static_cast<long>(m.loan_outstanding))",
         Font::small,
         1,
         "%s=%ld",
         {T(19), W(kMoney)},
         17,
         "print_small(17, 16, 1, \"%s=%ld\", text(172), static_cast<long>(m.other_income))"},
        {"screens/finance_screens.cpp",
         "print_small(17, 2, 0, \"%s\", text(20))",
         Font::small,
         17,
         "%s",
         {T(20)},
         28,
         "print_small(28, 2, 0, \"%s\", text(173))"},
        {"screens/finance_screens.cpp",
         "print_small(17, 9, 1, \"%s=%d\", text(171), m.gate_last_week)",
         Font::small,
         17,
         "%s=%d",
         {T(171), W(kFive)},
         28,
         "print_small(28, 9, 1, \"%s=%d\", text(63), m.wage_bill)"},
        {"screens/finance_screens.cpp",
         "print_small(17, 16, 1, \"%s=%ld\", text(172), static_cast<long>(m.other_income))",
         Font::small,
         17,
         "%s=%ld",
         {T(172), W(kWeekly)},
         28,
         "print_small(28, 16, 1, \"%s=%ld\", text(172), static_cast<long>(m.other_costs))"},
        {"screens/finance_screens.cpp",
         "print_small(28, 2, 0, \"%s\", text(173))",
         Font::small,
         28,
         "%s",
         {T(173)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(28, 9, 1, \"%s=%d\", text(63), m.wage_bill)",
         Font::small,
         28,
         "%s=%d",
         {T(63), W(kFive)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(28, 16, 1, \"%s=%ld\", text(172), static_cast<long>(m.other_costs))",
         Font::small,
         28,
         "%s=%ld",
         {T(172), W(kWeekly)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(1, 26, 3, \"%s*10,000\", text(79))",
         Font::small,
         1,
         "%s*10,000",
         {T(79)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(20, 170, 3, \"%s\", text(93))",
         Font::small,
         20,
         "%s",
         {T(93)},
         40,
         nullptr},
        // The wage list fills the left half (x 4..160): its total and the bonus rule stay in it.
        {"screens/finance_screens.cpp",
         "print_line(1, 152, 3, \"%s=%d\", text(86), total)",
         Font::main,
         1,
         "%s=%d",
         {T(86), W(kFive)},
         20,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(1, 160, 0, \"%s\", text(87))",
         Font::small,
         1,
         "%s",
         {T(87)},
         20,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 8, 4, 3, \"%s\", text(88))",
         Font::main,
         21,
         "%s",
         {T(88)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 27, 4, 3, \"%s\", text(140))",
         Font::main,
         21,
         "%s",
         {T(140)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 46, 4, 3, \"%s\", text(141))",
         Font::main,
         21,
         "%s",
         {T(141)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_shadowed_line(21, 65, 4, 3, \"%s\", text(142))",
         Font::main,
         21,
         "%s",
         {T(142)},
         40,
         nullptr},
        {"screens/finance_screens.cpp",
         "print_small(22, 87, 0, \"%s\", text(167))",
         Font::small,
         22,
         "%s",
         {T(167)},
         40,
         nullptr,
         315},
        {"screens/finance_screens.cpp",
         "print_small(22, 93, 0, \"%s\", text(168))",
         Font::small,
         22,
         "%s",
         {T(168)},
         40,
         nullptr,
         315},
        // Match day and the match screens.
        {"rules/match_day.cpp",
         "print_text(1, 60, 3, \"%s\", text(77))",
         Font::main,
         1,
         "%s",
         {T(77)},
         40,
         nullptr},
        {"rules/match_day.cpp",
         "print_shadowed_line(3, 72, 4, 3, \"%s %s\", text(163), text(stage_text))",
         Font::main,
         3,
         "%s %s",
         {T(163), T(166)},
         40,
         nullptr},
        {"rules/match_day.cpp",
         "print_shadowed_line(3, 72 + 10 * i, 4, 3, \"%s\", text(149 + code))",
         Font::main,
         3,
         "%s",
         {R(150, 165)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s %s\", text(124 + competition - kChallengeCup),",
         Font::small,
         4,
         "%s %s",
         {R(124, 129), R(107, 123)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s %s\", text(163), text(stage_text(competition)))",
         Font::small,
         4,
         "%s %s",
         {T(163), T(166)},
         40,
         nullptr},
        {"screens/match_screen.cpp",
         "print_small(4, 56, 1, \"%s\", text(149 + competition))",
         Font::small,
         4,
         "%s",
         {R(150, 165)},
         40,
         nullptr},
        // The score line keeps the score in place for nations up to the width of its "%11s".
        {"screens/match_screen.cpp",
         "print_shadowed_line(3, 68, 4, 3, \"%11s %2d v %2d %s\", home, home_points, away_points, "
         "away)",
         Font::main,
         3,
         "%s",
         {R(260, 275)},
         14,
         nullptr},
        {"screens/match_screen.cpp",
         "print_shadowed_line(3, 68, 4, 3, \"%11s %2d v %2d %s\", home, home_points, away_points, "
         "away)",
         Font::main,
         3,
         "%11s %2d v %2d %s",
         {W(""), W(kTwo), W(kTwo), R(260, 275)},
         40,
         nullptr},
        // The attendance box, framed at x 254..317.
        {"rules/match_engine.cpp",
         "print_small(32, 6, 3, \"%s\", text(78))",
         Font::small,
         32,
         "%s",
         {T(78)},
         40,
         nullptr,
         316},
        // Scorer headings at column 2 and 20 with the names seven columns on; the nations' at
        // 4 and 21 with the names at 9 and 26.
        {"rules/match_engine.cpp",
         "y = print_scorer_block(y, column, 27, column + 7, names, try_counts, n)",
         Font::small,
         2,
         "%s",
         {R(27, 29)},
         9,
         nullptr},
        {"rules/match_engine.cpp",
         "print_scorer_block(y, column, is_union_club(club) ? 89 : 29, column + 7, names, "
         "drop_counts, n)",
         Font::small,
         2,
         "%s",
         {T(89)},
         9,
         nullptr},
        {"rules/internationals.cpp",
         "y = print_scorer_block(y, c + 1, 27, c + 6, names, try_counts, n)",
         Font::small,
         4,
         "%s",
         {R(27, 29)},
         9,
         nullptr},
        {"rules/internationals.cpp",
         "print_scorer_block(y, c, 89, c + 6, names, drop_counts, n)",
         Font::small,
         3,
         "%s",
         {T(89)},
         9,
         nullptr},
        // Season summary and the end of season notices.
        {"rules/season_end.cpp",
         "print_small(1, y, 1, \"%s %s\", text(heading), text(division_text))",
         Font::small,
         1,
         "%s %s",
         {R(255, 256), R(160, 165)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_small(1, y, 1, \"%s %s\", text(heading), text(division_text))",
         Font::small,
         1,
         "%s %s",
         {R(255, 256), R(174, 176)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_line(3, y + 8, 1, \"%s - %s\", text(241), winner)",
         Font::main,
         3,
         "%s - %s",
         {T(241), W(kClub)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_line(3, y + 16, 1, \"%s - %s\", text(242), runner_up)",
         Font::main,
         3,
         "%s - %s",
         {T(242), W(kClub)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_line(12, 2, 1, \"%s\", text(293))",
         Font::main,
         12,
         "%s",
         {T(293)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_shadowed_line(1, y0, 2, 3, \"%s\", text(149 + code))",
         Font::main,
         1,
         "%s",
         {R(150, 165)},
         40,
         nullptr},
        {"rules/season_end.cpp",
         "print_shadowed_line(1, 72, 2, 3, \"%s\", text(163))",
         Font::main,
         1,
         "%s",
         {T(163)},
         40,
         nullptr},
        // The manager's review.
        {"rules/manager_review.cpp",
         "print_line(5, 100, 11, \"%s %s\", text(258), m.name)",
         Font::main,
         5,
         "%s %s",
         {T(258), W(kManager)},
         35,
         nullptr},
        {"rules/manager_review.cpp",
         "print_line(5, 108, 11, \"%s %d\", text(259), m.current_rating)",
         Font::main,
         5,
         "%s %d",
         {T(259), W("100")},
         35,
         nullptr},
        // Transfer list and the negotiation.
        {"screens/transfer_screens.cpp",
         "print_shadowed_line(1, 3, 0, 3, \"%s\", text(200))",
         Font::main,
         1,
         "%s",
         {T(200)},
         40,
         nullptr},
        // The balance on its bar (x 12..151), the prices in their boxes (x 268..305).
        {"screens/transfer_screens.cpp",
         "print_small(2, 18, 0, \"%s=%ld\", text(88), static_cast<long>(current().bank_balance))",
         Font::small,
         2,
         "%s=%ld",
         {T(88), W(kMoney)},
         22,
         "print_small(22, 21, 1, \"%s\", text(201))",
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
         "print_small(22, 21, 1, \"%s\", text(201))",
         Font::small,
         22,
         "%s",
         {T(201)},
         27,
         "print_small(27, 21, 1, \"%s\", text(202))"},
        {"screens/transfer_screens.cpp",
         "print_small(27, 21, 1, \"%s\", text(202))",
         Font::small,
         27,
         "%s",
         {T(202)},
         29,
         "print_small(29, 21, 1, \"%s\", text(203))"},
        {"screens/transfer_screens.cpp",
         "print_small(29, 21, 1, \"%s\", text(203))",
         Font::small,
         29,
         "%s",
         {T(203)},
         31,
         "print_small(31, 21, 1, \"%s\", text(204))"},
        {"screens/transfer_screens.cpp",
         "print_small(31, 21, 1, \"%s\", text(204))",
         Font::small,
         31,
         "%s",
         {T(204)},
         34,
         "print_small(34, 21, 1, \"%s\", text(205))"},
        {"screens/transfer_screens.cpp",
         "print_small(34, 21, 1, \"%s\", text(205))",
         Font::small,
         34,
         "%s",
         {T(205)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(1, 3, 1, \"%s\", text(206))",
         Font::main,
         1,
         "%s",
         {T(206)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 18, 1, \"%s : %s\", text(207), p.name)",
         Font::main,
         5,
         "%s : %s",
         {T(207), W(kPlayer)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 26, 1, \"%s : %s\", text(208), club_name(seller))",
         Font::main,
         5,
         "%s : %s",
         {T(208), W(kClub)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(5, 42, 1, \"%s : %s\", text(210), text(144 + p.nationality % 5))",
         Font::main,
         5,
         "%s : %s",
         {T(210), R(144, 148)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(16, 116 + 12 * k, 1, \"%s\", text(kLabels[k]))",
         Font::main,
         16,
         "%s",
         {R(216, 218)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_line(25, 134, 3, \"%s\", text(accepted ? 219 : 220))",
         Font::main,
         25,
         "%s",
         {R(219, 220)},
         40,
         nullptr},
        // The swap screen: its heads match the club view's, five small letters each.
        {"screens/transfer_screens.cpp",
         "print_line(2, 1, 1, \"%s\", text(239))",
         Font::main,
         2,
         "%s",
         {T(239)},
         40,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_small(1, 12, 1, \"%s\", text(76))",
         Font::small,
         1,
         "%s",
         {T(76)},
         5,
         "print_small(5, 12, 1, \"%s\", text(75))"},
        {"screens/transfer_screens.cpp",
         "print_small(5, 12, 1, \"%s\", text(75))",
         Font::small,
         5,
         "%s",
         {T(75)},
         20,
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(70 + k))"},
        {"screens/transfer_screens.cpp",
         "print_small(1, y, 1, \"%s\", text(32 + p.nationality % 5))",
         Font::small,
         1,
         "%s",
         {R(32, 36)},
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
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(70 + k))",
         Font::small,
         20,
         "%s",
         {R(70, 73)},
         24,
         nullptr},
        {"screens/transfer_screens.cpp",
         "print_small(20 + 4 * k, 12, 1, \"%s\", text(70 + k))",
         Font::small,
         36,
         "%s",
         {T(74)},
         40,
         nullptr},
        // Selling.
        {"screens/listing_screen.cpp",
         "print_shadowed_line(1, 3, 0, 3, \"%s\", text(221))",
         Font::main,
         1,
         "%s",
         {T(221)},
         40,
         nullptr},
        // The listing prints small in its 7-pixel rows; " SACK" lies on its bar (x 262..315), so
        // "VALUE" ends before the bar.
        {"screens/listing_screen.cpp",
         "print_small(1, 17, 2, \"%s\", text(222))",
         Font::small,
         1,
         "%s",
         {T(222)},
         19,
         "print_small(19, 17, 1, \"%s\", text(50))"},
        {"screens/listing_screen.cpp",
         "print_small(19, 17, 1, \"%s\", text(50))",
         Font::small,
         19,
         "%s",
         {T(50)},
         21,
         "print_small(21, 17, 1, \"%s\", text(51))"},
        {"screens/listing_screen.cpp",
         "print_small(21, 17, 1, \"%s\", text(51))",
         Font::small,
         21,
         "%s",
         {T(51)},
         23,
         "print_small(23, 17, 1, \"%s\", text(52))"},
        {"screens/listing_screen.cpp",
         "print_small(23, 17, 1, \"%s\", text(52))",
         Font::small,
         23,
         "%s",
         {T(52)},
         28,
         "print_small(28, 17, 1, \"%s\", text(223))"},
        {"screens/listing_screen.cpp",
         "print_small(28, 17, 1, \"%s\", text(223))",
         Font::small,
         28,
         "%s",
         {T(223)},
         33,
         "print_small(33, 17, 2, \"%s\", text(224))",
         260},
        {"screens/listing_screen.cpp",
         "print_small(33, 17, 2, \"%s\", text(224))",
         Font::small,
         33,
         "%s",
         {T(224)},
         40,
         nullptr,
         314},
        {"screens/listing_screen.cpp",
         "print_small(3, y + 1, 3, \"%s\", text(225))",
         Font::small,
         3,
         "%s",
         {T(225)},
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
        {"rules/selling.cpp",
         "print_shadowed_line(10, 5, 0, 3, \"%s\", text(228))",
         Font::main,
         10,
         "%s",
         {T(228)},
         40,
         nullptr},
        {"rules/selling.cpp",
         "print_line(1, y, 1, \"%s\", text(is_union_club(e.club) ? 229 : 230))",
         Font::main,
         1,
         "%s",
         {R(229, 230)},
         15,
         "print_line(15, y, 3, \"%s\", player_record(e.club, e.slot).name)"},
        {"rules/selling.cpp",
         "print_line(1, y + 8, 1, \"%s %s %s %s\", text(231), club_name(e.club), text(232),",
         Font::main,
         1,
         "%s %s %s %s",
         {T(231), W(kClub), T(232), W(kClub)},
         40,
         nullptr},
        {"rules/selling.cpp",
         "print_line(10, 72, 0, \"%5ld %s\", static_cast<long>(bid.tax), text(237))",
         Font::main,
         10,
         "%5ld %s",
         {W("99999"), T(237)},
         36,
         nullptr},
        {"rules/selling.cpp",
         "print_line(10, 82, 0, \"%5ld %s\", static_cast<long>(bid.total), text(238))",
         Font::main,
         10,
         "%5ld %s",
         {W("99999"), T(238)},
         36,
         nullptr},
        // Club view and renaming.
        {"screens/club_view.cpp",
         "print_small(1, 12, 1, \"%s\", text(76))",
         Font::small,
         1,
         "%s",
         {T(76)},
         5,
         "print_small(5, 12, 1, \"%s\", text(75))"},
        // The heads are cut to five letters there; the words themselves must not need the cut.
        {"screens/club_view.cpp",
         "print_small(20 + 4 * h, 12, 1, \"%s\", cut_to(text(70 + h), 5, cut))",
         Font::small,
         20,
         "%s",
         {R(70, 73)},
         24,
         nullptr},
        {"screens/club_view.cpp",
         "print_small(20 + 4 * h, 12, 1, \"%s\", cut_to(text(70 + h), 5, cut))",
         Font::small,
         36,
         "%s",
         {T(74)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(1, 1, 1, \"%s\", text(7))",
         Font::main,
         1,
         "%s",
         {T(7)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(1, 1, 1, \"%s\", text(8))",
         Font::main,
         1,
         "%s",
         {T(8)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_line(9, 2, 1, \"%s\", text(80))",
         Font::main,
         9,
         "%s",
         {T(80)},
         40,
         nullptr},
        {"screens/club_view.cpp",
         "print_small(22, y, 1, \"%d %s\", u < 128 ? u : u - 128, text(10))",
         Font::small,
         22,
         "%d %s",
         {W("127"), T(10)},
         30,
         "print_small(30, y, 1, \"%d\", p.season_goals)"},
        // The rename labels are centred in frames 120 pixels wide from x 148.
        {"screens/club_view.cpp",
         "const char* words = text(83 + label);",
         Font::main,
         19,
         "%s",
         {R(83, 85)},
         33,
         nullptr},
        // Training.
        {"screens/training_screen.cpp",
         "print_line(14, 1, 1, \"%s\", text(46))",
         Font::main,
         14,
         "%s",
         {T(46)},
         40,
         nullptr},
        {"screens/training_screen.cpp",
         "print_small(6, 12, 1, \"%s\", text(9))",
         Font::small,
         6,
         "%s",
         {T(9)},
         40,
         nullptr},
        // History, summary and the international tables.
        {"screens/history_screens.cpp",
         "print_line(10, 4, 1, \"%s\", text(252))",
         Font::main,
         10,
         "%s",
         {T(252)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 17, 0, 3, \"%s: %s\", text(65), bounded(k.name, sizeof "
         "k.name).text)",
         Font::main,
         1,
         "%s: %s",
         {T(65), W(kClub)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 27, 0, 3, \"%s: %s\", text(66),",
         Font::main,
         1,
         "%s: %s",
         {T(66), W(kGround)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 37, 0, 3, \"%s:\", text(253))",
         Font::main,
         1,
         "%s:",
         {T(253)},
         16,
         "print_shadowed_line(16, 37, 0, 3, \"%2d - %-2d %s\", m.best_win[0], m.best_win[1],"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 47, 0, 3, \"%s:\", text(254))",
         Font::main,
         1,
         "%s:",
         {T(254)},
         16,
         "print_shadowed_line(16, 47, 0, 3, \"%2d - %-2d %s\", m.worst_defeat[1],"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 57, 0, 3, \"%s: %d\", text(67), m.current_rating)",
         Font::main,
         1,
         "%s: %d",
         {T(67), W("100")},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, 77, 0, 3, \"%s: %ld\", text(69), "
         "static_cast<long>(m.record_attendance))",
         Font::main,
         1,
         "%s: %ld",
         {T(69), W(kFive)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(1, y, 0, 3, \"%s:\", text(text_id))",
         Font::main,
         1,
         "%s:",
         {R(250, 251)},
         22,
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))"},
        {"screens/history_screens.cpp",
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))",
         Font::main,
         22,
         "%d  %s",
         {W(kTwo), R(164, 165)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_shadowed_line(22, y, 0, 3, \"%d  %s\", position, division_name(division))",
         Font::main,
         22,
         "%d  %s",
         {W(kTwo), R(174, 176)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_line(1, 10, 1, \"%s\", text(91))",
         Font::main,
         1,
         "%s",
         {T(91)},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_line(1, first - 10, 1, \"%s %d\", text(276), g + 1)",
         Font::main,
         1,
         "%s %d",
         {T(276), W("4")},
         40,
         nullptr},
        {"screens/history_screens.cpp",
         "print_small(6, y, 3, \"%s\", t < 16 ? text(260 + t) : \"\")",
         Font::small,
         6,
         "%s",
         {R(260, 275)},
         18,
         "for (int h = 0; h < 5; ++h) print_small(18 + 2 * h, y, 1, \"%s\", text(11 + h))"},
        {"screens/history_screens.cpp",
         "print_small(6, y, 1, \"%s\", text(table == 0 ? 230 : 229))",
         Font::small,
         6,
         "%s",
         {R(229, 230)},
         18,
         "for (int h = 0; h < 5; ++h) print_small(18 + 2 * h, y, 1, \"%s\", text(11 + h))"},
        // Competition overview.
        {"screens/overview_views.cpp",
         "print_shadowed_line(4, 40, 4, 1, \"%s - %s\", text(241), club_name(w[0]))",
         Font::main,
         4,
         "%s - %s",
         {T(241), W(kClub)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_shadowed_line(4, 52, 4, 1, \"%s - %s\", text(242), club_name(w[1]))",
         Font::main,
         4,
         "%s - %s",
         {T(242), W(kClub)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 12, 1, \"%s %s %d\", text(99 + day), text(93), e.week)",
         Font::main,
         1,
         "%s %s %d",
         {R(100, 106), T(93), W(kTwo)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 9, 1, \"%s %s\", text(124 + s.cup_choice), text(240))",
         Font::fitting,
         1,
         "%s %s",
         {R(124, 127), T(240)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 9, 1, \"%s %s\", text(149 + c), text(240))",
         Font::fitting,
         1,
         "%s %s",
         {R(150, 165), T(240)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(149 + c), text(243))",
         Font::fitting,
         1,
         "%s %s",
         {R(150, 165), T(243)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(124 + s.cup_choice), "
         "stage_name(s.cup_choice))",
         Font::fitting,
         1,
         "%s %s",
         {R(124, 125), R(107, 113)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s %s\", text(124 + s.cup_choice), "
         "stage_name(s.cup_choice))",
         Font::fitting,
         1,
         "%s %s",
         {R(126, 127), R(114, 118)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line_fitting(1, 4, 1, \"%s\", text(245))",
         Font::main,
         1,
         "%s",
         {T(245)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 9, 1, \"%s %s\", text(124 + s.cup_choice), text(240))",
         Font::main,
         1,
         "%s %s",
         {R(124, 127), T(240)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(1, 9, 1, \"%s %d %s\", text(244), s.viewed_competition, text(240))",
         Font::main,
         1,
         "%s %d %s",
         {T(244), W(kTwo), T(240)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 50, 1, \"%s %s\", text(246), text(107 + (reached < 6 ? reached : 6)))",
         Font::main,
         3,
         "%s %s",
         {T(246), R(107, 113)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 50, 1, \"%s %s\", text(246), text(114 + (reached < 4 ? reached : 4)))",
         Font::main,
         3,
         "%s %s",
         {T(246), R(114, 118)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_line(3, 60, 1, \"%s = %d\", text(247), prize)",
         Font::main,
         3,
         "%s = %d",
         {T(247), W(kFive)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(column, 75, 3, \"%s\", text(291))",
         Font::small,
         10,
         "%s",
         {T(291)},
         24,
         "print_standing(24, away)"},
        {"screens/overview_views.cpp",
         "print_small(column, 75, 3, \"%s\", text(291))",
         Font::small,
         24,
         "%s",
         {T(291)},
         40,
         nullptr},
        // The preview's rating words stand right-aligned in a field of 13.
        {"screens/overview_views.cpp",
         "print_small(4, 47, 1, \"%13s %s %s\", rating_word(h.overall), text(196), "
         "rating_word(a.overall))",
         Font::small,
         4,
         "%s",
         {R(136, 139)},
         17,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 47, 1, \"%13s %s %s\", rating_word(h.overall), text(196), "
         "rating_word(a.overall))",
         Font::small,
         4,
         "%13s %s %s",
         {W(""), T(196), R(136, 139)},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 41, 1, \"%13s %s %s\", home_form(home).text, text(195), "
         "away_form(away).text)",
         Font::small,
         4,
         "%13s %s %s",
         {W("WWWWWW"), T(195), W("WWWWWW")},
         40,
         nullptr},
        {"screens/overview_views.cpp",
         "print_small(4, 65, 1, \"%13d %s %d\", h.kicking, text(199), a.kicking)",
         Font::small,
         4,
         "%13d %s %d",
         {W("99"), R(197, 199), W("99")},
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
         "print_text(10, 80, 11, \"%s %s\", text(292), text(289))",
         10,
         20,
         "%s %s",
         {T(292), T(289)},
         4},
        {"screens/save_game.cpp",
         "print_text(10, 87, 11, \"%s\", text(292))",
         10,
         20,
         "%s",
         {T(292)},
         3},
        {"screens/save_game.cpp", "show_panel_text(92, 287, true)", 10, 20, "%s A", {T(287)}, 1},
        {"screens/save_game.cpp", "show_panel_text(92, 290, true)", 10, 20, "%s A", {T(290)}, 1},
        {"screens/save_game.cpp",
         "show_panel_text(92, status == LoadStatus::missing ? 294 : kTextLoadDamaged, false)",
         10,
         20,
         "%s",
         {T(294)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, status == LoadStatus::missing ? 294 : kTextLoadDamaged, false)",
         10,
         20,
         "%s",
         {T(kTextLoadDamaged)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, kTextLoadedPrevious, false)",
         10,
         20,
         "%s",
         {T(kTextLoadedPrevious)},
         3},
        {"screens/save_game.cpp",
         "show_panel_text(92, failure_text(save_failure()), false)",
         10,
         20,
         "%s",
         {R(kTextSaveDiskFull, kTextSaveNameInTheWay)},
         1},
        // New manager's offers (box y 56..156, from y 60) and the national offers.
        {"screens/appointments.cpp",
         "print_text(5, 60, 1, \"%s%s\", m.name, text(2))",
         5,
         30,
         "%s%s",
         {W(kManager), T(2)},
         4},
        {"screens/appointments.cpp",
         "print_text(5, 60, 1, \"%s, %s\", m.name, text(192))",
         5,
         30,
         "%s, %s",
         {W(kManager), T(192)},
         4},
        {"screens/appointments.cpp",
         "print_text(5, 100, 1, \"%s, %s\", m.name, text(277))",
         5,
         30,
         "%s, %s",
         {W(kManager), T(277)},
         7},
        // The review box (y 96..156): from y 100 seven lines, from 108 six, from 116 five.
        {"rules/manager_review.cpp",
         "print_text(5, 116, 1, \"%s %s\", text(190), club_name(m.club))",
         5,
         30,
         "%s %s",
         {T(190), W(kClub)},
         5},
        {"rules/manager_review.cpp",
         "print_text(5, 100, 1, \"%s, %s %s\", m.name, club_name(offer), text(278))",
         5,
         30,
         "%s, %s %s",
         {W(kManager), W(kClub), T(278)},
         7},
        {"rules/manager_review.cpp",
         "print_text(5, 116, 1, \"%s %s\", club_name(m.club), text(257))",
         5,
         30,
         "%s %s",
         {W(kClub), T(257)},
         5},
        {"rules/manager_review.cpp",
         "print_text(5, 116, 1, \"%s - %s %ld %s\", club_name(m.club), text(282),",
         5,
         30,
         "%s - %s %ld %s",
         {W(kClub), T(282), W(kMoney), T(212)},
         5},
        {"rules/manager_review.cpp",
         "print_text(5, 108, 1, \"%s\", text(191))",
         5,
         30,
         "%s",
         {T(191)},
         6},
        {"rules/season_end.cpp",
         "print_text(5, 108, 1, \"%s %s %s %s %s\", manager(g).name, text(298), retiring, "
         "text(299),",
         5,
         30,
         "%s %s %s %s %s",
         {W(kManager), T(298), W(kPlayer), T(299), W(kPlayer)},
         6},
        // The youth suggestion box (y 80..120, from y 84): four lines at 36.
        {"rules/youth.cpp",
         "print_text(2, 84, 3, \"%s, %s, %s, %s %s %s\", r.name, text(279), staff_name(m, kCoach, "
         "r.coach),",
         2,
         36,
         "%s, %s, %s, %s %s %s",
         {W(kManager), T(279), W(kCoach), T(280), W(kPlayer), T(281)},
         4},
        // Selling: the release question (box y 36..76) and a bid above its tax line at y 72.
        {"screens/listing_screen.cpp",
         "print_text(5, 40, 1, \"%s %s %s %ld %s.\", text(226), player_record(club, slot).name, "
         "text(227),",
         5,
         30,
         "%s %s %s %ld %s.",
         {T(226), W(kPlayer), T(227), W(kMoney), T(212)},
         4},
        {"rules/selling.cpp",
         "print_text(4, 23, 1, \"%s, %s %s %ld %s %s, %s %ld %s\", manager(m).name, "
         "club_name(bid.bidder),",
         4,
         30,
         "%s, %s %s %ld %s %s, %s %ld %s",
         {W(kManager), W(kClub), T(233), W("999999"), T(234), W(kPlayer), T(235), W("999999"),
          T(236)},
         6},
        // The negotiation: the asking price above the wage demand at y 82, the demand above the
        // entry fields at y 115.
        {"screens/transfer_screens.cpp",
         "print_text(1, 54, 1, \"%s %ld %s\", text(211), static_cast<long>(e.asking_price), "
         "text(212))",
         1,
         36,
         "%s %ld %s",
         {T(211), W(kMoney), T(212)},
         3},
        {"screens/transfer_screens.cpp",
         "print_text(1, 82, 1, \"%s %d %s %d %s %d %s.\", text(213), p.wage, text(214), p.bonus, "
         "text(215),",
         1,
         36,
         "%s %d %s %d %s %d %s.",
         {T(213), W("999"), T(214), W("999"), T(215), W("99999"), T(212)},
         4},
        // The bank's questions at 18 beside the panel, from y 104 above the panel's foot at 166.
        {"screens/finance_screens.cpp",
         "print_shadowed_text(21, 104, 2, 3, \"%s\", text(question))",
         21,
         18,
         "%s",
         {R(169, 170)},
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
        std::string t = text_in(language, id);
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
    EXPECT_TRUE(source_holds("screens/screen_parts.cpp", "const char* message = text(177 + k);"));
    int checks = 0;
    for (int language = 1; language <= kLanguages; ++language) {
        for (int id = 177; id <= 189; ++id) {
            for (int wrap : {30, 36}) {
                const std::string s = text_in(language, id);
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
    EXPECT_TRUE(
        source_holds("screens/training_screen.cpp", "print_small(6, 12, 1, \"%s\", text(9))"));
    auto starts = [](const std::string& t) {
        std::vector<size_t> at;
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] != ' ' && (i == 0 || t[i - 1] == ' ')) at.push_back(i);
        return at;
    };
    const std::vector<size_t> english = starts(text_in(1, 9));
    ASSERT_EQ(english.size(), 3u);
    for (int language = 2; language <= kLanguages; ++language)
        EXPECT_EQ(starts(text_in(language, 9)), english) << kLanguageNames[language];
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
