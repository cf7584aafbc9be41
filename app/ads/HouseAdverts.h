#pragma once
// Our own adverts, shown to players in place of the labelled test adverts: each one offers one of
// Pairlink's other modes (the cards, the garage) with its pictures. The interstitial is a card of the
// mode, the rewarded video a short animated showcase of it under its countdown, the banner a strip
// naming it. A tap opens the mode, once the advert has been told as closed.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/admediation/LocalMediation.h"

namespace engine {
class SceneObject;
}

namespace app {

struct HouseMode {
    const char* name;     // "Cards", "Garage"
    const char* picture;  // its picture in the resource store
    const char* title;    // catalogue keys of its advert's title and tagline
    const char* tagline;
    bool (*open)();  // opens the mode on the next update (over the hall, or in place of a level)
};

// The modes this build offers, in the order the adverts take turns with them.
int HouseModeCount();
const HouseMode& HouseModeAt(int index);

// Moves the showcase's picture and sparkles while the video runs; nothing is allocated per frame.
class HouseShowcase : public engine::Component {
public:
    engine::SceneObject* Picture = nullptr;
    engine::SceneObject* Glow = nullptr;

protected:
    void Update() override;

private:
    double startedAt_ = -1.0;
};

// Fills the full-screen advert `root` (its close button and countdown are the caller's) for `mode`.
void BuildHouseFullScreen(engine::SceneObject& root, const sdk::admediation::FullScreenAd& ad,
                          const HouseMode& mode);
// Fills a banner strip for `mode`; a tap on it opens the mode.
void BuildHouseBanner(engine::SceneObject& strip, const HouseMode& mode, float height);

}  // namespace app
