#include "text/text_table.hpp"

#include <cstdint>

namespace tl {

namespace texts {
// Generated from data/text: five blocks of kTextCount entries, English first.
extern const char* const entries[kLanguages * kTextCount];
// Generated from data/text/port: five blocks of kPortTextCount entries, English first.
extern const char* const port_entries[kLanguages * kPortTextCount];
}  // namespace texts

namespace {

struct TextTable {
    uint16_t count;
    // Index into the flat entry array; a language switch moves every slot by whole blocks.
    uint16_t slots[kTextCount];
    const char* const* blocks;
    int language;  // 1..5, for the program's own texts
};

TextTable table;
bool language_chosen = false;

void point_slots_at_english() {
    table.count = kTextCount;
    table.blocks = texts::entries;
    for (int k = 0; k < kTextCount; ++k) table.slots[k] = static_cast<uint16_t>(k);
    table.language = 1;
    language_chosen = false;
}

// Static initialisation order across files is unknown, so the table sets itself up on first use
// instead of relying on a constructor having run before club_name or a screen asks for a text.
TextTable& the_table() {
    static bool ready = (point_slots_at_english(), true);
    (void)ready;
    return table;
}

bool is_port_text(int id) {
    return id >= kPortTextFirst && id < kPortTextFirst + kPortTextCount;
}

const char* port_text(int language, int id) {
    return texts::port_entries[(language - 1) * kPortTextCount + (id - kPortTextFirst)];
}

}  // namespace

const char* text(Txt name) {
    const int id = text_index(name);
    TextTable& t = the_table();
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
    TextTable& t = the_table();
    // The slots move relative to where they are, so a second switch would run off the blocks.
    if (language_chosen || n < 1 || n > kLanguages) return;
    language_chosen = true;
    t.language = n;
    for (int k = 0; k < t.count; ++k)
        t.slots[k] = static_cast<uint16_t>(t.slots[k] + (n - 1) * t.count);
}

void reset_language() {
    the_table();
    point_slots_at_english();
}

}  // namespace tl
