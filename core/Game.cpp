#include "core/Game.h"

namespace GGame {

namespace {
// The cached object, or a new one made through the service's Singleton.
template <class T>
T& Cached(T*& cache) {
    if (cache == nullptr) {
        Singleton<T>::Create();
        cache = Singleton<T>::Instance();
    }
    return *cache;
}
}  // namespace

::User& Game::User() {
    return Cached(user);
}
LevelManager1& Game::LevelManager() {
    return Cached(levelManager);
}
::SkinManager& Game::SkinManager() {
    return Cached(skinManager);
}
framework::EventManager& Game::EventManager() {
    return Cached(eventManager);
}

void Game::ForgetServices() {
    user = nullptr;
    levelManager = nullptr;
    skinManager = nullptr;
    eventManager = nullptr;
    isAnalysisInited = false;
    isAdsInited = false;
}

}  // namespace GGame
