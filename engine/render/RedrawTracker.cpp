/*
 * Decides whether a new draw list has to be painted and over what region, by comparing a hash of
 * each command with those of the frame last shown. Plan does the comparison and keeps its result
 * in planned_; Shown then makes that result the basis for the next Plan, so it belongs after the
 * Plan of the frame that was painted. While a change is held back without a call to Shown, later
 * plans still compare with the picture on screen.
 */
#include "engine/render/RedrawTracker.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/EndlessMotion.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// 64-bit FNV-1a: what a command looks like, to tell frames apart (a collision is 2^-64 likely).
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void Plain(const T& v) {
        // Hashes the object's raw bytes, so padding in a type could make equal values differ; pass
        // scalars or arrays of them.
        Bytes(&v, sizeof v);
    }
    template <typename T>
    void All(const std::vector<T>& values) {
        // The count goes in first, so an element moving from the end of one array to the start of
        // the next changes the hash.
        Plain(values.size());
        if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

void HashColor(Hasher& h, const Color& c) {
    h.Plain(c.r);
    h.Plain(c.g);
    h.Plain(c.b);
    h.Plain(c.a);
}

}  // namespace

RedrawTracker::RedrawTracker() {
    shown_.reserve(512);
    planned_.reserve(512);
}

// Text and mesh data are hashed by content, since either can change behind the same address; a
// sprite counts by its address alone. The source object is left out because it does not affect the
// look.
uint64_t RedrawTracker::HashOf(const DrawCommand& c) {
    Hasher h;
    h.Plain(c.kind);
    HashColor(h, c.color);
    const float map[6] = {c.transform.a, c.transform.b,  c.transform.c,
                          c.transform.d, c.transform.tx, c.transform.ty};
    h.Bytes(map, sizeof map);
    const float rect[4] = {c.rect.x, c.rect.y, c.rect.width, c.rect.height};
    h.Bytes(rect, sizeof rect);
    h.Plain(c.sprite);
    h.Plain(c.fill);
    h.Plain(c.fillFromEnd);
    h.Plain(c.fillAmount);
    h.Plain(c.preserveAspect);
    h.Plain(c.text.size());
    if (!c.text.empty()) h.Bytes(c.text.data(), c.text.size());
    h.Plain(c.fontSize);
    h.Plain(c.bold);
    h.Plain(c.align);
    h.Plain(c.valign);
    const float line[6] = {c.from.x, c.from.y, c.to.x, c.to.y, c.widthFrom, c.widthTo};
    h.Bytes(line, sizeof line);
    HashColor(h, c.colorTo);
    h.Plain(c.mesh);
    if (c.mesh != nullptr) {
        h.All(c.mesh->Vertices());
        h.All(c.mesh->Colors());
        h.All(c.mesh->Uvs());
        h.All(c.mesh->Indices());
    }
    return h.Value();
}

// Looks at the source object and then each ancestor, because a motion on a parent moves its
// children too. Disabled components do not count, and a command without a source is never endless.
bool RedrawTracker::MovesEndlessly(const DrawCommand& command) {
    for (const SceneObject* o = command.source; o != nullptr; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            const Component* component = o->ComponentAt(i);
            if (!component->Enabled()) continue;
            if (const auto* motion = component->As<const EndlessMotion>(); motion && motion->MovesEndlessly())
                return true;
        }
    }
    return false;
}

RedrawPlan RedrawTracker::Plan(const DrawList& list, double now, float pixelsPerUnit) {
    const std::vector<DrawCommand>& commands = list.Commands();
    planned_.clear();
    for (const DrawCommand& command : commands)
        planned_.push_back({HashOf(command), PaintedBounds(command, pixelsPerUnit), false});

    RedrawPlan plan;
    if (!valid_) {
        // The flags are needed even for a whole redraw: once shown, this list is where the next
        // Plan reads them from.
        for (size_t i = 0; i < planned_.size(); ++i) planned_[i].endless = MovesEndlessly(commands[i]);
        plan.draw = plan.whole = true;
        return plan;
    }
    // What differs lies between the longest common start and the longest common end.
    const size_t oldCount = shown_.size(), newCount = planned_.size();
    const size_t common = std::min(oldCount, newCount);
    size_t head = 0;
    while (head < common && shown_[head].hash == planned_[head].hash) ++head;
    size_t tail = 0;
    // Stopping at common - head keeps a command from being matched from both ends. With A A shown
    // and A A A planned, head is 2 and tail 0, leaving just the third A as the change.
    while (tail < common - head && shown_[oldCount - 1 - tail].hash == planned_[newCount - 1 - tail].hash)
        ++tail;
    if (head + tail == oldCount && oldCount == newCount) return plan;

    bool endless = true;
    for (size_t i = 0; i < head; ++i) planned_[i].endless = shown_[i].endless;
    for (size_t k = 0; k < tail; ++k) planned_[newCount - 1 - k].endless = shown_[oldCount - 1 - k].endless;
    for (size_t i = head; i < oldCount - tail; ++i) {
        // The old boxes count as well, so that the place a command has left is repainted: a move
        // from x 0..10 to 50..60 gives a region spanning 0..60.
        plan.region.Add(shown_[i].box);
        endless = endless && shown_[i].endless;
    }
    for (size_t i = head; i < newCount - tail; ++i) {
        planned_[i].endless = MovesEndlessly(commands[i]);
        plan.region.Add(planned_[i].box);
        endless = endless && planned_[i].endless;
    }
    plan.endlessOnly = endless;
    // One changed command that is not endless, old or new, is enough to skip this wait. Returning
    // here leaves shownAt_ alone, so the interval runs from the last frame shown, not from the
    // last plan.
    if (endless && now - shownAt_ < endlessInterval_) return plan;
    plan.draw = true;
    plan.whole = plan.region.Area() > kWholeShare * kCanvasWidth * kCanvasHeight;
    return plan;
}

void RedrawTracker::Shown(double now) {
    // Swapping hands the old list's storage to the next Plan, which clears it before use. A second
    // call without a Plan between would bring the older list back as the basis.
    std::swap(shown_, planned_);
    valid_ = true;
    shownAt_ = now;
}

}  // namespace engine
