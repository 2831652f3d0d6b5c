// The host without a window: virtual time, input from a replay script, screenshots as PNG.
//
// Time only passes when the game waits: a tick wait delivers one tick at once. At pointer and key
// waits the next script command is applied (see replay_script.hpp for the form):
//   - click X Y at a pointer wait: the pointer goes to (X, Y) with the button pressed; it stays
//   held
//     until the game waits for the release (or polls the pointer again without having taken it).
//   - key K at a key wait: a press; its release comes at the next wait of any kind.
//   - wait N: N pointer/key waits pass as ticks with no input.
//   - screenshot F: writes the picture shown now (without the pointer) and goes on to the next
//   command.
// When the game waits for one kind of input and the script offers the other, the host prints
// "replay: line N: the game waits for a key but the script has a click" (or the converse) on stderr
// and throws HostExit{2}. When the script is used up at a pointer or key wait it throws HostExit{0}
// (set_exit_on_script_end(false): ticks keep passing instead, for tests that drive the sink
// themselves).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"
#include "platform/hosts/posix_store.hpp"
#include "platform/hosts/replay_player.hpp"
#include "platform/hosts/replay_script.hpp"

namespace tl {

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(std::string disk_folder);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Replaces the script and starts at its first command. On a parse error the old script stays
    // and `error` (when given) holds "replay: line N: ...".
    bool set_script(std::string_view text, std::string* error);
    void set_commands(std::vector<ReplayCommand> commands);
    void set_exit_on_script_end(bool exit) { exit_on_script_end_ = exit; }
    // Writes every consumed click and key in the script form (`--record`).
    bool record_to(const char* path, std::string* error);
    void set_mouse(bool present) { mouse_ = present; }
    // A run-away guard for tests: after this many ticks in all, the host throws HostExit{3}
    // (0, the default, means no limit).
    void set_tick_limit(uint64_t ticks) { tick_limit_ = ticks; }

    // The last presented picture (64000 colour numbers) and its palette; all zero before the first.
    const uint8_t* pixels() const { return pixels_; }
    const uint16_t* palette() const { return palette_; }
    int presents() const { return presents_; }
    uint64_t ticks() const { return ticks_; }
    // Whether script commands remain (a click or key counts as applied when it is delivered).
    bool script_done() const { return !player_.commands_left(); }
    // What the game offered at its last pointer wait.
    const PointerTarget* targets() const { return targets_; }
    int target_count() const { return target_count_; }
    WaitKind last_wait() const { return last_wait_; }
    // Clicks and keys the game reported as consumed, in the script form ("click X Y", "key K"),
    // kept only when asked for (tests): a long run would otherwise grow the list without end.
    void keep_consumed(bool keep) { keep_consumed_ = keep; }
    const std::vector<std::string>& consumed() const { return consumed_; }

    void present(const uint8_t* pixels, const uint16_t* palette) override;
    void wait(const WaitRequest& request, InputSink& sink) override;
    void consumed_click(int x, int y) override;
    void consumed_key(uint8_t character) override;
    const char* disk_folder() const override { return disk_folder_.c_str(); }
    // The saved games, in the disk folder.
    PosixStore& store() override { return store_; }
    bool mouse_present() const override { return mouse_; }

    static constexpr int kMaxTargets = 64;

  private:
    void tick(InputSink& sink);

    std::string disk_folder_;
    PosixStore store_;
    ReplayPlayer player_;
    bool exit_on_script_end_ = true;
    bool mouse_ = true;
    uint64_t ticks_ = 0;
    uint64_t tick_limit_ = 0;
    int presents_ = 0;
    uint8_t pixels_[kScreenWidth * kScreenHeight] = {};
    uint16_t palette_[16] = {};
    PointerTarget targets_[kMaxTargets] = {};
    int target_count_ = 0;
    WaitKind last_wait_ = WaitKind::tick;
    std::vector<std::string> consumed_;
    bool keep_consumed_ = false;
    ReplayRecorder recorder_;
};

}  // namespace tl
