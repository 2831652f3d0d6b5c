// The command line: picks a host, installs the built-in data and runs the game on it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_watch.hpp"
#include "platform/host.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/monkey_host.hpp"
#include "platform/hosts/replay_script.hpp"
#include "platform/hosts/sdl_host.hpp"
#include "platform/hosts/settings_file.hpp"
#include "screens/main_menu.hpp"
#include "screens/save_game.hpp"
#include "text/text_table.hpp"

namespace {

constexpr const char* kVersion = TOUCHLINE_VERSION;

// Some values stand here a second time as text: the scale of 3 and the 10000 inputs are the
// defaults in Options, and the five language codes are those of kCodes in parse. Change both
// places together.
constexpr const char* kUsage =
    "Usage: touchline [OPTION]...\n"
    "A rugby club management game for one to four managers.\n"
    "\n"
    "  --disk DIR      the folder that plays the data disk in drive A (saved games,\n"
    "                  screenshots); its folders B, C and D are the disks in drives B\n"
    "                  to D; default $XDG_DATA_HOME/touchline or ~/.local/share/touchline\n"
    "  --language CODE play in this language (en, fr, de, it or es) without asking\n"
    "  --scale N       window scale 1..10 (default 3, or as last left)\n"
    "  --fullscreen    start in fullscreen (F11 or Alt+Return toggles, F10 4:3 aspect)\n"
    "  --headless      run without a window, in virtual time (input from --replay\n"
    "                  or --monkey)\n"
    "  --replay FILE   drive the input from a replay script; in the window the player\n"
    "                  takes over when it is used up, headless the program ends then\n"
    "  --record FILE   write every click and key the game takes as a replay script\n"
    "  --monkey SEED   with --headless: play random clicks and keys from SEED (0 to\n"
    "                  18446744073709551615), checking the game before each; on the\n"
    "                  first fault print it, write a replay script that repeats the\n"
    "                  run from an empty disk, print its name and exit with status 3;\n"
    "                  without --disk it plays in a fresh folder of its own\n"
    "  --findings DIR  with --monkey: write the script as DIR/monkey-SEED.txt (default:\n"
    "                  a new monkey-SEED-XXXXXX.txt in $TMPDIR or /tmp)\n"
    "  --inputs N      with --monkey: stop after N inputs (default 10000) and print\n"
    "                  a summary\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The window keeps its scale, 4:3 and full screen in\n"
    "$XDG_CONFIG_HOME/touchline/touchline.ini (default ~/.config/touchline/);\n"
    "the options above win over it for the run. Headless runs never use it.\n";

// Filled by parse and read by run. An empty string means that the option was not given, which
// works because parse refuses empty values. Where the default is itself a value the player could
// type, as with the scale, a separate flag records that the option was there.
struct Options {
    std::string disk;
    int language = 0;  // 1..5, 0 for the language screen
    bool scale_given = false;
    int scale = 3;
    bool fullscreen = false;
    bool headless = false;
    std::string replay;
    std::string record;
    bool monkey = false;
    uint64_t seed = 0;
    bool inputs_given = false;
    uint64_t inputs = 10000;
    std::string findings;
};

// Decimal digits only, within 64 bits.
bool parse_u64(const std::string& text, uint64_t* out) {
    // The largest 64-bit number has 20 digits, so a longer text is refused, even one that is long
    // only through leading zeros.
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before the multiplication, because unsigned arithmetic wraps without a sign of
        // it. With v at 1844674407370955161, a digit of 5 gives a limit equal to v and passes as
        // the largest number; a digit of 6 lowers the limit by one and is refused.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *out = v;
    // A refused text never gets this far, so the caller's number keeps its default.
    return true;
}

// Exit status for a command line that cannot be used.
constexpr int kUsageError = 2;

// Hands back the status so that parse can print the message and leave in one statement. The
// message goes to stderr, while the help that was asked for goes to stdout.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "touchline: %s\nTry 'touchline --help' for the options.\n",
                 message.c_str());
    return kUsageError;
}

// The folder for the saved games when no --disk names one, or "" when the environment names none
// (no HOME, and no XDG_DATA_HOME): the games would otherwise land in whatever folder the program
// was started from.
std::string default_disk_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative path counts as not set, as the XDG convention has it, and HOME is tried next.
    if (data && data[0] == '/') return std::string(data) + "/touchline";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return "";
    return std::string(home) + "/.local/share/touchline";
}

// Makes the missing folders from the outermost inwards: for /a/b it tries /a, then /a/b. Counting
// from 1 passes over a leading slash. An empty path makes nothing and fails at the last check.
bool make_folders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST also comes back when a plain file has the name, so what stands there at the end must
    // still prove to be a folder.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A fresh empty folder for the monkey, removed when the run ends: the monkey's saves must never
// replace the player's game, and a seed only repeats its run from an empty disk.
struct ScratchFolder {
    // Stays empty until make succeeds, which tells the destructor that there is nothing to remove.
    std::string path;
    bool make() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/touchline-XXXXXX";
        // mkdtemp writes the name it chose over the X's, so it needs a writable copy that ends in
        // a null.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) return false;
        path = name.data();
        return true;
    }
    ~ScratchFolder() {
        // With an error code to fill, remove_all reports a failed removal there instead of
        // throwing, and an exception that left a destructor would end the program.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

bool is_folder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether two paths name one file (the same name, or the same file under two names).
bool same_file(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file, so a link and its target count as one. When
    // either path cannot be looked up, as with a recording that does not exist yet, the answer is
    // false.
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Returns -1 when the program is to go on, else the exit status.
int parse(int argc, char** argv, Options* o) {
    // Options are taken from left to right, so the last of a repeated option wins. --help and
    // --version leave at once, before what follows them is looked at.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = false;
        // Only the first equals sign splits: --disk=a=b gives the option --disk and the value a=b.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_value = true;
        }
        // Takes the value after the equals sign or else the next argument, and then moves i on so
        // that the loop does not read that argument as an option. The next argument is taken as it
        // is, even if it begins with dashes. A missing or empty value gives false.
        auto take_value = [&](std::string* out) -> bool {
            if (has_value) {
                *out = value;
            } else if (i + 1 < argc) {
                *out = argv[++i];
            } else {
                return false;
            }
            return !out->empty();
        };
        // Guards the options that take no value: --headless=1 fails this test in its own branch
        // and falls through to the message near the end of the chain.
        auto flag = [&]() { return !has_value; };
        if (arg == "--help" && flag()) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version" && flag()) {
            std::printf("touchline %s\nSPDX-License-Identifier: GPL-3.0-or-later\n", kVersion);
            return 0;
        } else if (arg == "--disk") {
            if (!take_value(&o->disk)) return usage_error("--disk needs a folder");
        } else if (arg == "--language") {
            std::string code;
            if (!take_value(&code)) return usage_error("--language needs one of en fr de it es");
            static const char* const kCodes[] = {"en", "fr", "de", "it", "es"};
            // Cleared first, so that a wrong code after an earlier good one is still noticed. The
            // position in kCodes plus one is the language number: de, at index 2, gives 3.
            o->language = 0;
            for (int k = 0; k < 5; ++k)
                if (code == kCodes[k]) o->language = k + 1;
            if (o->language == 0)
                return usage_error("--language needs one of en fr de it es, not '" + code + "'");
        } else if (arg == "--scale") {
            std::string n;
            if (!take_value(&n)) return usage_error("--scale needs a number from 1 to 10");
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            // Text left over, as in 4x, or no digits at all leaves end on a character other than
            // the null. A number too large for long comes back as the largest long and fails the
            // range.
            if (*end != '\0' || v < 1 || v > 10)
                return usage_error("--scale needs a number from 1 to 10, not '" + n + "'");
            o->scale = static_cast<int>(v);
            o->scale_given = true;
        } else if (arg == "--fullscreen" && flag()) {
            o->fullscreen = true;
        } else if (arg == "--headless" && flag()) {
            o->headless = true;
        } else if (arg == "--replay") {
            if (!take_value(&o->replay)) return usage_error("--replay needs a file");
        } else if (arg == "--record") {
            if (!take_value(&o->record)) return usage_error("--record needs a file");
        } else if (arg == "--monkey") {
            std::string n;
            // n is still empty when no value was given, and the message then leaves out the part
            // that quotes it.
            if (!take_value(&n) || !parse_u64(n, &o->seed))
                return usage_error("--monkey needs a seed from 0 to 18446744073709551615" +
                                   (n.empty() ? std::string() : ", not '" + n + "'"));
            o->monkey = true;
        } else if (arg == "--inputs") {
            std::string n;
            if (!take_value(&n) || !parse_u64(n, &o->inputs) || o->inputs == 0)
                return usage_error("--inputs needs a number of at least 1" +
                                   (n.empty() ? std::string() : ", not '" + n + "'"));
            o->inputs_given = true;
        } else if (arg == "--findings") {
            if (!take_value(&o->findings)) return usage_error("--findings needs a folder");
        } else if (has_value && (arg == "--help" || arg == "--version" || arg == "--fullscreen" ||
                                 arg == "--headless")) {
            return usage_error("option '" + arg + "' takes no value");
        } else {
            // Quotes argv[i] rather than arg, which has lost its equals sign and value by now.
            return usage_error("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    // Rules between options wait until the whole line is read, so that their order does not
    // matter: --monkey 5 --headless is as good as the other way round.
    if (o->monkey && !o->headless) return usage_error("--monkey needs --headless");
    if (o->inputs_given && !o->monkey) return usage_error("--inputs needs --monkey");
    if (!o->findings.empty() && !o->monkey) return usage_error("--findings needs --monkey");
    if (!o->findings.empty() && !is_folder(o->findings))
        return usage_error("--findings needs a folder that exists, not '" + o->findings + "'");
    if (o->monkey && !o->replay.empty())
        return usage_error("--monkey and --replay cannot be used together");
    if (o->monkey && !o->record.empty())
        return usage_error("--monkey writes its own script; --record cannot be used with it");
    if (!o->record.empty() && !o->replay.empty() && same_file(o->record, o->replay))
        return usage_error("--record would overwrite the script that --replay plays");
    return -1;
}

// The window's options: the settings file's, and over them what the command line gives. A file
// that is there but cannot be used is said in one line, and replaced at the next change.
tl::SdlHostOptions window_options(const Options& o) {
    tl::SdlHostOptions options;
    options.settings_file = tl::settings_path_from_environment();
    if (!options.settings_file.empty()) {
        std::string why;
        const tl::SettingsRead read =
            tl::read_settings_file(options.settings_file.c_str(), &options.stored, &why);
        if (read == tl::SettingsRead::ignored) {
            std::fprintf(stderr, "touchline: ignoring the settings in %s: %s\n",
                         options.settings_file.c_str(), why.c_str());
            options.stored_unreadable = true;
        }
    }
    // With a stored scale of 5, --scale 3 gives 3 and no option gives 5. The number alone could
    // not tell these apart, since 3 is also the default.
    options.scale = o.scale_given ? o.scale : options.stored.scale;
    options.aspect = options.stored.aspect;
    // The option can only switch full screen on; there is none to override a stored full screen
    // with a window.
    options.fullscreen = o.fullscreen || options.stored.fullscreen;
    return options;
}

// Prepares everything that can fail before the game starts, then plays on one of three hosts. The
// script is read first, so that a bad one ends the run before any folder is made.
int run(const Options& o) {
    std::vector<tl::ReplayCommand> script;
    std::string error;
    if (!o.replay.empty() && !tl::load_replay_script(o.replay.c_str(), &script, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kUsageError;
    }
    // Declared before the host and so destroyed after it: the folder is still there while the host
    // shuts down. Every return below removes it.
    ScratchFolder scratch;
    if (o.monkey && o.disk.empty() && !scratch.make()) {
        std::fprintf(stderr, "touchline: cannot make a folder for the monkey: %s\n",
                     std::strerror(errno));
        return kUsageError;
    }
    // A named folder wins even for the monkey, and scratch then stays unmade.
    std::string disk = !o.disk.empty() ? o.disk : o.monkey ? scratch.path : default_disk_folder();
    if (disk.empty()) {
        std::fprintf(stderr,
                     "touchline: no folder for the saved games: give one with --disk DIR, or set "
                     "HOME\n");
        return kUsageError;
    }
    while (disk.size() > 1 && disk.back() == '/') disk.pop_back();
    // Made at once, so that a folder that cannot be used is said now rather than at a save.
    if (!make_folders(disk)) {
        std::fprintf(stderr, "touchline: cannot use the disk folder %s: %s\n", disk.c_str(),
                     std::strerror(errno));
        return kUsageError;
    }

    std::unique_ptr<tl::Host> host;
    if (o.monkey) {
        tl::MonkeyOptions options;
        options.seed = o.seed;
        options.inputs = o.inputs;
        // A bare pointer into the options that main holds, which outlive the host.
        options.findings_folder = o.findings.c_str();
        // The monkey knows nothing of the game: it checks and counts through these.
        options.watch.game_running = tl::game_running;
        options.watch.find_fault = tl::find_state_fault;
        options.watch.calendar = tl::game_calendar;
        options.watch.preferred_target = tl::go_on_target;
        options.watch.saves_written = tl::saves_written;
        options.watch.loads_done = tl::loads_done;
        host = std::make_unique<tl::MonkeyHost>(disk.c_str(), options);
    } else if (o.headless) {
        auto h = std::make_unique<tl::HeadlessHost>(disk);
        h->set_commands(std::move(script));
        if (!o.record.empty() && !h->record_to(o.record.c_str(), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kUsageError;
        }
        host = std::move(h);
    } else {
        // The settings are read in this branch alone, which keeps headless runs independent of
        // them.
        tl::SdlHostOptions options = window_options(o);
        auto h = std::make_unique<tl::SdlHost>(disk, options);
        h->set_commands(std::move(script));
        if (!o.record.empty() && !h->record_to(o.record.c_str(), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kUsageError;
        }
        host = std::move(h);
    }
    // The game gets a plain pointer while ownership stays here, so the host must live until the
    // pointer is cleared.
    tl::set_host(host.get());
    if (o.language != 0) tl::select_language(o.language);
    try {
        tl::run_game();
    } catch (const tl::HostExit& e) {
        // Cleared before the return destroys the host, so that no dangling pointer is left behind.
        tl::set_host(nullptr);
        return e.status;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Help and version give 0 and an unusable command line gives 2, and both end here; only -1
    // goes on to the run.
    if (int status = parse(argc, argv, &options); status >= 0) return status;
    try {
        return run(options);
    } catch (const tl::HostExit& e) {
        // The window could not be opened.
        return e.status;
    }
}
