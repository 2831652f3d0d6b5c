// The 300 texts in five languages, and the program's own texts beside them (text/port_texts.hpp).
#pragma once

#include "text/port_texts.hpp"

namespace tl {

constexpr int kTextCount = 300;
constexpr int kLanguages = 5;  // 1 English, 2 French, 3 German, 4 Italian, 5 Spanish

// Text id 0..299, or a program's own text (kPortTextFirst on), in the current language; "" for
// any other id.
const char* text(int id);
// The entry of one language (1..5), whatever the current language is.
const char* text_in(int language, int id);
// Moves every current-language slot to block n (1..5). Applied once per run.
void select_language(int n);
// Back to English, for tests.
void reset_language();

// The first screen: five language buttons on the title picture; ends with select_language.
void language_screen();

}  // namespace tl
