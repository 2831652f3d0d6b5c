// Every text the screens print, in every language, held to the room the screen gives it. Nothing
// here quotes the screens' code: the game is played with a recorder in the print layer
// (print_state.observer), through the contact sheet's tours (tools/contact_sheet/*.txt) in all
// five languages and through the scenes below for what the tours do not reach, and every call is
// measured as it was made: its place, its lines as drawn and the values it joined into its format.
//
// Before a call is measured its values are widened to the widest they can be: a text of a run (a
// day, a nation, a division) to the longest of its run in that language, a name beside a label to
// the most letters its record holds, a figure to the widest its label can show. Then, in each
// picture the display shows:
//   - a line ends before the next item on its rows (one blank pixel after the small font), and
//     inside the screen;
//   - a wrapped text cuts no word, and its lines end above the next item below them;
//   - a text inside one of the panels below keeps inside it.
//
// The tables are there to be extended: a run, a label's figure, a name's label, a panel, a word
// rule is one row each. A check of the wording itself (a term each language must use, a "?" left
// in a text) reads tour_recordings() and scene_recordings(): every call there has its language,
// its text as printed and the ids of the texts it joined. TEXT_FIT_DUMP=1 prints them all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/program.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/decisions.hpp"
#include "rules/match_report.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"
#include "screens/club_view.hpp"
#include "screens/help_overlay.hpp"
#include "screens/history_screens.hpp"
#include "screens/listing_screen.hpp"
#include "screens/main_menu.hpp"
#include "screens/match_screen.hpp"
#include "screens/overview_views.hpp"
#include "screens/quit_box.hpp"
#include "screens/results_screen.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"
#include "screens/screen_parts.hpp"
#include "screens/squad_screen.hpp"
#include "screens/table_screen.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/save_faults.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageNames[] = {"", "English", "French", "German", "Italian", "Spanish"};
constexpr int kSmallAdvance = 6;

// ---- The tables ---------------------------------------------------------------------------------

// Runs of texts that a screen picks from by a number. Where one of them is printed, the longest of
// its run in that language is measured in its place; a text in several runs takes the shortest
// run that holds it. A run belongs here only if each of its texts may stand wherever one of them
// does: the cups' stages do not (the World Cup names three of them), and the scenes show them all.
struct TextRun {
    Txt first;
    Txt last;
};
// clang-format off
const TextRun kRuns[] = {
    {Txt::LanguageEnglish,          Txt::LanguageSpanish},
    {Txt::Monday,                   Txt::Sunday},
    {Txt::NationEngland,            Txt::NationRomania},
    {Txt::ShortEngland,             Txt::ShortScotland},
    {Txt::CountryEngland,           Txt::CountryScotland},
    {Txt::RatingOverall,            Txt::RatingKicking},
    {Txt::StatTries,                Txt::StatPoints},
    {Txt::TableTries,               Txt::TableDrops},
    {Txt::Skill,                    Txt::Drops},
    {Txt::Scout,                    Txt::Coach},
    {Txt::LevelVeryHigh,            Txt::LevelAverage},   // the staff's levels
    {Txt::LevelHigh,                Txt::LevelPoor},      // a side's rating words
    {Txt::AverageOverall,           Txt::AverageKicking},
    {Txt::LeagueDiv1,               Txt::LeagueDiv2},
    {Txt::UnionDiv1,                Txt::UnionDiv3},
    {Txt::CompLeagueDivision1,      Txt::CompLeagueDivision2},
    {Txt::CompChallengeCup,         Txt::CompDiv2Playoffs},
    {Txt::CompUnionDivision1,       Txt::CompUnionDivision3},
    {Txt::ChallengeCup,             Txt::Div2Playoffs},
    {Txt::TeamsPromotedTo,          Txt::TeamsRelegatedTo},
    {Txt::HighestPosition,          Txt::LowestPosition},
    {Txt::RugbyUnion,               Txt::RugbyLeague},
    {Txt::OfferWage,                Txt::SigningOnFee},
    {Txt::OfferAccepted,            Txt::OfferDeclined},
    {Txt::HowMuchBorrow,            Txt::HowMuchRepay},
    {Txt::SaveDiskFull,             Txt::SaveNameInTheWay},
};
// clang-format on

// The widest figure a label can show beside it: a figure is labelled by the nearest text before it
// in its call, or by the first after it when none comes before. A balance is charted up to 100,000
// either way from a start of 20,000, so seven characters hold any balance, loan or price a season
// reaches; counts have two digits, gates and wages five.
struct Figure {
    Txt label;
    const char* widest;
};
// clang-format off
const Figure kFigures[] = {
    {Txt::BankBalance,        "-999999"},
    {Txt::LoanAvail,          "-999999"},
    {Txt::LoanOut,            "-999999"},
    {Txt::Gate,               "65535"},
    {Txt::Wage,               "65535"},
    {Txt::Others,             "99999"},
    {Txt::WageTotal,          "65535"},
    {Txt::Played,             "99"},
    {Txt::Won,                "99"},
    {Txt::Drawn,              "99"},
    {Txt::Lost,               "99"},
    {Txt::TablePoints,        "99"},
    {Txt::TableTries,         "999"},
    {Txt::TableGoals,         "999"},
    {Txt::TableDrops,         "999"},
    {Txt::TablePointsScored,  "9999"},
    {Txt::Squad,              "99"},
    {Txt::Team,               "99"},
    {Txt::PlayerNumber,       "4"},
    {Txt::Week,               "40"},
    {Txt::WeekNumber,         "40"},
    {Txt::RatingLabel,        "100"},
    {Txt::CurrentRating,      "100"},
    {Txt::RecordAttendance,   "65535"},
    {Txt::WorldCupGroup,      "4"},
    {Txt::PrizeMoney,         "65535"},
    {Txt::Division,           "99"},
    {Txt::Days,               "127"},
    {Txt::Tax,                "99999"},
    {Txt::TotalIncome,        "99999"},
    {Txt::HowMuchOffer,       "-999999"},
    {Txt::HeIsAskingFor,      "999"},
    {Txt::WagesAndBonus,      "999"},
    {Txt::AndSigningOnFee,    "99999"},
    {Txt::FromSquadValued,    "-999999"},
    {Txt::AreOffering,        "999999"},
    {Txt::YouValuedHimAt,     "999999"},
    {Txt::AdvanceTicketSales, "-999999"},
};
// clang-format on

// The names the records hold, by the field a value points into, and the most letters each holds
// (a manager types nine at most). A name is measured at its widest in a call that joins it to one
// of the texts below: the sentences and labels made to hold any name.
enum class Name { none, club, ground, player, manager };
// clang-format off
const struct {
    Name name;
    int letters;
} kNameLetters[] = {
    {Name::club,    14},
    {Name::ground,  17},
    {Name::player,  13},
    {Name::manager, 9},
};
const Txt kNameLabels[] = {
    Txt::From,            Txt::To,                  Txt::Winners,            Txt::RunnersUp,
    Txt::ClubName,        Txt::GroundName,          Txt::NameField,          Txt::ClubField,
    Txt::NameLabel,       Txt::SureToDrop,          Txt::FromSquadValued,    Txt::AreOffering,
    Txt::PoundsFor,       Txt::YourCoach,           Txt::SuggestsThat,       Txt::YourPlayer,
    Txt::RetiredReplaced, Txt::Sacked,              Txt::JobOffer,           Txt::BoardPleased,
    Txt::AdvanceTicketSales, Txt::ClubsInterestedInYou, Txt::InternationalOffer,
    Txt::InternationalSacked,
};
// clang-format on

// Panels, frames and boxes the recorder does not see: in a picture that prints one of the texts
// `shown_with`, every call that starts inside the rectangle keeps its ink inside it (x0..x1 and
// y0..y1 are the pixels the ink may use, inside the frame). `figure` is the widest a figure there
// without a label can be.
struct Panel {
    int x0, y0, x1, y1;
    const char* what;
    const char* figure;
    std::vector<Txt> shown_with;
};
// clang-format off
const Panel kPanels[] = {
    // x0   y0   x1   y1   what                        figure
    {255,   5, 316,  18, "the attendance frame",      "65535",  {Txt::Attendance}},
    {176,  84, 314,  99, "the bank's frame",           nullptr,  {Txt::InterestRate}},
    {164, 100, 311, 165, "the bank's question area",   nullptr,  {Txt::HowMuchBorrow,
                                                                  Txt::HowMuchRepay}},
    { 12,  17, 150,  23, "the balance's bar",          nullptr,  {Txt::PlayersForTransfer}},
    {268,  24, 305, 170, "the price boxes",            "999999", {Txt::PlayersForTransfer}},
    {  0,  16, 260,  23, "the heads before the bar",   nullptr,  {Txt::PutOntoTransferList}},
    {262,  16, 314,  23, "the bar's head",             nullptr,  {Txt::PutOntoTransferList}},
    {216,  24, 249, 180, "the valuation boxes",        "99000",  {Txt::PutOntoTransferList}},
    { 77,  76, 242, 145, "the save prompt with its disks", nullptr, {Txt::InsertDataDisk}},
    { 77,  76, 242, 139, "the panel of the drives",    nullptr,  {Txt::SelectDiskDrive}},
    { 33,  61, 286, 142, "the question before quitting", nullptr, {Txt::QuitQuestion}},
    {  1,   1, 318, 176, "the help",                   nullptr,  {Txt::HelpKeysHeading}},
    { 77,  76, 242, 115, "the save panel",             nullptr,  {Txt::SavingToDrive,
                                                                  Txt::LoadingFromDrive,
                                                                  Txt::FileNotFound,
                                                                  Txt::LoadDamaged,
                                                                  Txt::LoadedPrevious,
                                                                  Txt::SaveDiskFull,
                                                                  Txt::SaveNotWritable,
                                                                  Txt::SaveNameInTheWay}},
    { 37,  57, 282, 154, "the offers box",             nullptr,  {Txt::ClubsInterestedInYou,
                                                                  Txt::InternationalOffer}},
    { 37,  97, 282, 154, "the review box",             nullptr,  {Txt::NameLabel, Txt::JobOffer,
                                                                  Txt::AdvanceTicketSales,
                                                                  Txt::GameOver, Txt::YourPlayer,
                                                                  Txt::InternationalSacked}},
    { 29,  21, 290,  91, "the bid's box",              nullptr,  {Txt::AreOffering}},
    { 13,  81, 314, 118, "the youth suggestion's box", nullptr,  {Txt::YourCoach}},
    { 37,  37, 282,  75, "the release question's box", nullptr,  {Txt::SureToDrop}},
    {149,  15, 266,  85, "the rename frames",          nullptr,  {Txt::ChangeNamesColours}},
};
// clang-format on

// Words a screen cuts to a few letters before it prints them: the words themselves must not need
// the cut.
struct ShortWord {
    Txt first;
    Txt last;
    int letters;
    const char* what;
};
// clang-format off
const ShortWord kShortWords[] = {
    {Txt::Skill, Txt::Drops, 5, "the club view's heads"},
    {Txt::Games, Txt::Games, 5, "the club view's heads"},
};
// clang-format on

// Texts whose words stand over the columns below them: every language keeps the English word
// starts.
const Txt kAlignedWords[] = {Txt::TeamActivityFitness};

// ---- Reading the texts back ---------------------------------------------------------------------

int text_end() {
    return kPortTextFirst + kPortTextCount;
}

bool in_run(int id, const TextRun& r) {
    return id >= text_index(r.first) && id <= text_index(r.last);
}

// The texts a pointer is, as (language, id): texts that read the same may share one, in one
// language or across them.
using TextOf = std::vector<std::pair<int, int>>;
const std::map<const char*, TextOf>& texts_by_pointer() {
    static const std::map<const char*, TextOf> map = [] {
        std::map<const char*, TextOf> m;
        for (int language = 1; language <= kLanguages; ++language) {
            for (int id = 0; id < text_end(); ++id) {
                const char* t = text_in(language, text_id(id));
                if (t != nullptr && *t != '\0') m[t].emplace_back(language, id);
            }
        }
        return m;
    }();
    return map;
}

Name name_at(const char* p) {
    for (int c = 0; c < kClubRecords; ++c) {
        const ClubRecord& k = world.clubs[c];
        if (p == k.name) return Name::club;
        if (p == k.ground) return Name::ground;
        for (const PlayerRecord& r : k.players)
            if (p == r.name) return Name::player;
    }
    for (const ManagerRecord& m : world.state.managers)
        if (p == m.name) return Name::manager;
    return Name::none;
}

int name_letters(Name n) {
    for (const auto& row : kNameLetters)
        if (row.name == n) return row.letters;
    return 0;
}

// ---- The recording ------------------------------------------------------------------------------

struct Value {
    bool is_text = false;
    std::string text;
    long number = 0;
    int language = 0;      // for a text of the table
    std::vector<int> ids;  // the same
    Name name = Name::none;
};

struct Line {
    int x = 0;
    int y = 0;
    std::string chars;
    bool cut_in_word = false;
};

struct Call {
    PrintFont font = PrintFont::main;
    bool wrapped = false;
    int x = 0;
    int y = 0;
    int line_room = 0;
    std::string format;
    std::string text;
    std::vector<Value> values;
    std::vector<Line> lines;
    int picture = 0;  // the pictures shown are numbered; a call belongs to the one it is drawn in
};

struct Recording {
    int language = 0;
    std::string where;  // a tour or a scene
    std::vector<Call> calls;
};

// Counts the pictures shown: a new one each time the display turns its pages. The work page the
// prints go to is shown at the next turn; an entry field draws into the picture already shown.
class Recorder final : public PrintObserver {
  public:
    explicit Recorder(Recording& into) : into_(into) {}
    void turned_page() { ++turns_; }

    void print_call(const PrintCall& c) override {
        Call call;
        call.font = c.font;
        call.wrapped = c.wrapped;
        call.x = 8 * c.column;
        call.y = c.y;
        call.line_room = c.line_room;
        call.format = c.format;
        call.text = c.text;
        call.picture = c.font == PrintFont::opaque ? turns_ : turns_ + 1;
        for (int i = 0; i < c.arg_count; ++i) {
            Value v;
            const PrintArg& a = c.args[i];
            if (a.text != nullptr) {
                v.is_text = true;
                v.text = a.text;
                const auto& map = texts_by_pointer();
                const auto it = map.find(a.text);
                if (it != map.end()) {
                    // The chosen language's text; before the choice, the English one.
                    for (int language : {into_.language, 1}) {
                        for (const auto& [l, id] : it->second)
                            if (l == language) v.ids.push_back(id);
                        v.language = language;
                        if (!v.ids.empty()) break;
                    }
                } else {
                    v.name = name_at(a.text);
                }
            } else {
                v.number = a.number;
            }
            call.values.push_back(v);
        }
        into_.calls.push_back(call);
    }
    void printed_line(const PrintedLine& l) override {
        if (into_.calls.empty()) return;
        into_.calls.back().lines.push_back(
            Line{l.x, l.y, std::string(l.chars, static_cast<size_t>(l.length)), l.cut_in_word});
    }

  private:
    Recording& into_;
    int turns_ = 0;
};

// The headless host, telling the recorder when the display turns its pages.
class RecordingHost final : public HeadlessHost {
  public:
    RecordingHost(const std::string& disk, Recorder& recorder)
        : HeadlessHost(disk), recorder_(recorder) {}
    void present(const uint8_t* pixels, const uint16_t* palette) override {
        HeadlessHost::present(pixels, palette);
        const ScreenBuffer* front = &front_buffer();
        if (front != shown_) {
            recorder_.turned_page();
            ++turns_;
        }
        shown_ = front;
        if (keep_pictures) pictures[turns_].assign(pixels, pixels + kScreenWidth * kScreenHeight);
    }

    // The pictures shown, by their number, when asked to keep them.
    bool keep_pictures = false;
    std::map<int, std::vector<uint8_t>> pictures;

  private:
    int turns_ = 0;
    Recorder& recorder_;
    const ScreenBuffer* shown_ = nullptr;
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "touchline-text-fit-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        if (!path_.empty()) fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The contact sheet's tours (tools/contact_sheet/*.txt), each played from the language screen in
// each language as tools/contact_sheet.sh plays them: the language button first, a tour that
// starts from a saved game on a disk holding it.
const std::vector<Recording>& tour_recordings() {
    static const std::vector<Recording> all = [] {
        std::vector<Recording> out;
        const fs::path source = TOUCHLINE_SOURCE_DIR;
        std::vector<fs::path> tours;
        for (const auto& e : fs::directory_iterator(source / "tools/contact_sheet"))
            if (e.path().extension() == ".txt") tours.push_back(e.path());
        std::sort(tours.begin(), tours.end());
        for (int language = 1; language <= kLanguages; ++language) {
            for (const fs::path& tour : tours) {
                const TempDir dir;
                const std::string name = tour.stem().string();
                fs::create_directories(dir.path() / "disk");
                if (name.rfind("season_end_", 0) == 0) {
                    for (const auto& e :
                         fs::directory_iterator(source / "tests/data/saves/season_end"))
                        if (e.path().filename().string().rfind("RUGBY", 0) == 0)
                            fs::copy(e.path(), dir.path() / "disk" / e.path().filename());
                }
                std::string script = "click 160 " + std::to_string(88 + 24 * (language - 1)) +
                                     "\n" + read_file(tour);
                script = std::regex_replace(script, std::regex("screenshot "),
                                            "screenshot " + dir.path().string() + "/");
                Recording r;
                r.language = language;
                r.where = name;
                Recorder recorder(r);
                RecordingHost host((dir.path() / "disk").string(), recorder);
                std::string error;
                EXPECT_TRUE(host.set_script(script, &error)) << error;
                reset_program();
                set_host(&host);
                print_state.observer = &recorder;
                int status = -1;
                try {
                    run_game();
                } catch (const HostExit& e) {
                    status = e.status;
                }
                print_state.observer = nullptr;
                set_host(nullptr);
                EXPECT_EQ(status, 0) << name << " in " << kLanguageNames[language];
                EXPECT_TRUE(host.script_done()) << name << " in " << kLanguageNames[language];
                out.push_back(std::move(r));
            }
        }
        return out;
    }();
    return all;
}

// ---- The scenes --------------------------------------------------------------------------------

// A screen the tours do not reach, or not with every text it can print: a world is set up and the
// screen shown, in each language, until it waits for the person (or until `script` is used up).
struct Scene {
    std::string name;
    std::function<void()> show;
    std::string script;
};

// The longest name of its field in the world: the club, the player.
int longest_named_club() {
    int best = 0;
    for (int c = 0; c < kClubsInPlay; ++c)
        if (std::strlen(club_record(c).name) > std::strlen(club_record(best).name)) best = c;
    return best;
}

struct Slot {
    int club;
    int slot;
};
Slot longest_named_player() {
    Slot best{0, 0};
    for (int c = 0; c < kClubsInPlay; ++c)
        for (int i = 0; i < occupied_slots(club_record(c)); ++i)
            if (std::strlen(player_record(c, i).name) >
                std::strlen(player_record(best.club, best.slot).name))
                best = {c, i};
    return best;
}

void two_managers() {
    test::set_up_two_manager_game(3, 5);
}

std::vector<Scene> scenes() {
    std::vector<Scene> all;
    auto add = [&all](std::string name, std::function<void()> show, std::string script = "") {
        all.push_back(Scene{std::move(name), std::move(show), std::move(script)});
    };
    Decisions& d = screen_decisions();
    add("a bid", [&d] {
        two_managers();
        const int own = manager(0).club;
        game_state().valuations[0][0] = 99000;
        d.accept_bid(0, own, 0, Bid{longest_named_club(), 99999, 29999, 70000});
    });
    add("the youth suggestion", [&d] {
        two_managers();
        const Slot p = longest_named_player();
        d.accept_youth_player(0, YouthPick{p.club, p.slot});
    });
    add("a retirement", [&d] {
        two_managers();
        const Slot p = longest_named_player();
        const char* name = player_record(p.club, p.slot).name;
        d.see_retirement(0, name, name);
    });
    for (bool keeps : {false, true})
        add(keeps ? "the review, kept" : "the review, sacked", [&d, keeps] {
            two_managers();
            manager(0).club = static_cast<uint8_t>(longest_named_club());
            d.see_review(0, keeps);
        });
    add("a job offer", [&d] {
        two_managers();
        d.accept_job_offer(0, longest_named_club());
    });
    add("an international side offered", [&d] {
        two_managers();
        static const uint8_t sides[] = {0, 1, 2, 3, 4};
        d.choose_international_side(0, sides, 5);
    });
    add("the international side withdrawn", [&d] {
        two_managers();
        d.see_international_side_withdrawn(0);
    });
    add("game over", [&d] {
        two_managers();
        d.game_over();
    });
    add("the advance sales", [&d] {
        two_managers();
        manager(0).club = static_cast<uint8_t>(longest_named_club());
        d.see_advance_sales(0, 99999);
    });
    // The fixtures of every competition, four to a day, and of each stage of the World Cup.
    for (int first = kLeagueDivision1; first <= kWorldCup; first += 4)
        add("the fixtures from competition " + std::to_string(first), [&d, first] {
            two_managers();
            CalendarEntry day{};
            for (int i = 0; i < 4 && first + i <= kWorldCup; ++i)
                day.pairs[i][0] = static_cast<uint8_t>(first + i);
            d.choose_on_fixtures(day);
        });
    for (int stage = 0; stage <= 3; ++stage)
        add("the World Cup's fixtures at stage " + std::to_string(stage), [&d, stage] {
            two_managers();
            *round_counter_of(kWorldCupKnockOut) = static_cast<uint8_t>(stage);
            CalendarEntry day{};
            day.pairs[0][0] = kWorldCupKnockOut;
            d.choose_on_fixtures(day);
        });
    // The match screen's title for every competition at each of its stages, with the widest
    // names and a scorer in each block.
    auto show_match = [](int competition) {
        const bool international = competition == kUnionInternationals ||
                                   competition == kLeagueInternationals ||
                                   competition >= kWorldCupKnockOut;
        MatchReport report{};
        report.competition = static_cast<uint8_t>(competition);
        report.international = international;
        const int club = longest_named_club();
        const Slot scorer = longest_named_player();
        for (SideReport* side : {&report.home, &report.away}) {
            side->team = static_cast<uint8_t>(international ? 5 : club);
            side->union_scoring = competition >= kUnionInternationals;
            side->name = international ? text(Txt::NationNewZealand) : club_name(club);
            for (ScorerBlock& block : side->scorers) {
                block.count = 1;
                block.lines[0] = ScorerLine{player_record(scorer.club, scorer.slot).name, 1};
            }
        }
        report.score.home.points = 99;
        report.score.away.points = 99;
        report.ground = club_record(club).ground;
        report.attendance = 65535;
        match_screen().show_match(report, true);
    };
    for (int competition = kLeagueDivision1; competition <= kWorldCupGroup1; ++competition) {
        if (competition == kWorldCup) continue;
        const int stages = competition <= kSecondCup          ? 7
                           : competition <= kLancashireCup    ? 5
                           : competition <= kPlayOffs2        ? 4
                           : competition == kWorldCupKnockOut ? 4
                                                              : 1;
        for (int stage = 0; stage < stages; ++stage)
            add("the match screen of competition " + std::to_string(competition) + " at stage " +
                    std::to_string(stage),
                [competition, stage, show_match] {
                    two_managers();
                    if (uint8_t* counter = round_counter_of(competition))
                        *counter = static_cast<uint8_t>(stage);
                    show_match(competition);
                });
    }
    // Results: none yet, more than a page, and the nations' results.
    add("no results yet", [] {
        two_managers();
        game_state().week = 0;
        results_screen();
    });
    add("a page of results and more", [] {
        test::set_up_mid_season();
        results_screen();
    });
    add("the nations' results", [] {
        two_managers();
        GameState& st = game_state();
        st.week = 5;
        st.results_week = 4;
        st.results_day = 6;
        for (int t = 0; t < 16; ++t)
            st.results[t] = ResultEntry{static_cast<uint8_t>(kNationCode + t), 99,
                                        static_cast<uint8_t>(kNationCode + 15 - t), 99};
        st.results[16].home = 99;
        results_screen();
    });
    // The overview's views of every competition once its season is over, and of the cups a
    // manager has gone out of.
    for (int cups = 0; cups <= 1; ++cups)
        for (int choice = 0; choice < (cups == 1 ? 4 : 5); ++choice)
            for (bool preview : {false, true})
                add("the overview of " + std::string(cups ? "cup " : "division ") +
                        std::to_string(choice) + (preview ? ", preview" : ", next fixtures") +
                        " after the season",
                    [cups, choice, preview] {
                        two_managers();
                        GameState& st = game_state();
                        static const uint8_t kDivisions[] = {1, 2, 11, 12, 13};
                        st.week = 39;
                        st.day = 7;
                        st.cups_mode = static_cast<uint8_t>(cups);
                        st.cup_choice = static_cast<uint8_t>(choice);
                        st.viewed_competition = kDivisions[choice];
                        preview ? draw_fixture_preview() : draw_next_fixtures();
                        show_screen();
                    });
    for (int choice = 0; choice < 4; ++choice)
        add("the preview of cup " + std::to_string(choice) + " the manager is out of", [choice] {
            two_managers();
            GameState& st = game_state();
            st.cups_mode = 1;
            st.cup_choice = static_cast<uint8_t>(choice);
            ManagerRecord& m = current();
            m.club = 78;  // a club no round of the first weeks holds
            m.cup_round_3 = m.cup_round_4 = 6;
            m.cup_round_county = 4;
            m.prize_3 = m.prize_4 = m.prize_county = 65535;
            draw_fixture_preview();
            show_screen();
        });
    // A cup match's preview against a club of no league, at home and away.
    for (bool away : {false, true})
        add(std::string("the preview of a cup match against a club of no league, ") +
                (away ? "away" : "at home"),
            [away] {
                two_managers();
                GameState& st = game_state();
                st.cups_mode = 1;
                st.cup_choice = 0;
                const int own = club_of_current();
                const NextRound next = find_next_round(kChallengeCup);
                uint8_t* slot = cup_round(kChallengeCup, next.round);
                std::memset(slot, 255,
                            static_cast<size_t>(cup_round_size(kChallengeCup)));  // ended
                slot[away ? 1 : 0] = static_cast<uint8_t>(own);
                slot[away ? 0 : 1] = kClubsInPlay + 5;
                draw_fixture_preview();
                show_screen();
            });
    // A club's view with the scout's buying prompt, and its renaming.
    add(
        "the scout's buying prompt",
        [] {
            two_managers();
            current().scout = 1;
            club_squad_view(longest_named_club());
        },
        "click 240 190\nclick 240 190\n");
    add("renaming a club", [] {
        two_managers();
        rename_club_screen(longest_named_club());
    });
    // The histories and tables of the internationals, and a union manager's history and table.
    add("the World Cup's groups", [] {
        two_managers();
        world_cup_groups_screen();
    });
    add("the international tables", [] {
        two_managers();
        international_tables_screen();
    });
    add("a union manager's history", [] {
        two_managers();
        game_state().current_manager = 1;
        club_history_screen();
    });
    add("a union manager's table", [] {
        two_managers();
        game_state().current_manager = 1;
        league_table_screen();
    });
    for (int side = 0; side < kNationalSides; ++side)
        add("national squad " + std::to_string(side), [side] {
            two_managers();
            national_squad_view(side);
        });
    add("the listing with a listed player", [] {
        two_managers();
        player_record(club_of_current(), 0).transfer_listed = 1;
        listing_screen();
    });
    // The save panel: saving, what a failed save says, and what a load finds.
    const std::string prompt = "click 160 100\n";
    add(
        "a save",
        [] {
            two_managers();
            save_game();
        },
        prompt);
    struct Failure {
        const char* what;
        test::SaveCall call;
        int error;
    };
    for (const Failure& f : {Failure{"full", test::SaveCall::write, ENOSPC},
                             Failure{"not writable", test::SaveCall::create, EROFS}})
        add(
            std::string("a save to a disk ") + f.what,
            [f] {
                two_managers();
                test::SaveFaults faults(dynamic_cast<PosixStore&>(host().store()));
                faults.fail(f.call, 1, f.error);
                save_game();
            },
            prompt + prompt);
    add(
        "a save with a folder in the way",
        [] {
            two_managers();
            fs::create_directories(fs::path(host().disk_folder()) / "RUGBY1.TMP" / "keep");
            save_game();
        },
        prompt + prompt);
    add(
        "a load from an empty disk", [] { load_game(); }, prompt + prompt);
    // The load's choice of drive, with a set on drive B, left by its cancel line.
    add(
        "a load with a set on drive B",
        [] {
            two_managers();
            save_game();
            load_game();
        },
        "click 140 129\nclick 160 128\n");
    // The question before quitting, and the help over each status bar the screens show (and the
    // continue icon of the notices), its names picked by the icons beside each.
    add(
        "the question before quitting",
        [] {
            two_managers();
            ask_before_quitting();
        },
        "click 200 126\n");
    static const std::vector<std::vector<uint8_t>> kBars = {
        {6, 0, 1},        {6, 0, 2},      {6, 2},  {6, 0, 3, 9, 27}, {6, 0, 4, 2, 9},
        {6, 0, 5, 3, 10}, {6, 8, 22, 26}, {6, 12}, {6, 18, 17},      {6, 14, 23},
        {6, 24, 25},      {15, 16},       {29},    {0, 1},
    };
    for (const std::vector<uint8_t>& bar : kBars) {
        std::string name = "the help over the bar";
        for (uint8_t icon : bar) name += " " + std::to_string(icon);
        add(
            name,
            [bar] {
                two_managers();
                load_picture("stbase");
                copy_buffer(picture_buffer(), work_buffer());
                uint8_t icons[8] = {static_cast<uint8_t>(bar.size())};
                for (size_t i = 0; i < bar.size(); ++i) icons[1 + i] = bar[i];
                draw_status_bar(icons);
                show_screen();
                show_help();
            },
            "click 5 5\n");
    }
    // A manager's national side beside the squad's bar: each nation's name.
    for (int side = 0; side < 5; ++side)
        add(
            "the help over a national side's icon " + std::to_string(side),
            [side] {
                two_managers();
                load_picture("stbase");
                copy_buffer(picture_buffer(), work_buffer());
                static const uint8_t kSquad[] = {4, 6, 8, 22, 26};
                draw_status_bar(kSquad);
                draw_icon(30 + side, 20, 180);
                show_screen();
                show_help();
            },
            "click 5 5\n");
    add(
        "a load of a damaged set",
        [] {
            two_managers();
            save_game();
            const fs::path third = fs::path(host().disk_folder()) / "RUGBY3.DAT";
            fs::remove(third);
            fs::create_directory(third);
            load_game();
        },
        prompt + prompt + prompt);
    add(
        "a load of the set before",
        [] {
            two_managers();
            save_game();
            manager(0).bank_balance += 500;
            club_record(2).rating = 11;
            save_game();
            const fs::path disk = host().disk_folder();
            for (const char* f : {"RUGBY2", "RUGBY3", "RUGBY4"})
                fs::copy_file(disk / (std::string(f) + ".OLD"), disk / (std::string(f) + ".DAT"),
                              fs::copy_options::overwrite_existing);
            load_game();
        },
        prompt + prompt + prompt + prompt);
    return all;
}

// Each scene in each language, from a fresh program whose display is up.
const std::vector<Recording>& scene_recordings() {
    static const std::vector<Recording> all = [] {
        std::vector<Recording> out;
        for (const Scene& scene : scenes()) {
            for (int language = 1; language <= kLanguages; ++language) {
                const TempDir dir;
                fs::create_directories(dir.path() / "disk");
                Recording r;
                r.language = language;
                r.where = scene.name;
                Recorder recorder(r);
                RecordingHost host((dir.path() / "disk").string(), recorder);
                std::string error;
                EXPECT_TRUE(host.set_script(scene.script, &error)) << error;
                reset_program();
                test::start(host);
                select_language(language);
                print_state.observer = &recorder;
                try {
                    scene.show();
                } catch (const HostExit& e) {
                    EXPECT_EQ(e.status, 0) << scene.name << " in " << kLanguageNames[language];
                }
                print_state.observer = nullptr;
                set_host(nullptr);
                EXPECT_FALSE(r.calls.empty()) << scene.name << " printed nothing";
                out.push_back(std::move(r));
            }
        }
        return out;
    }();
    return all;
}

// ---- Measures -----------------------------------------------------------------------------------

int small_ink_width(unsigned char c) {
    uint8_t rows = 0;
    for (int r = 0; r < 5; ++r) rows |= small_glyph_row(c, r);
    int width = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (rows & (0x80 >> bit)) width = bit + 1;
    return width;
}

int rows_of(PrintFont f) {
    return f == PrintFont::small ? 5 : 8;
}

int advance_of(PrintFont f) {
    return f == PrintFont::small ? kSmallAdvance : 8;
}

// A transparent print draws nothing for its blanks; an opaque character paints its cell.
size_t first_ink(PrintFont f, const std::string& s) {
    if (f == PrintFont::opaque) return 0;
    const size_t k = s.find_first_not_of(' ');
    return k == std::string::npos ? s.size() : k;
}

size_t ink_length(PrintFont f, const std::string& s) {
    if (f == PrintFont::opaque) return s.size();
    const size_t k = s.find_last_not_of(' ');
    return k == std::string::npos ? 0 : k + 1;
}

// The pixel where a line's ink starts, and the one just right of where it ends: the main font's
// cells hold their own blank column, the small font's last glyph ends at its ink.
int ink_start(PrintFont f, int x, const std::string& s) {
    return x + advance_of(f) * static_cast<int>(first_ink(f, s));
}

int ink_end(PrintFont f, int x, const std::string& s) {
    const size_t n = ink_length(f, s);
    if (n == 0) return x;
    if (f != PrintFont::small) return x + 8 * static_cast<int>(n);
    return x + kSmallAdvance * static_cast<int>(n - 1) +
           small_ink_width(static_cast<unsigned char>(s[n - 1]));
}

// The lines the wrap rule makes of `s` with at most `room` characters a line, and whether each was
// cut inside a word: the print layer's rule, kept here to wrap widened values.
struct Wrapped {
    std::vector<std::string> lines;
    std::vector<bool> cut_in_word;
};
Wrapped wrap_lines(const std::string& s, int room) {
    Wrapped w;
    size_t p = 0;
    for (;;) {
        std::string line;
        bool ended = false;
        bool cut = false;
        const size_t start = p;
        while (static_cast<int>(line.size()) < room) {
            if (p >= s.size()) {
                ended = true;
                break;
            }
            const char c = s[p++];
            if (c == '\n' || c == '\f') {
                ended = true;
                break;
            }
            line += c;
        }
        if (!ended) {
            const size_t space = line.rfind(' ');
            if (space != std::string::npos) {
                line = line.substr(0, space);
                p = start + space + 1;
            } else if (p < s.size() && (s[p] == '\n' || s[p] == '\f')) {
                ++p;
            } else {
                cut = p < s.size() && s[p] != ' ';
            }
        }
        for (char& c : line)
            if (c == '^') c = ' ';
        w.lines.push_back(line);
        w.cut_in_word.push_back(cut);
        if (p >= s.size()) break;
    }
    return w;
}

// The narrowest run a text belongs to; null for none.
const TextRun* run_of(int id) {
    const TextRun* best = nullptr;
    for (const TextRun& r : kRuns) {
        if (!in_run(id, r)) continue;
        if (best == nullptr || text_index(r.last) - text_index(r.first) <
                                   text_index(best->last) - text_index(best->first))
            best = &r;
    }
    return best;
}

std::string longest_of(const TextRun& r, int language) {
    std::string best;
    for (int id = text_index(r.first); id <= text_index(r.last); ++id) {
        const std::string t = text_in(language, text_id(id));
        if (t.size() > best.size()) best = t;
    }
    return best;
}

const char* figure_for(const std::vector<Value>& values, size_t at) {
    auto labelled = [&](size_t k) -> const char* {
        for (int id : values[k].ids)
            for (const Figure& f : kFigures)
                if (text_index(f.label) == id) return f.widest;
        return nullptr;
    };
    for (size_t k = at; k-- > 0;)
        if (!values[k].ids.empty()) return labelled(k);
    for (size_t k = at + 1; k < values.size(); ++k)
        if (!values[k].ids.empty()) return labelled(k);
    return nullptr;
}

bool holds_any_name(const std::vector<Value>& values) {
    for (const Value& v : values)
        for (int id : v.ids)
            for (Txt label : kNameLabels)
                if (text_index(label) == id) return true;
    return false;
}

// A value as the widest it can be (`figure`: the panel's, for a figure without a label).
std::string widest(const std::vector<Value>& values, size_t at, const char* figure) {
    const Value& v = values[at];
    if (!v.is_text) {
        std::string shown = std::to_string(v.number);
        const char* w = figure_for(values, at);
        if (w == nullptr) w = figure;
        if (w != nullptr && std::strlen(w) > shown.size()) shown = w;
        return shown;
    }
    // A text that could be one of several ids is taken as the one that widens it least.
    std::string best;
    for (int id : v.ids) {
        const TextRun* r = run_of(id);
        const std::string t = r == nullptr ? v.text : longest_of(*r, v.language);
        if (best.empty() || t.size() < best.size()) best = t;
    }
    if (best.size() < v.text.size()) best = v.text;
    const size_t letters = holds_any_name(values) ? static_cast<size_t>(name_letters(v.name)) : 0;
    if (best.size() < letters) best.append(letters - best.size(), 'W');
    return best;
}

// The format with each value replaced by `values[k]`, every conversion read as a text of the
// same width and precision.
std::string expand(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        std::string spec = "%";
        while (i < format.size() &&
               (format[i] == '-' || format[i] == '.' || (format[i] >= '0' && format[i] <= '9')))
            spec += format[i++];
        while (i < format.size() && format[i] == 'l') ++i;
        spec += 's';
        const std::string value = next < values.size() ? values[next] : "";
        ++next;
        std::vector<char> piece(value.size() + 64);
        std::snprintf(piece.data(), piece.size(), spec.c_str(), value.c_str());
        out += piece.data();
    }
    return out;
}

// A call's lines as they would be drawn with its values at their widest.
std::vector<Line> widest_lines(const Call& c, const char* figure) {
    if (c.font == PrintFont::opaque || c.values.empty()) return c.lines;
    std::vector<std::string> values;
    for (size_t k = 0; k < c.values.size(); ++k) values.push_back(widest(c.values, k, figure));
    const std::string text = expand(c.format, values);
    if (text == c.text) return c.lines;
    if (!c.wrapped) return {Line{c.x, c.y, text, false}};
    const Wrapped w = wrap_lines(text, c.line_room);
    std::vector<Line> lines;
    for (size_t i = 0; i < w.lines.size(); ++i)
        lines.push_back(Line{c.x, c.y + 8 * static_cast<int>(i), w.lines[i], w.cut_in_word[i]});
    return lines;
}

// ---- The check ----------------------------------------------------------------------------------

bool prints_one_of(const Call& c, const std::vector<Txt>& texts) {
    for (const Value& v : c.values)
        for (int id : v.ids)
            for (Txt t : texts)
                if (id == text_index(t)) return true;
    return false;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Everything that does not fit in one recording, one line a fault.
std::vector<std::string> faults_in(const Recording& r) {
    std::vector<std::string> faults;
    std::map<int, std::vector<const Call*>> pictures;
    for (const Call& c : r.calls) pictures[c.picture].push_back(&c);
    const std::string where = std::string(kLanguageNames[r.language]) + ", " + r.where + ": ";

    for (const auto& [number, calls] : pictures) {
        const std::string in = "picture " + std::to_string(number) + ": ";
        std::vector<const Panel*> panels;
        for (const Panel& p : kPanels)
            for (const Call* c : calls)
                if (prints_one_of(*c, p.shown_with)) {
                    panels.push_back(&p);
                    break;
                }

        for (const Call* c : calls) {
            const Panel* holder = nullptr;
            for (const Panel* p : panels)
                if (c->x >= p->x0 && c->x <= p->x1 && c->y >= p->y0 && c->y <= p->y1) holder = p;
            const std::vector<Line> lines = widest_lines(*c, holder ? holder->figure : nullptr);
            const int rows = rows_of(c->font);
            int left = 320, right = 0, bottom = c->y;
            for (const Line& l : lines) {
                const std::string what = where + in + quoted(l.chars) + " at (" +
                                         std::to_string(l.x) + ", " + std::to_string(l.y) + ")";
                const int end = ink_end(c->font, l.x, l.chars);
                if (ink_length(c->font, l.chars) > 0) {
                    left = std::min(left, ink_start(c->font, l.x, l.chars));
                    right = std::max(right, end);
                }
                bottom = l.y + rows;
                if (l.cut_in_word) faults.push_back(what + " cuts a word at its wrap limit");
                if (end > kScreenWidth)
                    faults.push_back(what + " ends at x " + std::to_string(end) +
                                     ", off the screen");
                if (l.y + rows > kScreenHeight) faults.push_back(what + " runs below the screen");
                if (holder != nullptr && (end > holder->x1 + 1 || l.y + rows > holder->y1 + 1))
                    faults.push_back(
                        what + " leaves " + holder->what + " (x " + std::to_string(holder->x0) +
                        ".." + std::to_string(holder->x1) + ", y " + std::to_string(holder->y0) +
                        ".." + std::to_string(holder->y1) + ")");
                // The next item on its rows, to its right.
                for (const Call* d : calls) {
                    if (d == c) continue;
                    for (const Line& m : d->lines) {
                        if (ink_length(d->font, m.chars) == 0) continue;
                        const int start = ink_start(d->font, m.x, m.chars);
                        const bool same_rows = m.y < l.y + rows && l.y < m.y + rows_of(d->font);
                        if (!same_rows || start <= ink_start(c->font, l.x, l.chars)) continue;
                        const int room = c->font == PrintFont::small ? start - 1 : start;
                        if (end > room)
                            faults.push_back(what + " ends at x " + std::to_string(end) +
                                             ", into " + quoted(m.chars) + " from x " +
                                             std::to_string(start));
                    }
                }
            }
            if (!c->wrapped || right <= left) continue;
            // The next item below a wrapped text.
            for (const Call* d : calls) {
                if (d == c) continue;
                for (const Line& m : d->lines) {
                    if (ink_length(d->font, m.chars) == 0 || m.y < c->y + 8) continue;
                    const int start = ink_start(d->font, m.x, m.chars);
                    const int end = ink_end(d->font, m.x, m.chars);
                    if (end <= left || start >= right) continue;
                    if (bottom > m.y)
                        faults.push_back(where + in + quoted(c->text) + " from (" +
                                         std::to_string(c->x) + ", " + std::to_string(c->y) +
                                         ") wraps to " + std::to_string(lines.size()) +
                                         " lines, down to y " + std::to_string(bottom) + ", into " +
                                         quoted(m.chars) + " at y " + std::to_string(m.y));
                }
            }
        }
    }
    return faults;
}

// The wrap rule kept here is the print layer's: the recorded lines are what it makes of the text.
std::vector<std::string> wraps_unlike_the_print_layer(const Recording& r) {
    std::vector<std::string> unlike;
    for (const Call& c : r.calls) {
        if (!c.wrapped) continue;
        const Wrapped w = wrap_lines(c.text, c.line_room);
        std::vector<std::string> drawn;
        for (const Line& l : c.lines) drawn.push_back(l.chars);
        if (w.lines != drawn) unlike.push_back(quoted(c.text));
    }
    return unlike;
}

std::string listed(const std::vector<std::string>& lines, size_t most = 40) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < most; ++i) out += "\n  " + lines[i];
    if (lines.size() > most) out += "\n  ... " + std::to_string(lines.size() - most) + " more";
    return out;
}

// Every recorded call, one a line, for an engineer who wants to see what the check sees.
void dump_when_asked() {
    if (std::getenv("TEXT_FIT_DUMP") == nullptr) return;
    for (const auto* set : {&tour_recordings(), &scene_recordings()}) {
        for (const Recording& r : *set) {
            std::printf("== %s, %s\n", kLanguageNames[r.language], r.where.c_str());
            for (const Call& c : r.calls) {
                std::printf("picture %d, font %d, (%d, %d) [%s] \"%s\"", c.picture,
                            static_cast<int>(c.font), c.x, c.y, c.format.c_str(), c.text.c_str());
                for (const Value& v : c.values)
                    for (int id : v.ids) std::printf(" text %d", id);
                std::printf("\n");
            }
        }
    }
}

// ---- The tests ----------------------------------------------------------------------------------

TEST(TextFit, EveryTextOfTheToursKeepsToItsRoom) {
    const std::vector<Recording>& tours = tour_recordings();
    ASSERT_FALSE(tours.empty());
    size_t calls = 0;
    std::set<int> ids;
    std::vector<std::string> faults;
    for (const Recording& r : tours) {
        calls += r.calls.size();
        for (const Call& c : r.calls)
            for (const Value& v : c.values) ids.insert(v.ids.begin(), v.ids.end());
        const std::vector<std::string> f = faults_in(r);
        faults.insert(faults.end(), f.begin(), f.end());
        const std::vector<std::string> unlike = wraps_unlike_the_print_layer(r);
        EXPECT_TRUE(unlike.empty())
            << r.where << " " << kLanguageNames[r.language] << ":" << listed(unlike);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << listed(faults);
    std::printf("[ figures  ] %zu tours in %d languages, %zu print calls, %zu text ids\n",
                tours.size() / kLanguages, kLanguages, calls, ids.size());
    dump_when_asked();
}

TEST(TextFit, EveryTextOfTheScenesKeepsToItsRoom) {
    const std::vector<Recording>& shown = scene_recordings();
    ASSERT_FALSE(shown.empty());
    size_t calls = 0;
    std::vector<std::string> faults;
    for (const Recording& r : shown) {
        calls += r.calls.size();
        const std::vector<std::string> f = faults_in(r);
        faults.insert(faults.end(), f.begin(), f.end());
        const std::vector<std::string> unlike = wraps_unlike_the_print_layer(r);
        EXPECT_TRUE(unlike.empty())
            << r.where << " " << kLanguageNames[r.language] << ":" << listed(unlike);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << listed(faults);
    std::printf("[ figures  ] %zu scenes in %d languages, %zu print calls\n",
                shown.size() / kLanguages, kLanguages, calls);
}

// The program's own texts are printed where this check sees them: each is among the values of a
// call in the tours or the scenes, or within a text a screen made of it.
TEST(TextFit, EveryTextOfTheProgramsOwnIsPrintedInATourOrAScene) {
    std::set<int> seen;
    std::vector<std::string> printed;
    for (const auto* set : {&tour_recordings(), &scene_recordings()})
        for (const Recording& r : *set)
            for (const Call& c : r.calls) {
                for (const Value& v : c.values) seen.insert(v.ids.begin(), v.ids.end());
                printed.push_back(std::to_string(r.language) + c.text);
            }
    for (int id = kPortTextFirst; id < text_end(); ++id) {
        bool found = seen.count(id) > 0;
        for (int language = 1; language <= kLanguages && !found; ++language) {
            const std::string t = std::to_string(language) + text_in(language, text_id(id));
            for (const std::string& p : printed)
                if (p.rfind(std::to_string(language), 0) == 0 &&
                    p.find(t.substr(1)) != std::string::npos)
                    found = true;
        }
        EXPECT_TRUE(found) << "text " << id << " (" << text_in(1, text_id(id))
                           << ") is printed by no tour or scene of this check";
    }
}

// A notice's box grows with its text: in every language, at the wrap limit of every screen that
// shows one (30, and 36 on the negotiation), its text stays inside the box drawn for it.
TEST(TextFit, EveryNoticeKeepsInsideItsBox) {
    int checks = 0;
    std::vector<std::string> faults;
    for (int id = text_index(Txt::NoticeFullSquad); id <= text_index(Txt::NoticeNoMoreSaves);
         ++id) {
        for (int language = 1; language <= kLanguages; ++language) {
            for (int wrap : {30, 36}) {
                Recording r;
                r.language = language;
                Recorder recorder(r);
                RecordingHost host("/nonexistent-disk", recorder);
                host.keep_pictures = true;
                reset_program();
                test::start(host);
                select_language(language);
                game_state().message_y = 60;
                print_state.observer = &recorder;
                {
                    const WrapLimit limit(static_cast<uint16_t>(wrap));
                    show_message(text_id(id), 0);
                }
                print_state.observer = nullptr;
                set_host(nullptr);
                ++checks;
                ASSERT_EQ(r.calls.size(), 1u);
                const Call& c = r.calls[0];
                const std::vector<uint8_t>& shown = host.pictures[c.picture];
                ASSERT_EQ(shown.size(), static_cast<size_t>(kScreenWidth * kScreenHeight));
                // The box is all that is not black on the black screen it was drawn over.
                int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
                for (int y = 0; y < kScreenHeight; ++y)
                    for (int x = 0; x < kScreenWidth; ++x)
                        if (shown[static_cast<size_t>(y * kScreenWidth + x)] != 0) {
                            x0 = std::min(x0, x);
                            y0 = std::min(y0, y);
                            x1 = std::max(x1, x);
                            y1 = std::max(y1, y);
                        }
                for (const Line& l : c.lines)
                    for (size_t i = 0; i < l.chars.size(); ++i)
                        for (int row = 0; row < 8; ++row)
                            for (int bit = 0; bit < 8; ++bit) {
                                const unsigned char ch = static_cast<unsigned char>(l.chars[i]);
                                if (!(main_glyph_row(ch, row) & (0x80 >> bit))) continue;
                                const int x = l.x + 8 * static_cast<int>(i) + bit, y = l.y + row;
                                if (x > x0 && x < x1 && y > y0 && y < y1) continue;
                                faults.push_back(std::string(kLanguageNames[language]) + " " +
                                                 quoted(c.text) + " at " + std::to_string(wrap) +
                                                 ": ink at (" + std::to_string(x) + ", " +
                                                 std::to_string(y) + ") outside its box");
                                row = 8;
                                i = l.chars.size();
                                break;
                            }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << listed(faults);
    std::printf("[ figures  ] %d notices shown\n", checks);
}

// Words a screen cuts before it prints them are short enough not to need the cut, in every
// language.
TEST(TextFit, TheWordsAScreenCutsNeedNoCut) {
    for (const ShortWord& w : kShortWords)
        for (int id = text_index(w.first); id <= text_index(w.last); ++id)
            for (int language = 1; language <= kLanguages; ++language)
                EXPECT_LE(std::strlen(text_in(language, text_id(id))),
                          static_cast<size_t>(w.letters))
                    << kLanguageNames[language] << " " << quoted(text_in(language, text_id(id)))
                    << " for " << w.what;
}

// A text whose words stand over the columns below keeps the English word starts in every
// language, so that each word stays over its column.
TEST(TextFit, TheWordsOverColumnsKeepTheirStarts) {
    auto starts = [](const std::string& t) {
        std::vector<size_t> at;
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] != ' ' && (i == 0 || t[i - 1] == ' ')) at.push_back(i);
        return at;
    };
    for (Txt id : kAlignedWords) {
        const std::vector<size_t> english = starts(text_in(1, id));
        EXPECT_GE(english.size(), 2u);
        for (int language = 2; language <= kLanguages; ++language)
            EXPECT_EQ(starts(text_in(language, id)), english)
                << kLanguageNames[language] << " " << quoted(text_in(language, id));
    }
}

// ---- The check's own measures -------------------------------------------------------------------

// A call as the recorder notes it, for the check's own tests: its text is its values joined into
// its format, its lines those the wrap rule makes.
Call made_call(PrintFont font, int x, int y, const std::string& format,
               const std::vector<Value>& values, int line_room = 0) {
    Call c;
    c.font = font;
    c.wrapped = line_room > 0;
    c.x = x;
    c.y = y;
    c.line_room = line_room;
    c.format = format;
    c.values = values;
    std::vector<std::string> shown;
    for (const Value& v : values) shown.push_back(v.is_text ? v.text : std::to_string(v.number));
    c.text = expand(format, shown);
    if (!c.wrapped) {
        c.lines.push_back(Line{x, y, c.text, false});
    } else {
        const Wrapped w = wrap_lines(c.text, line_room);
        for (size_t i = 0; i < w.lines.size(); ++i)
            c.lines.push_back(Line{x, y + 8 * static_cast<int>(i), w.lines[i], w.cut_in_word[i]});
    }
    c.picture = 1;
    return c;
}

Value plain(const std::string& s) {
    Value v;
    v.is_text = true;
    v.text = s;
    return v;
}

Value of_table(Txt id, int language = 1) {
    Value v = plain(text_in(language, id));
    v.language = language;
    v.ids = {text_index(id)};
    return v;
}

Value number(long n) {
    Value v;
    v.number = n;
    return v;
}

size_t faults_of(const std::vector<Call>& calls) {
    Recording r;
    r.language = 1;
    r.where = "a made picture";
    r.calls = calls;
    return faults_in(r).size();
}

TEST(TextFit, TheMeasuresAreThePrintLayers) {
    EXPECT_EQ(expand("%s - %s", {"AB  ", "CD  "}), "AB   - CD  ");
    EXPECT_EQ(expand("%5ld|%-3d|%.2s", {"12", "7", "WXYZ"}), "   12|7  |WX");
    EXPECT_EQ(ink_end(PrintFont::small, 144, "PD"), 144 + 6 + small_ink_width('D'));
    EXPECT_EQ(ink_end(PrintFont::main, 8, "AB  "), 24);
    EXPECT_EQ(ink_start(PrintFont::main, 8, "  AB"), 24);
    EXPECT_EQ(ink_start(PrintFont::opaque, 8, " "), 8);
    EXPECT_EQ(small_ink_width('.'), 2);
    const Wrapped four =
        wrap_lines("INSERT DATA DISK INTO DRIVE 'A'  PRESS MOUSE BUTTON TO CONTINUE", 21);
    ASSERT_EQ(four.lines.size(), 4u);
    EXPECT_EQ(four.lines[1], "INTO DRIVE 'A' ");
    EXPECT_EQ(wrap_lines("AAAA BBBB", 9).lines.size(), 2u);  // exactly the room: cut
    EXPECT_EQ(wrap_lines("AAAA^BBBB", 10).lines, std::vector<std::string>{"AAAA BBBB"});
    EXPECT_EQ(wrap_lines("AAAAAAA", 5).cut_in_word, (std::vector<bool>{true, false}));
    // The widest values: a run's longest text, a labelled figure, a name beside its label.
    EXPECT_EQ(widest({of_table(Txt::Monday, 3)}, 0, nullptr),
              longest_of(TextRun{Txt::Monday, Txt::Sunday}, 3));
    EXPECT_EQ(widest({of_table(Txt::Played), number(5)}, 1, nullptr), "99");
    EXPECT_EQ(widest({number(5), of_table(Txt::Tax)}, 0, nullptr), "99999");
    EXPECT_EQ(widest({number(5)}, 0, "999"), "999");
    Value club = plain("WIGAN");
    club.name = Name::club;
    EXPECT_EQ(widest({of_table(Txt::From), club}, 1, nullptr), "WIGANWWWWWWWWW");
    EXPECT_EQ(widest({club}, 0, nullptr), "WIGAN");
}

// Each rule of the check sees one letter too many, and lets the text one letter shorter pass.
TEST(TextFit, TheCheckSeesOneLetterTooMany) {
    const PrintFont main = PrintFont::main, small = PrintFont::small;
    const Call next = made_call(main, 40, 100, "%s", {plain("X")});
    // The next item on the line.
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s", {plain("ABCD")}), next}), 0u);
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s", {plain("ABCDE")}), next}), 1u);
    EXPECT_EQ(faults_of({made_call(main, 8, 108, "%s", {plain("ABCDE")}), next}), 0u);
    // One blank pixel after the small font: "MMMM" from 8 ends at 8 + 18 + its M's ink.
    const int m = 8 + 18 + small_ink_width('M');
    EXPECT_EQ(faults_of({made_call(small, 8, 100, "%s", {plain("MMMM")}),
                         made_call(main, m + 1, 100, "%s", {plain("X")})}),
              0u);
    EXPECT_EQ(faults_of({made_call(small, 8, 100, "%s", {plain("MMMM")}),
                         made_call(main, m, 100, "%s", {plain("X")})}),
              1u);
    // The screen's edge.
    EXPECT_EQ(faults_of({made_call(main, 304, 100, "%s", {plain("AB")})}), 0u);
    EXPECT_EQ(faults_of({made_call(main, 304, 100, "%s", {plain("ABC")})}), 1u);
    // A panel: the attendance frame's ink ends at x 316; ten small E's from 259 reach it, from
    // 260 they touch the frame.
    ASSERT_EQ(259 + 6 * 9 + small_ink_width('E'), 317);
    Value word = of_table(Txt::Attendance);
    word.text = std::string(10, 'E');
    EXPECT_EQ(faults_of({made_call(small, 259, 6, "%s", {word})}), 0u);
    EXPECT_EQ(faults_of({made_call(small, 260, 6, "%s", {word})}), 1u);
    // A wrapped text above the next item below it, and one that cuts a word.
    const Call below = made_call(main, 16, 116, "%s", {plain("YES")});
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s", {plain("AAAA BBBB")}, 5), below}), 0u);
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s", {plain("AAAA BBBB C")}, 5), below}), 1u);
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s", {plain("AAAAAAA")}, 5)}), 1u);
    // A figure at its widest: "PLAYED 5" fits before 104, "PLAYED 99" does not.
    const int played = static_cast<int>(std::strlen(text_in(1, Txt::Played)));
    const Call after = made_call(main, 8 * (played + 3), 100, "%s", {plain("X")});
    EXPECT_EQ(faults_of({made_call(main, 8, 100, "%s %d", {of_table(Txt::Played), number(5)}),
                         made_call(main, 8 * (played + 4), 100, "%s", {plain("X")})}),
              0u);
    EXPECT_EQ(
        faults_of({made_call(main, 8, 100, "%s %d", {of_table(Txt::Played), number(5)}), after}),
        1u);
}

// ---- The wording -------------------------------------------------------------------------------
// What a reader sees at once and the measures cannot: a question without its mark, a mark alone at
// the start of a line, one thing called by two names.

bool is_letter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0xDC || c == 0xD1;
}

bool ends_a_word(unsigned char c) {
    return c != ' ' && c != '^' && c != '.' && c != ',' && c != ':' && c != ';';
}

// Why `t` does not close its question as a reader of the language expects, or "" when it does:
// one "?" where the question ends (at the end, or before the statement that follows it), right
// after its last word, in French after a space (the wrap's fixed space ^, which is never a break,
// or a plain one).
std::string question_fault(const std::string& t, bool french, bool statement_follows) {
    const size_t at = t.find('?');
    if (at == std::string::npos) return "no \"?\"";
    if (t.find('?', at + 1) != std::string::npos) return "more than one \"?\"";
    if (statement_follows) {
        if (at + 2 >= t.size() || t[at + 1] != ' ' || t[at + 2] == ' ')
            return "the \"?\" does not stand before the statement that follows the question";
    } else if (at + 1 != t.size()) {
        return "the \"?\" does not end the text";
    }
    if (french && (at < 2 || (t[at - 1] != ' ' && t[at - 1] != '^')))
        return "no space before the \"?\"";
    const size_t word_end = french ? at - 1 : at;
    if (word_end == 0 || !ends_a_word(static_cast<unsigned char>(t[word_end - 1])))
        return "the \"?\" does not follow the question's last word";
    return "";
}

// The texts that ask the player something (the English leaves their marks out), and whether a
// statement follows the question in the same text: the asking price, the valuation, the terms.
struct Question {
    Txt id;
    bool statement_follows;
};
// clang-format off
const Question kQuestions[] = {
    {Txt::HowMuchBorrow,   false},
    {Txt::HowMuchRepay,    false},
    {Txt::HowMuchOffer,    true},
    {Txt::FromSquadValued, true},
    {Txt::IsItADeal,       false},
    {Txt::JobOffer,        true},
    {Txt::YouthToMainTeam, false},
    {Txt::QuitQuestion,    false},
};
// clang-format on

// The lines a wrapped call draws that open with a mark belonging to the word before them, as drawn
// and as they would be with the widest values.
std::vector<std::string> marks_opening_a_line(const Recording& r) {
    std::vector<std::string> out;
    for (const Call& c : r.calls) {
        if (!c.wrapped) continue;
        std::set<std::string> opening;
        const std::vector<Line> widest = widest_lines(c, nullptr);
        for (const std::vector<Line>* lines : {&c.lines, &widest})
            for (const Line& l : *lines) {
                const size_t first = l.chars.find_first_not_of(' ');
                if (first != std::string::npos && std::strchr("?:!;,", l.chars[first]) != nullptr)
                    opening.insert(l.chars);
            }
        for (const std::string& line : opening)
            out.push_back(std::string(kLanguageNames[r.language]) + ", " + r.where + ": " +
                          quoted(line));
    }
    return out;
}

TEST(TextFit, EveryQuestionHasItsMarkInEveryTranslation) {
    std::set<int> asking;
    for (const Question& q : kQuestions) {
        asking.insert(text_index(q.id));
        for (int language = 2; language <= kLanguages; ++language) {
            const std::string t = text_in(language, q.id);
            const bool french = language == 2;
            EXPECT_EQ(question_fault(t, french, q.statement_follows), "")
                << kLanguageNames[language] << " " << text_index(q.id) << " \"" << t << "\"";
        }
    }
    // A text that asks is in the list above, so that its mark is held too.
    for (int language = 2; language <= kLanguages; ++language) {
        for (int id = 0; id < text_end(); ++id) {
            if (asking.count(id) == 1) continue;
            const std::string t = text_in(language, text_id(id));
            EXPECT_EQ(t.find('?'), std::string::npos)
                << kLanguageNames[language] << " " << id << " \"" << t << "\" asks: list it";
        }
    }
    // On the screens: each question is shown by a tour or a scene in every translation, with its
    // mark, and no wrapped line anywhere opens with a mark.
    std::set<std::pair<int, int>> shown;
    std::vector<std::string> opening;
    for (const auto* set : {&tour_recordings(), &scene_recordings()})
        for (const Recording& r : *set) {
            const std::vector<std::string> o = marks_opening_a_line(r);
            opening.insert(opening.end(), o.begin(), o.end());
            if (r.language < 2) continue;
            for (const Call& c : r.calls)
                for (const Question& q : kQuestions) {
                    if (!prints_one_of(c, {q.id})) continue;
                    shown.insert({r.language, text_index(q.id)});
                    std::string drawn;
                    for (const Line& l : c.lines) drawn += l.chars + " ";
                    EXPECT_NE(drawn.find('?'), std::string::npos)
                        << kLanguageNames[r.language] << ", " << r.where << ": " << quoted(drawn);
                }
        }
    for (int language = 2; language <= kLanguages; ++language)
        for (const Question& q : kQuestions)
            EXPECT_EQ(shown.count({language, text_index(q.id)}), 1u)
                << kLanguageNames[language] << " " << text_index(q.id)
                << " is shown by no tour or scene";
    EXPECT_TRUE(opening.empty()) << "lines open with a mark:" << listed(opening);
}

// Whether `word` stands in `t` as a word of its own, not inside a longer one.
bool holds_word(const std::string& t, const std::string& word) {
    for (size_t at = t.find(word); at != std::string::npos; at = t.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !is_letter(static_cast<unsigned char>(t[at - 1]))) &&
            (end == t.size() || !is_letter(static_cast<unsigned char>(t[end]))))
            return true;
    }
    return false;
}

std::vector<int> ids(std::initializer_list<Txt> single) {
    std::vector<int> out;
    for (Txt id : single) out.push_back(text_index(id));
    return out;
}
std::vector<int> run(Txt first, Txt last) {
    std::vector<int> out;
    for (int id = text_index(first); id <= text_index(last); ++id) out.push_back(id);
    return out;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One thing, one name in each language: `word` stands in every text of `where` (inside a compound
// too, as German writes LIGASPIEL); none of `never`, a second name of the thing or one a reader
// takes for another, stands as a word in any text of the language; and none of `apart`, the name
// of a thing beside it, stands in the texts of `where`.
struct Term {
    int language;
    const char* thing;
    const char* word;
    std::vector<int> where;
    std::vector<const char*> never;
    std::vector<const char*> apart;
};

// The texts as English has them: 4, 150 to 157, 159, 164, 165 and 230 name rugby league; 4, 158,
// 160 to 162, 174 to 176, 184 and 229 rugby union; 43, 90 and 245 the league competition; 128,
// 129, 156 and 157 the play-offs; 2 the manager's post and 61 and 279 the coach. French names
// the league in 194 and 291 too (HORS CHAMPIONNAT), where the others say amateurs.
const std::vector<Term>& terms() {
    const std::vector<int> league =
        ids({Txt::LeagueOrUnionPrompt, Txt::CompLeagueInternational, Txt::RugbyLeague}) +
        run(Txt::CompLeagueDivision1, Txt::CompDiv2Playoffs) +
        run(Txt::LeagueDiv1, Txt::LeagueDiv2);
    // The Spanish prompt 4 is one of the rows every language keeps word for word.
    std::vector<int> spanish_league(league.begin() + 1, league.end());
    const std::vector<int> union_ = ids({Txt::LeagueOrUnionPrompt, Txt::CompUnionInternational,
                                         Txt::NoticeUnionAmateurs, Txt::RugbyUnion}) +
                                    run(Txt::CompUnionDivision1, Txt::CompUnionDivision3) +
                                    run(Txt::UnionDiv1, Txt::UnionDiv3);
    const std::vector<int> competition =
        ids({Txt::LeagueResultsHeading, Txt::LeagueSummary, Txt::NextLeagueFixture});
    const std::vector<int> playoffs =
        ids({Txt::Div1Playoffs, Txt::Div2Playoffs, Txt::CompDiv1Playoffs, Txt::CompDiv2Playoffs});
    const std::vector<int> manager = ids({Txt::ClubsInterestedInYou});
    const std::vector<int> coach = ids({Txt::Coach, Txt::YourCoach});
    const std::vector<int> french_competition =
        competition + ids({Txt::NonLeague, Txt::NonLeagueClub});
    // clang-format off
    static const std::vector<Term> table = {
        {2, "rugby league",  "A 13",         league,             {"XIII"},                  {}},
        {2, "rugby union",   "A 15",         union_,             {"XV"},                    {}},
        {2, "the league",    "CHAMPIONNAT",  french_competition, {"LIGUE"},                 {}},
        {2, "the play-offs", "PHASE FINALE", playoffs,           {"PLAYOFF", "PLAYOFFS"},   {}},
        {2, "the manager",   "MANAGER",      manager,            {},                        {"ENTRAINEUR"}},
        {2, "the coach",     "ENTRAINEUR",   coach,              {},                        {"MANAGER"}},
        {3, "rugby league",  "LEAGUE",       league,             {},                        {}},
        {3, "rugby union",   "UNION",        union_,             {},                        {}},
        {3, "the league",    "LIGA",         competition,        {},                        {}},
        {3, "the play-offs", "PLAYOFFS",     playoffs,           {"PLAYOFF"},               {}},
        {3, "the manager",   "MANAGER",      manager,            {},                        {"TRAINER"}},
        {3, "the coach",     "TRAINER",      coach,              {},                        {"MANAGER"}},
        {4, "rugby league",  "LEAGUE",       league,             {},                        {}},
        {4, "rugby union",   "UNION",        union_,             {},                        {}},
        {4, "the league",    "CAMPIONATO",   competition,        {"LEGA"},                  {}},
        {4, "the play-offs", "PLAYOFF",      playoffs,           {"PLAYOFFS"},              {}},
        {4, "the manager",   "MANAGER",      manager,            {},                        {"ALLENATORE"}},
        {4, "the coach",     "ALLENATORE",   coach,              {},                        {"MANAGER"}},
        {5, "rugby league",  "A 13",         spanish_league,     {"RUGBY LIGA"},            {}},
        {5, "rugby union",   "UNION",        union_,             {},                        {}},
        {5, "the league",    "LIGA",         competition,        {},                        {}},
        {5, "the play-offs", "FASE FINAL",   playoffs,           {"PLAYOFF", "PLAYOFFS"},   {}},
        {5, "the manager",   "MANAGER",      manager,            {},                        {"ENTRENADOR"}},
        {5, "the coach",     "ENTRENADOR",   coach,              {},                        {"MANAGER"}},
    };
    // clang-format on
    return table;
}

// Why `t` breaks the term's one name, or "": `named_here` when `t` is one of the term's texts.
std::string term_fault(const Term& term, const std::string& t, bool named_here) {
    if (named_here && t.find(term.word) == std::string::npos)
        return std::string("does not say ") + term.word;
    for (const char* other : term.never)
        if (holds_word(t, other)) return std::string("says ") + other;
    for (const char* other : term.apart)
        if (named_here && holds_word(t, other)) return std::string("also says ") + other;
    return "";
}

TEST(TextFit, EachTermIsOneWordOnEveryScreenOfALanguage) {
    for (const Term& term : terms()) {
        const std::set<int> where(term.where.begin(), term.where.end());
        auto check = [&](int id) {
            const std::string t = text_in(term.language, text_id(id));
            EXPECT_EQ(term_fault(term, t, where.count(id) == 1), "")
                << kLanguageNames[term.language] << " " << term.thing << ", " << id << " \"" << t
                << "\"";
        };
        for (int id = 0; id < kTextCount; ++id) check(id);
        for (int id = kPortTextFirst; id < text_end(); ++id) check(id);
    }
}

// The two checks must see the faults a reader saw: a question closed with a full stop or with
// its mark after the statement, a French mark without its space, and a second name.
TEST(TextFit, TheQuestionAndTermChecksSeeTheFaultsAReaderSees) {
    struct Case {
        const char* text;
        bool french, statement_follows, fine;
    };
    const Case cases[] = {
        {"COMBIEN VOULEZ-VOUS EMPRUNTER A LA BANQUE^?", true, false, true},
        {"COMBIEN VOULEZ-VOUS EMPRUNTER A LA BANQUE ?", true, false, true},
        {"COMBIEN VOULEZ-VOUS EMPRUNTER A LA BANQUE?", true, false, false},
        {"COMBIEN VOULEZ-VOUS EMPRUNTER A LA BANQUE", true, false, false},
        {"CE JOUEUR^? PRIX DEMANDE^:", true, true, true},
        {"CE JOUEUR. PRIX DEMANDE^?", true, true, false},
        {"BIETEN? DIE ABLOESEFORDERUNG BETRAEGT", false, true, true},
        {"BIETEN. DIE ABLOESEFORDERUNG BETRAEGT", false, true, false},
        {"BIETEN ? DIE ABLOESEFORDERUNG", false, true, false},
        {"PFUND. SCHLAGEN SIE EIN?", false, false, true},
        {"PFUND. SCHLAGEN SIE EIN.?", false, false, false},
        {"AFFARE? FATTO?", false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(question_fault(c.text, c.french, c.statement_follows).empty(), c.fine) << c.text;
    // The fixed space keeps the mark on its word's line where a plain space lets the wrap leave
    // it alone at the start of the next.
    Recording r;
    r.language = 2;
    r.where = "a made picture";
    r.calls = {made_call(PrintFont::main, 8, 100, "%s", {plain("COMBIEN VOULEZ ?")}, 15)};
    EXPECT_EQ(marks_opening_a_line(r).size(), 1u);
    r.calls = {made_call(PrintFont::main, 8, 100, "%s", {plain("COMBIEN VOULEZ^?")}, 15)};
    EXPECT_EQ(marks_opening_a_line(r).size(), 0u);

    const Term league{5, "rugby league", "A 13", {}, {"RUGBY LIGA"}, {}};
    EXPECT_EQ(term_fault(league, "RUGBY A 13 DIVISION 1", true), "");
    EXPECT_NE(term_fault(league, "RUGBY LIGA DIVISION 1", true), "");
    EXPECT_NE(term_fault(league, "RUGBY LIGA", false), "");
    EXPECT_EQ(term_fault(league, "RESUMEN DE LA LIGA", false), "");
    const Term competition{3, "the league", "LIGA", {}, {}, {}};
    EXPECT_EQ(term_fault(competition, "NAECHSTES LIGASPIEL", true), "");
    const Term manager{2, "the manager", "MANAGER", {}, {}, {"ENTRAINEUR"}};
    EXPECT_EQ(term_fault(manager, "LE POSTE DE MANAGER", true), "");
    EXPECT_NE(term_fault(manager, "LE POSTE DE MANAGER ET D'ENTRAINEUR", true), "");
    EXPECT_EQ(term_fault(manager, "VOTRE ENTRAINEUR", false), "");
    EXPECT_TRUE(holds_word("RUGBY XV", "XV"));
    EXPECT_FALSE(holds_word("XVI", "XV"));
}

}  // namespace
}  // namespace tl
