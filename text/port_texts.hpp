// The program's own texts, beside the 300 fixed ones: messages the fixed table has no words for.
// They live in data/text/port/<language>.txt, one file per language, and are read through text()
// and text_in() like the fixed texts. Their ids start at kPortTextFirst, clear of the fixed ids.
//
// To add a text: give it the next id in all five files, name that id here and raise
// kPortTextCount (the build checks the count against the files), and give the place where a
// screen prints it to the text-fit check (tests/text/text_fit_test.cpp), which fails for a port
// text it has no place for.
#pragma once

namespace tl {

constexpr int kPortTextFirst = 500;
constexpr int kPortTextCount = 5;

// A load found a saved set, but it is not whole or not one the game could have written.
constexpr int kTextLoadDamaged = 500;
// The last save did not match its commit record; the set saved before it was loaded instead.
constexpr int kTextLoadedPrevious = 501;
// Why a save failed, in one line each.
constexpr int kTextSaveDiskFull = 502;
constexpr int kTextSaveNotWritable = 503;
constexpr int kTextSaveNameInTheWay = 504;

}  // namespace tl
