/*
 * Records a run as lines of JSON and plays it back while checking that it goes the same way.
 * ReplayRecorder writes a header, then events, then an end line with the frame count and the
 * store; ReadReplay parses such a file into a ReplayLog. ReplayPlayer feeds that log's frame
 * times, clock readings and input back by frame number, compares checkpoints and the final store,
 * and keeps the first difference. Frames must be asked for in rising order, since the player's
 * cursors never step back. Replay holds the pointers to both, which may be active together.
 */
#include "engine/platform/Replay.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
using Json = nlohmann::json;

// Neither pointer owns its object: whoever registers one keeps it alive for as long as it is set.
ReplayRecorder* g_recorder = nullptr;
ReplayPlayer* g_player = nullptr;
// The frame passed to the player with each checkpoint. A recorder stamps its lines with its own
// number from BeginFrame, so the two have to advance together.
long g_frame = 0;

// Indexed by the value of Key, so the order must follow the enum; the assertion below checks the
// count, not the order. The names are stored in recordings, so renaming one makes ReadReplay
// refuse files that hold the old name.
constexpr const char* kKeyNames[] = {"Unknown", "Escape", "Space", "Return", "Delete", "Backspace",
                                     "C",       "D",      "R",     "S",      "P"};
static_assert(std::size(kKeyNames) == size_t(Key::Count));

// Tested before a pair is added, so a line can end a little longer. Open reserves 64 extra bytes
// for that last pair and the closing brackets.
constexpr size_t kPathLineLimit = 7900;  // a long drag continues on a new line

Json StoreJson(const std::vector<Prefs::Entry>& store) {
    Json j = Json::object();
    for (auto& e : store) {
        if (e.kind == Prefs::Kind::Int)
            j[e.key] = e.intValue;
        else
            j[e.key] = e.textValue;
    }
    return j;
}

// The JSON type picks the kind: 5 becomes an int and "5" a text, while 1.5, true and null are
// refused. Entries are appended as they are read, so a failure leaves the earlier ones in `out`.
bool StoreFromJson(const Json& j, std::vector<Prefs::Entry>& out) {
    if (!j.is_object()) return false;
    for (auto& [key, v] : j.items()) {
        Prefs::Entry e;
        e.key = key;
        if (v.is_number_integer()) {
            e.kind = Prefs::Kind::Int;
            const long long n = v.get<long long>();
            // Read wide and then checked, so that 3000000000, which is above INT_MAX, is refused
            // instead of being cut down to another number.
            if (n < INT_MIN || n > INT_MAX) return false;
            e.intValue = int(n);
        } else if (v.is_string()) {
            e.kind = Prefs::Kind::Text;
            e.textValue = v.get<std::string>();
        } else {
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// Texts are shown in JSON quotes, so a message tells the int 5 from the text "5", and an absent
// entry from an empty text.
std::string Shown(const Prefs::Entry* e) {
    if (!e) return "(absent)";
    if (e->kind == Prefs::Kind::Int) return std::to_string(e->intValue);
    return Json(e->textValue).dump();
}

std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}

}  // namespace

const char* KeyName(Key key) {
    return key < Key::Count ? kKeyNames[size_t(key)] : "Unknown";
}

bool KeyFromName(std::string_view name, Key& key) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) {
            key = Key(i);
            return true;
        }
    return false;
}

// ---- reading ----

bool ReadReplay(const std::string& path, ReplayLog& out, std::string& error) {
    // Starts from a clean log, but a failure further down leaves whatever was read before the bad
    // line, so `out` is only meaningful when the result is true.
    out = ReplayLog{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    long number = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    bool haveHeader = false;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped after being counted, so the numbers in error messages still
        // match the file.
        if (line.empty()) continue;
        // With exceptions off, a bad line comes back as a discarded value and can be reported with
        // its position.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!haveHeader) {
            auto fmt = j.find("shelfmatch-replay");
            if (fmt == j.end() || !fmt->is_number_integer()) return fail("not a shelfmatch recording");
            ReplayHeader& h = out.header;
            h.format = fmt->get<int>();
            if (h.format > ReplayHeader::kFormat || h.format < 1)
                return fail("recording format " + std::to_string(h.format) + "; this game reads format " +
                            std::to_string(ReplayHeader::kFormat));
            // at() and get() throw on a missing field or a wrong type, and the catch below turns
            // that into an error naming the line. Only "window" and "settings" may be absent.
            try {
                h.game = j.at("game").get<std::string>();
                h.seed = j.at("seed").get<uint32_t>();
                h.width = j.at("screen").at(0).get<int>();
                h.height = j.at("screen").at(1).get<int>();
                h.frameTime = float(j.at("frameTime").get<double>());
                const Json& c = j.at("clock");
                h.utcTicks = c.at("utcTicks").get<int64_t>();
                h.utcOffsetSeconds = c.at("utcOffset").get<int32_t>();
                h.uptimeMs = c.at("uptimeMs").get<int64_t>();
                h.window = j.value("window", false);
                if (j.contains("settings"))
                    for (auto& [k, v] : j.at("settings").items())
                        h.settings.emplace_back(k, v.get<std::string>());
                if (!StoreFromJson(j.at("store"), h.store))
                    return fail("store: values must be integers or texts");
            } catch (const Json::exception& e) {
                return fail(std::string("header: ") + e.what());
            }
            if (h.width <= 0 || h.height <= 0) return fail("header: screen size must be positive");
            haveHeader = true;
            continue;
        }
        if (out.hasEnd) return fail("line after the end line");
        if (auto end = j.find("end"); end != j.end()) {
            if (!end->is_object() || !end->contains("frames") || !(*end)["frames"].is_number_integer())
                return fail("end: needs \"frames\"");
            out.hasEnd = true;
            out.endFrames = (*end)["frames"].get<long>();
            if (end->contains("store")) {
                // Kept apart from the entries so that Finish can tell a recording with an empty
                // store from one that saved no store at all.
                out.storeAtEnd = true;
                if (!StoreFromJson((*end)["store"], out.endStore))
                    return fail("end store: values must be integers or texts");
            }
            continue;
        }
        auto f = j.find("f");
        if (f == j.end() || !f->is_number_integer() || f->get<long>() < 0)
            return fail("event without a frame (\"f\")");
        ReplayEvent e;
        e.frame = f->get<long>();
        // Equal frames are fine, since several events can share one. Going back is refused: a line
        // for frame 7 after one for frame 9 ends the read.
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(lastFrame));
        lastFrame = e.frame;
        using K = ReplayEvent::Kind;
        try {
            auto point = [&](const Json& p) { return glm::vec2(p.at(0).get<float>(), p.at(1).get<float>()); };
            if (j.contains("dt")) {
                e.kind = K::Delta;
                e.dt = float(j["dt"].get<double>());
                // Accepts 0 to 10 inclusive. The first test is negated so that a NaN, which fails
                // every comparison, would be refused as well.
                if (!(e.dt >= 0) || e.dt > 10) return fail("dt out of range");
            } else if (j.contains("d")) {
                e.kind = K::Down;
                e.point = point(j["d"]);
            } else if (j.contains("u")) {
                e.kind = K::Up;
                e.point = point(j["u"]);
            } else if (j.contains("m")) {
                const Json& m = j["m"];
                if (!m.is_array() || m.size() < 2 || m.size() % 2) return fail("m: needs pairs of numbers");
                // The first pair is a position and the later ones are steps from the pair before,
                // one frame each. {"f":10,"m":[100,200,3,-2]} becomes a move to (100, 200) on
                // frame 10 and one to (103, 198) on frame 11.
                int x = m[0].get<int>(), y = m[1].get<int>();
                for (size_t i = 0; i < m.size(); i += 2) {
                    if (i) {
                        x += m[i].get<int>();
                        y += m[i + 1].get<int>();
                    }
                    ReplayEvent move;
                    move.frame = e.frame + long(i / 2);
                    move.kind = K::Move;
                    move.point = glm::vec2(float(x), float(y));
                    out.events.push_back(std::move(move));
                }
                // The line covers frames up to its last move, so the next line is checked against
                // that frame and not against the one the drag began on.
                lastFrame = out.events.back().frame;
                continue;
            } else if (j.contains("k") || j.contains("ku")) {
                e.kind = j.contains("k") ? K::KeyDown : K::KeyUp;
                if (!KeyFromName(j[e.kind == K::KeyDown ? "k" : "ku"].get<std::string>(), e.key))
                    return fail("unknown key");
            } else if (j.contains("t")) {
                e.kind = K::Text;
                e.text = j["t"].get<std::string>();
            } else if (j.contains("focus")) {
                e.kind = K::Focus;
                e.a = j["focus"].get<int>() ? 1 : 0;
            } else if (j.contains("screen")) {
                e.kind = K::Screen;
                e.a = j["screen"].at(0).get<int>();
                e.b = j["screen"].at(1).get<int>();
            } else if (j.contains("clock")) {
                e.kind = K::Clock;
                e.ticks = j["clock"].at(0).get<int64_t>();
                e.a = j["clock"].at(1).get<int>();
                e.uptimeMs = j["clock"].at(2).get<int64_t>();
            } else if (j.contains("quit")) {
                e.kind = K::Quit;
            } else if (j.contains("c")) {
                e.kind = K::Check;
                e.text = j["c"].get<std::string>();
                e.value = j.value("v", std::string());
            } else if (j.contains("truncated")) {
                // Only sets the flag: the marker is no event, so the player never sees it.
                out.truncated = true;
                continue;
            } else {
                return fail("unknown event");
            }
        } catch (const Json::exception& ex) {
            return fail(ex.what());
        }
        out.events.push_back(std::move(e));
    }
    if (!haveHeader) {
        number = 1;
        return fail("empty recording");
    }
    // Moves of one line run over later frames than the lines that follow it may start at.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    // Without an end line, as after a crash, the frame of the last event stands in for the length
    // of the run, or 0 when there are no events.
    if (!out.hasEnd) out.endFrames = out.events.empty() ? 0 : out.events.back().frame;
    return true;
}

// ---- recording ----

ReplayRecorder::~ReplayRecorder() {
    // Reached with the file open when Finish was not called; the file then has no end line and a
    // drag still being gathered is not written.
    if (_file) std::fclose(_file);
    // Unregisters only itself, so destroying some other recorder leaves the registered one in
    // place.
    if (g_recorder == this) g_recorder = nullptr;
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& h, long maxBytes, std::string& error) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write " + path;
        return false;
    }
    _path = path;
    _maxBytes = maxBytes;
    _line.reserve(512);
    _pathLine.reserve(kPathLineLimit + 64);
    nlohmann::ordered_json j;
    j["shelfmatch-replay"] = h.format;
    j["game"] = h.game;
    j["seed"] = h.seed;
    j["screen"] = {h.width, h.height};
    j["frameTime"] = h.frameTime;
    j["clock"]["utcTicks"] = h.utcTicks;
    j["clock"]["utcOffset"] = h.utcOffsetSeconds;
    j["clock"]["uptimeMs"] = h.uptimeMs;
    j["window"] = h.window;
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (auto& [k, v] : h.settings) settings[k] = v;
    j["settings"] = settings;
    j["store"] = StoreJson(h.store);
    const std::string text = j.dump() + "\n";
    Line(text.data(), text.size());
    // Frame time and screen size start from the header's values, so BeginFrame and AfterInput
    // write a line only when something departs from them.
    _dt = h.frameTime;
    _screenW = h.width;
    _screenH = h.height;
    if (_failed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void ReplayRecorder::Line(const char* text, size_t length) {
    if (!_file) return;
    // A limit of 0 or less means none. With a limit of 1000 and 990 bytes written, a 20-byte line
    // would reach 1010, so the marker goes out in its place and the file is closed. From then on
    // the null `_file` makes the event methods return at once.
    if (_maxBytes > 0 && _bytes + long(length) > _maxBytes) {
        // Bounded: the rest of the run goes unrecorded, and the file says so.
        char marker[64];
        int n = std::snprintf(marker, sizeof marker, "{\"f\":%ld,\"truncated\":true}\n", _frame);
        std::fwrite(marker, 1, size_t(n), _file);
        std::fclose(_file);
        _file = nullptr;
        return;
    }
    // A failed write does not stop the recording; it is remembered and reported by Open or Finish.
    if (std::fwrite(text, 1, length, _file) != length) _failed = true;
    _bytes += long(length);
}

void ReplayRecorder::StartLine() {
    _line.clear();
    _line += "{\"f\":";
    AppendInt(_frame);
}
void ReplayRecorder::Append(std::string_view s) {
    _line.append(s);
}
void ReplayRecorder::AppendInt(long long v) {
    // Large enough for the longest 64-bit value, which takes 20 characters with its sign. to_chars
    // adds no terminator, so the length comes from the returned pointer.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    _line.append(buf, r.ptr);
}
void ReplayRecorder::AppendFloat(float v) {
    // The shortest text that reads back as the same float. printf rather than to_chars: the browser
    // build's C++ library has no floating-point to_chars.
    char buf[32];
    int n = 0;
    // Nine significant digits are enough for any finite float, and fewer are used when they
    // suffice: 0.5 stops at one digit, while 1/60 needs eight and gives 0.016666668.
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    if (n > 0) _line.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}
void ReplayRecorder::AppendEscaped(std::string_view s) {
    _line += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            _line += '\\';
            _line += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            _line += buf;
        } else {
            _line += c;
        }
    }
    _line += '"';
}
void ReplayRecorder::EndLine() {
    _line += "}\n";
    Line(_line.data(), _line.size());
}

// Writes out the drag gathered so far. It has to run before another line is written: a drag begun
// on frame 10 that landed after a line for frame 16 would run backwards, and ReadReplay would
// refuse the file.
void ReplayRecorder::FlushPath() {
    if (!_pathOpen) return;
    _pathOpen = false;
    _pathLine += "]}\n";
    Line(_pathLine.data(), _pathLine.size());
}

void ReplayRecorder::BeginFrame(long frame, float dt) {
    if (!_file) return;
    // Hands the buffered lines to the system every 60 frames, so a crash loses roughly the last
    // second or so at 60 frames a second, plus a drag still open.
    if (frame % 60 == 0) std::fflush(_file);
    _frame = frame;
    // A frame time holds until the next such line, so a steady run writes none.
    if (dt != _dt) {
        FlushPath();
        _dt = dt;
        StartLine();
        Append(",\"dt\":");
        AppendFloat(dt);
        EndLine();
    }
}

void ReplayRecorder::AfterInput(int w, int h) {
    if (!_file || (w == _screenW && h == _screenH)) return;
    _screenW = w;
    _screenH = h;
    FlushPath();
    StartLine();
    Append(",\"screen\":[");
    AppendInt(w);
    Append(",");
    AppendInt(h);
    Append("]");
    EndLine();
}

void ReplayRecorder::Pointer(PointerPhase phase, glm::vec2 p) {
    if (!_file) return;
    // Rounded before the steps are taken, so the steps add up exactly and rounding errors do not
    // build up along a drag. A replayed point can be up to half a unit away from the original on
    // each axis.
    const int x = int(std::lround(p.x)), y = int(std::lround(p.y));
    if (phase == PointerPhase::Move) {
        char buf[32];
        // The reader gives each pair the next frame, so a pair may join the line only when its
        // frame directly follows the last one. A second move in the same frame, or a skipped
        // frame, starts a new line.
        if (_pathOpen && _frame == _pathLast + 1 && _pathLine.size() < kPathLineLimit) {
            int n = std::snprintf(buf, sizeof buf, ",%d,%d", x - _pathX, y - _pathY);
            _pathLine.append(buf, size_t(n));
        } else {
            FlushPath();
            int n = std::snprintf(buf, sizeof buf, "{\"f\":%ld,\"m\":[%d,%d", _frame, x, y);
            _pathLine.assign(buf, size_t(n));
            _pathOpen = true;
        }
        // Remembered for both branches: the next move needs this frame to know whether it may
        // continue the line, and this position to work out its step.
        _pathLast = _frame;
        _pathX = x;
        _pathY = y;
        return;
    }
    FlushPath();
    StartLine();
    Append(phase == PointerPhase::Down ? ",\"d\":[" : ",\"u\":[");
    AppendInt(x);
    Append(",");
    AppendInt(y);
    Append("]");
    EndLine();
}

void ReplayRecorder::KeyEvent(Key key, bool down) {
    if (!_file) return;
    FlushPath();
    StartLine();
    Append(down ? ",\"k\":\"" : ",\"ku\":\"");
    Append(KeyName(key));
    Append("\"");
    EndLine();
}

void ReplayRecorder::Text(std::string_view utf8) {
    if (!_file || utf8.empty()) return;
    FlushPath();
    StartLine();
    Append(",\"t\":");
    AppendEscaped(utf8);
    EndLine();
}

void ReplayRecorder::Focus(bool focused) {
    if (!_file) return;
    FlushPath();
    StartLine();
    Append(focused ? ",\"focus\":1" : ",\"focus\":0");
    EndLine();
    std::fflush(_file);  // the player may be leaving for good
}

void ReplayRecorder::Quit() {
    if (!_file) return;
    FlushPath();
    StartLine();
    Append(",\"quit\":1");
    EndLine();
}

void ReplayRecorder::Clock(int64_t utcTicks, int32_t offsetSeconds, int64_t uptimeMs) {
    if (!_file) return;
    FlushPath();
    StartLine();
    Append(",\"clock\":[");
    AppendInt(utcTicks);
    Append(",");
    AppendInt(offsetSeconds);
    Append(",");
    AppendInt(uptimeMs);
    Append("]");
    EndLine();
}

void ReplayRecorder::Checkpoint(std::string_view kind, std::string_view value) {
    if (!_file) return;
    FlushPath();
    StartLine();
    Append(",\"c\":");
    AppendEscaped(kind);
    Append(",\"v\":");
    AppendEscaped(value);
    EndLine();
}

bool ReplayRecorder::Finish(long frames, const std::vector<Prefs::Entry>& store) {
    // Also reached when the size limit closed the file earlier in the run; that counts as success
    // unless a write failed.
    if (!_file) return !_failed;
    FlushPath();
    nlohmann::ordered_json end;
    end["end"]["frames"] = frames;
    end["end"]["store"] = StoreJson(store);
    const std::string text = end.dump() + "\n";
    Line(text.data(), text.size());
    if (!_file) return false;  // the end did not fit the size limit
    // Closing writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    return !_failed;
}

// ---- playing back ----

ReplayPlayer::ReplayPlayer(ReplayLog log) : _log(std::move(log)) {
    using K = ReplayEvent::Kind;
    // Sorts the events into four lists of indices, each with its own cursor, so that frame times,
    // clock readings, input and checkpoints can be taken at different moments of a frame without
    // holding each other up. Within a list the order of the log is kept.
    for (size_t i = 0; i < _log.events.size(); ++i) {
        switch (_log.events[i].kind) {
            case K::Delta:
                _deltas.push_back(i);
                break;
            case K::Clock:
                _clocks.push_back(i);
                break;
            case K::Check:
                _checks.push_back(i);
                break;
            default:
                _input.push_back(i);
                break;
        }
    }
    // A header without a usable frame time falls back to 60 frames a second.
    _dt = _log.header.frameTime > 0 ? _log.header.frameTime : 1.0f / 60.0f;
}

float ReplayPlayer::DeltaFor(long frame) {
    // Takes in the changes up to this frame and then holds the last one. With 0.016 in the header
    // and a change to 0.033 on frame 5, frames 0 to 4 get 0.016 and later ones 0.033.
    while (_nextDelta < _deltas.size() && _log.events[_deltas[_nextDelta]].frame <= frame)
        _dt = _log.events[_deltas[_nextDelta++]].dt;
    return _dt;
}

void ReplayPlayer::DeliverInput(long frame, Runtime& runtime) {
    using K = ReplayEvent::Kind;
    // Hands over the frame's input in recorded order through the same entry points for pointer,
    // keys, text, focus, size and quit, so the game reacts as it would to live events.
    while (_nextInput < _input.size() && _log.events[_input[_nextInput]].frame <= frame) {
        const ReplayEvent& e = _log.events[_input[_nextInput++]];
        if (e.frame < frame) continue;  // frames before the first run frame (none in a recording)
        switch (e.kind) {
            case K::Down:
                Input::PushPointer(PointerPhase::Down, e.point);
                break;
            case K::Move:
                Input::PushPointer(PointerPhase::Move, e.point);
                break;
            case K::Up:
                Input::PushPointer(PointerPhase::Up, e.point);
                break;
            case K::KeyDown:
                Input::PushKey(e.key);
                break;
            case K::KeyUp:
                Input::PushKeyUp(e.key);
                break;
            case K::Text:
                Input::PushText(e.text);
                break;
            case K::Focus:
                runtime.OnFocusChanged(e.a != 0);
                break;
            case K::Screen:
                Screen::SetSize(e.a, e.b);
                break;
            case K::Quit:
                runtime.OnQuitRequested();
                break;
            default:
                break;
        }
    }
}

void ReplayPlayer::ApplyClocks(long frame) {
    // Unlike input, readings from earlier frames are applied and not skipped: each sets the clock
    // outright, so the latest one wins.
    while (_nextClock < _clocks.size() && _log.events[_clocks[_nextClock]].frame <= frame) {
        const ReplayEvent& e = _log.events[_clocks[_nextClock++]];
        // Only a simulated source can be set. With another kind the reading changes nothing here,
        // but it is still passed on to an open recorder.
        if (auto* sim = dynamic_cast<SimulatedClockSource*>(&Clocks::Source())) {
            sim->SetUtcNowTicks(e.ticks);
            sim->SetUtcOffsetSeconds(e.a);
            sim->SetUptimeMs(e.uptimeMs);
        }
        if (auto* recorder = Replay::Recorder())
            recorder->Clock(e.ticks, e.a, e.uptimeMs);  // recording again
    }
}

void ReplayPlayer::Differ(long frame, std::string what) {
    // The first difference is kept and later ones are ignored, because once the runs part, what
    // follows is mostly a consequence of it.
    if (_differs) return;
    _differs = true;
    _differFrame = frame;
    _difference = std::move(what);
    if (_stopAtDifference) Application::Quit(1);
}

// Checkpoints have to come in the recorded order with the same frame, kind and value. The cursor
// moves only on a full match; anything else is a difference, after which no more are compared.
void ReplayPlayer::Checkpoint(long frame, std::string_view kind, std::string_view value) {
    if (_differs) return;
    if (_nextCheck >= _checks.size()) {
        Differ(frame, "the replay reached " + std::string(kind) + " " + Quoted(value) +
                          ", which the recording does not have");
        return;
    }
    const ReplayEvent& e = _log.events[_checks[_nextCheck]];
    if (e.frame == frame && e.text == kind && e.value == value) {
        ++_nextCheck;
        return;
    }
    // Same place but another value: the message can set the two side by side. When the frame or
    // kind is off as well, the message below also names the frame the recording expected.
    if (e.frame == frame && e.text == kind) {
        Differ(frame,
               std::string(kind) + " differs: recorded " + Quoted(e.value) + ", replayed " + Quoted(value));
        return;
    }
    Differ(frame, "the replay reached " + std::string(kind) + " " + Quoted(value) + "; the recording has " +
                      e.text + " " + Quoted(e.value) + " at frame " + std::to_string(e.frame));
}

void ReplayPlayer::CheckMissed(long frame) {
    if (_differs || _nextCheck >= _checks.size()) return;
    const ReplayEvent& e = _log.events[_checks[_nextCheck]];
    // Checks of the given frame itself may still come, so only those of earlier frames count as
    // missed. The difference is dated to the frame where the check was due.
    if (e.frame < frame)
        Differ(e.frame,
               "the recording has " + e.text + " " + Quoted(e.value) + " here; the replay did not reach it");
}

void ReplayPlayer::Finish(long framesRun, const std::vector<Prefs::Entry>& store) {
    // With the largest frame number, a checkpoint still waiting counts as missed, so a replay that
    // stops early is caught here first.
    CheckMissed(LONG_MAX);
    if (_differs) return;
    if (framesRun != _log.endFrames) {
        // Dated to the shorter run, where the two part: 500 frames replayed against 480 recorded
        // is reported at frame 480.
        Differ(std::min(framesRun, _log.endFrames), "the replay ran " + std::to_string(framesRun) +
                                                        " frames, the recording " +
                                                        std::to_string(_log.endFrames));
        return;
    }
    if (!_log.storeAtEnd) return;
    auto find = [](const std::vector<Prefs::Entry>& list, const std::string& key) -> const Prefs::Entry* {
        for (auto& e : list)
            if (e.key == key) return &e;
        return nullptr;
    };
    auto same = [](const Prefs::Entry* a, const Prefs::Entry* b) {
        // Two absent entries are equal, and an absent one differs from a present one. This lets
        // "model" be checked even when neither store has it.
        if (!a || !b) return a == b;
        return a->kind == b->kind &&
               (a->kind == Prefs::Kind::Int ? a->intValue == b->intValue : a->textValue == b->textValue);
    };
    // The saved model first: it is what a player loses or keeps.
    std::vector<std::string> keys{"model"};
    // Keys from both sides are needed: the recorded ones reveal entries the replay lost, the
    // replayed ones entries it added. A key found in both is compared twice, which does no harm.
    for (auto& e : _log.endStore) keys.push_back(e.key);
    for (auto& e : store) keys.push_back(e.key);
    for (auto& key : keys) {
        const Prefs::Entry* recorded = find(_log.endStore, key);
        const Prefs::Entry* replayed = find(store, key);
        if (!same(recorded, replayed)) {
            Differ(framesRun, "at the end, stored " + key + " differs: recorded " + Shown(recorded) +
                                  ", replayed " + Shown(replayed));
            return;
        }
    }
}

// ---- the running game's recorder and player ----

ReplayRecorder* Replay::Recorder() {
    // Gives null for a recorder that is no longer open, so callers need only one test before
    // writing to it.
    return g_recorder && g_recorder->IsOpen() ? g_recorder : nullptr;
}
ReplayPlayer* Replay::Player() {
    return g_player;
}
void Replay::SetRecorder(ReplayRecorder* recorder) {
    g_recorder = recorder;
}
void Replay::SetPlayer(ReplayPlayer* player) {
    g_player = player;
}
bool Replay::Active() {
    return Recorder() || g_player;
}
long Replay::Frame() {
    return g_frame;
}
void Replay::SetFrame(long frame) {
    g_frame = frame;
}

// The recorder goes first, so when a replay is being recorded again, the checkpoint that differs
// is written before the player reports it and possibly asks the game to quit.
void Replay::Checkpoint(std::string_view kind, std::string_view value) {
    if (auto* r = Recorder()) r->Checkpoint(kind, value);
    if (g_player) g_player->Checkpoint(g_frame, kind, value);
}

}  // namespace Engine
