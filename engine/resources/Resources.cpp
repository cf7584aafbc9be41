/*
 * Stores sprites, sound clips and templates in maps of owned heap objects, so a borrowed pointer
 * stays good while the maps grow. Sprites and templates must be registered before they are asked
 * for, sprites also in bulk from a JSON manifest; silhouettes and sound clips are made on the
 * first request and then kept. Each kind has a set of missed names that keeps a failing lookup
 * from being logged again. Relative paths are joined to the root when they are used, so the root
 * has to be set before the loads that rely on it.
 */
#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/audio/WavReader.h"
#include "engine/core/Bounds.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

Resources::Resources() = default;
Resources::~Resources() = default;

// Affects later path lookups only: sprites and clips already stored keep the file path they were
// built with.
void Resources::SetRoot(std::string dir) {
    root_ = std::move(dir);
}

std::string Resources::Resolve(const std::string& path) const {
    if (root_.empty() || fs::path(path).is_absolute()) return path;
    return (fs::path(root_) / path).string();
}

// Searches with the view first, so a string is built only for a name not yet in the set.
bool Resources::FirstMiss(NameSet& misses, std::string_view path) {
    if (misses.find(path) != misses.end()) return false;
    misses.emplace(path);
    return true;
}

// An unreadable file, a bad folder name or a bad pictures object ends the load with nothing
// registered. A bad size, a folder that does not exist or a bad entry is reported and the load
// goes on, so the result can be false although good sprites were added.
bool Resources::LoadPictureManifest(const std::string& path) {
    const std::string file = Resolve(path);
    Json manifest;
    std::string error;
    if (!ReadJsonFile(file, manifest, error)) {
        Log::Error("picture manifest " + error);
        return false;
    }
    if (!manifest.is_object()) {
        Log::Error("picture manifest " + file + ": top level: expected an object");
        return false;
    }
    JsonFields top(manifest, "picture manifest " + file);
    const Json* folderName = top.Find("folder");
    const Json* pictures = top.Find("pictures");
    const Json* size = top.Find("size");
    top.ReportUnknown();
    if (folderName == nullptr || !folderName->is_string()) {
        top.Fault("folder", "expected a folder name (string)");
        return false;
    }
    if (pictures == nullptr || !pictures->is_object()) {
        top.Fault("pictures", "expected an object of name: file");
        return false;
    }
    // Stays at the Sprite default of 100 x 100 when the manifest has no size or a faulty one;
    // [200, 300] gives each picture of this manifest 200 x 300.
    Vec2 nativeSize = Sprite{}.nativeSize;
    if (size != nullptr) {
        // Pictures are drawn on a 720 x 1280 canvas; a larger native size only wastes texture memory.
        constexpr NumberRange kPixels{1.0, 4096.0};
        // Reads the element only when called, which the test below does after checking for an
        // array of two, so the index is in range.
        const auto side = [&](size_t i) { return NumberIn((*size)[i], kPixels); };
        if (size->is_array() && size->size() == 2 && side(0) && side(1)) {
            nativeSize = {static_cast<float>(*side(0)), static_cast<float>(*side(1))};
        } else {
            top.Fault("size", "expected [width, height], each " + Describe(kPixels));
        }
    }

    const fs::path folder =
        fs::absolute(fs::path(Resolve(folderName->get<std::string>()))).lexically_normal();
    // With an error code passed in, the directory test answers false on failure instead of
    // throwing.
    std::error_code ec;
    // Without the folder (pictures not installed) every entry would be a fault: report it once and still
    // register the names, so that layout and logic work without the picture files.
    const bool checkFiles = fs::is_directory(folder, ec);
    if (!checkFiles)
        top.Fault("folder", "'" + folder.string() + "' is not a folder; picture files are not checked");
    // Joined as strings: std::filesystem's path arithmetic cost more than the rest of this function.
    std::string folderPrefix = folder.string();
    if (folderPrefix.empty() || folderPrefix.back() != '/') folderPrefix += '/';
    JsonFields entries(*pictures, top.Origin(), "pictures.");
    for (const auto& [name, value] : pictures->items()) {
        if (name.empty()) {
            entries.Fault(name, "empty picture name");
            continue;
        }
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            entries.Fault(name, "expected a file name (string)");
            continue;
        }
        const std::string& fileName = value.get_ref<const std::string&>();
        // With the folder /data/pics, a.png becomes /data/pics/a.png; a name that starts with a
        // slash is taken as a full path.
        std::string picture = fileName.front() == '/' ? fileName : folderPrefix + fileName;
        if (checkFiles && !IsRegularFile(picture)) {
            entries.Fault(name, "unknown picture file '" + value.get<std::string>() + "'");
            continue;
        }
        // The store is shared with RegisterSprite and earlier manifests, so the clash may come
        // from either. Replacing the sprite would free one that callers may still hold.
        if (sprites_.find(name) != sprites_.end()) {
            entries.Fault(name, "name already registered; keeping the first");
            continue;
        }
        auto sprite = std::make_unique<Sprite>();
        sprite->name = name;
        sprite->file = std::move(picture);
        sprite->nativeSize = nativeSize;
        sprite->shape = SpriteShape::Picture;
        sprites_.emplace(name, std::move(sprite));
    }
    return top.Ok() && entries.Ok();
}

const Sprite* Resources::RegisterSprite(Sprite sprite) {
    if (auto it = sprites_.find(sprite.name); it != sprites_.end()) {
        Log::Warning("Resources: sprite '" + sprite.name + "' is already registered; keeping the first");
        return it->second.get();
    }
    // Copied before the move: the order in which the arguments below are evaluated is not fixed,
    // so the name cannot be read from a sprite that the same call moves from.
    std::string name = sprite.name;
    return sprites_.emplace(std::move(name), std::make_unique<Sprite>(std::move(sprite))).first->second.get();
}

// The store is searched before the misses, so a name that failed once is found as soon as it has
// been registered.
const Sprite* Resources::LoadSprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
    // "shadow:<picture>" is the picture's silhouette, made on first use.
    constexpr std::string_view kShadow = "shadow:";
    // The bare prefix counts as an ordinary name. The base is looked up in the store directly, so
    // an unknown one is logged under the full shadow name.
    if (path.substr(0, kShadow.size()) == kShadow && path.size() > kShadow.size()) {
        if (auto base = sprites_.find(path.substr(kShadow.size())); base != sprites_.end()) {
            auto shadow = std::make_unique<Sprite>(*base->second);
            shadow->name = std::string(path);
            shadow->silhouette = true;
            // Only the pointer moves into the map; the Sprite stays where it is, so the reference
            // to its name remains valid for the key.
            return sprites_.emplace(shadow->name, std::move(shadow)).first->second.get();
        }
    }
    if (FirstMiss(spriteMisses_, path)) Log::Warning("Resources: no sprite '" + std::string(path) + "'");
    return nullptr;
}

bool Resources::HasSprite(std::string_view path) const {
    return sprites_.find(path) != sprites_.end();
}

// Clips already cached stay, with the file they were found in; only names that failed are tried
// again.
void Resources::SetSoundFolder(std::string dir) {
    soundFolder_ = std::move(dir);
    clipMisses_.clear();
}

// A cached clip or a known miss returns without touching the disk, so a file added after a failed
// request is not seen until SetSoundFolder clears the misses.
const AudioClip* Resources::LoadAudioClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    if (clipMisses_.find(path) != clipMisses_.end()) return nullptr;
    const std::string name(path);
    const std::string file = (fs::path(Resolve(soundFolder_)) / (name + ".wav")).string();
    WavInfo info;
    std::string error;
    if (!ReadWavFile(file, info, error)) {
        clipMisses_.insert(name);
        Log::Warning("Resources: no sound clip '" + name + "' (" + error + ")");
        return nullptr;
    }
    // A clip is named after its asset, whatever folder it was asked for under.
    auto clip =
        std::make_unique<AudioClip>(AudioClip{fs::path(name).filename().string(), file, info.Length()});
    // Cached under the full requested path: A/Hit and B/Hit are two entries although both clips
    // are named Hit.
    return clips_.emplace(name, std::move(clip)).first->second.get();
}

// A caller that kept the pointer from LoadTemplate gets the new builder at its next use.
void Resources::RegisterTemplate(std::string path, Template tmpl) {
    templateMisses_.erase(path);
    if (auto it = templates_.find(path); it != templates_.end()) {
        // Replaced in place: borrowers keep a valid address.
        *it->second = std::move(tmpl);
        return;
    }
    templates_.emplace(std::move(path), std::make_unique<Template>(std::move(tmpl)));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    if (FirstMiss(templateMisses_, path)) Log::Warning("Resources: no template '" + std::string(path) + "'");
    return nullptr;
}

}  // namespace engine
