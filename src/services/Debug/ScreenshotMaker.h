#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace Game::Services {

// A debug aid: the C key saves the screen as <data folder>/Screen<yyyy-MM-dd_HH-mm-ss>.png. Two shots in
// the same second share a name, the later one replacing the earlier.
class ScreenshotMaker : public Engine::Component {
public:
    static constexpr const char* _path = "/Screen";
    static constexpr const char* _extension = ".png";

    void Update() override;
    void MakeScreenshot();
    const std::string& lastDate() const { return _date; }
    // The file a shot taken now goes to.
    std::string CurrentFile() const;

private:
    std::string _date;
};

}  // namespace Game::Services
