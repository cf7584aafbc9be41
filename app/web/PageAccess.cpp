#include "app/web/PageAccess.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "backends/web/WebBindings.h"
#include "device/AudioManager.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

// A picture is named as the game speaks it: "picture.<its picture>" in the text catalogue (a silhouette
// by the picture it hides), the first of its images the catalogue names; a slot, by its object.
std::string PictureName(const engine::SceneObject& object) {
    for (const engine::Image* image : object.GetComponentsInChildren<engine::Image>()) {
        if (image->sprite == nullptr) continue;
        std::string_view name = image->sprite->name;
        if (name.starts_with("shadow:")) name.remove_prefix(7);
        if (const std::string* text = engine::Texts().Find("picture." + std::string(name))) return *text;
    }
    return {};
}

// Whole pixels and thousandths of the scale: a letterbox that moved lays the elements out again.
uint64_t LetterboxSalt(const engine::Letterbox& box) {
    const auto part = [](float v) {
        return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v)) & 0x1fffff);
    };
    return part(box.x) | part(box.y) << 21 | part(box.scale * 1000.f) << 42;
}

}  // namespace

PageAccess::PageAccess() : mirror_(*this) {
    mirror_.pictureName = PictureName;
}

void PageAccess::Frame(bool drew, double now, const engine::Letterbox& box) {
    int asked[4] = {-1, -1, -1, -1};
    pl_access_requests(asked);
    if (asked[0] >= 0) mirror_.FocusRequested(asked[0], asked[1]);
    if (asked[2] >= 0) mirror_.ActivateRequested(asked[2], asked[3]);
    box_ = box;
    mirror_.Update(drew, now, LetterboxSalt(box));
    SayNewLines();
}

void PageAccess::SayNewLines() {
    const AudioManager* manager = AudioManager::Instance;
    if (manager == nullptr) return;
    if (manager != lines_) {
        lines_ = manager;
        linesSaid_ = 0;
    }
    if (manager->LinesAsked() == linesSaid_) return;
    linesSaid_ = manager->LinesAsked();
    pl_access_say(engine::Tr(manager->LastLineAsked()).c_str());
}

void PageAccess::Layout(std::span<const engine::AccessItem> items, int generation) {
    engine::Json list = engine::Json::array();
    for (const engine::AccessItem& item : items) {
        // Screen rects are canvas units with y up; the page places elements in backing pixels, y down.
        const engine::Vec2 topLeft = box_.ToPixels({item.rect.x, item.rect.y + item.rect.height});
        list.push_back({{"name", item.name},
                        {"x", topLeft.x},
                        {"y", topLeft.y},
                        {"w", item.rect.width * box_.scale},
                        {"h", item.rect.height * box_.scale},
                        {"picture", item.picture}});
    }
    pl_access_layout(list.dump().c_str(), generation);
}

void PageAccess::Focus(int index) {
    pl_access_focus(index);
    const auto& items = mirror_.Items();
    if (index >= 0 && static_cast<size_t>(index) < items.size())
        pl_access_say(items[static_cast<size_t>(index)].name.c_str());
}

}  // namespace app
