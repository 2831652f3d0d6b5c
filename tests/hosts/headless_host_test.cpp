/*
 * Plays short scripts through a HeadlessHost inside the test process and checks what the game's
 * input calls return, together with the host's ticks, pictures, messages and list of consumed
 * commands. The fixture resets the game's state and starts the host, after which free functions
 * such as read_key and hot_spot_hit reach it as the current host. Commands are taken from the
 * script as the game waits for input, so the order of the calls has to fit the order of the
 * script. A run ends by a thrown HostExit, whose status is 0 at the script's end, 2 for a script
 * that cannot go on and 3 at the tick limit.
 */
#include "platform/hosts/headless_host.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/png_read.hpp"

namespace tl {
namespace {

// Each entry is x, y, width, height and the code returned for a hit; the entry starting with -1
// ends the table. Codes must not be 0, which means that nothing was hit.
const HotSpot kTwoButtons[] = {
    {40, 40, 20, 20, 1},
    {100, 40, 20, 20, 2},
    {-1, 0, 0, 0, 0},
};

// The usual screen: poll until a code, wait for the release, act.
int poll_screen() {
    int code = 0;
    // The empty loop still makes progress because hot_spot_hit itself waits on the host, which
    // lets ticks pass and plays the script. A HostExit comes out of here as well.
    while ((code = hot_spot_hit(kTwoButtons, {})) == 0) {
    }
    // Without this the press would still be held at the next poll and count as a second hit.
    wait_release();
    return code;
}

class HeadlessHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        host_.keep_consumed(true);
        test::start(host_);
    }
    // Runs before the fixture's members are destroyed, so the game is not left pointing at a host
    // that is gone.
    void TearDown() override { set_host(nullptr); }
    // Each call replaces the script and line numbers start again at 1. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void script(const char* text) {
        std::string error;
        ASSERT_TRUE(host_.set_script(text, &error)) << error;
    }
    HeadlessHost host_{"/tmp/touchline-headless-test"};
};

TEST_F(HeadlessHostTest, StartShowsOneBlackFrameAfterThreeTicks) {
    EXPECT_EQ(host_.presents(), 1);
    EXPECT_EQ(host_.ticks(), 3u);
    // 64000 is 320 by 200 pixels at one byte each.
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(host_.pixels()[i], 0) << i;
    EXPECT_STREQ(host_.disk_folder(), "/tmp/touchline-headless-test");
}

TEST_F(HeadlessHostTest, ClicksReachHotSpotsAndClicksOnNothingAreDropped) {
    script("# choose 2, then a miss, then 1\nclick 110 50\n\nclick 5 5\nclick 50 50\n");
    EXPECT_EQ(poll_screen(), 2);
    EXPECT_EQ(pointer_buttons, 0);
    EXPECT_EQ(poll_screen(), 1);
    // The click at 5 5 lies in neither button, so it is skipped and missing from the list, and the
    // second poll gets the click after it.
    EXPECT_EQ(host_.consumed(), (std::vector<std::string>{"click 110 50", "click 50 50"}));
    EXPECT_THROW(poll_screen(), HostExit);
}

TEST_F(HeadlessHostTest, PointerWaitsOfferTheSensitiveAreas) {
    script("click 50 50\n");
    poll_screen();
    ASSERT_EQ(host_.target_count(), 2);
    // The left and top edges do not react: the button at 100 40 of size 20 by 20 is offered from
    // 101 41 with 19 by 19, so x runs from 101 to 119.
    EXPECT_EQ(host_.targets()[1].x, 101);
    EXPECT_EQ(host_.targets()[1].y, 41);
    EXPECT_EQ(host_.targets()[1].width, 19);
    EXPECT_EQ(host_.targets()[1].height, 19);
}

TEST_F(HeadlessHostTest, KeysAreDeliveredOneAtATimeAndReleased) {
    script("type a1\nkey RETURN\nkey SPACE\nkey BACKSPACE\n");
    EXPECT_EQ(read_key(), 'A');
    EXPECT_EQ(read_key(), '1');
    EXPECT_EQ(read_key(), 13);
    EXPECT_EQ(read_key(), 32);
    EXPECT_EQ(read_key(), 8);
    wait_tick();  // the release of the last key comes with the next wait
    EXPECT_EQ(key_flags, 0);
    // The type command is split into one key command per character, with letters in upper case.
    EXPECT_EQ(host_.consumed(), (std::vector<std::string>{"key A", "key 1", "key RETURN",
                                                          "key SPACE", "key BACKSPACE"}));
}

TEST_F(HeadlessHostTest, KindMismatchEndsWithStatusTwo) {
    struct Case {
        const char* script;
        bool wants_key;
        const char* message;
    } cases[] = {
        {"key A\n", false, "replay: line 1: the game waits for a click but the script has a key\n"},
        {"\n# x\nclick 1 1\n", true,
         "replay: line 3: the game waits for a key but the script has a click\n"},
    };
    for (const Case& c : cases) {
        script(c.script);
        testing::internal::CaptureStderr();
        // -1 stands for no HostExit at all, so a call that simply returns fails the check below.
        int status = -1;
        try {
            if (c.wants_key)
                read_key();
            else
                poll_screen();
        } catch (const HostExit& e) {
            status = e.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(status, 2) << c.script;
    }
}

// A key the wait does not accept ends the replay where it stands, naming what the game waits for:
// typed on, the script would go on out of step with the game.
TEST_F(HeadlessHostTest, AKeyTheWaitDoesNotAcceptEndsWithStatusTwo) {
    script("key 2\nkey L\n# x\nkey RETURN\n");
    EXPECT_EQ(read_key_in("1234"), '2');
    EXPECT_EQ(read_key_in("LU"), 'L');
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        read_key_in("LU");
    } catch (const HostExit& e) {
        status = e.status;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "replay: line 4: the game waits for one of the keys L U but the script has key "
              "RETURN\n");
    EXPECT_EQ(status, 2);
    // The refused key is not listed as consumed.
    EXPECT_EQ(host_.consumed(), (std::vector<std::string>{"key 2", "key L"}));
}

TEST_F(HeadlessHostTest, ScriptEndExitsOrLetsTimePass) {
    int status = -1;
    try {
        read_key();
    } catch (const HostExit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 0);

    host_.set_exit_on_script_end(false);
    // The limit is an absolute tick count, hence the addition. With the exit at the script's end
    // switched off, it is what ends the polling.
    host_.set_tick_limit(host_.ticks() + 20);
    status = -1;
    try {
        poll_screen();
    } catch (const HostExit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 3);
}

TEST_F(HeadlessHostTest, WaitLetsTicksPassWithoutInputAndTickWaitsTakeNoCommands) {
    script("wait 7\nclick 50 50\n");
    // These ticks do not use up the script's wait of 7, which starts counting only once the game
    // waits for input; that is why the difference below is exactly 7.
    for (int i = 0; i < 30; ++i) wait_tick();
    EXPECT_FALSE(host_.script_done());
    uint64_t before = host_.ticks();
    EXPECT_EQ(poll_screen(), 1);
    EXPECT_EQ(host_.ticks() - before, 7u);
}

TEST_F(HeadlessHostTest, ScreenshotWritesTheShownPictureAtTheNextInputWait) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir =
        fs::temp_directory_path() / ("touchline-headless-shots" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    static uint8_t picture[64000] = {};
    picture[199 * 320 + 319] = 3;
    picture[0] = 15;
    // Colours have four bits each for red, green and blue: entry 3, 0x0F84, is red 15, green 8,
    // blue 4. It colours the last pixel and entry 15 the first, so both ends of the picture are
    // checked.
    const uint16_t palette[16] = {0x000, 0, 0, 0x0F84, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0FFF};
    host_.present(picture, palette);
    std::string text = "screenshot " + (dir / "a.png").string() + "\nclick 50 50\n";
    script(text.c_str());
    EXPECT_EQ(poll_screen(), 1);

    unsigned w = 0, h = 0;
    std::vector<uint8_t> rgb = test::read_png_rgb((dir / "a.png").string(), &w, &h);
    ASSERT_EQ(w, 320u);
    ASSERT_EQ(h, 200u);
    // 15 -> 243, 8 -> 130, 4 -> 65
    EXPECT_EQ(rgb[0], 243);
    // Three bytes per pixel: pixel 63999 starts at byte 191997.
    const uint8_t* last = &rgb[(199 * 320 + 319) * 3];
    EXPECT_EQ(last[0], 243);
    EXPECT_EQ(last[1], 130);
    EXPECT_EQ(last[2], 65);
    EXPECT_EQ(rgb[3], 0);

    script("screenshot /nonexistent-folder/b.png\n");
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        poll_screen();
    } catch (const HostExit& e) {
        status = e.status;
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("replay: line 1:"), std::string::npos);
    EXPECT_EQ(status, 2);
}

TEST_F(HeadlessHostTest, HeldPressIsRecordedOnceAndRecordingReplaysTheSameCodes) {
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("touchline-headless-record.txt" + std::to_string(getpid()));
    std::string error;
    ASSERT_TRUE(host_.record_to(file.string().c_str(), &error)) << error;
    script("click 5 5\nclick 110 50\ntype Q\nclick 50 50\n");
    std::vector<int> codes;
    // wait_click returns while held; the hot spot poll that follows sees the same press.
    wait_click(WaitScreen::unnamed);
    wait_click(WaitScreen::unnamed);
    codes.push_back(poll_screen());
    codes.push_back(read_key());
    codes.push_back(poll_screen());
    EXPECT_EQ(codes, (std::vector<int>{2, 'Q', 1}));

    std::ifstream in(file);
    std::stringstream recorded;
    recorded << in.rdbuf();
    // Here the click at 5 5 is kept, because wait_click takes a click anywhere while the hot spot
    // poll drops a miss. The file is read while host_ is still alive, so the recording must reach
    // the disk as it goes.
    EXPECT_EQ(recorded.str(), "# recorded session\nclick 5 5\nclick 110 50\nkey Q\nclick 50 50\n");

    HeadlessHost again("/tmp");
    again.keep_consumed(true);
    // The second run has to start from the same state as the first for the codes to be comparable.
    test::reset_all();
    test::start(again);
    ASSERT_TRUE(again.set_script(recorded.str(), &error)) << error;
    wait_click(WaitScreen::unnamed);
    wait_click(WaitScreen::unnamed);
    // Elements in braces are evaluated from left to right, so the calls run in script order; as
    // function arguments their order would be open.
    std::vector<int> replayed{poll_screen(), read_key(), poll_screen()};
    EXPECT_EQ(replayed, codes);
    EXPECT_EQ(again.consumed(), host_.consumed());
}

}  // namespace
}  // namespace tl
