// A headless player that lives through whole seasons: at the main menu it picks its managers'
// sides the way a careful manager would (the first fit players) and presses the day button; on
// every other screen it takes the plain way on (watch only its own matches, decline bids and youth
// suggestions, accept a job offer, the top row of a choice, the one button a notice offers).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"

namespace tl::test {

class SeasonPlayer : public HeadlessHost {
  public:
    explicit SeasonPlayer(std::string folder) : HeadlessHost(std::move(folder)) {
        set_exit_on_script_end(false);
    }

    // Called at every main menu before its choice; returning true presses save (code 5) instead
    // of the day button.
    std::function<bool()> at_main_menu;
    // Called at every other pointer wait, before its choice.
    std::function<void()> at_other_screen;
    // Set when a screen offered nothing the player knows how to take on (the run then stops).
    std::string stuck;
    uint64_t pointer_waits = 0;
    // When set, the screen at each pointer wait for which `shoot` says so is written there as a
    // PNG before the click (for looking at a run's screens).
    std::string shots;
    std::function<bool()> shoot;
    int shot_count = 0;

    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::key) {
            stuck = "a key was asked for";
            throw HostExit{4};
        }
        if (request.kind == WaitKind::pointer && script_done() && request.target_count > 0) {
            ++pointer_waits;
            int x = 0, y = 0;
            choose(request, x, y);
            ReplayCommand c;
            c.op = ReplayOp::click;
            c.x = x;
            c.y = y;
            std::vector<ReplayCommand> commands;
            if (!shots.empty() && shoot && shoot()) {
                ReplayCommand shot;
                shot.op = ReplayOp::screenshot;
                shot.path = shots + "/shot_" + std::to_string(shot_count++) + ".png";
                commands.push_back(shot);
            }
            commands.push_back(c);
            set_commands(commands);
        }
        HeadlessHost::wait(request, sink);
    }

  private:
    uint64_t since_menu_ = 0;
    // A target is the part of a hot spot that takes a click: one pixel in from its top left.
    static bool is(const PointerTarget& t, int x, int y) { return t.x == x + 1 && t.y == y + 1; }
    static void inside(const PointerTarget& t, int& x, int& y) {
        x = t.x + t.width / 2;
        y = t.y + (t.height > 6 ? 3 : t.height / 2);
    }

    void choose(const WaitRequest& r, int& x, int& y) {
        const PointerTarget* t = r.targets;
        const int n = r.target_count;
        if (n == 10 && is(t[0], 0, 63) && is(t[9], 265, 122)) {
            pick_sides();
            const bool save = at_main_menu && at_main_menu();
            inside(save ? t[4] : t[9], x, y);
            since_menu_ = 0;
            return;
        }
        if (at_other_screen) at_other_screen();
        if (++since_menu_ > 20000) {
            stuck = "20000 clicks without coming back to the main menu";
            throw HostExit{4};
        }
        for (int i = 0; i < n; ++i) {
            // Fixtures and match screens: watch the managers' own matches only.
            if (is(t[i], 228, 182)) return inside(t[i], x, y);
        }
        if (n == 2 && is(t[0], 260, 182) && is(t[1], 292, 182)) {
            // A job offer comes with the new season's first day; any other yes-or-no (a bid, a
            // youth suggestion) is declined.
            const GameState& s = game_state();
            return inside(s.week == 0 && s.day == 1 ? t[0] : t[1], x, y);
        }
        inside(t[0], x, y);
    }

    // The first fit players, then the others if too few are fit.
    static void pick_sides() {
        const GameState& s = game_state();
        for (int g = 0; g < s.manager_count && g < kManagers; ++g) {
            if (!s.manager_active[g]) continue;
            const ManagerRecord& m = manager(g);
            if (m.club >= kClubsInPlay) continue;
            ClubRecord& club = club_record(m.club);
            const int want = m.division < 3 ? 13 : 15;
            const int count = occupied_slots(club);
            int picked = 0;
            for (int k = 0; k < count; ++k) club.players[k].selected = 0;
            for (int pass = 0; pass < 2; ++pass) {
                for (int k = 0; k < count && picked < want; ++k) {
                    PlayerRecord& p = club.players[k];
                    if (p.selected || (pass == 0 && p.absence != 0)) continue;
                    p.selected = 1;
                    ++picked;
                }
            }
        }
    }
};

}  // namespace tl::test
