// Tests that play through the real day pass and its screens with managers who only let the game
// run on (the passive host clicks what `season_target` names), on a disk folder of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_watch.hpp"
#include "platform/hosts/passive_host.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"

namespace tl::test {

class PassiveSeason : public ::testing::Test {
  protected:
    PassiveSeason()
        : disk_(std::filesystem::temp_directory_path() /
                ("touchline-passive-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          host_(disk_.c_str(), season_target) {}
    ~PassiveSeason() override { std::filesystem::remove_all(disk_); }
    void SetUp() override {
        std::filesystem::remove_all(disk_);
        reset_all();
        start(host_);
        // A run-away guard: a season takes some thousands of clicks.
        host_.set_input_limit(1000000);
    }
    void TearDown() override { set_host(nullptr); }

    std::filesystem::path disk_;
    PassiveHost host_;
};

}  // namespace tl::test
