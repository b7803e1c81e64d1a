/*
 * Records a run to a file and plays a recording back to compare the results. The calls come in a
 * fixed order: Prepare rewrites the options before the runtime exists, Attach restores the
 * recorded state and opens a recorder once it does, and Finish closes both and settles the exit
 * code. Player and recorder can be active together, which records a replay again. This object owns
 * both, while Engine::Replay is merely told about them.
 */
#include "RunRecording.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Replay.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"

namespace App {

namespace fs = std::filesystem;

namespace {
// The settings that shape a run and so travel with its recording; the bot's and the tools' do not.
constexpr const char* kRecordedSettings[] = {"debug", "channel", "publisher-test", "scene"};
// Options a replay takes from its recording or drops, whatever its own command line says.
constexpr const char* kReplacedOptions[] = {
    "autoplay", "autoplay-move-time", "levels", "frames",  "frame-time",     "seed",
    "size",     "headless",           "debug",  "channel", "publisher-test", "scene"};

// Year first and fixed widths, so that sorting the names as text sorts them by time, which Rotate
// relies on.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}
}  // namespace

RunRecording::RunRecording() = default;

RunRecording::~RunRecording() {
    // Engine::Replay holds plain pointers to objects this class owns, so they are taken back
    // before the members are destroyed.
    Engine::Replay::SetPlayer(nullptr);
    Engine::Replay::SetRecorder(nullptr);
    // Set only when Prepare made the folder itself; a folder named with --data-dir is left in
    // place.
    if (!_tempDataDir.empty()) {
        std::error_code ec;
        fs::remove_all(_tempDataDir, ec);
    }
}

// Returns -1 to go on with the run, or an exit code to stop with. For a replay it edits `cl` in
// place, so it has to run before the options are put to use.
int RunRecording::Prepare(ParsedCommandLine& cl) {
    auto& v = cl.values;
    if (auto it = v.find("record"); it != v.end()) {
        _recordPath = it->second;
        _explicitRecord = true;
    }
    auto it = v.find("replay");
    if (it == v.end()) return -1;
    _replayPath = it->second;
    Engine::ReplayLog log;
    std::string error;
    if (!Engine::ReadReplay(_replayPath, log, error)) {
        std::fprintf(stderr, "shelfmatch: cannot replay: %s\n", error.c_str());
        return 1;
    }
    if (log.endFrames < 1) {
        std::fprintf(stderr, "shelfmatch: cannot replay %s: it holds no frames\n", _replayPath.c_str());
        return 1;
    }
    const auto& h = log.header;
    if (h.game != Engine::Application::version())
        std::printf("replay: recorded by shelfmatch %s, this is shelfmatch %s; the run may differ\n",
                    h.game.c_str(), Engine::Application::version().c_str());
    if (log.truncated)
        std::printf("replay: the recording stops at frame %ld (its size limit)\n", log.endFrames);
    if (!log.hasEnd) std::printf("replay: the recording has no results (the run did not finish)\n");

    const bool window = v.count("window") > 0;
    // Old values are erased first, because the seed, size, frame count and recorded settings are
    // then written under the same names. An option the recording does not mention, such as
    // "debug", thus stays off even if this command line asked for it.
    for (const char* k : kReplacedOptions) v.erase(k);
    if (!window) v["headless"] = "1";
    v["seed"] = std::to_string(h.seed);
    v["size"] = std::to_string(h.width) + "x" + std::to_string(h.height);
    v["frames"] = std::to_string(log.endFrames);
    for (auto& [key, value] : h.settings) v[key] = value;

    // The run plays in a folder of its own: a replay never touches the player's saves.
    if (auto dir = v.find("data-dir"); dir != v.end()) {
        std::error_code ec;
        // Attach empties the store in this folder before filling it from the recording, so a
        // folder that already holds one is refused here.
        if (fs::exists(fs::path(dir->second) / Engine::Prefs::kFileName, ec)) {
            std::fprintf(stderr, "shelfmatch: --replay needs an empty --data-dir; %s holds a store\n",
                         dir->second.c_str());
            return 1;
        }
    } else {
        std::string tmpl = (fs::temp_directory_path() / "shelfmatch-replay-XXXXXX").string();
        // mkdtemp writes the real name over the X letters in place, so `tmpl` holds the finished
        // path afterwards.
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "shelfmatch: cannot make a folder for the replay\n");
            return 1;
        }
        _tempDataDir = tmpl;
        v["data-dir"] = tmpl;
    }
    // The log is moved away here; `h` refers into it and must not be used past this line.
    _player = std::make_unique<Engine::ReplayPlayer>(std::move(log));
    // A plain replay has its answer at the first difference. When the replay is recorded again it
    // goes on, so that the new file covers the whole run.
    _player->SetStopAtDifference(!_explicitRecord);
    return -1;
}

// Makes room before a new recording is opened. The oldest files go until at most kKeptRecordings -
// 1 are left and their total plus one recording of full size fits kKeptFolderBytes; the new file
// is not there yet, so it is counted in advance in both tests.
void RunRecording::Rotate(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // names start with the UTC time: oldest first
    long total = 0;
    for (auto& f : files) total += long(fs::file_size(f, ec));
    size_t drop = 0;
    while (drop < files.size() && (files.size() - drop >= size_t(kKeptRecordings) ||
                                   total + kKeptRecordingBytes > kKeptFolderBytes)) {
        // The size has to be read before the file is removed.
        total -= long(fs::file_size(files[drop], ec));
        fs::remove(files[drop], ec);
        ++drop;
    }
}

// Returns false when the run must not start: the recorded store cannot be written, or a recording
// the player asked for cannot be opened. The data path has to be set before the call, as both the
// store and the kept recordings live under it.
bool RunRecording::Attach(Engine::Runtime& runtime, const ParsedCommandLine& cl) {
    if (_player) {
        const Engine::ReplayHeader& h = _player->Log().header;
        Engine::Prefs::Open(Engine::Application::persistentDataPath());
        Engine::Prefs::DeleteAll();
        for (auto& e : h.store) {
            if (e.kind == Engine::Prefs::Kind::Int)
                Engine::Prefs::SetInt(e.key, e.intValue);
            else
                Engine::Prefs::SetString(e.key, e.textValue);
        }
        if (!Engine::Prefs::Save()) {
            std::fprintf(stderr, "shelfmatch: cannot write the recorded store\n");
            return false;
        }
        // Only a simulated clock can be set to the recorded time; with another source the cast
        // gives null and the clock is left as it is.
        if (auto* sim = dynamic_cast<Engine::SimulatedClockSource*>(&Engine::Clocks::Source())) {
            sim->SetUtcNowTicks(h.utcTicks);
            sim->SetUtcOffsetSeconds(h.utcOffsetSeconds);
            sim->SetUptimeMs(h.uptimeMs);
        }
        Engine::Screen::SetSize(h.width, h.height);
        // Live input is switched off so that it cannot mix with the recorded events.
        runtime.backend().SetInputEnabled(false);
        Engine::Replay::SetPlayer(_player.get());
    }

    const bool headless = runtime.backend().IsHeadless();
    std::string path = _recordPath;
    if (path.empty() && !headless && !_player) {
        // Every windowed run keeps its recording, so a bug report can carry the run that met the fault.
        const fs::path folder = fs::path(Engine::Application::persistentDataPath()) / kKeptFolder;
        std::error_code ec;
        fs::create_directories(folder, ec);
        Rotate(folder.string());
        fs::path file = folder / (Stamp() + ".jsonl");
        // Two runs started within the same second would get the same name, so the second gets "-2"
        // before the extension, the next "-3".
        for (int n = 2; fs::exists(file, ec); ++n)
            file = folder / (Stamp() + "-" + std::to_string(n) + ".jsonl");
        path = file.string();
    }
    // Nothing to record: a headless run or a replay without --record.
    if (path.empty()) return true;

    // The header is filled after the replay block above, so a replay that is recorded again
    // describes the restored store, size and clock, not those this process started with.
    Engine::ReplayHeader h;
    h.game = Engine::Application::version();
    h.seed = Engine::Random::Seed();
    h.width = Engine::Screen::width();
    h.height = Engine::Screen::height();
    auto ft = cl.values.find("frame-time");
    // A replay takes the frame time from its recording, since Prepare has erased the option.
    // Otherwise --frame-time counts; without it a headless run uses 1/60 and a windowed run stores
    // 0.
    h.frameTime = _player    ? _player->Log().header.frameTime
                  : headless ? (ft != cl.values.end() ? std::stof(ft->second) : 1.0f / 60.0f)
                             : (ft != cl.values.end() ? std::stof(ft->second) : 0.0f);
    Engine::IClockSource& clock = Engine::Clocks::Source();
    h.utcTicks = clock.UtcNowTicks();
    h.utcOffsetSeconds = clock.UtcOffsetSeconds();
    h.uptimeMs = clock.TickCountMs();
    h.window = !headless;
    for (const char* k : kRecordedSettings)
        if (auto it = cl.values.find(k); it != cl.values.end()) h.settings.emplace_back(k, it->second);
    h.store = Engine::Prefs::Entries();

    _recorder = std::make_unique<Engine::ReplayRecorder>();
    std::string error;
    // The size limit applies to recordings kept on the game's own account; one asked for with
    // --record passes 0 instead.
    const long limit = _explicitRecord ? 0 : kKeptRecordingBytes;
    if (!_recorder->Open(path, h, limit, error)) {
        // A failed recording that nobody asked for is no reason to stop the game: it leaves a
        // warning in the log and the run goes on without a recorder.
        _recorder.reset();
        if (_explicitRecord) {
            std::fprintf(stderr, "shelfmatch: %s\n", error.c_str());
            return false;
        }
        Engine::EngineLog::Write(Engine::LogLevel::Warning, "run not recorded: " + error);
        return true;
    }
    Engine::Replay::SetRecorder(_recorder.get());
    return true;
}

// Takes the exit code of the run and returns the one to leave with. The store is read once, so the
// recorder and the player are given the same final state.
int RunRecording::Finish(Engine::Runtime& runtime, int code) {
    const auto store = Engine::Prefs::Entries();
    if (_recorder) {
        const bool written = _recorder->Finish(runtime.frames(), store);
        Engine::Replay::SetRecorder(nullptr);
        if (!written) {
            if (_explicitRecord) {
                std::fprintf(stderr, "shelfmatch: cannot write the recording %s\n", _recordPath.c_str());
                // An error code the run already has is kept; only a 0 becomes 1.
                code = code ? code : 1;
            } else {
                Engine::EngineLog::Write(Engine::LogLevel::Warning, "the run's recording is incomplete");
            }
        }
    }
    if (!_player) return code;
    _player->Finish(runtime.frames(), store);
    Engine::Replay::SetPlayer(nullptr);
    if (_player->Differs()) {
        std::printf("replay: differs at frame %ld: %s\n", _player->DifferingFrame(),
                    _player->Difference().c_str());
        const std::string& recordedBy = _player->Log().header.game;
        if (recordedBy != Engine::Application::version())
            std::printf("replay: (recorded by shelfmatch %s, this is shelfmatch %s)\n", recordedBy.c_str(),
                        Engine::Application::version().c_str());
    } else {
        std::printf("replay: matches\n");
    }
    if (_explicitRecord) {
        std::printf("replay: recorded again to %s\n", _recordPath.c_str());
        // When the replay is recorded again, a difference is printed but the run's own code is
        // returned. Without --record the comparison alone decides: 1 if it differs, 0 if it
        // matches.
        return code;
    }
    return _player->Differs() ? 1 : 0;
}

}  // namespace App
