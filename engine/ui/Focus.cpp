/*
 * Steps a focus through the components a press could reach and turns its use into queued pointer
 * gestures. Each frame the current system's Update takes the keys, refills candidates_ by walking
 * the scenes, moves focus_ among them, lets Choose pick, carry or tap, then drops an unreachable
 * focus and lays the ring. candidates_ holds raw pointers, so Step and Move run right after
 * Collect has refilled it, while focus_ and picked_ last across frames and are tested for null
 * before use.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr int kRingOrder = 30000;  // above every screen, popup and advert canvas
constexpr float kRingWidth = 6.f;
// The bars are centred on the ring's edge, so half of kRingWidth (3) reaches inwards and a margin
// of 4 leaves a gap of 1 around the object.
constexpr float kRingMargin = 4.f;
const Color kRingColor{1.f, 0.78f, 0.1f, 1.f};

// A function-local static exists before the first constructor needs it, whatever the order of
// static initialisation. Systems stand in construction order, which decides who is current.
std::vector<FocusSystem*>& Registry() {
    static std::vector<FocusSystem*> systems;
    return systems;
}

bool Live(const Component& component) {
    return component.IsActiveAndEnabled() && !component.Object().IsMarkedForDestruction();
}

// An inactive or doomed object ends the walk for its whole subtree; parents are visited before
// their children.
template <class Visit>
void Walk(SceneObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy() || object.IsMarkedForDestruction()) return;
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), visit);
}

template <class Visit>
void WalkScenes(Visit visit) {
    SceneManager& scenes = Runtime::Current().Scenes();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const Scene* scene = scenes.LoadedAt(i);
        if (scene->IsUnloading()) continue;
        for (size_t r = 0; r < scene->RootCount(); ++r) Walk(*scene->Root(r), visit);
    }
    const Scene& persistent = scenes.PersistentScene();
    for (size_t r = 0; r < persistent.RootCount(); ++r) Walk(*persistent.Root(r), visit);
}

// Reading order on a screen whose origin is bottom-left: top row first, then left to right.
bool ReadsBefore(Vec2 a, Vec2 b) {
    if (std::fabs(a.y - b.y) > 1.f) return a.y > b.y;
    return a.x < b.x;
}

}  // namespace

FocusSystem::FocusSystem() {
    Registry().push_back(this);
}

// Without this, Current() would read a dangling pointer.
FocusSystem::~FocusSystem() {
    std::erase(Registry(), this);
}

FocusSystem* FocusSystem::Current() {
    for (FocusSystem* system : Registry())
        if (system->IsActiveAndEnabled()) return system;
    return nullptr;
}

FocusSystem& FocusSystem::Build() {
    SceneObject& root = SceneObject::Create("Focus");
    root.AddComponent<Canvas>().sortingOrder = kRingOrder;
    SceneObject& ring = SceneObject::Create("Ring", &root);
    ring.Transform().Place({0.f, 0.f}, {}, {0.f, 0.f}, {0.f, 0.f});
    // Four bars: the ring frames the object and never hides it.
    const struct {
        const char* name;
        float l, b, r, t;  // anchors of the bar within the ring
    } bars[] = {{"Left", 0.f, 0.f, 0.f, 1.f},
                {"Right", 1.f, 0.f, 1.f, 1.f},
                {"Bottom", 0.f, 0.f, 1.f, 0.f},
                {"Top", 0.f, 1.f, 1.f, 1.f}};
    for (const auto& bar : bars) {
        SceneObject& object = SceneObject::Create(bar.name, &ring);
        auto& image = object.AddComponent<Image>();
        image.color = kRingColor;
        // The root gets no raycaster and the bars are no raycast targets, so the ring on top does
        // not take the press meant for the object it frames.
        image.raycastTarget = false;
        RectTransform& rect = object.Transform();
        // Where both anchors agree on an axis the bar spans nothing there, so sizeDelta alone
        // gives its thickness; on the other axis it stretches with the ring.
        rect.anchorMin = {bar.l, bar.b};
        rect.anchorMax = {bar.r, bar.t};
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {};
        rect.sizeDelta = {kRingWidth,
                          kRingWidth};  // the bar's thickness; along its side it overlaps the corners
    }
    ring.SetActive(false);
    auto& system = root.AddComponent<FocusSystem>();
    // A system not made by Build keeps a null ring_: PlaceRing then does nothing and RingShown is
    // false.
    system.ring_ = &ring;
    return system;
}

void FocusSystem::Awake() {
    candidates_.reserve(64);
    roots_.reserve(32);
    hits_.reserve(64);
}

SceneObject* FocusSystem::Focused() const {
    Component* target = focus_.Get();
    return target != nullptr ? &target->Object() : nullptr;
}

SceneObject* FocusSystem::Picked() const {
    Component* target = picked_.Get();
    return target != nullptr ? &target->Object() : nullptr;
}

bool FocusSystem::RingShown() const {
    return ring_ != nullptr && ring_->ActiveSelf();
}

// Does not test reachability and does not set keyed_: Update lets go of a target no press can
// reach, and ShowRing is the separate call that brings up the ring.
void FocusSystem::SetFocus(Component* target) {
    focus_ = target != nullptr ? ComponentRef<Component>(*target) : ComponentRef<Component>();
}

// Applies the same map that the raycaster inverts, so the centre of this rectangle is a point
// where a queued press lands on the object. Without a root canvas the world rectangle is used as
// it is.
Rect FocusSystem::ScreenRect(const Component& target) const {
    const Rect world = target.Object().Transform().WorldRect();
    const Canvas* canvas = RootCanvasOf(target.Object());
    return canvas != nullptr ? MapRect(world, canvas->ScreenMap()) : world;
}

Vec2 FocusSystem::ScreenCenter(const Component& target) const {
    return ScreenRect(target).Center();
}

bool FocusSystem::Reachable(const Component& target) {
    if (!Live(target)) return false;
    const Vec2 centre = ScreenCenter(target);
    if (area_.TopmostIn(&target.Object(), centre)) return true;
    // A slot with a picture carried onto it is still a slot to carry the next one to.
    RaycastCanvases(Runtime::Current(), centre, roots_, hits_);
    return !hits_.empty() && hits_.front().object != nullptr &&
           hits_.front().object->GetComponentInParent<Focusable>() != nullptr;
}

// Reachable writes to roots_ and hits_ but not to candidates_, so candidates_ can be passed as
// `out`.
void FocusSystem::CollectReachable(bool buttons, std::vector<Component*>& out) {
    out.clear();
    WalkScenes([this, buttons, &out](SceneObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            if (!Live(*component)) continue;
            const bool wanted =
                buttons ? (component->As<Button>() != nullptr && component->As<Button>()->IsInteractable())
                        : component->As<Focusable>() != nullptr;
            if (wanted && Reachable(*component)) {
                out.push_back(component);
                // One match is enough; going on could list the same object twice.
                break;
            }
        }
    });
}

void FocusSystem::SortReadingOrder(std::vector<Component*>& objects) const {
    std::stable_sort(objects.begin(), objects.end(), [this](Component* a, Component* b) {
        return ReadsBefore(ScreenCenter(*a), ScreenCenter(*b));
    });
}

void FocusSystem::Collect(bool buttons) {
    CollectReachable(buttons, candidates_);
    SortReadingOrder(candidates_);
}

void FocusSystem::Step(int by) {
    if (candidates_.empty()) return;
    const auto count = static_cast<int>(candidates_.size());
    const auto at = std::find(candidates_.begin(), candidates_.end(), focus_.Get());
    int next = 0;
    if (at != candidates_.end()) {
        // Adding count keeps a step of -1 from going negative: with 5 candidates, index 4 and +1
        // give 10 % 5 = 0, index 0 and -1 give 4.
        next = (static_cast<int>(at - candidates_.begin()) + by + count) % count;
    } else if (by < 0) {
        next = count - 1;
    }
    SetFocus(candidates_[static_cast<size_t>(next)]);
}

void FocusSystem::Move(Vec2 direction) {
    Component* current = focus_.Get();
    // A focus from the other kind of list, or none at all, has no place to move from, so any arrow
    // lands on the first candidate.
    if (current == nullptr ||
        std::find(candidates_.begin(), candidates_.end(), current) == candidates_.end()) {
        Step(1);
        return;
    }
    // The nearest object ahead, a sideways offset weighing twice the distance ahead.
    const Vec2 from = ScreenCenter(*current);
    Component* best = nullptr;
    float bestScore = 0.f;
    for (Component* candidate : candidates_) {
        if (candidate == current) continue;
        const Vec2 offset = ScreenCenter(*candidate) - from;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        // Skips what lies behind or level with the focus. If nothing is ahead the focus stays;
        // arrows do not wrap as Step does.
        if (ahead <= 1.f) continue;
        const float aside = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Going right, an offset of (100, 10) scores 100 + 2 * 10 = 120 and beats the closer (60,
        // 50), which scores 60 + 2 * 50 = 160.
        const float score = ahead + 2.f * aside;
        if (best == nullptr || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    if (best != nullptr) SetFocus(best);
}

bool FocusSystem::Choose() {
    Component* target = focus_.Get();
    if (target == nullptr || !Reachable(*target)) return false;
    InputState& input = Runtime::Current().Input();
    const Focusable* focusable = target->Object().GetComponent<Focusable>();
    // The role is looked up on the object, so a focused Button whose object also has a Focusable
    // follows that role.
    const FocusRole role = focusable != nullptr ? focusable->role : FocusRole::Press;
    const Vec2 at = ScreenCenter(*target);
    // Picking queues no gesture; it remembers the object, replacing an earlier pick, and tells the
    // listeners.
    if (role == FocusRole::Pick) {
        picked_ = ComponentRef<Component>(*target);
        onPicked.Invoke(target->Object());
        return true;
    }
    Component* picked = picked_.Get();
    // A Drop with nothing picked, or with a pick that can't be reached now, falls through to a
    // plain tap.
    if (role == FocusRole::Drop && picked != nullptr && Reachable(*picked)) {
        // Carried as a finger drags it: pressed on the picture, moved onto the slot, released there.
        const Vec2 from = ScreenCenter(*picked);
        const PointerStep carry[] = {{true, from}, {true, from}, {true, at}, {true, at}, {false, at}};
        // A refused gesture keeps the pick, so the player can try the same slot again.
        if (!input.QueueGesture(carry, std::size(carry))) return false;
        picked_ = {};
        return true;
    }
    const PointerStep tap[] = {{true, at}, {false, at}};
    return input.QueueGesture(tap, std::size(tap));
}

void FocusSystem::Update() {
    if (Current() != this) return;
    InputState& input = Runtime::Current().Input();
    // A touch of the player's own hides the ring again (unless it is always shown) and drops a pick.
    if (input.Pointer().down && !input.PointerFromGesture()) {
        keyed_ = false;
        picked_ = {};
    }

    const auto take = [&input](Key key) {
        if (!input.KeyDown(key)) return false;
        input.UseKey(key);
        return true;
    };
    const bool tab = take(Key::Tab);
    const bool left = take(Key::Left), right = take(Key::Right), up = take(Key::Up), down = take(Key::Down);
    // Both keys are taken before they are combined; joining the calls with || would leave Return
    // untaken when Space is down too.
    const bool space = take(Key::Space);
    const bool enter = take(Key::Return);
    const bool choose = space || enter;
    if (tab) {
        Collect(true);
        Step(1);
    }
    if (left || right || up || down) {
        Collect(false);
        // On a screen without focusable objects the arrows move through the buttons instead.
        if (candidates_.empty()) Collect(true);
        // Right wins over left and up over down; right with up gives the diagonal (1, 1).
        Move({right ? 1.f : left ? -1.f : 0.f, up ? 1.f : down ? -1.f : 0.f});
    }
    if (oneSwitch) {
        switchClock_ += Runtime::Current().TimeData().unscaledDeltaTime;
        if (switchClock_ >= kSwitchStepSeconds) {
            // The time past the step counts towards the next one, so the steps keep their pace whatever
            // the frame rate; after a long stall the next step waits a whole step again.
            switchClock_ -= kSwitchStepSeconds;
            // At 1.19 s a 0.02 s frame steps and leaves 0.01; a 3 s stall leaves 2.99, which is
            // reset to 0, so one step is made instead of a burst.
            if (switchClock_ >= kSwitchStepSeconds) switchClock_ = 0.f;
            Collect(false);
            if (candidates_.empty()) Collect(true);
            Step(1);
        }
    }
    if (tab || left || right || up || down || choose) keyed_ = true;
    // Runs after the moves, so an arrow and Return in one frame use the new focus. While a gesture
    // is pending the key is already taken and its press is dropped, not kept for later.
    if (choose && !input.GesturePending()) Choose();

    // A focus the player can no longer reach (a screen closed, a popup covers it) is let go.
    Component* target = focus_.Get();
    if (target != nullptr && !Reachable(*target)) focus_ = {};
    PlaceRing();
}

void FocusSystem::PlaceRing() {
    if (ring_ == nullptr) return;
    Component* target = focus_.Get();
    // One-switch steps don't set keyed_, so the mode itself has to keep the ring visible.
    const bool shown = target != nullptr && (keyed_ || ringAlwaysShown || oneSwitch);
    if (ring_->ActiveSelf() != shown) ring_->SetActive(shown);
    if (!shown) return;
    const Rect rect = ScreenRect(*target);
    // An object of 100 by 50 at (200, 300) gets a ring of 108 by 58 at (196, 296).
    const Vec2 size{rect.width + 2.f * kRingMargin, rect.height + 2.f * kRingMargin};
    const Vec2 at{rect.x - kRingMargin, rect.y - kRingMargin};
    RectTransform& transform = ring_->Transform();
    // Runs every frame so the ring follows a moving object, but writes nothing while the object
    // stands still.
    if (transform.anchoredPosition != at || transform.sizeDelta != size)
        transform.Place({0.f, 0.f}, at, size, {0.f, 0.f});
}

}  // namespace engine
