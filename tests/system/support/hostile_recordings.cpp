#include "tests/system/support/hostile_recordings.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tolmira::testing {

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// "fmt " for 16-bit mono at 8000 Hz.
std::string FormatChunk() {
    std::string out = "fmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, 8000, 4);
    Put(out, 16000, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    return out;
}

}  // namespace

void WriteWrappingChunkWav(const std::string& path) {
    std::string out = "RIFF";
    Put(out, 0xFFFFFFFFu, 4);
    out += "WAVEJUNK";
    Put(out, 0xFFFFFFF8u, 4);
    out += FormatChunk() + "data";
    Put(out, 8, 4);
    out += std::string(8, '\0');
    std::ofstream(path, std::ios::binary) << out;
}

bool WriteHugeWav(const std::string& path, const std::vector<int16_t>& samples, uint64_t totalBytes) {
    std::string out = "RIFF";
    Put(out, static_cast<uint32_t>(totalBytes - 8), 4);
    out += "WAVE" + FormatChunk() + "data";
    Put(out, static_cast<uint32_t>(totalBytes - 44), 4);
    for (int16_t v : samples) Put(out, static_cast<uint16_t>(v), 2);
    {
        std::ofstream file(path, std::ios::binary);
        file << out;
        if (!file) return false;
    }
    std::error_code error;
    std::filesystem::resize_file(path, totalBytes, error);
    return !error;
}

}  // namespace tolmira::testing
