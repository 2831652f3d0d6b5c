/*
 * Hands each wait to the replay player, whose answer decides whether input has ended the wait, a
 * tick passes or the run stops. Pictures are copied into the two arrays the player is given at
 * construction, where its screenshots find the latest one. What the game consumes goes the other
 * way, to the recorder and, when asked for, into a list.
 */
#include "platform/hosts/headless_host.hpp"

#include <cstdio>
#include <cstring>
#include <utility>

namespace tl {

HeadlessHost::HeadlessHost(std::string disk_folder) : disk_folder_(std::move(disk_folder)) {
    player_.set_picture(pixels_, palette_);
    while (disk_folder_.size() > 1 && disk_folder_.back() == '/') disk_folder_.pop_back();
    // Set after the stripping, so the store gets the same path as disk_folder() returns: "disk//"
    // becomes "disk", while "/" stays.
    store_.set_folder(disk_folder_);
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::set_script(std::string_view text, std::string* error) {
    std::vector<ReplayCommand> commands;
    std::string message;
    if (!parse_replay_script(text, &commands, &message)) {
        if (error) *error = message;
        return false;
    }
    set_commands(std::move(commands));
    return true;
}

void HeadlessHost::set_commands(std::vector<ReplayCommand> commands) {
    player_.set_commands(std::move(commands));
}

bool HeadlessHost::record_to(const char* path, std::string* error) {
    return recorder_.open(path, error);
}

void HeadlessHost::present(const uint8_t* pixels, const uint16_t* palette) {
    std::memcpy(pixels_, pixels, sizeof pixels_);
    std::memcpy(palette_, palette, sizeof palette_);
    ++presents_;
}

void HeadlessHost::consumed_click(int x, int y) {
    if (keep_consumed_) consumed_.push_back("click " + std::to_string(x) + " " + std::to_string(y));
    recorder_.click(x, y);
}

void HeadlessHost::consumed_key(uint8_t character) {
    if (keep_consumed_) {
        char buffer[2];
        const char* word = replay_key_word(character, buffer);
        consumed_.push_back(std::string("key ") + (word ? word : "?"));
    }
    recorder_.key(character);
}

void HeadlessHost::tick(InputSink& sink) {
    ++ticks_;
    // Counted before the check: with a limit of 100 the 101st tick throws without reaching the
    // sink. Input does not reset the count.
    if (tick_limit_ != 0 && ticks_ > tick_limit_) {
        std::fprintf(stderr, "headless: no input was taken within %llu ticks\n",
                     static_cast<unsigned long long>(tick_limit_));
        throw HostExit{3};
    }
    sink.on_tick();
}

void HeadlessHost::wait(const WaitRequest& request, InputSink& sink) {
    last_wait_ = request.kind;
    if (request.kind == WaitKind::pointer) {
        // Copied because the request's array is the caller's and may not outlive the wait; a null
        // array leaves none, and targets past kMaxTargets are dropped.
        target_count_ = 0;
        for (int i = 0; i < request.target_count && i < kMaxTargets && request.targets; ++i)
            targets_[target_count_++] = request.targets[i];
    }
    switch (player_.step(request, sink)) {
        case ReplayPlayer::Step::delivered:
            return;
        case ReplayPlayer::Step::tick:
            tick(sink);
            return;
        case ReplayPlayer::Step::used_up:
            // Without the exit a tick must still pass, as a wait may not return with nothing
            // delivered.
            if (exit_on_script_end_) throw HostExit{0};
            tick(sink);
            return;
    }
}

}  // namespace tl
