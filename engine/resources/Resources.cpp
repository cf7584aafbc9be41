#include "engine/resources/Resources.h"

namespace engine {

Resources::Resources() = default;
Resources::~Resources() = default;

}  // namespace engine
