// A host that plays a passive manager: nobody chooses anything, the game is only let run on.
//
// At every pointer wait it clicks the middle of the rectangle its chooser names, or of the first
// rectangle offered when the chooser names none; at every key wait it types "AB" and Return (a name
// of two letters, an amount of 0); time passes at once. It keeps the last presented picture's
// palette and counts the pictures, and it allocates nothing after construction, so a whole season
// can be measured or checked through it. A run-away guard ends the run with HostExit{3} after a
// number of waits; a key wait that accepts none of A, B and Return ends it at once, with
// HostExit{3} and a line on stderr that names the keys the game waits for.
#pragma once

#include <cstdint>

#include "platform/host.hpp"
#include "platform/hosts/held_input.hpp"
#include "platform/hosts/posix_store.hpp"

namespace tl {

class PassiveHost : public Host {
  public:
    // The index of the offered rectangle to click, or -1.
    using Chooser = int (*)(const WaitRequest& request);

    PassiveHost(const char* disk_folder, Chooser chooser);

    void present(const uint8_t* pixels, const uint16_t* palette) override;
    void wait(const WaitRequest& request, InputSink& sink) override;
    const char* disk_folder() const override { return disk_folder_; }
    PosixStore& store() override { return store_; }
    bool mouse_present() const override { return true; }

    // After this many input waits in all the host throws HostExit{3} (0: no limit).
    void set_input_limit(uint64_t inputs) { input_limit_ = inputs; }
    uint64_t inputs() const { return inputs_; }
    uint64_t presents() const { return presents_; }
    uint64_t ticks() const { return ticks_; }

  private:
    char disk_folder_[256];
    PosixStore store_;
    Chooser chooser_;
    HeldInput held_;
    uint64_t input_limit_ = 0;
    uint64_t inputs_ = 0;
    uint64_t presents_ = 0;
    uint64_t ticks_ = 0;
    int typed_ = 0;  // characters of the current field typed so far
};

}  // namespace tl
