// Plays a parsed replay script into the input layer at the game's waits; shared by both hosts.
//
// The rules, per wait:
//   - a key pressed by the script is released at the next wait, whatever that wait is for;
//   - a tick wait never takes a command;
//   - a release wait lets go of the scripted button, if it is held;
//   - a pointer wait with the scripted button still held lets go of it (the game looked at that
//     click and did not take it: a click on nothing);
//   - otherwise a pointer or key wait applies the next command: `wait N` lets N such waits pass as
//     ticks, `screenshot F` writes the shown picture and goes on, `click` presses at a pointer wait
//     and `key` at a key wait; the other kind ends the program with status 2.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.hpp"
#include "platform/hosts/replay_script.hpp"

namespace tl {

class ReplayPlayer {
  public:
    enum class Step : uint8_t {
        delivered,  // an input event went to the sink; the wait is over
        tick,       // one tick is to pass (at once headless, at the next deadline in the window)
        used_up,    // the script has nothing for this wait: no commands left
    };

    void set_commands(std::vector<ReplayCommand> commands);
    // The picture a `screenshot` writes (the host's last presented copy).
    void set_picture(const uint8_t* pixels, const uint16_t* palette) {
        pixels_ = pixels;
        palette_ = palette;
    }

    // Throws HostExit{2} after printing to stderr on a kind mismatch or a screenshot that cannot be
    // written.
    Step step(const WaitRequest& request, InputSink& sink);

    // No command left, no `wait` running and nothing held or owed by the script.
    bool finished() const {
        return next_ >= commands_.size() && wait_ticks_ == 0 && !button_held_ && key_down_ == 0;
    }
    bool commands_left() const { return next_ < commands_.size() || wait_ticks_ > 0; }

  private:
    Step next_command(WaitKind kind, InputSink& sink);

    std::vector<ReplayCommand> commands_;
    size_t next_ = 0;
    int32_t wait_ticks_ = 0;
    bool button_held_ = false;
    int held_x_ = 0, held_y_ = 0;
    uint8_t key_down_ = 0;  // scan code whose release is still owed
    const uint8_t* pixels_ = nullptr;
    const uint16_t* palette_ = nullptr;
};

}  // namespace tl
