// tolmira-modem rtty: encode a text file into a WAV file and decode it back, with mark above or
// below space, and the command lines it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/modem/modem_tool.h"
#include "tools/modem/rtty_commands.h"

namespace tolmira::modem {
namespace {

// Runs the rtty command with in-memory streams and hands back its exit code together with
// everything written to stdout and stderr.
int RunTool(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int code = RunRtty(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

// One mark and space pair, written as strings just as they would be typed on the command line.
struct ToolLink {
    const char* mark;
    const char* space;
    std::vector<std::string> extra;  // given to both encode and decode
    std::vector<std::string> noise;  // given to encode only
};

class RttyToolTest : public ::testing::TestWithParam<ToolLink> {};

// A text file is encoded to WAV with extra and noise, then decoded with extra only. Stdout must
// equal the text byte for byte and stderr must stay empty.
TEST_P(RttyToolTest, DecodesWhatItEncoded) {
    const ToolLink& link = GetParam();
    const tolmira::testing::TempDir dir;
    const std::string textPath = (dir.Path() / "in.txt").string();
    const std::string wavPath = (dir.Path() / "out.wav").string();
    const std::string text = "RYRYRY DE W1AW 73 73\r\nTEST 1/2 (OK)?";
    // Written in binary mode, so the CR LF in the text reaches the encoder unchanged and can be
    // compared exactly after decoding.
    std::ofstream(textPath, std::ios::binary) << text;

    std::vector<std::string> encode = {"encode", "--mark", link.mark, "--space", link.space};
    encode.insert(encode.end(), link.extra.begin(), link.extra.end());
    encode.insert(encode.end(), link.noise.begin(), link.noise.end());
    // The two paths go after every option.
    encode.insert(encode.end(), {textPath, wavPath});
    std::string out, err;
    ASSERT_EQ(RunTool(encode, out, err), kExitOk) << err;

    std::vector<std::string> decode = {"decode", "--mark", link.mark, "--space", link.space};
    decode.insert(decode.end(), link.extra.begin(), link.extra.end());
    decode.push_back(wavPath);
    // out and err are overwritten here, so the checks below only see the decode run.
    ASSERT_EQ(RunTool(decode, out, err), kExitOk) << err;
    EXPECT_EQ(out, text);
    EXPECT_EQ(err, "");
}

// The cases cover mark below and above space, 75 Bd with 1 stop bit at 1275/1445 Hz, 50 Bd with 2
// stop bits and an 850 Hz shift, noise at a fixed seed, the sender's keying kinds, a sender speed
// that differs from the decoder's, and a channel with a -300 ppm offset. Only the encoder sees the
// noise options.
INSTANTIATE_TEST_SUITE_P(
    Links, RttyToolTest,
    ::testing::Values(ToolLink{"2125", "2295", {}, {}},
                      ToolLink{"2295", "2125", {}, {}},
                      ToolLink{"1275", "1445", {"--baud", "75", "--stop", "1"}, {}},
                      ToolLink{"2125", "2975", {"--baud", "50", "--stop", "2"}, {}},
                      ToolLink{"2125", "2295", {}, {"--snr", "0", "--seed", "7"}},
                      ToolLink{"2125", "2295", {}, {"--keying", "fsk-shaped", "--sender-baud", "45"}},
                      ToolLink{"2125", "2295", {}, {"--keying", "afsk-jumps"}},
                      ToolLink{"2125", "2295", {}, {"--keying", "afsk-switched", "--snr", "10", "--seed", "9"}},
                      ToolLink{"2125", "2295", {"--baud", "45"}, {"--keying", "afsk-random", "--sender-baud", "45.45"}},
                      ToolLink{"2125", "2295", {}, {"--channel", "good", "--ppm", "-300", "--snr", "20", "--seed", "3"}}));

// Each bad command line must give the listed exit code and a stderr message containing errPart,
// and write nothing to stdout. Usage errors give kExitUsage, while files that are missing or are
// folders give kExitFailure.
TEST(RttyTool, RefusesCommandLinesItCannotCarryOut) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* errPart;
    };
    // The shift has to lie within 20 to 1000 Hz, so 10 Hz and 1001 Hz are refused. Equal tones, or
    // tones a tiny fraction of a hertz apart, are refused with the distance printed as it is.
    // --seed alone is refused, although it is accepted together with --snr in the cases above.
    const Case cases[] = {
        {{}, kExitUsage, "tolmira-modem rtty decode"},
        {{"send"}, kExitUsage, "unknown sub-command \"send\""},
        {{"decode", "x.wav"}, kExitUsage, "--mark and --space are needed"},
        {{"decode", "--mark", "2125", "--space", "2125", "x.wav"}, kExitUsage, "0 Hz apart"},
        {{"decode", "--mark", "2125", "--space", "2125.0000001", "x.wav"}, kExitUsage, "e-08 Hz apart"},
        {{"encode", "--mark", "2125", "--space", "2135", "a.txt", "b.wav"}, kExitUsage, "the shift must be 20 to 1000 Hz"},
        {{"decode", "--mark", "1000", "--space", "2001", "x.wav"}, kExitUsage, "1001 Hz apart"},
        {{"decode", "--mark", "2125", "--space", "2295", "--baud", "50", "--baud", "75", "x.wav"}, kExitUsage,
         "--baud given twice"},
        {{"decode", "--mark", "2125", "--space", "2295", "--stop", "3", "x.wav"}, kExitUsage, "--stop"},
        {{"decode", "--mark", "2125", "--space", "2295", "--stop", "1.2", "x.wav"}, kExitUsage, "1, 1.5 or 2"},
        {{"decode", "--mark", "2125", "--space", "2295"}, kExitUsage, "expected IN.wav"},
        {{"encode", "--mark", "2125", "--space", "2295", "--seed", "3", "a.txt", "b.wav"}, kExitUsage, "--seed"},
        {{"decode", "--mark", "2125", "--space", "2295", "missing.wav"}, kExitFailure, "missing.wav"},
        {{"encode", "--mark", "2125", "--space", "2295", "missing.txt", "b.wav"}, kExitFailure, "missing.txt"},
        {{"encode", "--mark", "2125", "--space", "2295", ".", "b.wav"}, kExitFailure, ".: is a folder"},
        {{"decode", "--mark", "2125", "--space", "2295", "."}, kExitFailure, ".: is a folder"},
        {{"bench", "x"}, kExitUsage, "bench takes no files"},
        {{"encode", "--mark", "2125", "--space", "2295", "--keying", "fm", "a.txt", "b.wav"}, kExitUsage, "--keying"},
        {{"encode", "--mark", "2125", "--space", "2295", "--sender-baud", "5", "a.txt", "b.wav"}, kExitUsage, "sender-baud"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(RunTool(c.args, out, err), c.code) << err;
        EXPECT_NE(err.find(c.errPart), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

}  // namespace
}  // namespace tolmira::modem
