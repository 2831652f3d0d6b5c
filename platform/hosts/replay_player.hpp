// Plays a parsed replay script into the input layer at the game's waits; shared by both hosts.
//
// The rules, per wait: first what the script left held is let go (HeldInput); a tick wait never
// takes a command; otherwise a pointer or key wait applies the next command: `wait N` lets N such
// waits pass as ticks, `screenshot F` writes the shown picture and goes on, `click` presses at a
// pointer wait and `key` at a key wait; the other kind, or a key the wait does not accept, ends the
// program with status 2. RETURN and SPACE at a pointer wait press the target the screen names as
// going on, ESCAPE the one it names as leaving (go_on_keys.hpp), as the keys do in the window; a
// screen that names none lets a tick pass. `key F1` and `close` hand the person's requests over.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.hpp"
#include "platform/hosts/held_input.hpp"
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

    // Throws HostExit{2} after printing to stderr on a kind mismatch, a key the wait does not
    // accept or a screenshot that cannot be written.
    Step step(const WaitRequest& request, InputSink& sink);

    // No command left, no `wait` running and nothing held or owed by the script.
    bool finished() const {
        return next_ >= commands_.size() && wait_ticks_ == 0 && !held_.anything_held();
    }
    bool commands_left() const { return next_ < commands_.size() || wait_ticks_ > 0; }

  private:
    Step next_command(const WaitRequest& request, InputSink& sink);

    std::vector<ReplayCommand> commands_;
    size_t next_ = 0;
    int32_t wait_ticks_ = 0;
    HeldInput held_;
    const uint8_t* pixels_ = nullptr;
    const uint16_t* palette_ = nullptr;
};

}  // namespace tl
