/*
 * Keeps a picture in step with the shared language by comparing the language last applied with the
 * current one in Update, and sets a sprite only when they differ.
 */
#include "publisher/LocalizationImage.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "publisher/LocalizationManager.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(LocalizationImage);

void LocalizationImage::Bind(Engine::FieldBinder& b) {
    b.Asset("zh", zh, true);
    b.Asset("en", en, true);
}

void LocalizationImage::Start() {
    _image = gameObject().GetComponent<Engine::Image>();
    Apply(LocalizationManager::GetInstance().language);
}

void LocalizationImage::Update() {
    const std::string& language = LocalizationManager::GetInstance().language;
    if (key != language) Apply(language);
}

void LocalizationImage::Apply(const std::string& language) {
    // Recorded even without an Image, so Update does not retry on later frames. A language other
    // than the two known ones leaves the current sprite in place.
    key = language;
    if (!_image) return;
    if (language == LocalizationManager::chinese)
        _image->SetSprite(zh);
    else if (language == LocalizationManager::english)
        _image->SetSprite(en);
}

}  // namespace Game::Publishing
