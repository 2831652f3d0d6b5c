/*
 * Checks the display layer, in which game code draws into a planar work buffer and a host receives
 * one byte per pixel plus a sixteen-word palette. FakeHost stands in for the real display and
 * keeps the last picture, the last palette and a log of calls, so the fixture tests can compare
 * what was drawn with what was shown. The buffers, palette and pointer flags are global state,
 * which is why each fixture test starts from a reset followed by init_display. The two layout
 * tests need no host and look at the bits directly.
 */
#include "platform/screen.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/draw.hpp"
#include "platform/input.hpp"

namespace tl {
namespace {

// Records what the game asked of the display, in order.
class FakeHost final : public Host {
  public:
    // Copies the full 64000 pixels and 16 palette words, so the caller must pass arrays at least
    // that large. Keeping copies lets a test compare them after the display layer has reused its
    // own memory.
    void present(const uint8_t* pixels, const uint16_t* palette) override {
        ++presents;
        std::memcpy(last_pixels, pixels, sizeof last_pixels);
        std::memcpy(last_palette, palette, sizeof last_palette);
        log += "present ";
    }
    // Answers a tick wait at once, so no real time passes. Any other kind of wait throws, which
    // ends a test that would otherwise wait for input that never comes.
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind != WaitKind::tick) throw HostExit{99};
        log += "tick ";
        sink.on_tick();
    }
    const char* disk_folder() const override { return "."; }
    bool mouse_present() const override { return mouse; }

    int presents = 0;
    uint8_t last_pixels[64000] = {};
    uint16_t last_palette[16] = {};
    std::string log;
    bool mouse = false;
};

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The resets come first because init_display already shows a screen; each test therefore
        // begins with one present in the log and pointer state left by start-up alone.
        reset_display();
        reset_input();
        init_display(host_);
    }
    // The host is a member of the fixture and dies with it, so the global pointer to it must be
    // dropped here.
    void TearDown() override { set_host(nullptr); }

    FakeHost host_;
};

// Fills the buffer with a repeatable pattern: the same seed gives the same bytes. The unsigned
// arithmetic wraps by definition, and bits 16 to 23 are taken because the low bits of such a
// generator repeat after short cycles.
void fill_noise(ScreenBuffer& buffer, uint32_t seed) {
    for (uint8_t& b : buffer.bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
}

TEST(ScreenLayout, PixelNineOneColourFiveSetsPlanesZeroAndTwoOnly) {
    reset_display();
    // Start with every bit set so the cleared planes are really cleared.
    std::memset(work_buffer().bytes, 0xFF, sizeof work_buffer().bytes);
    plot(9, 1, 5);
    // A row is 40 bytes in each plane, so pixel (9,1) lies in byte 40 + 9 / 8 = 41, at bit 0x80 >>
    // 1 = 0x40. The planes are 8000 bytes apart, and colour 5 is binary 0101, which sets planes 0
    // and 2 and clears 1 and 3.
    const uint8_t bit6 = 0x40;
    EXPECT_TRUE(work_buffer().bytes[41] & bit6);
    EXPECT_FALSE(work_buffer().bytes[8041] & bit6);
    EXPECT_TRUE(work_buffer().bytes[16041] & bit6);
    EXPECT_FALSE(work_buffer().bytes[24041] & bit6);
    // Neighbours in the same bytes keep their bits.
    EXPECT_EQ(work_buffer().bytes[8041], 0xFF & ~bit6);
    EXPECT_EQ(pixel_at(work_buffer(), 9, 1), 5);
    EXPECT_EQ(pixel_at(work_buffer(), 8, 1), 15);
}

TEST(ScreenLayout, PlanesToPixelsAgreesWithPixelAtEverywhere) {
    ScreenBuffer buffer;
    fill_noise(buffer, 7);
    static uint8_t pixels[64000];
    planes_to_pixels(buffer, pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(pixels[y * kScreenWidth + x], pixel_at(buffer, x, y)) << x << "," << y;
        }
    }
}

TEST_F(ScreenTest, StartUpWaitsThreeTicksThenShowsOneBlackScreen) {
    EXPECT_EQ(host_.log, "tick tick tick present ");
    EXPECT_EQ(host_.presents, 1);
    for (uint8_t p : host_.last_pixels) ASSERT_EQ(p, 0);
    for (uint16_t w : host_.last_palette) ASSERT_EQ(w, 0);
    EXPECT_TRUE(pointer_wanted());
    EXPECT_TRUE(pointer_enabled());
    EXPECT_TRUE(input_sink().pointer().visible);
}

TEST_F(ScreenTest, StartUpClearsHeldMouseKeysAndTellsTheInputLayerAboutTheMouse) {
    key_flags = 0x1F;
    held_ticks = 5;
    host_.mouse = true;
    // Start-up runs a second time here, now with stale key state and a mouse present, since the
    // fixture's own start-up saw neither.
    init_display(host_);
    EXPECT_EQ(key_flags, 0);
    EXPECT_EQ(held_ticks, 0);
    // With a mouse the reported position drives the pointer; the mouse keys do not.
    input_sink().on_mouse(100, 50, 0);
    EXPECT_EQ(pointer_x, 100);
    EXPECT_EQ(pointer_y, 50);
}

TEST_F(ScreenTest, ShowScreenExchangesBuffersWithoutCopying) {
    ScreenBuffer* old_front = &front_buffer();
    ScreenBuffer* old_work = &work_buffer();
    fill_rect(0, 0, 16, 1, 7);
    show_screen();
    EXPECT_EQ(&front_buffer(), old_work);
    EXPECT_EQ(&work_buffer(), old_front);
    EXPECT_EQ(pixel_at(front_buffer(), 3, 0), 7);
    EXPECT_EQ(pixel_at(work_buffer(), 3, 0), 0);
    EXPECT_EQ(host_.last_pixels[3], 7);
    // The rectangle covers x 0 to 15, so pixel 16 is the first one outside it.
    EXPECT_EQ(host_.last_pixels[16], 0);
}

TEST_F(ScreenTest, TwoShowScreensInARowShowTheOldScreenAgain) {
    fill_rect(0, 0, 320, 200, 2);
    show_screen();  // shows colour 2; work_buffer now holds the black start screen
    ASSERT_EQ(host_.last_pixels[0], 2);
    show_screen();
    EXPECT_EQ(host_.last_pixels[0], 0);
    show_screen();
    EXPECT_EQ(host_.last_pixels[0], 2);
}

TEST_F(ScreenTest, PaletteReachesTheDisplayOnlyThroughShowScreenOrApplyPalette) {
    current_palette()[3] = 0x0ABC;
    // A refresh sends pixels with the palette last shown, so the changed entry stays unseen until
    // one of the two palette paths runs.
    refresh_screen();
    EXPECT_EQ(host_.last_palette[3], 0);
    show_screen();
    EXPECT_EQ(host_.last_palette[3], 0x0ABC);

    current_palette()[4] = 0x0123;
    refresh_screen();
    EXPECT_EQ(host_.last_palette[4], 0);
    apply_palette();
    EXPECT_EQ(host_.last_palette[4], 0x0123);
}

TEST_F(ScreenTest, ApplyPaletteKeepsThePictureLastShown) {
    fill_rect(0, 0, 16, 1, 9);
    show_screen();
    // Drawing into front_buffer is not visible until a refresh, also not through a palette change.
    std::memset(front_buffer().bytes, 0, sizeof front_buffer().bytes);
    // The pixels sent again are those of the last present, not the current contents of the front
    // buffer, which was just zeroed.
    apply_palette();
    EXPECT_EQ(host_.last_pixels[0], 9);
    refresh_screen();
    EXPECT_EQ(host_.last_pixels[0], 0);
}

TEST_F(ScreenTest, RefreshShowsFrontBufferWithoutExchanging) {
    ScreenBuffer* front = &front_buffer();
    front_buffer().bytes[0] = 0x80;  // pixel (0,0) colour 1
    refresh_screen();
    EXPECT_EQ(&front_buffer(), front);
    EXPECT_EQ(host_.last_pixels[0], 1);
}

TEST_F(ScreenTest, ClubColoursReplaceEntriesEightToElevenAndShowAtOnce) {
    // Gives each entry its own value, so a change outside 8 to 11 or a swapped entry shows up.
    for (int i = 0; i < 16; ++i) current_palette()[i] = static_cast<uint16_t>(0x0100 + i);
    const int before = host_.presents;
    // The four arguments land in entries 8, 9, 10 and 11 in that order; the table indices are
    // deliberately out of sequence so that a mix-up fails.
    set_club_colours(kit_colour_words[2], kit_colour_words[1], kit_colour_words[4],
                     kit_colour_words[3]);
    EXPECT_EQ(host_.presents, before + 1);
    const uint16_t expected[16] = {0x100,  0x101,  0x102,  0x103,  0x104, 0x105, 0x106, 0x107,
                                   0x0C00, 0x0EEE, 0x000C, 0x0CC0, 0x10C, 0x10D, 0x10E, 0x10F};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(current_palette()[i], expected[i]) << i;
        EXPECT_EQ(host_.last_palette[i], expected[i]) << i;
    }
    reset_club_colours();
    EXPECT_EQ(host_.last_palette[8], 0x0CAA);
    EXPECT_EQ(host_.last_palette[9], 0x0860);
    EXPECT_EQ(host_.last_palette[10], 0);
    EXPECT_EQ(host_.last_palette[11], 0);
    EXPECT_EQ(host_.last_palette[12], 0x10C);
}

TEST_F(ScreenTest, PointerFlagsFollowHideShowAndCopy) {
    hide_pointer();
    EXPECT_FALSE(pointer_wanted());
    EXPECT_FALSE(input_sink().pointer().visible);
    // A show_screen does not bring back a pointer that is not wanted...
    show_screen();
    EXPECT_FALSE(pointer_enabled());
    // ...but a copy does, while the pointer stays unwanted.
    copy_buffer(picture_buffer(), work_buffer());
    EXPECT_TRUE(pointer_enabled());
    EXPECT_TRUE(input_sink().pointer().visible);
    EXPECT_FALSE(pointer_wanted());

    // Hiding again first makes the pointer invisible after the copy above, so the checks below
    // prove that show_pointer itself brings it back.
    hide_pointer();
    show_pointer();
    EXPECT_TRUE(pointer_wanted());
    EXPECT_TRUE(input_sink().pointer().visible);
}

TEST_F(ScreenTest, CopiesMoveTheScreenPartOnlyAndClearZeroes) {
    fill_noise(picture_buffer().screen, 3);
    // Nonzero, distinct palette bytes reveal whether a later copy into the picture runs past the
    // 32000 screen bytes, four planes of 8000.
    for (int i = 0; i < 32; ++i) picture_buffer().palette_bytes[i] = static_cast<uint8_t>(i + 1);
    copy_buffer(picture_buffer(), work_buffer());
    EXPECT_EQ(std::memcmp(work_buffer().bytes, picture_buffer().screen.bytes, 32000), 0);

    ScreenBuffer other;
    fill_noise(other, 11);
    copy_buffer(other, picture_buffer());
    EXPECT_EQ(std::memcmp(other.bytes, picture_buffer().screen.bytes, 32000), 0);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(picture_buffer().palette_bytes[i], i + 1);

    copy_buffer(other, front_buffer());
    EXPECT_EQ(std::memcmp(other.bytes, front_buffer().bytes, 32000), 0);
    clear_buffer(front_buffer());
    for (uint8_t b : front_buffer().bytes) ASSERT_EQ(b, 0);
}

TEST_F(ScreenTest, ResetForgetsPicturesPaletteAndPointer) {
    fill_noise(work_buffer(), 5);
    fill_noise(picture_buffer().screen, 6);
    current_palette()[0] = 0x0FFF;
    hide_pointer();
    // The exchange moves the noise into the front buffer, so the reset has to clear that one as
    // well as the picture buffer.
    show_screen();
    reset_display();
    for (const ScreenBuffer* b : {&front_buffer(), &work_buffer(), &picture_buffer().screen}) {
        for (uint8_t v : b->bytes) ASSERT_EQ(v, 0);
    }
    EXPECT_EQ(current_palette()[0], 0);
    EXPECT_TRUE(pointer_wanted());
    // The reset leaves the pointer wanted but not yet enabled; after init_display both flags are
    // set, as the start-up test checks.
    EXPECT_FALSE(pointer_enabled());
}

}  // namespace
}  // namespace tl
