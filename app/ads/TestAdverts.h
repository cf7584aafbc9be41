#pragma once
// The test adverts of the ad mediation stand-in, drawn as scene objects on canvases above everything:
// a full-screen interstitial whose close button appears after a few seconds, a full-screen rewarded video
// with a countdown (closing before its end earns nothing) and a banner strip in the reserved area at the
// bottom. Built and removed from the stand-in's show and close calls. Players get our own adverts in the
// same frames instead (HouseAdverts.h).
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "sdk/admediation/LocalMediation.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace app {

class TestAdPresenter;

// Keeps a full-screen test advert's countdown and close button in step with the stand-in.
class TestAdvertView : public engine::Component {
public:
    TestAdPresenter* Presenter = nullptr;  // told when the view goes away
    sdk::admediation::LocalMediation* Mediation = nullptr;
    engine::Text* Countdown = nullptr;
    engine::SceneObject* CloseButton = nullptr;
    // A house advert's offer: a tap leaves the advert for it (told as a click and a close first).
    std::function<void()> Opens;

    // The close button: the player ends the advert.
    void OnClickClose();
    // A tap on the advert itself.
    void OnClickAdvert();

protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    int shownSeconds_ = -1;  // the countdown's text is rebuilt only when its whole second changes
};

// The advert's own face: a tap on it is a click on the advert; a press that moved as far as a drag is not.
class TestAdvertTap : public engine::Component, public engine::PointerClickHandler {
public:
    TestAdvertView* View = nullptr;
    void OnPointerClick(const engine::PointerEventData& data) override;
};

// Tells the presenter when a banner strip goes away with its scene or runtime.
class TestBannerView : public engine::Component {
public:
    TestAdPresenter* Presenter = nullptr;
    std::string PlacementId;

protected:
    void OnDestroy() override;
};

class TestAdPresenter final : public sdk::admediation::AdPresenter {
public:
    // `house`: our own adverts (players) instead of the labelled test adverts (tests, scripts).
    explicit TestAdPresenter(sdk::admediation::LocalMediation& mediation, bool house = false)
        : mediation_(mediation), house_(house) {}
    // Takes the adverts on screen away with it.
    ~TestAdPresenter() override;

    void ShowFullScreen(const sdk::admediation::FullScreenAd& ad) override;
    void HideFullScreen() override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;

    // The view objects tell the presenter when they go away.
    void Forget(engine::SceneObject* object);

private:
    sdk::admediation::LocalMediation& mediation_;
    bool house_ = false;
    int houseTurn_ = 0;        // full-screen house adverts take turns with the modes
    int houseBannerTurn_ = 0;  // and so do the banners
    engine::SceneObject* fullScreen_ = nullptr;
    TestAdvertView* view_ = nullptr;
    engine::SceneObject* banner_ = nullptr;
    TestBannerView* bannerView_ = nullptr;
    std::string bannerId_;
};

}  // namespace app
