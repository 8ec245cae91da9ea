#include "tools/modem/edit_distance.h"

#include <algorithm>
#include <vector>

namespace tolmira::modem {
namespace {

// Rows over sent, columns over received. A free start and end in received make the first row all
// zeros and the answer the least of the last row.
size_t Distance(std::string_view sent, std::string_view received, bool freeEnds) {
    std::vector<size_t> previous(received.size() + 1), current(received.size() + 1);
    for (size_t j = 0; j < previous.size(); ++j) previous[j] = freeEnds ? 0 : j;
    for (size_t i = 1; i <= sent.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= received.size(); ++j) {
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (sent[i - 1] == received[j - 1] ? 0 : 1)});
        }
        std::swap(previous, current);
    }
    return freeEnds ? *std::min_element(previous.begin(), previous.end()) : previous.back();
}

}  // namespace

size_t EditDistance(std::string_view sent, std::string_view received) { return Distance(sent, received, false); }

size_t EditErrors(std::string_view sent, std::string_view received) { return Distance(sent, received, true); }

double CharacterErrorRate(std::string_view sent, std::string_view received) {
    if (sent.empty()) return received.empty() ? 0.0 : 1.0;
    return static_cast<double>(EditErrors(sent, received)) / static_cast<double>(sent.size());
}

}  // namespace tolmira::modem
