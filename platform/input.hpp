// Pointer, keyboard, the 50-per-second tick and hot spots.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace tl {

// The rectangles a pointer wait can offer; a longer list passes its first entries only.
constexpr int kMaxPointerTargets = 128;

// What the input layer keeps: the pointer and the keyboard as the game reads them, the tick, what
// the mouse last reported and the rectangles offered at the pointer wait under way. It is also the
// sink that the host delivers ticks and events to at every wait (input_sink()). reset_input() puts
// it back as a fresh start leaves it, by one assignment.
// The screens' answers to the person's requests (HostRequest): the help laid over the waiting
// screen, the question before quitting. The input layer hands a request over at the next wait for
// a click or a key, one at a time; without answers installed, a quit ends the program at once and
// the help is not shown. The answers keep no state of their own.
class RequestAnswers {
  public:
    virtual void help() const = 0;
    // Returns when the person stays; ends the program (HostExit{0}) when he quits.
    virtual void quit() const = 0;
    virtual bool quit_needs_asking() const = 0;

  protected:
    ~RequestAnswers() = default;
};

class InputState final : public InputSink {
  public:
    void on_tick() override;
    void on_key(uint8_t scan_code, bool pressed) override;
    void on_typed(uint32_t character) override;
    void on_mouse(int x, int y, unsigned buttons) override;
    PointerView pointer() const override;
    void on_request(HostRequest request) override;
    bool quit_needs_asking() const override;

    // Pointer state (written by the tick and the host's events, read by the game).
    uint16_t pointer_x = 0;
    uint16_t pointer_y = 0;
    uint16_t pointer_buttons = 0;
    // Keyboard state.
    uint8_t last_key = 0;
    uint16_t key_flags = 0;
    uint8_t held_ticks = 0;
    // Timer state.
    bool tick_flag = false;
    // Whether a mouse drives the pointer (else the mouse keys do), and whether the tick handler
    // lays the pointer over the picture and moves it (from the first show_screen on).
    bool mouse_present = false;
    bool pointer_handling = false;
    // What the mouse last reported; taken over by the pointer state while pointer handling is
    // active.
    int mouse_x = 0;
    int mouse_y = 0;
    unsigned mouse_buttons = 0;
    // Whether the press now held has already been handed to the host as consumed. A screen may
    // poll the same held press many times; a session recording must show it once.
    bool press_recorded = false;
    PointerTarget targets[kMaxPointerTargets] = {};
    // The person's requests: the one waiting to be answered, whether one is being answered now
    // (and which), and whether what is laid over the screen was told to go (F1 again, or a quit
    // asked for over the help); `key_seen` notes any key pressed during a wait_aside; and the
    // answers installed.
    struct Requests {
        bool help_waiting = false;
        bool quit_waiting = false;
        bool answering = false;
        HostRequest answered = HostRequest::help;
        bool dismissed = false;
        bool key_seen = false;
        const RequestAnswers* answers = nullptr;
    };
    Requests requests;
};
extern InputState input_state;

// The names the game reads and sets the input state by.
inline constexpr uint16_t& pointer_x = input_state.pointer_x;
inline constexpr uint16_t& pointer_y = input_state.pointer_y;
inline constexpr uint16_t& pointer_buttons = input_state.pointer_buttons;
inline constexpr uint8_t& last_key = input_state.last_key;
inline constexpr uint16_t& key_flags = input_state.key_flags;
inline constexpr uint8_t& held_ticks = input_state.held_ticks;
inline constexpr bool& tick_flag = input_state.tick_flag;

struct HotSpot {
    int16_t x, y, width, height, code;
};
struct RowList {
    int16_t x, y, width, row_height, count;
};

// What a screen says of its pointer wait, handed on to the host in the WaitRequest: which screen
// waits, and the codes of what goes on and of what leaves (a hot spot's code, or a row's number),
// 0 for none. Where several targets carry the code, the first offered is named.
struct WaitNames {
    WaitScreen screen = WaitScreen::unnamed;
    int go_on = 0;
    int leave = 0;
    bool asks = false;  // the person is asked something here (WaitRequest::asks)
};

extern const uint8_t key_table[128];

// Scan code of set 1 that types character c, or 0 when no key of the table gives it.
uint8_t scan_code_for(char c);

// What the game's keyboard makes of a character the keyboard's layout typed (a Unicode code
// point): a letter as its capital, a digit or a punctuation mark of the key table as itself, and 0
// for every other (an accented letter, a shifted symbol, a space or a control character), which no
// key of the table types.
uint8_t typed_character(uint32_t character);
// Whether the key with this scan code types a letter, a digit or a punctuation mark: a host that
// reads the keyboard's layout hands over the character it types (InputSink::on_typed), not its
// press. Return, Backspace, Space and the keys without a character keep their codes.
bool types_by_layout(uint8_t scan_code);
// The one character that UTF-8 `text` holds (as a code point), or 0 when it holds none, more than
// one (a word from an input method) or bytes that are not UTF-8.
uint32_t single_character(const char* text);

// The input layer's sink, given to the host at every wait.
InputSink& input_sink();
void reset_input();
// Tells the input layer whether a mouse drives the pointer (else the mouse keys do).
void set_mouse_present(bool present);
// The tick handler lays the pointer over the picture and moves it from the first show_screen on.
void set_pointer_handling(bool active);

void wait_tick();
// The next key with a character.
uint8_t read_key();
// The next key whose character is one of `accepted` (NUL-ended); the others are ignored. The wait
// names them to the host, so that a host without a player can tell when it cannot answer.
uint8_t read_key_in(const char* accepted);
bool pointer_in(int x, int y, int width, int height);
// One poll of a list: the code of the hot spot or the row hit, else 0 after letting the host wait
// once with the list's rectangles on offer (the hot spots in list order, the rows from the first).
int hot_spot_hit(const HotSpot* list, const WaitNames& names);
int row_hit(const RowList& rows, const WaitNames& names);
// row_hit and hot_spot_hit in one poll, so that one wait offers the rectangles of both lists, the
// rows first: the row (1..count) when a row is hit, else the code of the hot spot hit, else 0.
int row_or_hot_spot_hit(const RowList& rows, const HotSpot* list, const WaitNames& names);
void wait_release();
// Waits for the release, then for a press anywhere: the whole screen is the one target, and it is
// what goes on.
void wait_click(WaitScreen screen);
// wait_click that also says which hot spot of `list` the press hit: its code, or 0 for a press
// anywhere else. The wait offers the list's rectangles and then the whole screen, which is what
// goes on (`anywhere_goes_on`) or what leaves.
int wait_click_on(const HotSpot* list, WaitScreen screen, bool anywhere_goes_on);

// Installs the screens' answers; reset_input() takes them away again.
void set_request_answers(const RequestAnswers* answers);

// The wait of what is laid over a screen for a moment: the press of a hot spot of `list` (its
// code, after the release); with `anything_ends` any press anywhere (0 when it hits none of the
// list) or any key (0) ends it too, and so does F1 again. What it takes belongs to no screen of
// the game: it is never handed to the host as consumed, so a recording leaves it out.
int wait_aside(const HotSpot* list, const WaitNames& names, bool anything_ends);

// Polls the list until a hot spot is hit, waits for the release and returns its code.
int wait_hot_spot(const HotSpot* list, const WaitNames& names);
// The same for a row list: returns the 1-based row.
int wait_row(const RowList& rows, const WaitNames& names);
// A screen's rows and its bar polled together, in one wait: the 1-based row, or the bar's code.
// Every screen that uses it keeps its codes above its row count.
int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar, const WaitNames& names);

}  // namespace tl
