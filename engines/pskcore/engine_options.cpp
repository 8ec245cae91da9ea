#include "engines/pskcore/engine_options.h"

#include <algorithm>
#include <cctype>

#include "common/path_beside.h"

namespace tolmira::pskcore {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

AudioSource SourceNamed(const std::string& name) {
    const std::string lower = Lower(name);
    if (lower.empty() || lower == "card") return AudioSource::Card;
    if (lower == "file") return AudioSource::File;
    if (lower == "band") return AudioSource::Band;
    return AudioSource::Unknown;
}

}  // namespace

EngineOptions ReadEngineOptions(ProfileStore& store, const std::string& folder) {
    const std::string file = folder + "\\" + kSettingsFile;
    EngineOptions options;
    options.sourceText = store.ReadString(file, kAudioSection, kSourceKey, "");
    options.source = SourceNamed(options.sourceText);
    options.inputPath = PathBeside(folder, store.ReadString(file, kAudioSection, kInputKey, ""));
    options.outputPath = PathBeside(folder, store.ReadString(file, kAudioSection, kOutputKey, ""));
    options.speed = std::clamp<int32_t>(store.ReadInt(file, kAudioSection, kSpeedKey, kMinSpeed), kMinSpeed, kMaxSpeed);
    options.loop = store.ReadInt(file, kAudioSection, kLoopKey, 0) != 0;
    return options;
}

}  // namespace tolmira::pskcore
