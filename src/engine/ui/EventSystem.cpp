/*
 * Turns pointer events into handler calls through Process, which real events reach from
 * BeforeUpdate and simulated ones from PointerDown, PointerMove and PointerUp. A press records in
 * _data which objects own the release and the drag, and later events go to those owners. Objects
 * are stored rather than handlers, and a live handler is looked up again before a later call,
 * since a callback may disable or destroy its target. Hit tests need current layout, and
 * EndOfFrame must run before destroyed objects are freed.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {
EventSystem* g_current = nullptr;
enum Phase { kDown, kMove, kUp };

template <class I>
Component* AsComponent(I* handler) {
    // Handler interfaces are separate from Component, so a cross-cast is needed to reach the
    // owning object.
    return handler ? dynamic_cast<Component*>(handler) : nullptr;
}
SceneObject* ObjectOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

// Searches in reverse draw order: the last child first, and the object's own graphics only after
// its children. Checking activeSelf is enough because the descent stops at an inactive object.
Graphic* RaycastObject(SceneObject& o, glm::vec2 point) {
    if (!o.activeSelf() || o.isDestroyed()) return nullptr;
    auto& children = o.children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* g = RaycastObject(*children[i], point)) return g;
    auto& comps = o.components();
    for (size_t i = comps.size(); i-- > 0;)
        if (auto* g = dynamic_cast<Graphic*>(comps[i].get()))
            if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(point)) return g;
    return nullptr;
}

// The component behind an interface, if it can still take input.
template <class I>
I* Live(SceneObject* object) {
    // Unlike FindHandler this looks at the one object only, never its ancestors, and also requires
    // it to be active in the hierarchy and not destroyed.
    if (!object || object->isDestroyed() || !object->activeInHierarchy()) return nullptr;
    for (auto& c : object->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    _canvases.reserve(16);
    g_current = this;
}
EventSystem::~EventSystem() {
    // A newer instance may already have taken over as current, and must not be cleared by an older
    // one's destruction.
    if (g_current == this) g_current = nullptr;
}
EventSystem* EventSystem::Current() {
    return g_current;
}

void EventSystem::SetSelected(SceneObject* object) {
    _selected = object;
}

Component* EventSystem::FindSurface(Scene& scene) {
    Component* found = nullptr;
    scene.ForEachObject(
        [&found](SceneObject& o) {
            // The visit goes on after a match, so this test keeps the first surface found.
            if (found || !o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (dynamic_cast<IPointerSurface*>(c.get()) && c->isActiveAndEnabled()) {
                    found = c.get();
                    return;
                }
        },
        false);
    return found;
}

Graphic* EventSystem::Raycast(Scene& scene, glm::vec2 point) {
    Canvas::CollectCanvases(scene, _canvases);
    // Canvases come in ascending sort order, so walking from the end tests the topmost first.
    for (size_t i = _canvases.size(); i-- > 0;)
        if (Graphic* g = RaycastObject(_canvases[i]->gameObject(), point)) return g;
    return nullptr;
}

Graphic* EventSystem::RaycastTop(glm::vec2 point) {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    Canvas::UpdateAllLayouts(*scene);
    return Raycast(*scene, point);
}

// Drops the press without telling its handlers: no release, click or end of drag is sent.
void EventSystem::Forget() {
    _down = false;
    _data = PointerEventData{};
    _selected = nullptr;
}

void EventSystem::EndOfFrame(Scene&) {
    // Destroyed objects are freed right after this phase, and a scene load frees them all: drop every
    // reference that would dangle.
    if (SceneManager::HasPendingLoad()) {
        // No per-object check is needed here, as none of the current objects will outlast the
        // load.
        Forget();
        return;
    }
    auto gone = [](SceneObject*& o) {
        if (o && o->isDestroyed()) o = nullptr;
    };
    gone(_data.pointerPress);
    gone(_data.pointerDrag);
    gone(_data.pointerEnter);
    gone(_selected);
    // When the surface object is gone the press stays down but has no owner, so later moves and
    // the release reach nobody.
    if (_down && !_data.pointerPress && !_data.pointerDrag) _data.onSurface = false;
}

void EventSystem::BeforeUpdate(Scene& scene) {
    if (&scene != _scene) {
        // The stored objects belong to the previous scene, so a press never carries over into
        // another one.
        Forget();
        _scene = &scene;
    }
    const auto& events = Input::PointerEvents();
    if (events.empty()) return;
    // One layout pass serves the whole batch of events, and frames without events skip it.
    Canvas::UpdateAllLayouts(scene);
    for (const PointerEvent& e : events)
        Process(scene,
                e.phase == PointerPhase::Down   ? kDown
                : e.phase == PointerPhase::Move ? kMove
                                                : kUp,
                e.position);
}

void EventSystem::Process(Scene& scene, int phase, glm::vec2 point) {
    if (phase == kDown) {
        // The old press ends at its last known position and gets the usual release calls, possibly
        // a click, before its data is reset.
        if (_down) Process(scene, kUp, _data.position);  // a lost release: finish the old press first
        _data = PointerEventData{};
        _data.position = _data.pressPosition = point;
        _data.pressTime = Time::unscaledTime();
        _down = true;
        if (Graphic* g = Raycast(scene, point)) {
            SceneObject* hit = &g->gameObject();
            _data.pointerEnter = hit;
            auto* downHandler = FindHandler<IPointerDownHandler>(hit);
            SceneObject* press = ObjectOf(AsComponent(downHandler));
            // A click handler is the fallback owner when nothing on the object or its ancestors
            // handles the press itself. Both may be missing: the graphic still absorbs the press,
            // and the surface does not get it.
            if (!press) press = ObjectOf(AsComponent(FindHandler<IPointerClickHandler>(hit)));
            _data.pointerPress = press;
            _data.pointerDrag = ObjectOf(AsComponent(FindHandler<IDragHandler>(hit)));
            _data.eligibleForClick = true;
            _data.clickCount = 1;
            // Set before the handler runs, so a selection made inside OnPointerDown is kept.
            _selected = press;
            if (downHandler) downHandler->OnPointerDown(_data);
        } else if (Component* surface = FindSurface(scene)) {
            _data.onSurface = true;
            // The surface owns both roles, and gets its drags at once, without the threshold used
            // for widgets.
            _data.pointerPress = _data.pointerDrag = &surface->gameObject();
            _selected = nullptr;
            dynamic_cast<IPointerSurface*>(surface)->OnPointerDown(_data);
        } else {
            _selected = nullptr;
        }
        return;
    }
    if (!_down) return;  // hovering without a press does nothing
    // The delta is measured from the previous event, so it must be taken before the position is
    // overwritten.
    _data.delta = point - _data.position;
    _data.position = point;
    if (phase == kMove) {
        if (_data.onSurface) {
            if (auto* s = Live<IPointerSurface>(_data.pointerDrag)) s->OnDrag(_data);
            return;
        }
        if (!_data.pointerDrag) return;
        // Distance counts from the press point, not the last event: with a threshold of 10, two
        // moves of 6 in one direction start the drag on the second. That same event sends both
        // OnBeginDrag and OnDrag.
        if (!_data.dragging && glm::distance(point, _data.pressPosition) >= dragThreshold) {
            _data.dragging = true;
            if (auto* b = Live<IBeginDragHandler>(_data.pointerDrag)) b->OnBeginDrag(_data);
        }
        if (_data.dragging)
            if (auto* d = Live<IDragHandler>(_data.pointerDrag)) d->OnDrag(_data);
        return;
    }
    // Release.
    _down = false;
    if (_data.onSurface) {
        if (auto* s = Live<IPointerSurface>(_data.pointerPress)) s->OnPointerUp(_data);
        _data.pointerPress = _data.pointerDrag = nullptr;
        return;
    }
    // Release calls run in a fixed order: pointer up, click, end of drag.
    SceneObject* press = _data.pointerPress;
    if (auto* up = Live<IPointerUpHandler>(press)) up->OnPointerUp(_data);
    if (press && _data.eligibleForClick) {
        SceneObject* over = nullptr;
        // Hit testing again at the release point is what cancels a click when the pointer has left
        // the pressed object.
        if (Graphic* g = Raycast(scene, point)) over = &g->gameObject();
        auto* click = FindHandler<IPointerClickHandler>(over);
        // The Live check repeats the test on the pressed object because OnPointerUp may just have
        // deactivated or destroyed it.
        if (click && ObjectOf(AsComponent(click)) == press && Live<IPointerClickHandler>(press))
            click->OnPointerClick(_data);
    }
    if (_data.dragging)
        if (auto* end = Live<IEndDragHandler>(_data.pointerDrag)) end->OnEndDrag(_data);
    _data.pointerPress = _data.pointerDrag = _data.pointerEnter = nullptr;
    _data.dragging = false;
}

void EventSystem::PointerDown(glm::vec2 point) {
    if (Scene* s = SceneManager::ActiveScene()) {
        Canvas::UpdateAllLayouts(*s);
        Process(*s, kDown, point);
    }
}
void EventSystem::PointerMove(glm::vec2 point) {
    // Moves and releases do not refresh the layout; a simulated release hit-tests against the last
    // one.
    if (Scene* s = SceneManager::ActiveScene()) Process(*s, kMove, point);
}
void EventSystem::PointerUp(glm::vec2 point) {
    if (Scene* s = SceneManager::ActiveScene()) Process(*s, kUp, point);
}
// Works on the caller's data and leaves the real press in _data alone. A surface must sit on the
// target itself, while a drag handler may also be on an ancestor.
void EventSystem::DragAt(PointerEventData& data, SceneObject* target) {
    data.pointerDrag = target;
    if (auto* s = Live<IPointerSurface>(target)) {
        s->OnDrag(data);
    } else if (auto* d = FindHandler<IDragHandler>(target)) {
        d->OnDrag(data);
    }
}

void EventSystem::EndDragAt(PointerEventData& data, SceneObject* target) {
    data.pointerDrag = target;
    if (auto* s = Live<IPointerSurface>(target)) {
        s->OnPointerUp(data);
        return;
    }
    if (auto* up = FindHandler<IPointerUpHandler>(target)) up->OnPointerUp(data);
    // The caller must set dragging for the end of the drag to be delivered; a surface gets only
    // the pointer release.
    if (data.dragging)
        if (auto* end = FindHandler<IEndDragHandler>(target)) end->OnEndDrag(data);
}

void EventSystem::ClickAt(glm::vec2 point) {
    PointerDown(point);
    PointerUp(point);
}

namespace {
// Registers a factory during static initialization; the EventSystem itself is made when the
// Runtime calls it.
const bool g_registered = [] {
    Runtime::RegisterSystem("EventSystem", [](Runtime&) { return std::make_unique<EventSystem>(); });
    return true;
}();
}  // namespace

}  // namespace Engine
