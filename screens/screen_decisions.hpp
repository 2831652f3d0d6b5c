// The screens' answers to what the rules ask (rules/decisions.hpp): each question or notice is a
// screen composed over its picture, shown, and held until the person clicks.
#pragma once

#include "rules/decisions.hpp"

namespace tl {

// The decisions the program installs for the rules.
Decisions& screen_decisions();

}  // namespace tl
