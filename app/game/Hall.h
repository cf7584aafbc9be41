#pragma once
// The hall: the MainScreen with the level list (a button per level of the table showing passed, current
// or locked, scrolled so that the current level is in view and draggable; a screenful of buttons is
// recycled as the list scrolls, so its cost does not grow with the table), the player's title and coins,
// and a big play button that enters play through MainScreen::OnClickLevel(User.LevelNum). The game
// flow does not switch this screen, so HallPresenter shows it exactly while the game is in the hall
// state, refreshing the list each time, and hides the boards meanwhile so that no touch reaches them.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class LevelItem;
class MainScreen;

namespace app::game {

class HallPresenter : public engine::Component {
public:
    engine::SceneObject* hall = nullptr;       // the MainScreen's object
    std::vector<engine::SceneObject*> boards;  // hidden on entering the hall; the next level load shows one
    // Its drag level is hidden in the hall too (it would take input behind the hall); play only resumes
    // through a level load, which replaces it.
    engine::SceneObject* levelParent = nullptr;
    int levelCount = 0;             // levels 1..levelCount are listed
    std::vector<LevelItem*> items;  // the recycled buttons: a few rows more than the view holds
    engine::Text* playLabel = nullptr;
    engine::Text* gradeLabel = nullptr;
    engine::Image* gradeIcon = nullptr;
    engine::Text* coinLabel = nullptr;
    engine::SceneObject* scrollThumb = nullptr;

    // Moves the list by a number of rows (positive: towards higher levels), kept within the list.
    void ScrollBy(float rows);
    float Scroll() const { return scroll_; }
    // Shows the levels in and near the view for the current scroll on the recycled buttons (each named
    // "Level<n>" after the level it shows); buttons with no level in view are hidden.
    void Layout();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Refresh();
    float MaxScroll() const;

    engine::Connection coinsChanged_;  // the coin chip follows the balance while the hall is shown
    float scroll_ = 0.f;
    bool shown_ = false;
    std::vector<char> slotUsed_;  // per recycled button, during Layout
};

// The list's viewport: drags on it (or on a level button) scroll the list.
class HallScroll : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler {
public:
    HallPresenter* presenter = nullptr;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
};

// Builds the MainScreen under the canvas, inactive, with the recycled level buttons; the presenter goes on
// the canvas (always live) and is returned wired.
MainScreen& BuildHall(engine::SceneObject& canvas, int levelCount, HallPresenter& presenter);

}  // namespace app::game
