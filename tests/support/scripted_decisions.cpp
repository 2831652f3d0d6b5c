/*
 * Records what the rules ask and replies from a queue. Each override notes its question with one
 * telling value; those that need a reply then take the next answer, while plain notices leave the
 * queue alone. Answers must therefore be queued in the order the rules will ask, whatever the kind
 * of question.
 */
#include "tests/support/scripted_decisions.hpp"

#include "model/random.hpp"
#include "model/world.hpp"

namespace tl::test {

std::vector<Asked> ScriptedDecisions::kinds() const {
    std::vector<Asked> out;
    for (const Question& q : asked) out.push_back(q.what);
    return out;
}

// The draw count shows where in the random sequence the question came, so a test can catch a draw
// made too early or too late.
void ScriptedDecisions::note(Asked what, int manager, int64_t value) {
    asked.push_back({what, manager, value, random_source.draws()});
}

// With answers {1, 0}, a bid is accepted and the job offer after it refused; later questions get
// the default, which is not used up.
int ScriptedDecisions::answer() {
    if (answers.empty()) return default_answer;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedDecisions::fix_line_up(int manager) {
    // Notes the game's current manager beside the one passed in, so a test can compare the two.
    note(Asked::line_up, manager, game_state().current_manager);
}

int ScriptedDecisions::choose_on_fixtures(const CalendarEntry& entry) {
    // The value is the first entry of the first pair, enough to tell which fixtures were shown.
    note(Asked::fixtures, -1, entry.pairs[0][0]);
    return answer();
}

void ScriptedDecisions::see_weekly_transfers(const WeeklyTransfers& w) {
    week = w;
    note(Asked::weekly_transfers, -1, w.count);
}

bool ScriptedDecisions::accept_bid(int manager, int, int, const Bid& b) {
    bid = b;
    note(Asked::bid, manager, b.amount);
    return answer() != 0;
}

bool ScriptedDecisions::accept_youth_player(int manager, const YouthPick& p) {
    pick = p;
    note(Asked::youth_player, manager, p.squad);
    return answer() != 0;
}

void ScriptedDecisions::see_retirement(int manager, const char* retiring_name,
                                       const char* youth_name) {
    retiring = retiring_name;
    youth = youth_name;
    note(Asked::retirement, manager, 0);
}

void ScriptedDecisions::see_season_summary() {
    note(Asked::season_summary, -1, 0);
}

void ScriptedDecisions::see_review(int manager, bool keeps_job) {
    note(Asked::review, manager, keeps_job ? 1 : 0);
}

bool ScriptedDecisions::accept_job_offer(int manager, int club) {
    note(Asked::job_offer, manager, club);
    return answer() != 0;
}

int ScriptedDecisions::choose_international_side(int manager, const uint8_t* offered, int count) {
    // Copied, so the list can still be read after the caller's array is gone.
    sides.assign(offered, offered + count);
    note(Asked::international_side, manager, count);
    // With no side offered the reply is -1 and no answer is taken, so the queued one goes to the
    // next question. Otherwise the answer is returned without a check against `count`.
    return count == 0 ? -1 : answer();
}

void ScriptedDecisions::see_international_side_withdrawn(int manager) {
    note(Asked::side_withdrawn, manager, 0);
}

void ScriptedDecisions::see_advance_sales(int manager, int32_t sales) {
    note(Asked::advance_sales, manager, sales);
}

void ScriptedDecisions::game_over() {
    note(Asked::game_over, -1, 0);
}

}  // namespace tl::test
