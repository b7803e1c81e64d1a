// "shelfmatch balance ...": plays every level of a range for a number of seeds, headless, with the bot
// following the solver's plan at a given pace, on all cores (one worker process each), and writes the
// report: balance.csv (one row per level), runs.csv (one row per game) and the charts.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CompositionRoot.h"
#include "bot/PlayMovesBehaviour.h"
#include "core/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataLocation.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/Domain/GameModel.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// Plays a grid of games, one per level and seed, and turns the results into CSV tables and charts.
// RunBalance reads the arguments, forks the workers and gives each a fixed share of the job list.
// A worker runs PlayOne for each of its jobs and sends the result back through its own pipe as one
// line of text, made by Encode and read by Decode. The parent collects the lines with poll, waits
// for the workers, sorts the runs and hands them to WriteReport, then DrawCharts. Workers share no
// memory with the parent after the fork, so results travel through the pipes alone.
constexpr const char* kUsage =
    "usage: shelfmatch balance [--levels A-B] [--seeds N] [--move-time S] [--out DIR] [--jobs N]\n"
    "  plays levels A..B (default 1-44) for N seeds each (default 20) with the bot at S seconds per\n"
    "  move (default 2), on N worker processes (default: every core), and writes DIR/balance.csv,\n"
    "  DIR/runs.csv and the charts (default DIR: balance-report)";

// The defaults here are repeated by hand in kUsage, so a change to one needs the same change in
// the other.
struct Settings {
    int firstLevel = 1, lastLevel = 44;
    int seeds = 20;
    float moveTime = 2.0f;
    std::string out = "balance-report";
    // 0 means one worker per core. The parser accepts no value below 1, so 0 can only mean that
    // --jobs was not given.
    int jobs = 0;
    bool charts = true;
};

struct Job {
    int level;
    unsigned seed;
};

// One game, as the worker reports it.
struct Run {
    int level = 0;
    unsigned seed = 0;
    Game::Bot::PlayMovesBehaviour::LevelReport report;
    int redeals = 0;
    bool ok = false;  // the game ran to a level end
};

// Returns 2, the exit status for a bad call, so that callers can print the message and leave in
// one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "shelfmatch: balance: %s\n%s\n", problem.c_str(), kUsage);
    return 2;
}

// Accepts a whole decimal number from min to 1000000 and leaves `out` untouched on failure. Empty
// text needs its own test, because strtol stops at once there and *end is already the closing
// zero.
bool ParseInt(const std::string& text, int& out, int min) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno == ERANGE || v < min || v > 1000000) return false;
    out = int(v);
    return true;
}

// The kinds of goods a player who took every reward has unlocked by `level`: one per level won.
std::vector<int> EarnedKinds(int level) {
    // Level 1 gives an empty list, as nothing has been won yet; level 3 gives 8 and 9.
    std::vector<int> kinds;
    constexpr int kFirstReward = 8;  // the default goods are IDs 0-7
    for (int i = 0; i < level - 1; ++i) kinds.push_back(kFirstReward + i);
    return kinds;
}

// Plays one game from a fresh store to its end and returns what the bot reported. The engine's
// state is global to the process, so games in one worker run strictly one after another, and each
// call sets up and takes down everything the next one would otherwise inherit.
Run PlayOne(const Job& job, float moveTime, const std::string& dataDir) {
    Run run;
    run.level = job.level;
    run.seed = job.seed;
    std::error_code ec;
    // The folder is emptied first, so that a save left by the worker's previous game cannot shape
    // this one.
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    Engine::Application::SetPersistentDataPath(dataDir);
    // The bot ends each game by quitting, so the request left over from the previous game in this
    // process has to be cleared before the next run.
    Engine::Application::ResetQuit();
    Engine::Application::SetSetting("headless", "1");
    Engine::Application::SetSetting("autoplay", "1");
    Engine::Application::SetSetting("autoplay-move-time", std::to_string(moveTime));
    Engine::Application::SetSetting("levels", "1");
    Engine::Prefs::Open(dataDir);
    Game::Domain::GameModel model;
    model.Level = job.level;
    model.GoodsPurchased = EarnedKinds(job.level);
    // The made-up save must be in the store before the runtime starts: it puts the game on the
    // wanted level with the goods a player would own by then.
    Engine::Prefs::SetString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
    Engine::Prefs::Save();
    // Seeded after the set-up and just before the runtime is built, so that the job's seed decides
    // the random numbers the game draws.
    Engine::Random::InitState(job.seed);

    int redeals = 0;
    // Deals that were thrown away are counted from the log text. The wording ", dealt again" is
    // thus a contract with the code that logs it: change it there and this count stays at 0.
    const int sink = Engine::EngineLog::AddSink([&](Engine::LogLevel, std::string_view text) {
        redeals += text.find(", dealt again") != std::string_view::npos;
    });
    {
        // The inner block destroys the runtime before the resources are unloaded and the store is
        // closed below.
        Engine::Runtime runtime(
            std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessBackend::Options{}));
        Engine::SceneManager::LoadScene("Gameplay");
        Engine::SceneManager::ApplyPendingLoad();
        constexpr float kFrame = 1.0f / 60.0f;
        // The frame count is a ceiling of about 216000 frames, one simulated hour at 60 per
        // second, so a game that never reaches its end cannot hold the worker for good.
        runtime.Run(long(3600 / kFrame), kFrame);  // the bot quits at the level's end screen
        Engine::SceneManager::UnloadAll();
    }
    Engine::Resources::UnloadAll();
    Engine::Prefs::Close();
    // The sink holds a reference to the local `redeals`, so it must be gone before this function
    // returns.
    Engine::EngineLog::RemoveSink(sink);
    const auto& report = Game::Bot::PlayMovesBehaviour::LastReport();
    run.ok = report.level == job.level;
    run.report = report;
    run.redeals = redeals;
    return run;
}

// The field order is a contract with Decode: a field added here must be added there at the same
// place. The closing newline marks the end of a record for the parent, so no field may contain
// one.
std::string Encode(const Run& r) {
    const auto& p = r.report;
    std::ostringstream line;
    line << "RUN " << r.level << ' ' << r.seed << ' ' << r.ok << ' ' << p.won << ' ' << p.stars << ' '
         << p.secondsLeft << ' ' << p.clock << ' ' << p.moves << ' ' << p.fewest << ' ' << p.fewestProven
         << ' ' << p.solveSeconds << ' ' << r.redeals << ' ' << p.shelves << ' ' << p.goods << ' '
         << p.firstMoves << ' ' << p.deadFirstMoves << '\n';
    return line.str();
}

bool Decode(const std::string& text, Run& r) {
    std::istringstream in(text);
    std::string tag;
    auto& p = r.report;
    in >> tag >> r.level >> r.seed >> r.ok >> p.won >> p.stars >> p.secondsLeft >> p.clock >> p.moves >>
        p.fewest >> p.fewestProven >> p.solveSeconds >> r.redeals >> p.shelves >> p.goods >> p.firstMoves >>
        p.deadFirstMoves;
    // A line that is cut short or holds something unreadable fails the stream, and the caller then
    // drops the whole run instead of using half-filled numbers.
    return tag == "RUN" && !in.fail();
}

// A pipe may take only part of the text, so the loop goes on from the bytes already written. An
// interrupted write is tried again; another error ends the loop and the rest of the record is not
// sent.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Sorts its own copy and interpolates between the two nearest ranks. For 10, 20, 30, 40 and q =
// 0.9 the position is 0.9 * 3 = 2.7, so the result is 30 + (40 - 30) * 0.7 = 37. An empty list
// gives NAN, which Format turns into an empty cell.
double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t lo = size_t(std::floor(at)), hi = size_t(std::ceil(at));
    return values[lo] + (values[hi] - values[lo]) * (at - double(lo));
}

void Progress(size_t done, size_t total, bool terminal) {
    if (!terminal) {  // a log: a line at every tenth
        static size_t lastTenth = 0;
        // With 880 games the tenth changes at 88, 176 and so on, which keeps a log file to about
        // ten lines. The static remembers the last tenth between calls.
        const size_t tenth = total ? done * 10 / total : 10;
        if (done > 0 && tenth != lastTenth) std::fprintf(stderr, "balance: %zu/%zu games\n", done, total);
        lastTenth = tenth;
        return;
    }
    constexpr int kWidth = 40;
    const int filled = total ? int(double(done) / double(total) * kWidth) : kWidth;
    // The carriage return goes back to the start of the line, so each call draws over the last
    // bar; the newline comes once, at the end.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu games", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kWidth - filled), '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string Format(double v, int decimals = 1) {
    // No value becomes an empty CSV cell, which a reader can tell apart from a measured 0.
    if (std::isnan(v)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// balance.csv: one row per level; runs.csv: one per game.
void WriteReport(const std::vector<Run>& runs, const Settings& s) {
    fs::create_directories(s.out);
    std::ofstream all(fs::path(s.out) / "runs.csv");
    all << "level,seed,won,stars,seconds_left,clock,time_needed,moves,fewest_moves,fewest_proven,solve_ms,"
           "redeals,shelves,goods,first_moves,dead_first_moves,ran\n";
    // The map yields the levels in rising order. It holds pointers into `runs`, which stays
    // unchanged while they are in use.
    std::map<int, std::vector<const Run*>> byLevel;
    for (const Run& r : runs) {
        byLevel[r.level].push_back(&r);
        const auto& p = r.report;
        all << r.level << ',' << r.seed << ',' << (r.ok && p.won) << ',' << p.stars << ','
            << Format(p.secondsLeft) << ',' << Format(p.clock, 0) << ',' << Format(p.clock - p.secondsLeft)
            << ',' << p.moves << ',' << p.fewest << ',' << p.fewestProven << ','
            << Format(p.solveSeconds * 1000.0, 2) << ',' << r.redeals << ',' << p.shelves << ',' << p.goods
            << ',' << p.firstMoves << ',' << p.deadFirstMoves << ',' << r.ok << '\n';
    }
    std::ofstream csv(fs::path(s.out) / "balance.csv");
    csv << "level,shelves,goods,clock,fewest_moves_p50,fewest_moves_p90,time_needed_p50,time_needed_p90,"
           "needed_share_p50,needed_share_p90,win_rate,games,redeals,solve_ms_p50,solve_ms_max,"
           "dead_first_move_share,failed\n";
    for (auto& [level, list] : byLevel) {
        std::vector<double> fewest, needed, solve;
        int wins = 0, redeals = 0, firstMoves = 0, dead = 0, failed = 0;
        double clock = 0;
        int shelves = 0, goods = 0;
        for (const Run* r : list) {
            if (!r->ok) {  // a game that never reached its end is no loss: it is counted apart
                ++failed;
                continue;
            }
            const auto& p = r->report;
            // Clock, shelves and goods are not averaged: the row shows those of the last finished
            // game in the list, which is the highest finished seed because the caller has sorted
            // the runs.
            clock = p.clock;
            shelves = p.shelves;
            goods = p.goods;
            redeals += r->redeals;
            fewest.push_back(p.fewest);
            solve.push_back(p.solveSeconds * 1000.0);
            firstMoves += p.firstMoves;
            dead += p.deadFirstMoves;
            const bool won = r->ok && p.won;
            wins += won;
            // A lost game needed more than the whole clock.
            needed.push_back(won ? p.clock - p.secondsLeft : INFINITY);
        }
        const double n50 = Percentile(needed, 0.5), n90 = Percentile(needed, 0.9);
        csv << level << ',' << shelves << ',' << goods << ',' << Format(clock, 0) << ','
            << Format(Percentile(fewest, 0.5), 0) << ',' << Format(Percentile(fewest, 0.9), 0) << ','
            << (std::isinf(n50) ? "inf" : Format(n50)) << ',' << (std::isinf(n90) ? "inf" : Format(n90))
            << ',' << (std::isinf(n50) ? "inf" : Format(n50 / clock, 3)) << ','
            << (std::isinf(n90) ? "inf" : Format(n90 / clock, 3)) << ','
            << Format(needed.empty() ? NAN : double(wins) / double(needed.size()), 3) << ',' << needed.size()
            << ',' << redeals << ',' << Format(Percentile(solve, 0.5), 2) << ','
            << Format(solve.empty() ? NAN : *std::max_element(solve.begin(), solve.end()), 2) << ','
            << Format(firstMoves ? double(dead) / double(firstMoves) : 0.0, 3) << ',' << failed << '\n';
    }
}

// The charts are drawn by tools/balance_charts.sh (gnuplot), next to the binary's source tree or
// installed data; without it the CSV still stands.
void DrawCharts(const Settings& s, const char* argv0) {
    std::vector<fs::path> candidates;
    std::error_code ec;
    // The path of the running program is asked from /proc, which works wherever it was started
    // from; if that fails, argv[0] is the one candidate left.
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(self.parent_path().parent_path() / "tools/balance_charts.sh");
        candidates.push_back(self.parent_path() / "../share/shelfmatch/tools/balance_charts.sh");
    }
    candidates.push_back(fs::path(argv0).parent_path() / "../tools/balance_charts.sh");
    for (const fs::path& script : candidates) {
        if (!fs::exists(script, ec)) continue;
        // The script runs in a child because exec replaces the process. The first script found is
        // the one used, and a failure is reported without trying the others.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string path = script.string(), out = s.out;
            ::execlp("bash", "bash", path.c_str(), out.c_str(), static_cast<char*>(nullptr));
            // Reached only when exec itself failed. The child then leaves through _exit, so it
            // never returns into the parent's code.
            std::fprintf(stderr, "shelfmatch: balance: cannot run bash: %s\n", std::strerror(errno));
            ::_exit(127);
        }
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "shelfmatch: balance: the charts were not drawn (%s)\n",
                         script.string().c_str());
        return;
    }
    std::fprintf(stderr, "shelfmatch: balance: tools/balance_charts.sh not found; no charts drawn\n");
}

}  // namespace

// Returns 0 when each game ran to its end, whether won or lost, 1 when some did not or the output
// folder or game data is missing, and 2 from Usage. Failed charts do not change the result.
// Arguments start at index 2, after the program and the sub-command.
int RunBalance(int argc, char** argv) {
    Settings s;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next word as the option's value and moves `i` past it, so the loop does not
        // read it as an option; returns false when there is none.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            std::puts(kUsage);
            return 0;
        } else if (arg == "--levels") {
            if (!value(v)) return Usage("missing value for --levels");
            const size_t dash = v.find('-');
            // "7" means the single level 7, while "3-9" gives 3 and 9. "3-" leaves the second part
            // empty, which ParseInt refuses.
            const std::string a = v.substr(0, dash), b = dash == std::string::npos ? a : v.substr(dash + 1);
            if (!ParseInt(a, s.firstLevel, 1) || !ParseInt(b, s.lastLevel, 1) || s.lastLevel < s.firstLevel)
                return Usage("bad value for --levels: '" + v + "' (A-B with 1 <= A <= B)");
        } else if (arg == "--seeds") {
            if (!value(v) || !ParseInt(v, s.seeds, 1)) return Usage("bad value for --seeds: '" + v + "'");
        } else if (arg == "--jobs") {
            if (!value(v) || !ParseInt(v, s.jobs, 1)) return Usage("bad value for --jobs: '" + v + "'");
        } else if (arg == "--move-time") {
            if (!value(v)) return Usage("missing value for --move-time");
            char* end = nullptr;
            s.moveTime = std::strtof(v.c_str(), &end);
            // Written as a negated comparison so that "nan" is refused too, since a comparison
            // with it is false.
            if (v.empty() || *end || !(s.moveTime > 0.05f) || s.moveTime > 60)
                return Usage("bad value for --move-time: '" + v + "'");
        } else if (arg == "--out") {
            if (!value(v) || v.empty()) return Usage("missing value for --out");
            s.out = v;
        } else if (arg == "--no-charts") {
            s.charts = false;
        } else {
            return Usage("unknown argument: " + arg);
        }
    }
    if (std::string error; !Engine::DataLocation::Locate("GameConfig.json", error)) {
        std::fprintf(stderr, "shelfmatch: balance: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(s.out, ec);
    if (ec) {
        std::fprintf(stderr, "shelfmatch: balance: cannot create %s: %s\n", s.out.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // Done once before the fork, so each worker starts with the composed order already in its copy
    // of memory.
    App::ComposeGame();  // the runtime's systems and start-up order, as the game itself runs

    std::vector<Job> jobs;
    for (int seed = 1; seed <= s.seeds; ++seed)
        for (int level = s.firstLevel; level <= s.lastLevel; ++level) jobs.push_back({level, unsigned(seed)});
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. There are
    // never more workers than jobs, so none starts without work.
    const int workers = std::max(
        1, std::min<int>(s.jobs ? s.jobs : int(std::thread::hardware_concurrency()), int(jobs.size())));
    // The process ID in the name keeps two balance runs at the same time out of each other's
    // folders.
    const fs::path scratch = fs::temp_directory_path() / ("shelfmatch-balance-" + std::to_string(::getpid()));

    struct Worker {
        pid_t pid;
        int fd;
        std::string buffer;
    };
    std::vector<Worker> pool;
    // Text still waiting in a stdio buffer would be copied into each child by fork and could be
    // printed again from there.
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return Usage(std::string("cannot make a pipe: ") + std::strerror(errno));
        const pid_t pid = ::fork();
        if (pid < 0) return Usage(std::string("cannot start a worker: ") + std::strerror(errno));
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of the earlier workers' pipes and has no use for
            // them.
            for (auto& other : pool) ::close(other.fd);
            Engine::EngineLog::SetStderrEnabled(false);
            // PlayOne counts redeals from log lines, so the game's logs are switched on even
            // though nothing of them goes to stderr.
            Game::Core::Log::IsLogsEnabled = true;
            const std::string dir = (scratch / ("worker-" + std::to_string(w))).string();
            // Worker w takes every workers-th job starting at w, so the split needs no talk
            // between processes. With 8 workers and 44 levels, worker 3 plays levels 4, 12, 20,
            // 28, 36, 44 and then level 8 of the next seed.
            for (size_t j = size_t(w); j < jobs.size(); j += size_t(workers)) {
                Run run;
                try {
                    run = PlayOne(jobs[j], s.moveTime, dir);
                } catch (const std::exception& e) {
                    // A game that threw is still sent, with ok left false, so that it shows up in
                    // the report as failed rather than missing.
                    run.level = jobs[j].level;
                    run.seed = jobs[j].seed;
                    std::fprintf(stderr, "shelfmatch: balance: level %d seed %u: %s\n", run.level, run.seed,
                                 e.what());
                }
                WriteAll(fds[1], Encode(run));
            }
            fs::remove_all(dir, ec);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has just closed its write end. The pipe reports its end only when no process
        // holds a write end any more, and the loop below relies on that to notice a finished
        // worker.
        pool.push_back({pid, fds[0], {}});
    }

    const bool terminal = ::isatty(2);
    std::vector<Run> runs;
    runs.reserve(jobs.size());
    Progress(0, jobs.size(), terminal);
    size_t open = pool.size();
    while (open > 0) {
        // Rebuilt each round without the closed pipes. The wait has no time limit, as a worker may
        // be busy with one game for long.
        std::vector<pollfd> fds;
        for (auto& w : pool)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (auto& w : pool) {
            if (w.fd < 0) continue;
            char chunk[4096];
            // The worker is asked again with no waiting, because the list above skips closed pipes
            // and so does not line up with the pool. Reading a quiet pipe would block and hold up
            // the others.
            pollfd probe{w.fd, POLLIN, 0};
            if (::poll(&probe, 1, 0) <= 0) continue;
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(chunk, size_t(n));
            // A read may bring several records or cut one in two; complete lines are taken off the
            // front and the rest waits for the next chunk.
            for (size_t eol; (eol = w.buffer.find('\n')) != std::string::npos;) {
                Run run;
                if (Decode(w.buffer.substr(0, eol), run)) runs.push_back(run);
                w.buffer.erase(0, eol + 1);
                Progress(runs.size(), jobs.size(), terminal);
            }
        }
    }
    bool failed = false;
    for (auto& w : pool) {
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    fs::remove_all(scratch, ec);
    if (failed || runs.size() != jobs.size())
        std::fprintf(stderr, "shelfmatch: balance: %zu of %zu games reported\n", runs.size(), jobs.size());
    // Results arrive in whatever order the workers finish, so sorting gives the same row order
    // from run to run.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    WriteReport(runs, s);

    int wins = 0, ran = 0;
    for (const Run& r : runs) {
        ran += r.ok;
        wins += r.ok && r.report.won;
    }
    std::printf("balance: %d of %zu games won at %.2f s per move; report in %s\n", wins, jobs.size(),
                s.moveTime, s.out.c_str());
    if (s.charts) DrawCharts(s, argv[0]);
    return ran == int(jobs.size()) ? 0 : 1;
}

}  // namespace App
