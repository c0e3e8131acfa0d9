// The number a typed reply begins with: always finite, and the same whatever follows the number or
// how many blanks stand before it.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzzsupport.h"
#include "state/textforms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = pelno::leadingNumber(text);
    pelno::fuzz::require(std::isfinite(value), "a number that is not finite");
    pelno::fuzz::require(pelno::leadingNumber(text + "z") == value, "a letter after the text changed it");
    pelno::fuzz::require(pelno::leadingNumber(" \t" + text) == value, "blanks before the text changed it");
    return 0;
}
