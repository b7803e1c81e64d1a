// Recordings written and read back by the engine's recorder and player, without the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Input.h"
#include "engine/platform/Replay.h"
#include "engine/platform/Runtime.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// Each test gets a fresh temporary folder from this fixture. Tests that register a recorder or
// player hand the engine raw pointers to their own locals, so the fixture clears both afterwards.
class ReplayFiles : public ::testing::Test {
protected:
    // A failed ASSERT returns from its function early and can skip the unregistering at the end,
    // so clearing here keeps a pointer to a destroyed recorder or player from reaching the next
    // test.
    void TearDown() override {
        Replay::SetRecorder(nullptr);
        Replay::SetPlayer(nullptr);
    }
    // The stream is a temporary, so it is closed and flushed at the end of its statement, before
    // the path is handed to a reader. Writing the same name again replaces the earlier text.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = _dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // The store holds one text and one integer entry, so both kinds go through the file. The frame
    // time of 1/60 matters too: frames begun with that same duration need no Delta event.
    static ReplayHeader Header() {
        ReplayHeader h;
        h.game = "9.9.9";
        h.seed = 7;
        h.width = 1080;
        h.height = 2340;
        h.frameTime = 1.0f / 60.0f;
        h.utcTicks = 638'000'000'000'000'000LL;
        h.store = {{"model", Prefs::Kind::Text, 0, "{\"Level\":2}"}, {"music", Prefs::Kind::Int, 1, ""}};
        return h;
    }
    TestSupport::TempFolder _folder{"replay-test"};
    // Initialised from _folder, so it must stay declared after it.
    const std::string _dir = _folder.path;
};

const std::string kHeader = R"({"shelfmatch-replay":1,"game":"1","seed":1,"screen":[10,20],"frameTime":0.5,)"
                            R"("clock":{"utcTicks":1,"utcOffset":0,"uptimeMs":0},"store":{}})";

// Writes one event of each kind through the recorder, reads the file back and compares the list in
// order. The inner block ends the recorder's life before the file is read.
TEST_F(ReplayFiles, EveryEventReadsBackAtItsFrameInItsOrder) {
    const std::string path = _dir + "/run.jsonl";
    std::string error;
    {
        ReplayRecorder r;
        ASSERT_TRUE(r.Open(path, Header(), 0, error)) << error;
        r.BeginFrame(1, 1.0f / 60.0f);
        r.Pointer(PointerPhase::Down, {100, 200});
        r.BeginFrame(2, 1.0f / 60.0f);
        r.Pointer(PointerPhase::Move, {103, 190});
        // The duration changes from 1/60 here, which is what puts a Delta event in front of this
        // frame's moves. Frames 4 and 6 keep 0.0173 and so add none.
        r.BeginFrame(3, 0.0173f);
        r.Pointer(PointerPhase::Move, {110, 180});
        r.Pointer(PointerPhase::Move, {111, 179});  // a second move in one frame
        r.BeginFrame(4, 0.0173f);
        r.Pointer(PointerPhase::Move, {120, 170});
        r.BeginFrame(6, 0.0173f);  // a frame without input between moves
        r.Pointer(PointerPhase::Move, {121, 171});
        r.Pointer(PointerPhase::Up, {121, 171});
        r.KeyEvent(Key::Escape, true);
        r.KeyEvent(Key::Escape, false);
        // The quote, backslash and newline have to be escaped for the event to stay on one line of
        // the file, and the last character is outside ASCII.
        r.Text("a\"\\\n中");
        r.Focus(false);
        r.AfterInput(800, 600);
        r.Clock(5, 3600, 42);
        r.Checkpoint("level-won", "level 1 \"x\"");
        r.Quit();
        ASSERT_TRUE(r.Finish(6, {{"model", Prefs::Kind::Text, 0, "{}"}}));
    }
    ReplayLog log;
    ASSERT_TRUE(ReadReplay(path, log, error)) << error;
    EXPECT_EQ(log.header.game, "9.9.9");
    EXPECT_EQ(log.header.frameTime, 1.0f / 60.0f);
    ASSERT_EQ(log.header.store.size(), 2u);
    EXPECT_EQ(log.header.store[0].textValue, "{\"Level\":2}");
    EXPECT_EQ(log.header.store[1].intValue, 1);
    using K = ReplayEvent::Kind;
    // The expected events in file order. The x and y values count only for Down, Move and Up; the
    // zeros in the other rows are filler that the loop below does not compare.
    struct Want {
        long frame;
        K kind;
        float x, y;
    } want[] = {
        {1, K::Down, 100, 200}, {2, K::Move, 103, 190}, {3, K::Delta, 0, 0},    {3, K::Move, 110, 180},
        {3, K::Move, 111, 179}, {4, K::Move, 120, 170}, {6, K::Move, 121, 171}, {6, K::Up, 121, 171},
        {6, K::KeyDown, 0, 0},  {6, K::KeyUp, 0, 0},    {6, K::Text, 0, 0},     {6, K::Focus, 0, 0},
        {6, K::Screen, 0, 0},   {6, K::Clock, 0, 0},    {6, K::Check, 0, 0},    {6, K::Quit, 0, 0}};
    // Has to stop the test on a mismatch, since the loop and the fixed indexes below would
    // otherwise read past the end of the list.
    ASSERT_EQ(log.events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.events[i].frame, want[i].frame);
        EXPECT_EQ(log.events[i].kind, want[i].kind);
        if (want[i].kind == K::Down || want[i].kind == K::Move || want[i].kind == K::Up)
            EXPECT_EQ(log.events[i].point, glm::vec2(want[i].x, want[i].y));
    }
    // The fixed indexes follow the table above: 2 is the Delta, 8 the KeyDown, 10 the Text, 12 the
    // Screen, 13 the Clock and 14 the Check. Adding an event earlier in the recording shifts them.
    EXPECT_EQ(log.events[2].dt, 0.0173f);
    EXPECT_EQ(log.events[8].key, Key::Escape);
    EXPECT_EQ(log.events[10].text, "a\"\\\n中");
    EXPECT_EQ(log.events[12].a, 800);
    EXPECT_EQ(log.events[13].ticks, 5);
    EXPECT_EQ(log.events[13].uptimeMs, 42);
    EXPECT_EQ(log.events[14].value, "level 1 \"x\"");
    EXPECT_TRUE(log.hasEnd);
    EXPECT_EQ(log.endFrames, 6);
}

// Compares with exact equality, since a duration that came back even slightly rounded would make a
// replay drift from its recording. The fixed seed repeats the same sequence of values from run to
// run.
TEST_F(ReplayFiles, FrameDurationsReadBackAsTheSameFloats) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> range(0.0f, 0.25f);
    const std::string path = _dir + "/dt.jsonl";
    std::vector<float> written;
    std::string error;
    {
        ReplayRecorder r;
        ASSERT_TRUE(r.Open(path, Header(), 0, error));
        for (long f = 1; f <= 2000; ++f) {
            written.push_back(range(random));
            r.BeginFrame(f, written.back());
        }
        ASSERT_TRUE(r.Finish(2000, {}));
    }
    ReplayLog log;
    ASSERT_TRUE(ReadReplay(path, log, error)) << error;
    // The log is moved into the player, so it must not be read after this.
    ReplayPlayer player(std::move(log));
    // Frames count from 1 and the vector from 0, so frame 1 is checked against written[0] and
    // frame 2000 against written[1999].
    for (long f = 1; f <= 2000; ++f) ASSERT_EQ(player.DeltaFor(f), written[size_t(f - 1)]) << "frame " << f;
}

TEST_F(ReplayFiles, ABadRecordingNamesItsLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"empty", "", ":1: empty recording"},
        {"not json", "hello\n", ":1: not a JSON object"},
        {"not ours", "{\"a\":1}\n", ":1: not a shelfmatch recording"},
        {"newer",
         R"({"shelfmatch-replay":2})"
         "\n",
         "recording format 2; this game reads format 1"},
        {"header field",
         R"({"shelfmatch-replay":1,"game":"1"})"
         "\n",
         ":1: header:"},
        {"frames back", kHeader + "\n{\"f\":5,\"quit\":1}\n{\"f\":4,\"quit\":1}\n",
         ":3: frame 4 comes after frame 5"},
        {"no frame", kHeader + "\n{\"quit\":1}\n", ":2: event without a frame"},
        {"unknown event", kHeader + "\n{\"f\":1,\"jump\":1}\n", ":2: unknown event"},
        {"odd path", kHeader + "\n{\"f\":1,\"m\":[1,2,3]}\n", ":2: m: needs pairs"},
        {"bad key", kHeader + "\n{\"f\":1,\"k\":\"F13\"}\n", ":2: unknown key"},
        {"after end", kHeader + "\n{\"end\":{\"frames\":1}}\n{\"f\":1,\"quit\":1}\n",
         ":3: line after the end"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and error are new for each case, so a message left by an earlier case cannot
        // satisfy a later one. The file itself is reused and overwritten.
        ReplayLog log;
        std::string error;
        EXPECT_FALSE(ReadReplay(Write("bad.jsonl", c.text), log, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Builds a finished recording in memory, without a file. The given checkpoints all carry the name
// "merge", and the end store is fixed at Cash 5 and a model at level 3. Checks are stored in the
// order given, so callers pass them by rising frame.
ReplayLog WithChecks(std::vector<std::pair<long, std::string>> checks, long frames) {
    ReplayLog log;
    log.header.frameTime = 0.5f;
    for (auto& [frame, value] : checks) {
        ReplayEvent e;
        e.frame = frame;
        e.kind = ReplayEvent::Kind::Check;
        e.text = "merge";
        e.value = value;
        log.events.push_back(e);
    }
    log.hasEnd = true;
    log.endFrames = frames;
    log.storeAtEnd = true;
    log.endStore = {{"Cash", Prefs::Kind::Int, 5, ""}, {"model", Prefs::Kind::Text, 0, "{\"Level\":3}"}};
    return log;
}

// Replays each case against the same recording: "a" at frame 10, "b" at frame 20, 30 frames in
// all. An early or extra checkpoint is reported at the frame where it was replayed, a late one at
// the frame where it was recorded.
TEST(ReplayPlayerTest, TheFirstDifferenceNamesItsFrameAndWhatDiffers) {
    // Must equal the end store set in WithChecks, or the cases meant to differ in their
    // checkpoints alone would differ in the store as well.
    const std::vector<Prefs::Entry> sameStore = {{"Cash", Prefs::Kind::Int, 5, ""},
                                                 {"model", Prefs::Kind::Text, 0, "{\"Level\":3}"}};
    struct Step {
        long frame;
        const char* value;
    };
    struct Case {
        const char* name;
        std::vector<Step> replayed;
        std::vector<Prefs::Entry> store;
        long framesRun;
        long differFrame;  // 0: matches
        const char* what;
    } cases[] = {
        {"same", {{10, "a"}, {20, "b"}}, sameStore, 30, 0, ""},
        {"value", {{10, "a"}, {20, "c"}}, sameStore, 30, 20, "merge differs: recorded \"b\", replayed \"c\""},
        {"early", {{10, "a"}, {15, "b"}}, sameStore, 30, 15, "the recording has merge \"b\" at frame 20"},
        {"late", {{10, "a"}, {25, "b"}}, sameStore, 30, 20, "the replay did not reach it"},
        {"extra", {{10, "a"}, {20, "b"}, {22, "d"}}, sameStore, 30, 22, "which the recording does not have"},
        {"model",
         {{10, "a"}, {20, "b"}},
         {{"Cash", Prefs::Kind::Int, 5, ""}, {"model", Prefs::Kind::Text, 0, "{\"Level\":4}"}},
         30,
         30,
         "stored model differs: recorded \"{\\\"Level\\\":3}\", replayed \"{\\\"Level\\\":4}\""},
        {"key gone",
         {{10, "a"}, {20, "b"}},
         {{"model", Prefs::Kind::Text, 0, "{\"Level\":3}"}},
         30,
         30,
         "stored Cash differs: recorded 5, replayed (absent)"},
        {"short run",
         {{10, "a"}, {20, "b"}},
         sameStore,
         25,
         25,
         "the replay ran 25 frames, the recording 30"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayPlayer player(WithChecks({{10, "a"}, {20, "b"}}, 30));
        size_t next = 0;
        for (long f = 1; f <= c.framesRun; ++f) {
            // Runs before the frame's own checkpoints, so a check recorded for frame f must not
            // count as missed yet. In "late", frame 20 passes without "b", so the difference names
            // frame 20 although "b" is replayed at 25.
            player.CheckMissed(f);
            // Steps must be listed by rising frame: one placed out of order would never match f
            // again and would hold back those after it.
            while (next < c.replayed.size() && c.replayed[next].frame == f)
                player.Checkpoint(f, "merge", c.replayed[next++].value);
        }
        // Brings out the differences that no checkpoint shows: the run's length and the stored
        // values. They are reported at the last frame run, so "short run" gives 25 and "model"
        // gives 30.
        player.Finish(c.framesRun, c.store);
        EXPECT_EQ(player.Differs(), c.differFrame != 0) << player.Difference();
        if (!c.differFrame) continue;
        EXPECT_EQ(player.DifferingFrame(), c.differFrame);
        EXPECT_NE(player.Difference().find(c.what), std::string::npos) << player.Difference();
    }
}

// The runtime stamps input with its frame on the way in and feeds it back at the same frame.
TEST_F(ReplayFiles, TheRuntimeRecordsInputByFrameAndPlaysItBack) {
    const std::string path = _dir + "/runtime.jsonl";
    std::string error;
    std::vector<std::pair<long, PointerEvent>> seen;
    // Runs eight frames on a new runtime, either recording scripted input or replaying the file
    // with no input from the backend. An ASSERT in here leaves the lambda but not the test, so the
    // size checks after each run are still needed.
    auto run = [&](bool replaying) {
        seen.clear();
        auto backend = std::make_unique<HeadlessBackend>();
        // Taken before the backend is moved into the runtime, which owns it from then on. The
        // pointer is how the script reaches it afterwards.
        HeadlessBackend* headless = backend.get();
        Runtime runtime(std::move(backend));
        ReplayRecorder recorder;
        // Declared outside the branch so that the player outlives the loop, while the engine holds
        // a raw pointer to it.
        std::unique_ptr<ReplayPlayer> player;
        if (replaying) {
            ReplayLog log;
            ASSERT_TRUE(ReadReplay(path, log, error)) << error;
            player = std::make_unique<ReplayPlayer>(std::move(log));
            Replay::SetPlayer(player.get());
        } else {
            ASSERT_TRUE(recorder.Open(path, Header(), 0, error));
            Replay::SetRecorder(&recorder);
        }
        for (long f = 1; f <= 8; ++f) {
            // Input is given to the backend before the step that should consume it, so this press
            // belongs to frame 2. Frames 4 and 6 to 8 get none, which leaves gaps the replay has
            // to reproduce.
            if (!replaying && f == 2) headless->Press({10.4f, 20.6f});
            if (!replaying && f == 3) headless->Drag({30, 40});
            if (!replaying && f == 5) headless->Release({31, 41});
            runtime.Step(1.0f / 60.0f);
            for (auto& e : Input::PointerEvents()) seen.push_back({runtime.frames(), e});
        }
        if (!replaying) ASSERT_TRUE(recorder.Finish(runtime.frames(), {}));
        // Both locals are destroyed when the lambda returns, so the engine's pointers to them are
        // cleared first.
        Replay::SetRecorder(nullptr);
        Replay::SetPlayer(nullptr);
    };
    run(false);
    // A copy, because the second run clears and refills seen.
    auto recorded = seen;
    ASSERT_EQ(recorded.size(), 3u);
    // The press at (10.4, 20.6) is rounded to the nearest pixel rather than cut off: 10.4 goes
    // down to 10 and 20.6 up to 21. The live run already sees the rounded point, so it can match
    // the replay exactly.
    EXPECT_EQ(recorded[0].second.position, glm::vec2(10, 21));  // whole pixels while recording
    run(true);
    ASSERT_EQ(seen.size(), recorded.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, recorded[i].first);
        EXPECT_EQ(seen[i].second.phase, recorded[i].second.phase);
        EXPECT_EQ(seen[i].second.position, recorded[i].second.position);
    }
}

}  // namespace
