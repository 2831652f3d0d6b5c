// The day pass: one day of the season, with its weekly, mid-season and season-end events.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

void advance_day();
// Steps of the day pass, callable on their own.
void weekly_rating();
void weekly_training();
void seed_playoffs();

}  // namespace tl
