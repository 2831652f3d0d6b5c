// Replay scripts: the text form of a session's clicks and keys, for the headless host, for tests
// and for `--replay` / `--record`.
//
//   # a comment; blank lines are ignored
//   click X Y      pointer to (X, Y), button pressed for the next pointer input the game waits for
//   key K          one key press: one character, or RETURN, BACKSPACE, SPACE; ESCAPE; F1 (the
//                  help over the screen)
//   type TEXT      one key press per character of TEXT (no blanks; use key SPACE)
//   close          the window is closed (the question before quitting, or the end)
//   wait N         N ticks pass with no input
//   screenshot F   the picture now shown is written to F as a PNG
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// `request`: F1 or the window's close, the person's requests of the program (host.hpp).
enum class ReplayOp : uint8_t { click, key, wait, screenshot, request };

struct ReplayCommand {
    ReplayOp op = ReplayOp::wait;
    int line = 0;      // 1-based line of the script it came from
    int x = 0, y = 0;  // click
    uint8_t character =
        0;  // key: the character of the key table (13 Return, 8 Backspace, 32 Space)
    uint8_t scan_code = 0;  // key: the set-1 make code that types it
    int32_t ticks = 0;      // wait
    std::string path;       // screenshot
    bool quit = false;      // request: the close (else F1's help)
};

// The character a script's ESCAPE stands for: no key of the table types it, so a wait for a key
// never takes it; at a wait for a click it leaves the screen, as the key does in the window.
constexpr uint8_t kEscapeCharacter = 27;
constexpr uint8_t kEscapeScanCode = 0x01;

// The largest script file read: a monkey's script of half a million inputs still fits.
constexpr size_t kMaxReplayScriptBytes = size_t{8} << 20;

// Parses a whole script; `type` becomes one key command per character; a UTF-8 byte-order mark at
// the start is skipped. On an error returns false with `error` set to "replay: line N: ..." (the
// word at fault quoted, shortened, with bytes outside printable ASCII as \xNN) and `out` unchanged.
bool parse_replay_script(std::string_view text, std::vector<ReplayCommand>* out,
                         std::string* error);

// Reads a script file and parses it; a file that cannot be read, a folder, a device or a pipe, and
// a file larger than kMaxReplayScriptBytes are reported as "replay: FILE: ...".
bool load_replay_script(const char* path, std::vector<ReplayCommand>* out, std::string* error);

// `text` with every byte outside printable ASCII written as \xNN.
std::string printable_text(std::string_view text);

// The word a script uses for a key character: RETURN, BACKSPACE, SPACE or the character itself
// (written into `buffer`). Returns nullptr for a character no key of the table types.
const char* replay_key_word(uint8_t character, char (&buffer)[2]);

// What a key wait asks for, in the script's words, for a host that cannot give it: "a key", or
// "one of the keys 1 2 3 4" when the wait names its characters. Written into `text` (NUL-ended,
// cut to `size`), which is returned.
const char* describe_key_wait(const char* accepted, char* text, size_t size);

// Writes consumed clicks and keys in the script form, one flushed line each, so that a session can
// be replayed to the same end state. A line the file does not take ends the program: the recorder
// prints "record: FILE: ..." on stderr and throws HostExit{2}.
class ReplayRecorder {
  public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Starts a new recording file (truncating it) and writes its first line. Returns false with
    // `error` set when it cannot.
    bool open(const char* path, std::string* error);
    bool is_open() const { return file_ != nullptr; }
    void click(int x, int y);
    void key(uint8_t character);

  private:
    void write_line(const char* line);

    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace tl
