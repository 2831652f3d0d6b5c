// The 300 texts in five languages, and the program's own texts beside them (text/port_texts.hpp).
// Every text is named by a Txt (data/text/ids.txt); a run of texts that a screen indexes is its
// first name plus an offset.
#pragma once

#include "text/port_texts.hpp"
#include "text_ids.hpp"

namespace tl {

constexpr int kTextCount = 300;
constexpr int kLanguages = 5;  // 1 English, 2 French, 3 German, 4 Italian, 5 Spanish

// A text some places further on in a run, or back.
constexpr Txt operator+(Txt base, int offset) {
    return static_cast<Txt>(static_cast<int>(base) + offset);
}
constexpr Txt operator-(Txt base, int offset) {
    return static_cast<Txt>(static_cast<int>(base) - offset);
}
// The number an id stands for, and the id of a number, for code that walks the whole table.
constexpr int text_index(Txt id) {
    return static_cast<int>(id);
}
constexpr Txt text_id(int index) {
    return static_cast<Txt>(index);
}

// Text id 0..299, or a program's own text (kPortTextFirst on), in the current language; "" for
// any other id.
const char* text(Txt id);
// The entry of one language (1..5), whatever the current language is.
const char* text_in(int language, Txt id);
// Moves every current-language slot to block n (1..5). Applied once per run.
void select_language(int n);
// Whether select_language has chosen the run's language (before the first screen, --language).
bool language_selected();
// Back to English, for tests.
void reset_language();

// The first screen: five language buttons on the title picture; ends with select_language.
void language_screen();

}  // namespace tl
