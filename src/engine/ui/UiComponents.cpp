// Registers the UI components (authored type names and fields) and the sprite asset loaders.
// Until the registry and resource loader are part of the build, the UI works from code only.
#if __has_include("engine/scene/ComponentRegistry.cpp") && __has_include("engine/platform/Resources.cpp")
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

SHELFMATCH_COMPONENT(Engine::RectTransform);
SHELFMATCH_COMPONENT(Engine::Canvas);
SHELFMATCH_COMPONENT(Engine::Image);
SHELFMATCH_COMPONENT(Engine::RawImage);
SHELFMATCH_COMPONENT(Engine::Text);
SHELFMATCH_COMPONENT(Engine::Button);
SHELFMATCH_COMPONENT(Engine::Toggle);
SHELFMATCH_COMPONENT(Engine::Scrollbar);
SHELFMATCH_COMPONENT(Engine::InputField);
SHELFMATCH_COMPONENT(Engine::AspectRatioFitter);

namespace {
const bool g_loaders = [] {
    Resources::RegisterLoader<Sprite>([](const std::string& path) { return Sprite::Load(path); });
    Resources::RegisterLoader<SpriteSheet>([](const std::string& path) { return SpriteSheet::Load(path); });
    return true;
}();
}  // namespace

}  // namespace Engine
#endif
