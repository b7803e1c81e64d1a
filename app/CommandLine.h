#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// The game's command line: every option lives in one table, so --help and the parser never disagree.
// Parsed values go to Engine::Application settings under the option's name without dashes.
struct OptionSpec {
    const char* name;      // "--frames"
    const char* argument;  // "N", or nullptr for a flag
    const char* help;
    enum class Kind { Flag, Int, Float, Text, OnOff } kind;
};

const std::vector<OptionSpec>& Options();

struct ParsedCommandLine {
    std::map<std::string, std::string> values;  // "frames" -> "120"; flags -> "1"
    std::vector<std::string> positional;        // sub-commands ("prefs", "get", "model")
};

// Throws std::invalid_argument with one line naming the option or value.
ParsedCommandLine ParseCommandLine(int argc, char** argv);
std::string HelpText();
