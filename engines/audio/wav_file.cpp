#include "wav_file.h"

#include "resampler.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tolmira::audio {

namespace {

constexpr int kMinRateHz = 8000;
constexpr int kMaxRateHz = 48000;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rateHz = 0;
    int bits = 0;
};

std::string CheckFormat(const Format& f, const std::string& path) {
    if (f.tag != kFormatPcm) {
        return path + ": the samples are compressed (format " + std::to_string(f.tag) +
               "); save the recording as uncompressed PCM WAV.";
    }
    if (f.channels != 1 && f.channels != 2) {
        return path + ": " + std::to_string(f.channels) + " channels; only mono or stereo can be read.";
    }
    if (f.bits != 8 && f.bits != 16) {
        return path + ": " + std::to_string(f.bits) + "-bit samples; save the recording with 8 or 16 bits.";
    }
    if (f.rateHz < kMinRateHz || f.rateHz > kMaxRateHz) {
        return path + ": sample rate " + std::to_string(f.rateHz) + " Hz; only 8000 to 48000 Hz can be read.";
    }
    return {};
}

}  // namespace

WavReadResult ReadWavMono(const std::string& path, int targetRateHz) {
    WavReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path + ": cannot open the file.";
        return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        result.error = path + ": not a WAV file (no RIFF/WAVE header).";
        return result;
    }

    Format format;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = data + pos;
        const size_t declared = Le32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (declared < 16 || available < 16) {
                result.error = path + ": the format chunk is damaged.";
                return result;
            }
            format.tag = Le16(chunk + 8);
            format.channels = Le16(chunk + 10);
            format.rateHz = static_cast<int>(Le32(chunk + 12));
            format.bits = Le16(chunk + 22);
            // The extensible header carries the real format in the first two bytes of its GUID.
            if (format.tag == kFormatExtensible && declared >= 26 && available >= 26) format.tag = Le16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            // A recorder stopped early may leave the declared length too long; take what is there.
            sampleBytes = declared < available ? declared : available;
            break;
        }
        pos += 8 + declared + (declared & 1);
    }
    if (!haveFormat) {
        result.error = path + ": no format chunk before the samples; the file is damaged.";
        return result;
    }
    if (std::string problem = CheckFormat(format, path); !problem.empty()) {
        result.error = problem;
        return result;
    }
    if (samples == nullptr) {
        result.error = path + ": no data chunk; the file holds no samples.";
        return result;
    }

    const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bits / 8);
    const size_t frames = sampleBytes / frameBytes;
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (int c = 0; c < format.channels; ++c) {
            const unsigned char* p = samples + i * frameBytes + c * (format.bits / 8);
            // 8-bit WAV samples are unsigned around 128; 16-bit ones signed.
            sum += format.bits == 8 ? (p[0] - 128) * 256.0 : static_cast<int16_t>(Le16(p));
        }
        mono[i] = static_cast<float>(sum / format.channels);
    }
    result.samples = Resample(mono, format.rateHz, targetRateHz);
    return result;
}

std::string WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, int rateHz) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(rateHz));
    Put32(out, static_cast<uint32_t>(rateHz) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t v : samples) Put16(out, static_cast<uint16_t>(v));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return path + ": cannot create the file.";
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) return path + ": writing failed (disk full?).";
    return {};
}

}  // namespace tolmira::audio
