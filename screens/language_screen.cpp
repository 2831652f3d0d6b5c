// The first screen of every run: the player picks one of the five languages.
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {

namespace {

// One button per language, in block order; the code is the language number.
constexpr HotSpot kLanguageSpots[] = {
    {120, 80, 88, 16, 1},  {120, 104, 88, 16, 2}, {120, 128, 88, 16, 3},
    {120, 152, 88, 16, 4}, {120, 176, 88, 16, 5}, {-1, 0, 0, 0, 0},
};

}  // namespace

void language_screen() {
    clear_buffer(work_buffer());
    load_picture("stload");
    copy_buffer(picture_buffer(), work_buffer());
    apply_palette();

    fill_rect(108, 72, 104, 128, 0);
    draw_frame(108, 72, 105, 128, 1);
    for (int i = 0; i < kLanguages; ++i) {
        fill_rect(116, 80 + 24 * i, 88, 16, 0);
        draw_frame(116, 80 + 24 * i, 89, 16, 1);
        print_line(16, 84 + 24 * i, 10, "%s", text(Txt::LanguageEnglish + i));
    }

    show_screen();
    select_language(wait_hot_spot(kLanguageSpots, {WaitScreen::language, 0, 0}));
}

}  // namespace tl
