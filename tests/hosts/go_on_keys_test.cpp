// Return, Space and Escape at the waits for a click (platform/hosts/go_on_keys.hpp): what they
// press, how often a held key presses again, where going on by itself stops; and that the screens
// say where the manager is needed.
#include "platform/hosts/go_on_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/headless_host.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// A sink that notes the presses it is given.
class Presses final : public InputSink {
  public:
    void on_tick() override {}
    void on_key(uint8_t, bool) override {}
    void on_typed(uint32_t) override {}
    void on_mouse(int x, int y, unsigned buttons) override {
        if (buttons != 0) at.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    PointerView pointer() const override { return {}; }
    void on_request(HostRequest) override {}
    bool quit_needs_asking() const override { return false; }
    std::vector<std::string> at;
};

const PointerTarget kTargets[] = {{10, 10, 20, 10}, {100, 50, 31, 19}};

WaitRequest pointer_wait(int go_on, int leave, bool asks = false) {
    WaitRequest r;
    r.kind = WaitKind::pointer;
    r.targets = kTargets;
    r.target_count = 2;
    r.go_on = go_on;
    r.leave = leave;
    r.asks = asks;
    return r;
}

// Plays `ticks` ticks, a wait for a click at each, and returns how many presses were made.
int play(GoOnKeys& keys, const WaitRequest& wait, int ticks, Presses& sink) {
    HeldInput held;
    const size_t before = sink.at.size();
    for (int t = 0; t < ticks; ++t) {
        held.release(wait, sink);
        keys.at_wait(wait, held, sink);
        keys.tick();
    }
    return static_cast<int>(sink.at.size() - before);
}

TEST(GoOnKeys, PressTheNamedTargetAtItsMiddleOrNothing) {
    const struct {
        GoOnKeys::Key key;
        int go_on, leave;
        const char* pressed;  // nullptr: nothing
    } cases[] = {
        {GoOnKeys::Key::go_on, 0, 1, "20,15"},  {GoOnKeys::Key::leave, 0, 1, "115,59"},
        {GoOnKeys::Key::go_on, 1, 1, "115,59"}, {GoOnKeys::Key::go_on, -1, 1, nullptr},
        {GoOnKeys::Key::leave, 0, -1, nullptr}, {GoOnKeys::Key::go_on, 2, -1, nullptr},
    };
    for (const auto& c : cases) {
        GoOnKeys keys;
        Presses sink;
        const WaitRequest wait = pointer_wait(c.go_on, c.leave);
        ASSERT_TRUE(keys.down(c.key, false, wait));
        keys.up(c.key);
        play(keys, wait, 20, sink);
        if (c.pressed == nullptr) {
            EXPECT_TRUE(sink.at.empty()) << c.go_on << " " << c.leave;
        } else {
            EXPECT_EQ(sink.at, std::vector<std::string>{c.pressed}) << c.go_on << " " << c.leave;
        }
    }
    // While the game waits for a key the keys type: nothing is taken here.
    GoOnKeys keys;
    WaitRequest typing;
    typing.kind = WaitKind::key;
    EXPECT_FALSE(keys.down(GoOnKeys::Key::go_on, false, typing));
}

// Held down, a key presses at once and then every 8 ticks; let go, it stops. A tap quicker than a
// tick still presses once, at the next wait for a click.
TEST(GoOnKeys, AHeldKeyPressesEveryEightTicks) {
    GoOnKeys keys;
    Presses sink;
    const WaitRequest wait = pointer_wait(0, 1);
    ASSERT_TRUE(keys.down(GoOnKeys::Key::go_on, false, wait));
    EXPECT_EQ(play(keys, wait, 1, sink), 1);
    EXPECT_EQ(play(keys, wait, 7, sink), 0);
    EXPECT_EQ(play(keys, wait, 1, sink), 1);
    EXPECT_EQ(play(keys, wait, 80, sink), 10);
    keys.up(GoOnKeys::Key::go_on);
    EXPECT_EQ(play(keys, wait, 80, sink), 0);

    WaitRequest pause;
    ASSERT_TRUE(keys.down(GoOnKeys::Key::leave, false, pause));
    keys.up(GoOnKeys::Key::leave);
    EXPECT_EQ(play(keys, pause, 5, sink), 0) << "a tick wait presses nothing";
    EXPECT_EQ(play(keys, wait, 5, sink), 1);
    EXPECT_EQ(sink.at.back(), "115,59");
}

// Shift+Return goes on at the same rate until a wait asks the manager something, offers nothing to
// go on to, or waits for a key; any other key or click of his stops it too.
TEST(GoOnKeys, GoingOnByItselfStopsWhereTheManagerIsNeeded) {
    WaitRequest typing;
    typing.kind = WaitKind::key;
    const struct {
        const char* what;
        WaitRequest stop;
        bool interrupt;
    } cases[] = {
        {"a question", pointer_wait(0, 1, true), false},
        {"nothing to go on to", pointer_wait(-1, 1), false},
        {"a wait for a key", typing, false},
        {"a key or a click", pointer_wait(0, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GoOnKeys keys;
        Presses sink;
        const WaitRequest wait = pointer_wait(0, 1);
        ASSERT_TRUE(keys.down(GoOnKeys::Key::go_on, true, wait));
        keys.up(GoOnKeys::Key::go_on);
        EXPECT_EQ(play(keys, wait, 40, sink), 5);
        EXPECT_TRUE(keys.going_by_itself());
        if (c.interrupt) keys.interrupt();
        play(keys, c.stop, 10, sink);
        EXPECT_FALSE(keys.going_by_itself());
        EXPECT_EQ(play(keys, wait, 40, sink), 0);
    }
}

// A host that notes, at every fixtures screen, whether it asks, and whether a match of a manager's
// club is then shown before the menu comes back: the screen asks exactly on the days his club
// plays.
class FixturesWatch : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    struct Day {
        bool asks = false;
        bool managers_match_shown = false;
    };
    std::vector<Day> days;
    bool in_day = false;

    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            if (request.screen == WaitScreen::fixtures) {
                days.push_back({request.asks, false});
                in_day = true;
            } else if (request.screen == WaitScreen::match && in_day) {
                days.back().managers_match_shown = true;
            } else if (request.screen == WaitScreen::main_menu) {
                in_day = false;
            }
        }
        HeadlessHost::wait(request, sink);
    }
};

TEST(GoOnKeys, TheFixturesScreenAsksOnTheDaysAManagersClubPlays) {
    test::reset_all();
    FixturesWatch host("/tmp/touchline-go-on-keys-test");
    host.set_tick_limit(50000000);
    std::string script =
        "click 160 88\nclick 100 148\nkey 1\ntype ANNA\nkey RETURN\nkey L\nkey 2\nclick 150 102\n";
    // Return presses the day button, the fixtures screen's "watch the managers' matches" (so that
    // every match of his club is shown), a match's next and every notice's continue, until an
    // injury leaves the side short (in week 6) and the squad screen keeps it.
    for (int i = 0; i < 600; ++i) script += "key RETURN\n";
    std::string error;
    ASSERT_TRUE(host.set_script(script, &error)) << error;
    EXPECT_EQ(test::run_game_on(host), 0);
    int asked = 0, not_asked = 0;
    for (const FixturesWatch::Day& d : host.days) {
        EXPECT_EQ(d.asks, d.managers_match_shown);
        (d.asks ? asked : not_asked) += 1;
    }
    EXPECT_GE(asked, 5);
    EXPECT_GE(not_asked, 3);
}

}  // namespace
}  // namespace tl
