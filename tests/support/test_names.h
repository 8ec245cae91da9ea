// Names of parameterised cases as the ctest list shows them. A test name takes only letters,
// digits and '_', so a case's text is spelled out: "-7" becomes "Minus7", "-s" "Dash_s", an
// empty text "Empty", no text at all "Missing", and any other sign '_'.
#pragma once

#include <string>

namespace tolmira::testing {

std::string NamePart(const char* text);

}  // namespace tolmira::testing
