#include "game/Domain/TickDate.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform/Clocks.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"

namespace Game::Domain {
namespace {
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = int64_t(0x4000000000000000LL);
constexpr int64_t kOffsetTicksPerSecond = Engine::DateTime::kTicksPerSecond;

int64_t OffsetTicks() {
    return int64_t(Engine::Clocks::Source().UtcOffsetSeconds()) * kOffsetTicksPerSecond;
}
}  // namespace

int64_t TickDate::Encode(const Engine::DateTime& local) {
    int64_t utcTicks = local.utc ? local.ticks : local.ticks - OffsetTicks();
    // A local time just after 0001-01-01 in a zone east of UTC lies before the tick origin; it wraps
    // into the top of the 62-bit range so the decoder can bring it back.
    if (utcTicks < 0) utcTicks += kTicksCeiling;
    return int64_t(uint64_t(utcTicks) | kLocalMask);
}

Engine::DateTime TickDate::Decode(int64_t binary) {
    int64_t utcTicks = int64_t(uint64_t(binary) & kTicksMask);
    if (utcTicks > kTicksCeiling - Engine::DateTime::kTicksPerDay) utcTicks -= kTicksCeiling;
    // The wrap is for local times east of UTC; read in a zone further west (or from a text no writer
    // made) it would land before 0001-01-01, which no date can be: the earliest date stands for it.
    const int64_t local = utcTicks + OffsetTicks();
    return Engine::DateTime::FromTicks(local < 0 ? 0 : local, false);
}

std::string TickDate::ToText(const Engine::DateTime& local) {
    return std::to_string(Encode(local));
}

std::optional<Engine::DateTime> TickDate::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || end == text.c_str()) return std::nullopt;
    return Decode(int64_t(value));
}

Engine::DateTime TickDate::LoadDate(const std::string& key) {
    const Engine::DateTime now = Engine::DateTime::Now();
    if (!Engine::Prefs::HasKey(key)) return now;
    const std::string text = Engine::Prefs::GetString(key, ToText(now));
    if (auto date = Parse(text)) return *date;
    Engine::EngineLog::Write(Engine::LogLevel::Error,
                             "preferences key \"" + key + "\" holds no date (\"" + text + "\"); using now");
    return now;
}

void TickDate::SaveDate(const std::string& key, const Engine::DateTime& local) {
    Engine::Prefs::SetString(key, ToText(local));
    Engine::Prefs::Save();
}

}  // namespace Game::Domain
