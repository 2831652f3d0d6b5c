/*
 * Gathers keys, mouse and ticks in one shared input_state and lets screens wait on it. A wait
 * hands the host a request together with input_layer, which is that same state; the on_ methods
 * change its flags, and the wait loops test them when the host returns. The pointer follows the
 * mouse or, when there is none, the arrow keys tick by tick. Help and quit are only noted on
 * arrival; answer_requests runs them after a pointer or key wait.
 */
#include "platform/input.hpp"

#include "platform/screen.hpp"

namespace tl {

InputState input_state;

// clang-format off
const uint8_t key_table[128] = {
    0,   0,   '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 8,   0,     // 0x00
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '[', ']', 13,  0,   'A', 'S',  // 0x10
    'D', 'F', 'G', 'H', 'J', 'K', 'L', ';', '\'', '#', 0,  '\\', 'Z', 'X', 'C', 'V', // 0x20
    'B', 'N', 'M', ',', '.', '/', 0,   0,   0,   32,  0,   0,   0,   0,   0,   0,    // 0x30
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    // 0x40
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    // 0x50
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    // 0x60
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    // 0x70
};
// clang-format on

namespace {

constexpr uint16_t kLeftBit = 1, kRightBit = 2, kUpBit = 4, kDownBit = 8, kArrowBits = 15;
constexpr uint16_t kButtonBit = 16;

// The layer's own parts of its state, by the names the functions below use.
constexpr bool& mouse_present_ = input_state.mouse_present;
constexpr bool& pointer_handling_ = input_state.pointer_handling;
constexpr int& mouse_x_ = input_state.mouse_x;
constexpr int& mouse_y_ = input_state.mouse_y;
constexpr unsigned& mouse_buttons_ = input_state.mouse_buttons;
constexpr bool& press_recorded_ = input_state.press_recorded;
constexpr PointerTarget (&targets_)[kMaxPointerTargets] = input_state.targets;
constexpr int kMaxTargets = kMaxPointerTargets;

// Expects the code already cut to seven bits, as on_key does. A key without a mouse role gives 0,
// which leaves key_flags unchanged.
uint16_t mouse_key_bit(uint8_t scan) {
    switch (scan) {
        case 0x4B:
            return kLeftBit;
        case 0x4D:
            return kRightBit;
        case 0x48:
            return kUpBit;
        case 0x50:
            return kDownBit;
        case 0x39:  // Space
        case 0x52:  // Insert, keypad 0
        case 0x4C:  // keypad 5
        case 0x1D:  // Ctrl
        case 0x36:  // right Shift
        case 0x38:  // Alt
            return kButtonBit;
        default:
            return 0;
    }
}

void set_buttons(uint16_t buttons) {
    // Only going from no button to some button begins a new press and lets consume_press report
    // again. A change from 1 to 3 belongs to the press already under way.
    if (buttons != 0 && pointer_buttons == 0) press_recorded_ = false;
    pointer_buttons = buttons;
}

int clamp(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

void take_mouse_report() {
    // on_mouse stores positions as they come, so the clamp is here: x = 400 becomes 319.
    pointer_x = static_cast<uint16_t>(clamp(mouse_x_, 0, kScreenWidth - 1));
    pointer_y = static_cast<uint16_t>(clamp(mouse_y_, 0, kScreenHeight - 1));
    set_buttons(static_cast<uint16_t>(mouse_buttons_ & 3u));
}

void move_by_mouse_keys() {
    if (key_flags & kArrowBits) {
        // Saturates instead of wrapping: a wrap after 256 ticks would drop a long hold back to the
        // slow speed for nine ticks.
        if (held_ticks < 255) ++held_ticks;
        // The first nine ticks of a hold move 1 pixel each, later ones 3, so twelve ticks cover 9
        // + 9 = 18 pixels.
        bool slow = held_ticks < 10;
        int step = slow ? 1 : 3;
        int x = pointer_x, y = pointer_y;
        if ((key_flags & kLeftBit) && x >= step) x -= step;
        // The limits leave room for a whole step: at the fast step 316 moves to 319, while 317
        // stays where it is.
        if ((key_flags & kRightBit) && x < (slow ? 319 : 317)) x += step;
        if ((key_flags & kUpBit) && y >= step) y -= step;
        if ((key_flags & kDownBit) && y < (slow ? 199 : 197)) y += step;
        pointer_x = static_cast<uint16_t>(x);
        pointer_y = static_cast<uint16_t>(y);
    } else {
        // With every arrow up, the next hold starts slow again.
        held_ticks = 0;
    }
    set_buttons((key_flags & kButtonBit) ? 1 : 0);
}

}  // namespace

void InputState::on_tick() {
    tick_flag = true;
    // The keys steer only without a mouse, so the two never compete for the pointer's position.
    if (pointer_handling && !mouse_present) move_by_mouse_keys();
}

void InputState::on_key(uint8_t scan_code, bool pressed) {
    if (pressed) requests.key_seen = true;
    uint8_t s = scan_code & 127u;
    // Any release empties last_key, whichever key filled it, and so does the press of a key whose
    // table entry is 0.
    last_key = pressed ? key_table[s] : 0;
    uint16_t bit = mouse_key_bit(s);
    if (pressed)
        key_flags = static_cast<uint16_t>(key_flags | bit);
    else
        key_flags = static_cast<uint16_t>(key_flags & ~bit);
}

// Leaves the work to answer_requests and only sets flags, except for a second quit, which throws
// HostExit from here.
void InputState::on_request(HostRequest request) {
    Requests& r = requests;
    if (request == HostRequest::quit) {
        // Whoever closes twice means it: never trapped behind the question.
        if (r.quit_waiting || (r.answering && r.answered == HostRequest::quit)) throw HostExit{0};
        r.quit_waiting = true;
        if (r.answering) r.dismissed = true;  // the help goes, the question comes
        return;
    }
    if (r.answering) {
        // Asking for help again closes the help that is up; during the quit question the request
        // is dropped.
        if (r.answered == HostRequest::help) r.dismissed = true;
        return;
    }
    r.help_waiting = true;
}

// False without registered answers, in line with answer_requests, where a quit then ends the
// program unasked.
bool InputState::quit_needs_asking() const {
    return requests.answers != nullptr && requests.answers->quit_needs_asking();
}

void InputState::on_typed(uint32_t character) {
    requests.key_seen = true;
    // A character the game has no key for, such as "é", stores 0 here but still counts in
    // key_seen, which can end wait_aside.
    last_key = typed_character(character);
}

void InputState::on_mouse(int x, int y, unsigned buttons) {
    if (!mouse_present) return;
    mouse_x = x;
    mouse_y = y;
    mouse_buttons = buttons;
    // The report is kept even while pointer handling is off, so set_pointer_handling can catch up
    // with it later.
    if (pointer_handling) take_mouse_report();
}

PointerView InputState::pointer() const {
    PointerView view;
    view.x = pointer_x;
    view.y = pointer_y;
    view.visible = pointer_handling && pointer_enabled();
    return view;
}

namespace {

// The sink the host delivers to: the input state itself.
constexpr InputState& input_layer = input_state;

// Hands a waiting request to the screens' answers, at a wait for a click or a key; the quit first.
// Without answers a quit ends the program. The answer's own waits answer nothing more.
void answer_requests() {
    InputState::Requests& r = input_state.requests;
    // Loops because a quit can arrive during the help: on_request then marks the help dismissed,
    // and the question follows once help() has returned.
    while (!r.answering && (r.quit_waiting || r.help_waiting)) {
        const HostRequest request = r.quit_waiting ? HostRequest::quit : HostRequest::help;
        if (request == HostRequest::quit) {
            // A quit discards a waiting help, so the help does not open after the question.
            r.help_waiting = false;
            if (r.answers == nullptr) throw HostExit{0};
        } else if (r.answers == nullptr) {
            r.help_waiting = false;
            return;
        }
        r.answering = true;
        r.answered = request;
        r.dismissed = false;
        // Clears answering on every way out, including a HostExit thrown from inside an answer;
        // otherwise later requests would never be answered.
        struct Done {
            InputState::Requests& r;
            ~Done() { r.answering = false; }
        } done{r};
        if (request == HostRequest::quit) {
            r.answers->quit();
            // A quit that arrives during the question throws in on_request, so clearing the flag
            // afterwards loses none.
            r.quit_waiting = false;
        } else {
            r.help_waiting = false;
            r.answers->help();
        }
    }
}

// The targets offered at a pointer wait and where the codes its screen named landed among them.
struct Offer {
    int count = 0;
    // Indices into targets_; -1 means no offered target carries that code.
    int go_on = -1;
    int leave = -1;
};

// Answers no requests: a help or quit that arrives during a tick or release wait stays noted until
// the next pointer or key wait.
void pump(WaitKind kind) {
    WaitRequest request;
    request.kind = kind;
    host().wait(request, input_layer);
}

// Makes a single host wait, which may return without a press, and then answers requests. Callers
// must therefore test the pointer again afterwards.
void pump_pointer(const Offer& offered, WaitScreen screen, bool asks = false) {
    WaitRequest request;
    request.kind = WaitKind::pointer;
    request.targets = offered.count > 0 ? targets_ : nullptr;
    request.target_count = offered.count;
    request.screen = screen;
    request.asks = asks;
    request.go_on = offered.go_on;
    request.leave = offered.leave;
    host().wait(request, input_layer);
    answer_requests();
}

void consume_press() {
    // One press is reported to the host at most once, however often the hit functions find it
    // still held.
    if (press_recorded_) return;
    press_recorded_ = true;
    host().consumed_click(pointer_x, pointer_y);
}

// The list ends at the first negative x. The first spot hit wins, so order matters where spots
// overlap, and 0 means no hit.
int test_hot_spots(const HotSpot* list) {
    if (pointer_buttons == 0) return 0;
    for (const HotSpot* h = list; h->x >= 0; ++h)
        if (pointer_in(h->x, h->y, h->width, h->height)) return h->code;
    return 0;
}

// Rows count from 1. Each band starts a pixel early because pointer_in leaves out its edges: with
// y = 50 and row_height 10, row 1 takes 50 to 58 and row 2 takes 60 to 68.
int test_rows(const RowList& rows) {
    if (pointer_buttons == 0) return 0;
    for (int i = 1; i <= rows.count; ++i)
        if (pointer_in(rows.x, rows.y - 1 + (i - 1) * rows.row_height, rows.width, rows.row_height))
            return i;
    return 0;
}

// Offers the part of (x, y, width, height) that pointer_in accepts as the target of `code`, or
// nothing when nothing of it does; false once no more targets fit.
bool offer(Offer& o, const WaitNames& names, int code, int x, int y, int width, int height) {
    if (o.count >= kMaxTargets) return false;
    // With both edges excluded, a side of 1 or less holds no pixel. This is not a lack of room, so
    // the caller carries on.
    if (width < 2 || height < 2) return true;
    // Code 0 names nothing, and of several targets with the same code the first is kept.
    if (code != 0 && code == names.go_on && o.go_on < 0) o.go_on = o.count;
    if (code != 0 && code == names.leave && o.leave < 0) o.leave = o.count;
    targets_[o.count++] =
        PointerTarget{static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1),
                      static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
    return true;
}

// Uses the same rectangles and numbers as test_rows, so what the host is offered is what later
// counts as a hit.
bool offer_rows(Offer& o, const WaitNames& names, const RowList& rows) {
    for (int i = 1; i <= rows.count; ++i)
        if (!offer(o, names, i, rows.x, rows.y - 1 + (i - 1) * rows.row_height, rows.width,
                   rows.row_height))
            return false;
    return true;
}

bool offer_hot_spots(Offer& o, const WaitNames& names, const HotSpot* list) {
    for (const HotSpot* h = list; h->x >= 0; ++h)
        if (!offer(o, names, h->code, h->x, h->y, h->width, h->height)) return false;
    return true;
}

}  // namespace

// Reads key_table in reverse. The table holds capitals, so 'A' gives 0x1E and 'a' gives 0.
uint8_t scan_code_for(char c) {
    if (c == 0) return 0;
    for (int s = 0; s < 128; ++s)
        if (key_table[s] == static_cast<uint8_t>(c)) return static_cast<uint8_t>(s);
    return 0;
}

uint8_t typed_character(uint32_t character) {
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    // Checked before the narrowing cast, which would turn 0x141 into 'A'. Space and control
    // characters stop here too, and are left to on_key.
    if (character <= ' ' || character >= 127) return 0;
    return scan_code_for(static_cast<char>(character)) != 0 ? static_cast<uint8_t>(character) : 0;
}

// Puts the key's own table entry through typed_character: letters, digits and punctuation pass,
// while 8, 13 and 32 do not.
bool types_by_layout(uint8_t scan_code) {
    return typed_character(key_table[scan_code & 127u]) != 0;
}

// Decodes UTF-8 text of exactly one character and gives 0 for all else. "é" is C3 A9: (3 << 6) |
// 0x29 = 0xE9. "Enter" fails at the last line, as more text follows its first letter.
uint32_t single_character(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int extra = 0;
    uint32_t c = p[0];
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        c &= 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        c &= 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        c &= 0x07;
    } else if (c >= 0x80) {
        return 0;
    }
    for (int i = 1; i <= extra; ++i) {
        // The closing zero is no continuation byte, so a sequence cut short ends here before
        // anything beyond the text is read.
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[i] & 0x3Fu);
    }
    // The shortest form only, and no surrogate halves or values past Unicode's last.
    static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // For example, C1 81 decodes to 0x41, but two bytes must give at least 0x80, so it is refused.
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return p[extra + 1] == 0 ? c : 0;
}

InputSink& input_sink() {
    return input_layer;
}

void reset_input() {
    // Assigned in place, so input_layer and the reference names above stay bound to the same
    // object.
    input_state = InputState{};
}

void set_mouse_present(bool present) {
    mouse_present_ = present;
    // The last stored report takes effect at once, without waiting for the mouse to move.
    if (present && pointer_handling_) take_mouse_report();
}

void set_pointer_handling(bool active) {
    pointer_handling_ = active;
    if (active && mouse_present_) take_mouse_report();
}

void wait_tick() {
    // Cleared first, so a tick from before the call does not count.
    tick_flag = false;
    while (!tick_flag) pump(WaitKind::tick);
}

uint8_t read_key() {
    return read_key_in(nullptr);
}

uint8_t read_key_in(const char* accepted) {
    WaitRequest request;
    request.kind = WaitKind::key;
    request.accepted = accepted;
    for (;;) {
        // A key that is already in last_key is taken without a host wait.
        while (last_key == 0) {
            host().wait(request, input_layer);
            answer_requests();
        }
        const uint8_t c = last_key;
        // Emptied before the test, so a key that is not accepted is thrown away and the loop waits
        // for another.
        last_key = 0;
        if (!request.accepts(c)) continue;
        host().consumed_key(c);
        return c;
    }
}

// Tests a press, not just a position: false with no button down. Both edges are excluded, so x =
// 10 with width 5 accepts 11 to 14.
bool pointer_in(int x, int y, int width, int height) {
    if (pointer_buttons == 0) return false;
    int px = pointer_x, py = pointer_y;
    return x < px && px < x + width && y < py && py < y + height;
}

// One step of a wait: a press already down is tried first, and only a miss leads to one host wait
// and a second try. It can return 0, so a caller that needs a hit must loop.
int hot_spot_hit(const HotSpot* list, const WaitNames& names) {
    int code = test_hot_spots(list);
    if (code == 0) {
        Offer offered;
        offer_hot_spots(offered, names, list);
        pump_pointer(offered, names.screen, names.asks);
        code = test_hot_spots(list);
    }
    // A press that hits nothing stays unreported.
    if (code != 0) consume_press();
    return code;
}

int row_hit(const RowList& rows, const WaitNames& names) {
    int code = test_rows(rows);
    if (code == 0) {
        Offer offered;
        offer_rows(offered, names, rows);
        pump_pointer(offered, names.screen, names.asks);
        code = test_rows(rows);
    }
    if (code != 0) consume_press();
    return code;
}

// Rows are tried before hot spots, so a row wins where they overlap.
int row_or_hot_spot_hit(const RowList& rows, const HotSpot* list, const WaitNames& names) {
    int code = test_rows(rows);
    if (code == 0) code = test_hot_spots(list);
    if (code == 0) {
        Offer offered;
        // Once the rows have filled targets_, the hot spots are not offered to the host, yet a
        // press on them still counts below.
        if (offer_rows(offered, names, rows)) offer_hot_spots(offered, names, list);
        pump_pointer(offered, names.screen, names.asks);
        code = test_rows(rows);
        if (code == 0) code = test_hot_spots(list);
    }
    if (code != 0) consume_press();
    return code;
}

void wait_release() {
    while (pointer_buttons != 0) pump(WaitKind::release);
}

// A press held over from earlier must end first, or it would pass for this click.
void wait_click(WaitScreen screen) {
    while (pointer_buttons != 0) pump(WaitKind::release);
    targets_[0] = PointerTarget{0, 0, kScreenWidth, kScreenHeight};
    Offer whole_screen;
    whole_screen.count = 1;
    whole_screen.go_on = 0;
    while (pointer_buttons == 0) pump_pointer(whole_screen, screen);
    consume_press();
}

int wait_click_on(const HotSpot* list, WaitScreen screen, bool anywhere_goes_on) {
    while (pointer_buttons != 0) pump(WaitKind::release);
    Offer offered;
    offer_hot_spots(offered, WaitNames{screen, 0, 0}, list);
    // A full list gives up its last target to make room for the whole-screen one; test_hot_spots
    // still finds the spot dropped here.
    if (offered.count == kMaxTargets) --offered.count;
    targets_[offered.count] = PointerTarget{0, 0, kScreenWidth, kScreenHeight};
    (anywhere_goes_on ? offered.go_on : offered.leave) = offered.count;
    ++offered.count;
    while (pointer_buttons == 0) pump_pointer(offered, screen);
    consume_press();
    // Needs the button still down. A press outside the list gives 0.
    return test_hot_spots(list);
}

void set_request_answers(const RequestAnswers* answers) {
    // Only the pointer is kept, so the object must live as long as it is registered.
    input_state.requests.answers = answers;
}

// Ends on an offered spot, on a dismissal from on_request or, with anything_ends, on any press or
// key. Only a spot gives a code other than 0.
int wait_aside(const HotSpot* list, const WaitNames& names, bool anything_ends) {
    InputState::Requests& r = input_state.requests;
    while (pointer_buttons != 0) pump(WaitKind::release);
    // Keys from before the call are forgotten, so only a new one can end the wait.
    r.key_seen = false;
    last_key = 0;
    int code = 0;
    for (;;) {
        Offer offered;
        offer_hot_spots(offered, names, list);
        pump_pointer(offered, names.screen, names.asks);
        if (pointer_buttons != 0) {
            code = test_hot_spots(list);
            if (code != 0 || anything_ends) break;
            // A press beside the offered spots is let go and forgotten.
            while (pointer_buttons != 0) pump(WaitKind::release);
            continue;
        }
        if (anything_ends && r.key_seen) break;
        if (r.dismissed) break;
    }
    while (pointer_buttons != 0) pump(WaitKind::release);
    // The key that ended the wait must not reach the next read_key.
    last_key = 0;
    r.key_seen = false;
    return code;
}

int wait_hot_spot(const HotSpot* list, const WaitNames& names) {
    int code;
    while ((code = hot_spot_hit(list, names)) == 0) {
    }
    // Waiting for the release keeps this press from also hitting something on the next screen.
    wait_release();
    return code;
}

int wait_row(const RowList& rows, const WaitNames& names) {
    int row;
    while ((row = row_hit(rows, names)) == 0) {
    }
    wait_release();
    return row;
}

// Row numbers and hot-spot codes come back in the same int, so the bar's codes must differ from
// the row numbers for a caller to tell them apart.
int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar, const WaitNames& names) {
    int code;
    while ((code = row_or_hot_spot_hit(rows, bar, names)) == 0) {
    }
    wait_release();
    return code;
}

}  // namespace tl
