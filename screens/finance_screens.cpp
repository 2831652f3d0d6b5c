/*
 * Draws and runs the two money screens of the current manager. Each loop rebuilds the whole
 * picture in the work buffer from the manager's record, shows it, waits for a button code and acts
 * on it, so a changed figure appears on the next pass with no partial redraw. The compose
 * functions only read the records; changes go through the rules functions. The accounts open the
 * bank as a nested call, and leaving the bank returns to the accounts' loop. The loan dialogs add
 * their question to what is already on display.
 */
#include "screens/finance_screens.hpp"

#include <cstdlib>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/finances.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// The first number counts the icons that follow, which stand from the right: 6 goes with the leave
// button at x 292, 12 with the bank button at x 260.
const uint8_t kAccountsIcons[] = {2, 6, 12};
enum : int {
    kCodeRaisePrice = 1,
    kCodeLowerPrice = 2,
    kCodeRepay = 97,
    kCodeBank = 98,  // the accounts' way to the bank; on the bank screen the same button borrows
    kCodeBorrow = 98,
    kCodeLeave = 99,
};

const HotSpot kAccountsButtons[] = {
    {260, 182, 24, 16, kCodeBank}, {292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};

const uint8_t kBankIcons[] = {3, 6, 18, 17};
const HotSpot kBankButtons[] = {
    {174, 75, 10, 8, kCodeRaisePrice}, {190, 75, 10, 8, kCodeLowerPrice},
    {228, 182, 24, 16, kCodeRepay},    {260, 182, 24, 16, kCodeBorrow},
    {292, 182, 24, 16, kCodeLeave},    {-1, 0, 0, 0, 0}};

// The chart stops after week 36: its week axis has no room for more.
constexpr int kLastChartedWeek = 36;

void compose_accounts_figures(const ManagerRecord& m) {
    print_small(1, 2, 1, "%s=%ld", text(Txt::BankBalance), static_cast<long>(m.bank_balance));
    print_small(1, 9, 1, "%s=%ld", text(Txt::LoanAvail), static_cast<long>(m.loan_available));
    print_small(1, 16, 1, "%s=%ld", text(Txt::LoanOut), static_cast<long>(m.loan_outstanding));
    print_small(17, 2, 0, "%s", text(Txt::Income));
    print_small(17, 9, 1, "%s=%d", text(Txt::Gate), m.gate_last_week);
    print_small(17, 16, 1, "%s=%ld", text(Txt::Others), static_cast<long>(m.other_income));
    print_small(28, 2, 0, "%s", text(Txt::Costs));
    print_small(28, 9, 1, "%s=%d", text(Txt::Wage), m.wage_bill);
    print_small(28, 16, 1, "%s=%ld", text(Txt::Others), static_cast<long>(m.other_costs));
}

void compose_cash_chart() {
    const GameState& s = game_state();
    draw_line(22, 41, 22, 161, 1);
    draw_line(23, 161, 304, 161, 1);
    print_small(1, 26, 3, "%s%s", text(Txt::Cash), text(Txt::ChartScale));
    for (int i = 0; i <= 10; ++i) print_small(1, 34 + 12 * i, 3, "%2d", 10 - i);
    // Week n is labelled at column n + 2, which is x 8n + 16, the left edge of its bar: week 5 has
    // both at x 56.
    for (int label = 1; label <= 35; label += 2) print_small(label + 2, 163, 3, "%d", label);
    print_small(20, 170, 3, "%s", text(Txt::WeekNumber));
    // Later in the season the axes still appear, but no bars at all, not even those of the first
    // 36 weeks.
    if (s.week > kLastChartedWeek) return;
    const int8_t* history = s.balance_history[s.current_manager];
    for (int n = 1; n <= s.week; ++n) {
        const int v = history[n - 1];
        const int height = std::abs(v);
        // One unit of history is one pixel, and 12 pixels are one step of the scale: a value of 24
        // starts at y 133, beside the label 2 at y 130. The 3 extra pixels bring each bar down to
        // y 160, just above the axis, and leave a stub for a balance of 0, which takes the same
        // colour as a negative one.
        fill_rect(8 * n + 16, 157 - height, 6, height + 3, v > 0 ? 5 : 2);
    }
}

// Bonuses count only for players whose selected field is exactly 1: with 200+50 for one of them
// and 100 for another player, the total is 350. The rows are the first occupied_slots slots, so
// the squad has to be stored without gaps.
void compose_wage_list(int club) {
    const ClubRecord& record = club_record(club);
    const int count = occupied_slots(record);
    int total = 0;
    for (int s = 0; s < count; ++s) {
        const PlayerRecord& p = record.players[s];
        const int y = 8 + 7 * s;
        print_small(2, y, 3, "%s", p.name);
        if (p.selected == 1) {
            print_small(13, y, 1, "%3d+%d", p.wage, p.bonus);
            total += p.wage + p.bonus;
        } else {
            print_small(13, y, 3, "%d", p.wage);
            total += p.wage;
        }
    }
    draw_line(4, 149, 160, 149, 1);
    print_line(1, 152, 3, "%s=%d", text(Txt::WageTotal), total);
    print_small(1, 160, 0, "%s", text(Txt::PlayingBonusRate));
}

void compose_bank_panel(const ManagerRecord& m) {
    print_shadowed_line(21, 8, 4, 3, "%s", text(Txt::BankBalance));
    print_shadowed_line(21, 27, 4, 3, "%s", text(Txt::LoanAvailable));
    print_shadowed_line(21, 46, 4, 3, "%s", text(Txt::LoanOutstanding));
    print_shadowed_line(21, 65, 4, 3, "%s", text(Txt::TicketPrice));
    print_line(22, 17, 1, "%ld", static_cast<long>(m.bank_balance));
    print_line(22, 36, 1, "%ld", static_cast<long>(m.loan_available));
    print_line(22, 56, 1, "%ld", static_cast<long>(m.loan_outstanding));

    static const char* const kQuarters[] = {"00", "25", "50", "75"};
    fill_rect(174, 75, 10, 8, 3);
    fill_rect(190, 75, 10, 8, 3);
    draw_icon(20, 22, 76);
    draw_icon(21, 24, 76);
    fill_rect(206, 75, 36, 9, 1);
    // The price is kept in quarters: 13 prints as 3.25, from 13 / 4 = 3 and 13 % 4 = 1. It must
    // not be negative, or the remainder could index outside kQuarters.
    print_line(26, 76, 0, "%d.%s", m.ticket_price / 4, kQuarters[m.ticket_price % 4]);
    print_small(22, 87, 0, "%s", text(Txt::InterestRate));
    print_small(22, 93, 0, "%s", text(Txt::LoanRate));

    fill_rect(164, 100, 148, 66, 0);
    draw_line(164, 166, 312, 166, 1);
    draw_line(312, 100, 312, 166, 1);
}

// The loan dialogs print into the black area of the bank screen as it is shown.
int32_t ask_amount(Txt question) {
    copy_buffer(front_buffer(), work_buffer());
    // Eighteen columns from column 21 end at x 312, the right edge of the black area, so the limit
    // has to be set before the question is printed.
    const WrapLimit narrow(18);
    print_shadowed_text(21, 104, 2, 3, "%s", text(question));
    show_screen();
    return input_number(5, 23, 136, 3, 0);
}

}  // namespace

void show_accounts() {
    for (;;) {
        const ManagerRecord& m = current();
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(0, 0, 319, 23, 6);
        compose_accounts_figures(m);
        compose_cash_chart();
        draw_status_bar(kAccountsIcons);
        show_pointer();
        show_screen();
        const int code =
            wait_hot_spot(kAccountsButtons, {WaitScreen::accounts, kCodeLeave, kCodeLeave});
        hide_pointer();
        if (code == kCodeLeave) return;
        if (code == kCodeBank) show_bank();
    }
}

void show_bank() {
    for (;;) {
        // Not const, unlike in the accounts, because the price functions take the record itself;
        // the next pass prints what they left in it.
        ManagerRecord& m = current();
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(0, 0, 319, 172, 6);
        draw_frame(4, 4, 156, 164, 1);
        draw_frame(160, 4, 156, 164, 1);
        compose_wage_list(m.club);
        draw_status_bar(kBankIcons);
        compose_bank_panel(m);
        show_pointer();
        show_screen();
        switch (wait_hot_spot(kBankButtons, {WaitScreen::bank, kCodeLeave, kCodeLeave})) {
            case kCodeRaisePrice:
                raise_ticket_price(m);
                break;
            case kCodeLowerPrice:
                lower_ticket_price(m);
                break;
            case kCodeBorrow:
                borrow();
                break;
            case kCodeRepay:
                repay();
                break;
            case kCodeLeave:
                return;
            default:
                break;
        }
    }
}

void borrow() {
    borrow_amount(current(), ask_amount(Txt::HowMuchBorrow));
}

// The balance may go below zero: the bank screen shows it at once in the balance it redraws, and
// the accounts chart in the overdraft colour, which is the only warning the game has words for.
void repay() {
    repay_amount(current(), ask_amount(Txt::HowMuchRepay));
}

}  // namespace tl
