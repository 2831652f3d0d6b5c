// The width helpers wrap as the records' fixed widths do, where plain C++ would widen.
#include "model/widths.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/records.hpp"

namespace tl {
namespace {

TEST(Widths, ValuesWrapAtTheirWidth) {
    struct Case {
        long long in;
        int u8, s8, u16, s16;
        long long u32, s32;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {255, 255, -1, 255, 255, 255, 255},
        {256, 0, 0, 256, 256, 256, 256},
        {300, 44, 44, 300, 300, 300, 300},
        {-1, 255, -1, 65535, -1, 4294967295LL, -1},
        {40000, 64, 64, 40000, -25536, 40000, 40000},
        {65536 + 7, 7, 7, 7, 7, 65543, 65543},
        {4294967296LL + 5, 5, 5, 5, 5, 5, 5},
        {2147483648LL, 0, 0, 0, 0, 2147483648LL, -2147483648LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(as_u8(c.in), c.u8) << c.in;
        EXPECT_EQ(as_s8(c.in), c.s8) << c.in;
        EXPECT_EQ(as_u16(c.in), c.u16) << c.in;
        EXPECT_EQ(as_s16(c.in), c.s16) << c.in;
        EXPECT_EQ(as_u32(c.in), c.u32) << c.in;
        EXPECT_EQ(as_s32(c.in), c.s32) << c.in;
    }
}

// The trap the helpers exist for: a player's value is unsigned 32-bit, so the funds a purchase
// tests turn unsigned and a debt looks like a fortune.
TEST(Widths, SignedMoneyStaysSignedWithAnUnsignedValueInTheSum) {
    ManagerRecord m{};
    m.bank_balance = 1000;
    m.other_income = 200;
    m.other_costs = 500;
    PlayerRecord p{};
    p.value = 5000;
    const auto widened = m.bank_balance + m.other_income - m.other_costs - p.value;
    EXPECT_GT(widened, 0u);  // what C++ gives without a stated width
    const int32_t funds = as_s32(m.bank_balance + m.other_income - m.other_costs) - as_s32(p.value);
    EXPECT_EQ(funds, -4300);
    EXPECT_EQ(as_s32(m.bank_balance + m.other_income - m.other_costs - p.value), -4300);
}

// A 16-bit product wraps before it is divided: 3000 * 40 at 16 bits is 54464, so / 4 gives 13616.
TEST(Widths, SixteenBitProductWrapsBeforeTheDivision) {
    const uint16_t attendance = 3000;
    const uint16_t price_less_four = 40;
    EXPECT_EQ(attendance * price_less_four / 4, 30000);
    EXPECT_EQ(as_u16(attendance * price_less_four) / 4, 13616);
}

// Money is held at the ends of its range instead of wrapping, for any two 32-bit amounts, signed
// or not, and for products worked at 64 bits.
TEST(Widths, MoneyIsHeldAtTheEndsOfItsRange) {
    struct Case {
        int64_t a, b;
        int32_t plus, minus;
    };
    const Case cases[] = {
        {1000, 234, 1234, 766},
        {-5000, 20000, 15000, -25000},
        {kMoneyLimit, 1, kMoneyLimit, kMoneyLimit - 1},
        {-kMoneyLimit, 1, -kMoneyLimit + 1, -kMoneyLimit},
        {kMoneyLimit - 10, 60000, kMoneyLimit, kMoneyLimit - 60010},
        {INT32_MAX, INT32_MAX, kMoneyLimit, 0},
        {INT32_MIN, INT32_MAX, -1, -kMoneyLimit},
        {0, UINT32_MAX, kMoneyLimit, -kMoneyLimit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(money_plus(c.a, c.b), c.plus) << c.a << " + " << c.b;
        EXPECT_EQ(money_minus(c.a, c.b), c.minus) << c.a << " - " << c.b;
    }
    EXPECT_EQ(held_to_s32(int64_t{kMoneyLimit} * 8), kMoneyLimit);
    EXPECT_EQ(held_to_s32(-int64_t{kMoneyLimit} * 16), -kMoneyLimit);
    EXPECT_EQ(held_to_s32(123456789), 123456789);
    static_assert(money_plus(kMoneyLimit, kMoneyLimit) == kMoneyLimit);
}

}  // namespace
}  // namespace tl
