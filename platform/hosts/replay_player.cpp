/*
 * Feeds parsed script commands to the game, one wait at a time. Each call of step first offers the
 * wait to HeldInput for a release, then either lets a tick pass or has next_command read on from
 * next_ until a command ends the wait. One call may use up several commands, since screenshots and
 * zero waits do not end it. Events go to the sink, while the returned Step tells the host how the
 * wait came out. A script that does not fit the wait ends the program through HostExit.
 */
#include "platform/hosts/replay_player.hpp"

#include <cstdio>
#include <utility>

#include "platform/hosts/go_on_keys.hpp"
#include "platform/hosts/png_writer.hpp"

namespace tl {

// held_ is left as it is, so input the earlier list left pressed still goes through release at the
// next step.
void ReplayPlayer::set_commands(std::vector<ReplayCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    wait_ticks_ = 0;
}

ReplayPlayer::Step ReplayPlayer::step(const WaitRequest& request, InputSink& sink) {
    if (held_.release(request, sink)) return Step::delivered;
    switch (request.kind) {
        case WaitKind::tick:
        case WaitKind::release:
            // Returning before next_command keeps a running wait command from counting down here.
            return Step::tick;
        case WaitKind::pointer:
        case WaitKind::key:
            return next_command(request, sink);
    }
    return Step::tick;
}

ReplayPlayer::Step ReplayPlayer::next_command(const WaitRequest& request, InputSink& sink) {
    const WaitKind kind = request.kind;
    if (wait_ticks_ > 0) {
        --wait_ticks_;
        return Step::tick;
    }
    while (next_ < commands_.size()) {
        const ReplayCommand& c = commands_[next_];
        // Moved on before the command is carried out, so it counts as used even where it only lets
        // a tick pass.
        ++next_;
        switch (c.op) {
            case ReplayOp::screenshot: {
                static const uint8_t black[kScreenWidth * kScreenHeight] = {};
                static const uint16_t no_palette[16] = {};
                // Either pointer is null until set_picture gives one; zeros then take its place.
                if (!write_png(c.path.c_str(), pixels_ ? pixels_ : black,
                               palette_ ? palette_ : no_palette)) {
                    std::fprintf(stderr, "replay: line %d: cannot write the screenshot %s\n",
                                 c.line, printable_text(c.path).c_str());
                    throw HostExit{2};
                }
                continue;
            }
            case ReplayOp::request:
                sink.on_request(c.quit ? HostRequest::quit : HostRequest::help);
                return Step::delivered;
            case ReplayOp::wait:
                // Storing 0 - 1 would leave the count at -1, and finished(), which tests for 0,
                // would stay false.
                if (c.ticks == 0) continue;
                // This call is already the first tick: wait 3 leaves 2, the next two pointer or
                // key waits bring it to 0, and the one after takes the next command.
                wait_ticks_ = c.ticks - 1;
                return Step::tick;
            case ReplayOp::click:
            case ReplayOp::key: {
                bool is_click = c.op == ReplayOp::click;
                // Return, Space and Escape at a wait for a click press what the screen names, as
                // the keys do in the window; where it names nothing they do nothing.
                const bool names_target =
                    c.character == 13 || c.character == 32 || c.character == kEscapeCharacter;
                if (!is_click && kind == WaitKind::pointer && names_target) {
                    const int index =
                        GoOnKeys::target_of(c.character == kEscapeCharacter ? GoOnKeys::Key::leave
                                                                            : GoOnKeys::Key::go_on,
                                            request);
                    if (index < 0) return Step::tick;
                    GoOnKeys::press_target(request, index, held_, sink);
                    return Step::delivered;
                }
                // A click fits only a pointer wait and a key only a key wait. RETURN, SPACE and
                // ESCAPE at a pointer wait have returned above.
                if (is_click != (kind == WaitKind::pointer)) {
                    bool wants_key = kind == WaitKind::key;
                    std::fprintf(
                        stderr, "replay: line %d: the game waits for %s but the script has %s\n",
                        c.line, wants_key ? "a key" : "a click", wants_key ? "a click" : "a key");
                    throw HostExit{2};
                }
                // ESCAPE types nothing: while the game waits for a key it does nothing, as in the
                // window.
                if (!is_click && kind == WaitKind::key && c.character == kEscapeCharacter)
                    return Step::tick;
                if (!is_click && !request.accepts(c.character)) {
                    char wanted[160];
                    char buffer[2];
                    const char* word = replay_key_word(c.character, buffer);
                    std::fprintf(
                        stderr,
                        "replay: line %d: the game waits for %s but the script has key %s\n",
                        c.line, describe_key_wait(request.accepted, wanted, sizeof wanted),
                        word ? word : "?");
                    throw HostExit{2};
                }
                if (is_click)
                    held_.press_button(c.x, c.y, sink);
                else
                    held_.press_key(c.scan_code, sink);
                return Step::delivered;
            }
        }
    }
    return Step::used_up;
}

}  // namespace tl
