#pragma once
// The resource store: sprites, sound clips and templates by path. Everything is cached and owned here with
// stable addresses; callers borrow `const Sprite*`, `const AudioClip*` and `const Template*`.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The directory that relative manifest, picture-folder and sound-folder paths start from.
    void SetRoot(std::string dir);
    const std::string& Root() const { return root_; }

    // Reads {"folder": "<dir under the root>", "pictures": {"<name>": "<file>", ...}} and registers a
    // picture sprite per entry. Faults are logged with the file and entry and the entry skipped; returns
    // false when any were found (the good entries are still registered).
    bool LoadPictureManifest(const std::string& path);
    // Adds a sprite (usually a shape) under its name; a name already taken is logged and kept as it was.
    const Sprite* RegisterSprite(Sprite sprite);
    // A picture or registered sprite by name; "shadow:<name>" gives that picture's silhouette. An unknown
    // name is logged once and gives nullptr.
    const Sprite* LoadSprite(std::string_view path);
    // Whether a sprite of that name exists, without logging.
    bool HasSprite(std::string_view path) const;
    size_t SpriteCount() const { return sprites_.size(); }

    // Where sound clips are found: `<folder>/<path>.wav` ("AudioClip/Button_01" is a clip named
    // "Button_01" in the folder's AudioClip/). Forgets earlier misses.
    void SetSoundFolder(std::string dir);
    // A clip by name, its length read from the WAV header; missing or unreadable: logged once, nullptr.
    const AudioClip* LoadAudioClip(std::string_view path);

    // Templates (object builders) by path; registering a path again replaces it in place.
    void RegisterTemplate(std::string path, Template tmpl);
    // An unknown path is logged once and gives nullptr.
    const Template* LoadTemplate(std::string_view path);

private:
    std::string Resolve(const std::string& path) const;
    using NameSet = std::set<std::string, std::less<>>;
    // True (and remembers it) the first time `path` is missed; the caller logs then.
    static bool FirstMiss(NameSet& misses, std::string_view path);

    std::string root_;
    std::string soundFolder_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    NameSet spriteMisses_, clipMisses_, templateMisses_;  // already reported
};

}  // namespace engine
