#pragma once
// Shared by the fuzz harnesses: an oracle failure aborts with a line saying what broke, so libFuzzer
// keeps the input (crash-*) as evidence.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/EngineLog.h"

namespace Fuzz {

[[noreturn]] inline void Broken(const char* harness, const std::string& what) {
    std::fprintf(stderr, "%s: oracle failed: %s\n", harness, what.c_str());
    std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The engine log goes to stderr by default; thousands of lines a second would drown libFuzzer's own.
inline void QuietLog() {
    static const bool done = (Engine::EngineLog::SetStderrEnabled(false), true);
    (void)done;
}

}  // namespace Fuzz

#define FUZZ_CHECK(harness, cond, what)             \
    do {                                            \
        if (!(cond)) ::Fuzz::Broken(harness, what); \
    } while (0)
