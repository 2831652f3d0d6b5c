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
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
