// The host: the only way out of the process.
//
// The game and the platform layer never touch a window, a clock, a mouse or a keyboard directly.
// They present finished pictures through this interface and, whenever they wait, let the host
// deliver ticks and input events into an `InputSink` (the platform's input layer), and they keep
// the saved games in the store the host provides. The hosts: the SDL window (real time, the
// player's program), the headless host (virtual time, input from a replay script), the monkey,
// the passive manager and the browser page.
#pragma once

#include <cstdint>
#include <cstring>

namespace tl {

class Store;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// What the game is waiting for when it hands control to the host.
enum class WaitKind : uint8_t {
    tick,     // a pause: the next 50-per-second tick (may be cut short by a held button)
    pointer,  // a hot-spot or row poll, or wait_click: the next press of the pointer button
    release,  // wait_release: the button to be let go
    key,      // read_key: the next key with a character
};

// A rectangle the screen is offering at a pointer wait (the sensitive area of a hot spot or a row).
struct PointerTarget {
    int16_t x, y, width, height;
};

// Which screen is waiting at a pointer wait, as the screen names itself. A host need not know: the
// watch that plays the game on (app/game_watch.hpp) reads it.
enum class WaitScreen : uint8_t {
    unnamed,  // a wait that names no screen (a test's own poll)
    // The start: the language, a new or a saved game, a club's choice, the main menu.
    language,
    new_or_load,
    choose_club,
    main_menu,
    // The main menu's screens and what opens from them.
    results,
    league_results,
    overview,
    league_table,
    club_squad_view,
    rename_club,
    league_summary,
    club_history,
    world_cup_groups,
    international_tables,
    national_squad_view,
    squad,
    international_squad,
    staff,
    training,
    transfer_market,
    listing,
    release_question,  // the listing's "are you sure" before a release
    scout_swap,
    accounts,
    bank,
    save_prompt,   // "insert the data disk and press the button" before a save
    save_message,  // the save or load panel's message, gone after a while or at a click
    drive_choice,  // the load's choice of drive, when another than A holds a game
    // Over any screen: F1's help, and the question before quitting.
    help,
    quit_question,
    // The day pass.
    fixtures,
    match,
    weekly_transfers,
    bid,
    youth_suggestion,
    retirement,
    season_summary,
    review,
    job_offer,
    international_side,
    side_withdrawn,
    advance_sales,
    game_over,
};

struct WaitRequest {
    WaitKind kind = WaitKind::tick;
    const PointerTarget* targets = nullptr;  // pointer waits: what can be clicked now
    int target_count = 0;
    // Pointer waits: the screen that waits, and the index among `targets` of the one that goes on
    // (the day button, a notice's continue, a screen's leave where leaving is its only way on) and
    // of the one that leaves the screen; -1 where the screen has none.
    WaitScreen screen = WaitScreen::unnamed;
    int go_on = -1;
    int leave = -1;
    // Pointer waits: the screen asks the person something here (a question, a line-up to fix, a
    // match day of a manager's club): going on by itself (Shift+Return) stops at it.
    bool asks = false;
    // Key waits: the characters that end the wait, NUL-ended (13 is Return, 8 Backspace); null
    // when any key with a character does. The game ignores every other key and waits again, so a
    // host that can type none of them must end the run rather than go on typing.
    const char* accepted = nullptr;

    bool accepts(uint8_t character) const {
        return character != 0 &&
               (accepted == nullptr || std::strchr(accepted, character) != nullptr);
    }
};

// Where the pointer is and whether the display lays it over the shown picture.
struct PointerView {
    int x = 0;
    int y = 0;
    bool visible = false;
};

// What the person asks of the program itself rather than of the game: F1's help over the screen,
// and to quit (the window closed, Ctrl+Q, the page left).
enum class HostRequest : uint8_t { help, quit };

// Receives what the host observes. Implemented by the platform's input layer.
class InputSink {
  public:
    virtual void on_tick() = 0;
    // A key press or release, as a PC scan code of set 1 (make code, 0..127). A press types the
    // key table's character; a release (0 for a key outside the table) ends what its key typed.
    virtual void on_key(uint8_t scan_code, bool pressed) = 0;
    // A character (a Unicode code point) that the keyboard's layout typed, as the press of a key
    // that gives it. The window and the page hand over the keys that type letters, digits and
    // punctuation this way, by what the keyboard types rather than by where the key sits, and the
    // release of the key through on_key; the other keys keep their codes.
    virtual void on_typed(uint32_t character) = 0;
    // Pointer position in game pixels (0..319, 0..199) and buttons (bit 0 left, bit 1 right).
    virtual void on_mouse(int x, int y, unsigned buttons) = 0;
    virtual PointerView pointer() const = 0;
    // A request of the person's: answered at the game's next wait for a click or a key, over the
    // screen that waits. A quit asked for while the question before quitting is up, or still
    // waiting to be asked, ends the program at once (HostExit{0}, thrown from here).
    virtual void on_request(HostRequest request) = 0;
    // Whether quitting now would throw away progress (the game would ask first): a host that
    // cannot ask in the game's own way (the page's leave warning) asks this.
    virtual bool quit_needs_asking() const = 0;

  protected:
    ~InputSink() = default;
};

// Thrown by a host to end the program from wherever the game is (window closed, a signal, a replay
// that ran out). `main` catches it and exits with the status.
struct HostExit {
    int status;
};

class Host {
  public:
    virtual ~Host() = default;

    // Shows a finished 320x200 picture: one colour number 0..15 per pixel, row by row, with the
    // 16 palette words (0x0RGB, 4 bits per gun). The host keeps its own copy.
    virtual void present(const uint8_t* pixels, const uint16_t* palette) = 0;

    // Blocks until at least one tick or one input event has been delivered to `sink`, sleeping in
    // the operating system meanwhile. Callers loop on it until their condition holds.
    virtual void wait(const WaitRequest& request, InputSink& sink) = 0;

    // The game consumed this input (a hot spot or row hit, a wait_click, a key read). Hosts that
    // record sessions write it down; others ignore it.
    virtual void consumed_click(int /*x*/, int /*y*/) {}
    virtual void consumed_key(uint8_t /*character*/) {}

    // The folder that plays the data disk in drive A, without a trailing slash.
    virtual const char* disk_folder() const = 0;

    // Where the saved games are kept (platform/store.hpp). A host that keeps none leaves it: its
    // store has no disk.
    virtual Store& store();

    // Whether a mouse drives the pointer (otherwise the mouse keys do).
    virtual bool mouse_present() const = 0;
};

// The host the program runs on; set once by `init_display`.
Host& host();
void set_host(Host* h);

}  // namespace tl
