// The private sound server's band as a test plays and hears it. The playing and the recording are
// done natively by the band desk that scripts/with-sound-server.sh runs beside the server, so that
// only the program under test goes through Wine's sound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolmira::testing {

// Fails the test with a hint when the sound server and its desk are not there.
void RequireSoundServer();

// Plays 16-bit samples at 8000 Hz on the band and returns once they have been played; false when
// the desk did not play them.
bool PlayOnBand(const std::vector<int16_t>& samples);

// Wine's recording through the sound server on a busy machine now and then drops a block (seen in
// about one clean run in three: two to four characters spoiled, at times in two copies running), so
// a copy of `sent` spoiled beyond `bound` edits is played again, up to three copies, and each copy
// must meet the same bound. `hear` returns what the program under test made of the copy just
// played. Returns the last copy heard; fails the test when the desk did not play.
std::string PlayUntilCopied(const std::vector<int16_t>& samples, const std::string& sent, size_t bound,
                            const std::function<std::string()>& hear);

// What a test may do to the sound server, as a sound device fails: freeze it (its clients' calls
// hang), let it go on, end it (the device vanishes) and start it anew (the device comes back).
// Each returns once the desk has done it, false when it could not. Whatever is left undone at the
// end is undone then, so that the next test finds the server running.
class SoundServerFaults {
public:
    SoundServerFaults() = default;
    ~SoundServerFaults();
    SoundServerFaults(const SoundServerFaults&) = delete;
    SoundServerFaults& operator=(const SoundServerFaults&) = delete;

    bool Freeze();
    bool Thaw();
    bool Kill();
    bool Revive();

private:
    bool frozen_ = false;
    bool killed_ = false;
};

// Links COM<port> of this Wine prefix to a pseudo-terminal that the desk holds to the end of the
// run, so that a program opens it as a keying port; its lines are seen in Wine's serial trace
// (serial_trace.h). False when the desk could not.
bool LinkComPort(int port);

// Hears the band from Start to Stop.
class BandRecorder {
public:
    BandRecorder();
    ~BandRecorder();
    BandRecorder(const BandRecorder&) = delete;
    BandRecorder& operator=(const BandRecorder&) = delete;

    // Starts hearing and returns once the recorder listens; false when the desk did not start it.
    bool Start();
    // Everything heard since Start, as 16-bit samples at 8000 Hz.
    std::vector<int16_t> Stop();

private:
    std::string name_;
    bool recording_ = false;
};

}  // namespace tolmira::testing
