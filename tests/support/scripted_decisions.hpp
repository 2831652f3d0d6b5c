// A person who answers the rules from a script instead of a screen: every question and notice is
// noted in the order the rules asked it, with the random draws made by then, and each yes/no or
// choice is taken from a queue of answers (the default when the queue is empty).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "rules/decisions.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"

namespace tl::test {

enum class Asked {
    line_up,
    fixtures,
    weekly_transfers,
    bid,
    youth_player,
    retirement,
    season_summary,
    review,
    job_offer,
    international_side,
    side_withdrawn,
    advance_sales,
    game_over,
};

struct Question {
    Asked what;
    int manager;  // -1 where no manager is named
    // What the question carries: the club offered, whether the review keeps him (1) or not (0),
    // the sales, the bid's amount, the youth squad, the transfers' count, the sides offered.
    int64_t value;
    uint64_t draws;  // random draws made before the question
};

class ScriptedDecisions final : public Decisions {
  public:
    std::deque<int>
        answers;  // 1 yes, 0 no; for a side, the index chosen; on the fixtures, the code
    int default_answer = 0;
    std::vector<Question> asked;
    // The last of each kind, as the rules handed it over.
    WeeklyTransfers week{};
    Bid bid{};
    YouthPick pick{};
    std::vector<uint8_t> sides;
    std::string retiring, youth;

    // The kinds asked, in order.
    std::vector<Asked> kinds() const;

    void fix_line_up(int manager) override;
    int choose_on_fixtures(const CalendarEntry& entry) override;
    void see_weekly_transfers(const WeeklyTransfers& w) override;
    bool accept_bid(int manager, int club, int slot, const Bid& b) override;
    bool accept_youth_player(int manager, const YouthPick& p) override;
    void see_retirement(int manager, const char* retiring_name, const char* youth_name) override;
    void see_season_summary() override;
    void see_review(int manager, bool keeps_job) override;
    bool accept_job_offer(int manager, int club) override;
    int choose_international_side(int manager, const uint8_t* offered, int count) override;
    void see_international_side_withdrawn(int manager) override;
    void see_advance_sales(int manager, int32_t sales) override;
    void game_over() override;

  private:
    void note(Asked what, int manager, int64_t value);
    int answer();
};

}  // namespace tl::test
