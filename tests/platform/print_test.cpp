/*
 * Checks the glyph tables and the printing and key entry routines by reading drawn pixels back and
 * matching them against the glyph rows. Tests print into the work buffer, or into the front buffer
 * for opaque characters and key entry, and then turn cells back into text. The routines share the
 * global print state (position, wrap limit, observer) as well as the display and input state, so
 * the fixture resets these before a test body runs. Key entry tests also install a host that feeds
 * queued characters and stores the presented frames. An observer test draws the same calls twice
 * to show that being watched alters no pixel.
 */
#include "platform/print.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace tl {
namespace {

// Ticks pass at once; key waits are answered from a queue of characters, one press each.
class KeyHost final : public Host {
  public:
    // Copies the frame, 320 x 200 at one byte per pixel, so a test can compare several moments of
    // an entry after it has ended. The palette is ignored.
    void present(const uint8_t* pixels, const uint16_t*) override {
        frames.emplace_back(pixels, pixels + 64000);
    }
    // A tick wait gets one tick and returns at once. A key wait with the queue empty throws, so an
    // entry that wants more keys than the test supplied ends there instead of waiting for ever.
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::tick) {
            sink.on_tick();
            return;
        }
        if (request.kind != WaitKind::key || keys.empty()) throw HostExit{99};
        const uint8_t scan = scan_code_for(keys.front());
        keys.pop_front();
        sink.on_key(scan, true);
    }
    const char* disk_folder() const override { return "."; }
    bool mouse_present() const override { return false; }

    // The front is the next key to be pressed. Tests expect the queue to be empty afterwards,
    // which shows that ignored keys were read too.
    std::deque<char> keys;
    std::vector<std::vector<uint8_t>> frames;
};

// Reads back the character drawn in one cell: the code whose glyph is exactly the pixels of
// `colour`, ' ' for an empty cell, '\1' for anything else.
char cell_at(const ScreenBuffer& buffer, int column, int y, int colour, int rows = 8) {
    // One byte per row with the leftmost pixel in bit 0x80, the same layout as a glyph row. Pixels
    // of other colours count as unset, so background and shadow do not disturb the match.
    uint8_t seen[8] = {};
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < 8; ++x) {
            if (pixel_at(buffer, 8 * column + x, y + r) == colour) seen[r] |= 0x80 >> x;
        }
    }
    bool blank = true;
    for (int r = 0; r < rows; ++r) blank = blank && seen[r] == 0;
    if (blank) return ' ';
    // Starts past the space because a blank cell has already returned, which also keeps codes
    // without a glyph from matching. With fewer than 8 rows just the top ones are compared, and
    // the lowest matching code wins.
    for (int c = 33; c < 256; ++c) {
        bool same = true;
        for (int r = 0; r < rows; ++r) same = same && main_glyph_row(c, r) == seen[r];
        if (same) return static_cast<char>(c);
    }
    return '\1';
}

// Stricter than a ' ' from cell_at, which merely says that one colour is absent: here the 64
// pixels must be of this colour.
bool solid_cell(const ScreenBuffer& buffer, int column, int y, int colour) {
    for (int r = 0; r < 8; ++r) {
        for (int x = 0; x < 8; ++x) {
            if (pixel_at(buffer, 8 * column + x, y + r) != colour) return false;
        }
    }
    return true;
}

// Stops at column 40, the screen's right edge at 8 pixels a cell. Trailing blanks are dropped, so
// expected strings need no padding, but blanks a routine leaves at a line's end go unnoticed;
// leading ones are kept.
std::string row_text(const ScreenBuffer& buffer, int column, int y, int colour, int count) {
    std::string s;
    for (int i = 0; i < count && column + i < 40; ++i) s += cell_at(buffer, column + i, y, colour);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_display();
        reset_input();
        reset_print_state();
    }
    // Hosts are locals of the test bodies and are gone by now, so the global pointer to one must
    // not outlive the test.
    void TearDown() override { set_host(nullptr); }
};

TEST(Fonts, SymbolGlyphsAreStoredAtTheirSheetPlaces) {
    struct Symbol {
        int code;
        uint8_t rows[8];
    };
    const Symbol symbols[] = {
        {'<', {0xFE, 0x82, 0x92, 0xBA, 0x92, 0x82, 0xFE, 0x00}},
        {'>', {0xFE, 0x82, 0x82, 0xBA, 0x82, 0x82, 0xFE, 0x00}},
        {'{', {0x00, 0x03, 0x06, 0x0C, 0xD8, 0x70, 0x20, 0x00}},
        {'}', {0x86, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x86, 0x00}},
        {'~', {0x00, 0x00, 0x00, 0x10, 0x38, 0x6C, 0xFE, 0x00}},
        {127, {0xFE, 0x6C, 0x38, 0x10, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Symbol& s : symbols) {
        // The sheet starts at code 32 and stores bands of 32 glyphs, 8 rows of 32 bytes to a band.
        // '<' is code 60, so i = 28, its band is 0 and its column 28 ^ 1 = 29: row r is byte r *
        // 32 + 29.
        const int i = s.code - 32;
        for (int r = 0; r < 8; ++r) {
            // Even/odd code pairs sit swapped in the sheet.
            const int at = (i / 32 * 8 + r) * 32 + ((i % 32) ^ 1);
            EXPECT_EQ(main_font_sheet[at], s.rows[r]) << s.code << " row " << r;
            EXPECT_EQ(main_glyph_row(static_cast<unsigned char>(s.code), r), s.rows[r]);
        }
    }
    // 'z' (122) and '{' (123) share a byte pair, swapped: row 1 of '{' is byte 26 of band 2.
    EXPECT_EQ(main_font_sheet[(2 * 8 + 1) * 32 + 26], 0x03);
    EXPECT_EQ(main_font_sheet[(2 * 8 + 1) * 32 + 27], main_glyph_row('z', 1));
}

TEST(Fonts, GlyphsKeepTheirCellRules) {
    for (int c = 33; c < 127; ++c) {
        bool ink = false;
        for (int r = 0; r < 8; ++r) {
            const uint8_t row = main_glyph_row(static_cast<unsigned char>(c), r);
            ink = ink || row != 0;
            // Bit 0 is the cell's last pixel column, left empty so that neighbouring letters do
            // not touch. '{' is the exception: its row 1 is 0x03.
            if (c != '{') {
                EXPECT_EQ(row & 1, 0) << "column 7 of " << char(c);
            }
        }
        EXPECT_TRUE(ink) << "main font glyph for " << char(c) << " is empty";
    }
    // Capitals end at row 6 and descenders use row 7, which is why shadowed text can drop that row
    // without harming capitals.
    for (int c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(main_glyph_row(c, 7), 0) << char(c);
    for (char c : std::string("gjpqy_")) EXPECT_NE(main_glyph_row(c, 7), 0) << c;
    for (int r = 0; r < 8; ++r) EXPECT_EQ(main_glyph_row(' ', r), 0);
    // A code below the sheet's first one must give an empty row, not an index before the sheet.
    EXPECT_EQ(main_glyph_row(31, 0), 0);

    const std::string must_show =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,:;!?'\"()-+/%*=<>[]_";
    for (char c : must_show) {
        bool ink = false;
        for (int r = 0; r < 5; ++r) ink = ink || small_glyph_row(c, r) != 0;
        EXPECT_TRUE(ink) << "small glyph for " << c;
    }
    for (int c = 32; c < 128; ++c) {
        for (int r = 0; r < 5; ++r) {
            // Small glyphs keep to the five leftmost bits. Characters advance by six pixels, so
            // one blank column remains between them.
            EXPECT_EQ(small_glyph_row(c, r) & 0x07, 0) << "small glyph " << c << " too wide";
        }
    }
    // These codes have no small glyph and come out blank.
    for (char c : std::string("#$& ")) {
        for (int r = 0; r < 5; ++r) EXPECT_EQ(small_glyph_row(c, r), 0) << c;
    }
}

TEST_F(PrintTest, TransparentTextKeepsTheBackgroundAroundTheGlyphs) {
    std::memset(work_buffer().bytes, 0xFF, sizeof work_buffer().bytes);  // all colour 15
    print_line(3, 20, 5, "A%dg", 7);
    EXPECT_EQ(row_text(work_buffer(), 3, 20, 5, 5), "A7g");
    for (int r = 0; r < 8; ++r) {
        const uint8_t glyph = main_glyph_row('A', r);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(pixel_at(work_buffer(), 24 + x, 20 + r), (glyph & (0x80 >> x)) ? 5 : 15);
        }
    }
    // Printing a line leaves the shared position at the line's start, not behind its last
    // character.
    EXPECT_EQ(print_state.text_column, 3);
    EXPECT_EQ(print_state.text_y, 20);
}

TEST_F(PrintTest, PrintLineDrawsLineFeedsAndOtherHighCodesAsBlankColumns) {
    // The line feed does not break the line here: it is the third of six characters and takes a
    // column, as 0xC4 does as the fifth.
    print_line(1, 0, 9, "AB\nC%cD", 0xC4);
    EXPECT_EQ(row_text(work_buffer(), 1, 0, 9, 8), "AB C D");
    print_line(1, 8, 9, "%c%c", 0x80, 'E');
    EXPECT_EQ(row_text(work_buffer(), 1, 8, 9, 4), " E");
    EXPECT_EQ(print_state.text_column, 1);
}

// The German and Spanish texts hold 0xDC and 0xD1 ("ZUR\xDCCKZAHLEN", "CAMPA\xD1A"): both fonts
// draw them as the capitals U and N with their marks, in the capitals' cell, and every other code
// beyond 127 still has no glyph.
TEST_F(PrintTest, TheTwoAccentedCapitalsPrintInBothFonts) {
    for (unsigned char code : {0xD1, 0xDC}) {
        const unsigned char base = code == 0xD1 ? 'N' : 'U';
        int differs = 0, ink_rows = 0;
        for (int r = 0; r < 8; ++r) {
            const uint8_t row = main_glyph_row(code, r);
            ink_rows += row != 0;
            differs += row != main_glyph_row(base, r);
            // The two low bits must be clear, so the mark may not make the letter wider than six
            // columns.
            EXPECT_EQ(row & 0x03, 0) << int(code) << " row " << r << " wider than a capital";
        }
        EXPECT_EQ(main_glyph_row(code, 7), 0) << int(code) << " reaches the descender row";
        // At least six of the seven rows above the descender row hold ink, so mark and letter
        // together fill the height of a capital.
        EXPECT_GE(ink_rows, 6) << int(code);
        EXPECT_GT(differs, 0) << int(code) << " is drawn as the plain capital";
        // The letter's last rows are the plain capital's, so the word reads as one line.
        EXPECT_EQ(main_glyph_row(code, 6), main_glyph_row(base, 6)) << int(code);
        int small_ink = 0;
        for (int r = 0; r < 5; ++r) {
            const uint8_t row = small_glyph_row(code, r);
            small_ink += row != 0;
            EXPECT_EQ(row & 0x07, 0) << int(code) << " small row " << r;
        }
        EXPECT_GE(small_ink, 4) << int(code);
        EXPECT_EQ(small_glyph_row(code, 4), small_glyph_row(base, 4)) << int(code);
    }
    // The marks must differ in their top row, so one accent cannot stand in for both letters.
    EXPECT_NE(main_glyph_row(0xD1, 0), main_glyph_row(0xDC, 0));
    for (int c = 128; c < 256; ++c) {
        if (c == 0xD1 || c == 0xDC) continue;
        for (int r = 0; r < 8; ++r) EXPECT_EQ(main_glyph_row(c, r), 0) << c;
        for (int r = 0; r < 5; ++r) EXPECT_EQ(small_glyph_row(c, r), 0) << c;
    }

    print_line(1, 0, 9, "ZUR%cCK CAMPA%cA", 0xDC, 0xD1);
    // The literal is split after the hex escapes because C and A are hex digits themselves:
    // "\xDCC" would be read as one longer escape.
    EXPECT_EQ(row_text(work_buffer(), 1, 0, 9, 14),
              "ZUR\xDC"
              "CK CAMPA\xD1"
              "A");
    print_shadowed_line(1, 20, 2, 9, "%c", 0xDC);
    // Compares seven rows, as shadowed text leaves out row 7. The shadow's colour 2 is not looked
    // at.
    EXPECT_EQ(cell_at(work_buffer(), 1, 20, 9, 7), static_cast<char>(0xDC));
    print_small(1, 40, 9, "%c%c", 0xD1, 0xDC);
    for (int i = 0; i < 2; ++i) {
        const unsigned char code = i == 0 ? 0xD1 : 0xDC;
        for (int r = 0; r < 5; ++r) {
            for (int x = 0; x < 6; ++x) {
                const bool ink = (small_glyph_row(code, r) & (0x80 >> x)) != 0;
                EXPECT_EQ(pixel_at(work_buffer(), 8 + 6 * i + x, 40 + r), ink ? 9 : 0)
                    << int(code) << " row " << r << " x " << x;
            }
        }
    }
}

TEST_F(PrintTest, ShadowedTextDrawsShadowFirstAndNeverRowSeven) {
    print_shadowed_line(4, 50, 2, 11, "g");
    // Goes one row past the cell to show that nothing is drawn below the shadow.
    for (int r = 0; r < 9; ++r) {
        const uint8_t glyph = r < 7 ? main_glyph_row('g', r) : 0;
        // The shadow is the glyph moved one pixel right and one down: row r shows glyph row r - 1
        // shifted by one bit. Glyph rows 0 to 6 therefore cast it on rows 1 to 7.
        const uint8_t shadow = r >= 1 && r <= 7 ? main_glyph_row('g', r - 1) >> 1 : 0;
        for (int x = 0; x < 8; ++x) {
            const uint8_t bit = 0x80 >> x;
            // Where glyph and shadow overlap the text colour must win, which holds only if the
            // shadow is drawn first.
            const int want = (glyph & bit) ? 11 : (shadow & bit) ? 2 : 0;
            EXPECT_EQ(pixel_at(work_buffer(), 32 + x, 50 + r), want) << "row " << r << " x " << x;
        }
    }
    // The descender of 'g' lives on row 7 and is left out.
    ASSERT_NE(main_glyph_row('g', 7), 0);
}

TEST_F(PrintTest, SmallFontIsPlacedAtAnyPixelAndAdvancesSix) {
    print_small(2, 100, 14, "%s", "HI");
    // Column 2 begins at pixel 16, and two characters advance six pixels each, giving 28.
    EXPECT_EQ(print_state.small_x, 16 + 12);
    EXPECT_EQ(print_state.text_y, 100);
    EXPECT_EQ(print_state.text_column,
              2);  // the shared position is set as by every print operation
    const int starts[] = {16, 22};
    const char text[] = "HI";
    for (int i = 0; i < 2; ++i) {
        for (int r = 0; r < 5; ++r) {
            const uint8_t glyph = small_glyph_row(text[i], r);
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(pixel_at(work_buffer(), starts[i] + x, 100 + r),
                          (glyph & (0x80 >> x)) ? 14 : 0);
            }
        }
    }
    // The row just below the five glyph rows stays untouched.
    EXPECT_EQ(pixel_at(work_buffer(), 17, 105), 0);
}

struct WrapCase {
    const char* name;
    // A line holds limit + 1 characters. One that fills up is cut back to its last space, even if
    // a word ends exactly there: with limit 10 the 11 characters of "ABCDE FGHIJ" break after
    // ABCDE, while the 10 of "ABC DEFGHI" stay together. A caret prints as a blank but is no place
    // to cut.
    int limit;
    std::string text;
    std::vector<std::string> lines;
};

TEST_F(PrintTest, WrappingCutsLinesAtTheLastSpaceWithinTheLimit) {
    // clang-format off
    const WrapCase cases[] = {
        // name                      limit  text               lines
        {"empty text",                  30, "",                {""}},
        {"final line feed",             30, "ABC\n",           {"ABC"}},
        {"two line feeds",              30, "ABC\n\nDEF",      {"ABC", "", "DEF"}},
        {"form feed",                   30, "AB\fCD",          {"AB", "CD"}},
        {"exactly limit + 1",           10, "ABCDE FGHIJ",     {"ABCDE", "FGHIJ"}},
        {"word ending at the limit",    10, "ABC DEFGHIJ KL",  {"ABC", "DEFGHIJ KL"}},
        {"fits",                        10, "ABC DEFGHI",      {"ABC DEFGHI"}},
        {"caret never cut",             10, "AAAAA BB^CCCC",   {"AAAAA", "BB CCCC"}},
        {"no space: cut at the limit",   5, "ABCDEFGHIJ",      {"ABCDEF", "GHIJ"}},
        {"no space then line feed",      5, "ABCDEF\nX",       {"ABCDEF", "X"}},
        // The save panel's prompt at its wrap limit.
        {"insert disk message",         20,
         "INSERT DATA DISK INTO DRIVE 'A'  PRESS MOUSE BUTTON TO CONTINUE",
         {"INSERT DATA DISK", "INTO DRIVE 'A'", "PRESS MOUSE BUTTON", "TO CONTINUE"}},
    };
    // clang-format on
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's text, which could otherwise be read back as a line of this
        // one.
        reset_display();
        print_state.wrap_limit = static_cast<uint16_t>(c.limit);
        print_text(2, 40, 3, "%s", c.text.c_str());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(row_text(work_buffer(), 2, 40 + 8 * static_cast<int>(i), 3, 38), c.lines[i])
                << "line " << i;
        }
        // The row after the last expected line must be blank, and text_y must point at it. Empty
        // text still uses one line, and a final line feed does not add another: both end at 40 + 8
        // = 48.
        EXPECT_EQ(row_text(work_buffer(), 2, 40 + 8 * static_cast<int>(c.lines.size()), 3, 38), "");
        EXPECT_EQ(print_state.text_y, 40 + 8 * static_cast<int>(c.lines.size()));
        EXPECT_EQ(print_state.text_column, 2);
    }
}

TEST_F(PrintTest, ShadowedTextWrapsLikePlainText) {
    print_state.wrap_limit = 20;
    // The format's space and the argument's own make two blanks after 'A'. "INTO DRIVE 'A'  PRESS"
    // fills the 21 characters, so the cut falls on the second blank; the first stays at the line's
    // end, where row_text trims it.
    print_shadowed_text(1, 0, 1, 2, "%s %s", "INSERT DATA DISK INTO DRIVE 'A'",
                        " PRESS MOUSE BUTTON TO CONTINUE");
    const char* lines[] = {"INSERT DATA DISK", "INTO DRIVE 'A'", "PRESS MOUSE BUTTON",
                           "TO CONTINUE"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row_text(work_buffer(), 1, 8 * i, 2, 39), lines[i]);
    EXPECT_EQ(print_state.text_y, 32);
}

// What an installed observer is told: each call with its place, room and values as the format's
// conversions read them, then each line as drawn, and nothing of what is drawn changes.
class NotedPrints final : public PrintObserver {
  public:
    struct Noted {
        PrintFont font;
        bool wrapped;
        // Column in 8-pixel cells, y in pixels. The room is in characters: limit + 1 for wrapped
        // calls and 0 for unwrapped ones.
        int column, y, line_room;
        std::string text;
        // The arguments before width and precision apply: "%.2s" of "DEFG" prints DE but is noted
        // as DEFG.
        std::vector<std::string> values;
        std::vector<std::string> lines;
        // Runs parallel to lines and xs, with one entry per drawn line; true where a line ends
        // inside a word.
        std::vector<bool> cut;
        std::vector<int> xs;
    };
    void print_call(const PrintCall& c) override {
        Noted n{c.font, c.wrapped, c.column, c.y, c.line_room, c.text, {}, {}, {}, {}};
        // A set text pointer marks a string argument; otherwise the number is noted in decimal.
        for (int i = 0; i < c.arg_count; ++i)
            n.values.push_back(c.args[i].text ? c.args[i].text : std::to_string(c.args[i].number));
        calls.push_back(n);
    }
    // Adds to the most recent call, so print_call must have come first; on an empty list back() is
    // undefined. The y check subtracts 1 because this line has already been added.
    void printed_line(const PrintedLine& l) override {
        calls.back().lines.emplace_back(l.chars, static_cast<size_t>(l.length));
        calls.back().cut.push_back(l.cut_in_word);
        calls.back().xs.push_back(l.x);
        EXPECT_EQ(l.y, calls.back().y + 8 * static_cast<int>(calls.back().lines.size() - 1));
    }
    std::vector<Noted> calls;
};

TEST_F(PrintTest, AnObserverIsToldOfEveryCallAndLineAndChangesNothingDrawn) {
    // Run twice from cleared buffers, once without and once with the observer, so the pixels can
    // be compared byte for byte. It covers wrapped, shadowed, small, single-line and opaque
    // printing.
    auto draw = [] {
        const WrapLimit narrow(5);
        print_text(2, 40, 3, "%s %d %ld %-3s|%.2s", "AB", -7, 123456L, "C", "DEFG");
        print_shadowed_text(1, 100, 1, 2, "%s", "ABCDEFGHIJ KL");
        print_small(3, 150, 1, "%5d%%", 42);
        print_line(20, 10, 1, "%s", "LINE");
        draw_opaque_char('*', 34, 132, 3, 0);
    };
    draw();
    ScreenBuffer unseen;
    copy_buffer(work_buffer(), unseen);
    // The opaque character goes to the front buffer and the other calls to the work buffer, so
    // both have to be compared.
    const std::vector<uint8_t> unseen_front(front_buffer().bytes, front_buffer().bytes + 32000);
    reset_display();
    NotedPrints noted;
    print_state.observer = &noted;
    draw();
    print_state.observer = nullptr;
    EXPECT_EQ(std::memcmp(work_buffer().bytes, unseen.bytes, sizeof unseen.bytes), 0);
    EXPECT_EQ(std::memcmp(front_buffer().bytes, unseen_front.data(), 32000), 0);

    ASSERT_EQ(noted.calls.size(), 5u);
    const NotedPrints::Noted& wrapped = noted.calls[0];
    EXPECT_EQ(wrapped.font, PrintFont::main);
    EXPECT_TRUE(wrapped.wrapped);
    EXPECT_EQ(wrapped.column, 2);
    EXPECT_EQ(wrapped.y, 40);
    EXPECT_EQ(wrapped.line_room, 6);
    // "%-3s" pads C to three characters and "%.2s" shortens DEFG to DE; the text is noted before
    // wrapping.
    EXPECT_EQ(wrapped.text, "AB -7 123456 C  |DE");
    EXPECT_EQ(wrapped.values, (std::vector<std::string>{"AB", "-7", "123456", "C", "DEFG"}));
    // "123456" fills its line up to a blank, which then leads the next line.
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"AB -7", "123456", " C ", "|DE"}));
    EXPECT_EQ(wrapped.cut, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(wrapped.xs, (std::vector<int>{16, 16, 16, 16}));

    // A full line without a blank cuts its word.
    const NotedPrints::Noted& shadowed = noted.calls[1];
    EXPECT_EQ(shadowed.font, PrintFont::shadowed);
    EXPECT_EQ(shadowed.lines, (std::vector<std::string>{"ABCDEF", "GHIJ", "KL"}));
    // ABCDEF fills the six places and G follows directly, so its word is cut. "GHIJ K" fills the
    // next line but contains a blank, so it breaks there cleanly.
    EXPECT_EQ(shadowed.cut, (std::vector<bool>{true, false, false}));

    const NotedPrints::Noted& small = noted.calls[2];
    EXPECT_EQ(small.font, PrintFont::small);
    EXPECT_FALSE(small.wrapped);
    EXPECT_EQ(small.line_room, 0);
    EXPECT_EQ(small.values, std::vector<std::string>{"42"});
    EXPECT_EQ(small.lines, std::vector<std::string>{"   42%"});
    EXPECT_EQ(small.xs, std::vector<int>{24});

    EXPECT_EQ(noted.calls[3].lines, std::vector<std::string>{"LINE"});
    EXPECT_EQ(noted.calls[4].font, PrintFont::opaque);
    EXPECT_EQ(noted.calls[4].lines, std::vector<std::string>{"*"});
    EXPECT_EQ(noted.calls[4].xs, std::vector<int>{272});

    // A reset forgets the observer.
    print_state.observer = &noted;
    reset_print_state();
    EXPECT_EQ(print_state.observer, nullptr);
}

TEST_F(PrintTest, AWrappedLineNeverExceedsFortyFourCharacters) {
    // Far above the cap of 44, so the cap and not the limit decides where the line ends.
    print_state.wrap_limit = 1000;
    const std::string word(60, 'W');
    const std::string text = word.substr(0, 44) + "XYZ";
    print_text(0, 0, 6, "%s", text.c_str());
    // The screen shows 40 of the 44 characters. The other four are not carried over, since the
    // next row starts with XYZ.
    EXPECT_EQ(row_text(work_buffer(), 0, 0, 6, 40), std::string(40, 'W'));
    EXPECT_EQ(row_text(work_buffer(), 0, 8, 6, 40), "XYZ");
    EXPECT_EQ(print_state.text_y, 16);

    // Formatting stops at 503 characters.
    reset_display();
    print_state.wrap_limit = 39;
    const std::string many(700, 'M');
    print_text(0, 0, 6, "%s", many.c_str());
    // Rounds up: 503 characters in lines of 40 need 13 lines, so y ends at 104. The full 700 would
    // need 18 and end at 144.
    EXPECT_EQ(print_state.text_y, 8 * ((503 + 39) / 40));
}

// The frames are cleared last, after the display has been set up, so that frame 0 is the first one
// the entry itself presents. The host must outlive the entry, as it is installed by pointer.
void start_with_keys(KeyHost& host, const std::string& keys) {
    reset_input();
    set_host(&host);
    init_display(host);
    host.keys.assign(keys.begin(), keys.end());
    host.frames.clear();
}

struct TextEntryCase {
    const char* name;
    std::string keys;
    // Counts typed characters without the terminator, so the buffer needs one byte more.
    int max_length;
    std::string result;
};

TEST_F(PrintTest, TextEntryFollowsTheKeyRules) {
    const TextEntryCase cases[] = {
        {"Return after one character is ignored", "A\rB\r", 8, "AB"},
        {"Backspace with nothing typed is ignored", "\bXY\r", 8, "XY"},
        {"Backspace removes the last character", "ABC\b\r", 8, "AB"},
        {"a ninth key in a field of 8 is ignored", "ABCDEFGHI\r", 8, "ABCDEFGH"},
        {"space and punctuation are typed", "A B.\r", 8, "A B."},
        {"digits are text too", "12\r", 3, "12"},
    };
    for (const TextEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyHost host;
        start_with_keys(host, c.keys);
        char buffer[16];
        // Filled with a visible character, so a missing terminator would show up as '?' behind the
        // result.
        std::memset(buffer, '?', sizeof buffer);
        input_text(buffer, c.max_length, 5, 60, 15, 4);
        EXPECT_EQ(std::string(buffer), c.result);
        EXPECT_TRUE(host.keys.empty());
        // The field shows the text opaquely and the cursor is gone.
        EXPECT_EQ(row_text(front_buffer(), 5, 60, 15, c.max_length + 1), c.result);
        if (static_cast<int>(c.result.size()) < c.max_length) {
            // The cell after the text must be pure background, which proves that the cursor was
            // erased and not just redrawn in another colour. A full field has no such cell.
            EXPECT_TRUE(solid_cell(front_buffer(), 5 + static_cast<int>(c.result.size()), 60, 4));
        }
    }
}

TEST_F(PrintTest, TextEntryShowsTheCursorAfterEveryKeyUntilTheFieldIsFull) {
    KeyHost host;
    start_with_keys(host, "AB\b\bCD\r");
    char buffer[3];
    input_text(buffer, 2, 10, 30, 15, 0);
    EXPECT_STREQ(buffer, "CD");
    // Frames: cursor, A+cursor, AB full (no cursor), A+cursor, cursor, C+cursor, CD, final.
    ASSERT_EQ(host.frames.size(), 8u);
    // Despite its name, ink counts pixels that agree with the '*' glyph, set or clear, so 64 means
    // an exact cursor. In the presented frame the ink is looked for as value 1, not as the 15
    // passed to the entry.
    auto cursor_at = [&](const std::vector<uint8_t>& frame, int column) {
        int ink = 0;
        for (int r = 0; r < 8; ++r) {
            for (int x = 0; x < 8; ++x) {
                const bool set = frame[(30 + r) * 320 + 8 * column + x] == 1;
                const bool want = main_glyph_row('*', r) & (0x80 >> x);
                ink += set == want;
            }
        }
        return ink == 64;
    };
    EXPECT_TRUE(cursor_at(host.frames[0], 10));
    EXPECT_TRUE(cursor_at(host.frames[1], 11));
    EXPECT_FALSE(cursor_at(host.frames[2], 11));
    EXPECT_TRUE(cursor_at(host.frames[3], 11));
    EXPECT_TRUE(cursor_at(host.frames[4], 10));
    // Backspace moved the cursor to column 10, so its old cell must no longer show it.
    EXPECT_FALSE(cursor_at(host.frames[4], 11));
    EXPECT_TRUE(cursor_at(host.frames[5], 11));
    EXPECT_FALSE(cursor_at(host.frames[7], 11));
}

TEST_F(PrintTest, NumberEntryTakesDigitsOnly) {
    struct Case {
        std::string keys;
        int max_length;
        int32_t value;
    };
    // Letters and spaces are skipped, so "1A2 3" gives 123, and in "987\b6" the 7 is replaced,
    // giving 986. Return on an empty field is accepted and yields 0. A field of 8 still stops at
    // seven digits.
    const Case cases[] = {
        {"\r", 5, 0},         {"1A2 3\r", 5, 123},
        {"987\b6\r", 5, 986}, {"123456789\r", 8, 1234567},  // at most 7 digits
        {"0042\r", 4, 42},    {"\b\r", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        KeyHost host;
        start_with_keys(host, c.keys);
        EXPECT_EQ(input_number(c.max_length, 0, 0, 15, 0), c.value);
        EXPECT_TRUE(host.keys.empty());
    }
}

TEST_F(PrintTest, OpaqueCharacterWritesTheWholeCell) {
    // Starts from a colour that is neither ink nor background, so a cell pixel left unwritten
    // would show as 15.
    std::memset(front_buffer().bytes, 0xFF, sizeof front_buffer().bytes);
    draw_opaque_char('K', 7, 9, 10, 5);
    for (int r = 0; r < 8; ++r) {
        for (int x = 0; x < 8; ++x) {
            const bool ink = main_glyph_row('K', r) & (0x80 >> x);
            EXPECT_EQ(pixel_at(front_buffer(), 56 + x, 9 + r), ink ? 10 : 5);
        }
    }
    // The cell covers x 56 to 63 and y 9 to 16; the pixels just left, right and below must keep
    // the old colour.
    EXPECT_EQ(pixel_at(front_buffer(), 55, 9), 15);
    EXPECT_EQ(pixel_at(front_buffer(), 64, 9), 15);
    EXPECT_EQ(pixel_at(front_buffer(), 56, 17), 15);
}

}  // namespace
}  // namespace tl
