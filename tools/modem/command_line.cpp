/*
 * Splits a sub-command's arguments into positional words and named options, then converts option
 * values when they are asked for. ParseCommandLine stops at the first problem and returns the line
 * with its error set. Number and Integer return the fallback for an absent option; for a bad value
 * they also return the fallback, but record an error only while none is recorded, so the first
 * problem found is the one the user sees.
 */
#include "tools/modem/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolmira::modem {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Plain(double v) {
    char text[32];
    // %g keeps range messages short: -10000 prints as "-10000", not "-10000.000000".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                             const std::vector<std::string>& flagOptions) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Words shorter than three characters or without "--" are positional, so "-", "--" and
        // "-5" all stay positional.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            line.positional.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        // Two values for one option leave the user's intent unknown; neither is taken.
        if (line.Has(name)) {
            line.error = "option --" + name + " given twice";
            return line;
        }
        if (Contains(flagOptions, name)) {
            // A flag is stored with an empty value so that Has finds it.
            line.options[name] = "";
        } else if (Contains(valueOptions, name)) {
            if (i + 1 >= args.size()) {
                line.error = "option --" + name + " needs a value";
                return line;
            }
            // The next word is always taken as the value, even one starting with "--" or "-", so
            // "--ppm -5" gives ppm the value "-5".
            line.options[name] = args[++i];
        } else {
            line.error = "unknown option --" + name;
            return line;
        }
    }
    return line;
}

double CommandLine::Number(const std::string& name, double fallback, double min, double max) {
    const auto found = options.find(name);
    if (found == options.end()) return fallback;
    const std::string& text = found->second;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Rejects an empty value, trailing text such as "5x", an out-of-range ERANGE result, "inf" or
    // "nan" (which strtod accepts), and anything outside [min, max].
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < min || value > max) {
        if (error.empty()) {
            error = "--" + name + " " + text + ": expected a number from " + Plain(min) + " to " + Plain(max);
        }
        return fallback;
    }
    return value;
}

long long CommandLine::Integer(const std::string& name, long long fallback, long long min, long long max) {
    const auto found = options.find(name);
    if (found == options.end()) return fallback;
    const std::string& text = found->second;
    char* end = nullptr;
    errno = 0;
    // Base 10 only, so "0x10" stops at the 'x' and is rejected as trailing text.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < min || value > max) {
        if (error.empty()) {
            error = "--" + name + " " + text + ": expected a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max);
        }
        return fallback;
    }
    return value;
}

}  // namespace tolmira::modem
