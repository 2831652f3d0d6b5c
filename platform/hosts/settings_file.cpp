/*
 * Turns a small INI text into window settings and back, and keeps that text in a file. Reading
 * opens the file, checks what was opened, collects a bounded amount of text and parses it; the
 * caller's settings change only when all of it is accepted. Writing formats into a stack buffer,
 * makes the parent folders, then fills and flushes a temporary file that is renamed over the real
 * one. Failures come back as a reason in words when reading and through errno when writing.
 */
#include "platform/hosts/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/hosts/file_io.hpp"

namespace tl {
namespace {

constexpr int kPathMax = 4096;

// The carriage return counts as blank, so files with CRLF line ends parse like the others. The
// newline does not, because it separates lines. The control character check in `parse_settings`
// relies on this same set.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the caller's characters, valid only as long as they are.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// A word of the file as a message quotes it: shortened, every byte outside printable ASCII as
// \xNN, so that a strange file can neither flood nor steer the terminal.
std::string quoted(std::string_view word) {
    constexpr size_t kLongest = 24;
    std::string s = "'";
    for (char ch : word.substr(0, kLongest)) {
        // Without the cast a byte such as 0xE9 could be a negative char, and %02X would print it
        // sign-extended instead of as E9.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            s += ch;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            s += escaped;
        }
    }
    return s + (word.size() > kLongest ? "...'" : "'");
}

// Matches whole words, in lower case only: "Yes" is refused. `out` keeps its value on failure.
bool parse_switch(std::string_view value, bool* out) {
    for (const char* yes : {"yes", "true", "on", "1"}) {
        if (value == yes) {
            *out = true;
            return true;
        }
    }
    for (const char* no : {"no", "false", "off", "0"}) {
        if (value == no) {
            *out = false;
            return true;
        }
    }
    return false;
}

bool parse_scale(std::string_view value, int* out) {
    // Two digits at most, so the sum cannot overflow: "10" gives 1, then 1 * 10 + 0 = 10. "05" is
    // read as 5, while "010" is refused for its length.
    if (value.empty() || value.size() > 2) return false;
    int v = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 10) return false;
    *out = v;
    return true;
}

// Creates the folders of `path` up to its last slash.
bool make_parent_folders(const char* path) {
    // A copy, because the slashes are overwritten in place to cut the path short.
    char folder[kPathMax];
    const int n = std::snprintf(folder, sizeof folder, "%s", path);
    if (n <= 0 || n >= kPathMax) {
        errno = ENAMETOOLONG;
        return false;
    }
    char* last = std::strrchr(folder, '/');
    // No folder in the path, or only the root: nothing to make.
    if (last == nullptr || last == folder) return true;
    *last = '\0';
    // Starts behind the first character, so the root is never made. For "/a/b/c.ini" the folder is
    // "/a/b": the loop makes "/a", and the call after it makes "/a/b".
    for (char* p = folder + 1; *p; ++p) {
        if (*p != '/') continue;
        *p = '\0';
        if (mkdir(folder, 0700) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(folder, 0700) != 0 && errno != EEXIST) return false;
    // EEXIST also comes when a plain file has the name, so the last part is looked at again. stat
    // follows links, so a link to a folder will do.
    struct stat st {};
    if (stat(folder, &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

}  // namespace

bool parse_settings(std::string_view text, WindowSettings* out, std::string* why) {
    auto fail = [why](int line, const std::string& what) {
        if (why) *why = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
        return false;
    };
    if (text.size() > kMaxSettingsBytes)
        return fail(0, "larger than the " + std::to_string(kMaxSettingsBytes / 1024) +
                           " KiB a settings file may have");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // A control character anywhere (but the line ends and tabs) is no text a person writes.
    int control_line = 1;
    // Runs over the whole text before any line is parsed, so a control character far down is
    // reported ahead of a bad setting above it. Bytes from 0x80 up pass, which lets UTF-8 stand in
    // comments.
    for (char c : text) {
        if (c == '\n') ++control_line;
        if ((static_cast<unsigned char>(c) < 0x20 && !is_blank(c) && c != '\n') || c == 0x7F)
            return fail(control_line, "not a text file");
    }
    WindowSettings s;
    bool in_window = false;
    int line_number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line may lack its newline; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            // This also refuses a lone "[", so the line has at least two characters when the
            // brackets are cut off below.
            if (line.back() != ']') return fail(line_number, "a section without its ']'");
            const std::string_view name = trimmed(line.substr(1, line.size() - 2));
            if (name != "window") return fail(line_number, "unknown section " + quoted(line));
            in_window = true;
            continue;
        }
        // The first '=' splits the line and later ones belong to the value. So does a '#' behind
        // it: "scale = 3 # big" is refused.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return fail(line_number, "neither a setting nor a section: " + quoted(line));
        const std::string_view key = trimmed(line.substr(0, eq));
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (!in_window)
            return fail(line_number, "the setting " + quoted(key) + " is outside [window]");
        // A setting given twice takes its last value, but each value must be valid.
        bool ok = false;
        if (key == "scale")
            ok = parse_scale(value, &s.scale);
        else if (key == "aspect_4_3")
            ok = parse_switch(value, &s.aspect);
        else if (key == "fullscreen")
            ok = parse_switch(value, &s.fullscreen);
        else
            return fail(line_number, "unknown setting " + quoted(key));
        if (!ok)
            return fail(line_number, quoted(value) + " is not a value of " + std::string(key) +
                                         (key == "scale" ? " (1 to 10)" : " (yes or no)"));
    }
    *out = s;
    return true;
}

size_t format_settings(const WindowSettings& settings, char* text, size_t size) {
    const int n = std::snprintf(text, size,
                                "# Touchline's settings, written by the game whenever one of "
                                "them changes.\n"
                                "[window]\n"
                                "scale = %d\n"
                                "aspect_4_3 = %s\n"
                                "fullscreen = %s\n",
                                settings.scale, settings.aspect ? "yes" : "no",
                                settings.fullscreen ? "yes" : "no");
    // snprintf returns the length the full text needs, without the NUL, so a result equal to
    // `size` already means it was cut.
    return n > 0 && static_cast<size_t>(n) < size ? static_cast<size_t>(n) : 0;
}

std::string settings_path_from_environment() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/touchline/touchline.ini";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return "";
    return std::string(home) + "/.config/touchline/touchline.ini";
}

SettingsRead read_settings_file(const char* path, WindowSettings* out, std::string* why) {
    auto ignored = [why](const std::string& what) {
        if (why) *why = what;
        return SettingsRead::ignored;
    };
    // Not blocking: a FIFO put under the name would otherwise hold the start-up.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // A missing folder on the way gives ENOENT too, and counts as no file.
    if (fd < 0) return errno == ENOENT ? SettingsRead::missing : ignored(std::strerror(errno));
    struct stat st {};
    std::string text;
    const char* problem = nullptr;
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name changes hands in between.
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else {
        // One byte more than a settings file may have, so that a larger one is seen.
        problem = read_up_to(fd, kMaxSettingsBytes, kMaxSettingsBytes + 1, text);
    }
    ::close(fd);
    if (problem) return ignored(problem);
    std::string reason;
    // An empty file parses, and yields the defaults.
    if (!parse_settings(text, out, &reason)) return ignored(reason);
    return SettingsRead::ok;
}

bool write_settings_file(const char* path, const WindowSettings& settings) {
    char text[256];
    const size_t length = format_settings(settings, text, sizeof text);
    // Beside the target, because rename cannot cross file systems.
    char temporary[kPathMax];
    const int n = std::snprintf(temporary, sizeof temporary, "%s.new", path);
    if (length == 0 || n <= 0 || n >= kPathMax) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (!make_parent_folders(path)) return false;
    // A new file of our own: whatever a crash left under the name goes first, and a link there is
    // never written through.
    ::unlink(temporary);
    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Flushed before the rename, or a crash could leave the new name on contents that never
    // reached the disk.
    bool ok = write_all(fd, text, length) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // A close error counts only if nothing failed before it, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary, path) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return true;
    ::unlink(temporary);
    // Set last, since close and unlink may have overwritten it.
    errno = error;
    return false;
}

}  // namespace tl
