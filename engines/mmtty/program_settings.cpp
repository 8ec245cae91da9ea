#include "engines/mmtty/program_settings.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace tolmira::mmtty {

namespace {

constexpr char kRtty[] = "RTTY";
constexpr char kAudio[] = "AUDIO";
constexpr char kPtt[] = "PTT";

// A value that is not a number reads as the fallback: the profile routines would read it as 0.
constexpr char kAbsent[] = "\x01";

int ReadRanged(ProfileStore& store, const std::string& path, const char* section, const char* key, int fallback,
               int low, int high) {
    std::string text = store.ReadString(path, section, key, kAbsent);
    if (text == kAbsent || text.empty()) return fallback;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return fallback;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || value > 1000000) return fallback;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    return value < low || value > high ? fallback : static_cast<int>(value);
}

bool ReadFlag(ProfileStore& store, const std::string& path, const char* section, const char* key, bool fallback) {
    return ReadRanged(store, path, section, key, fallback ? 1 : 0, 0, 1) == 1;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

template <typename Value, size_t N>
Value ReadChoice(ProfileStore& store, const std::string& path, const char* section, const char* key,
                 Value fallback, const std::array<std::pair<const char*, Value>, N>& choices) {
    std::string text = Upper(store.ReadString(path, section, key, ""));
    for (const auto& [name, value] : choices) {
        if (text == name) return value;
    }
    return fallback;
}

}  // namespace

bool TonesFit(int markHz, int shiftHz, bool reverse) {
    int spaceHz = reverse ? markHz - shiftHz : markHz + shiftHz;
    return markHz >= kMinToneHz && markHz <= kMaxToneHz && spaceHz >= kMinToneHz && spaceHz <= kMaxToneHz;
}

ProgramSettings ReadProgramSettings(ProfileStore& store, const std::string& path) {
    ProgramSettings s;
    const ProgramSettings d;
    s.markHz = ReadRanged(store, path, kRtty, "MARK", d.markHz, kMinToneHz, kMaxToneHz);
    s.shiftHz = ReadRanged(store, path, kRtty, "SHIFT", d.shiftHz, kMinShiftHz, kMaxShiftHz);
    s.centiBaud = ReadRanged(store, path, kRtty, "BAUD", d.centiBaud, kMinCentiBaud, kMaxCentiBaud);
    s.stopBits = ReadChoice(store, path, kRtty, "STOPBITS", d.stopBits,
                            std::array<std::pair<const char*, double>, 3>{{{"1", 1.0}, {"1.5", 1.5}, {"2", 2.0}}});
    s.reverse = ReadFlag(store, path, kRtty, "REVERSE", d.reverse);
    s.afc = ReadFlag(store, path, kRtty, "AFC", d.afc);
    s.squelch = ReadRanged(store, path, kRtty, "SQUELCH", d.squelch, 0, 99);
    s.unshiftOnSpace = ReadFlag(store, path, kRtty, "UNSHIFTONSPACE", d.unshiftOnSpace);
    if (!TonesFit(s.markHz, s.shiftHz, s.reverse)) {
        s.markHz = d.markHz;
        s.shiftHz = d.shiftHz;
        s.reverse = d.reverse;
    }

    s.soundIn = ReadRanged(store, path, kAudio, "SOUNDIN", d.soundIn, -1, 31);
    s.soundOut = ReadRanged(store, path, kAudio, "SOUNDOUT", d.soundOut, -1, 31);
    s.wavFile = store.ReadString(path, kAudio, "WAVFILE", "");
    s.bandSnrDb = ReadRanged(store, path, kAudio, "BANDSNR", d.bandSnrDb, -20, 60);
    s.bandFading = ReadChoice(store, path, kAudio, "BANDFADING", d.bandFading,
                              std::array<std::pair<const char*, BandFading>, 4>{{{"NONE", BandFading::None},
                                                                                 {"MODERATE", BandFading::Moderate},
                                                                                 {"POOR", BandFading::Poor},
                                                                                 {"FLUTTER", BandFading::Flutter}}});

    s.pttPort = ReadRanged(store, path, kPtt, "PORT", d.pttPort, 0, 255);
    s.pttLines = ReadChoice(store, path, kPtt, "LINES", d.pttLines,
                            std::array<std::pair<const char*, PttLines>, 3>{
                                {{"RTS", PttLines::Rts}, {"DTR", PttLines::Dtr}, {"BOTH", PttLines::Both}}});
    s.txTimeoutS = ReadRanged(store, path, kPtt, "TIMEOUT", d.txTimeoutS, 10, 3600);
    return s;
}

rtty::Settings ModemSettings(const ProgramSettings& settings) {
    rtty::Settings modem;
    modem.markHz = settings.markHz;
    modem.spaceHz = settings.reverse ? settings.markHz - settings.shiftHz : settings.markHz + settings.shiftHz;
    modem.baud = settings.centiBaud / 100.0;
    modem.stopBits = settings.stopBits;
    modem.unshiftOnSpace = settings.unshiftOnSpace;
    modem.afc = settings.afc;
    modem.squelch = settings.squelch;
    return modem;
}

std::string SettingsFileProblem(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) return name + " is a folder: running on the default settings";
    char first = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file || (!file.read(&first, 1) && file.bad())) {
        return name + " cannot be read: running on the default settings";
    }
    return {};
}

}  // namespace tolmira::mmtty
