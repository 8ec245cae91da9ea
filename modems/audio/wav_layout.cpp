/*
 * Walks the RIFF chunks of a WAV recording through a ByteSource, reading only chunk headers and
 * the format chunk, and reports where the sample bytes lie and how they are coded. ParseFormat
 * checks the format chunk's fields, unwrapping the extensible header to its inner tag.
 * ReadWavLayout finds the first format chunk and the first data chunk in either order and stops
 * once it has both. Every failure becomes one sentence prefixed by the recording's name, and the
 * data length is trimmed to whole frames.
 */
#include "modems/audio/wav_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tolmira::audio {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr uint32_t kMinRateHz = 8000;
constexpr uint32_t kMaxRateHz = 192000;
// Real recordings hold a handful of chunks; a file of millions of empty ones is not worth the
// time it takes to walk.
constexpr int kMaxChunks = 10000;
constexpr size_t kPlainFormatBytes = 16;
constexpr size_t kExtensibleFormatBytes = 40;
// The extensible header's sub-format GUID after its first two bytes (the format tag):
// {0000xxxx-0000-0010-8000-00AA00389B71}.
constexpr unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Little-endian fields; the top byte is widened to uint32_t before shifting, so a byte of 0x80 or
// more lands in bit 31 without passing through a signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The format chunk's first `size` bytes (16 to 40) into format; returns what cannot be read.
std::string ParseFormat(const unsigned char* chunk, size_t size, WavFormat& format) {
    uint16_t tag = Le16(chunk);
    const uint16_t channels = Le16(chunk + 2);
    const uint32_t rateHz = Le32(chunk + 4);
    const uint16_t blockBytes = Le16(chunk + 12);
    const uint16_t bits = Le16(chunk + 14);
    if (tag == kTagExtensible) {
        if (size < kExtensibleFormatBytes) {
            return "the extensible format chunk is cut short (" + std::to_string(size) + " of 40 bytes)";
        }
        // The 14 bytes from offset 26 run to the end of the 40-byte extensible chunk; the inner
        // format tag sits just before them, at offset 24.
        if (std::memcmp(chunk + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            return "the extensible format names a sub-format of unknown kind";
        }
        tag = Le16(chunk + 24);
    }
    if (tag == kTagPcm) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            return std::to_string(bits) + "-bit PCM samples; 8, 16, 24 and 32-bit PCM can be read";
        }
        format.coding = SampleCoding::Pcm;
    } else if (tag == kTagFloat) {
        if (bits != 32) return std::to_string(bits) + "-bit float samples; only 32-bit float can be read";
        format.coding = SampleCoding::Float;
    } else {
        return "the samples are compressed (format " + std::to_string(tag) +
               "); save the recording as uncompressed PCM or float WAV";
    }
    if (channels != 1 && channels != 2) {
        return std::to_string(channels) + " channels; only mono or stereo can be read";
    }
    if (rateHz < kMinRateHz || rateHz > kMaxRateHz) {
        return "sample rate " + std::to_string(rateHz) + " Hz; only 8000 to 192000 Hz can be read";
    }
    // The frame size must match the channels and bit depth; for example, stereo 16-bit needs 4
    // bytes.
    if (blockBytes != channels * bits / 8) {
        return "frames of " + std::to_string(blockBytes) + " bytes do not hold " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits; the format chunk is damaged";
    }
    format.channels = channels;
    format.rateHz = rateHz;
    format.bytesPerSample = bits / 8;
    return {};
}

}  // namespace

template <typename Offset>
WavLayout ReadWavLayout(ByteSource& bytes, const std::string& name) {
    WavLayout layout;
    auto fail = [&](const std::string& what) {
        layout.error = name + ": " + what + ".";
        return layout;
    };
    unsigned char riff[12];
    if (!bytes.ReadAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }

    // Beyond what the offsets can hold there is nothing this build can read.
    const Offset end = static_cast<Offset>(std::min<uint64_t>(bytes.Size(), std::numeric_limits<Offset>::max()));
    Offset pos = sizeof riff;
    bool haveFormat = false;
    bool haveData = false;
    std::string formatProblem;
    // pos never passes end: each step moves by at most the bytes available, and the pad byte is
    // skipped only while pos < end, so end - pos cannot wrap.
    for (int chunks = 0; end - pos >= 8 && !(haveFormat && haveData); ++chunks) {
        if (chunks == kMaxChunks) return fail("more than " + std::to_string(kMaxChunks) + " chunks; the file is damaged");
        unsigned char head[8];
        if (!bytes.ReadAt(pos, head, sizeof head)) break;
        const uint32_t declared = Le32(head + 4);
        const Offset body = pos + 8;
        const Offset available = end - body;
        const bool fits = declared <= available;
        // Only the first format chunk and the first data chunk are used; later ones are stepped
        // over like any other chunk.
        if (std::memcmp(head, "fmt ", 4) == 0 && !haveFormat) {
            if (declared < kPlainFormatBytes) {
                return fail("the format chunk is damaged (" + std::to_string(declared) + " bytes, 16 needed)");
            }
            unsigned char chunk[kExtensibleFormatBytes];
            const size_t size = static_cast<size_t>(
                std::min<uint64_t>({declared, static_cast<uint64_t>(available), sizeof chunk}));
            // A declared size of 16 or more can still be cut short by the end of the file, which
            // would leave fewer than 16 bytes to read.
            if (size < kPlainFormatBytes || !bytes.ReadAt(body, chunk, size)) {
                return fail("the format chunk is cut short");
            }
            // A bad format does not stop the walk; its problem is held and reported after the
            // walk, ahead of a missing data chunk.
            formatProblem = ParseFormat(chunk, size, layout.format);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0 && !haveData) {
            layout.dataOffset = body;
            // A recorder stopped early may leave the declared length too long; take what is there.
            layout.dataBytes = fits ? declared : available;
            haveData = true;
        }
        // A chunk that runs past the end leaves nothing after it to walk to.
        if (!fits) break;
        pos = body + static_cast<Offset>(declared);
        if ((declared & 1) != 0 && pos < end) ++pos;  // the pad byte after an odd-sized chunk
    }
    if (!haveFormat) return fail("no format chunk; the file is damaged");
    if (!formatProblem.empty()) return fail(formatProblem);
    if (!haveData) return fail("no data chunk; the file holds no samples");
    const uint64_t frameBytes = static_cast<uint64_t>(layout.format.channels) * layout.format.bytesPerSample;
    // frameBytes cannot be 0 here, since a format that parsed has 1 or 2 channels of 1 to 4 bytes.
    // For example, stereo 24-bit with 1000 data bytes keeps 996.
    layout.dataBytes -= layout.dataBytes % frameBytes;
    return layout;
}

// Only these two offset widths are built; WavStream walks with size_t.
template WavLayout ReadWavLayout<uint32_t>(ByteSource&, const std::string&);
template WavLayout ReadWavLayout<uint64_t>(ByteSource&, const std::string&);

}  // namespace tolmira::audio
