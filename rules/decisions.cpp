/*
 * Keeps one shared pair of borrowed pointers for the rules: a Decisions must be installed before
 * decisions() is called, whereas match_view() may return null.
 */
#include "rules/decisions.hpp"

#include "rules/match_report.hpp"

namespace tl {
namespace {

RulesState rules_state;

}  // namespace

void reset_rules(const RulesState& state) {
    rules_state = state;
}

void set_decisions(Decisions* d) {
    rules_state.decisions = d;
}

Decisions& decisions() {
    return *rules_state.decisions;
}

void set_match_view(MatchView* v) {
    rules_state.match_view = v;
}

MatchView* match_view() {
    return rules_state.match_view;
}

}  // namespace tl
