// The browser's keys as the game's keyboard sees them. A DOM KeyboardEvent.code ("KeyA", "Digit1",
// "Enter", ...) names a key by its place on the keyboard, as a set-1 scan code does; its `key` is
// what the keyboard's layout types ("a", "Q", "1", "é") or the name of a key without a character
// ("Enter", "Shift", "Dead"). Letters, digits and punctuation are taken from `key`, as the player's
// keyboard has them; the other keys by their place.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/input.hpp"

namespace tl {

struct DomKey {
    const char* code;
    uint8_t scan;
};

inline constexpr DomKey kDomKeys[] = {
    {"Escape", 0x01},      {"Digit1", 0x02},        {"Digit2", 0x03},       {"Digit3", 0x04},
    {"Digit4", 0x05},      {"Digit5", 0x06},        {"Digit6", 0x07},       {"Digit7", 0x08},
    {"Digit8", 0x09},      {"Digit9", 0x0A},        {"Digit0", 0x0B},       {"Minus", 0x0C},
    {"Equal", 0x0D},       {"Backspace", 0x0E},     {"Tab", 0x0F},          {"KeyQ", 0x10},
    {"KeyW", 0x11},        {"KeyE", 0x12},          {"KeyR", 0x13},         {"KeyT", 0x14},
    {"KeyY", 0x15},        {"KeyU", 0x16},          {"KeyI", 0x17},         {"KeyO", 0x18},
    {"KeyP", 0x19},        {"BracketLeft", 0x1A},   {"BracketRight", 0x1B}, {"Enter", 0x1C},
    {"NumpadEnter", 0x1C}, {"ControlLeft", 0x1D},   {"ControlRight", 0x1D}, {"KeyA", 0x1E},
    {"KeyS", 0x1F},        {"KeyD", 0x20},          {"KeyF", 0x21},         {"KeyG", 0x22},
    {"KeyH", 0x23},        {"KeyJ", 0x24},          {"KeyK", 0x25},         {"KeyL", 0x26},
    {"Semicolon", 0x27},   {"Quote", 0x28},         {"Backquote", 0x29},    {"ShiftLeft", 0x2A},
    {"Backslash", 0x2B},   {"IntlBackslash", 0x2B}, {"KeyZ", 0x2C},         {"KeyX", 0x2D},
    {"KeyC", 0x2E},        {"KeyV", 0x2F},          {"KeyB", 0x30},         {"KeyN", 0x31},
    {"KeyM", 0x32},        {"Comma", 0x33},         {"Period", 0x34},       {"Slash", 0x35},
    {"ShiftRight", 0x36},  {"AltLeft", 0x38},       {"AltRight", 0x38},     {"Space", 0x39},
    {"ArrowUp", 0x48},     {"ArrowLeft", 0x4B},     {"Numpad5", 0x4C},      {"ArrowRight", 0x4D},
    {"ArrowDown", 0x50},   {"Insert", 0x52},        {"Numpad0", 0x52},
};

// The set-1 make code for a KeyboardEvent.code, 0 for keys the game never sees.
inline uint8_t set1_code_for_dom(const char* code) {
    if (!code) return 0;
    for (const DomKey& k : kDomKeys)
        if (std::strcmp(k.code, code) == 0) return k.scan;
    return 0;
}

// What the page hands the game for one key event.
struct DomKeyInput {
    // The press or release of the key at its place: `scan`, 0 for a key outside the table.
    bool by_place = false;
    uint8_t scan = 0;
    // On a press: the character the layout typed (InputSink::on_typed), 0 for none.
    uint32_t character = 0;
    // Whether the game has the event (the page then keeps it from the browser).
    bool taken() const { return by_place || character != 0; }
};

struct DomKeyEvent {
    const char* code;  // KeyboardEvent.code
    const char* key;   // KeyboardEvent.key
    bool down;         // keydown, else keyup
    bool ctrl, alt, meta;
};

// A press of a key that types by layout gives the character of its `key` and no press of its
// place; a release is handed over for every key the game sees or that typed a character, so that
// what it typed ends with it. The browser's shortcuts (Ctrl or Meta with a key) stay the
// browser's, but for Ctrl itself and for the characters typed with Ctrl and Alt together, which is
// how some systems report AltGr.
inline DomKeyInput dom_key_input(const DomKeyEvent& e) {
    DomKeyInput in;
    const uint8_t scan = set1_code_for_dom(e.code);
    uint32_t character = single_character(e.key);
    if (character == ' ') character = 0;  // Space keeps its place: it is a mouse key too
    const bool shortcut = (e.ctrl || e.meta) && scan != 0x1D;
    const bool alt_gr = e.ctrl && e.alt && !e.meta && character != 0;
    if (shortcut && !alt_gr) return in;
    if (!e.down) {
        in.by_place = scan != 0 || character != 0;
        in.scan = scan;
        return in;
    }
    in.by_place = scan != 0 && !types_by_layout(scan);
    in.scan = in.by_place ? scan : 0;
    in.character = character;
    return in;
}

}  // namespace tl
