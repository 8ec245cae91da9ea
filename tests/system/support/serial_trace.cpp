#include "tests/system/support/serial_trace.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/system/support/unix_path.h"

namespace tolmira::testing {
namespace {

constexpr char kMarkPrefix[] = "serial-trace-mark: ";
// Wine's trace line for a request to a port: "<thread>:trace:comm:<function> <handle> <request> ...".
constexpr char kRequest[] = ":trace:comm:";

std::string TraceFile() {
    return WinePathFromEnvironment("TOLMIRA_SERIAL_TRACE");
}

}  // namespace

void SerialTrace::Require() {
    ASSERT_FALSE(TraceFile().empty())
        << "no serial trace: run through scripts/wine-run with TOLMIRA_SERIAL_TRACE naming a file (ctest does)";
}

SerialTrace::SerialTrace()
    : tag_(std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + " ") {}

void SerialTrace::Mark(const std::string& name) {
    std::fprintf(stderr, "%s%s%s\n", kMarkPrefix, tag_.c_str(), name.c_str());
    std::fflush(stderr);
}

std::string SerialTrace::Read() const {
    std::ifstream file(TraceFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<RtsChange> SerialTrace::RtsChanges(const std::string& from, const std::string& to) const {
    std::istringstream lines(Read());
    std::vector<RtsChange> changes;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(kMarkPrefix, 0) == 0) {
            const std::string name = line.substr(sizeof kMarkPrefix - 1);
            if (name == tag_ + from) inside = true;
            if (inside && name == tag_ + to) break;
            continue;
        }
        const size_t at = line.find(kRequest);
        if (!inside || at == std::string::npos) continue;
        std::istringstream words(line.substr(at + sizeof kRequest - 1));
        std::string function, handle, request;
        words >> function >> handle >> request;
        if (request == "IOCTL_SERIAL_SET_RTS") changes.push_back({handle, true});
        if (request == "IOCTL_SERIAL_CLR_RTS") changes.push_back({handle, false});
    }
    return changes;
}

}  // namespace tolmira::testing
