#include "text/text_table.hpp"

#include <array>
#include <cstdint>

namespace tl {

namespace texts {
// Generated from data/text: five blocks of kTextCount entries, English first.
extern const char* const entries[kLanguages * kTextCount];
// Generated from data/text/port: five blocks of kPortTextCount entries, English first.
extern const char* const port_entries[kLanguages * kPortTextCount];
}  // namespace texts

namespace {

constexpr std::array<uint16_t, kTextCount> english_slots() {
    std::array<uint16_t, kTextCount> slots{};
    for (int k = 0; k < kTextCount; ++k) slots[k] = static_cast<uint16_t>(k);
    return slots;
}

// What the text table keeps: the slot of each text in the flat entry array (a language switch moves
// every slot by whole blocks) and the language chosen. Constant-initialised, so it is English
// before any code asks for a text; reset_language() puts it back by one assignment.
struct TextState {
    uint16_t count = kTextCount;
    std::array<uint16_t, kTextCount> slots = english_slots();
    const char* const* blocks = texts::entries;
    int language = 1;  // 1..5, for the program's own texts
    bool language_chosen = false;
};

constinit TextState text_state;

bool is_port_text(int id) {
    return id >= kPortTextFirst && id < kPortTextFirst + kPortTextCount;
}

const char* port_text(int language, int id) {
    return texts::port_entries[(language - 1) * kPortTextCount + (id - kPortTextFirst)];
}

}  // namespace

const char* text(Txt name) {
    const int id = text_index(name);
    const TextState& t = text_state;
    if (is_port_text(id)) return port_text(t.language, id);
    if (id < 0 || id >= t.count) return "";
    return t.blocks[t.slots[id]];
}

const char* text_in(int language, Txt name) {
    const int id = text_index(name);
    if (language < 1 || language > kLanguages) return "";
    if (is_port_text(id)) return port_text(language, id);
    if (id < 0 || id >= kTextCount) return "";
    return texts::entries[(language - 1) * kTextCount + id];
}

void select_language(int n) {
    TextState& t = text_state;
    // The slots move relative to where they are, so a second switch would run off the blocks.
    if (t.language_chosen || n < 1 || n > kLanguages) return;
    t.language_chosen = true;
    t.language = n;
    for (int k = 0; k < t.count; ++k)
        t.slots[k] = static_cast<uint16_t>(t.slots[k] + (n - 1) * t.count);
}

bool language_selected() {
    return text_state.language_chosen;
}

void reset_language() {
    text_state = TextState{};
}

}  // namespace tl
