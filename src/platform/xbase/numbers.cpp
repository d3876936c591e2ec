// Number text as dBASE stores and formats it: right-aligned, fixed decimals, halves rounded
// away from zero, asterisks when the number does not fit.

#include "platform/xbase/tabledata.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace xbase::detail {

namespace {

// Powers of ten from 10^0 to 10^18, indexed by a count of decimals. 10^18 is the largest power of
// ten that fits a qint64.
constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                             10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
                             100000000000000LL, 1000000000000000LL, 10000000000000000LL,
                             100000000000000000LL, 1000000000000000000LL};

} // namespace

// Writes exactly width bytes into out, right-aligned and padded with spaces. It returns false, and
// fills out with asterisks, when the value is infinite or NaN or its text is longer than width.
// For example, -3.14159 with width 8 and 2 decimals scales to 314.159, rounds to 314, splits into
// 3 and 14, and gives "   -3.14". By contrast, 12345.6 with width 5 and 1 decimal needs 7
// characters and gives "*****".
bool formatNumber(double value, int width, int decimals, char* out)
{
    // A zero or negative width writes nothing and counts as fitting.
    if (width <= 0)
        return true;
    // The clamp keeps decimals a valid index into kPow10, at most 10^15.
    decimals = std::clamp(decimals, 0, 15);
    char text[400];   // the largest double has 309 digits, plus sign, point and 15 decimals
    int len = 0;
    if (!std::isfinite(value)) {
        std::memset(out, '*', size_t(width));
        return false;
    }
    const double scaled = std::fabs(value) * double(kPow10[decimals]);
    double whole = std::floor(scaled);
    // Decimal fractions such as 2.675 are a hair below the half in binary; treat them as the half.
    if (scaled - whole >= 0.5 - std::max(scaled, 1.0) * 1e-13)
        whole += 1;
    // Below 9e15 the rounded value is an exact integer in a double, since 2^53 is about 9.007e15,
    // so the split into whole and fraction digits is exact. Larger values go to snprintf and take
    // its rounding instead of the half-up rule above.
    if (whole < 9e15) {
        const qint64 v = qint64(whole);
        const qint64 intPart = v / kPow10[decimals];
        const qint64 fracPart = v % kPow10[decimals];
        // The sign appears only when something nonzero is left after rounding, so -0.001 with 2
        // decimals prints as "0.00", not "-0.00".
        if (value < 0 && v != 0)
            text[len++] = '-';
        len += std::snprintf(text + len, sizeof text - size_t(len), "%lld", static_cast<long long>(intPart));
        // fracPart is zero-padded to the decimal count: 3.05 with 2 decimals gives intPart 3 and
        // fracPart 5, printed as "3.05".
        if (decimals > 0)
            len += std::snprintf(text + len, sizeof text - size_t(len), ".%0*lld", decimals, static_cast<long long>(fracPart));
    } else {
        len = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    if (len < 0 || len >= int(sizeof text) || len > width) {
        std::memset(out, '*', size_t(width));
        return false;
    }
    std::memset(out, ' ', size_t(width - len));
    std::memcpy(out + (width - len), text, size_t(len));
    return true;
}

// Reads a stored number: leading and trailing spaces and NULs are skipped, then an optional sign,
// then digits with at most one '.' or ',' as the point. An all-blank field gives 0 with *ok true.
// If there are no digits, or anything else follows, *ok becomes false. Even then the value of the
// digits read so far is returned. For example, " 12,50 " gives mantissa 1250 and fraction 2, so
// 1250 / 100 = 12.5.
double parseNumber(const char* p, int size, bool* ok)
{
    int i = 0;
    while (i < size && (p[i] == ' ' || p[i] == '\0'))
        ++i;
    if (ok)
        *ok = true;
    if (i == size)
        return 0;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    qint64 mantissa = 0;
    int digits = 0, fraction = 0;
    bool seenPoint = false, long_ = false;
    int start = i;
    for (; i < size; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            // Only the first 18 digits go into the mantissa, which keeps it inside qint64. Any
            // further digit sets long_ and switches to strtod on the text.
            if (digits < 18)
                mantissa = mantissa * 10 + (c - '0');
            else
                long_ = true;
            ++digits;
            if (seenPoint)
                ++fraction;
        } else if ((c == '.' || c == ',') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    int end = i;
    while (i < size && (p[i] == ' ' || p[i] == '\0'))
        ++i;
    if (ok && (i != size || digits == 0))
        *ok = false;
    if (digits == 0)
        return 0;
    double v;
    if (long_ || fraction > 18) {
        // The copy starts after the sign, which is applied at the end. Commas become points so
        // strtod reads them.
        QByteArray copy(p + start, end - start);
        copy.replace(',', '.');
        v = std::strtod(copy.constData(), nullptr);
    } else {
        v = double(mantissa) / double(kPow10[fraction]);
    }
    return neg ? -v : v;
}

} // namespace xbase::detail
