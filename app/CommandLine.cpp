/*
 * Turns the words of the command line into checked name and value pairs, and prints the help from
 * the same option table. ParseCommandLine finds each option in Options, has CheckValue test its
 * value by kind and range, and stores it as text; the first fault throws. IntOption and
 * FloatOption later turn that text into numbers with the same ToInt and ToFloat that checked it,
 * so both steps agree on what a number is.
 */
#include "CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace App {

const std::vector<OptionSpec>& Options() {
    using K = OptionSpec::Kind;
    // Built on the first call and kept for the whole run, so the parser may hold pointers into it.
    // The order here is the order of the help text.
    static const std::vector<OptionSpec> options = {
        {"--help", nullptr, "show this help and exit", K::Flag},
        {"--version", nullptr, "print the version and exit", K::Flag},
        {"--headless", nullptr, "run without a window; frames are simulated", K::Flag},
        {"--frames", "N", "stop after N frames", K::Int, 0, 1e9},
        {"--frame-time", "S", "seconds per frame (default 1/60; headless frames always use it)", K::Float,
         1e-4, 1},
        {"--seed", "N", "seed of the random generator (default: from the clock)", K::Int, 0, 4294967295.0},
        {"--data-dir", "DIR", "where saves and logs go (default $XDG_DATA_HOME/shelfmatch)", K::Text},
        {"--debug", nullptr, "development build: debug buttons and logs", K::Flag},
        {"--size", "WxH", "window or headless screen size in pixels", K::Size},
        {"--screenshot", "PATH", "save the last frame as a PNG and exit (with --frames)", K::Text},
        {"--scene", "NAME", "start in the named scene", K::Text},
        {"--autoplay", nullptr, "a bot plays the game through pointer events", K::Flag},
        {"--autoplay-move-time", "S", "seconds the bot takes per move (default 1.2)", K::Float, 0.01, 3600},
        {"--levels", "N", "stop after N levels have ended", K::Int, 1, 1e6},
        {"--channel", "NAME", "publisher store channel", K::Text},
        {"--publisher-test", "on|off", "publisher test mode", K::OnOff},
        {"--record", "FILE", "record the run (input, frame times, clocks, results) to FILE", K::Text},
        {"--replay", "FILE", "play a recording back headless and compare its results", K::Text},
        {"--window", nullptr, "with --replay: play it back in a window", K::Flag},
        {"--int", nullptr, "prefs set: store VALUE as an int", K::Flag},
        {"--text", nullptr, "prefs set: store VALUE as a text (default when it is not an integer)", K::Flag},
    };
    return options;
}

std::string HelpText() {
    std::ostringstream out;
    out << "usage: shelfmatch [options]\n"
           "       shelfmatch prefs list|get KEY|set KEY VALUE|delete KEY [--data-dir DIR]\n"
           "       (after \"--\" every word is an argument, e.g. a VALUE that starts with "
           "dashes)\n\noptions:\n";
    for (auto& o : Options()) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        out << "  " << left;
        // Pads the left part to 26 characters so the descriptions line up: "--autoplay-move-time
        // S" has 22 and gets 4 spaces. An option of 26 or more would run into its description.
        for (size_t i = left.size(); i < 26; ++i) out << ' ';
        out << o.help << "\n";
    }
    return out.str();
}

namespace {
// Whole decimal numbers only: no sign, no spaces, no hex; out of the range of long long is out of range.
std::optional<long long> ToInt(const std::string& v) {
    // 18 digits always fit a long long, so stoll below cannot overflow and throw. Length counts,
    // not value: leading zeros that make it longer are refused as well.
    if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(v);
}

std::optional<double> ToFloat(const std::string& v) {
    // strtod would skip leading spaces by itself, so they are refused here; the test after the
    // call refuses trailing text, overflow, "inf" and "nan".
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double f = std::strtod(v.c_str(), &end);
    if (*end || errno == ERANGE || !std::isfinite(f)) return std::nullopt;
    return f;
}

std::string Number(double v) {
    char buf[32];
    // 15 significant digits show the large limits as plain whole numbers: 4294967295, not
    // 4.29497e+09.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Returns quietly for a good value and throws for a bad one, with the accepted range in the
// message for numbers. A new kind needs a case here, or its values pass unchecked.
void CheckValue(const OptionSpec& o, const std::string& v) {
    using K = OptionSpec::Kind;
    auto bad = [&](const std::string& why) {
        throw std::invalid_argument(std::string("bad value for ") + o.name + ": '" + v + "'" + why);
    };
    const std::string range = " (expected " + Number(o.min) + " to " + Number(o.max) + ")";
    switch (o.kind) {
        case K::Int: {
            auto n = ToInt(v);
            // The limits in the table are small enough for a double to hold exactly, so the
            // comparison is sharp at the edge: seed 4294967295 passes and 4294967296 does not.
            if (!n || double(*n) < o.min || double(*n) > o.max) bad(range);
            break;
        }
        case K::Float: {
            auto f = ToFloat(v);
            if (!f || *f < o.min || *f > o.max) bad(range);
            break;
        }
        case K::Size: {
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) bad(" (expected WxH, each 1 to 16384)");
            break;
        }
        case K::OnOff:
            if (v != "on" && v != "off") bad("");
            break;
        case K::Text:
            if (v.empty()) bad("");
            break;
        case K::Flag:
            break;
    }
}
}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ParsedCommandLine result;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Words without two leading dashes are positional, and so is "-5"; after a bare "--" that
        // holds for words such as "--debug" as well.
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            result.positional.push_back(arg);
            continue;
        }
        std::string value;
        bool inlineValue = false;
        // Split at the first equals sign, so "--data-dir=a=b" keeps "a=b" as its value.
        if (auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (auto& o : Options())
            if (arg == o.name) spec = &o;
        if (!spec) throw std::invalid_argument("unknown option: " + arg);
        if (spec->kind == OptionSpec::Kind::Flag) {
            if (inlineValue) throw std::invalid_argument(std::string("option takes no value: ") + spec->name);
            value = "1";
        } else if (!inlineValue) {
            if (i + 1 >= argc) throw std::invalid_argument(std::string("missing value for ") + spec->name);
            // The next word is taken as it stands, even if it begins with dashes: "--record
            // --debug" records to a file named "--debug".
            value = argv[++i];
        }
        CheckValue(*spec, value);
        // The key loses its two dashes. An option given twice keeps its last value, though each
        // value has to pass the check.
        result.values[arg.substr(2)] = value;
    }
    return result;
}

// Splits at the first "x", so in "1280x720x2" the second side is "720x2" and fails. `side` uses 0
// for a bad number, which is free because 0 is out of range; w and h are written only when both
// sides are good.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& part) -> int {
        auto n = ToInt(part);
        return n && *n >= 1 && *n <= 16384 ? int(*n) : 0;
    };
    const int sw = side(text.substr(0, x)), sh = side(text.substr(x + 1));
    if (!sw || !sh) return false;
    w = sw;
    h = sh;
    return true;
}

long long IntOption(const ParsedCommandLine& cl, const std::string& name, long long fallback) {
    auto it = cl.values.find(name);
    if (it == cl.values.end()) return fallback;
    // The fallback also covers a stored text that is no whole number, so a value put into the map
    // by other code cannot throw here.
    return ToInt(it->second).value_or(fallback);
}

double FloatOption(const ParsedCommandLine& cl, const std::string& name, double fallback) {
    auto it = cl.values.find(name);
    if (it == cl.values.end()) return fallback;
    return ToFloat(it->second).value_or(fallback);
}

}  // namespace App
