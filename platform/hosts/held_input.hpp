// What a scripted or generated press leaves held between the game's waits, and when it is let go.
// The replay player and the monkey share these rules, so that a script the monkey writes repeats
// its run exactly:
//   - a key is released at the next wait, whatever that wait is for;
//   - a held button is let go at the next release wait, or at the next pointer wait (the game
//   looked
//     at that click and did not take it: a click on nothing).
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace tl {

class HeldInput {
  public:
    // At the start of a wait: releases what the rules say. Returns true when letting go of the
    // button was this wait's event (the wait is then over).
    bool release(const WaitRequest& request, InputSink& sink) {
        if (key_down_ != 0) {
            const uint8_t scan = key_down_;
            key_down_ = 0;
            sink.on_key(scan, false);
        }
        if (button_held_ && request.kind != WaitKind::tick && request.kind != WaitKind::key) {
            button_held_ = false;
            sink.on_mouse(held_x_, held_y_, 0);
            return true;
        }
        return false;
    }
    void press_button(int x, int y, InputSink& sink) {
        button_held_ = true;
        held_x_ = x;
        held_y_ = y;
        sink.on_mouse(x, y, 1);
    }
    void press_key(uint8_t scan_code, InputSink& sink) {
        key_down_ = scan_code;
        sink.on_key(scan_code, true);
    }
    bool anything_held() const { return button_held_ || key_down_ != 0; }

  private:
    bool button_held_ = false;
    int held_x_ = 0, held_y_ = 0;
    uint8_t key_down_ = 0;  // scan code whose release is still owed
};

}  // namespace tl
