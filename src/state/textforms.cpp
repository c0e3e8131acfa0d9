#include "state/textforms.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace pelno {

std::string numberText(double x) {
    if (x == 0) x = 0;  // no "-0"
    char buf[64];
    // 15 significant digits: sums of halves such as 4 + 0.5 + 0.5 print as a whole number. Always with a
    // point, whatever locale the desktop gave the process.
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
    std::string s(buf, end);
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
    // Read in the C locale's way whatever the process's locale; the sign is ours, from_chars takes no '+'.
    std::string_view number = text.substr(start, i - start);
    const bool negative = number.front() == '-';
    if (number.front() == '+' || negative) number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An exponent too large for a double reads as 0 rather than infinity; one too small as 0 as well.
    if (error != std::errc{} || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

std::string hitRateText(std::int32_t totalWins, std::int32_t totalBets) {
    // Nothing bet yet (a bet left standing from the last player): no rate rather than "nan".
    if (totalBets == 0) return numberText(0) + "% ";
    const double quotient = static_cast<double>(totalWins) / static_cast<double>(totalBets);
    return numberText(std::floor(quotient * 100)) + "% ";
}

}  // namespace pelno
