#pragma once
#include <glm/vec3.hpp>
#include <vector>
#include "gameplay/Level/Fwd.h"

namespace Game::Feedback {

// How matched goods leave the board: while their merge waits they squash down and widen, as if bracing;
// when the merge lands they spring up and shrink to nothing, then their objects go. The rules have
// already taken them off the board when the pop starts; only their look lingers for kPopDuration.
class GoodsPopper {
public:
    static constexpr float kSquashDuration = 0.3f;  // the merge pause
    static constexpr float kPopDuration = 0.18f;
    static constexpr float kSquash = 0.22f;       // height lost at the deepest squash
    static constexpr float kPopOvershoot = 0.3f;  // growth at the top of the pop
    static constexpr size_t kCapacity = 32;

    GoodsPopper();

    void Squash(Level::GoodView* good);
    // Starts the pop; the good's object is destroyed when it ends.
    void Pop(Level::GoodView* good);
    // Drops a good that leaves some other way (the hint), restoring nothing.
    void Forget(const Level::GoodView* good);
    // A merge that fell through: the good is back to its own size.
    void Unsquash(Level::GoodView* good);
    void Tick(float deltaTime);
    // Goods still popping (squashing ones are on the board and do not count).
    int Popping() const;
    bool IsBusy() const { return Popping() > 0; }
    // Destroys every good still popping, at once.
    void Clear();

private:
    struct Entry {
        Level::GoodView* good;
        glm::vec3 baseScale;
        float elapsed;
        bool popping;
    };
    Entry* Find(const Level::GoodView* good);

    std::vector<Entry> _entries;
};

}  // namespace Game::Feedback
