#pragma once
// The service locator: the profile and the long-lived services, made on first use through Singleton and
// kept for the whole run.
#include "core/User.h"
#include "framework/Singleton.h"
#include "framework/events/EventManager.h"
#include "shop/SkinManager.h"

// The level service; it has no data and nothing to load.
class LevelManager1 {
public:
    // Does nothing.
    void Init() {}
};

namespace GGame {

using framework::Singleton;

class Game {
public:
    Game() = delete;

    // The player profile, made (and loaded) on first use.
    static ::User& User();
    // The level service, made on first use.
    static LevelManager1& LevelManager();
    // The car-skin store, made on first use.
    static ::SkinManager& SkinManager();
    // The event manager, made on first use.
    static framework::EventManager& EventManager();

    // Set once the analytics start-up has finished.
    static bool IsAnalysisInited() { return isAnalysisInited; }
    static void SetIsAnalysisInited(bool value) { isAnalysisInited = value; }
    // Nothing in the game sets it.
    static bool IsAdsInited() { return isAdsInited; }
    static void SetIsAdsInited(bool value) { isAdsInited = value; }
    // Both of the above.
    static bool IsAllModuleInited() { return isAnalysisInited && isAdsInited; }

    // Forgets the cached services and flags, so that the next use makes fresh ones: a new runtime in the
    // same process (tests) must not see the profile loaded from another runtime's store.
    static void ForgetServices();

private:
    static inline ::User* user = nullptr;
    static inline LevelManager1* levelManager = nullptr;
    static inline ::SkinManager* skinManager = nullptr;
    static inline framework::EventManager* eventManager = nullptr;
    static inline bool isAnalysisInited = false;
    static inline bool isAdsInited = false;
};

}  // namespace GGame
