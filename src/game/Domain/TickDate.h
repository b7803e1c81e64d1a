#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace Game::Domain {

// The stored form of a date in the preferences store: a local date-time converted to UTC, as 100-ns
// ticks since 0001-01-01, with the top bit set to mark it as local time, written as signed decimal.
// Reading takes the low 62 bits as UTC ticks and applies the device's current zone offset, so a date
// saved in one zone reads back as the same instant in another.
class TickDate {
public:
    static int64_t Encode(const Engine::DateTime& local);
    static Engine::DateTime Decode(int64_t binary);

    static std::string ToText(const Engine::DateTime& local);
    // nullopt when the text is not a whole signed 64-bit decimal number.
    static std::optional<Engine::DateTime> Parse(const std::string& text);

    // The date under `key`, or now when the key is absent. A malformed value is logged with the key
    // and also reads as now; it stays in the store until the next SaveDate replaces it.
    static Engine::DateTime LoadDate(const std::string& key);
    // Writes the date under `key` and flushes the store.
    static void SaveDate(const std::string& key, const Engine::DateTime& local);
};

}  // namespace Game::Domain
