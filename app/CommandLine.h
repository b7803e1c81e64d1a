#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The game's command line: every option lives in one table, so --help and the parser never disagree.
// Parsed values go to Engine::Application settings under the option's name without dashes.
struct OptionSpec {
    const char* name;      // "--frames"
    const char* argument;  // "N", or nullptr for a flag
    const char* help;
    enum class Kind { Flag, Int, Float, Text, OnOff, Size } kind;
    // Accepted values of Int and Float options, inclusive: the value must be usable as it stands, so
    // 1e-50 seconds per frame or 2^32 as a 32-bit seed is refused rather than rounded or wrapped.
    double min = 0, max = 0;
};

const std::vector<OptionSpec>& Options();

struct ParsedCommandLine {
    std::map<std::string, std::string> values;  // "frames" -> "120"; flags -> "1"
    std::vector<std::string> positional;        // sub-commands ("prefs", "get", "model")
};

// Throws std::invalid_argument with one line naming the option or value.
ParsedCommandLine ParseCommandLine(int argc, char** argv);
std::string HelpText();

// Values of options the parser has checked (so these cannot fail), or the fallback when absent.
long long IntOption(const ParsedCommandLine& cl, const std::string& name, long long fallback);
double FloatOption(const ParsedCommandLine& cl, const std::string& name, double fallback);
// "WxH" with both sides from 1 to 16384.
bool ParseSize(const std::string& text, int& w, int& h);

}  // namespace App
