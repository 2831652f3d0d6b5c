// The day's results and the league results grid.
#pragma once

#include <cstdint>

namespace tl {

void results_screen();
void league_results_screen();

// One page of the results list starting at entry `start`: how many rows it shows, whether "MORE..."
// is offered, and where code 98 goes next (back to 0 once the page reached the end of the list).
struct ResultsPage {
    int start;
    int rows;
    bool more;
    int next;
};
ResultsPage results_page(int start);

// Whether the title names the day of the stored results (otherwise "NO RESULTS YET").
bool results_title_names_day();

// Colours of the grid's scores: 5 when the manager won (or drew at home), 2 otherwise.
int home_result_colour(int own_points, int opponent_points);
int away_result_colour(int home_points, int own_points);

}  // namespace tl
