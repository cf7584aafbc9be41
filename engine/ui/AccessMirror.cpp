/*
 * Keeps a flat list of named rectangles for the buttons and pictures the focus system can reach,
 * and hands it to the sink. Update drives it: once the list is dirty and the check interval has
 * passed, Signature collects both kinds into buttons_ and pictures_ and hashes them, and Rebuild
 * runs only if the hash differs or nothing was laid out yet. Rebuild reads those two lists, so it
 * must follow Signature within the same update. Each layout gets a new generation, and requests
 * from the layer pass through Target, which drops those made for another generation.
 */
#include "engine/ui/AccessMirror.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// FNV-1a, 64 bits: a change of any item, caption or picture changes it.
struct SignatureHash {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the bytes of the value itself, so a pointer contributes its address and not what
        // it points to.
        Bytes(&v, sizeof v);
    }
    void Add(std::string_view text) { Bytes(text.data(), text.size()); }
};

void HashTexts(const SceneObject& object, SignatureHash& hash) {
    if (!object.ActiveInHierarchy()) return;
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->Enabled())
        hash.Add(text->text);
    for (size_t i = 0; i < object.ChildCount(); ++i) HashTexts(*object.Child(i), hash);
}

void AppendCaptions(const SceneObject& object, std::string& out) {
    // An inactive object ends the walk for its whole subtree, while a disabled Text loses only its
    // own caption and its children are still visited.
    if (!object.ActiveInHierarchy()) return;
    if (const Text* text = object.GetComponent<Text>();
        text != nullptr && text->Enabled() && !text->text.empty()) {
        if (!out.empty()) out += ' ';
        out += text->text;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) AppendCaptions(*object.Child(i), out);
}

// "BtnNoAds" -> "No ads", "Cell" -> "Cell": an object's name read as words, for a button without a caption.
std::string NameInWords(std::string_view name) {
    // The prefix goes only when a capital follows: "ButtonPlay" becomes "Play", but "Buttons" and
    // a bare "Btn" stay whole.
    for (std::string_view prefix : {"Btn", "Button"}) {
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            std::isupper(static_cast<unsigned char>(name[prefix.size()])) != 0) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        // The <cctype> functions are undefined for negative values, which a plain char may hold
        // for bytes beyond ASCII.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '_') {
            words += ' ';
            continue;
        }
        // A word starts where a capital follows a small letter: in "NoAds" the 'A' after 'o'
        // becomes " a". A run of capitals is not split, so "HDMode" stays as it is.
        const bool wordStart =
            i > 0 && std::isupper(c) != 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
        if (wordStart) words += ' ';
        words += static_cast<char>(words.empty() ? std::toupper(c) : (wordStart ? std::tolower(c) : c));
    }
    return words;
}

// Halves round away from zero: 9.5 and 10.4 both give 10, so movement within that span leaves the
// signature alone.
int Rounded(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

AccessMirror::AccessMirror(AccessSink& sink) : sink_(sink) {
    buttons_.reserve(64);
    pictures_.reserve(64);
    items_.reserve(64);
}

std::string AccessMirror::ButtonName(const SceneObject& button) {
    // An icon (or a bare "<") says nothing to a listener: the catalogue's "button.<name in words>"
    // names it in the language in play ("BtnPrevCar" -> "button.prev_car").
    std::string key = "button.";
    // Going through NameInWords first gives "BtnPrevCar" and "prev_car" the same key.
    for (char c : NameInWords(button.Name()))
        key += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A catalogue entry wins even over visible captions; the object's name is the last resort.
    if (const std::string* named = Texts().Find(key)) return *named;
    std::string name;
    AppendCaptions(button, name);
    return name.empty() ? NameInWords(button.Name()) : name;
}

uint64_t AccessMirror::Signature(uint64_t salt) {
    SignatureHash hash;
    hash.Add(salt);
    hash.Add(std::string_view(Texts().Language()));  // icon buttons' names follow the language
    FocusSystem* focus = FocusSystem::Current();
    // The two lists are not refilled on this path; Rebuild makes the same check before it reads
    // them.
    if (focus == nullptr) return hash.value;
    focus->CollectReachable(true, buttons_);
    focus->CollectReachable(false, pictures_);
    for (const std::vector<Component*>* list : {&buttons_, &pictures_}) {
        // The count marks where each list ends, so an item that moves from one list to the other
        // changes the hash.
        hash.Add(list->size());
        for (Component* component : *list) {
            const Rect r = focus->ScreenRect(*component);
            hash.Add(static_cast<const void*>(component));
            hash.Add(Rounded(r.x));
            hash.Add(Rounded(r.y));
            hash.Add(Rounded(r.width));
            hash.Add(Rounded(r.height));
            HashTexts(component->Object(), hash);
            // The sprite counts by address: showing another sprite is a change, new content inside
            // the same sprite is not.
            if (const Image* image = component->Object().GetComponentInChildren<Image>())
                hash.Add(static_cast<const void*>(image->sprite));
        }
    }
    return hash.value;
}

void AccessMirror::Rebuild() {
    items_.clear();
    FocusSystem* focus = FocusSystem::Current();
    // Without a focus system the sink still gets a layout, an empty one, which clears what it
    // showed before.
    if (focus != nullptr) {
        // Reading order over both kinds together: a screen reader walks the screen as it is drawn.
        std::vector<Component*> all(buttons_);
        for (Component* picture : pictures_)
            if (std::find(buttons_.begin(), buttons_.end(), picture) == buttons_.end())
                all.push_back(picture);
        focus->SortReadingOrder(all);
        for (Component* component : all) {
            const SceneObject& object = component->Object();
            if (IndexOf(&object) >= 0) continue;  // a picture that is a button too is one item
            AccessItem item;
            item.target = ComponentRef<Component>(*component);
            item.rect = focus->ScreenRect(*component);
            item.picture = std::find(pictures_.begin(), pictures_.end(), component) != pictures_.end();
            if (item.picture && pictureName) item.name = pictureName(object);
            // Reached when pictureName is unset or returned an empty string. Captions and the
            // catalogue serve buttons only.
            if (item.name.empty()) item.name = item.picture ? NameInWords(object.Name()) : ButtonName(object);
            items_.push_back(std::move(item));
        }
    }
    // Incremented before use, so the first layout is generation 1 and 0 means that none was sent.
    sink_.Layout(items_, ++generation_);
}

// An item whose target is gone matches nothing but keeps its place, so the other indices still
// agree with the layer's.
int AccessMirror::IndexOf(const void* object) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const Component* target = items_[i].target.Get();
        if (target != nullptr && &target->Object() == object) return static_cast<int>(i);
    }
    return -1;
}

void AccessMirror::Update(bool changed, double now, uint64_t salt) {
    if (changed) dirty_ = true;
    bool laidOut = false;
    // A change that comes too early stays in dirty_: after a check at 10.00, one at 10.05 waits
    // for the first update from about 10.15 on, even if nothing changes by then.
    if (dirty_ && now - lastCheck_ >= kCheckSeconds) {
        lastCheck_ = now;
        dirty_ = false;
        const uint64_t signature = Signature(salt);
        if (signature != signature_ || generation_ == 0) {
            signature_ = signature;
            Rebuild();
            laidOut = true;
        }
    }
    const FocusSystem* focus = FocusSystem::Current();
    const SceneObject* focused = focus != nullptr ? focus->Focused() : nullptr;
    // A new layout renumbers the items, so an unchanged focus must be sent again after one.
    if (focused == shownFocus_ && !laidOut) return;
    const int index = focused != nullptr ? IndexOf(focused) : -1;
    // A focus on something the layer does not show yet: the screen is looked at again soon.
    if (focused != nullptr && index < 0) dirty_ = true;
    // Recorded even when the index is -1, so that Focus(-1) is not repeated every frame; a later
    // layout sends the index anew.
    shownFocus_ = focused;
    if (laidOut && index < 0 && focused == nullptr) return;  // the new elements start unfocused
    sink_.Focus(index);
}

Component* AccessMirror::Target(int generation, int index) const {
    if (generation != generation_ || index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(index)].target.Get();
}

void AccessMirror::FocusRequested(int generation, int index) {
    FocusSystem* focus = FocusSystem::Current();
    Component* target = Target(generation, index);
    if (focus == nullptr || target == nullptr) return;
    focus->SetFocus(target);
    focus->ShowRing();
    // With this recorded, the next Update sees no move and does not echo the focus back, unless it
    // lays the screen out.
    shownFocus_ = &target->Object();  // the layer is there already
}

void AccessMirror::ActivateRequested(int generation, int index) {
    FocusSystem* focus = FocusSystem::Current();
    Component* target = Target(generation, index);
    if (focus == nullptr || target == nullptr) return;
    // Choose takes no target, so the focus has to be on this item before it is called.
    FocusRequested(generation, index);
    focus->Choose();
}

}  // namespace engine
