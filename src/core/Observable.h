#pragma once
#include <cstddef>
#include <vector>

#include "core/IObservable.h"
#include "core/IObserver.h"

namespace Game::Core {

// Base of the models the screens show. Writers change fields and then call SetChanged; assigning a field
// notifies nobody. The observer list tolerates changes during a notification like a listener list:
// detaching vacates a slot, an observer attached during a notification is first told by the next one, and
// vacated slots are deleted after a notification when there are some. Observers compare by identity.
// Copying a model copies its data only: the copy starts without observers.
class Observable : public IObservable {
public:
    Observable() = default;
    Observable(const Observable& other) : _isChanged(other._isChanged) {}
    Observable& operator=(const Observable& other) {
        _isChanged = other._isChanged;
        return *this;
    }
    ~Observable() override = default;

    bool IsChanged() const { return _isChanged; }
    void SetIsChanged(bool changed) { _isChanged = changed; }

    void SetChanged() override;
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;
    // Called with the new live count when an observer is first added or removed, and by Clear.
    virtual void OnObserversChanged(int /*count*/) {}

    void Commit() { _isChanged = false; }
    void SetChangedAndCommit() {
        SetChanged();
        Commit();
    }
    void Clear();

    int ObserverCount() const { return _count; }
    size_t ObserverSlotCount() const { return _observers.size(); }

private:
    std::vector<IObserver*> _observers;  // nullptr marks a vacated slot
    int _count = 0;
    bool _isChanged = false;
};

}  // namespace Game::Core
