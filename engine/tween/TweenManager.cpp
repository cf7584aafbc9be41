#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Advance(float, float) {}
void TweenManager::StopFor(const SceneObject&, bool) {}
size_t TweenManager::ActiveCount() const { return 0; }

}  // namespace engine
