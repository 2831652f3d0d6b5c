/*
 * Turns script text into a list of commands, and consumed input back into script text.
 * load_replay_script reads a file within the size limit and passes its text to
 * parse_replay_script, which checks line after line and hands the list over only when the whole
 * text is good. key_character and replay_key_word translate between key words and characters in
 * opposite directions; both ask scan_code_for about single characters, so a recorded key can be
 * parsed again. ReplayRecorder must be opened before its clicks and keys are written; until then
 * they are dropped.
 */
#include "platform/hosts/replay_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host.hpp"
#include "platform/hosts/file_io.hpp"
#include "platform/input.hpp"

namespace tl {

namespace {

// The carriage return counts as blank, so lines ended by CR LF give the same words as lines ended
// by LF. The line feed is absent because the parser has already cut the text at it.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The words are views into the line, so the script text must outlive them. Runs of blanks give no
// empty words, which lets callers read the first character of each word without a test.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Changes a to z only, whatever the locale.
std::string upper(std::string_view word) {
    std::string s(word);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Decimal digits only, at most 9 of them, so the value always fits.
bool parse_count(std::string_view word, int32_t* value) {
    // Leading zeros count too: 0000000001 has ten digits and is refused. A sign is no digit, so
    // the value is never negative.
    if (word.empty() || word.size() > 9) return false;
    int32_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// The character a key word stands for, or 0 when no key of the table types it. Letters may be
// written in either case: the keyboard gives capitals only.
uint8_t key_character(std::string_view word) {
    std::string w = upper(word);
    if (w == "RETURN") return 13;
    if (w == "BACKSPACE") return 8;
    if (w == "SPACE") return 32;
    if (w == "ESCAPE") return kEscapeCharacter;
    if (w.size() != 1) return 0;
    return scan_code_for(w[0]) != 0 ? static_cast<uint8_t>(w[0]) : 0;
}

// A word of the script as an error message quotes it: shortened, every byte outside printable
// ASCII written as \xNN, so that what a file holds can neither flood nor steer the terminal.
std::string quoted(std::string_view word) {
    constexpr size_t kLongest = 24;
    // Cut before it is escaped: 24 bytes of the script may print as up to 96 characters, four for
    // each escaped byte.
    return "'" + printable_text(word.substr(0, kLongest)) + (word.size() > kLongest ? "..." : "") +
           "'";
}

// Carries the line number and the error target, so that a check can report and leave in one
// statement; fail returns false, and error may be null.
struct LineParser {
    int line;
    std::string* error;

    bool fail(const std::string& what) {
        if (error) *error = "replay: line " + std::to_string(line) + ": " + what;
        return false;
    }
};

}  // namespace

std::string printable_text(std::string_view text) {
    std::string s;
    for (char ch : text) {
        // A plain char may be negative, and %02X would then print it with leading FF bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            s += ch;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            s += escaped;
        }
    }
    return s;
}

bool parse_replay_script(std::string_view text, std::vector<ReplayCommand>* out,
                         std::string* error) {
    std::vector<ReplayCommand> commands;
    int line_number = 0;
    // Editors that write UTF-8 may put a byte-order mark first.
    size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // A text of size pos still has one empty line to read: for "close" and a newline, 6 bytes, the
    // first line ends at 5, pos becomes 6, and the empty second line ends the loop. An empty text
    // likewise succeeds with no commands.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        LineParser p{line_number, error};

        std::vector<std::string_view> words = split_words(line);
        // A # starts a comment only as the first word or right after the arguments, so screenshot
        // #1 writes to a file named #1.
        if (words.empty() || words[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::string name(words[0]);
        size_t wanted = 0;
        if (name == "click")
            wanted = 2;
        else if (name == "key" || name == "type" || name == "wait" || name == "screenshot")
            wanted = 1;
        else if (name == "close")
            wanted = 0;
        else
            return p.fail("unknown command " + quoted(name));
        // The count includes the command word: click 10 20 has three words. This must come before
        // words[1] and words[2] are read.
        if (words.size() < wanted + 1)
            return p.fail("'" + name + "' needs " + (wanted == 2 ? "X and Y" : "an argument"));
        // Anything after the arguments must be a comment.
        if (words.size() > wanted + 1 && words[wanted + 1][0] != '#')
            return p.fail("unexpected " + quoted(words[wanted + 1]) + " after '" + name + "'");

        ReplayCommand c;
        c.line = line_number;
        if (name == "click") {
            int32_t x = 0, y = 0;
            if (!parse_count(words[1], &x)) return p.fail("bad number " + quoted(words[1]));
            if (!parse_count(words[2], &y)) return p.fail("bad number " + quoted(words[2]));
            // parse_count gives no negative numbers, so only the upper bounds need a test.
            if (x > kScreenWidth - 1)
                return p.fail("x " + std::to_string(x) + " is outside 0..319");
            if (y > kScreenHeight - 1)
                return p.fail("y " + std::to_string(y) + " is outside 0..199");
            c.op = ReplayOp::click;
            c.x = x;
            c.y = y;
            commands.push_back(c);
        } else if (name == "close") {
            c.op = ReplayOp::request;
            c.quit = true;
            commands.push_back(c);
        } else if (name == "key" && upper(words[1]) == "F1") {
            // F1 has to be caught before the plain key branch, where key_character would refuse
            // its two characters. quit stays false, which makes this the request for help.
            c.op = ReplayOp::request;
            commands.push_back(c);
        } else if (name == "key") {
            uint8_t ch = key_character(words[1]);
            if (ch == 0) return p.fail("bad key name " + quoted(words[1]));
            c.op = ReplayOp::key;
            c.character = ch;
            // ESCAPE takes its fixed code because the key table has none for it.
            c.scan_code =
                ch == kEscapeCharacter ? kEscapeScanCode : scan_code_for(static_cast<char>(ch));
            commands.push_back(c);
        } else if (name == "type") {
            // Named keys have no meaning here: type RETURN gives six presses, R, E, T, U, R and N,
            // all with the same line number.
            for (char k : words[1]) {
                uint8_t ch = key_character(std::string_view(&k, 1));
                if (ch == 0)
                    return p.fail("bad key name " + quoted(std::string_view(&k, 1)) + " in " +
                                  quoted(words[1]));
                c.op = ReplayOp::key;
                c.character = ch;
                c.scan_code = scan_code_for(static_cast<char>(ch));
                commands.push_back(c);
            }
        } else if (name == "wait") {
            int32_t n = 0;
            if (!parse_count(words[1], &n)) return p.fail("bad number " + quoted(words[1]));
            c.op = ReplayOp::wait;
            c.ticks = n;
            commands.push_back(c);
        } else {
            c.op = ReplayOp::screenshot;
            // The path is a single word, so it cannot hold blanks; its case is kept.
            c.path = std::string(words[1]);
            commands.push_back(std::move(c));
        }
        if (end == text.size()) break;
    }
    *out = std::move(commands);
    return true;
}

static_assert(kMaxReplayScriptBytes == 8u << 20, "the message below names the limit");

bool load_replay_script(const char* path, std::vector<ReplayCommand>* out, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string("replay: ") + path + ": " + what;
        return false;
    };
    // Not blocking: a FIFO would otherwise hold the open until somebody writes to it.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    std::string text;
    // Failures after the open are noted here instead of returned at once, so that every path
    // reaches the one close. The strerror text is fetched before that close, which may change
    // errno.
    const char* problem = nullptr;
    // Asked of the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        problem = "a folder, not a script";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file (a device, a pipe or a socket)";
    } else if (st.st_size > static_cast<off_t>(kMaxReplayScriptBytes)) {
        problem = "larger than the 8 MiB a script may have";
    } else {
        // The size is read again as the bytes come: the file may grow meanwhile.
        problem = read_up_to(fd, kMaxReplayScriptBytes, static_cast<size_t>(st.st_size) + 1, text);
        if (!problem && text.size() > kMaxReplayScriptBytes)
            problem = "larger than the 8 MiB a script may have";
    }
    ::close(fd);
    if (problem) return fail(problem);
    return parse_replay_script(text, out, error);
}

// A single character comes back in the caller's buffer, so the result lasts only as long as that
// buffer and changes when it is used again.
const char* replay_key_word(uint8_t character, char (&buffer)[2]) {
    switch (character) {
        case 13:
            return "RETURN";
        case 8:
            return "BACKSPACE";
        case 32:
            return "SPACE";
        case kEscapeCharacter:
            return "ESCAPE";
        default:
            break;
    }
    if (character >= 128 || scan_code_for(static_cast<char>(character)) == 0) return nullptr;
    buffer[0] = static_cast<char>(character);
    buffer[1] = '\0';
    return buffer;
}

const char* describe_key_wait(const char* accepted, char* text, size_t size) {
    // With no room at all, not even the closing NUL may be written.
    if (size == 0) return text;
    if (accepted == nullptr) {
        std::snprintf(text, size, "a key");
        return text;
    }
    size_t used = static_cast<size_t>(std::snprintf(text, size, "one of the keys"));
    for (const char* p = accepted; *p != '\0' && used < size; ++p) {
        char buffer[2];
        const char* word = replay_key_word(static_cast<uint8_t>(*p), buffer);
        char unnamed[8];
        if (!word) {
            std::snprintf(unnamed, sizeof unnamed, "\\x%02X", static_cast<unsigned char>(*p));
            word = unnamed;
        }
        // snprintf returns the full length even when it cuts the text, so used may pass size; the
        // loop test then stops before size - used could wrap round. With size 20, the opening
        // words take 15, " RETURN" brings used to 22, and the text ends after 19 characters.
        used += static_cast<size_t>(std::snprintf(text + used, size - used, " %s", word));
    }
    return text;
}

ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
}

bool ReplayRecorder::open(const char* path, std::string* error) {
    if (file_) std::fclose(file_);
    path_ = path;
    file_ = std::fopen(path, "w");
    if (!file_) {
        if (error) *error = "record: " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // The first line shows at once whether the file takes what is written (/dev/full does not).
    if (std::fputs("# recorded session\n", file_) < 0 || std::fflush(file_) != 0) {
        if (error) *error = "record: " + path_ + ": " + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

void ReplayRecorder::write_line(const char* line) {
    // fputs may only fill the buffer, so a full disk can show first at the flush; both results
    // count.
    if (std::fputs(line, file_) >= 0 && std::fflush(file_) == 0) return;
    // A recording that silently lost its lines would replay to somewhere else.
    std::fprintf(stderr, "record: %s: %s\n", path_.c_str(), std::strerror(errno));
    std::fclose(file_);
    // Cleared so that the destructor does not close the file a second time.
    file_ = nullptr;
    throw HostExit{2};
}

void ReplayRecorder::click(int x, int y) {
    if (!file_) return;
    // Two 32-bit numbers take at most 11 characters each: 6 + 11 + 1 + 11 + 1 = 30, and the NUL
    // makes 31.
    char line[32];
    std::snprintf(line, sizeof line, "click %d %d\n", x, y);
    write_line(line);
}

void ReplayRecorder::key(uint8_t character) {
    if (!file_) return;
    char buffer[2];
    const char* word = replay_key_word(character, buffer);
    // A character without a script word is left out, since the parser could not read it back.
    if (!word) return;
    char line[32];
    std::snprintf(line, sizeof line, "key %s\n", word);
    write_line(line);
}

}  // namespace tl
