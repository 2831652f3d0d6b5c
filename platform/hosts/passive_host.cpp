/*
 * Answers the game's waits without a player, one wait per call. Each wait goes first to the held
 * input, then to the tick branch, and only what is left counts as an input and becomes a key or a
 * click. The typing position carries over between key waits until a pointer wait resets it.
 */
#include "platform/hosts/passive_host.hpp"

#include <cstdio>

#include "platform/hosts/replay_script.hpp"
#include "platform/input.hpp"

namespace tl {

PassiveHost::PassiveHost(const char* disk_folder, Chooser chooser) : chooser_(chooser) {
    std::snprintf(disk_folder_, sizeof disk_folder_, "%s", disk_folder ? disk_folder : ".");
    // The store gets the member, not the argument, so a null folder means "." for both.
    store_.set_folder(disk_folder_);
}

void PassiveHost::present(const uint8_t*, const uint16_t*) {
    ++presents_;
}

void PassiveHost::wait(const WaitRequest& request, InputSink& sink) {
    if (held_.release(request, sink)) return;
    if (request.kind == WaitKind::tick || request.kind == WaitKind::release) {
        ++ticks_;
        sink.on_tick();
        return;
    }
    // Tested before counting: with a limit of 5, five inputs are served and the sixth wait throws.
    if (input_limit_ != 0 && inputs_ >= input_limit_) throw HostExit{3};
    ++inputs_;
    if (request.kind == WaitKind::key) {
        // The game ignores what the wait does not accept and asks again: with none of the three
        // characters accepted, typing on would never end.
        if (!request.accepts('A') && !request.accepts('B') && !request.accepts('\r')) {
            char wanted[160];
            std::fprintf(stderr,
                         "passive host: the game waits for %s, and this host types only A, B and "
                         "RETURN\n",
                         describe_key_wait(request.accepted, wanted, sizeof wanted));
            throw HostExit{3};
        }
        const char c = typed_ < 2 ? static_cast<char>('A' + typed_) : '\r';
        // Runs 0, 1, 2, 0, giving A, B, Return, then A for the next field.
        typed_ = typed_ < 2 ? typed_ + 1 : 0;
        held_.press_key(scan_code_for(c), sink);
        return;
    }
    typed_ = 0;
    int pick = -1;
    if (request.targets != nullptr && request.target_count > 0) {
        pick = chooser_ ? chooser_(request) : -1;
        // An index out of range also falls back to the first rectangle, so -1 below means none was
        // offered.
        if (pick < 0 || pick >= request.target_count) pick = 0;
    }
    if (pick < 0) {
        held_.press_button(kScreenWidth / 2, kScreenHeight / 2, sink);
        return;
    }
    const PointerTarget& t = request.targets[pick];
    held_.press_button(t.x + t.width / 2, t.y + t.height / 2, sink);
}

}  // namespace tl
