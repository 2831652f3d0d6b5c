// Every screen names itself at its pointer waits, and the targets it names as going on and as
// leaving are its right buttons: played through the recorded sessions and the contact sheet's
// tours, each wait is held against a table of what every screen offers there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/screen.hpp"
#include "rules/decisions.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"
#include "screens/club_view.hpp"
#include "screens/history_screens.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"
#include "screens/squad_screen.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

// A target's box as the tests compare it. The defaulted comparison takes all four numbers, so a
// button one pixel off counts as a different one.
struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};
// Stands for a target index of -1: the wait names no such target.
constexpr Rect kNone{0, 0, 0, 0};
// The targets as the input layer offers them, one pixel inside each hot spot.
constexpr Rect kBar228{229, 183, 23, 15};
constexpr Rect kBar260{261, 183, 23, 15};
constexpr Rect kBar292{293, 183, 23, 15};
constexpr Rect kStatus0{289, 181, 31, 19};  // the status bar's rightmost icon
// One icon to the left of kStatus0, 32 pixels away. In the table, screens that use both go on with
// kStatus0 and leave with this one.
constexpr Rect kStatus1{257, 181, 31, 19};
constexpr Rect kContinue{297, 181, 31, 19};
constexpr Rect kDayButton{266, 123, 54, 39};
constexpr Rect kWholeScreen{0, 0, 320, 200};  // wait_click
// Inset by one pixel like the other hot spots, so it is not equal to kWholeScreen: the table tells
// a wait_click from a spot that covers the screen.
constexpr Rect kWholeSpot{1, 1, 319, 199};    // a hot spot over the whole screen

// What a screen must name at each of its pointer waits. Both boxes are the same where one button
// serves both ways, and kNone where the screen names no target.
struct Names {
    Rect go_on, leave;
};

// clang-format off
const std::map<WaitScreen, Names> kExpected = {
    {WaitScreen::language,             {kNone,        kNone}},
    {WaitScreen::new_or_load,          {kNone,        kNone}},
    {WaitScreen::choose_club,          {kNone,        kNone}},
    {WaitScreen::main_menu,            {kDayButton,   kNone}},
    {WaitScreen::results,              {kBar292,      kBar292}},
    {WaitScreen::league_results,       {kBar292,      kBar292}},
    {WaitScreen::overview,             {kBar292,      kBar292}},
    {WaitScreen::league_table,         {kBar292,      kBar292}},
    {WaitScreen::club_squad_view,      {kBar292,      kBar292}},
    {WaitScreen::rename_club,          {kBar292,      kBar292}},
    {WaitScreen::league_summary,       {kBar292,      kBar292}},
    {WaitScreen::club_history,         {kBar292,      kBar292}},
    {WaitScreen::world_cup_groups,     {kBar292,      kBar292}},
    {WaitScreen::international_tables, {kBar292,      kBar292}},
    {WaitScreen::national_squad_view,  {kContinue,    kContinue}},
    {WaitScreen::squad,                {kBar292,      kBar292}},
    {WaitScreen::international_squad,  {kBar292,      kBar292}},
    {WaitScreen::staff,                {kBar292,      kBar292}},
    {WaitScreen::training,             {kBar292,      kBar292}},
    {WaitScreen::transfer_market,      {kStatus0,     kStatus0}},
    {WaitScreen::listing,              {kStatus0,     kStatus0}},
    {WaitScreen::release_question,     {kStatus0,     kStatus1}},
    {WaitScreen::scout_swap,           {kStatus0,     kStatus0}},
    {WaitScreen::accounts,             {kBar292,      kBar292}},
    {WaitScreen::bank,                 {kBar292,      kBar292}},
    {WaitScreen::save_prompt,          {kWholeScreen, kNone}},
    {WaitScreen::save_message,         {kWholeSpot,   kNone}},
    {WaitScreen::fixtures,             {kBar228,      kBar292}},
    {WaitScreen::match,                {kBar260,      kNone}},
    {WaitScreen::weekly_transfers,     {kStatus0,     kStatus0}},
    {WaitScreen::bid,                  {kStatus0,     kStatus1}},
    {WaitScreen::youth_suggestion,     {kStatus0,     kStatus1}},
    {WaitScreen::retirement,           {kContinue,    kContinue}},
    {WaitScreen::season_summary,       {kContinue,    kContinue}},
    {WaitScreen::review,               {kContinue,    kContinue}},
    {WaitScreen::job_offer,            {kBar260,      kBar292}},
    {WaitScreen::international_side,   {kNone,        kNone}},
    {WaitScreen::side_withdrawn,       {kContinue,    kContinue}},
    {WaitScreen::advance_sales,        {kContinue,    kContinue}},
    {WaitScreen::game_over,            {kWholeScreen, kNone}},
};
// clang-format on

Rect target_rect(const WaitRequest& r, int index) {
    // Only the lower end is handled here: check() has to reject an index at or past target_count
    // before calling.
    if (index < 0) return kNone;
    const PointerTarget& t = r.targets[index];
    return Rect{t.x, t.y, t.width, t.height};
}

std::string describe(const Rect& r) {
    if (r == kNone) return "none";
    std::ostringstream s;
    s << "(" << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
    return s.str();
}

// Plays a script headless and holds every pointer wait against the table.
class NamingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;

    std::set<WaitScreen> seen;
    std::vector<std::string> faults;
    bool stop_at_first_pointer_wait = false;

    // Checks the request before the base host answers it, so the targets are those the screen
    // offers at that moment. Waits of other kinds go straight to the base host.
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            check(request);
            // Leaves the open screen by unwinding out of it. The check has already filled seen and
            // faults, so the test can read them after catching this.
            if (stop_at_first_pointer_wait) throw HostExit{0};
        }
        HeadlessHost::wait(request, sink);
    }

  private:
    // Records faults instead of failing on the spot, so one session can report on several screens.
    // The steps go from an unknown screen, to indexes out of range, to boxes that differ from the
    // table; a fault at one step skips the rest.
    void check(const WaitRequest& r) {
        const int screen = static_cast<int>(r.screen);
        const auto expected = kExpected.find(r.screen);
        if (expected == kExpected.end()) {
            add_fault("a wait of screen " + std::to_string(screen) + ", which names no screen");
            return;
        }
        // Noted before the targets are judged, so a screen with wrong names still counts as
        // reached and is reported as a fault, not as missing.
        seen.insert(r.screen);
        // An index of -1 is a proper answer, meaning no target; with 3 targets the range is -1 to
        // 2. This has to come before target_rect(), which would read past the offered targets.
        if (r.go_on < -1 || r.go_on >= r.target_count || r.leave < -1 ||
            r.leave >= r.target_count) {
            add_fault("screen " + std::to_string(screen) + " names a target it does not offer");
            return;
        }
        const Rect go_on = target_rect(r, r.go_on);
        const Rect leave = target_rect(r, r.leave);
        if (!(go_on == expected->second.go_on) || !(leave == expected->second.leave))
            add_fault("screen " + std::to_string(screen) + " names go on " + describe(go_on) +
                      " and leave " + describe(leave) + ", not " +
                      describe(expected->second.go_on) + " and " +
                      describe(expected->second.leave));
    }
    void add_fault(const std::string& what) {
        // One line for each kind of fault, however often the screen waits.
        for (const std::string& f : faults)
            if (f == what) return;
        faults.push_back(what);
    }
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The script without its screenshots, which only write pictures.
std::string without_screenshots(const std::string& script) {
    std::istringstream lines(script);
    std::string out, line;
    // rfind with position 0 only tests the start of the line. Each kept line gets its newline
    // back, the last one too.
    while (std::getline(lines, line))
        if (line.rfind("screenshot", 0) != 0) out += line + "\n";
    return out;
}

// The screens that no session reaches, each opened by itself on a ready game.
struct OpenedAlone {
    WaitScreen screen;
    // A plain function pointer is enough: the lambdas below capture nothing and work on the global
    // game set up for them.
    void (*open)();
};
// Adding an entry moves a screen from one test to the other: the session test stops requiring it,
// and the second test opens it.
const OpenedAlone kOpenedAlone[] = {
    {WaitScreen::rename_club, [] { rename_club_screen(club_of_current()); }},
    {WaitScreen::world_cup_groups, [] { world_cup_groups_screen(); }},
    {WaitScreen::international_squad,
     [] {
         // Set before opening, so that the manager has side 0 when the screen starts.
         current().international_side = 0;
         international_squad_screen();
     }},
    {WaitScreen::save_message, [] { load_game(); }},
    {WaitScreen::bid,
     [] {
         screen_decisions().accept_bid(0, club_of_current(), 0, Bid{20, 1000, 100, 900});
     }},
    {WaitScreen::youth_suggestion,
     [] {
         screen_decisions().accept_youth_player(0, YouthPick{club_of_current(), 0});
     }},
    {WaitScreen::retirement, [] { screen_decisions().see_retirement(0, "OLD", "YOUNG"); }},
    {WaitScreen::job_offer, [] { screen_decisions().accept_job_offer(0, 20); }},
    {WaitScreen::international_side,
     [] {
         static const uint8_t kSides[] = {0, 1};
         screen_decisions().choose_international_side(0, kSides, 2);
     }},
    {WaitScreen::side_withdrawn, [] { screen_decisions().see_international_side_withdrawn(0); }},
    {WaitScreen::game_over, [] { screen_decisions().game_over(); }},
};

TEST(WaitNames, EveryScreenOfTheSessionsAndToursNamesItsGoOnAndLeaveTargets) {
    const fs::path source = TOUCHLINE_SOURCE_DIR;
    struct Session {
        const char* script;
        const char* before;      // what the contact sheet puts before a tour: the language click
        const char* saved_game;  // a folder of tests/data/saves copied to the disk, or ""
    };
    const Session sessions[] = {
        {"tests/replay/new_game_and_save.txt", "", ""},
        {"tests/replay/first_weeks.txt", "", ""},
        {"tests/replay/browse_mid_season.txt", "", ""},
        {"tools/contact_sheet/new_game_tour.txt", "click 160 88\n", ""},
        {"tools/contact_sheet/season_end_tour.txt", "click 160 88\n", "season_end"},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path disk =
        fs::temp_directory_path() / ("touchline-wait-names-" + std::to_string(getpid()));
    std::set<WaitScreen> seen;
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.script);
        // Starts each session on an empty disk, so a game saved by one session is not found by the
        // next.
        fs::remove_all(disk);
        fs::create_directories(disk);
        if (s.saved_game[0] != '\0')
            for (const auto& f : fs::directory_iterator(source / "tests/data/saves" / s.saved_game))
                if (f.path().filename().string().rfind("RUGBY", 0) == 0)
                    fs::copy_file(f.path(), disk / f.path().filename());
        NamingHost host(disk.string());
        std::string error;
        // A rejected script stops the test, since playing on would only blame the screens for
        // waits that never came.
        ASSERT_TRUE(
            host.set_script(s.before + without_screenshots(read_file(source / s.script)), &error))
            << error;
        EXPECT_EQ(test::run_game_on(host), 0);
        for (const std::string& f : host.faults) ADD_FAILURE() << f;
        seen.insert(host.seen.begin(), host.seen.end());
    }
    fs::remove_all(disk);
    // Every screen of the table is checked: reached by a session, or opened by itself below.
    for (const auto& [screen, names] : kExpected) {
        bool alone = false;
        for (const OpenedAlone& c : kOpenedAlone) alone = alone || c.screen == screen;
        if (!alone) {
            EXPECT_EQ(seen.count(screen), 1u) << "no session reached screen " << int(screen);
        }
    }
}

// The screens that no session reaches, opened one by one on a ready game up to their first wait.
TEST(WaitNames, TheScreensNoSessionReachesNameTheirsToo) {
    const fs::path disk =
        fs::temp_directory_path() / ("touchline-wait-names-one-" + std::to_string(getpid()));
    for (const OpenedAlone& c : kOpenedAlone) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        fs::remove_all(disk);
        fs::create_directories(disk);
        // Each entry gets a fresh game, so what one lambda or screen changed does not reach the
        // next.
        test::set_up_one_manager_game(6);
        NamingHost host(disk.string());
        // Has to be set before the screen opens: this host is given no script, so the base host
        // must not be asked to answer the wait.
        host.stop_at_first_pointer_wait = true;
        test::start(host);
        try {
            c.open();
            // Reached only if open() comes back normally. A screen that waits leaves through
            // HostExit, which is the expected outcome and is swallowed below.
            ADD_FAILURE() << "the screen returned without waiting";
        } catch (const HostExit&) {
        }
        // The host lives only for this turn of the loop, so it is taken out before it is
        // destroyed.
        set_host(nullptr);
        for (const std::string& f : host.faults) ADD_FAILURE() << f;
        // Compares the whole set: the first wait must belong to this very screen. A wait of a
        // screen missing from the table leaves seen empty and fails here too.
        EXPECT_EQ(host.seen, std::set<WaitScreen>{c.screen});
    }
    fs::remove_all(disk);
}

}  // namespace
}  // namespace tl
