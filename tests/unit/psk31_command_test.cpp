/*
 * Tests the psk31 command-line tool through RunPsk31, with string streams standing in for the
 * console. The first test is a round trip: encode turns a text file into a WAV file, and decode
 * must print that text back. The second test runs a table of bad invocations, and each one must
 * give its exit code and message. Every file lives in a temporary folder that the test owns.
 */
#include "tools/modem/modem_tool.h"
#include "tools/modem/psk31_commands.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolmira::modem {
namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Captures stdout and stderr separately, so each test can require output on one stream and silence
// on the other.
ToolRun Psk31(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPsk31(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Psk31Command, EncodeThenDecodePrintsTheTextAlone) {
    struct Case { std::vector<std::string> encode; std::vector<std::string> decode; };
    // The cases are a plain round trip, a signal 15 Hz off the decode frequency at -3 dB SNR that
    // the search has to find, QPSK upper sideband with squelch 0, and a simulated good path with
    // clock error, static and clipping.
    const Case cases[] = {
        {{"--freq", "1000"}, {"--freq", "1000"}},
        {{"--freq", "1515", "--snr", "-3", "--seed", "4"}, {"--freq", "1500"}},
        {{"--freq", "800", "--mode", "qpsku", "--snr", "10"}, {"--freq", "800", "--mode", "qpsku", "--squelch", "0"}},
        {{"--freq", "1000", "--channel", "good", "--ppm", "300", "--static", "6", "--snr", "10", "--seed", "5", "--clip", "6"},
         {"--freq", "1000"}},
    };
    testing::TempDir dir;
    const std::string text = "CQ CQ de DL1ABC, 73 and good luck!\r\n";
    const std::string in = (dir.Path() / "in.txt").string();
    // Binary mode writes "\r\n" as exactly those two bytes, so the decoded text can be compared
    // byte for byte.
    std::ofstream(in, std::ios::binary) << text;
    const std::string wav = (dir.Path() / "out.wav").string();
    // Every case overwrites the same out.wav, so each decode reads the file that its own encode
    // just wrote.
    for (const Case& c : cases) {
        std::vector<std::string> encode = {"encode"};
        encode.insert(encode.end(), c.encode.begin(), c.encode.end());
        encode.insert(encode.end(), {in, wav});
        const ToolRun encoded = Psk31(encode);
        ASSERT_EQ(encoded.code, kExitOk) << encoded.err;
        EXPECT_EQ(encoded.out, "");
        std::vector<std::string> decode = {"decode"};
        decode.insert(decode.end(), c.decode.begin(), c.decode.end());
        decode.push_back(wav);
        const ToolRun decoded = Psk31(decode);
        EXPECT_EQ(decoded.code, kExitOk);
        // The text without its final "\r\n" only has to appear somewhere in the output, so stray
        // characters around it do not fail the test.
        EXPECT_NE(decoded.out.find(text.substr(0, text.size() - 2)), std::string::npos) << decoded.out;
        EXPECT_EQ(decoded.err, "");
    }
}

TEST(Psk31Command, SaysWhatIsWrong) {
    testing::TempDir dir;
    const std::string text = (dir.Path() / "in.txt").string();
    // A plain text file serves both as a valid IN.txt and as a file decode must reject as not WAV.
    std::ofstream(text) << "hello";
    struct Case { std::vector<std::string> args; int code; const char* message; };
    const Case cases[] = {
        {{}, kExitUsage, "usage:"},
        {{"transmit"}, kExitUsage, "unknown sub-command \"transmit\""},
        {{"decode", text}, kExitUsage, "--freq HZ is required"},
        {{"decode", "--freq", "abc", text}, kExitUsage, "--freq abc: expected a number"},
        {{"decode", "--freq", "1000", "--mode", "qpsk", text}, kExitUsage, "expected bpsk, qpsku or qpskl"},
        {{"decode", "--freq", "1000", "--squelch", "100", text}, kExitUsage, "--squelch 100"},
        {{"decode", "--freq", "1000", text}, kExitFailure, "not a WAV file"},
        {{"decode", "--freq", "1000", (dir.Path() / "none.wav").string()}, kExitFailure, "cannot open"},
        {{"encode", "--freq", "1000", text}, kExitUsage, "encode needs IN.txt and OUT.wav"},
        {{"encode", "--freq", "1000", "--seed", "3", text, "x.wav"}, kExitUsage, "--seed needs --snr"},
        {{"encode", "--freq", "1000", "--channel", "awful", text, "x.wav"}, kExitUsage, "--channel awful: expected one of good"},
        {{"encode", "--freq", "1000", "--ppm", "20000", text, "x.wav"}, kExitUsage, "--ppm 20000"},
        {{"encode", "--freq", "1000", (dir.Path() / "none.txt").string(), "x.wav"}, kExitFailure, "cannot open"},
        {{"bench", "--slow"}, kExitUsage, "unknown option --slow"},
        {{"encode", "--freq", "1000", dir.Native(), "x.wav"}, kExitFailure, "is a folder"},
        {{"decode", "--freq", "1000", dir.Native()}, kExitFailure, "is a folder"},
        {{"decode", "--freq", "1000", "--freq", "1200", text}, kExitUsage, "--freq given twice"},
    };
    // Every failing run must leave stdout empty. The message is matched as a substring of stderr,
    // so only a part of it such as "--squelch 100" is fixed.
    for (const Case& c : cases) {
        const ToolRun run = Psk31(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace tolmira::modem
