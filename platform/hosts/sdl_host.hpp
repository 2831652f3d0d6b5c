// The window host: real time, a resizable window, the mouse and the keyboard.
//
// The 320x200 picture is scaled by the largest whole number that fits the window, with black
// borders; F10 toggles 4:3 aspect correction (each game pixel 5 wide to 6 high), F11 and Alt+Return
// toggle fullscreen, F12 writes a screenshot into <disk folder>/screenshots/ (Shift+F12 at the
// window's scale) and says so in the window's title for a second. None of these keys reaches the
// game. The window's scale, 4:3 and full screen are kept in the settings file, when it is given one
// (settings_file.hpp): each change is written half a second after the last one, or at the end.
// Letters, digits and punctuation are what the keyboard's layout types (SDL's text input); the
// other keys count by their place. The pointer is drawn over the presented picture only. Closing
// the window or SIGINT/SIGTERM ends the program with status 0 (HostExit{0}).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/hosts/posix_store.hpp"
#include "platform/hosts/replay_script.hpp"
#include "platform/hosts/settings_file.hpp"

namespace tl {

struct SdlHostOptions {
    int scale = 3;  // 1..10
    bool aspect = false;
    bool fullscreen = false;
    // Where the settings are kept ("" for nowhere: they then last for the run), and what the file
    // holds (or the defaults): a change the window makes is written over these, so that what the
    // command line chose for this run alone stays out of the file.
    std::string settings_file;
    WindowSettings stored;
    bool stored_unreadable = false;  // the file is not the game's: the first change replaces it
};

class SdlHost : public Host {
  public:
    // Opens the window. Without a usable display prints "Requires EGA or VGA\n" on stdout and the
    // reason on stderr, and throws HostExit{100}.
    SdlHost(std::string disk_folder, const SdlHostOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // A replay script drives the input until it is used up; then the player takes over.
    void set_commands(std::vector<ReplayCommand> commands);
    // Writes every consumed click and key in the script form (`--record`).
    bool record_to(const char* path, std::string* error);
    // Milliseconds from the start of the constructor to the end of the first present (0 before).
    uint64_t first_present_ms() const;
    // The whole scale now used and the window's size in pixels, for tests.
    int current_scale() const;
    // The settings as they stand for the file (written or still to write).
    const WindowSettings& settings() const;

    void present(const uint8_t* pixels, const uint16_t* palette) override;
    void wait(const WaitRequest& request, InputSink& sink) override;
    void consumed_click(int x, int y) override;
    void consumed_key(uint8_t character) override;
    const char* disk_folder() const override { return disk_folder_.c_str(); }
    PosixStore& store() override { return store_; }
    bool mouse_present() const override { return true; }

    struct Window;  // the SDL side, kept out of this header

  private:
    std::string disk_folder_;
    PosixStore store_;
    std::unique_ptr<Window> window_;
};

}  // namespace tl
