// The modem tool's command line after the mode and sub-command: options of the form "--name value"
// or "--name" alone, and positional arguments, checked against the names a sub-command accepts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolmira::modem {

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // name without the dashes -> value ("" for a flag)
    std::string error;                           // empty when the line was understood

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value as a number in [min, max]; fallback when absent. On a bad value, sets
    // error (if it is still empty) and returns fallback.
    double Number(const std::string& name, double fallback, double min, double max);
    // The same for whole numbers.
    long long Integer(const std::string& name, long long fallback, long long min, long long max);
};

// valueOptions take the next argument as their value; flagOptions take none.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                             const std::vector<std::string>& flagOptions);

}  // namespace tolmira::modem
