// Return, Space and Escape at the game's waits for a click, as the window and the page have them:
// Return and Space press the target the waiting screen names as going on, Escape the one it names
// as leaving. A key held down presses again every kRepeatTicks ticks; Shift+Return goes on by
// itself at that rate until the manager is needed: a wait with nothing to go on to, one that asks
// him something (WaitRequest::asks), a wait for a key, or any other click or key of his.
//
// A press is a click at the middle of the target, let go at the next wait by HeldInput's rules, so
// the game takes it as the click it is (and a recording shows it as one). While the game waits for
// a key these keys are not taken here: they type, as they always did.
#pragma once

#include <cstdint>

#include "platform/host.hpp"
#include "platform/hosts/held_input.hpp"

namespace tl {

class GoOnKeys {
  public:
    static constexpr int kRepeatTicks = 8;

    enum class Key : uint8_t { go_on, leave };

    // The target `key` presses at `request`'s wait, or -1.
    static int target_of(Key key, const WaitRequest& request) {
        if (request.kind != WaitKind::pointer || request.targets == nullptr) return -1;
        const int index = key == Key::go_on ? request.go_on : request.leave;
        return index >= 0 && index < request.target_count ? index : -1;
    }

    // Presses the target `index` of the wait's targets: at its middle.
    static void press_target(const WaitRequest& request, int index, HeldInput& held,
                             InputSink& sink) {
        const PointerTarget& t = request.targets[index];
        held.press_button(t.x + t.width / 2, t.y + t.height / 2, sink);
    }

    // The key went down (the keyboard's own repeats are not counted) while the game is in
    // `request`'s wait. False when the wait is one for a key: the key is the game's then. With
    // `by_itself` (Shift+Return) going on continues by itself.
    bool down(Key key, bool by_itself, const WaitRequest& request) {
        if (request.kind == WaitKind::key) return false;
        held_ = true;
        key_ = key;
        due_ = true;
        by_itself_ = by_itself && key == Key::go_on;
        return true;
    }
    // The key held came up: a press still due stays due (a key tapped quicker than a tick).
    void up(Key key) {
        if (held_ && key_ == key) held_ = false;
    }
    // A click of the player's own, or any other key: going on by itself stops.
    void interrupt() {
        by_itself_ = false;
        held_ = false;
        due_ = false;
    }
    void tick() {
        if (since_ < kRepeatTicks) ++since_;
    }

    // At a wait of the game's: presses what is due, at the rate kept. True when it pressed (the
    // press is then this wait's event).
    bool at_wait(const WaitRequest& request, HeldInput& held, InputSink& sink) {
        if (request.kind == WaitKind::key) {
            by_itself_ = false;
            due_ = false;
            return false;
        }
        if (request.kind != WaitKind::pointer) return false;
        if (by_itself_ && (request.asks || target_of(Key::go_on, request) < 0)) by_itself_ = false;
        const bool repeat = (held_ || by_itself_) && since_ >= kRepeatTicks;
        if (!due_ && !repeat) return false;
        const int index = target_of(by_itself_ ? Key::go_on : key_, request);
        due_ = false;
        if (index < 0) return false;
        press_target(request, index, held, sink);
        since_ = 0;
        return true;
    }

    bool going_by_itself() const { return by_itself_; }

  private:
    bool held_ = false;         // a key is down
    Key key_ = Key::go_on;      // which
    bool due_ = false;          // its first press is still to come
    bool by_itself_ = false;    // Shift+Return goes on
    int since_ = kRepeatTicks;  // ticks since the last press
};

}  // namespace tl
