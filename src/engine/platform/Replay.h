#pragma once
#include <cstdint>
#include <cstdio>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"

namespace Engine {

// Recordings of whole runs (docs/replay-format.md): everything that reaches the game from outside --
// pointer, key and text input at the engine's input layer, focus, quit, screen size, each frame's
// duration and the clocks -- stamped with the frame it arrived in, plus what the run produced
// (checkpoints the game reports, the preferences store at the end). Played back on any backend, a
// recording drives the same frames with the same input, and the checkpoints tell where a run departs.

// What a recording says about the run before its first frame.
struct ReplayHeader {
    static constexpr int kFormat = 1;
    int format = kFormat;
    std::string game;  // version that recorded it
    uint32_t seed = 0;
    int width = 0, height = 0;
    float frameTime = 0;  // the first frame's duration (every later change is a "dt" line)
    int64_t utcTicks = 0;
    int32_t utcOffsetSeconds = 0;
    int64_t uptimeMs = 0;
    bool window = false;                                        // recorded from a window (informational)
    std::vector<std::pair<std::string, std::string>> settings;  // deployment settings that shape the run
    std::vector<Prefs::Entry> store;                            // the preferences store at start
};

struct ReplayEvent {
    enum class Kind { Delta, Down, Move, Up, KeyDown, KeyUp, Text, Focus, Screen, Clock, Quit, Check };
    long frame = 0;
    Kind kind = Kind::Move;
    float dt = 0;
    glm::vec2 point{0.0f};
    Key key = Key::Unknown;
    int a = 0, b = 0;      // focus (a), screen size (a, b), zone offset (a)
    int64_t ticks = 0;     // clock: UTC ticks
    int64_t uptimeMs = 0;  // clock
    std::string text;      // typed text; checkpoint kind
    std::string value;     // checkpoint value
};

struct ReplayLog {
    ReplayHeader header;
    std::vector<ReplayEvent> events;  // by frame, in arrival order within a frame
    bool hasEnd = false;              // the run finished and wrote its results
    long endFrames = 0;               // frames the run lasted (the last event's frame without an end)
    bool truncated = false;           // the recorder stopped at its size limit
    bool storeAtEnd = false;          // the end line carries the store
    std::vector<Prefs::Entry> endStore;
};

// Reads a recording. False with one line naming the line number and what is wrong.
bool ReadReplay(const std::string& path, ReplayLog& out, std::string& error);
const char* KeyName(Key key);
bool KeyFromName(std::string_view name, Key& key);

// Writes a recording while the run goes on. Lines are buffered and flushed about once a second, so a
// crash loses at most the last second; the size limit ends the recording (not the run) with a marker.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool Open(const std::string& path, const ReplayHeader& header, long maxBytes, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    const std::string& Path() const { return _path; }
    long BytesWritten() const { return _bytes; }

    void BeginFrame(long frame, float dt);
    void AfterInput(int screenWidth, int screenHeight);
    void Pointer(PointerPhase phase, glm::vec2 point);
    void KeyEvent(Key key, bool down);
    void Text(std::string_view utf8);
    void Focus(bool focused);
    void Quit();
    void Clock(int64_t utcTicks, int32_t offsetSeconds, int64_t uptimeMs);
    void Checkpoint(std::string_view kind, std::string_view value);
    // Writes the end line (frames run, the store) and closes the file. False when writing failed.
    bool Finish(long frames, const std::vector<Prefs::Entry>& store);

private:
    void Line(const char* text, size_t length);
    void FlushPath();
    void StartLine();
    void Append(std::string_view s);
    void AppendEscaped(std::string_view s);
    void AppendInt(long long v);
    void AppendFloat(float v);
    void EndLine();

    std::FILE* _file = nullptr;
    std::string _path;
    long _maxBytes = 0;
    long _bytes = 0;
    long _frame = 0;
    float _dt = 0;
    int _screenW = 0, _screenH = 0;
    bool _failed = false;
    // The pointer moves of consecutive frames, one per frame, share one line: first point, then offsets.
    bool _pathOpen = false;
    long _pathLast = 0;
    int _pathX = 0, _pathY = 0;
    std::string _pathLine;
    std::string _line;  // the line being written (capacity kept)
};

// Plays a recording back: the frame durations, the input of each frame and the clocks, and compares the
// checkpoints the game reports with the recorded ones. The first difference is kept; later ones are not
// looked at (one departure makes the rest differ too).
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayLog log);

    const ReplayLog& Log() const { return _log; }
    // Duration of `frame` (the last recorded change at or before it).
    float DeltaFor(long frame);
    // Pushes the input, focus, quit and screen-size events of `frame`.
    void DeliverInput(long frame, Runtime& runtime);
    // Sets the simulated clocks where the recording resynchronised them in `frame`.
    void ApplyClocks(long frame);
    void Checkpoint(long frame, std::string_view kind, std::string_view value);
    // Called when `frame` begins: a recorded checkpoint of an earlier frame that did not happen is a
    // difference.
    void CheckMissed(long frame);
    // After the last frame: unplayed checkpoints and the store are compared.
    void Finish(long framesRun, const std::vector<Prefs::Entry>& store);

    // Ends the run (Application::Quit) at the first difference; off when re-recording.
    void SetStopAtDifference(bool stop) { _stopAtDifference = stop; }
    bool Differs() const { return _differs; }
    long DifferingFrame() const { return _differFrame; }
    const std::string& Difference() const { return _difference; }

private:
    void Differ(long frame, std::string what);

    ReplayLog _log;
    std::vector<size_t> _input, _clocks, _deltas, _checks;  // indices into _log.events by kind
    size_t _nextInput = 0, _nextClock = 0, _nextDelta = 0, _nextCheck = 0;
    float _dt = 0;
    bool _stopAtDifference = false;
    bool _differs = false;
    long _differFrame = 0;
    std::string _difference;
};

// The recorder and the player of the running game (either, both when re-recording, or none).
class Replay {
public:
    static ReplayRecorder* Recorder();
    static ReplayPlayer* Player();
    static void SetRecorder(ReplayRecorder* recorder);
    static void SetPlayer(ReplayPlayer* player);
    // True while a recorder or player listens; the game builds checkpoint values only then.
    static bool Active();
    // A result of the run the replay must reproduce at the same frame ("level-won", "merge"...).
    static void Checkpoint(std::string_view kind, std::string_view value);
    // The frame being run (0 before the first).
    static long Frame();
    static void SetFrame(long frame);
};

}  // namespace Engine
