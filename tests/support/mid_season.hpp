// A small mid-season world for the browsing screens: the fixture world of the club tests with two
// managers, filled tables, a day's results, a results grid, cup rounds, histories and national
// squads, all from simple formulas so a test can say what each screen must show.
#pragma once

namespace tl::test {

// Manager 0 runs the club at position 3 of league division 1, manager 1 the club at position 5 of
// union division 2. Week 12 (shown as 13), Wednesday; the results of week 12's Sunday are stored.
void set_up_mid_season();

// The number of results stored by set_up_mid_season (more than one page).
constexpr int kMidSeasonResults = 18;

}  // namespace tl::test
