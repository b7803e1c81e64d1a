#pragma once
#include <string>

namespace Game::UI::Hud {

// A duration as a player reads it in the current language: hours, minutes and seconds from the
// language resource ("1小时5分3秒", "1hr 5min 3sec"), a part left out when 0, the seconds kept when
// they are the only part.
std::string LocalizedDuration(float seconds);

}  // namespace Game::UI::Hud
