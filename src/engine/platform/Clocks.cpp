/*
 * Routes the engine's time through one replaceable IClockSource, which Current() owns, Source()
 * lends out and SetSource() swaps. The system source takes uptime from the steady clock and dates
 * from the wall clock, while the simulated one stands still until it is advanced or set.
 */
#include "engine/platform/Clocks.h"

#include <chrono>
#include <ctime>

#include "engine/platform/DateTime.h"

namespace Engine {
namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

std::unique_ptr<IClockSource>& Current() {
    static std::unique_ptr<IClockSource> source = std::make_unique<SystemClockSource>();
    return source;
}
int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClockSource::SystemClockSource() : _startNs(SteadyNs()) {}

int32_t SystemClockSource::TickCountMs() {
    // Measured from the start of the process: like the device counter it only grows, and starting
    // near zero keeps the float seconds the timer derives from it precise.
    return int32_t((SteadyNs() - _startNs) / 1'000'000);
}
int64_t SystemClockSource::UtcNowTicks() {
    return Clocks::SystemUtcNowTicks();
}
int32_t SystemClockSource::UtcOffsetSeconds() {
    return Clocks::SystemUtcOffsetSeconds();
}

SimulatedClockSource::SimulatedClockSource(int64_t utcStartTicks, int32_t utcOffsetSeconds,
                                           int32_t uptimeStartMs)
    : _uptimeUs(int64_t(uptimeStartMs) * 1000), _utcTicks(utcStartTicks), _offset(utcOffsetSeconds) {}

// Adding 0.5 before the cast rounds non-negative steps to nearest: a sixtieth of a second adds
// 16667 microseconds and 166667 ticks. Keeping uptime in microseconds lets steps below a
// millisecond add up.
void SimulatedClockSource::Advance(double seconds) {
    _uptimeUs += int64_t(seconds * 1e6 + 0.5);
    _utcTicks += int64_t(seconds * double(DateTime::kTicksPerSecond) + 0.5);
}

IClockSource& Clocks::Source() {
    return *Current();
}

// Current() is never left null, so Source() can dereference it unchecked. The caller owns the
// returned source; dropping it ends any reference obtained from Source() earlier.
std::unique_ptr<IClockSource> Clocks::SetSource(std::unique_ptr<IClockSource> source) {
    auto old = std::move(Current());
    Current() = source ? std::move(source) : std::make_unique<SystemClockSource>();
    return old;
}

int32_t Clocks::SystemUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset includes daylight saving time when it is in force now.
    return int32_t(local.tm_gmtoff);
}

int64_t Clocks::SystemUtcNowTicks() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // One microsecond is ten ticks of 100 ns.
    return kUnixEpochTicks + us * 10;
}

}  // namespace Engine
