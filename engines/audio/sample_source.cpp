#include "sample_source.h"

#include <algorithm>

namespace tolmira::audio {

size_t RecordingSource::Fill(int16_t* out, size_t count) {
    size_t given = 0;
    while (given < count) {
        if (position_ >= samples_.size()) {
            if (!loop_ || samples_.empty()) break;
            position_ = 0;
        }
        const size_t take = std::min(count - given, samples_.size() - position_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), take, out + given);
        position_ += take;
        given += take;
    }
    return given;
}

}  // namespace tolmira::audio
