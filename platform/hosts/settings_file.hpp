// The window's settings that outlive a run: its scale, the 4:3 aspect correction and full screen,
// kept in $XDG_CONFIG_HOME/touchline/touchline.ini (by default ~/.config/touchline/).
//
// The file is a small INI file that a person may edit:
//
//   # Touchline's settings, written by the game whenever one of them changes.
//   [window]
//   scale = 3
//   aspect_4_3 = no
//   fullscreen = no
//
// `scale` is the window's whole scale, 1 to 10 (the picture's size in a window, whether set with
// --scale or by resizing the window); `aspect_4_3` the 4:3 aspect correction of F10 and
// `fullscreen` the full screen of F11, each yes or no (true, false, on, off, 1 and 0 are read too).
// Blank lines and lines starting with '#' or ';' are comments; a setting that is left out keeps its
// default. A file that cannot be read, is not text, is larger than kMaxSettingsBytes, names a
// section or a setting the game does not know, or gives a value out of range is not the game's: it
// is ignored as a whole (the caller says so in one line) and replaced, whole, at the next change.
// Only the window host uses these: the headless hosts never read or write the file, so that
// replays and tests never depend on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

struct WindowSettings {
    int scale = 3;  // 1..10
    bool aspect = false;
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

constexpr size_t kMaxSettingsBytes = 16384;

// Reads `text` as a settings file. On success fills `out` (the settings it leaves out at their
// defaults) and returns true; else returns false with `why` set to what is wrong ("line 3: unknown
// setting 'colour'") and `out` unchanged.
bool parse_settings(std::string_view text, WindowSettings* out, std::string* why);

// The whole file for `settings`, as the game writes it, into `text` (NUL-ended); the length, or 0
// when `size` is too small.
size_t format_settings(const WindowSettings& settings, char* text, size_t size);

// The settings file's path from the environment: $XDG_CONFIG_HOME/touchline/touchline.ini when
// XDG_CONFIG_HOME is an absolute path, else $HOME/.config/touchline/touchline.ini; "" when neither
// names a folder (the settings then last for the run only).
std::string settings_path_from_environment();

enum class SettingsRead {
    ok,       // read and understood
    missing,  // no file: the defaults, nothing to say
    ignored,  // there, but not readable or not ours: `why` says why
};

// Reads the file at `path` into `out` (left as it is unless the answer is `ok`).
SettingsRead read_settings_file(const char* path, WindowSettings* out, std::string* why);

// Writes the settings as a new file beside `path` (flushed), and renames it over `path`, so that
// the file is always whole: the old one or the new one. Makes the folder (0700, as for every
// configuration folder) when it is missing. Allocates nothing; returns false, with errno set, when
// the file cannot be written.
bool write_settings_file(const char* path, const WindowSettings& settings);

}  // namespace tl
