/*
 * Turns a WAV file into one whole vector of 16-bit mono samples by draining a non-looping
 * RecordingSource block by block. It also writes a vector back out as a 44-byte PCM WAV, built in
 * memory and written to the file in one go.
 */
#include "modems/audio/wav_file.h"

#include "modems/audio/sample_source.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace tolmira::audio {

namespace {

constexpr uint16_t kFormatPcm = 1;

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

WavReadResult ReadWavMono(const std::string& path, int targetRateHz) {
    WavReadResult result;
    // loop is false, so Fill eventually returns 0 and ends the loop below; a recording that cannot
    // be opened leaves result.error set and samples empty.
    std::unique_ptr<RecordingSource> recording = RecordingSource::Open(path, targetRateHz, false, result.error);
    if (!recording) return result;
    int16_t block[4096];
    while (const size_t got = recording->Fill(block, std::size(block))) {
        result.samples.insert(result.samples.end(), block, block + got);
    }
    return result;
}

std::string WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, int rateHz) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus the samples. For
    // example, 1000 samples give 2000 data bytes and 2036 here.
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
    // Checked after close, so that a failure on the final flush is reported too.
    if (!file) return path + ": writing failed (disk full?).";
    return {};
}

}  // namespace tolmira::audio
