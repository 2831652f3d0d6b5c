// The monkey: a host that plays the game through its real screens with nobody at the keyboard.
//
// At every pointer wait it usually clicks a point inside one of the rectangles the screen offers,
// now and then anywhere on the screen, and now and then presses Return, Space or Escape (the keys
// that press what the screen names as going on or leaving); at every key wait it presses a random
// key of the key table, a Return one time in four, now and then Backspace, or, when the wait names
// the characters it accepts, one of those; tick waits pass one tick. Now and then it asks for the
// help (F1) at a wait for a click, and closes the game at either kind of wait where the game would
// ask first; at the
// question it answers no, by a click or Escape, or clicks beside the answers, and never closes
// twice or answers yes, which would end its run. Its choices come
// from a generator of its own, seeded by the caller, so a seed always gives the same run and the
// game's random source is never touched.
//
// Before every input, from the first main menu on (until then the state is still being set up), it
// has the whole game checked through the watch the program gives it (the host itself knows nothing
// of the game). The first finding, or a game that
// lets 2,000,000 ticks pass without asking for input, is printed as
//   monkey: seed S: input I: <finding>
// the inputs given so far are written as a replay script that the headless host repeats exactly,
// its name is printed, and the host throws HostExit{3}. The script is "monkey-S.txt" in the
// findings folder when one is given, else a new file "monkey-S-XXXXXX.txt" in $TMPDIR (or /tmp):
// never the working folder. After the requested number of inputs it prints one summary line on
// stdout and throws HostExit{0}.
//
// Everything it needs is allocated by the constructor; the waits allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/host.hpp"
#include "platform/hosts/held_input.hpp"
#include "platform/hosts/posix_store.hpp"

namespace tl {

// What the monkey may learn of the game it plays; app/main.cpp wires these to the game. Any may be
// null: that part is then not watched.
struct MonkeyWatch {
    // True once the start-up has finished: from then on the world holds a whole game to check.
    bool (*game_running)() = nullptr;
    // The strict check of the whole game: writes the first finding into `text` (at most `size`
    // bytes, NUL-ended) and returns true, or returns false when there is none.
    bool (*find_fault)(char* text, size_t size) = nullptr;
    // The calendar (week 0..40, day 1..7), to count day passes and season ends.
    void (*calendar)(int* week, int* day) = nullptr;
    // The index of the offered rectangle that moves the game on (the day button, a notice's
    // continue), or -1. The monkey clicks it at half of the waits where there is one, so that its
    // runs reach the later weeks and the season's end; every other rectangle stays possible.
    int (*preferred_target)(const WaitRequest& request) = nullptr;
    // Save sets written and sets loaded since the program started.
    unsigned (*saves_written)() = nullptr;
    unsigned (*loads_done)() = nullptr;
};

struct MonkeyOptions {
    MonkeyWatch watch;
    uint64_t seed = 0;
    uint64_t inputs = 10000;
    // Inputs remembered for the script; later ones are counted but not written. The default keeps
    // the script within what the replay reader takes.
    uint64_t log_capacity = 500000;
    // Ticks in a row without an input wait that count as a hang.
    uint64_t hang_ticks = 2000000;
    // Where the script goes on a finding: this file (tests), else "monkey-SEED.txt" in
    // `findings_folder`, else a new "monkey-SEED-XXXXXX.txt" in $TMPDIR or /tmp.
    const char* script_path = nullptr;
    const char* findings_folder = nullptr;
};

class MonkeyHost : public Host {
  public:
    using Hook = void (*)(void* context, uint64_t input);

    MonkeyHost(const char* disk_folder, const MonkeyOptions& options);
    ~MonkeyHost() override;
    MonkeyHost(const MonkeyHost&) = delete;
    MonkeyHost& operator=(const MonkeyHost&) = delete;

    // Called at the first input wait, before anything else happens there (the end of start-up).
    void on_first_input(Hook hook, void* context) { first_input_ = {hook, context}; }
    // Called at every input wait before the state is checked, with the number of inputs given so
    // far (tests plant faults from here).
    void on_before_check(Hook hook, void* context) { before_check_ = {hook, context}; }
    // Called just before the host throws to end the run, with the number of inputs given.
    void on_exit(Hook hook, void* context) { exit_ = {hook, context}; }

    void present(const uint8_t* pixels, const uint16_t* palette) override;
    void wait(const WaitRequest& request, InputSink& sink) override;
    const char* disk_folder() const override { return disk_folder_; }
    PosixStore& store() override { return store_; }
    bool mouse_present() const override { return true; }

    uint64_t inputs() const { return inputs_; }
    unsigned screens() const { return screens_; }
    unsigned days() const { return days_; }
    unsigned seasons() const { return seasons_; }
    uint64_t ticks() const { return ticks_; }
    // The summary line (without the newline); valid once the run has ended normally.
    const char* summary() const { return summary_; }
    // The finding line (without the newline) once one was reported, else "".
    const char* finding() const { return finding_; }

  private:
    struct HookSlot {
        Hook fn = nullptr;
        void* context = nullptr;
        void operator()(uint64_t input) const {
            if (fn) fn(context, input);
        }
    };

    uint64_t next_random();
    uint32_t below(uint32_t n);
    void tick(InputSink& sink);
    void input_wait(const WaitRequest& request, InputSink& sink);
    void observe_screen(const WaitRequest& request);
    void observe_calendar();
    void click(const WaitRequest& request, InputSink& sink);
    void press_key(const WaitRequest& request, InputSink& sink);
    // Now and then F1 (with `help`) or a close (where the game would ask first); false when it made
    // neither.
    bool request_now(InputSink& sink, uint32_t one_in, bool help);
    // Return, Space or Escape at a wait for a click.
    void press_target_key(uint8_t character, const WaitRequest& request, InputSink& sink);
    void answer_question(const WaitRequest& request, InputSink& sink);
    void log(uint32_t entry);
    [[noreturn]] void report(const char* what);
    [[noreturn]] void finish();
    bool write_script();

    char disk_folder_[4096] = {};
    PosixStore store_;
    char script_path_[4096] = {};
    bool unique_name_ = false;  // script_path_ is a mkstemps pattern, filled in when written
    MonkeyOptions options_;
    uint64_t random_state_;

    HookSlot first_input_, before_check_, exit_;

    uint64_t inputs_ = 0;
    uint64_t ticks_ = 0;
    uint64_t ticks_since_input_ = 0;
    HeldInput held_;

    std::unique_ptr<uint32_t[]> log_;
    uint64_t logged_ = 0;

    // Distinct screens: an open-addressed set of signatures (0 marks a free slot).
    static constexpr unsigned kScreenSlots = 1u << 14;
    std::unique_ptr<uint64_t[]> screen_set_;
    unsigned screens_ = 0;

    // The calendar as last seen, to count day passes and season ends.
    bool calendar_seen_ = false;
    int last_week_ = 0, last_day_ = 0;
    unsigned saves() const;
    unsigned loads() const;
    unsigned last_loads_ = 0;
    unsigned first_saves_ = 0, first_loads_ = 0;
    unsigned days_ = 0;
    unsigned seasons_ = 0;
    unsigned helps_ = 0;      // F1 pressed
    unsigned questions_ = 0;  // closes the game asked about

    char summary_[200] = {};
    char finding_[200] = {};
    // The script is written from here in blocks: a run of a million inputs makes some megabytes.
    char script_block_[1 << 16];
};

}  // namespace tl
