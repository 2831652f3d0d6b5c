// One reset puts every piece of program state back, so that tests and fuzzers start each case from
// the program as it starts.
#include "app/program.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/random.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/main_menu.hpp"
#include "screens/match_screen.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"
#include "tests/support/fixture.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// Compares raw bytes, padding included, so a struct passes only when its whole memory is cleared.
// A size of 0 gives true.
bool all_zero(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

TEST(ResetProgram, PutsBackEveryPieceOfState) {
    reset_program();
    const std::string english = text(Txt::EnterManagerCount);
    // Kept as a copy, because loading pictures changes the name in place before the comparison at
    // the end.
    const std::string blank_picture = loaded_picture_name;

    // A game played through its start-up to a save, then every other layer touched.
    char folder[] = "/tmp/touchline-reset-XXXXXX";
    // mkdtemp writes the generated name over the X's, which is why the path is a writable array
    // and not a pointer to a literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    HeadlessHost host(folder);
    std::ifstream in(std::string(TOUCHLINE_SOURCE_DIR) + "/tests/replay/new_game_and_save.txt");
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // German (the third button) instead of English.
    const size_t english_button = script.find("click 160 88\n");
    ASSERT_NE(english_button, std::string::npos);
    // Replaces the 12 characters of "click 160 88" and leaves the line break after them, so the
    // next command stays on its own line.
    script.replace(english_button, 12, "click 160 136");
    ASSERT_TRUE(host.set_script(script, nullptr));
    ASSERT_EQ(test::run_game_on(host), 0);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(game_running());
    ASSERT_EQ(saves_written(), 1u);
    test::start(host);
    load_picture("stmainpi");
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    print_state.wrap_limit = 18;
    pointer_x = 100;
    last_key = 'A';
    tick_flag = true;
    set_match_view(nullptr);
    set_decisions(nullptr);
    // These three checks prove that the draws, the decode count and the language really moved away
    // from their starting values. Without them the expectations after the reset could pass even if
    // it did nothing.
    ASSERT_NE(random_source.draws(), 0u);
    ASSERT_NE(picture_decode_count(), 0u);
    ASSERT_NE(text(Txt::EnterManagerCount), english);

    reset_program();
    // The host is a local object, so the program must not keep pointing at it once the test
    // returns.
    set_host(nullptr);
    EXPECT_TRUE(all_zero(&world, sizeof world));
    EXPECT_EQ(random_source.state(), 1u);
    EXPECT_EQ(random_source.draws(), 0u);
    EXPECT_TRUE(all_zero(front_buffer().bytes, sizeof front_buffer().bytes));
    EXPECT_TRUE(all_zero(work_buffer().bytes, sizeof work_buffer().bytes));
    EXPECT_EQ(std::string(loaded_picture_name), blank_picture);
    EXPECT_EQ(text(Txt::EnterManagerCount), english);
    EXPECT_EQ(print_state.wrap_limit, 30);
    EXPECT_EQ(pointer_x, 0);
    EXPECT_EQ(last_key, 0);
    EXPECT_FALSE(tick_flag);
    // Both hooks were set to null above, so finding the standard ones here shows that the reset
    // installs them again and does not merely leave them alone.
    EXPECT_EQ(match_view(), &match_screen());
    EXPECT_EQ(&decisions(), &screen_decisions());
    EXPECT_EQ(picture_decode_count(), 0u);
    EXPECT_FALSE(game_running());
    EXPECT_EQ(saves_written(), 0u);
    EXPECT_EQ(loads_done(), 0u);
}

}  // namespace
}  // namespace tl
