// "shelfmatch prefs ...": reads and edits the preferences store of a data folder without starting the game.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "engine/platform/Prefs.h"

namespace App {

namespace {

using Engine::Prefs;

constexpr const char* kUsage =
    "usage: shelfmatch prefs list|get KEY|set KEY VALUE [--int|--text]|delete KEY [--data-dir DIR]";

// Returns the status for a malformed command line, 2, so a caller can report and leave in one
// statement. Status 1 is kept for a well-formed command that fails: a key that is not there, or a
// store that could not be saved.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "shelfmatch: prefs: %s\n%s\n", problem.c_str(), kUsage);
    return 2;
}

// Gives the whole text as an int or nothing. The empty text is refused first because strtoll would
// stop at its terminator and pass as 0. Leading blanks and a plus sign are accepted, so "+5" gives
// 5.
std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // A non-zero *end means leftover characters, as in "12x"; with no digits at all, as in "-",
    // end stays at the start and is caught too. The int limits are checked separately because
    // 3000000000 fits a long long.
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

// Without --int or --text, only a value that reads back the same as an int becomes one ("007", "+5"
// and numbers beyond the int range stay texts, so nothing typed is altered).
bool LooksLikeInt(const std::string& text) {
    auto v = ParseInt(text);
    return v && std::to_string(*v) == text;
}

// One entry per line, so control characters in keys and texts are escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up, such as UTF-8 sequences, out of the control test
    // below; as negative chars they would count as less than 0x20.
    for (unsigned char c : text) {
        switch (c) {
            // Escaping the backslash itself keeps a typed backslash followed by n distinct from a
            // real line break.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

// args[0] is the command word itself, so the expected counts include it: "get KEY" has three.
// Returns after Open may leave the store open, because RunSubcommand closes it whatever the
// status.
int RunPrefs(const ParsedCommandLine& cl, const std::string& dataDir) {
    const auto& args = cl.positional;
    if (args.size() < 2) return Usage("missing action");
    const std::string& action = args[1];
    auto expect = [&](size_t count) { return args.size() == count; };
    const bool asInt = cl.values.count("int") > 0, asText = cl.values.count("text") > 0;
    if ((asInt || asText) && action != "set") return Usage("--int and --text apply to set only");

    Prefs::Open(dataDir);
    if (action == "list") {
        if (!expect(2)) return Usage("list takes no arguments");
        for (auto& e : Prefs::Entries()) {
            if (e.kind == Prefs::Kind::Int)
                std::printf("%s\tint\t%d\n", Escaped(e.key).c_str(), e.intValue);
            else
                std::printf("%s\ttext\t%s\n", Escaped(e.key).c_str(), Escaped(e.textValue).c_str());
        }
        return 0;
    }
    if (action == "get") {
        if (!expect(3)) return Usage("get takes one KEY");
        const std::string& key = args[2];
        auto kind = Prefs::KindOf(key);
        if (!kind) {
            std::fprintf(stderr, "shelfmatch: prefs: no key \"%s\"\n", key.c_str());
            return 1;
        }
        if (*kind == Prefs::Kind::Int)
            std::printf("%d\n", Prefs::GetInt(key));
        else {
            std::string v = Prefs::GetString(key);
            // Unlike list, get writes the text raw and by length, so a script receives the stored
            // bytes, embedded zeros included, plus one line break.
            std::fwrite(v.data(), 1, v.size(), stdout);
            std::fputc('\n', stdout);
        }
        return 0;
    }
    if (action == "set") {
        if (!expect(4)) return Usage("set takes KEY and VALUE");
        if (asInt && asText) return Usage("give --int or --text, not both");
        const std::string &key = args[2], &value = args[3];
        if (key.empty()) return Usage("empty KEY");
        // --int forces the number, so "007" is stored as 7; with neither flag the same value fails
        // LooksLikeInt and stays the text "007".
        if (asInt || (!asText && LooksLikeInt(value))) {
            auto v = ParseInt(value);
            // Reached only with --int, since LooksLikeInt has already parsed the value otherwise.
            if (!v) return Usage("not an int: '" + value + "'");
            Prefs::SetInt(key, *v);
        } else {
            Prefs::SetString(key, value);
        }
        return Prefs::Save() ? 0 : 1;
    }
    if (action == "delete") {
        if (!expect(3)) return Usage("delete takes one KEY");
        const std::string& key = args[2];
        // Deleting a missing key is an error, and nothing is saved.
        if (!Prefs::HasKey(key)) {
            std::fprintf(stderr, "shelfmatch: prefs: no key \"%s\"\n", key.c_str());
            return 1;
        }
        Prefs::DeleteKey(key);
        return Prefs::Save() ? 0 : 1;
    }
    return Usage("unknown action: " + action);
}

}  // namespace

// Needs at least one positional argument, because front() on an empty list is undefined; main
// checks this before calling.
int RunSubcommand(const ParsedCommandLine& cl, const std::string& dataDir) {
    const std::string& command = cl.positional.front();
    if (command == "prefs") {
        int code = RunPrefs(cl, dataDir);
        Engine::Prefs::Close();
        return code;
    }
    std::fprintf(stderr, "shelfmatch: unknown command: %s (see --help)\n", command.c_str());
    return 2;
}

}  // namespace App
