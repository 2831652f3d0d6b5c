#include "screens/main_menu.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/input.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/manager_review.hpp"
#include "screens/screen_parts.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// Keeps every presented picture with the tick count at which it came, and can hold the button
// down from the next tick wait on (released again at the game's next release wait).
class RecordingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;

    struct Frame {
        std::vector<uint8_t> pixels;
        uint64_t tick;
    };
    std::vector<Frame> frames;
    bool press_at_next_tick = false;

    void present(const uint8_t* pixels, const uint16_t* palette) override {
        HeadlessHost::present(pixels, palette);
        frames.push_back(
            {std::vector<uint8_t>(pixels, pixels + kScreenWidth * kScreenHeight), ticks()});
    }
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::tick && press_at_next_tick) {
            press_at_next_tick = false;
            pressed_ = true;
            sink.on_mouse(100, 100, 1);
        } else if (request.kind == WaitKind::release && pressed_) {
            pressed_ = false;
            sink.on_mouse(100, 100, 0);
            return;
        }
        HeadlessHost::wait(request, sink);
    }

  private:
    bool pressed_ = false;
};

class MainMenu : public ::testing::Test {
  protected:
    MainMenu() : host_(folder()) { host_.keep_consumed(true); }
    static std::string folder() {
        auto dir = std::filesystem::temp_directory_path() /
                   ("tl_menu_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        return dir.string();
    }
    void SetUp() override {
        test::reset_all();
        test::start(host_);
        GameState& s = game_state();
        s.manager_count = 1;
        s.manager_active[0] = 1;
        s.day = 3;
        s.week = 12;
        s.message_y = 80;
        std::strcpy(manager(0).name, "CORA");
        manager(0).club = 4;
        std::strcpy(club_record(4).name, "HARBOURSIDE");
    }
    // Fills the shown picture with colour 5 so the message box stands out against it.
    void show_background() {
        fill_rect(0, 0, kScreenWidth, kScreenHeight, 5);
        show_screen();
    }
    static int at(const RecordingHost::Frame& f, int x, int y) {
        return f.pixels[y * kScreenWidth + x];
    }

    RecordingHost host_;
};

struct BoxCase {
    Txt notice;
    int width, height;  // expected box
};

TEST_F(MainMenu, MessageBoxIsSizedFromTheTextAndCentred) {
    // Text 184 has 68 characters: 30 a line and 68 / 30 = 2 further lines; text 187 fits one line.
    const BoxCase cases[] = {{Txt::NoticeUnionAmateurs, 30 * 8 + 16, 2 * 8 + 16},
                             {Txt::NoticeOfferDeclined, 14 * 8 + 16, 16}};
    for (const BoxCase& c : cases) {
        show_background();
        host_.frames.clear();
        show_message(c.notice, 3);
        ASSERT_EQ(host_.frames.size(), 2u);
        const auto& box = host_.frames[0];
        const int x = 160 - c.width / 2, y = 80;
        EXPECT_EQ(at(box, x, y), 7) << text_index(c.notice);  // frame, top left
        EXPECT_EQ(at(box, x + c.width, y + c.height - 1), 7)
            << text_index(c.notice);                                  // frame is w + 1 wide
        EXPECT_EQ(at(box, x - 1, y + 4), 5) << text_index(c.notice);  // left of the box
        EXPECT_EQ(at(box, x + c.width + 1, y + 4), 5)
            << text_index(c.notice);                                  // right of the frame
        EXPECT_EQ(at(box, x + 2, y + 2), 3) << text_index(c.notice);  // fill above the text
        EXPECT_EQ(at(box, x + 2, y + c.height - 2), 3)
            << text_index(c.notice);                                         // fill below the text
        EXPECT_EQ(at(box, x + 4, y + c.height), 5) << text_index(c.notice);  // below the box
        // The screen from before comes back.
        EXPECT_EQ(at(host_.frames[1], x + 2, y + 2), 5) << text_index(c.notice);
    }
}

TEST_F(MainMenu, MessageStaysItsTimeOrVanishesAfterOneTickWhenAButtonIsHeld) {
    show_background();
    host_.frames.clear();
    show_message(Txt::NoticeOfferDeclined, 3);
    ASSERT_EQ(host_.frames.size(), 2u);
    EXPECT_EQ(host_.frames[1].tick - host_.frames[0].tick, 1u + 150u);

    host_.frames.clear();
    host_.press_at_next_tick = true;
    show_message(Txt::NoticeOfferDeclined, 3);
    ASSERT_EQ(host_.frames.size(), 2u);
    EXPECT_EQ(host_.frames[1].tick - host_.frames[0].tick, 1u);
    EXPECT_EQ(pointer_buttons, 0);
}

struct TurnCase {
    int count;
    uint8_t active[4];
    int from, expected;
};

TEST_F(MainMenu, NextManagerSkipsRemovedManagers) {
    const TurnCase cases[] = {
        {1, {1, 0, 0, 0}, 0, 0}, {3, {1, 0, 0, 0}, 0, 0}, {3, {1, 1, 1, 0}, 2, 0},
        {3, {1, 0, 1, 0}, 0, 2}, {3, {1, 1, 0, 0}, 1, 0}, {4, {0, 1, 1, 1}, 3, 1},
        {4, {1, 0, 0, 1}, 0, 3},
    };
    for (const TurnCase& c : cases) {
        GameState& s = game_state();
        s.manager_count = static_cast<uint8_t>(c.count);
        std::memcpy(s.manager_active, c.active, 4);
        s.current_manager = static_cast<uint8_t>(c.from);
        next_manager();
        EXPECT_EQ(s.current_manager, c.expected) << c.count << " managers, from " << c.from;
    }
}

TEST_F(MainMenu, ClickOutsideTheButtonsDoesNothing) {
    game_state().manager_count = 2;
    game_state().manager_active[1] = 1;
    std::strcpy(manager(1).name, "DEV");
    World before;
    std::memcpy(&before, &world, sizeof before);
    // Above the buttons, on the shared edge of buttons 1 and 2, then the next-manager button.
    ASSERT_TRUE(host_.set_script("click 160 20\nclick 80 80\nclick 230 140\n", nullptr));
    EXPECT_EQ(main_menu_once(), 9);
    ASSERT_EQ(host_.consumed().size(), 1u);
    EXPECT_EQ(host_.consumed()[0], "click 230 140");
    EXPECT_EQ(game_state().current_manager, 1);

    // A click on nothing and then no more input: the menu is still polling its ten buttons.
    std::memcpy(&world, &before, sizeof world);
    ASSERT_TRUE(host_.set_script("click 300 30\n", nullptr));
    EXPECT_THROW(main_menu_once(), HostExit);
    EXPECT_EQ(host_.target_count(), 10);
    EXPECT_EQ(std::memcmp(&world, &before, sizeof world), 0);
}

TEST_F(MainMenu, StatusBarShowsIconsDateManagerAndClub) {
    const uint8_t icons[] = {2, 5, 7};
    clear_buffer(work_buffer());
    draw_status_bar(icons);
    ScreenBuffer drawn;
    std::memcpy(&drawn, &work_buffer(), sizeof drawn);

    clear_buffer(work_buffer());
    draw_icon(5, 36, 180);
    draw_icon(7, 32, 180);
    print_small(1, 184, 2, "%s", "WEDNESDAY WEEK 13");
    print_small(1, 190, 2, "%s", "CORA HARBOURSIDE");
    EXPECT_EQ(std::memcmp(&drawn, &work_buffer(), sizeof drawn), 0);

    // Something was drawn at all, and a different date draws differently.
    ScreenBuffer blank = {};
    EXPECT_NE(std::memcmp(&drawn, &blank, sizeof drawn), 0);
    game_state().week = 13;
    clear_buffer(work_buffer());
    draw_status_bar(icons);
    EXPECT_NE(std::memcmp(&drawn, &work_buffer(), sizeof drawn), 0);
}

TEST_F(MainMenu, MenuShowsSavesLeft) {
    game_state().saves_left = 7;
    ASSERT_TRUE(host_.set_script("click 230 140\n", nullptr));
    main_menu_once();
    ASSERT_FALSE(host_.frames.empty());
    std::vector<uint8_t> with_seven = host_.frames.back().pixels;

    // The digit area (column 34, y 64) differs between 7 and 4 saves, and nothing else does.
    game_state().saves_left = 4;
    ASSERT_TRUE(host_.set_script("click 230 140\n", nullptr));
    main_menu_once();
    const std::vector<uint8_t>& with_four = host_.frames.back().pixels;
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (with_seven[y * kScreenWidth + x] == with_four[y * kScreenWidth + x]) continue;
            ++differing;
            EXPECT_TRUE(x >= 272 && x < 278 && y >= 64 && y < 69) << x << "," << y;
        }
    }
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace tl
