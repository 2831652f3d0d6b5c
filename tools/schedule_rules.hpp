// The pairing tables' text form and the rules a table must keep before the build accepts it.
//
// A schedule file holds one round a line, in playing order, as blank-separated H-A pairs of 1-based
// list positions ("1-14 2-13"); blank lines and lines whose first character is '#' are skipped.
// Shared by the schedule compiler and its tests, so that what the tests refuse is what the build
// refuses.
#pragma once

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tl::tools {

struct ScheduleKind {
    const char* name;   // file name without ".txt"
    const char* array;  // name of the compiled array
    int sides;          // entries in the list the positions address
    int slot_size;      // bytes of one compiled round: the pairs, 255, then zeros
    std::vector<int> pairs_per_round;
};

enum class Meeting {
    double_round_robin,  // every side meets every other at home and away
    fourteen_of_twenty,  // every side meets 14 others at home and away
    single_round_robin,  // every side meets every other once
    world_cup_groups,    // the three group days as the tournament rules set them
};

struct ScheduleRules {
    ScheduleKind kind;
    Meeting meeting;
};

inline std::vector<ScheduleRules> schedule_rules() {
    return {
        {{"league1", "league1_schedule", 14, 15, {7, 7, 7, 7, 6, 6, 6, 1, 6, 6, 6, 7, 7, 7, 6,
                                                  7, 7, 7, 7, 7, 7, 6, 7, 6, 6, 6, 5, 5, 1, 6}},
         Meeting::double_round_robin},
        {{"league2", "league2_schedule", 21, 21, {10, 6,  10, 9,  10, 10, 10, 10, 1,  10, 10,
                                                  10, 10, 10, 8,  9,  9,  10, 10, 10, 10, 10,
                                                  1,  9,  10, 10, 10, 10, 8,  9,  10, 5,  10}},
         Meeting::fourteen_of_twenty},
        {{"union", "union_schedule", 13, 13, {6, 6, 6, 4, 6, 6, 6, 4, 6, 6, 6, 4, 6, 6}},
         Meeting::single_round_robin},
        {{"world_cup_groups", "world_cup_group_schedule", 4, 5, {2, 2, 2}},
         Meeting::world_cup_groups},
        {{"league_international",
          "league_international_schedule",
          5,
          5,
          {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
         Meeting::double_round_robin},
        {{"union_international",
          "union_international_schedule",
          5,
          5,
          {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
         Meeting::double_round_robin},
    };
}

struct Pair {
    int home;  // 1-based
    int away;
};

struct Round {
    int line;  // 1-based line of the file
    std::vector<Pair> pairs;
};

// The outcome of reading and checking one schedule. On refusal, `line` names the offending line
// (0 when the fault belongs to the file as a whole) and `message` says what is wrong.
struct ScheduleCheck {
    bool ok = false;
    int line = 0;
    std::string message;
    std::vector<Round> rounds;
};

namespace schedule_detail {

inline ScheduleCheck refuse(int line, const std::string& message) {
    ScheduleCheck c;
    c.line = line;
    c.message = message;
    return c;
}

inline std::string pair_text(int home, int away) {
    return std::to_string(home) + "-" + std::to_string(away);
}

// A whole number 1..sides written with digits only; 0 when it is anything else.
inline int position(const std::string& text, int sides) {
    if (text.empty() || text.size() > 3) return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v >= 1 && v <= sides ? v : 0;
}

}  // namespace schedule_detail

inline ScheduleCheck check_schedule(const ScheduleRules& rules, const std::string& text) {
    using schedule_detail::pair_text;
    using schedule_detail::refuse;
    const ScheduleKind& kind = rules.kind;
    const int n = kind.sides;
    const int round_count = static_cast<int>(kind.pairs_per_round.size());
    ScheduleCheck result;

    // Reading: every round line on its own.
    int line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;

        const int r = static_cast<int>(result.rounds.size());
        if (r >= round_count)
            return refuse(line_number, "more than the " + std::to_string(round_count) +
                                           " rounds of this schedule");
        Round round{line_number, {}};
        std::vector<bool> playing(static_cast<size_t>(n) + 1, false);
        size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                ++i;
                continue;
            }
            size_t j = line.find_first_of(" \t\r", i);
            if (j == std::string::npos) j = line.size();
            const std::string token = line.substr(i, j - i);
            i = j;
            const size_t dash = token.find('-');
            if (dash == std::string::npos)
                return refuse(line_number, "'" + token + "' is not a pair H-A");
            const int home = schedule_detail::position(token.substr(0, dash), n);
            const int away = schedule_detail::position(token.substr(dash + 1), n);
            if (home == 0 || away == 0)
                return refuse(line_number,
                              "'" + token + "': positions run from 1 to " + std::to_string(n));
            if (home == away) return refuse(line_number, "'" + token + "' meets itself");
            for (int side : {home, away}) {
                if (playing[static_cast<size_t>(side)])
                    return refuse(line_number, std::to_string(side) + " plays twice in round " +
                                                   std::to_string(r + 1));
                playing[static_cast<size_t>(side)] = true;
            }
            round.pairs.push_back({home, away});
        }
        const int wanted = kind.pairs_per_round[static_cast<size_t>(r)];
        if (static_cast<int>(round.pairs.size()) != wanted)
            return refuse(line_number, "round " + std::to_string(r + 1) + " has " +
                                           std::to_string(round.pairs.size()) +
                                           " pairs; it must have " + std::to_string(wanted));
        result.rounds.push_back(round);
    }
    if (static_cast<int>(result.rounds.size()) != round_count)
        return refuse(line_number, "has " + std::to_string(result.rounds.size()) +
                                       " rounds; the schedule needs " +
                                       std::to_string(round_count));

    // Who meets whom, over the season. A repeated meeting is refused at its second line.
    std::set<std::pair<int, int>> ordered;
    std::set<std::pair<int, int>> unordered;
    for (const Round& round : result.rounds) {
        for (const Pair& p : round.pairs) {
            const std::pair<int, int> o{p.home, p.away};
            const std::pair<int, int> u{std::min(p.home, p.away), std::max(p.home, p.away)};
            switch (rules.meeting) {
                case Meeting::double_round_robin:
                case Meeting::fourteen_of_twenty:
                    if (!ordered.insert(o).second)
                        return refuse(round.line, pair_text(p.home, p.away) +
                                                      " is played twice at " +
                                                      std::to_string(p.home));
                    break;
                case Meeting::single_round_robin:
                case Meeting::world_cup_groups:
                    if (!unordered.insert(u).second)
                        return refuse(round.line, std::to_string(u.first) + " and " +
                                                      std::to_string(u.second) + " meet twice");
                    break;
            }
        }
    }
    // With the round sizes fixed and no meeting repeated, a double or single round robin is then
    // complete; fourteen-of-twenty and the groups need their own checks.
    if (rules.meeting == Meeting::fourteen_of_twenty) {
        for (const Round& round : result.rounds) {
            for (const Pair& p : round.pairs) {
                if (ordered.count({p.away, p.home}) == 0)
                    return refuse(round.line, pair_text(p.home, p.away) + " has no return match " +
                                                  pair_text(p.away, p.home));
            }
        }
        for (int side = 1; side <= n; ++side) {
            int opponents = 0;
            int last_line = 0;
            for (const Round& round : result.rounds)
                for (const Pair& p : round.pairs)
                    if (p.home == side) {
                        ++opponents;
                        if (round.line > last_line) last_line = round.line;
                    }
            if (opponents != 14)
                return refuse(last_line, std::to_string(side) + " meets " +
                                             std::to_string(opponents) +
                                             " clubs home and away; every club meets 14");
        }
    }
    if (rules.meeting == Meeting::world_cup_groups) {
        // The first two days are fixed with their venues; the last day brings the two pairs left.
        const Pair fixed[2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}};
        for (int r = 0; r < 2; ++r) {
            const Round& round = result.rounds[static_cast<size_t>(r)];
            for (const Pair& want : fixed[r]) {
                bool found = false;
                for (const Pair& p : round.pairs)
                    found = found || (p.home == want.home && p.away == want.away);
                if (!found)
                    return refuse(round.line, "group day " + std::to_string(r + 1) +
                                                  " must bring " + pair_text(want.home, want.away));
            }
        }
        // Six distinct meetings of four sides: the third day holds the remaining two.
    }
    result.ok = true;
    return result;
}

// The compiled slot of one round: the pairs, 255, then zeros up to the slot size.
inline std::vector<int> round_bytes(const ScheduleKind& kind, const Round& round) {
    std::vector<int> bytes;
    for (const Pair& p : round.pairs) {
        bytes.push_back(p.home);
        bytes.push_back(p.away);
    }
    bytes.push_back(255);
    while (static_cast<int>(bytes.size()) < kind.slot_size) bytes.push_back(0);
    return bytes;
}

}  // namespace tl::tools
