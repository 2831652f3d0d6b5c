// Running one screen of the game on the headless host from a short script, for the screen tests:
// the screen runs until it returns or the script is used up at its next wait, and the picture it
// showed last can then be read colour by colour.
#pragma once

#include <functional>
#include <string>

#include "platform/hosts/headless_host.hpp"

namespace tl::test {

class ScreenDriver {
  public:
    // Resets everything the game keeps except the world, then starts the display on the host.
    ScreenDriver();
    // Runs `screen` with the clicks and keys of `script`; true when the screen itself returned,
    // false when the script ran out while the screen waited.
    bool run(const std::function<void()>& screen, const std::string& script);
    // Colour number of pixel (x, y) of the last picture shown.
    int pixel(int x, int y) const;
    // How many pixels of colour `colour` the rectangle holds.
    int count(int x, int y, int width, int height, int colour) const;
    int presents() const { return host_.presents(); }
    HeadlessHost& host() { return host_; }

  private:
    HeadlessHost host_{"/nonexistent-disk"};
};

}  // namespace tl::test
