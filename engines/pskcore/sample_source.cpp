#include "sample_source.h"

#include <algorithm>

namespace tolmira::pskcore {

void RecordingSource::Read(int16_t* out, size_t count) {
    while (count > 0) {
        if (position_ >= samples_.size()) {
            if (!loop_ || samples_.empty()) {
                std::fill(out, out + count, int16_t{0});
                return;
            }
            position_ = 0;
        }
        const size_t take = std::min(count, samples_.size() - position_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), take, out);
        position_ += take;
        out += take;
        count -= take;
    }
}

}  // namespace tolmira::pskcore
