#include "screens/quit_box.hpp"

#include "platform/draw.hpp"
#include "platform/host.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/help_overlay.hpp"
#include "screens/main_menu.hpp"
#include "screens/save_game.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kCodeQuit = 1, kCodeStay = 2;

// The game's own way of asking: a grey box framed in the light colour with the question in it, as
// a bid asks, and the yes and no icons of the status bar, here inside the box.
constexpr int kBoxX = 32, kBoxY = 60, kBoxWidth = 256, kBoxHeight = 84;
constexpr int kIconsY = 116;
constexpr int kYesColumn = 13, kNoColumn = 23;

class ScreenRequests final : public RequestAnswers {
  public:
    void help() const override { show_help(); }
    void quit() const override {
        if (!quit_needs_asking() || ask_before_quitting()) throw HostExit{0};
    }
    bool quit_needs_asking() const override { return game_running() && progress_since_kept(); }
};

const ScreenRequests kScreenRequests;

}  // namespace

bool ask_before_quitting() {
    const PrintState print_kept = print_state;
    keep_display();

    copy_buffer(front_buffer(), work_buffer());
    fill_rect(kBoxX, kBoxY, kBoxWidth, kBoxHeight, 6);
    draw_frame(kBoxX, kBoxY, kBoxWidth, kBoxHeight, 1);
    {
        const WrapLimit narrow(29);
        print_text(5, 66, 1, "%s", text(Txt::QuitQuestion));
    }
    draw_icon(15, kYesColumn, kIconsY);
    draw_icon(16, kNoColumn, kIconsY);
    show_pointer();
    show_screen();

    static const HotSpot kAnswers[] = {
        {8 * kYesColumn, kIconsY, 32, 20, kCodeQuit},
        {8 * kNoColumn, kIconsY, 32, 20, kCodeStay},
        {-1, 0, 0, 0, 0},
    };
    // Return goes on to quitting, as asked; Escape stays.
    const bool quit = wait_aside(kAnswers, {WaitScreen::quit_question, kCodeQuit, kCodeStay, true},
                                 false) == kCodeQuit;

    give_back_display();
    print_state = print_kept;
    return quit;
}

const RequestAnswers& screen_requests() {
    return kScreenRequests;
}

}  // namespace tl
