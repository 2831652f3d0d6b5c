// The browser's keys must type what the keyboard of the window host types.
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

TEST(WebKeys, NoKeyIsListedTwice) {
    std::set<std::string> seen;
    for (const tl::DomKey& k : tl::kDomKeys) {
        EXPECT_TRUE(seen.insert(k.code).second) << k.code;
        EXPECT_LT(k.scan, 128) << k.code;
    }
}

}  // namespace
