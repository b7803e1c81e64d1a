/*
 * Animates goods by setting their scale on each tick, from a list with one entry per good. Squash
 * adds an entry that stays until Pop, Unsquash, Forget or Clear; Pop moves it to the second phase,
 * or adds it if missing, and Tick retires the good when that phase ends. Scales are computed from
 * the base scale captured when the entry was added, so they do not drift between frames. Entries
 * hold raw pointers, so a good destroyed elsewhere must be forgotten first.
 */
#include "gameplay/Feedback/GoodsPopper.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Level/GoodView.h"

namespace Game::Feedback {

namespace {
// 0 → 1 with a soft start and a soft landing.
float Smooth(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3.0f - 2.0f * k);
}
}  // namespace

GoodsPopper::GoodsPopper() {
    _entries.reserve(kCapacity);
}

GoodsPopper::Entry* GoodsPopper::Find(const Level::GoodView* good) {
    for (Entry& e : _entries)
        if (e.good == good) return &e;
    return nullptr;
}

void GoodsPopper::Squash(Level::GoodView* good) {
    // Capturing the scale again in mid-squash would make the squashed size the new base.
    if (!good || Find(good)) return;
    _entries.push_back({good, good->transform().localScale(), 0.0f, false});
}

void GoodsPopper::Pop(Level::GoodView* good) {
    if (!good) return;
    Entry* e = Find(good);
    if (!e) {
        _entries.push_back({good, good->transform().localScale(), 0.0f, true});
        e = &_entries.back();
    }
    e->popping = true;
    e->elapsed = 0;
    // Off the board: counting the level's goods by tag must no longer see it.
    good->gameObject().SetTag("Untagged");
}

void GoodsPopper::Forget(const Level::GoodView* good) {
    std::erase_if(_entries, [good](const Entry& e) { return e.good == good; });
}

void GoodsPopper::Unsquash(Level::GoodView* good) {
    Entry* e = Find(good);
    if (!e || e->popping) return;
    good->transform().SetLocalScale(e->baseScale);
    Forget(good);
}

int GoodsPopper::Popping() const {
    return int(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.popping; }));
}

void GoodsPopper::Tick(float deltaTime) {
    for (size_t i = 0; i < _entries.size();) {
        Entry& e = _entries[i];
        e.elapsed += deltaTime;
        Engine::Transform& t = e.good->transform();
        if (!e.popping) {
            // Down and wide, holding at the bottom until the merge lands.
            const float s = Smooth(e.elapsed / kSquashDuration);
            // At full squash the height is 0.78 of the base and the width and depth are 1.11.
            t.SetLocalScale(e.baseScale * glm::vec3(1.0f + 0.5f * kSquash * s, 1.0f - kSquash * s,
                                                    1.0f + 0.5f * kSquash * s));
            ++i;
            continue;
        }
        const float k = e.elapsed / kPopDuration;
        if (k >= 1.0f) {
            e.good->Retire();
            // The next entry slides into slot i, so i is not advanced; e and t must not be used
            // after this.
            _entries.erase(_entries.begin() + long(i));
            continue;
        }
        // Springs up past its size in the first third, then shrinks to nothing.
        const float grow = k < 0.35f ? 1.0f + kPopOvershoot * Smooth(k / 0.35f)
                                     : (1.0f + kPopOvershoot) * (1.0f - Smooth((k - 0.35f) / 0.65f));
        // Height starts at 0.78, where a full squash left it, and the factor is back to 1 at k =
        // 0.35, when grow peaks at 1.3.
        const float stretch = 1.0f - kSquash * (1.0f - Smooth(k / 0.35f));
        t.SetLocalScale(e.baseScale * glm::vec3(grow, grow * stretch, grow));
        ++i;
    }
}

void GoodsPopper::Clear() {
    // Goods that are only squashing are still on the board, so they are dropped from the list
    // without being retired and keep their current scale.
    for (Entry& e : _entries)
        if (e.popping) e.good->Retire();
    _entries.clear();
}

}  // namespace Game::Feedback
