#pragma once
// An answer or slot picture of the drag-match board. Placeholder until that board arrives; the touch
// controller's lookups already return it.
#include "engine/scene/Component.h"

class DragImage : public engine::Component {};
