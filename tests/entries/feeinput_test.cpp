/*
 * Checks the text the secretary types for a payment, the fee schedule and a discount.
 * checkPayment, checkSchedule and checkDiscount each return a variant holding either the accepted
 * value, with amounts in cents, or a QString refusal. Each table below is run case by case,
 * matching part of the refusal text or checking the returned type.
 */
#include "entries/feeinput.h"

#include <gtest/gtest.h>

// What the secretary types for a payment, the schedule and a discount: accepted values come
// back in cents, anything else as a message saying what is wrong.
TEST(FeeInput, TypedPaymentsSchedulesAndDiscountsAreChecked)
{
    struct PaymentCase
    {
        const char* name;
        fees::PaymentInput input;
        qint64 cents;              // when accepted
        const char* message;       // a part of the refusal, or nullptr
    };
    // Dates must be month/day/year and real; "2026-12-01" and "02/30/2026" are refused. Amounts
    // allow a dollar sign and at most two decimals, must be above 0.00, and are capped below
    // 1000000.00. With the refund flag, a positive amount is stored negative, "20.00" becomes
    // -2000, and a reason that is not blank is required.
    const PaymentCase payments[] = {
        {"a check", {"12/01/2026", "25.00", false, "Check", "101", {}, {}}, 2500, nullptr},
        {"dollars alone", {"1/5/2027", "$40", false, "Cash", {}, {}, {}}, 4000, nullptr},
        {"a refund is kept negative", {"12/01/2026", "20.00", true, "Check", "7", {}, "scratched"}, -2000, nullptr},
        {"a refund typed negative", {"12/01/2026", "-20.00", true, "Check", {}, {}, "scratched"}, -2000, nullptr},
        {"letters in the amount", {"12/01/2026", "2O.00", false, "Cash", {}, {}, {}}, 0, "is not an amount of money"},
        {"three decimals", {"12/01/2026", "20.005", false, "Cash", {}, {}, {}}, 0, "is not an amount of money"},
        {"no amount", {"12/01/2026", "", false, "Cash", {}, {}, {}}, 0, "is not an amount of money"},
        {"negative without refund", {"12/01/2026", "-5.00", false, "Cash", {}, {}, {}}, 0, "cannot be negative"},
        {"nothing paid", {"12/01/2026", "0.00", false, "Cash", {}, {}, {}}, 0, "more than 0.00"},
        {"too large", {"12/01/2026", "1000000.00", false, "Cash", {}, {}, {}}, 0, "too large"},
        {"no such day", {"02/30/2026", "5.00", false, "Cash", {}, {}, {}}, 0, "is not a date"},
        {"a word for a date", {"today", "5.00", false, "Cash", {}, {}, {}}, 0, "is not a date"},
        {"day first", {"2026-12-01", "5.00", false, "Cash", {}, {}, {}}, 0, "is not a date"},
        {"refund without a reason", {"12/01/2026", "5.00", true, "Cash", {}, {}, " "}, 0, "reason for the refund"},
        {"no method", {"12/01/2026", "5.00", false, "", {}, {}, {}}, 0, "how it was paid"},
    };
    for (const PaymentCase& c : payments) {
        SCOPED_TRACE(c.name);
        // The member ID and name go into the returned Payment alongside what was typed.
        const auto result = fees::checkPayment(c.input, "00012", "Ann Lee");
        if (c.message) {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            EXPECT_TRUE(std::get<QString>(result).contains(QString::fromLatin1(c.message))) << std::get<QString>(result).toStdString();
        } else {
            // On an unexpected refusal, the message is printed to show why.
            ASSERT_TRUE(std::holds_alternative<fees::Payment>(result)) << std::get<QString>(result).toStdString();
            EXPECT_EQ(std::get<fees::Payment>(result).amount, c.cents);
            // The method comes back upper-cased, "Check" as "CHECK".
            EXPECT_EQ(std::get<fees::Payment>(result).method, c.input.method.toUpper());
        }
    }

    struct ScheduleCase
    {
        const char* name;
        fees::ScheduleInput input;
        const char* message;
    };
    // Blank prices count as nothing and a blank run limit means no limit. A late fee needs a valid
    // late date, and the run limit must be a whole number that is not negative.
    const ScheduleCase schedules[] = {
        {"every value", {"25.00", "20", "10.00", "30.00", "5.00", "11/30/2026", "375"}, nullptr},
        {"blanks are nothing and no limit", {"25.00", "", "", "", "", "", ""}, nullptr},
        {"a negative price", {"25.00", "-20.00", "", "", "", "", ""}, "cannot be less than 0.00"},
        {"letters in a price", {"twenty", "", "", "", "", "", ""}, "is not an amount of money"},
        {"a bad late date", {"25.00", "", "", "", "5.00", "11/31/2026", ""}, "is not a date"},
        {"a late fee without its date", {"25.00", "", "", "", "5.00", "", ""}, "late fee is charged"},
        {"a run limit in letters", {"25.00", "", "", "", "", "", "lots"}, "is not a number of runs"},
        {"a negative run limit", {"25.00", "", "", "", "", "", "-1"}, "is not a number of runs"},
    };
    for (const ScheduleCase& c : schedules) {
        SCOPED_TRACE(c.name);
        const auto result = fees::checkSchedule(c.input);
        if (c.message) {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            EXPECT_TRUE(std::get<QString>(result).contains(QString::fromLatin1(c.message))) << std::get<QString>(result).toStdString();
        } else {
            EXPECT_TRUE(std::holds_alternative<fees::ScheduleRow>(result)) << std::get<QString>(result).toStdString();
        }
    }
    // The first case is run again to inspect its values: "20" with no decimals becomes 2000 cents.
    const auto full = fees::checkSchedule(schedules[0].input);
    const fees::ScheduleRow& row = std::get<fees::ScheduleRow>(full);
    EXPECT_EQ(row.schedule.moreRun, 2000);
    EXPECT_EQ(row.schedule.lateDate, QDate(2026, 11, 30));
    EXPECT_EQ(row.runLimit, 375);

    struct DiscountCase
    {
        const char* name;
        fees::DiscountInput input;
        const char* message;
    };
    // Exactly one of amount or percent must be given. A percent runs from 0 to 100, with a
    // trailing % allowed. The name must not be blank, and it clashes with an existing name
    // regardless of case.
    const DiscountCase discounts[] = {
        {"an amount per entry", {"Club member", "5.00", "", false, false}, nullptr},
        {"a percent per run", {"Junior handler", "", "10", true, false}, nullptr},
        {"percent sign allowed, 0 and 100 the ends", {"All", "", "100%", false, false}, nullptr},
        {"none", {"Nothing", "", "0", false, false}, nullptr},
        {"over 100 percent", {"Too much", "", "101", false, false}, "from 0 to 100"},
        {"a negative percent", {"Less", "", "-5", false, false}, "from 0 to 100"},
        {"a negative amount", {"Less", "-5.00", "", false, false}, "cannot be less than 0.00"},
        {"both amount and percent", {"Both", "5.00", "10", false, false}, "not both"},
        {"neither", {"Neither", "", "", false, false}, "not both"},
        {"no name", {" ", "5.00", "", false, false}, "a name"},
        {"a name used already", {"second DOG", "3.00", "", false, true}, "already a discount"},
    };
    for (const DiscountCase& c : discounts) {
        SCOPED_TRACE(c.name);
        // The names already in use are passed in, so "second DOG" is refused against "Second dog".
        const auto result = fees::checkDiscount(c.input, {"Second dog"});
        if (c.message) {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            EXPECT_TRUE(std::get<QString>(result).contains(QString::fromLatin1(c.message))) << std::get<QString>(result).toStdString();
        } else {
            EXPECT_TRUE(std::holds_alternative<fees::Discount>(result)) << std::get<QString>(result).toStdString();
        }
    }
}
