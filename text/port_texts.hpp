// The program's own texts, beside the 300 fixed ones: messages the fixed table has no words for.
// They live in data/text/port/<language>.txt, one file per language, and are read through text()
// and text_in() like the fixed texts. Their ids start at kPortTextFirst, clear of the fixed ids.
//
// To add a text: give it the next id in all five files and name that id in data/text/ids.txt (the
// build counts the texts and checks the names), and see that a contact sheet tour or a scene of
// the text-fit check (tests/text/text_fit_test.cpp) shows the screen that prints it: the check
// fails for a port text it never sees printed.
#pragma once

#include "text_ids.hpp"

namespace tl {

constexpr int kPortTextFirst = 500;

// The names (Txt::LoadDamaged on) come from data/text/ids.txt with those of the fixed texts.
static_assert(static_cast<int>(Txt::LoadDamaged) == kPortTextFirst);

}  // namespace tl
