#pragma once
// The screen as an assistive layer outside the game sees it (the page's screen-reader elements): the
// buttons and the board's pictures a press could reach, each with its rectangle and the name a screen
// reader says, in reading order. The layer is told only when that list changes, and whenever the game's
// focus moves; what the layer focuses or activates comes back here and takes the game's one focus and its
// one input path (FocusSystem::SetFocus, FocusSystem::Choose), so the page and the game never hold two
// focuses.
//
// Looking at the screen walks the scenes: it is done only after frames that changed what is drawn, at most
// every kCheckSeconds, and without heap allocation until something really changed.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRef.h"

namespace engine {

class SceneObject;

struct AccessItem {
    ComponentRef<Component> target;
    Rect rect;             // on screen, canvas units, y up
    std::string name;      // what a screen reader says
    bool picture = false;  // a board's picture or slot (focusable by the arrows), not a button
};

// Where the mirror goes.
class AccessSink {
public:
    virtual ~AccessSink() = default;
    // The screen's items changed; indices given to and taken from the layer refer to this list, of this
    // generation, until the next call.
    virtual void Layout(std::span<const AccessItem> items, int generation) = 0;
    // The game's focus moved to items[index], or (-1) to nothing the layer shows.
    virtual void Focus(int index) = 0;
};

class AccessMirror {
public:
    // How often, at most, the screen is looked at while it changes.
    static constexpr double kCheckSeconds = 0.15;

    explicit AccessMirror(AccessSink& sink);

    // A picture's name for the layer; unset (or empty), its object's name.
    std::function<std::string(const SceneObject&)> pictureName;

    // After every frame: `changed` when the frame drew something; `salt` stands for whatever else moves
    // the items on the layer (its letterbox), so a change of it lays them out again.
    void Update(bool changed, double now, uint64_t salt = 0);
    // The layer focused items[index] of `generation` (a stale generation or index is ignored).
    void FocusRequested(int generation, int index);
    // The layer activated items[index] (a click, a screen reader's double tap): focused and chosen as
    // Return chooses it.
    void ActivateRequested(int generation, int index);

    const std::vector<AccessItem>& Items() const { return items_; }
    int Generation() const { return generation_; }

    // A button's name: the captions of its texts, or else its object's name in words ("BtnNoAds": "No ads").
    static std::string ButtonName(const SceneObject& button);

private:
    uint64_t Signature(uint64_t salt);
    void Rebuild();
    int IndexOf(const void* object) const;
    Component* Target(int generation, int index) const;

    AccessSink& sink_;
    std::vector<AccessItem> items_;
    std::vector<Component*> buttons_;  // scratch, reserved
    std::vector<Component*> pictures_;
    uint64_t signature_ = 0;
    int generation_ = 0;
    bool dirty_ = true;
    double lastCheck_ = -1e9;
    const void* shownFocus_ = nullptr;  // identity only, never dereferenced
};

}  // namespace engine
