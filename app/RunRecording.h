#pragma once
#include <memory>
#include <string>

#include "CommandLine.h"
#include "engine/Fwd.h"

namespace App {

// --record FILE, --replay FILE and the recordings a windowed run keeps in the data folder
// (docs/replay-format.md). main calls the three steps in order.
class RunRecording {
public:
    static constexpr int kKeptRecordings = 5;
    static constexpr long kKeptRecordingBytes = 4L << 20;  // one kept recording stops growing here
    static constexpr long kKeptFolderBytes = 16L << 20;    // the kept recordings together
    static constexpr const char* kKeptFolder = "replays";

    RunRecording();
    ~RunRecording();

    // Before the data folder and the backend are set up. A replay reads its recording and rewrites the
    // options from it (seed, screen size, settings, headless unless --window, a fresh data folder).
    // Returns -1 to go on, else the exit status (the recording could not be read).
    int Prepare(ParsedCommandLine& cl);
    // Once the runtime exists, before the first scene loads: a replay puts the recorded store and clocks
    // in place; a recording writes its header. False (after printing why) ends the run with status 1.
    bool Attach(Engine::Runtime& runtime, const ParsedCommandLine& cl);
    // After the last frame: writes the recording's end, or compares the replay's results and prints
    // "replay: matches" or the first difference. Returns the exit status.
    int Finish(Engine::Runtime& runtime, int code);

    // Keeps the newest recordings of `folder` within the limits above, making room for one more.
    static void Rotate(const std::string& folder);

private:
    std::unique_ptr<Engine::ReplayPlayer> _player;
    std::unique_ptr<Engine::ReplayRecorder> _recorder;
    std::string _replayPath, _recordPath;
    bool _explicitRecord = false;
    std::string _tempDataDir;  // made for a replay, removed after it
};

}  // namespace App
