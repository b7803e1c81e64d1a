#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clocks.h"
#include "engine/platform/EngineLog.h"

// Collects the engine log lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() {
        id = Engine::EngineLog::AddSink([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(Engine::LogLevelName(level)) + " " + std::string(text));
        });
    }
    ~LogCapture() { Engine::EngineLog::RemoveSink(id); }
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(prefix) != std::string::npos) out.push_back(l);
        return out;
    }
};

// Installs a simulated uptime clock for one test and restores the previous clock source afterwards.
struct SimulatedUptime {
    Engine::SimulatedClockSource* clock;
    std::unique_ptr<Engine::IClockSource> previous;
    explicit SimulatedUptime(int32_t startMs) {
        auto c = std::make_unique<Engine::SimulatedClockSource>(0, 0, startMs);
        clock = c.get();
        previous = Engine::Clocks::SetSource(std::move(c));
    }
    ~SimulatedUptime() { Engine::Clocks::SetSource(std::move(previous)); }
    void SetMs(int64_t ms) { clock->SetUptimeMs(ms); }
};
