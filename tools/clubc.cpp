// clubc: compiles the editable club database (data/clubs.txt) into C++ byte images.
//
//   clubc INPUT OUTPUT.cpp OUTPUT.hpp
//
// The input is line oriented; '#' starts a comment. Statements:
//   club N "NAME" ground "GROUND" rating R support S county C colours K1 K2
//   player "I.SURNAME" try T kick K              (18 of them after each club)
//   division CODE c1 c2 ...                        (codes 1, 2, 11, 12, 13)
//   squad SIDE colours K1 K2                       (national sides 0..20)
//   staff MANAGER scout|physio|coach LEVEL "NAME"  (manager places 0..3, levels 1..3)
//
// Anything out of range, repeated, missing or of the wrong count stops the build with a message
// naming the file and line, so a slip in the data never reaches the game.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/records.hpp"

namespace {

using tl::ClubRecord;
using tl::PlayerRecord;

constexpr int kBuiltinPlayers = 18;
// The five lists laid end to end: 14 + 21 + 13 + 13 + 13. The generated text spells out 74 by
// itself in write_header and write_source, so a change here has to be made there too.
constexpr int kDivisionEntries = 74;
constexpr int kStaffNameSize = 15;  // 14 characters and the NUL

// Names of clubs 79 to 89, looked up as kNations[c - 79]; parse_club insists that the data gives
// them in this order.
const char* const kNations[11] = {"NEW ZEALAND", "AUSTRALIA", "JAPAN",  "SAMOA",
                                  "FIJI",        "ITALY",     "CANADA", "U.S.A.",
                                  "ZIMBABWE",    "ARGENTINA", "ROMANIA"};

struct Division {
    int code;
    int first;  // index in the 74-byte list
    int size;
    int lowest_club;
    int highest_club;
};
// Each first is the sum of the sizes before it: 14 + 21 = 35, then 48 and 61. Divisions 1 and 2
// share clubs 0..34, 35 places for 35 clubs, and the other three share 40..78, 39 places for 39.
// Clubs 35..39 and those from 79 on are in no list.
const Division kDivisions[5] = {{1, 0, 14, 0, 34},
                                {2, 14, 21, 0, 34},
                                {11, 35, 13, 40, 78},
                                {12, 48, 13, 40, 78},
                                {13, 61, 13, 40, 78}};

// The place that fail prints. main counts g_line up while reading; check_complete later points it
// back at a club's own line, or sets it to 0 for counts over the whole file.
std::string g_path;
int g_line = 0;

// Takes printf arguments and never returns, so the parsers carry on after a check without an error
// path. Its calls come before main opens an output, so a refused input leaves earlier outputs as
// they were.
[[noreturn]] void fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // Counts over the whole file belong to no single line.
    if (g_line > 0)
        std::fprintf(stderr, "%s:%d: error: ", g_path.c_str(), g_line);
    else
        std::fprintf(stderr, "%s: error: ", g_path.c_str());
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    va_end(args);
    std::exit(1);
}

// The quoted flag keeps "12" in quotes from passing as a number, and a bare word from passing as a
// name.
struct Token {
    std::string text;
    bool quoted = false;
};

// A '#' ends the line only outside quotes; between them it is part of the text, as blanks are.
// '\r' counts as a blank, so a file with CRLF line ends reads the same. An empty pair of quotes
// still gives a token, with empty text.
std::vector<Token> split(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) fail("unterminated string");
            t.text = line.substr(i + 1, end - i - 1);
            t.quoted = true;
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '"' && line[end] != '#')
                ++end;
            t.text = line.substr(i, end - i);
            i = end;
        }
        tokens.push_back(t);
    }
    return tokens;
}

// One line's tokens with a cursor. The parsers take them in order; each taking method checks the
// kind of token and fails if none is left. A parser finishes with end(), which refuses extra
// words, or reads until more() is false, as parse_division does.
class Statement {
  public:
    explicit Statement(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // Reads token 0 without a test: main builds a Statement only from a line that has at least one
    // token.
    const std::string& keyword() const { return tokens_[0].text; }

    void expect_word(const char* word) {
        const Token& t = take(word);
        if (t.quoted || t.text != word) fail("expected '%s', found '%s'", word, t.text.c_str());
    }

    int number(const char* what, int low, int high) {
        const Token& t = take(what);
        // Nine digits at most keep the value at 999999999 or below, within a 32-bit int, so atoi
        // cannot overflow. The digits-only test below also rules out a sign.
        if (t.quoted || t.text.empty() || t.text.size() > 9) fail("%s: expected a number", what);
        for (char c : t.text)
            if (c < '0' || c > '9') fail("%s: '%s' is not a whole number", what, t.text.c_str());
        int v = std::atoi(t.text.c_str());
        if (v < low || v > high) fail("%s %d out of range %d..%d", what, v, low, high);
        return v;
    }

    std::string string(const char* what) {
        const Token& t = take(what);
        if (!t.quoted) fail("%s: expected a quoted name, found '%s'", what, t.text.c_str());
        return t.text;
    }

    std::string word(const char* what) {
        const Token& t = take(what);
        if (t.quoted) fail("%s: expected a word, found a string", what);
        return t.text;
    }

    bool more() const { return next_ < tokens_.size(); }

    void end() {
        if (more()) fail("unexpected '%s' at the end of the line", tokens_[next_].text.c_str());
    }

  private:
    const Token& take(const char* what) {
        if (next_ >= tokens_.size()) fail("missing %s", what);
        // The reference points into tokens_, which does not change after construction, so it stays
        // valid as long as the Statement.
        return tokens_[next_++];
    }

    std::vector<Token> tokens_;
    // Starts at 1 because token 0 is the keyword.
    size_t next_ = 1;
};

// Club and ground names are printed with the game's font: capitals, digits and a little
// punctuation.
void check_display_name(const std::string& name, const char* what, size_t max_length) {
    if (name.empty()) fail("%s is empty", what);
    if (name.size() > max_length)
        fail("%s \"%s\" is longer than %zu characters", what, name.c_str(), max_length);
    if (name.front() == ' ' || name.back() == ' ')
        fail("%s \"%s\" starts or ends with a blank", what, name.c_str());
    // The list also leaves out the double quote and the backslash. write_source prints staff names
    // between quotes without escaping them and relies on that.
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
                  c == '-' || c == '\'' || c == '&';
        if (!ok) fail("%s \"%s\" holds the character '%c'", what, name.c_str(), c);
    }
}

// "I.SURNAME": one capital, a full stop, capitals only, at most 13 characters.
void check_player_name(const std::string& name) {
    if (name.size() < 3 || name.size() > 13)
        fail("player name \"%s\" must be 3..13 characters", name.c_str());
    bool ok = name[0] >= 'A' && name[0] <= 'Z' && name[1] == '.';
    for (size_t i = 2; ok && i < name.size(); ++i) ok = name[i] >= 'A' && name[i] <= 'Z';
    if (!ok) fail("player name \"%s\" is not of the form I.SURNAME (capitals only)", name.c_str());
}

// Built-in names are NUL-terminated and padded with blanks to the end of their field.
void put_name(char* field, size_t size, const std::string& name) {
    // In a field of 6, "AB" becomes A, B, NUL and three blanks. The name has to be shorter than
    // the field, or the NUL would land past its end.
    std::memset(field, ' ', size);
    std::memcpy(field, name.data(), name.size());
    field[name.size()] = '\0';
}

// What has been read so far, zero at the start. The seen flags stand apart from the data because
// zero is a valid value there, such as colour 0. players_seen is also the next free player slot of
// a club. With one name set per club, two clubs may each have a player of the same name.
struct Database {
    ClubRecord clubs[tl::kClubRecords] = {};
    int clubs_seen = 0;
    int players_seen[tl::kClubRecords] = {};
    int club_line[tl::kClubRecords] = {};
    std::set<std::string> player_names[tl::kClubRecords];

    uint8_t divisions[kDivisionEntries] = {};
    bool division_seen[5] = {};
    int division_of_club[tl::kClubRecords] = {};  // code of the list a club is already in, 0 = none

    uint8_t squad_colours[tl::kNationalSides][2] = {};
    bool squad_seen[tl::kNationalSides] = {};

    char staff[tl::kManagers][3][3][kStaffNameSize] = {};
    bool staff_seen[tl::kManagers][3][3] = {};
};

void parse_club(Database& db, Statement& s) {
    int c = s.number("club number", 0, tl::kClubRecords - 1);
    // Numbers run without gaps, so clubs_seen - 1 is the latest club, and parse_player can attach
    // its line to that club without being told a number.
    if (c != db.clubs_seen)
        fail("club %d out of order: clubs are listed 0..89 in order, expected club %d", c,
             db.clubs_seen);
    // A new club closes the one before it, so a short list of players is reported here, at the
    // line that came too early. The last club has no successor and is left to check_complete.
    if (c > 0 && db.players_seen[c - 1] != kBuiltinPlayers)
        fail("club %d has %d players, needs %d", c - 1, db.players_seen[c - 1], kBuiltinPlayers);
    ClubRecord& r = db.clubs[c];
    std::string name = s.string("club name");
    check_display_name(name, "club name", sizeof r.name - 1);
    if (c >= 79 && name != kNations[c - 79])
        fail("club %d is the national side of %s, named \"%s\"", c, kNations[c - 79], name.c_str());
    s.expect_word("ground");
    std::string ground = s.string("ground name");
    check_display_name(ground, "ground name", sizeof r.ground - 1);
    if (c >= 79 && ground != "11111") fail("national side %d must have ground \"11111\"", c);
    s.expect_word("rating");
    int rating = s.number("rating", 28, 95);
    s.expect_word("support");
    // Clubs 0..34 have a support of their own; from 35 on the file has to say 300.
    int support = c <= 34 ? s.number("support", 300, 7000) : s.number("support", 300, 300);
    s.expect_word("county");
    int county = s.number("county", 0, 6);
    // number() checks only a range, so 1 to 4 get through it and are refused here.
    if (county != 0 && county != 5 && county != 6) fail("county %d must be 0, 5 or 6", county);
    if (county != 0 && c > 34) fail("club %d takes no part in a county cup: county must be 0", c);
    s.expect_word("colours");
    int colour1 = s.number("first kit colour", 0, 11);
    int colour2 = s.number("second kit colour", 0, 11);
    s.end();

    put_name(r.name, sizeof r.name, name);
    put_name(r.ground, sizeof r.ground, ground);
    r.rating = static_cast<uint8_t>(rating);
    r.player_count = kBuiltinPlayers;
    r.support = static_cast<uint16_t>(support);
    r.county = static_cast<uint8_t>(county);
    r.colour1 = static_cast<uint8_t>(colour1);
    r.colour2 = static_cast<uint8_t>(colour2);
    db.club_line[c] = g_line;
    ++db.clubs_seen;
}

void parse_player(Database& db, Statement& s) {
    if (db.clubs_seen == 0) fail("player before the first club");
    int c = db.clubs_seen - 1;
    if (db.players_seen[c] == kBuiltinPlayers)
        fail("club %d already has %d players", c, kBuiltinPlayers);
    std::string name = s.string("player name");
    check_player_name(name);
    if (!db.player_names[c].insert(name).second)
        fail("player \"%s\" appears twice in club %d", name.c_str(), c);
    s.expect_word("try");
    int try_weight = s.number("try weight", 1, 130);
    s.expect_word("kick");
    int kick_weight = s.number("kick weight", 1, 350);
    s.end();

    // The count before the increment is the slot, 0..17, because a full club was refused above.
    PlayerRecord& p = db.clubs[c].players[db.players_seen[c]++];
    put_name(p.name, sizeof p.name, name);
    // Age and fitness are the same for each built-in player and do not come from the file. The try
    // weight stops at 130 and fits a byte; the kick weight goes up to 350 and needs 16 bits.
    p.age = 18;
    p.fitness = 70;
    p.try_weight = static_cast<uint8_t>(try_weight);
    p.kick_weight = static_cast<uint16_t>(kick_weight);
}

void parse_division(Database& db, Statement& s) {
    int code = s.number("division code", 1, 13);
    int d = 0;
    while (d < 5 && kDivisions[d].code != code) ++d;
    // Codes 3 to 10 lie within the range given to number() but match no row, which leaves d at 5.
    if (d == 5) fail("division code %d: must be 1, 2, 11, 12 or 13", code);
    if (db.division_seen[d]) fail("division %d given twice", code);
    const Division& div = kDivisions[d];
    int n = 0;
    while (s.more()) {
        if (n == div.size) fail("division %d has more than %d clubs", code, div.size);
        int c = s.number("club number", div.lowest_club, div.highest_club);
        if (db.division_of_club[c] != 0)
            fail("club %d is already in division %d", c, db.division_of_club[c]);
        db.division_of_club[c] = code;
        // Division 11 starts at entry 35, so its third club, with n at 2, goes to entry 37.
        db.divisions[div.first + n++] = static_cast<uint8_t>(c);
    }
    if (n != div.size) fail("division %d has %d clubs, needs %d", code, n, div.size);
    db.division_seen[d] = true;
}

void parse_squad(Database& db, Statement& s) {
    int side = s.number("national side", 0, tl::kNationalSides - 1);
    if (db.squad_seen[side]) fail("national side %d given twice", side);
    s.expect_word("colours");
    db.squad_colours[side][0] = static_cast<uint8_t>(s.number("first kit colour", 0, 11));
    db.squad_colours[side][1] = static_cast<uint8_t>(s.number("second kit colour", 0, 11));
    s.end();
    db.squad_seen[side] = true;
}

void parse_staff(Database& db, Statement& s) {
    int m = s.number("manager place", 0, tl::kManagers - 1);
    std::string kind_word = s.word("staff kind");
    // These numbers are the second index of staff, and the generated header states the same order,
    // so the two have to change together.
    int kind = kind_word == "scout" ? 0 : kind_word == "physio" ? 1 : kind_word == "coach" ? 2 : -1;
    if (kind < 0) fail("staff kind '%s': must be scout, physio or coach", kind_word.c_str());
    int level = s.number("staff level", 1, 3);
    std::string name = s.string("staff name");
    s.end();
    check_display_name(name, "staff name", kStaffNameSize - 1);
    if (db.staff_seen[m][kind][level - 1])
        fail("staff %d %s %d given twice", m, kind_word.c_str(), level);
    // The NUL is copied too: 14 characters at most plus one is exactly kStaffNameSize. Unlike with
    // put_name, the rest of the field stays zero.
    std::memcpy(db.staff[m][kind][level - 1], name.c_str(), name.size() + 1);
    db.staff_seen[m][kind][level - 1] = true;
}

// Whole-file rules: counts that no single line can break on its own.
void check_complete(Database& db) {
    if (db.clubs_seen != tl::kClubRecords)
        fail("%d clubs given, needs %d", db.clubs_seen, tl::kClubRecords);
    for (int c = 0; c < tl::kClubRecords; ++c) {
        // fail prints g_line, so a fault found after reading is shown at the club's own line.
        g_line = db.club_line[c];
        if (db.players_seen[c] != kBuiltinPlayers)
            fail("club %d has %d players, needs %d", c, db.players_seen[c], kBuiltinPlayers);
        bool kicker = false;
        for (int j = 0; j < kBuiltinPlayers; ++j)
            kicker |= db.clubs[c].players[j].kick_weight >= 150;
        if (!kicker) fail("club %d has no goal kicker (a kick weight of 150 or more)", c);
    }
    g_line = 0;
    int county5 = 0, county6 = 0;
    for (int c = 0; c < tl::kClubRecords; ++c) {
        county5 += db.clubs[c].county == 5;
        county6 += db.clubs[c].county == 6;
    }
    if (county5 != 16 || county6 != 16)
        fail("%d clubs have county 5 and %d county 6; each cup needs exactly 16", county5, county6);
    for (int d = 0; d < 5; ++d)
        if (!db.division_seen[d]) fail("division %d is missing", kDivisions[d].code);
    int seen[tl::kClubRecords] = {};
    for (uint8_t c : db.divisions) ++seen[c];
    for (int c = 0; c <= 78; ++c) {
        // The range, repeat and size checks in parse_division already ensure this while the rows
        // of kDivisions fit the club numbers. A change to that table that leaves one of these
        // clubs without a place stops here.
        bool in_divisions = c <= 34 || c >= 40;
        if (in_divisions && seen[c] != 1)
            fail("club %d is in the division lists %d times, must be once", c, seen[c]);
    }
    for (int side = 0; side < tl::kNationalSides; ++side)
        if (!db.squad_seen[side]) fail("national side %d has no colours", side);
    // Staff names are unique across managers, kinds and levels together, so one set serves the
    // whole file.
    std::set<std::string> staff_names;
    for (int m = 0; m < tl::kManagers; ++m)
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l) {
                if (!db.staff_seen[m][k][l])
                    fail("staff %d, kind %d, level %d missing", m, k, l + 1);
                if (!staff_names.insert(db.staff[m][k][l]).second)
                    fail("staff name \"%s\" used twice", db.staff[m][k][l]);
            }
}

// Puts twenty numbers on a line. The 74 division entries give three full lines and one of 14,
// which the test after the loop ends with a newline.
void write_bytes(std::FILE* f, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
        std::fprintf(f, "%s%u,%s", i % 20 == 0 ? "    " : "", bytes[i], i % 20 == 19 ? "\n" : "");
    if (n % 20 != 0) std::fprintf(f, "\n");
}

std::FILE* open_output(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "clubc: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return f;
}

// The text was written to a temporary file, and the rename gives it the real name only once it is
// complete. A failed write therefore does not leave half a file where the build looks for the
// output.
void close_output(std::FILE* f, const std::string& temp, const std::string& path) {
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    // fclose stands first in the && so that the file is closed even when an error is already
    // known. Closing can itself report a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "clubc: cannot write %s\n", path.c_str());
        std::remove(temp.c_str());
        std::exit(1);
    }
}

void write_header(const std::string& path) {
    std::string temp = path + ".tmp";
    std::FILE* f = open_output(temp);
    std::fprintf(f,
                 "// Generated by clubc from data/clubs.txt. Edit that file, not this one.\n"
                 "#pragma once\n\n"
                 "#include <cstdint>\n\n"
                 "#include \"model/records.hpp\"\n\n"
                 "namespace tl::builtin {\n\n"
                 "extern const uint8_t club_images[kClubRecords][sizeof(ClubRecord)];\n"
                 "extern const uint8_t initial_division_lists[74];\n"
                 "extern const uint8_t squad_colours[kNationalSides][2];\n"
                 "// [manager place][kind: scout, physio, coach][level 1..3]\n"
                 "extern const char staff_names[kManagers][3][3][%d];\n\n"
                 "}  // namespace tl::builtin\n",
                 kStaffNameSize);
    close_output(f, temp, path);
}

void write_source(const Database& db, const std::string& path, const std::string& header) {
    std::string temp = path + ".tmp";
    std::FILE* f = open_output(temp);
    // "gen/clubs.hpp" becomes "clubs.hpp"; without a slash find_last_of gives npos, npos + 1 is 0
    // and the whole string stays. The generated source needs this include for linkage too: a const
    // array at namespace scope is private to its file unless an extern declaration comes before
    // it.
    std::string include = header.substr(header.find_last_of('/') + 1);
    std::fprintf(f,
                 "// Generated by clubc from data/clubs.txt. Edit that file, not this one.\n"
                 "#include \"%s\"\n\n"
                 "namespace tl::builtin {\n\n"
                 "const uint8_t club_images[kClubRecords][sizeof(ClubRecord)] = {\n",
                 include.c_str());
    for (int c = 0; c < tl::kClubRecords; ++c) {
        char name[sizeof db.clubs[c].name];
        std::memcpy(name, db.clubs[c].name, sizeof name);
        // Printing stops at the NUL that put_name set, so the padding blanks do not show.
        std::fprintf(f, "  // %d %s\n  {\n", c, name);
        // The bytes are taken as they lie in this program's memory, so whatever reads them as a
        // ClubRecord needs the same layout and byte order. On a little-endian machine a support of
        // 300 comes out as 44, 1, since 300 is 1 * 256 + 44.
        write_bytes(f, reinterpret_cast<const uint8_t*>(&db.clubs[c]), sizeof(ClubRecord));
        std::fprintf(f, "  },\n");
    }
    std::fprintf(f, "};\n\nconst uint8_t initial_division_lists[74] = {\n");
    write_bytes(f, db.divisions, sizeof db.divisions);
    std::fprintf(f, "};\n\nconst uint8_t squad_colours[kNationalSides][2] = {\n");
    for (int s = 0; s < tl::kNationalSides; ++s)
        std::fprintf(f, "    {%u, %u},\n", db.squad_colours[s][0], db.squad_colours[s][1]);
    std::fprintf(f, "};\n\nconst char staff_names[kManagers][3][3][%d] = {\n", kStaffNameSize);
    for (int m = 0; m < tl::kManagers; ++m) {
        std::fprintf(f, "    {\n");
        for (int k = 0; k < 3; ++k)
            std::fprintf(f, "        {\"%s\", \"%s\", \"%s\"},\n", db.staff[m][k][0],
                         db.staff[m][k][1], db.staff[m][k][2]);
        std::fprintf(f, "    },\n");
    }
    std::fprintf(f, "};\n\n}  // namespace tl::builtin\n");
    close_output(f, temp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: clubc INPUT OUTPUT.cpp OUTPUT.hpp\n");
        return 2;
    }
    g_path = argv[1];
    std::ifstream in(g_path);
    if (!in) {
        std::fprintf(stderr, "clubc: cannot read %s\n", g_path.c_str());
        return 1;
    }
    // Static storage keeps the record arrays off the stack.
    static Database db;
    std::string line;
    while (std::getline(in, line)) {
        ++g_line;
        std::vector<Token> tokens = split(line);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) fail("a line starts with a keyword, not a string");
        Statement s(std::move(tokens));
        if (s.keyword() == "club") {
            parse_club(db, s);
        } else if (s.keyword() == "player") {
            parse_player(db, s);
        } else if (s.keyword() == "division") {
            parse_division(db, s);
        } else if (s.keyword() == "squad") {
            parse_squad(db, s);
        } else if (s.keyword() == "staff") {
            parse_staff(db, s);
        } else {
            fail("unknown statement '%s'", s.keyword().c_str());
        }
    }
    // Nothing is written until the whole input has passed. The command line names the source
    // before the header, hence argv[3] first; write_source also takes the header's path, for its
    // include line.
    check_complete(db);
    write_header(argv[3]);
    write_source(db, argv[2], argv[3]);
    return 0;
}
