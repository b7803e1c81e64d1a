// Costs of the runtime core's per-frame paths: a TICK list of 100 listeners, the whole frame step, the
// observer notification, and a state switch. The "allocs" counters count global operator new calls per
// iteration; per-frame paths must show 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/Context.h"
#include "core/GameStateManager.h"
#include "core/Injector.h"
#include "core/Observable.h"
#include "core/OneListener.h"
#include "core/Timer.h"
#include "engine/platform/EngineLog.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"
using namespace Game::Core;

namespace {

using BenchSupport::ReportAllocations;

struct Listener {
    int calls = 0;
    void Tick() { benchmark::DoNotOptimize(++calls); }
};

struct Observer : Game::Core::IObserver {
    int calls = 0;
    void OnObjectChanged(Game::Core::IObservable*) override { benchmark::DoNotOptimize(++calls); }
};

void BM_InvokeTick100(benchmark::State& state) {
    OneListener<> tick;
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) tick.Add({&l, &Listener::Tick});
    const long before = BenchSupport::Allocations();
    for (auto _ : state) tick.Invoke();
    ReportAllocations(state, before);
}
BENCHMARK(BM_InvokeTick100);

// A listener that leaves and comes back every frame: vacating, compaction and re-adding in steady play.
void BM_InvokeTick100WithChurn(benchmark::State& state) {
    OneListener<> tick;
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) tick.Add({&l, &Listener::Tick});
    Listener& churn = listeners[50];
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        tick.Remove({&churn, &Listener::Tick});
        tick.Invoke();
        tick.Add({&churn, &Listener::Tick});
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_InvokeTick100WithChurn);

void BM_TimerFrameStep100(benchmark::State& state) {
    Game::Core::Timer timer;
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) timer.TICK.Add({&l, &Listener::Tick});
    const long before = BenchSupport::Allocations();
    for (auto _ : state) timer.Update();
    ReportAllocations(state, before);
}
BENCHMARK(BM_TimerFrameStep100);

void BM_ObservableSetChanged10(benchmark::State& state) {
    Game::Core::Observable model;
    std::vector<Observer> observers(10);
    for (auto& o : observers) model.AddObserver(&o);
    const long before = BenchSupport::Allocations();
    for (auto _ : state) model.SetChanged();
    ReportAllocations(state, before);
}
BENCHMARK(BM_ObservableSetChanged10);

struct Clock {};
class BenchState : public Game::Core::GameState {
    SHELFMATCH_INJECTABLE(BenchState, Game::Core::GameState)
    SHELFMATCH_INJECT(private, Clock, _clock)

public:
    void Initialize() override { benchmark::DoNotOptimize(_clock); }
    void Dispose() override {}
};
class OtherBenchState : public BenchState {};

// Switching between two states entered by type: dispose, inject, log line, initialise, CHANGE_STATE.
void BM_StateSwitchByType(benchmark::State& state) {
    Game::Core::Context context;
    Game::Core::Injector injector(&context);
    Game::Core::GameStateManager manager;
    Clock clock;
    context.Install({&injector, &manager, &clock});
    context.ApplyInstall();
    manager.SwitchToState<BenchState>();
    manager.SwitchToState<OtherBenchState>();
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        manager.SwitchToState<BenchState>();
        manager.SwitchToState<OtherBenchState>();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StateSwitchByType);

}  // namespace

int main(int argc, char** argv) {
    // The switch writes its "Change state " line; keep the console for the report.
    Engine::EngineLog::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
