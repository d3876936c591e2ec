/*
 * Builds CountsPrintout values by hand for the layout tests, without any table behind them. line
 * makes one Counts row and sums its four counts into its total. twoDays sets up a whole two-day
 * printout, and fillers and fullTrial start from it and replace its lines. They keep its club,
 * date, dog counts, Q counts and memos, and only fullTrial recomputes the run totals.
 */
#pragma once

#include "results/countsprint.h"

#include <QStringList>

// Printouts of hand-made Counts rows for the layout tests.
namespace countssamples {

// The total is the sum of the four counts: {10, 4, 7, 0} gives 21. Empty group names are kept with
// a count of 0.
inline results::CountsLine line(const QString& day, const QString& classname, const QString& round,
                                std::array<QString, 4> groups, std::array<int, 4> counts)
{
    results::CountsLine l;
    l.day = day;
    l.classname = classname;
    l.round = round;
    l.groups = groups;
    l.counts = counts;
    l.total = counts[0] + counts[1] + counts[2] + counts[3];
    return l;
}

// Day 1 and day 2, in ClASSNAME order, with a blank group, a one-level group and a group of 1,000.
inline results::CountsPrintout twoDays(bool official)
{
    results::CountsPrintout p;
    p.official = official;
    p.clubName = QStringLiteral("Prairie Paws Agility Club");
    p.trialNumber = 12;
    p.firstDate = QDate(2004, 6, 5);
    // The lines are listed day by day in class and round order. Snooker's four blank groups give a
    // row with nothing to print under it.
    p.lines = {
        line("1", "Colors", "1", {"12", "3", "45C", ""}, {10, 4, 7, 0}),
        line("1", "FullHouse", "1", {"12345C", "", "", ""}, {1000, 0, 0, 0}),
        line("1", "Jumpers", "1", {"1", "2", "3", "45C"}, {8, 6, 5, 12}),
        line("1", "Standard", "1", {"123", "45C", "", ""}, {21, 14, 0, 0}),
        line("1", "Standard", "2", {"123", "45C", "", ""}, {19, 15, 0, 0}),
        line("2", "Jackpot", "1", {"12", "345C", "", ""}, {9, 11, 0, 0}),
        line("2", "Snooker", "1", {"", "", "", ""}, {0, 0, 0, 0}),
        line("2", "Wildcard", "1", {"1", "23", "45C", ""}, {3, 8, 13, 0}),
    };
    // These are the day totals the printout shows, one entry per day, with days 3 and 4 set to
    // zero.
    p.runs = {1134, 44, 0, 0};
    p.dogs = {212, 25, 0, 0};
    p.qs = {640, 1200, 0, 0};
    // Day 2's memo is one long paragraph and one short one joined by CRLF, so both wrapping and
    // paragraph breaks get tested.
    p.memos = {QStringLiteral("None"),
               QStringLiteral("Heavy rain in the morning: the tunnel was substituted for the chute in Standard, "
                              "Colors and Wildcard, and the start of Jackpot was moved to 10:30 because the ring "
                              "crew needed time to dry the contacts.\r\nJudge Pat Judge approved every change."),
               QString(), QString()};
    return p;
}

// Day 1 of `count` classes of one group (the first with `extraGroups` more), then day 2.
inline results::CountsPrintout fillers(int count, bool official, int extraGroups = 0)
{
    // Starts from twoDays for its heading data, totals and memos, then replaces every line.
    results::CountsPrintout p = twoDays(official);
    QList<results::CountsLine> lines;
    for (int i = 0; i < count; ++i) {
        std::array<QString, 4> groups{"12345C", "", "", ""};
        // Only the first class gets the extra groups. With extraGroups 2 they are named "1" and
        // "2", each with a count of 0.
        if (i == 0)
            for (int g = 1; g <= extraGroups; ++g)
                groups[g] = QString::number(g);
        // The class names are zero-padded as Class00, Class01 and so on, so their text order
        // matches i. Class i counts i + 1 dogs in its one group.
        lines << line("1", QStringLiteral("Class%1").arg(i, 2, 10, QLatin1Char('0')), "1", groups, {i + 1, 0, 0, 0});
    }
    // Day 2 has a single Standard Round 1 line, which is the text the page-break tests search for.
    lines << line("2", "Standard", "1", {"12", "345C", "", ""}, {5, 6, 0, 0});
    p.lines = lines;
    return p;
}

// Two full days: every class twice a day in two to four groups, over several pages.
inline results::CountsPrintout fullTrial(bool official)
{
    results::CountsPrintout p = twoDays(official);
    const char* const classes[] = {"Colors", "FullHouse", "Jackpot", "Jumpers", "Snooker", "Standard", "Wildcard"};
    const std::array<QString, 4> groupings[] = {
        {"12", "3", "45C", ""}, {"12345C", "", "", ""}, {"1", "2", "3", "45C"}, {"123", "45C", "", ""}};
    p.lines.clear();
    // runs is cleared so the loop can add up each day's totals; dogs, qs and memos stay as twoDays
    // set them.
    p.runs = {};
    int n = 0;
    for (const char* day : {"1", "2"})
        for (const char* c : classes)
            for (const char* round : {"1", "2"}) {
                // The groupings cycle with the running index n, so consecutive rows use two, one,
                // four and then three groups.
                const std::array<QString, 4>& g = groupings[n % 4];
                std::array<int, 4> counts{};
                for (int i = 0; i < 4; ++i)
                    counts[i] = g[i].isEmpty() ? 0 : 3 + (n * 7 + i * 5) % 40;
                p.lines << line(day, c, round, g, counts);
                // Only the day's first character is checked: "1" adds to runs[0] and "2" adds to
                // runs[1].
                p.runs[day[0] == '1' ? 0 : 1] += p.lines.last().total;
                ++n;
            }
    return p;
}

} // namespace countssamples
