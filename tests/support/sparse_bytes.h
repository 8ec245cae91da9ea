// A recording's bytes held in memory: given pieces at given offsets, zeros everywhere else, and a
// size of its own, so that a test can hand the WAV reader a 4 GB file that takes a few bytes.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "modems/audio/byte_source.h"

namespace tolmira::testing {

class SparseBytes final : public audio::ByteSource {
public:
    // size 0: as large as the pieces reach.
    explicit SparseBytes(std::map<uint64_t, std::string> pieces, uint64_t size = 0)
        : pieces_(std::move(pieces)), size_(size) {
        for (const auto& [offset, bytes] : pieces_) size_ = std::max(size_, offset + bytes.size());
    }
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t count) override {
        if (offset > size_ || count > size_ - offset) return false;
        auto* to = static_cast<char*>(out);
        std::memset(to, 0, count);
        for (const auto& [start, bytes] : pieces_) {
            const uint64_t from = std::max(start, offset);
            const uint64_t until = std::min(start + bytes.size(), offset + count);
            if (from < until) std::memcpy(to + (from - offset), bytes.data() + (from - start), until - from);
        }
        return true;
    }

private:
    std::map<uint64_t, std::string> pieces_;
    uint64_t size_;
};

}  // namespace tolmira::testing
