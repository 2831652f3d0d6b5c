/*
 * Checks the text tables from three sides: the strings the program looks up, the textc tool that
 * compiles them, and the screen where the player picks a language. Lookup tests set text_in(),
 * which takes a language number, against text(), which follows select_language(). That choice
 * outlives a single test and holds until reset_language(), so tests that make one need a reset
 * around them. The compiler tests write altered copies of the shipped files to a temporary
 * directory and judge textc by its exit status. The last test plays a scripted click, then reads
 * the chosen texts and the drawn pixels.
 */
#include "text/text_table.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>

#include "platform/hosts/headless_host.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// Indexed directly by language number, which starts at 1; slot 0 is only a filler. The names serve
// failure messages and are not compared with the table.
constexpr const char* kLanguageNames[] = {"", "English", "French", "German", "Italian", "Spanish"};

// select_language() takes one choice and ignores later ones until a reset. Resetting before and
// after each test keeps a choice made in one from deciding the outcome of the next.
class TextTableTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_language(); }
    void TearDown() override { reset_language(); }
};

// Gives the ids whose text must be the empty string: eleven in every language, and id 62 as a
// twelfth in languages 3 and 5.
std::set<int> expected_empty(int language) {
    std::set<int> ids = {94, 143, 149, 193, 283, 284, 285, 286, 295, 296, 297};
    // 290 is not among them: the loading panel prints it before the drive's letter, and a
    // lone "A" says nothing, so every language gives it words.
    if (language == 3 || language == 5) ids.insert(62);
    return ids;
}

// Works in both directions: an id in the set must be empty, and an id outside it must have words.
// Blanking a text or filling an empty one therefore means changing expected_empty() too.
TEST_F(TextTableTest, EveryLanguageFillsExactlyTheIdsThatAreNotMeantToBeEmpty) {
    for (int language = 1; language <= kLanguages; ++language) {
        std::set<int> empty = expected_empty(language);
        int filled = 0;
        for (int id = 0; id < kTextCount; ++id) {
            const char* t = text_in(language, text_id(id));
            // Must be an ASSERT, as the next line reads the first character through the pointer.
            ASSERT_NE(t, nullptr) << kLanguageNames[language] << " " << id;
            EXPECT_EQ(t[0] == '\0', empty.count(id) == 1) << kLanguageNames[language] << " " << id;
            if (t[0] != '\0') ++filled;
        }
        // Catches what the loop can't: an id in the expected set that lies outside 0 to kTextCount
        // - 1 is not visited above, but it makes the set one larger and this sum wrong.
        EXPECT_EQ(filled, kTextCount - static_cast<int>(empty.size())) << kLanguageNames[language];
    }
}

// One expected string, with language counted from 1 to 5 as text_in() does. Spaces in text are
// part of the expectation.
struct Row {
    int language;
    int id;
    const char* text;
};

// The rows every language must show word for word, padding included.
const Row kFixedRows[] = {
    {1, 0, "ENTER NUMBER OF PLAYERS 1-4"},
    {2, 0, "ENTRER NOMBRE DE JOUEURS 1-4"},
    {3, 0, "EINGABE DER SPIELERANZAHL 1-4"},
    {4, 0, "BATTI NUMERO GIOCATORI 1-4"},
    {5, 0, "ENTRAR NUMERO DE JUGADORES 1-4"},
    {1, 3, "   NEW GAME       LOAD GAME"},
    {2, 3, "NOUVELLE PARTIE  CHARGER JEU"},
    {3, 3, " NEUES SPIEL     SPIEL LADEN"},
    {4, 3, "  NUOVO GIOCO    CARICA GIOCO"},
    {5, 3, "   NUEVO JUEGO   CARGAR JUEGO"},
    {1, 4, "RUGBY LEAGUE / UNION (L/U) :"},
    {2, 4, "RUGBY A 13/A 15       (L/U):"},
    {3, 4, "RUGBY LEAGUE / UNION  (L/U):"},
    {4, 4, "RUGBY LEAGUE / UNION (L/U):"},
    {5, 4, "LIGA/UNION DE RUGBY   (L/U):"},
    {1, 289, " PRESS MOUSE BUTTON TO CONTINUE"},
    {2, 289, "APPUYER SUR BOUTON DE SOURIS POUR CONTINUER"},
    {3, 289, "EIN UND DRUCKE DIE MAUSTASTE"},
    {4, 289, "PULSANTE MOUSE CONTINUA"},
    {5, 289, "PRESIONAR BOTON/'RATON' PARA CONT."},
    // English texts whose spaces carry the column layout, and the misspellings that stay.
    {1, 5, "SKILL LEVEL          (1-4) :"},
    {1, 6, "       PLAYER NUMBER"},
    {1, 9, "TEAM          ACTIVITY  FITNESS"},
    {1, 15, " PTF"},
    {1, 39, "  - - CANCEL - -  "},
    {1, 48, "RECORD FEE PAID    "},
    {1, 49, "RECORD FEE RECEIVED"},
    {1, 65, "CLUB NAME    "},
    {1, 67, "CURRENT RATING     "},
    {1, 68, "AVERAGE RATING     "},
    {1, 69, "RECORD ATTENDANCE  "},
    {1, 184, "UNION TEAMS CAN NOT AQUIRE PLAYERS WHO HAVE PLAYED PROFFESIONAL RUGBY"},
    {1, 185, "YOU HAVEN'T GOT A SCOUT"},
    {1, 196, "    RATING     "},
    {1, 241, "WINNERS   "},
    {1, 251, "LOWEST POSTION     "},
    {1, 277,
     "DUE TO YOUR PERFORMANCE AT CLUB LEVEL IT HAS BEEN DECIDED THAT USE SHOULD NO LONGER ASSIST "
     "WITH THE INTERNATIONAL TEAM."},
    {1, 288, "     SAVED OK"},
    {1, 299, "HAS RETIRED AND HAS BEEN REPLACED FROM THE YOUTH TEAM BY"},
};

TEST_F(TextTableTest, FixedRowsStandWordForWord) {
    for (const Row& row : kFixedRows)
        EXPECT_STREQ(text_in(row.language, text_id(row.id)), row.text)
            << kLanguageNames[row.language] << " " << row.id;
}

TEST_F(TextTableTest, LanguageNamesFollowEachLanguage) {
    // The row is the language being shown and the column the language being named, so names[3][4]
    // is the German word for Spanish. Row 0 holds null pointers and is skipped by starting at 1.
    // The spelling in row 3 differs from its neighbours on purpose of the check: it is compared
    // exactly.
    const char* names[6][5] = {
        {},
        {"ENGLISH", "FRANCAIS", "DEUTSCH", "ITALIANO", "ESPANOL"},
        {"ENGLISH", "FRANCAIS", "DEUTSCH", "ITALIANO", "ESPANOL"},
        {"ENGLISH", "FRANCAIS", "DEUTSCH", "ITALIANO", "ESPANIOL"},
        {"INGLESE", "FRANCESE", "TEDESCO", "ITALIANO", "SPAGNOLO"},
        {"INGLES", "FRANCES", "ALEMAN", "ITALIANO", "ESPANOL"},
    };
    for (int language = 1; language <= kLanguages; ++language)
        for (int i = 0; i < 5; ++i)
            EXPECT_STREQ(text_in(language, Txt::LanguageEnglish + i), names[language][i])
                << kLanguageNames[language] << " " << 95 + i;
}

// EXPECT_EQ on two C strings compares addresses, not characters. text() must hand back the very
// string that text_in() finds, so a copy with equal words would fail here.
TEST_F(TextTableTest, ChoosingEnglishKeepsEveryText) {
    select_language(1);
    for (int id = 0; id < kTextCount; ++id)
        EXPECT_EQ(text(text_id(id)), text_in(1, text_id(id))) << id;
    EXPECT_STREQ(text(Txt::EnterManagerCount), "ENTER NUMBER OF PLAYERS 1-4");
    // English was the one choice of this run: a later one must not move the slots.
    select_language(5);
    EXPECT_STREQ(text(Txt::EnterManagerCount), "ENTER NUMBER OF PLAYERS 1-4");
}

// Follows one run through its states: Spanish is chosen, then French and a repeated Spanish are
// ignored, and after a reset German is accepted.
TEST_F(TextTableTest, ChoosingSpanishMovesEverySlotAndOnlyOnce) {
    select_language(5);
    EXPECT_STREQ(text(Txt::EnterManagerCount), "ENTRAR NUMERO DE JUGADORES 1-4");
    EXPECT_STREQ(text(Txt::LanguageSpanish), "ESPANOL");
    for (int id = 0; id < kTextCount; ++id)
        EXPECT_EQ(text(text_id(id)), text_in(5, text_id(id))) << id;
    EXPECT_STREQ(text(Txt::Unused94), "");

    select_language(2);
    EXPECT_STREQ(text(Txt::EnterManagerCount), "ENTRAR NUMERO DE JUGADORES 1-4");
    select_language(5);  // a second Spanish switch would land beyond the last block
    for (int id = 0; id < kTextCount; ++id)
        EXPECT_EQ(text(text_id(id)), text_in(5, text_id(id))) << id;

    // A reset does two things, both checked here: it brings the English texts back, and it allows
    // one new choice.
    reset_language();
    EXPECT_STREQ(text(Txt::EnterManagerCount), "ENTER NUMBER OF PLAYERS 1-4");
    select_language(3);
    EXPECT_STREQ(text(Txt::EnterManagerCount), "EINGABE DER SPIELERANZAHL 1-4");
}

// A number outside 1 to 5 must not use up the single choice. That is why the valid choice of 4
// comes last: it can only take effect if the four bad calls before it left the choice open.
TEST_F(TextTableTest, LanguageNumbersOutsideTheFiveAreIgnoredAndLeaveTheChoiceOpen) {
    for (int n : {0, -1, 6, 300}) {
        select_language(n);
        // ASSERT stops at the first wrong slot, where EXPECT would report the same failure for the
        // whole table.
        for (int id = 0; id < kTextCount; ++id)
            ASSERT_EQ(text(text_id(id)), text_in(1, text_id(id))) << n << " " << id;
    }
    select_language(4);
    EXPECT_STREQ(text(Txt::EnterManagerCount), "BATTI NUMERO GIOCATORI 1-4");
}

TEST_F(TextTableTest, OutOfRangeIdsGiveTheEmptyString) {
    // Probes the edges of both id ranges: just below and just past the fixed texts, and just below
    // and just past the program's own. The fourth value needs a gap between the ranges; if they
    // touched, kPortTextFirst - 1 would be the last fixed id.
    for (int id : {-1, kTextCount, 1000, kPortTextFirst - 1, kPortTextFirst + kPortTextCount}) {
        EXPECT_STREQ(text(text_id(id)), "") << id;
        EXPECT_STREQ(text_in(1, text_id(id)), "") << id;
    }
    // A bad language number gives the empty string as well; text_in() does not fall back to
    // English.
    EXPECT_STREQ(text_in(0, Txt::EnterManagerCount), "");
    EXPECT_STREQ(text_in(6, Txt::EnterManagerCount), "");
}

TEST_F(TextTableTest, OnlyTheTwoAccentedCapitalsLeavePrintableAscii) {
    for (int language = 1; language <= kLanguages; ++language) {
        // These count texts, not bytes: a text with the same special byte twice adds one.
        int with_dc = 0, with_d1 = 0;
        for (int id = 0; id < kTextCount; ++id) {
            const char* t = text_in(language, text_id(id));
            size_t length = std::strlen(t);
            EXPECT_LE(length, 120u) << kLanguageNames[language] << " " << id;
            bool dc = false, d1 = false;
            for (size_t i = 0; i < length; ++i) {
                // Where plain char is signed, the byte 0xDC reads as -36 and would not equal 0xDC.
                // The cast makes these comparisons hold on every platform.
                unsigned char c = static_cast<unsigned char>(t[i]);
                if (c == 0xDC)
                    dc = true;
                else if (c == 0xD1)
                    d1 = true;
                else
                    EXPECT_TRUE(c >= 0x20 && c <= 0x7E)
                        << kLanguageNames[language] << " " << id << " byte " << int(c);
                // Lower-case letters and the percent sign lie inside the printable range accepted
                // above, so they need checks of their own.
                EXPECT_FALSE(c >= 'a' && c <= 'z') << kLanguageNames[language] << " " << id;
                EXPECT_NE(c, '%') << kLanguageNames[language] << " " << id;
            }
            with_dc += dc;
            with_d1 += d1;
        }
        // Exact counts, so a German text that loses its special byte fails just as one that gains
        // it: two texts in language 3, three with the other byte in language 5, none elsewhere.
        EXPECT_EQ(with_dc, language == 3 ? 2 : 0) << kLanguageNames[language];
        EXPECT_EQ(with_d1, language == 5 ? 3 : 0) << kLanguageNames[language];
    }
}

// The program's own texts: ids of their own beyond the fixed ones, a text in every language, and
// the language the player chose, as for the fixed texts.
TEST_F(TextTableTest, TheProgramsOwnTextsStandBesideTheFixedOnesInEveryLanguage) {
    // The two id ranges must not overlap, or one number would name a text in both tables.
    static_assert(kPortTextFirst >= kTextCount);
    ASSERT_GE(kPortTextCount, 1);
    // Drops all but the digits, so that "10,000" and "10.000" both become "10000" and compare
    // equal, while a changed figure does not.
    auto digits = [](const std::string& t) {
        std::string d;
        for (char c : t)
            if (c >= '0' && c <= '9') d += c;
        return d;
    };
    for (int id = kPortTextFirst; id < kPortTextFirst + kPortTextCount; ++id) {
        // Collects the distinct wordings of one id. Its size tells how many languages differ: 5
        // means that no two share a text, 1 that all are alike.
        std::set<std::string> words;
        bool letters = false;
        for (int language = 1; language <= kLanguages; ++language) {
            const std::string t = text_in(language, text_id(id));
            EXPECT_FALSE(t.empty()) << kLanguageNames[language] << " " << id;
            words.insert(t);
            for (unsigned char c : t) {
                // Stricter than for the fixed texts: the bytes 0xDC and 0xD1 are refused here too.
                EXPECT_TRUE(c >= 0x20 && c <= 0x7E && !(c >= 'a' && c <= 'z') && c != '%')
                    << kLanguageNames[language] << " " << id << " byte " << int(c);
                if (c >= 'A' && c <= 'Z') letters = true;
            }
            // Every language writes the same figure, only its digits grouped its own way.
            EXPECT_EQ(digits(t), digits(text_in(1, text_id(id))))
                << kLanguageNames[language] << " " << id;
        }
        // Translated, not copied: a text of several words reads differently in every language.
        // A single word may be the same in some (a key's name, NO, BANK), and a figure alone (the
        // cash chart's scale) is written alike by the languages that group digits alike.
        const bool one_word = std::none_of(words.begin(), words.end(), [](const std::string& w) {
            return w.find(' ') != std::string::npos;
        });
        // Three cases. Without a capital letter in any language, at least two ways of writing must
        // occur. If even one language uses a space, all five must differ. A text that is a single
        // word in all five is not checked for difference.
        if (!letters) {
            EXPECT_GE(words.size(), 2u) << id;
        } else if (!one_word) {
            EXPECT_EQ(words.size(), static_cast<size_t>(kLanguages)) << id;
        }
        // No language has been chosen yet, so text() still gives the English string. The same
        // comparison with language 3 follows once German is selected.
        EXPECT_EQ(text(text_id(id)), text_in(1, text_id(id))) << id;
    }
    EXPECT_STREQ(text(Txt::LoadDamaged), "SAVED GAME DAMAGED");
    select_language(3);
    // One select_language() call must switch both tables; this loop covers the second.
    for (int id = kPortTextFirst; id < kPortTextFirst + kPortTextCount; ++id)
        EXPECT_EQ(text(text_id(id)), text_in(3, text_id(id))) << id;
    EXPECT_STREQ(text(Txt::LoadDamaged), "SPIELSTAND DEFEKT");
    reset_language();
    EXPECT_STREQ(text(Txt::LoadDamaged), "SAVED GAME DAMAGED");
}

// Texts that share one layout must keep the English length in every language, or the columns
// that follow them shift (and the colons the negotiation screen prints after 207 to 210 stop
// lining up).
TEST_F(TextTableTest, PaddedLabelsKeepTheirWidthInEveryLanguage) {
    // Ids of the labels with a fixed width. In English 48 and 49 are both 19 characters long, the
    // first by four trailing spaces, so whatever is printed after them starts in the same column.
    // A translation has to be padded or shortened to fit.
    const int padded[] = {1,   26,  27,  28,  29,  48,  49,  65,  66,  67,
                          68,  69,  195, 196, 197, 198, 199, 201, 207, 208,
                          209, 210, 241, 242, 250, 251, 253, 254, 258, 259};
    // Starts at 2 because English is the measure. strlen counts bytes, which equals columns as
    // long as a character takes one byte.
    for (int language = 2; language <= kLanguages; ++language)
        for (int id : padded)
            EXPECT_EQ(std::strlen(text_in(language, text_id(id))),
                      std::strlen(text_in(1, text_id(id))))
                << kLanguageNames[language] << " " << id << " \"" << text_in(language, text_id(id))
                << "\"";
}

// The text compiler must refuse a damaged language file rather than build a short table.
class TextCompilerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep the directories apart when several tests or
        // several runs work at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("touchline-textc-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::ifstream in(std::string(TOUCHLINE_SOURCE_DIR) + "/data/text/en.txt", std::ios::binary);
        english_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A fatal failure in SetUp keeps the test body from running, so an unreadable source file
        // shows up here and not as a puzzling result in the cases.
        ASSERT_FALSE(english_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the compiler with `first` as the English file and four good files after it.
    int compile(const std::string& first) {
        std::string bad = (dir_ / "bad.txt").string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before textc is started to read it.
        std::ofstream(bad, std::ios::binary) << first;
        // The shipped English file stands in for the other four languages, so a refusal can only
        // come from the first file.
        std::string good = std::string(TOUCHLINE_SOURCE_DIR) + "/data/text/en.txt";
        std::string command =
            std::string(TOUCHLINE_BINARY_DIR) + "/textc " + (dir_ / "out.cpp").string() + " " + bad;
        for (int i = 0; i < 4; ++i) command += " " + good;
        command += " 2>/dev/null";
        // Zero means that textc succeeded. Callers test only for zero or non-zero, as the rest of
        // the value depends on the platform.
        return std::system(command.c_str());
    }
    // Returns the English file with the line of one id replaced. The search includes the newline
    // before the number, so 5 does not match inside "15: ". The id must exist and must not stand
    // on the first line: a failed search wraps to 0 and would replace the first line instead. The
    // old line's newline stays, so an empty replacement leaves a blank line.
    std::string with_line(int id, const std::string& line) const {
        std::string prefix = std::to_string(id) + ": ";
        size_t at = english_.find("\n" + prefix) + 1;
        size_t end = english_.find('\n', at);
        return english_.substr(0, at) + line + english_.substr(end);
    }

    std::filesystem::path dir_;
    std::string english_;
};

// The program's own texts go through the same compiler: ids from kPortTextFirst in order, and as
// many in every language as in the first.
TEST_F(TextCompilerTest, RefusesDamagedFilesOfTheProgramsOwnTexts) {
    // Runs textc in its --port mode with one file for the first language and another used four
    // times for the rest, which lets a case make the languages disagree.
    auto port = [this](const std::string& first, const std::string& rest) {
        const std::string a = (dir_ / "port_first.txt").string();
        const std::string b = (dir_ / "port_rest.txt").string();
        std::ofstream(a, std::ios::binary) << first;
        std::ofstream(b, std::ios::binary) << rest;
        std::string command = std::string(TOUCHLINE_BINARY_DIR) + "/textc --port " +
                              (dir_ / "out.cpp").string() + " " + a;
        for (int i = 0; i < 4; ++i) command += " " + b;
        return std::system((command + " 2>/dev/null").c_str());
    };
    const std::string first = std::to_string(kPortTextFirst);
    const std::string second = std::to_string(kPortTextFirst + 1);
    const std::string two = first + ": \"A\"\n" + second + ": \"B\"\n";
    // The good pair has to pass first; without it, a tool that refused everything would satisfy
    // all the cases below.
    EXPECT_EQ(port(two, two), 0);
    struct Case {
        const char* what;
        std::string first, rest;
    };
    // Apart from the two cases about a short or long language, both files hold the same number of
    // entries. The refusal then has to come from the named damage and not from unequal counts.
    const Case cases[] = {
        {"no text", "# none\n", "# none\n"},
        {"ids from 0", "0: \"A\"\n", "0: \"A\"\n"},
        {"a fixed id", "299: \"A\"\n", "299: \"A\"\n"},
        {"gap", first + ": \"A\"\n" + std::to_string(kPortTextFirst + 2) + ": \"B\"\n", two},
        {"a language short", two, first + ": \"A\"\n"},
        {"a language long", first + ": \"A\"\n", two},
        {"other hex escape", first + ": \"A\\x41\"\n", first + ": \"A\"\n"},
    };
    for (const Case& c : cases) EXPECT_NE(port(c.first, c.rest), 0) << c.what;
}

TEST_F(TextCompilerTest, AcceptsTheShippedFileAndTheTwoAllowedEscapes) {
    EXPECT_EQ(compile(english_), 0);
    // Comments and blank lines are skipped, an escaped quote and backslash are accepted, and the
    // hex digits may be of either case.
    EXPECT_EQ(compile("# comment\n\n" + with_line(7, "7: \"A \\\"Q\\\" \\\\ \\xDC \\xd1\"")), 0);
}

TEST_F(TextCompilerTest, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::string file;
    };
    // Cuts the file at the start of its last entry, leaving ids that are in order but stop one
    // short.
    std::string no_last = english_.substr(0, english_.rfind("299: "));
    // Most cases swap the line of id 5. Putting id 4 there gives 4, 4, 6, and putting 6 there
    // gives 4, 6, 6. A doubled backslash puts a real backslash in the file, while \xDC and \t put
    // the raw byte there. The space after the raw bytes is needed: a hex escape takes all the hex
    // digits that follow, so the B would become part of it.
    const Case cases[] = {
        {"missing id", with_line(5, "")},
        {"duplicate id", with_line(5, "4: \"X\"")},
        {"out of order", with_line(5, "6: \"X\"")},
        {"bad escape", with_line(5, "5: \"A\\nB\"")},
        {"other hex escape", with_line(5, "5: \"A\\xC4B\"")},
        {"raw high byte", with_line(5, "5: \"A\xC3\x84 B\"")},
        {"raw 0xDC", with_line(5, "5: \"A\xDC B\"")},
        {"tab", with_line(5, "5: \"A\tB\"")},
        {"unclosed quote", with_line(5, "5: \"AB")},
        {"text after quote", with_line(5, "5: \"AB\" C")},
        {"no quote", with_line(5, "5: AB")},
        {"last id missing", no_last},
        {"id beyond 299", english_ + "300: \"X\"\n"},
    };
    for (const Case& c : cases) EXPECT_NE(compile(c.file), 0) << c.what;
}

// The names: every id of both tables named once, each name an identifier used once; the header
// the build made from data/text/ids.txt names the ids the screens have always printed.
TEST_F(TextCompilerTest, RefusesNamesThatMissOrRepeatAnIdOrAreNoIdentifiers) {
    std::ifstream in(std::string(TOUCHLINE_SOURCE_DIR) + "/data/text/ids.txt", std::ios::binary);
    const std::string shipped(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(shipped.empty());
    // Writes a candidate list of names and runs textc --ids on it together with both English
    // files, which tell the tool which ids need a name.
    auto names = [this](const std::string& file) {
        const std::string ids = (dir_ / "ids.txt").string();
        std::ofstream(ids, std::ios::binary) << file;
        const std::string data = std::string(TOUCHLINE_SOURCE_DIR) + "/data/text/";
        const std::string command = std::string(TOUCHLINE_BINARY_DIR) + "/textc --ids " +
                                    (dir_ / "ids.hpp").string() + " " + ids + " " + data +
                                    "en.txt " + data + "port/en.txt 2>/dev/null";
        return std::system(command.c_str());
    };
    // The shipped file with line `from` (as it starts) replaced by `to`.
    auto with = [&shipped](const std::string& from, const std::string& to) {
        const size_t at = shipped.find("\n" + from) + 1;
        // If the line is not found, npos + 1 wraps to 0. Without this check a renamed entry in the
        // shipped list would make the case damage the first line instead.
        EXPECT_NE(at, 0u) << from;
        return shipped.substr(0, at) + to + shipped.substr(shipped.find('\n', at));
    };
    EXPECT_EQ(names(shipped), 0);
    // Extra spaces between number and name, or after the name, are no error.
    EXPECT_EQ(names(with("77 TodaysGames", "77   TodaysGames  ")), 0);
    struct Case {
        const char* what;
        std::string file;
    };
    // Each case changes one thing in a list that was just accepted. "Attendance" must remain the
    // name of another id for the repeated name to be a repeat. The case with 504 shows that the
    // program's own texts need names as much as the fixed ones.
    const Case cases[] = {
        {"an id without a name", with("77 TodaysGames", "")},
        {"an id named twice", with("77 TodaysGames", "77 TodaysGames\n77 GamesToday")},
        {"a name used twice", with("77 TodaysGames", "77 Attendance")},
        {"a name that is no identifier", with("77 TodaysGames", "77 Todays-Games")},
        {"a name starting with a digit", with("77 TodaysGames", "77 7Games")},
        {"no name", with("77 TodaysGames", "77")},
        {"an id beyond the fixed texts", shipped + "300 Beyond\n"},
        {"an id beyond the program's own", shipped + "551 Beyond\n"},
        {"a program's own text without a name", with("504 SaveNameInTheWay", "")},
        {"not a number", shipped + "x Name\n"},
    };
    for (const Case& c : cases) EXPECT_NE(names(c.file), 0) << c.what;

    // Checked when the test is built. Adding or subtracting a number steps through neighbouring
    // ids: Monday is 100, so Monday + 6 is 106, and LevelPoor is 139, so LevelPoor - 3 is 136.
    // Screens can reach a run of texts this way, which makes the order of the ids matter.
    static_assert(text_index(Txt::TodaysGames) == 77);
    static_assert(text_index(Txt::Monday + 6) == 106);
    static_assert(text_index(Txt::LevelPoor - 3) == 136);
    static_assert(text_index(Txt::LoadDamaged) == kPortTextFirst);
    // IconDivisions has to be the last of the program's own texts; one added after it means naming
    // the new last id here.
    static_assert(text_index(Txt::IconDivisions) == kPortTextFirst + kPortTextCount - 1);
    // A bare number is no text id.
    static_assert(!std::is_convertible_v<int, Txt>);
    // Calling text() or text_in() with a plain number must not compile, so a caller has to use a
    // name or convert openly with text_id().
    static_assert(!std::is_invocable_v<decltype(&text), int>);
    static_assert(!std::is_invocable_v<decltype(&text_in), int, int>);
}

// The first screen, clicked on the third button: German, over five framed buttons.
TEST(LanguageScreenTest, ClickOnTheThirdButtonChoosesGerman) {
    // This test has no fixture to reset the language for it, so it clears the shared state itself
    // before the screen runs.
    test::reset_all();
    HeadlessHost host("/tmp/touchline-language-test");
    host.set_tick_limit(10000);
    std::string error;
    // Aims at the centre of the third button: its rows run from 128 to 143 and its columns from
    // 116 to 204, which puts the middle at 160, 136.
    ASSERT_TRUE(host.set_script("click 160 136\n", &error)) << error;
    test::start(host);
    // Taken after the start, so that only pictures shown by the language screen itself count
    // below.
    int presents_before = host.presents();

    language_screen();

    EXPECT_STREQ(text(Txt::EnterManagerCount), "EINGABE DER SPIELERANZAHL 1-4");
    // This spelling occurs only in the German table, so it confirms the choice a second time.
    EXPECT_STREQ(text(Txt::LanguageSpanish), "ESPANIOL");
    EXPECT_TRUE(host.script_done());
    // Has to hold before the pixels are read: without a new picture they would not show this
    // screen.
    ASSERT_GT(host.presents(), presents_before);

    const uint8_t* p = host.pixels();
    // The picture is one byte per pixel, row after row, so a pixel lies at y * kScreenWidth + x.
    auto at = [p](int x, int y) { return int(p[y * kScreenWidth + x]); };
    // The panel's frame.
    EXPECT_EQ(at(108, 72), 1);
    EXPECT_EQ(at(212, 72), 1);
    EXPECT_EQ(at(108, 199), 1);
    EXPECT_EQ(at(110, 74), 0);
    for (int i = 0; i < 5; ++i) {
        // Buttons are 16 rows high and start 24 apart, at 80, 104, 128, 152 and 176. The last ends
        // at row 191, inside the panel frame at 199.
        int y = 80 + 24 * i;
        SCOPED_TRACE(i);
        // Samples the top and bottom edges every 8 pixels, both corners included, which is enough
        // to notice a missing or shifted frame.
        for (int x = 116; x <= 204; x += 8) {
            EXPECT_EQ(at(x, y), 1) << x;
            EXPECT_EQ(at(x, y + 15), 1) << x;
        }
        EXPECT_EQ(at(116, y + 8), 1);
        EXPECT_EQ(at(204, y + 8), 1);
        EXPECT_EQ(at(118, y + 2), 0);  // filled inside, left of the label
        EXPECT_EQ(at(114, y + 8), 0);  // the panel between button and panel frame
        int label = 0;
        // Counts pixels of the label's colour in the middle eight rows. Any number above zero will
        // do, so the test does not depend on the shape of the letters.
        for (int yy = y + 4; yy < y + 12; ++yy)
            for (int x = 128; x < 200; ++x) label += at(x, yy) == 10;
        EXPECT_GT(label, 0);
        for (int x = 117; x < 204; ++x)  // the label stays inside its frame
            EXPECT_NE(at(x, y + 1), 10) << x;
    }
    // The host is a local object, so the program must let go of it before it is destroyed at the
    // end of this test.
    set_host(nullptr);
}

}  // namespace
}  // namespace tl
