// The text and number forms the labels and the arithmetic share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelno {

// " 12.5" for 12.5, "-3" for -3, " 0" for 0: a blank or a minus sign first, a point only for a fraction.
std::string numberText(double x);

// The largest whole number not above x.
double floorOf(double x);

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double nearestWhole(double x);

// nearestWhole for a 32-bit field; values beyond the field's range stop at its bounds.
std::int32_t nearestWhole32(double x);

// The number a text begins with (blanks skipped; sign, fraction, exponent); 0 when there is none.
double leadingNumber(std::string_view text);

// "28% " for 29 won of 100 bet: the floor of the double quotient times 100, then "% ".
std::string hitRateText(std::int32_t totalWins, std::int32_t totalBets);

}  // namespace pelno
