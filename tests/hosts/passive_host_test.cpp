// The passive host lets the game run on; where the game waits for keys it never types, it ends the
// run and says which wait it was, instead of typing on for ever.
#include "platform/hosts/passive_host.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/input.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

TEST(PassiveHost, TypesTwoLettersAndReturnAtEveryKeyWait) {
    test::reset_all();
    PassiveHost host("/tmp", nullptr);
    test::start(host);
    std::string typed;
    for (int i = 0; i < 6; ++i) typed += static_cast<char>(read_key());
    EXPECT_EQ(typed, "AB\rAB\r");
    // A wait that accepts some of them gets those, the others being ignored on the way.
    EXPECT_EQ(read_key_in("B"), 'B');
    EXPECT_EQ(read_key_in("\r"), '\r');
    EXPECT_EQ(host.inputs(), 9u);
    set_host(nullptr);
}

// The new game asks for the number of managers, which only the digits 1 to 4 answer.
TEST(PassiveHost, AKeyWaitItCannotAnswerEndsTheRunAndNamesTheWait) {
    PassiveHost host("/tmp/touchline-passive-host-test", nullptr);
    host.set_input_limit(1000);
    testing::internal::CaptureStderr();
    const int status = test::run_game_on(host);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "passive host: the game waits for one of the keys 1 2 3 4, and this host types only "
              "A, B and RETURN\n");
    EXPECT_EQ(status, 3);
    // It stopped at the question, after the few clicks that lead there, far from the guard.
    EXPECT_LT(host.inputs(), 10u);
}

}  // namespace
}  // namespace tl
