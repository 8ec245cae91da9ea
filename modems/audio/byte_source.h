// Random access to the bytes of a recording, so that the WAV reader can walk its chunks and read
// its samples a block at a time whatever the file's size, and be tested on files it never has to
// write to disk (a 4 GB recording is a few header bytes and a size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace tolmira::audio {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The number of bytes there are.
    virtual uint64_t Size() const = 0;
    // Copies count bytes from offset into out; false when they cannot all be read.
    virtual bool ReadAt(uint64_t offset, void* out, size_t count) = 0;
};

// A file on disk.
class FileBytes final : public ByteSource {
public:
    // problem says why the file cannot be read (then Size() is 0).
    FileBytes(const std::string& path, std::string& problem);
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t count) override;

private:
    std::ifstream file_;
    uint64_t size_ = 0;
};

}  // namespace tolmira::audio
