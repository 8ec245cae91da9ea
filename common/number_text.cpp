#include "common/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tolmira {

std::string PlainDecimal(int64_t value) {
    return std::to_string(value);
}

std::string BlankDecimal(int64_t value) {
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string BlankDecimalReal(double value) {
    // 15 significant digits hides binary noise (1.16 stays 1.16) and %g drops trailing zeros.
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value == 0.0 ? 0.0 : value);
    std::string digits = text;
    return value >= 0 || digits == "0" ? " " + digits : digits;
}

int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    if (value <= kLow) return std::numeric_limits<int32_t>::min();
    if (value >= kHigh) return std::numeric_limits<int32_t>::max();
    double floor = std::floor(value);
    double fraction = value - floor;
    double result = floor;
    if (fraction > 0.5) {
        result = floor + 1;
    } else if (fraction == 0.5) {
        result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    }
    return static_cast<int32_t>(result);
}

double LeadingNumber(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0;
    std::string rest(text.substr(start));
    // Only a plain decimal number counts: no hexadecimal, no exponent, no "inf".
    size_t end = 0;
    if (end < rest.size() && (rest[end] == '-' || rest[end] == '+')) ++end;
    size_t digitsStart = end;
    while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
    if (end < rest.size() && rest[end] == '.') {
        ++end;
        while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
    }
    if (end == digitsStart || (end == digitsStart + 1 && rest[digitsStart] == '.')) return 0;
    return std::strtod(rest.substr(0, end).c_str(), nullptr);
}

}  // namespace tolmira
