/*
 * Turns a case's text into a name made only of letters, digits and '_'.
 */
#include "tests/support/test_names.h"

#include <cctype>

namespace tolmira::testing {

std::string NamePart(const char* text) {
    if (!text) return "Missing";
    if (!*text) return "Empty";
    std::string name;
    for (const char* c = text; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (std::isalnum(byte)) {
            name += *c;
        } else if (*c == '-') {
            // c[1] is the next character or the closing null, so a trailing "-" gives "Dash_".
            name += std::isdigit(static_cast<unsigned char>(c[1])) ? "Minus" : "Dash_";
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace tolmira::testing
