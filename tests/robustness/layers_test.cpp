// The floors of the program, read from the #include lines of its sources. Each floor includes only
// what lies below it:
//   - text/: the text table, nothing else;
//   - model/: records, world, random, calendar, database, widths, state check, table sort,
//     schedules: itself, text/, the built-in data (data/) and the headers the build generates;
//   - rules/: what changes the world: model/ and itself (and text/, whose ids a rule hands on);
//   - platform/: buffers, drawing, printing, pictures, input, the host interface: itself and text/;
//   - platform/hosts/: the machine's side: platform/ only;
//   - screens/: rules/, model/, platform/ (not the hosts), text/ and itself;
//   - app/: the program, which wires everything.
// A rule that asks the person something asks through rules/decisions.hpp; none includes a screen
// or the platform.
// Only the hosts talk to the machine's files: nothing else includes <fcntl.h>, <unistd.h>,
// <sys/...>, <dirent.h>, <fstream> or <filesystem>, or calls the file functions of <cstdio>; the
// saved games go through the host's store (platform/store.hpp). The command line (app/main.cpp)
// makes and checks the folders it is given before any host exists, and is the one exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The floor a path belongs to, from its folder; "" for a header the build generates (no folder).
std::string floor_of(const std::string& path) {
    if (path.find('/') == std::string::npos) return "generated";
    if (starts_with(path, "platform/hosts/")) return "hosts";
    return path.substr(0, path.find('/'));
}

// The floors each floor may include, besides itself.
bool may_include(const std::string& floor, const std::string& below) {
    if (floor == below || below == "generated") return true;
    if (floor == "app") return true;
    if (floor == "text") return false;
    if (floor == "model") return below == "text" || below == "data";
    if (floor == "rules") return below == "model" || below == "text";
    if (floor == "platform") return below == "text";
    if (floor == "hosts") return below == "platform";
    if (floor == "screens")
        return below == "rules" || below == "model" || below == "platform" || below == "text";
    return false;
}

// Why `file` (a path from the project's root) may not include `included` (as written between the
// quotes), or "" when it may.
std::string broken_rule(const std::string& file, const std::string& included) {
    const std::string floor = floor_of(file);
    const std::string below = floor_of(included);
    if (may_include(floor, below)) return "";
    return floor + "/ may not include " + below + "/";
}

// The sources outside the hosts that may still touch files themselves.
const std::set<std::string> kFileWorkAllowed = {
    "app/main.cpp",  // the command line: the disk folder made at start, the monkey's scratch folder
};

bool may_touch_files(const std::string& file) {
    return floor_of(file) == "hosts" || kFileWorkAllowed.count(file) != 0;
}

// The text of a source with its comments and the insides of its string and character literals
// blanked out, so that only code is searched; lines stay where they were.
std::string code_only(const std::string& text) {
    std::string out = text;
    enum { code, line_comment, block_comment, string_literal, char_literal } state = code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case code:
                if (c == '/' && next == '/') state = line_comment;
                if (c == '/' && next == '*') state = block_comment, out[i++] = ' ', out[i] = ' ';
                if (c == '"') state = string_literal;
                if (c == '\'') state = char_literal;
                if (state == line_comment) out[i] = ' ';
                break;
            case line_comment:
                if (c == '\n')
                    state = code;
                else
                    out[i] = ' ';
                break;
            case block_comment:
                if (c == '*' && next == '/') state = code, out[i++] = ' ';
                if (out[i] != '\n') out[i] = ' ';
                break;
            case string_literal:
            case char_literal:
                if (c == '\\') {
                    out[i++] = ' ';
                    if (i < out.size()) out[i] = ' ';
                } else if (c == (state == string_literal ? '"' : '\'')) {
                    state = code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

// What in `source` (a file's text) talks to the machine's files: each forbidden system header it
// includes and each file call of <cstdio> it makes, as "line N: what".
std::vector<std::string> file_work(const std::string& source) {
    static const std::regex kHeader(
        R"(^\s*#\s*include\s*<(fcntl\.h|unistd\.h|dirent\.h|fstream|filesystem|sys/[^>]*)>)");
    static const std::regex kCall(
        R"((^|[^\w.>])((std::)?(fopen|freopen|fdopen|fclose|fread|fwrite|fgets|fgetc|getc|ungetc|)"
        R"(fscanf|fseek|fseeko|ftell|ftello|rewind|fgetpos|fsetpos|fflush|setvbuf|remove|rename|)"
        R"(tmpfile|tmpnam|popen|pclose))\s*\()");
    std::vector<std::string> found;
    std::istringstream lines(code_only(source));
    std::istringstream originals(source);
    std::string line, original;
    for (int n = 1; std::getline(lines, line) && std::getline(originals, original); ++n) {
        std::smatch m;
        if (std::regex_search(original, m, kHeader))
            found.push_back("line " + std::to_string(n) + ": <" + m[1].str() + ">");
        else if (std::regex_search(line, m, kCall))
            found.push_back("line " + std::to_string(n) + ": " + m[2].str() + "()");
    }
    return found;
}

// The quoted includes of one source file.
std::vector<std::string> quoted_includes(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        const size_t open = line.find('"', at);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

TEST(Layers, TheFloorsRefuseWhatTheyShouldAndOnlyThat) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    // clang-format off
    const Case cases[] = {
        {"model/world.cpp",               "text/text_table.hpp",           true},
        {"model/calendar.cpp",            "data/calendar.inc",             true},
        {"model/database.cpp",            "builtin_clubs.hpp",             true},
        {"model/world.hpp",               "platform/screen.hpp",           false},
        {"model/records.hpp",             "rules/finances.hpp",            false},
        {"model/state_check.cpp",         "screens/screen_parts.hpp",      false},
        {"rules/finances.cpp",            "model/world.hpp",               true},
        {"rules/finances.cpp",            "platform/print.hpp",            false},
        {"rules/finances.cpp",            "screens/finance_screens.hpp",   false},
        {"rules/match_day.cpp",           "screens/squad_screen.hpp",      false},
        {"rules/match_day.cpp",           "platform/input.hpp",            false},
        {"rules/match_day.cpp",           "rules/decisions.hpp",           true},
        {"rules/selling.cpp",             "screens/screen_parts.hpp",      false},
        {"rules/manager_review.cpp",      "screens/main_menu.hpp",         false},
        {"rules/season_end.cpp",          "rules/decisions.hpp",           true},
        {"screens/squad_screen.cpp",      "rules/team_selection.hpp",      true},
        {"screens/squad_screen.cpp",      "platform/input.hpp",            true},
        {"screens/squad_screen.cpp",      "platform/hosts/sdl_host.hpp",   false},
        {"screens/main_menu.cpp",         "app/program.hpp",               false},
        {"platform/save_files.cpp",       "model/world.hpp",               false},
        {"platform/print.cpp",            "text/text_table.hpp",           true},
        {"platform/screen.cpp",           "builtin_pictures.hpp",          true},
        {"platform/hosts/sdl_host.cpp",   "platform/hosts/window_frame.hpp", true},
        {"platform/hosts/monkey_host.cpp", "model/state_check.hpp",        false},
        {"platform/hosts/monkey_host.cpp", "text/text_table.hpp",          false},
        {"text/text_table.cpp",           "model/world.hpp",               false},
        {"app/main.cpp",                  "platform/hosts/sdl_host.hpp",   true},
        {"app/game_watch.cpp",            "model/state_check.hpp",         true},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(broken_rule(c.file, c.included).empty(), c.allowed)
            << c.file << " including " << c.included;
}

TEST(Layers, FileWorkIsFoundInCodeOnly) {
    struct Case {
        const char* source;
        std::vector<std::string> found;
    };
    // clang-format off
    const Case cases[] = {
        {"#include <fcntl.h>\n",                          {"line 1: <fcntl.h>"}},
        {"int a;\n  #  include <unistd.h>\n",              {"line 2: <unistd.h>"}},
        {"#include <sys/stat.h>\n#include <sys/types.h>\n", {"line 1: <sys/stat.h>", "line 2: <sys/types.h>"}},
        {"#include <fstream>\n#include <filesystem>\n",    {"line 1: <fstream>", "line 2: <filesystem>"}},
        {"#include <cstdio>\n#include <cstring>\n",        {}},
        {"FILE* f = std::fopen(name, \"rb\");\n",           {"line 1: std::fopen()"}},
        {"n = fread(b, 1, n, f);\nfwrite (b, 1, n, g);\n",  {"line 1: fread()", "line 2: fwrite()"}},
        {"if (std::rename(a, b) != 0) remove(a);\n",      {"line 1: std::rename()"}},
        {"x = 1;\n  remove(a);\n",                        {"line 2: remove()"}},
        {"std::snprintf(out, n, \"%s\", s);\n",             {}},
        {"std::fputs(\"no host\\n\", stderr);\n",           {}},
        {"// fopen(a) in a comment\n",                     {}},
        {"/* rename(a, b)\n   and fclose(f) */ int x;\n", {}},
        {"print(\"remove(the disk)\");\n",                 {}},
        {"char q = '\"'; fclose(f);\n",                    {"line 1: fclose()"}},
        {"list.remove(a); p->rename(b); my_fopen(c);\n",   {}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(file_work(c.source), c.found) << c.source;
    EXPECT_TRUE(may_touch_files("platform/hosts/posix_store.cpp"));
    EXPECT_TRUE(may_touch_files("app/main.cpp"));
    EXPECT_FALSE(may_touch_files("platform/save_files.cpp"));
    EXPECT_FALSE(may_touch_files("app/program.cpp"));
    EXPECT_FALSE(may_touch_files("screens/save_game.cpp"));
}

TEST(Layers, OnlyTheHostsTouchFiles) {
    const fs::path root = TOUCHLINE_SOURCE_DIR;
    int files = 0;
    std::set<std::string> exceptions_used;
    for (const char* folder : {"model", "rules", "screens", "text", "platform", "app"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::vector<std::string> found = file_work(text.str());
            ++files;
            if (found.empty()) continue;
            if (kFileWorkAllowed.count(file)) exceptions_used.insert(file);
            if (may_touch_files(file)) continue;
            for (const std::string& f : found)
                ADD_FAILURE() << file << " " << f << ": file work belongs to a host";
        }
    }
    EXPECT_GT(files, 50);
    // The hosts do talk to the files: a walk that finds nothing there searches nothing.
    std::ifstream store(root / "platform/hosts/posix_store.cpp");
    std::stringstream text;
    text << store.rdbuf();
    EXPECT_FALSE(file_work(text.str()).empty());
    for (const std::string& allowed : kFileWorkAllowed)
        if (!exceptions_used.count(allowed))
            ADD_FAILURE() << allowed << " no longer touches files: take it off the exceptions";
}

TEST(Layers, EverySourceKeepsItsFloor) {
    const fs::path root = TOUCHLINE_SOURCE_DIR;
    int files = 0, includes = 0;
    std::vector<std::string> broken;
    for (const char* folder : {"model", "rules", "screens", "text", "platform", "app"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            ++files;
            for (const std::string& included : quoted_includes(entry.path())) {
                ++includes;
                const std::string why = broken_rule(file, included);
                if (!why.empty()) broken.push_back(file + " includes " + included + ": " + why);
            }
        }
    }
    // An empty walk would pass any rule.
    EXPECT_GT(files, 50);
    EXPECT_GT(includes, 100);
    for (const std::string& b : broken) ADD_FAILURE() << b;
}

}  // namespace
