#include "state/textforms.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pelno {

std::string numberText(double x) {
    if (x == 0) x = 0;  // no "-0"
    char buf[64];
    // 15 significant digits: sums of halves such as 4 + 0.5 + 0.5 print as a whole number.
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string s(buf);
    return x < 0 ? s : " " + s;
}

double floorOf(double x) {
    return std::floor(x);
}

double nearestWhole(double x) {
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::int32_t nearestWhole32(double x) {
    if (std::isnan(x)) return 0;
    const double r = nearestWhole(x);
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (at(i) == ' ' || at(i) == '\t') ++i;
    const std::size_t start = i;
    if (at(i) == '+' || at(i) == '-') ++i;
    std::size_t digits = 0;
    while (isDigit(at(i))) ++i, ++digits;
    if (at(i) == '.') {
        ++i;
        while (isDigit(at(i))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-') ++j;
        if (isDigit(at(j))) {
            while (isDigit(at(j))) ++j;
            i = j;
        }
    }
    const std::string number(text.substr(start, i - start));
    const double value = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double reads as 0 rather than infinity.
    return std::isfinite(value) ? value : 0;
}

std::string hitRateText(std::int32_t totalWins, std::int32_t totalBets) {
    // Nothing bet yet (a bet left standing from the last player): no rate rather than "nan".
    if (totalBets == 0) return numberText(0) + "% ";
    const double quotient = static_cast<double>(totalWins) / static_cast<double>(totalBets);
    return numberText(std::floor(quotient * 100)) + "% ";
}

}  // namespace pelno
