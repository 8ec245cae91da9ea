// How far a received text is from the text sent, as the benchmarks and the tests of both modes
// score it: characters inserted, dropped or changed (the edit distance), counted either over the
// whole of what was received or over its best-matching stretch.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolmira::modem {

// Edits that turn the whole of received into sent.
size_t EditDistance(std::string_view sent, std::string_view received);

// Edits between sent and the best-matching stretch of received: text received before and after
// the transmission (decoded from the noise around it) costs nothing.
size_t EditErrors(std::string_view sent, std::string_view received);

// EditErrors over the length of sent; when nothing was sent, 0 for nothing received and 1 otherwise.
double CharacterErrorRate(std::string_view sent, std::string_view received);

}  // namespace tolmira::modem
