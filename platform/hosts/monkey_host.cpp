#include "platform/hosts/monkey_host.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/hosts/file_io.hpp"
#include "platform/hosts/go_on_keys.hpp"
#include "platform/hosts/replay_script.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"

namespace tl {
namespace {

// Log entries: bit 31 set for a key (the character in the low byte), bit 30 for a request (0 the
// help, 1 the close), else a click with x in bits 8..16 and y in bits 0..7.
constexpr uint32_t kKeyEntry = 0x80000000u;
constexpr uint32_t kRequestEntry = 0x40000000u;

uint32_t click_entry(int x, int y) {
    return static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
}

// Characters the monkey types: every key of the table that gives one, Return and Backspace too.
struct KeyChoice {
    uint8_t scan[128];
    int count = 0;
};

KeyChoice make_key_choice() {
    KeyChoice k;
    for (int s = 0; s < 128; ++s)
        if (key_table[s] != 0) k.scan[k.count++] = static_cast<uint8_t>(s);
    return k;
}

const KeyChoice kKeys = make_key_choice();

void write_line(int fd, const char* text) {
    write_all(fd, text, std::strlen(text));
    write_all(fd, "\n", 1);
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

}  // namespace

MonkeyHost::MonkeyHost(const char* disk_folder, const MonkeyOptions& options)
    : options_(options),
      random_state_(options.seed),
      log_(new uint32_t[options.log_capacity > 0 ? options.log_capacity : 1]),
      screen_set_(new uint64_t[kScreenSlots]()) {
    std::snprintf(disk_folder_, sizeof disk_folder_, "%s", disk_folder ? disk_folder : ".");
    size_t n = std::strlen(disk_folder_);
    while (n > 1 && disk_folder_[n - 1] == '/') disk_folder_[--n] = '\0';
    store_.set_folder(disk_folder_);
    const auto seed = static_cast<unsigned long long>(options.seed);
    if (options.script_path && options.script_path[0]) {
        std::snprintf(script_path_, sizeof script_path_, "%s", options.script_path);
    } else if (options.findings_folder && options.findings_folder[0]) {
        std::snprintf(script_path_, sizeof script_path_, "%s/monkey-%llu.txt",
                      options.findings_folder, seed);
    } else {
        // The shared temporary folder: a name of its own, made afresh, so that nothing another
        // run or another user left there is written through.
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(script_path_, sizeof script_path_, "%s/monkey-%llu-XXXXXX.txt",
                      tmp && tmp[0] == '/' ? tmp : "/tmp", seed);
        unique_name_ = true;
    }
    options_.script_path = script_path_;
    options_.findings_folder = nullptr;
}

MonkeyHost::~MonkeyHost() = default;

// splitmix64: a full-period 64-bit generator with well-mixed output from any seed, 0 included.
uint64_t MonkeyHost::next_random() {
    uint64_t z = (random_state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t MonkeyHost::below(uint32_t n) {
    return n == 0 ? 0 : static_cast<uint32_t>((next_random() >> 32) * n >> 32);
}

unsigned MonkeyHost::saves() const {
    return options_.watch.saves_written ? options_.watch.saves_written() : 0;
}

unsigned MonkeyHost::loads() const {
    return options_.watch.loads_done ? options_.watch.loads_done() : 0;
}

void MonkeyHost::present(const uint8_t*, const uint16_t*) {}

void MonkeyHost::tick(InputSink& sink) {
    ++ticks_;
    if (++ticks_since_input_ > options_.hang_ticks) {
        char what[96];
        std::snprintf(what, sizeof what, "the game passed %llu ticks without asking for input",
                      static_cast<unsigned long long>(options_.hang_ticks));
        report(what);
    }
    sink.on_tick();
}

// Held presses are let go by the replay player's rules, so that the written script repeats this
// run.
void MonkeyHost::wait(const WaitRequest& request, InputSink& sink) {
    if (held_.release(request, sink)) return;
    switch (request.kind) {
        case WaitKind::tick:
        case WaitKind::release:
            tick(sink);
            return;
        case WaitKind::pointer:
        case WaitKind::key:
            input_wait(request, sink);
            return;
    }
    tick(sink);
}

void MonkeyHost::input_wait(const WaitRequest& request, InputSink& sink) {
    if (inputs_ == 0) {
        first_input_(0);
        // The counters run for the whole program; a run reports its own share.
        first_saves_ = saves();
        first_loads_ = last_loads_ = loads();
    }
    ticks_since_input_ = 0;
    before_check_(inputs_);
    const MonkeyWatch& watch = options_.watch;
    // Before the start-up has finished the world is still being completed or loaded.
    char finding[160];
    if (watch.game_running && watch.game_running() && watch.find_fault &&
        watch.find_fault(finding, sizeof finding))
        report(finding);
    observe_calendar();
    if (request.kind == WaitKind::pointer) observe_screen(request);
    if (inputs_ >= options_.inputs) finish();
    if (request.kind == WaitKind::pointer && request.screen == WaitScreen::quit_question) {
        answer_question(request, sink);
    } else if (request.kind == WaitKind::pointer) {
        if (!request_now(sink, 150, true)) {
            // One time in ten a key that names its target, else a click.
            const uint32_t r = below(30);
            if (r < 3)
                press_target_key(r == 0 ? 13 : r == 1 ? 32 : kEscapeCharacter, request, sink);
            else
                click(request, sink);
        }
    } else if (!request_now(sink, 200, false)) {
        press_key(request, sink);
    }
    ++inputs_;
}

bool MonkeyHost::request_now(InputSink& sink, uint32_t one_in, bool help) {
    const uint32_t r = below(one_in);
    if (r == 0 && help) {
        log(kRequestEntry);
        ++helps_;
        sink.on_request(HostRequest::help);
        return true;
    }
    // A close the game would not ask about ends the program, and the run with it.
    if (r == 1 && sink.quit_needs_asking()) {
        log(kRequestEntry | 1);
        ++questions_;
        sink.on_request(HostRequest::quit);
        return true;
    }
    return false;
}

void MonkeyHost::press_target_key(uint8_t character, const WaitRequest& request, InputSink& sink) {
    log(kKeyEntry | character);
    const int index = GoOnKeys::target_of(
        character == kEscapeCharacter ? GoOnKeys::Key::leave : GoOnKeys::Key::go_on, request);
    // Where the screen names nothing the key does nothing: a tick passes, as in a replay.
    if (index < 0) {
        tick(sink);
        return;
    }
    GoOnKeys::press_target(request, index, held_, sink);
}

void MonkeyHost::answer_question(const WaitRequest& request, InputSink& sink) {
    const int no = request.leave, yes = request.go_on;
    const uint32_t r = below(4);
    if (r == 0 || no < 0 || yes < 0) {
        // A click anywhere but on yes.
        const PointerTarget* t = yes >= 0 ? &request.targets[yes] : nullptr;
        int x = 0, y = 0;
        do {
            x = static_cast<int>(below(kScreenWidth));
            y = static_cast<int>(below(kScreenHeight));
        } while (t != nullptr && x >= t->x && x < t->x + t->width && y >= t->y &&
                 y < t->y + t->height);
        log(click_entry(x, y));
        held_.press_button(x, y, sink);
        return;
    }
    if (r == 1) {
        press_target_key(kEscapeCharacter, request, sink);
        return;
    }
    const PointerTarget& t = request.targets[no];
    const int x = t.x + static_cast<int>(below(static_cast<uint32_t>(t.width)));
    const int y = t.y + static_cast<int>(below(static_cast<uint32_t>(t.height)));
    log(click_entry(x, y));
    held_.press_button(x, y, sink);
}

void MonkeyHost::observe_screen(const WaitRequest& request) {
    uint64_t h = 0x6a09e667f3bcc908ull;
    for (const char* p = loaded_picture_name; *p; ++p) h = mix(h, static_cast<uint8_t>(*p));
    h = mix(h, static_cast<uint64_t>(request.target_count));
    for (int i = 0; i < request.target_count && request.targets; ++i) {
        const PointerTarget& t = request.targets[i];
        h = mix(h, static_cast<uint16_t>(t.x) |
                       static_cast<uint64_t>(static_cast<uint16_t>(t.y)) << 16 |
                       static_cast<uint64_t>(static_cast<uint16_t>(t.width)) << 32 |
                       static_cast<uint64_t>(static_cast<uint16_t>(t.height)) << 48);
    }
    if (h == 0) h = 1;
    // A full set stops counting rather than growing.
    if (screens_ >= kScreenSlots / 2) return;
    for (unsigned i = static_cast<unsigned>(h) & (kScreenSlots - 1);;
         i = (i + 1) & (kScreenSlots - 1)) {
        if (screen_set_[i] == h) return;
        if (screen_set_[i] == 0) {
            screen_set_[i] = h;
            ++screens_;
            return;
        }
    }
}

// Day passes and season ends, from the calendar bytes as seen at each input. A load moves the
// calendar without a day passing, so after one the count starts again from what was loaded.
void MonkeyHost::observe_calendar() {
    if (!options_.watch.calendar) return;
    int week = 0, day = 0;
    options_.watch.calendar(&week, &day);
    const unsigned loads = this->loads();
    const bool valid = day >= 1 && day <= 7 && week <= 40;
    if (!valid || loads != last_loads_ || !calendar_seen_) {
        calendar_seen_ = valid;
        last_loads_ = loads;
        last_week_ = week;
        last_day_ = day;
        return;
    }
    const int before = last_week_ * 7 + last_day_ - 1;
    const int now = week * 7 + day - 1;
    if (now > before) {
        days_ += static_cast<unsigned>(now - before);
        // Week 40 is seen only while the season's end runs: that is the end observed.
        if (week == 40 && last_week_ < 40) ++seasons_;
    } else if (now < before) {
        days_ += static_cast<unsigned>(now + 40 * 7 - (before < 40 * 7 ? before : 40 * 7));
        if (last_week_ < 40) ++seasons_;
    }
    last_week_ = week;
    last_day_ = day;
}

void MonkeyHost::click(const WaitRequest& request, InputSink& sink) {
    int x, y;
    const bool anywhere = request.target_count <= 0 || request.targets == nullptr || below(10) == 0;
    int preferred = -1;
    if (!anywhere && options_.watch.preferred_target)
        preferred = options_.watch.preferred_target(request);
    if (preferred >= request.target_count) preferred = -1;
    if (anywhere) {
        x = static_cast<int>(below(kScreenWidth));
        y = static_cast<int>(below(kScreenHeight));
    } else {
        const int pick = preferred >= 0 && below(2) == 0
                             ? preferred
                             : static_cast<int>(below(static_cast<uint32_t>(request.target_count)));
        const PointerTarget& t = request.targets[pick];
        x = t.x + static_cast<int>(below(t.width > 0 ? static_cast<uint32_t>(t.width) : 1));
        y = t.y + static_cast<int>(below(t.height > 0 ? static_cast<uint32_t>(t.height) : 1));
        x = x < 0 ? 0 : (x >= kScreenWidth ? kScreenWidth - 1 : x);
        y = y < 0 ? 0 : (y >= kScreenHeight ? kScreenHeight - 1 : y);
    }
    log(click_entry(x, y));
    held_.press_button(x, y, sink);
}

void MonkeyHost::press_key(const WaitRequest& request, InputSink& sink) {
    uint8_t scan;
    if (request.accepted != nullptr) {
        // A wait that names its characters gets one of them: the others would only be ignored.
        uint8_t typable[128];
        uint32_t n = 0;
        for (const char* p = request.accepted; *p != '\0' && n < sizeof typable; ++p)
            if (const uint8_t s = scan_code_for(*p); s != 0) typable[n++] = s;
        if (n == 0) {
            char wanted[160], what[200];
            std::snprintf(what, sizeof what, "the game waits for %s, which no key types",
                          describe_key_wait(request.accepted, wanted, sizeof wanted));
            report(what);
        }
        scan = typable[below(n)];
        log(kKeyEntry | key_table[scan]);
        held_.press_key(scan, sink);
        return;
    }
    // Return often enough that a name or an amount is finished after a few characters.
    uint32_t r = below(20);
    if (r < 5)
        scan = scan_code_for(13);
    else if (r == 5)
        scan = scan_code_for(8);
    else
        scan = kKeys.scan[below(static_cast<uint32_t>(kKeys.count))];
    log(kKeyEntry | key_table[scan]);
    held_.press_key(scan, sink);
}

void MonkeyHost::log(uint32_t entry) {
    if (logged_ < options_.log_capacity) log_[logged_++] = entry;
}

// The longest line is "click 319 199", the first line at most 400 bytes.
static_assert(MonkeyOptions{}.log_capacity * 14 + 400 <= kMaxReplayScriptBytes,
              "a script of the default log must stay readable");

bool MonkeyHost::write_script() {
    const int fd =
        unique_name_
            ? ::mkstemps(script_path_, 4)
            : ::open(script_path_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    char line[400];
    if (logged_ < inputs_)
        std::snprintf(line, sizeof line, "# %s (only the first %llu of %llu inputs are logged)",
                      finding_, static_cast<unsigned long long>(logged_),
                      static_cast<unsigned long long>(inputs_));
    else
        std::snprintf(line, sizeof line, "# %s", finding_);
    write_line(fd, line);
    auto& block = script_block_;
    size_t used = 0;
    for (uint64_t i = 0; i < logged_; ++i) {
        const uint32_t e = log_[i];
        int n;
        if (e & kRequestEntry) {
            n = std::snprintf(block + used, sizeof block - used, "%s\n",
                              (e & 1u) ? "close" : "key F1");
        } else if (e & kKeyEntry) {
            char buffer[2];
            const char* word = replay_key_word(static_cast<uint8_t>(e & 0xFF), buffer);
            n = std::snprintf(block + used, sizeof block - used, "key %s\n", word ? word : "?");
        } else {
            n = std::snprintf(block + used, sizeof block - used, "click %u %u\n", (e >> 8) & 0x1FF,
                              e & 0xFF);
        }
        used += static_cast<size_t>(n);
        if (sizeof block - used < 32) {
            write_all(fd, block, used);
            used = 0;
        }
    }
    write_all(fd, block, used);
    return ::close(fd) == 0;
}

void MonkeyHost::report(const char* what) {
    std::snprintf(finding_, sizeof finding_, "monkey: seed %llu: input %llu: %s",
                  static_cast<unsigned long long>(options_.seed),
                  static_cast<unsigned long long>(inputs_), what);
    write_line(2, finding_);
    if (!write_script()) {
        char line[4200];
        std::snprintf(line, sizeof line, "monkey: cannot write the script %s: %s", script_path_,
                      std::strerror(errno));
        write_line(2, line);
    } else {
        char line[4200];
        std::snprintf(line, sizeof line, "monkey: the inputs that lead there are in %s",
                      script_path_);
        write_line(2, line);
    }
    exit_(inputs_);
    throw HostExit{3};
}

void MonkeyHost::finish() {
    std::snprintf(
        summary_, sizeof summary_,
        "monkey: seed %llu: %llu inputs, %u screens, %u days, %u seasons, %u saves, %u loads, "
        "%u helps, %u questions",
        static_cast<unsigned long long>(options_.seed), static_cast<unsigned long long>(inputs_),
        screens_, days_, seasons_, saves() - first_saves_, loads() - first_loads_, helps_,
        questions_);
    write_line(1, summary_);
    exit_(inputs_);
    throw HostExit{0};
}

}  // namespace tl
