#include "platform/input.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/print.hpp"
#include "platform/screen.hpp"

namespace tl {
namespace {

// A host that plays queued events, one per wait, and lets a tick pass when the queue is empty.
class StepHost : public Host {
  public:
    using Step = std::function<void(InputSink&)>;
    std::deque<Step> steps;
    std::vector<WaitKind> waits;
    std::vector<std::string> accepted;  // per key wait: what it accepts, "" for any key
    std::vector<PointerTarget> last_targets;
    WaitRequest last_pointer;  // the last pointer wait's names (its targets are in last_targets)
    std::vector<std::string> consumed;

    void present(const uint8_t*, const uint16_t*) override {}
    void wait(const WaitRequest& request, InputSink& sink) override {
        waits.push_back(request.kind);
        if (request.kind == WaitKind::key)
            accepted.push_back(request.accepted ? request.accepted : "");
        if (request.kind == WaitKind::pointer) {
            last_targets.assign(request.targets, request.targets + request.target_count);
            last_pointer = request;
        }
        if (request.kind != WaitKind::pointer && (request.go_on != -1 || request.leave != -1))
            throw HostExit{98};                        // only a pointer wait names targets
        if (waits.size() > 10000) throw HostExit{99};  // a test that would hang fails instead
        if (steps.empty()) {
            sink.on_tick();
            return;
        }
        Step s = steps.front();
        steps.pop_front();
        s(sink);
    }
    void consumed_click(int x, int y) override {
        consumed.push_back("click " + std::to_string(x) + " " + std::to_string(y));
    }
    void consumed_key(uint8_t c) override { consumed.push_back(std::string("key ") + char(c)); }
    const char* disk_folder() const override { return "/tmp"; }
    bool mouse_present() const override { return true; }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_input();
        set_host(&host_);
        set_pointer_handling(true);
        set_mouse_present(true);
    }
    void TearDown() override { set_host(nullptr); }
    // Puts the pointer at (x, y) with the button held or not, as the mouse would.
    void mouse(int x, int y, unsigned buttons) { input_sink().on_mouse(x, y, buttons); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) input_sink().on_tick();
    }
    StepHost host_;
};

TEST_F(InputTest, PointerInHasStrictEdges) {
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 30, false}, {11, 30, true}, {39, 30, true}, {40, 30, false},
        {20, 20, false}, {20, 21, true}, {20, 59, true}, {20, 60, false},
    };
    for (const Case& c : cases) {
        mouse(c.x, c.y, 1);
        EXPECT_EQ(pointer_in(10, 20, 30, 40), c.inside) << c.x << "," << c.y;
        mouse(c.x, c.y, 0);
        EXPECT_FALSE(pointer_in(10, 20, 30, 40)) << "no button at " << c.x << "," << c.y;
    }
}

TEST_F(InputTest, HotSpotListsTakeTheFirstHitAndEndAtNegativeX) {
    const HotSpot big_first[] = {{0, 0, 100, 100, 1}, {10, 10, 20, 20, 2}, {-1, 0, 0, 0, 0}};
    const HotSpot small_first[] = {{10, 10, 20, 20, 2}, {0, 0, 100, 100, 1}, {-1, 0, 0, 0, 0}};
    // The record after the end marker would hit; it must never be read.
    const HotSpot empty[] = {{-1, 0, 0, 0, 0}, {0, 0, 320, 200, 7}};
    struct Case {
        const HotSpot* list;
        int x, y, code;
    } cases[] = {
        {big_first, 15, 15, 1},   {small_first, 15, 15, 2}, {small_first, 50, 50, 1},
        {small_first, 10, 15, 1}, {empty, 15, 15, 0},       {big_first, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mouse(c.x, c.y, 1);
        EXPECT_EQ(hot_spot_hit(c.list, {}), c.code) << c.x << "," << c.y;
        mouse(c.x, c.y, 0);
    }
}

TEST_F(InputTest, RowEdges) {
    const RowList rows{10, 50, 100, 10, 3};
    struct Case {
        int x, y, row;
    } cases[] = {
        {50, 49, 0}, {50, 50, 1}, {50, 58, 1}, {50, 59, 0},  {50, 60, 2},  {50, 78, 3},
        {50, 79, 0}, {10, 55, 0}, {11, 55, 1}, {109, 55, 1}, {110, 55, 0},
    };
    for (const Case& c : cases) {
        mouse(c.x, c.y, 1);
        EXPECT_EQ(row_hit(rows, {}), c.row) << c.x << "," << c.y;
        mouse(c.x, c.y, 0);
    }
    mouse(50, 55, 0);
    EXPECT_EQ(row_hit(rows, {}), 0);
    ASSERT_EQ(host_.last_targets.size(), 3u);
    EXPECT_EQ(host_.last_targets[2].y, 70);
    EXPECT_EQ(host_.last_targets[2].height, 9);
    EXPECT_EQ(host_.last_targets[2].x, 11);
    EXPECT_EQ(host_.last_targets[2].width, 99);
}

TEST_F(InputTest, RowsAndHotSpotsPolledTogetherOfferBothInOneWait) {
    const RowList rows{10, 50, 100, 10, 3};
    const HotSpot bar[] = {{200, 180, 30, 16, 99}, {-1, 0, 0, 0, 0}};
    EXPECT_EQ(row_or_hot_spot_hit(rows, bar, {}), 0);
    ASSERT_EQ(host_.waits, std::vector<WaitKind>{WaitKind::pointer});
    // One wait offers the three rows and the bar, so a player (or the monkey) can pick either.
    ASSERT_EQ(host_.last_targets.size(), 4u);
    EXPECT_EQ(host_.last_targets[3].x, 201);
    EXPECT_EQ(host_.last_targets[3].y, 181);

    host_.steps.push_back([](InputSink& s) { s.on_mouse(210, 190, 1); });
    EXPECT_EQ(row_or_hot_spot_hit(rows, bar, {}), 99);
    mouse(210, 190, 0);
    host_.steps.push_back([](InputSink& s) { s.on_mouse(50, 61, 1); });
    EXPECT_EQ(row_or_hot_spot_hit(rows, bar, {}), 2);
    EXPECT_EQ(host_.waits.size(), 3u);
    EXPECT_EQ(host_.consumed, (std::vector<std::string>{"click 210 190", "click 50 61"}));
}

// The screen names codes; the host is told where they stand among the targets offered, which skip
// what nothing can hit and stop when the targets are full.
TEST_F(InputTest, TheNamedCodesAreHandedOnAsTheIndicesOfTheirTargets) {
    const HotSpot bar[] = {{40, 40, 20, 20, 5},
                           {70, 40, 1, 20, 6},
                           {100, 40, 20, 20, 7},
                           {130, 40, 20, 20, 7},
                           {-1, 0, 0, 0, 0}};
    const HotSpot leave_bar[] = {{292, 182, 24, 16, 199}, {-1, 0, 0, 0, 0}};
    const RowList rows{10, 50, 100, 10, 3};
    const RowList many{0, 0, 2, 2, 130};  // more rows than a wait offers
    enum Poll { spots, row_list, rows_and_bar, many_rows_and_bar };
    struct Case {
        const char* what;
        Poll poll;
        WaitNames names;
        int go_on, leave;
    };
    // clang-format off
    const Case cases[] = {
        {"hot spots",                       spots,             {WaitScreen::bank, 5, 7},           0,  1},
        {"behind a spot too thin to offer", spots,             {WaitScreen::bank, 7, 5},           1,  0},
        {"codes not offered",               spots,             {WaitScreen::bank, 6, 8},          -1, -1},
        {"none named",                      spots,             {WaitScreen::bank, 0, 0},          -1, -1},
        {"rows by number",                  row_list,          {WaitScreen::choose_club, 3, 1},    2,  0},
        {"the bar after the rows",          rows_and_bar,      {WaitScreen::squad, 7, 2},          4,  1},
        {"a bar beyond the full targets",   many_rows_and_bar, {WaitScreen::league_table, 199, 128}, -1, 127},
    };
    // clang-format on
    for (const Case& c : cases) {
        switch (c.poll) {
            case spots:
                hot_spot_hit(bar, c.names);
                break;
            case row_list:
                row_hit(rows, c.names);
                break;
            case rows_and_bar:
                row_or_hot_spot_hit(rows, bar, c.names);
                break;
            case many_rows_and_bar:
                row_or_hot_spot_hit(many, leave_bar, c.names);
                break;
        }
        EXPECT_EQ(host_.last_pointer.screen, c.names.screen) << c.what;
        EXPECT_EQ(host_.last_pointer.go_on, c.go_on) << c.what;
        EXPECT_EQ(host_.last_pointer.leave, c.leave) << c.what;
    }
    // A click anywhere: the whole screen is the one target, and it goes on.
    host_.steps.push_back([](InputSink& s) { s.on_mouse(5, 5, 1); });
    wait_click(WaitScreen::game_over);
    EXPECT_EQ(host_.last_pointer.screen, WaitScreen::game_over);
    EXPECT_EQ(host_.last_pointer.go_on, 0);
    EXPECT_EQ(host_.last_pointer.leave, -1);
    ASSERT_EQ(host_.last_targets.size(), 1u);
    EXPECT_EQ(host_.last_targets[0].width, 320);
}

TEST_F(InputTest, PollsPumpOncePerCallAndSeeAPressArrivingThen) {
    const HotSpot list[] = {{40, 40, 20, 20, 5}, {-1, 0, 0, 0, 0}};
    EXPECT_EQ(hot_spot_hit(list, {}), 0);
    ASSERT_EQ(host_.waits, std::vector<WaitKind>{WaitKind::pointer});
    ASSERT_EQ(host_.last_targets.size(), 1u);
    EXPECT_EQ(host_.last_targets[0].x, 41);

    // A press dragged onto the spot counts when the pointer arrives.
    host_.steps.push_back([](InputSink& s) { s.on_mouse(10, 10, 1); });
    host_.steps.push_back([](InputSink& s) { s.on_mouse(45, 45, 1); });
    EXPECT_EQ(hot_spot_hit(list, {}), 0);
    EXPECT_EQ(hot_spot_hit(list, {}), 5);
    EXPECT_EQ(host_.waits.size(), 3u);
    // Polling the same held press again does not record it again.
    EXPECT_EQ(hot_spot_hit(list, {}), 5);
    EXPECT_EQ(host_.consumed, std::vector<std::string>{"click 45 45"});
    host_.steps.push_back([](InputSink& s) { s.on_mouse(45, 45, 0); });
    wait_release();
    EXPECT_EQ(host_.waits.back(), WaitKind::release);
    host_.steps.push_back([](InputSink& s) { s.on_mouse(46, 45, 1); });
    EXPECT_EQ(hot_spot_hit(list, {}), 5);
    EXPECT_EQ(host_.consumed.size(), 2u);
}

TEST_F(InputTest, WaitClickReturnsWhileHeld) {
    const HotSpot list[] = {{40, 40, 20, 20, 5}, {-1, 0, 0, 0, 0}};
    mouse(45, 45, 1);
    host_.steps.push_back([](InputSink& s) { s.on_mouse(45, 45, 0); });
    host_.steps.push_back([](InputSink& s) { s.on_tick(); });
    host_.steps.push_back([](InputSink& s) { s.on_mouse(45, 45, 1); });
    wait_click(WaitScreen::unnamed);
    EXPECT_EQ(host_.waits,
              (std::vector<WaitKind>{WaitKind::release, WaitKind::pointer, WaitKind::pointer}));
    EXPECT_NE(pointer_buttons, 0);
    size_t waits = host_.waits.size();
    EXPECT_EQ(hot_spot_hit(list, {}), 5);
    EXPECT_EQ(host_.waits.size(), waits);  // seen without another pump
    EXPECT_EQ(host_.consumed, std::vector<std::string>{"click 45 45"});
}

TEST_F(InputTest, MouseKeysMoveSlowlyForNineTicksThenFastToTheEdge) {
    set_mouse_present(false);
    input_sink().on_key(0x4D, true);  // Right arrow
    ticks(9);
    EXPECT_EQ(pointer_x, 9);
    ticks(1);
    EXPECT_EQ(pointer_x, 12);
    ticks(200);
    EXPECT_EQ(pointer_x, 318);
    EXPECT_EQ(pointer_y, 0);
    input_sink().on_key(0x4D, false);
    ticks(1);
    EXPECT_EQ(held_ticks, 0);
    // Down from the top: 9 slow steps, then 3-pixel steps that stop below the bottom edge.
    input_sink().on_key(0x50, true);
    ticks(300);
    EXPECT_EQ(pointer_y, 198);
    EXPECT_EQ(held_ticks, 255);  // a long hold stays fast
    input_sink().on_key(0x50, false);
    // Left and up stop at 0 when the last step would pass it.
    input_sink().on_key(0x4B, true);
    input_sink().on_key(0x48, true);
    ticks(400);
    EXPECT_EQ(pointer_x, 0);
    EXPECT_EQ(pointer_y, 0);
    EXPECT_EQ(key_flags, 1 | 4);
}

TEST_F(InputTest, ButtonKeysPressWithoutAMouseOnly) {
    const uint8_t button_keys[] = {0x39, 0x52, 0x4C, 0x1D, 0x36, 0x38};
    set_mouse_present(false);
    for (uint8_t k : button_keys) {
        input_sink().on_key(k, true);
        EXPECT_EQ(key_flags, 16) << int(k);
        ticks(1);
        EXPECT_EQ(pointer_buttons, 1) << int(k);
        input_sink().on_key(k, false);
        ticks(1);
        EXPECT_EQ(pointer_buttons, 0) << int(k);
    }
    // Without a mouse the mouse's reports are ignored.
    mouse(100, 100, 1);
    EXPECT_EQ(pointer_x, 0);
    EXPECT_EQ(pointer_buttons, 0);

    set_mouse_present(true);
    mouse(100, 100, 0);
    input_sink().on_key(0x39, true);
    ticks(5);
    EXPECT_EQ(pointer_buttons, 0);
    EXPECT_EQ(pointer_x, 100);
}

TEST_F(InputTest, KeyTableAndScanCodes) {
    struct Case {
        uint8_t scan;
        char c;
    } cases[] = {
        {0x02, '1'}, {0x0B, '0'},  {0x0C, '-'}, {0x0D, '='}, {0x0E, 8},   {0x10, 'Q'}, {0x19, 'P'},
        {0x1A, '['}, {0x1B, ']'},  {0x1C, 13},  {0x1E, 'A'}, {0x26, 'L'}, {0x27, ';'}, {0x28, '\''},
        {0x29, '#'}, {0x2B, '\\'}, {0x2C, 'Z'}, {0x32, 'M'}, {0x33, ','}, {0x35, '/'}, {0x39, ' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_table[c.scan], static_cast<uint8_t>(c.c)) << int(c.scan);
        EXPECT_EQ(scan_code_for(c.c), c.scan) << c.c;
    }
    int with_character = 0;
    for (int s = 0; s < 128; ++s) with_character += key_table[s] != 0;
    EXPECT_EQ(with_character, 50);
    for (char c : {'a', 'z', '!', '~', '\0'}) EXPECT_EQ(scan_code_for(c), 0) << int(c);
    for (uint8_t s : {0x01, 0x0F, 0x1D, 0x2A, 0x36, 0x3B, 0x48, 0x4B, 0x52})
        EXPECT_EQ(key_table[s], 0) << int(s);
}

TEST_F(InputTest, ReadKeyTakesOnlyKeysWithACharacterAndLosesTappedKeys) {
    // Tapped while nobody reads: its release clears it.
    input_sink().on_key(0x1E, true);
    input_sink().on_key(0x1E, false);
    host_.steps.push_back([](InputSink& s) { s.on_key(0x3B, true); });  // F1: no character
    host_.steps.push_back([](InputSink& s) { s.on_key(0x3B, false); });
    host_.steps.push_back([](InputSink& s) { s.on_key(0x30, true); });  // B
    EXPECT_EQ(read_key(), 'B');
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(host_.waits, (std::vector<WaitKind>{WaitKind::key, WaitKind::key, WaitKind::key}));
    EXPECT_EQ(host_.consumed, std::vector<std::string>{"key B"});
    // A key still down when read_key starts is taken at once.
    input_sink().on_key(0x1C, true);
    EXPECT_EQ(read_key(), 13);
}

TEST_F(InputTest, ReadKeyInNamesItsCharactersAndTakesOnlyThose) {
    host_.steps.push_back([](InputSink& s) { s.on_key(0x1E, true); });  // A
    host_.steps.push_back([](InputSink& s) { s.on_key(0x1E, false); });
    host_.steps.push_back([](InputSink& s) { s.on_key(0x1C, true); });  // Return
    host_.steps.push_back([](InputSink& s) { s.on_key(0x1C, false); });
    host_.steps.push_back([](InputSink& s) { s.on_key(0x04, true); });  // 3
    EXPECT_EQ(read_key_in("1234"), '3');
    EXPECT_EQ(host_.accepted, std::vector<std::string>(5, "1234"));
    // Only the key taken counts as consumed: the ignored ones did nothing.
    EXPECT_EQ(host_.consumed, std::vector<std::string>{"key 3"});
    host_.steps.push_back([](InputSink& s) { s.on_key(0x30, true); });  // B
    EXPECT_EQ(read_key(), 'B');
    EXPECT_EQ(host_.accepted.back(), "");
}

// What the game takes from a character the keyboard's layout typed: letters as capitals whatever
// the case, the digits and the key table's punctuation; nothing else, as no key of the table types
// anything else.
TEST_F(InputTest, TypedCharactersAreTakenOnlyWhenTheKeyTableHasThem) {
    const struct {
        uint32_t typed;
        uint8_t taken;
    } cases[] = {
        {'a', 'A'}, {'z', 'Z'},   {'Q', 'Q'},  {'M', 'M'},  {'0', '0'},       {'9', '9'},
        {'-', '-'}, {'=', '='},   {'[', '['},  {']', ']'},  {';', ';'},       {'\'', '\''},
        {'#', '#'}, {'\\', '\\'}, {',', ','},  {'.', '.'},  {'/', '/'},       {' ', 0},
        {'!', 0},   {'&', 0},     {'~', 0},    {'@', 0},    {'{', 0},         {'`', 0},
        {13, 0},    {8, 0},       {0, 0},      {127, 0},    {0xE9, 0},        {0xC9, 0},
        {0xDF, 0},  {0xE4, 0},    {0x20AC, 0}, {0xFF41, 0}, {'a' + 0x100, 0}, {0x1F600, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed_character(c.typed), c.taken) << c.typed;
        last_key = 99;
        input_sink().on_typed(c.typed);
        EXPECT_EQ(last_key, c.taken) << c.typed;
    }
    // Exactly the letters, digits and punctuation type by layout; Return, Backspace, Space and
    // the keys without a character keep their codes.
    int by_layout = 0;
    for (int s = 0; s < 128; ++s) {
        const uint8_t c = key_table[s];
        const bool printable = c > ' ' && c < 127;
        EXPECT_EQ(types_by_layout(static_cast<uint8_t>(s)), printable) << s;
        by_layout += types_by_layout(static_cast<uint8_t>(s));
    }
    EXPECT_EQ(by_layout, 47);
    EXPECT_FALSE(types_by_layout(0x39));
    EXPECT_FALSE(types_by_layout(0x1C));
    EXPECT_FALSE(types_by_layout(0x0E));
    EXPECT_TRUE(types_by_layout(0x10 | 0x80));  // a break code names its key too
}

TEST_F(InputTest, SingleCharacterReadsOneUtf8Character) {
    const struct {
        const char* text;
        uint32_t character;
    } cases[] = {
        {"a", 'a'},
        {"Z", 'Z'},
        {"\xC3\xA9", 0xE9},             // é
        {"\xE2\x82\xAC", 0x20AC},       // €
        {"\xF0\x9F\x98\x80", 0x1F600},  // an emoji
        {"", 0},
        {"ab", 0},  // a word from an input method
        {"a\xC3\xA9", 0},
        {"\xC3", 0},                  // cut short
        {"\xA9", 0},                  // a continuation byte alone
        {"\xC0\xAF", 0},              // an overlong '/'
        {"\xE0\x80\xAF", 0},          // another
        {"\xED\xA0\x80", 0},          // a surrogate half
        {"\xF4\x90\x80\x80", 0},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0},  // five bytes
    };
    for (const auto& c : cases) EXPECT_EQ(single_character(c.text), c.character) << c.text;
    EXPECT_EQ(single_character(nullptr), 0u);
}

// The window and the page type a letter as its character and end it with its key's release; the
// entries take what they took from the key table, and nothing else.
TEST_F(InputTest, TypedCharactersReachReadKeyAndTheEntries) {
    auto typed = [&](uint32_t c) {
        host_.steps.push_back([c](InputSink& s) { s.on_typed(c); });
        host_.steps.push_back([](InputSink& s) { s.on_key(0, false); });
    };
    auto key = [&](uint8_t scan) {
        host_.steps.push_back([scan](InputSink& s) { s.on_key(scan, true); });
        host_.steps.push_back([scan](InputSink& s) { s.on_key(scan, false); });
    };
    // Typed while nobody reads: its key's release ends it.
    input_sink().on_typed('x');
    input_sink().on_key(0, false);
    typed(0xE9);  // é: no key of the table types it
    typed('q');
    EXPECT_EQ(read_key(), 'Q');
    EXPECT_EQ(host_.consumed, std::vector<std::string>{"key Q"});

    host_.steps.clear();
    for (uint32_t c : {uint32_t{'a'}, uint32_t{'Z'}, uint32_t{0xDF}, uint32_t{'-'}, uint32_t{'&'},
                       uint32_t{'7'}})
        typed(c);
    key(0x39);  // Space keeps its code
    typed('.');
    key(0x1C);
    char name[10];
    input_text(name, 9, 0, 0, 15, 0);
    EXPECT_STREQ(name, "AZ-7 .");

    host_.steps.clear();
    for (uint32_t c : {uint32_t{'4'}, uint32_t{'a'}, uint32_t{0xB2}, uint32_t{'0'}, uint32_t{'.'}})
        typed(c);
    key(0x1C);
    EXPECT_EQ(input_number(5, 0, 0, 15, 0), 40);
}

TEST_F(InputTest, WaitTickWaitsForTheNextTick) {
    tick_flag = true;
    host_.steps.push_back([](InputSink& s) { s.on_mouse(3, 3, 0); });
    wait_tick();
    EXPECT_EQ(host_.waits, (std::vector<WaitKind>{WaitKind::tick, WaitKind::tick}));
    EXPECT_TRUE(tick_flag);
}

TEST_F(InputTest, PointerViewFollowsThePointer) {
    mouse(400, -5, 0);  // a host report outside the screen is kept on it
    PointerView v = input_sink().pointer();
    EXPECT_EQ(v.x, 319);
    EXPECT_EQ(v.y, 0);
}

}  // namespace
}  // namespace tl
