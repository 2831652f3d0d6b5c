// The browser's keys must type what the keyboard of the window host types: letters, digits and
// punctuation as the keyboard's layout has them, the other keys by their place.
#include "platform/hosts/web_keys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input.hpp"

namespace {

using tl::key_table;
using tl::set1_code_for_dom;

TEST(WebKeys, LettersAndDigitsTypeTheirCharacter) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string code = std::string("Key") + c;
        const uint8_t scan = set1_code_for_dom(code.c_str());
        ASSERT_NE(scan, 0) << code;
        EXPECT_EQ(key_table[scan], c) << code;
    }
    for (char c = '0'; c <= '9'; ++c) {
        const std::string code = std::string("Digit") + c;
        const uint8_t scan = set1_code_for_dom(code.c_str());
        ASSERT_NE(scan, 0) << code;
        EXPECT_EQ(key_table[scan], c) << code;
    }
}

TEST(WebKeys, EditingKeysTypeTheirCharacter) {
    const struct {
        const char* code;
        uint8_t character;
    } cases[] = {{"Enter", 13},  {"NumpadEnter", 13}, {"Backspace", 8}, {"Space", 32},
                 {"Minus", '-'}, {"Period", '.'},     {"Comma", ','}};
    for (const auto& c : cases)
        EXPECT_EQ(key_table[set1_code_for_dom(c.code)], c.character) << c.code;
}

// A name or an amount the game can take must be typeable in the browser.
TEST(WebKeys, EveryCharacterOfTheKeyTableHasABrowserKey) {
    for (int c = 1; c < 128; ++c) {
        const uint8_t wanted = tl::scan_code_for(static_cast<char>(c));
        if (wanted == 0) continue;
        bool found = false;
        for (const tl::DomKey& k : tl::kDomKeys) found = found || key_table[k.scan] == c;
        EXPECT_TRUE(found) << "no browser key types character " << c;
    }
}

// The pointer keys of a machine without a mouse: arrows move it, these press its button.
TEST(WebKeys, PointerKeysKeepTheirPlaces) {
    EXPECT_EQ(set1_code_for_dom("ArrowUp"), 0x48);
    EXPECT_EQ(set1_code_for_dom("ArrowLeft"), 0x4B);
    EXPECT_EQ(set1_code_for_dom("ArrowRight"), 0x4D);
    EXPECT_EQ(set1_code_for_dom("ArrowDown"), 0x50);
    EXPECT_EQ(set1_code_for_dom("Insert"), 0x52);
    EXPECT_EQ(set1_code_for_dom("Numpad0"), 0x52);
}

// Keys the game has no use for stay the browser's (F5 reloads, F11 fills the screen).
TEST(WebKeys, OtherKeysAreNotTaken) {
    for (const char* code : {"F5", "F11", "F12", "MetaLeft", "PageDown", "", "keya"})
        EXPECT_EQ(set1_code_for_dom(code), 0) << code;
    EXPECT_EQ(set1_code_for_dom(nullptr), 0);
}

// What one key press in the page makes the game's keyboard hold: the event through
// dom_key_input into the input layer, as the page hands it over.
// kUntouched when nothing reached the game.
constexpr uint8_t kUntouched = 0xFF;

uint8_t game_key_after(const tl::DomKeyEvent& e) {
    tl::reset_input();
    tl::last_key = kUntouched;
    const tl::DomKeyInput in = tl::dom_key_input(e);
    if (in.by_place) tl::input_sink().on_key(in.scan, e.down);
    if (in.character != 0) tl::input_sink().on_typed(in.character);
    return tl::last_key;
}

// Letters, digits and punctuation are what the keyboard's layout types, whatever the key's
// place; the game takes what its key table has (capitals for letters) and nothing else.
TEST(WebKeys, KeysTypeWhatTheLayoutTypes) {
    const struct {
        const char* layout;
        const char* code;
        const char* key;
        uint8_t game;
    } cases[] = {
        {"us", "KeyA", "a", 'A'},
        {"us", "KeyA", "A", 'A'},
        {"us", "Digit1", "1", '1'},
        {"us", "Digit1", "!", 0},
        {"fr", "KeyQ", "a", 'A'},
        {"fr", "KeyA", "q", 'Q'},
        {"fr", "KeyW", "z", 'Z'},
        {"fr", "KeyZ", "w", 'W'},
        {"fr", "Semicolon", "m", 'M'},
        {"fr", "KeyM", ",", ','},
        {"fr", "Digit1", "&", 0},
        {"fr", "Digit1", "1", '1'},       // with Shift
        {"fr", "Digit2", "\xC3\xA9", 0},  // é
        {"de", "KeyY", "z", 'Z'},
        {"de", "KeyZ", "Y", 'Y'},
        {"de", "Slash", "-", '-'},
        {"de", "Minus", "\xC3\x9F", 0},  // ß
        {"de", "Backslash", "#", '#'},
        {"de", "BracketLeft", "\xC3\xBC", 0},  // ü
        {"keypad", "Numpad4", "4", '4'},
        {"keypad", "Numpad0", "0", '0'},
        {"keypad", "Numpad5", "5", '5'},
        {"keypad", "Numpad4", "ArrowLeft", kUntouched},  // without Num Lock
        {"any", "Space", " ", ' '},
        {"any", "Enter", "Enter", 13},
        {"any", "NumpadEnter", "Enter", 13},
        {"any", "Backspace", "Backspace", 8},
        {"any", "BracketLeft", "Dead", kUntouched},  // a dead key waits for the next
    };
    for (const auto& c : cases)
        EXPECT_EQ(game_key_after({c.code, c.key, true, false, false, false}), c.game)
            << c.layout << " " << c.code << " " << c.key;
}

TEST(WebKeys, ReleasesEndWhatTheKeyTypedAndShortcutsStayTheBrowsers) {
    const struct {
        tl::DomKeyEvent e;
        bool by_place;
        uint8_t scan;
        uint32_t character;
    } cases[] = {
        // A key that types by layout is handed over as its character, and released at its place.
        {{"KeyQ", "a", true, false, false, false}, false, 0, 'a'},
        {{"KeyQ", "a", false, false, false, false}, true, 0x10, 0},
        // A key outside the table that typed still ends what it typed.
        {{"Numpad7", "7", true, false, false, false}, false, 0, '7'},
        {{"Numpad7", "7", false, false, false, false}, true, 0, 0},
        // The mouse keys keep their places, and type too.
        {{"Numpad0", "0", true, false, false, false}, true, 0x52, '0'},
        {{"Space", " ", true, false, false, false}, true, 0x39, 0},
        {{"ArrowUp", "ArrowUp", true, false, false, false}, true, 0x48, 0},
        // The browser's shortcuts and its keys.
        {{"KeyR", "r", true, true, false, false}, false, 0, 0},
        {{"KeyC", "c", true, false, false, true}, false, 0, 0},
        {{"KeyR", "r", false, true, false, false}, false, 0, 0},
        {{"F5", "F5", true, false, false, false}, false, 0, 0},
        {{"F5", "F5", false, false, false, false}, false, 0, 0},
        {{"ControlLeft", "Control", true, true, false, false}, true, 0x1D, 0},
        // AltGr, where the system reports it as Ctrl and Alt: German @ and [.
        {{"KeyQ", "@", true, true, true, false}, false, 0, '@'},
        {{"Digit8", "[", true, true, true, false}, false, 0, '['},
        {{"Delete", "Delete", true, true, true, false}, false, 0, 0},
    };
    for (const auto& c : cases) {
        const tl::DomKeyInput in = tl::dom_key_input(c.e);
        const std::string what = std::string(c.e.code) + (c.e.down ? " down" : " up");
        EXPECT_EQ(in.by_place, c.by_place) << what;
        EXPECT_EQ(in.scan, c.scan) << what;
        EXPECT_EQ(in.character, c.character) << what;
        EXPECT_EQ(in.taken(), c.by_place || c.character != 0) << what;
    }
}

TEST(WebKeys, NoKeyIsListedTwice) {
    std::set<std::string> seen;
    for (const tl::DomKey& k : tl::kDomKeys) {
        EXPECT_TRUE(seen.insert(k.code).second) << k.code;
        EXPECT_LT(k.scan, 128) << k.code;
    }
}

}  // namespace
