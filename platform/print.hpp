// Text printing with the 8x8 font and the small font, and the two entry fields.
#pragma once

#include <cstdint>

namespace tl {

class PrintObserver;

// What printing keeps between calls: the shared print position, the wrap limit, the last
// formatted text and the observer told of every call. reset_print_state() puts it back as a fresh
// start leaves it.
struct PrintState {
    uint8_t text_column = 0;   // 0..39
    uint8_t text_y = 0;        // pixel row of the top of the next character
    uint16_t small_x = 0;      // pixel x of the next small-font character
    uint16_t wrap_limit = 30;  // a wrapped line holds at most wrap_limit + 1 characters
    char formatted[504] = {};
    PrintObserver* observer = nullptr;  // none in the program; the tests install one to record
};
extern PrintState print_state;

void reset_print_state();

// Sets the wrap limit for as long as it lives and puts the previous one back when it goes.
class WrapLimit {
  public:
    explicit WrapLimit(uint16_t limit) : saved_(print_state.wrap_limit) {
        print_state.wrap_limit = limit;
    }
    ~WrapLimit() { print_state.wrap_limit = saved_; }
    WrapLimit(const WrapLimit&) = delete;
    WrapLimit& operator=(const WrapLimit&) = delete;

  private:
    uint16_t saved_;
};

// What a print call draws, as an observer is told it. `opaque` is one character of an entry field
// or a prompt (draw_opaque_char), drawn into front_buffer; everything else goes to work_buffer.
enum class PrintFont : uint8_t { main, shadowed, small, opaque };

// One value joined into a format: `text` for %s, `number` for %d and %ld.
struct PrintArg {
    const char* text = nullptr;
    long number = 0;
};

struct PrintCall {
    PrintFont font = PrintFont::main;
    bool wrapped = false;  // print_text and print_shadowed_text: cut into lines at the wrap limit
    int column = 0;
    int y = 0;
    int line_room = 0;  // a wrapped call: the most characters one of its lines may take
    const char* format = "";
    const char* text = "";  // as formatted
    const PrintArg* args = nullptr;
    int arg_count = 0;
};

// One line of a call as drawn: its first character's cell at pixel (x, y), its characters (a
// wrapped line without the blank it was cut at, '^' already a blank).
struct PrintedLine {
    int x = 0;
    int y = 0;
    const char* chars = "";
    int length = 0;
    bool cut_in_word = false;  // a full wrapped line without a blank: its word goes on below
};

// Told of every call and then of each line it draws, while installed in print_state.observer.
class PrintObserver {
  public:
    virtual void print_call(const PrintCall& call) = 0;
    virtual void printed_line(const PrintedLine& line) = 0;

  protected:
    ~PrintObserver() = default;
};
constexpr int kMaxPrintArgs = 16;  // the observer is told of this many values at most

// The conversions used are %s, %d and %ld with an optional '-' flag, a field width and for %s a
// precision.
void print_text(int column, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void print_line(int column, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void print_shadowed_text(int column, int y, int shadow_colour, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void print_shadowed_line(int column, int y, int shadow_colour, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void print_small(int column, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Entry fields, drawn straight into front_buffer and refreshed after every key.
void input_text(char* buffer, int max_length, int column, int y, int colour, int background);
int32_t input_number(int max_length, int column, int y, int colour, int background);

// One opaque character into front_buffer at (column, y) (entry fields and the new-game prompts).
void draw_opaque_char(char c, int column, int y, int colour, int background);

// The two fonts in their stored sheet arrangement: 32 bytes per pixel row, code c (32..127) in band
// (c - 32) / 32 at byte ((c - 32) % 32) ^ 1; 8 rows a band for the main font, 5 for the small one.
extern const uint8_t main_font_sheet[768];
extern const uint8_t small_font_sheet[480];
// The two capitals beyond ASCII that the texts use, Ñ (0xD1) and then Ü (0xDC), one glyph's rows
// each.
extern const uint8_t main_font_sheet_accented[16];
extern const uint8_t small_font_sheet_accented[10];

// Row `row` of the glyph of code `c` (bit 7 = leftmost pixel); 0 for codes without a glyph.
uint8_t main_glyph_row(unsigned char c, int row);
uint8_t small_glyph_row(unsigned char c, int row);

// A wrapped line holds at most this many characters, whatever the wrap limit says.
constexpr int kMaxWrappedLine = 44;

}  // namespace tl
