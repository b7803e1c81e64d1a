#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Every clock the game reads goes through here, so tests and the headless backend can drive time.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    // Milliseconds since the device started, signed 32-bit like the platform counter.
    virtual int32_t TickCountMs() = 0;
    // Current UTC date-time in 100-ns ticks since 0001-01-01.
    virtual int64_t UtcNowTicks() = 0;
    // Local zone offset from UTC in seconds (east positive).
    virtual int32_t UtcOffsetSeconds() = 0;
};

// Real clocks of the machine.
class SystemClockSource final : public IClockSource {
public:
    SystemClockSource();
    int32_t TickCountMs() override;
    int64_t UtcNowTicks() override;
    int32_t UtcOffsetSeconds() override;

private:
    int64_t _startNs;
};

// Clocks that move only when Advance is called: uptime and date advance together by simulated time.
class SimulatedClockSource final : public IClockSource {
public:
    SimulatedClockSource(int64_t utcStartTicks, int32_t utcOffsetSeconds, int32_t uptimeStartMs = 0);
    int32_t TickCountMs() override { return int32_t(_uptimeUs / 1000); }
    int64_t UtcNowTicks() override { return _utcTicks; }
    int32_t UtcOffsetSeconds() override { return _offset; }

    void Advance(double seconds);
    void SetUtcNowTicks(int64_t ticks) { _utcTicks = ticks; }
    void SetUtcOffsetSeconds(int32_t offset) { _offset = offset; }
    void SetUptimeMs(int64_t ms) { _uptimeUs = ms * 1000; }

private:
    int64_t _uptimeUs;
    int64_t _utcTicks;
    int32_t _offset;
};

class Clocks {
public:
    static IClockSource& Source();
    // Installs a clock source; returns the previous one. Passing nullptr restores the system clocks.
    static std::unique_ptr<IClockSource> SetSource(std::unique_ptr<IClockSource> source);
    // Local zone offset of the machine for the current instant.
    static int32_t SystemUtcOffsetSeconds();
    static int64_t SystemUtcNowTicks();
};

}  // namespace Engine
