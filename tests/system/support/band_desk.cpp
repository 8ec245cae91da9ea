#include "tests/system/support/band_desk.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "modems/audio/wav_file.h"
#include "tests/system/support/unix_path.h"
#include "tools/host/module_process.h"
#include "tools/modem/edit_distance.h"

namespace tolmira::testing {
namespace {

constexpr int kRateHz = 8000;
constexpr DWORD kDeskAnswerMs = 5000;

std::string DeskFolder() {
    return WinePathFromEnvironment("TOLMIRA_BAND_DESK");
}

// A name no other request of this run uses.
std::string NewRequestName(const char* what) {
    static int counter = 0;
    return DeskFolder() + "\\" + what + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Touch(const std::string& path) {
    return std::ofstream(path).good();
}

// Whether the desk answered the request `name` with done (rather than with ".failed") in time.
bool Answered(const std::string& name, const char* done, DWORD timeoutMs) {
    const std::string answer = name + done;
    host::WaitUntil([&] { return Exists(answer) || Exists(name + ".failed"); }, timeoutMs);
    return Exists(answer);
}

}  // namespace

void RequireSoundServer() {
    const char* server = std::getenv("PULSE_SERVER");
    ASSERT_TRUE(server && *server && Exists(DeskFolder()))
        << "no private sound server with its band desk: run the Wine tests through "
           "scripts/with-sound-server.sh (make test-wine does)";
}

bool PlayOnBand(const std::vector<int16_t>& samples) {
    const std::string name = NewRequestName("play");
    // Written under another name and renamed: the desk never sees half a file.
    const std::string written = name + ".part";
    if (!audio::WriteWavMono16(written, samples, kRateHz).empty()) return false;
    if (!MoveFileA(written.c_str(), (name + ".wav").c_str())) return false;
    const DWORD playingMs = static_cast<DWORD>(samples.size() * 1000 / kRateHz);
    return Answered(name, ".played", playingMs + kDeskAnswerMs);
}

std::string PlayUntilCopied(const std::vector<int16_t>& samples, const std::string& sent, size_t bound,
                            const std::function<std::string()>& hear) {
    constexpr int kCopies = 3;
    std::string copy;
    for (int played = 0; played < kCopies && (played == 0 || modem::EditDistance(sent, copy) > bound); ++played) {
        if (!PlayOnBand(samples)) {
            ADD_FAILURE() << "the band desk did not play";
            return copy;
        }
        copy = hear();
    }
    return copy;
}

// action: one of the desk's server requests ("freeze", "thaw", "kill", "revive").
static bool ChangeSoundServer(const char* action) {
    const std::string name = NewRequestName(action);
    return Touch(name + "." + action) && Answered(name, ".done", kDeskAnswerMs);
}

bool LinkComPort(int port) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix || !*prefix) return false;
    const std::string name = NewRequestName("port");
    // Written under another name and renamed: the desk never reads half a request.
    if (!(std::ofstream(name + ".part") << prefix << "/dosdevices/com" << port)) return false;
    return MoveFileA((name + ".part").c_str(), (name + ".port").c_str()) && Answered(name, ".done", kDeskAnswerMs);
}

SoundServerFaults::~SoundServerFaults() {
    if (frozen_) Thaw();
    if (killed_) Revive();
}

bool SoundServerFaults::Freeze() {
    frozen_ = true;
    return ChangeSoundServer("freeze");
}

bool SoundServerFaults::Thaw() {
    frozen_ = !ChangeSoundServer("thaw");
    return !frozen_;
}

bool SoundServerFaults::Kill() {
    killed_ = true;
    return ChangeSoundServer("kill");
}

bool SoundServerFaults::Revive() {
    killed_ = !ChangeSoundServer("revive");
    return !killed_;
}

BandRecorder::BandRecorder() : name_(NewRequestName("record")) {}

BandRecorder::~BandRecorder() {
    Stop();
}

bool BandRecorder::Start() {
    recording_ = Touch(name_ + ".record") && Answered(name_, ".recording", kDeskAnswerMs);
    return recording_;
}

std::vector<int16_t> BandRecorder::Stop() {
    if (!recording_) return {};
    recording_ = false;
    if (!Touch(name_ + ".stop") || !Answered(name_, ".recorded", kDeskAnswerMs)) return {};
    std::ifstream raw(name_ + ".raw", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::vector<int16_t> heard(bytes.size() / sizeof(int16_t));
    std::copy_n(bytes.data(), heard.size() * sizeof(int16_t), reinterpret_cast<char*>(heard.data()));
    return heard;
}

}  // namespace tolmira::testing
