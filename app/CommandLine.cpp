#include "CommandLine.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

const std::vector<OptionSpec>& Options() {
    using K = OptionSpec::Kind;
    static const std::vector<OptionSpec> options = {
        {"--help", nullptr, "show this help and exit", K::Flag},
        {"--version", nullptr, "print the version and exit", K::Flag},
        {"--headless", nullptr, "run without a window; frames are simulated", K::Flag},
        {"--frames", "N", "stop after N frames", K::Int},
        {"--frame-time", "S", "seconds per frame (default 1/60; headless frames always use it)", K::Float},
        {"--seed", "N", "seed of the random generator (default: from the clock)", K::Int},
        {"--data-dir", "DIR", "where saves and logs go (default $XDG_DATA_HOME/shelfmatch)", K::Text},
        {"--debug", nullptr, "development build: debug buttons and logs", K::Flag},
        {"--size", "WxH", "window or headless screen size in pixels", K::Text},
        {"--screenshot", "PATH", "save the last frame as a PNG and exit (with --frames)", K::Text},
        {"--scene", "NAME", "start in the named scene", K::Text},
        {"--autoplay", nullptr, "a bot plays the game through pointer events", K::Flag},
        {"--autoplay-move-time", "S", "seconds the bot takes per move (default 1.2)", K::Float},
        {"--levels", "N", "stop after N levels have ended", K::Int},
        {"--channel", "NAME", "publisher store channel", K::Text},
        {"--publisher-test", "on|off", "publisher test mode", K::OnOff},
        {"--int", nullptr, "prefs set: store VALUE as an int", K::Flag},
        {"--text", nullptr, "prefs set: store VALUE as a text (default when it is not an integer)", K::Flag},
    };
    return options;
}

std::string HelpText() {
    std::ostringstream out;
    out << "usage: shelfmatch [options]\n"
           "       shelfmatch prefs list|get KEY|set KEY VALUE|delete KEY [--data-dir DIR]\n"
           "       (after \"--\" every word is an argument, e.g. a VALUE that starts with dashes)\n\noptions:\n";
    for (auto& o : Options()) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        out << "  " << left;
        for (size_t i = left.size(); i < 26; ++i) out << ' ';
        out << o.help << "\n";
    }
    return out.str();
}

namespace {
void CheckValue(const OptionSpec& o, const std::string& v) {
    using K = OptionSpec::Kind;
    auto bad = [&] { throw std::invalid_argument(std::string("bad value for ") + o.name + ": '" + v + "'"); };
    char* end = nullptr;
    switch (o.kind) {
        case K::Int: {
            if (v.empty()) bad();
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 0) bad();
            break;
        }
        case K::Float: {
            if (v.empty()) bad();
            double f = std::strtod(v.c_str(), &end);
            if (*end || !(f > 0)) bad();
            break;
        }
        case K::OnOff:
            if (v != "on" && v != "off") bad();
            break;
        case K::Text:
            if (v.empty()) bad();
            break;
        case K::Flag: break;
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
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            result.positional.push_back(arg);
            continue;
        }
        std::string value;
        bool inlineValue = false;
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
            value = argv[++i];
        }
        CheckValue(*spec, value);
        result.values[arg.substr(2)] = value;
    }
    return result;
}
