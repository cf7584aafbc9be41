/*
 * Builds JSON pictures of a running session and of its saved preferences, and writes either one to
 * a file. The scene dump walks the root objects of each loaded scene, then those of the persistent
 * scene, and gives every object one entry in a single flat list; a child is tied to its parent
 * only by its path. Around that list it puts session-wide facts: time, device, audio, focus, and
 * the game and ad state when their singletons exist. The preferences dump turns each stored
 * variant value into a typed entry. The writing functions build the whole document in memory first
 * and then hand its text to one shared file writer.
 */
#include "app/automation/Dumps.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <variant>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "core/GamePlay.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CUtils.h"
#include "framework/ComponentUtil.h"
#include "framework/DeviceUtil.h"
#include "sdk/device/DeviceInfo.h"

namespace app {
namespace {

using engine::Json;

Json ColorJson(engine::Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}
// Only x and y are kept; the depth of the point is dropped.
Json PointJson(engine::Vec3 p) {
    return Json::array({p.x, p.y});
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a state is added. Scripts read these words, so renaming one changes the dump's format.
const char* StateName(GameState state) {
    switch (state) {
        case GameState::Hall:
            return "Hall";
        case GameState::Gaming:
            return "Gaming";
        case GameState::Result:
            return "Result";
    }
    // Reached only by a value that is none of the cases above, such as a number cast to the enum;
    // the dump then shows "?" and carries on.
    return "?";
}

// Follows the same pattern as StateName: one fixed word per case, "?" for anything else.
const char* KindName(LevelSate kind) {
    switch (kind) {
        case LevelSate::Line:
            return "Line";
        case LevelSate::Drag:
            return "Drag";
        case LevelSate::Drag1:
            return "Drag1";
        case LevelSate::Drag2:
            return "Drag2";
        case LevelSate::Drag3:
            return "Drag3";
    }
    return "?";
}

// What a text draws: its line count, the rect its lines take, the size drawn and whether that is inside the
// text's box; its alpha and whether it draws at all, so that a faded or switched-off text can be told.
Json TextLayoutJson(const engine::Text& text) {
    const engine::TextLayout& laid = text.Layout();
    const engine::Rect drawn = text.LaidOutRect();
    // Both sizes are given so that a reader can compare them: "size" comes from the finished
    // layout, "fontSize" is the value set on the component.
    return {{"lines", laid.lineCount},
            {"rect", {{"x", drawn.x}, {"y", drawn.y}, {"w", drawn.width}, {"h", drawn.height}}},
            {"size", laid.size},
            {"fontSize", text.fontSize},
            {"fits", laid.fits},
            {"alpha", text.color.a},
            {"enabled", text.Enabled()}};
}

// Adds one entry for the object and then recurses into its children, depth first. Inactive objects
// are not skipped; they are told apart by "active".
void AppendObject(const engine::Scene& scene, const engine::SceneObject& object, Json& objects) {
    const engine::Rect rect = object.Transform().WorldRect();
    // These keys are in every entry. Most of those added below depend on a component or on a value
    // that differs from its default, so a reader has to test for a key before using it.
    Json entry = {
        {"scene", scene.Name()},
        {"path", object.Path()},
        {"name", object.Name()},
        {"tag", object.Tag()},
        {"active", object.ActiveInHierarchy()},
        {"rect", {{"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}}},
    };
    // An unrotated object gets no "rotation" key, so its absence means identity.
    if (const engine::Quat turn = object.Transform().Rotation(); !turn.IsIdentity()) {
        const engine::Vec3 euler = turn.EulerAngles();
        entry["rotation"] = Json::array({euler.x, euler.y, euler.z});
    }
    if (object.Layer() != 0) entry["layer"] = object.Layer();
    if (const auto* text = object.GetComponent<engine::Text>()) {
        entry["text"] = text->text;
        if (const std::string* key = engine::TextKeyOf(*text)) entry["textKey"] = *key;
        entry["textLayout"] = TextLayoutJson(*text);
    }
    if (const auto* image = object.GetComponent<engine::Image>()) {
        // An image without a sprite still gets its "image" key, only no "picture". A sprite
        // renderer's picture goes inside "sprite" instead, so the two cannot overwrite each other
        // on one object.
        if (image->sprite != nullptr) entry["picture"] = image->sprite->name;
        entry["image"] = {{"color", ColorJson(image->color)}, {"fill", image->fillAmount}};
    }
    // A button's state tint, while it is not plain white.
    if (const auto* graphic = object.GetComponent<engine::Graphic>();
        graphic != nullptr && graphic->tint != engine::Color::White())
        entry["tint"] = ColorJson(graphic->tint);
    // Describes the line by its positions 0 and 1 and by its start width alone; further points or
    // a differing end width would not show.
    if (const auto* line = object.GetComponent<engine::LineRenderer>()) {
        entry["line"] = {{"from", PointJson(line->GetPosition(0))},
                         {"to", PointJson(line->GetPosition(1))},
                         {"startColor", ColorJson(line->startColor)},
                         {"endColor", ColorJson(line->endColor)},
                         {"width", line->startWidth}};
        // Two numbers in braces become a JSON array, so a dash of 8 with a gap of 4 gives [8, 4].
        if (line->Dashed()) entry["line"]["dash"] = {line->dashLength, line->gapLength};
    }
    if (const auto* group = object.GetComponent<engine::CanvasGroup>())
        entry["group"] = {{"alpha", group->alpha}};
    if (const auto* button = object.GetComponent<engine::Button>())
        entry["button"] = {{"interactable", button->IsInteractable()}};
    if (const auto* animator = object.GetComponent<engine::Animator>())
        entry["animator"] = {{"state", animator->GetCurrentStateName()},
                             {"time", animator->GetNormalizedTime()}};
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        entry["sprite"] = {{"color", ColorJson(sprite->color)}, {"size", {sprite->size.x, sprite->size.y}}};
        if (sprite->sprite != nullptr) entry["sprite"]["picture"] = sprite->sprite->name;
    }
    if (const auto* particles = object.GetComponent<engine::ParticleSystem>())
        entry["particles"] = {{"count", particles->particleCount()}, {"playing", particles->isPlaying()}};
    // Indexing creates a missing key, so a renderer on an object without a particle system yields
    // a "particles" object that holds only "color".
    if (const auto* renderer = object.GetComponent<engine::ParticleSystemRenderer>())
        if (const engine::Material* material = renderer->DrawnMaterial())
            entry["particles"]["color"] = ColorJson(material->color);
    // Components that declare their fields show them, under their type's name.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const engine::Component& component = *object.ComponentAt(i);
        const engine::FieldTable* table = component.DeclaredFields();
        // Components without a field table are left out, so "fields" is missing altogether when no
        // component on the object has one.
        if (table == nullptr) continue;
        Json fields = Json::object();
        for (const engine::FieldInfo* field : Utils::ComponentUtil::GetAllFields(table))
            if (!field->isStatic) fields[std::string(field->name)] = field->read(component);
        // The type name is the key, so where two components on one object share it, the later
        // one's fields are those that remain.
        entry["fields"][std::string(table->typeName)] = std::move(fields);
    }
    // Pushed before the recursion, which is what puts parents ahead of their children. The entry
    // is moved from here on and must not be read again.
    objects.push_back(std::move(entry));
    for (size_t i = 0; i < object.ChildCount(); ++i) AppendObject(scene, *object.Child(i), objects);
}

// What the scheduler would decide with and what it has in hand; reads only (no pacing check runs, as that
// writes a log line).
Json AdsJson(const Ads& ads) {
    Json providers = Json::array();
    for (const auto& provider : ads.m_providers)
        providers.push_back(
            {{"advertiser", ToString(provider->Advertiser())}, {"inited", provider->IsInited}});
    // Filled through reference parameters; starting at 0 keeps the dumped numbers defined even if
    // a call leaves one untouched.
    int ruler = 0, startLevel = 0, timeInterval = 0, levelInterval = 0;
    ads.GetInterstitialConfig(ruler, startLevel, timeInterval, levelInterval);
    int countryStart = 0, countryInterval = 0;
    AdsRemoteConfig::GetInterstitialRuler(countryStart, countryInterval);
    std::string country = AdsRemoteConfig::GetISOCode();
    // Lowers a local copy. The lambda takes unsigned char because std::tolower is undefined for
    // negative values other than EOF, which a plain char can hold.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Converts the clock's own ticks to fractional seconds: a gap of 1500 ms becomes 1.5.
    const std::chrono::duration<double> since = engine::Time::Now() - ads.LastInterstitialTime;
    return {
        {"providers", std::move(providers)},
        {"tasks", ads.m_tasks.size()},
        {"interstitialConfig",
         {{"ruler", ruler},
          {"startLevel", startLevel},
          {"timeInterval", timeInterval},
          {"levelInterval", levelInterval}}},
        {"countryRule", {{"startLevel", countryStart}, {"interval", countryInterval}}},
        {"country", country},
        {"remoteConfigReady", AdsRemoteConfig::isRemoteConfigInitialized},
        {"lastInterstitialLevel", ads.m_lastInterstitialLevel},
        {"secondsSinceInterstitial", since.count()},
        {"rewardedVideoReady",
         {{"Revive", ads.IsRewardedVideoReady(AdPlacement::Revive)},
          {"Coin", ads.IsRewardedVideoReady(AdPlacement::Coin)},
          {"Shop", ads.IsRewardedVideoReady(AdPlacement::Shop)}}},
    };
}

const char* PlatformName(sdk::device::Platform platform) {
    switch (platform) {
        case sdk::device::Platform::Desktop:
            return "Desktop";
        case sdk::device::Platform::Android:
            return "Android";
        case sdk::device::Platform::IOS:
            return "iOS";
    }
    return "?";
}

// The device as the game was told it, and what the game makes of it.
Json DeviceJson() {
    const framework::DeviceDescription& device = framework::DeviceUtil::Device();
    return {{"platform", PlatformName(sdk::device::CurrentPlatform())},
            {"model", device.model},
            {"screenWidth", device.screenWidth},
            {"screenHeight", device.screenHeight},
            {"dpi", device.dpi},
            {"notched", framework::DeviceUtil::IsIphoneXDevice()},
            {"tablet", framework::CUtils::IsIpad()}};
}

// The clips sounding now, by the sources that play them: a spoken line is named by its text catalogue
// key, an effect by its clip name.
void AppendAudio(const engine::Scene& scene, Json& audio) {
    for (size_t r = 0; r < scene.RootCount(); ++r) {
        for (const engine::AudioSource* source :
             scene.Root(r)->GetComponentsInChildren<engine::AudioSource>()) {
            // The null test comes first because the clip's name is read just below; paused or
            // finished sources are left out too.
            if (source->clip == nullptr || !source->IsPlaying()) continue;
            // The volume is the source's own times its ducking factor: 0.8 ducked by 0.5 shows as
            // 0.4. The listener's volume is not multiplied in; it stands at the top level as
            // "listenerVolume".
            audio.push_back({{"name", source->clip->name},
                             {"channel", source->voiceChannel ? "voice" : "effects"},
                             {"volume", source->volume * source->Ducking()}});
        }
    }
}

void AppendScene(const engine::Scene& scene, Json& objects) {
    for (size_t r = 0; r < scene.RootCount(); ++r) AppendObject(scene, *scene.Root(r), objects);
}

}  // namespace

Json SceneDump(engine::Runtime& runtime) {
    Json objects = Json::array();
    engine::SceneManager& scenes = runtime.Scenes();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const engine::Scene* scene = scenes.LoadedAt(i);
        // A scene on its way out is skipped here and in the audio pass below. The two tests should
        // stay alike, or the dump could list sounds from objects it does not show.
        if (!scene->IsUnloading()) AppendScene(*scene, objects);
    }
    // Goes through its own accessor after the loop, so the persistent scene's objects end the
    // list.
    AppendScene(scenes.PersistentScene(), objects);
    Json audio = Json::array();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const engine::Scene* scene = scenes.LoadedAt(i);
        if (!scene->IsUnloading()) AppendAudio(*scene, audio);
    }
    AppendAudio(scenes.PersistentScene(), audio);
    Json dump{{"frame", runtime.TimeData().frameCount}, {"time", runtime.TimeData().time},
              {"timeScale", engine::Time::TimeScale()}, {"listenerVolume", engine::AudioListener::Volume()},
              {"language", engine::Texts().Language()}, {"device", DeviceJson()}};
    if (const GamePlay* flow = GamePlay::Instance) {
        dump["game"] = {{"state", StateName(flow->GameState)},
                        {"level", flow->CurrentLevel},
                        {"entry", flow->realLevel},
                        {"kind", KindName(flow->LevelSate)},
                        {"board", flow->GameArIdx}};
    }
    if (const Ads* ads = Ads::Instance) dump["ads"] = AdsJson(*ads);
    dump["audio"] = std::move(audio);
    // Unlike "game" and "ads", "focus" is always present: it is null both when there is no focus
    // system and when nothing is focused.
    const engine::FocusSystem* focus = engine::FocusSystem::Current();
    const engine::SceneObject* focused = focus != nullptr ? focus->Focused() : nullptr;
    // Both branches are wrapped in Json because the conditional operator needs a common type,
    // which a path and nullptr do not give.
    dump["focus"] = focused != nullptr ? Json(focused->Path()) : Json(nullptr);
    dump["objects"] = std::move(objects);
    return dump;
}

// Keeps the order in which the store returns its entries; nothing is sorted here.
Json PrefsDump(const engine::PrefsStore& prefs) {
    Json entries = Json::array();
    for (const engine::PrefsEntry& e : prefs.Entries()) {
        // The double braces make an object with one key; single braces around the same two strings
        // would make a two-element array.
        Json entry{{"key", e.key}};
        std::visit(
            [&entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // T is the value's type with const and reference stripped. Without the decay
                // neither comparison would match, and every entry would be labelled "string".
                if constexpr (std::is_same_v<T, int>) {
                    entry["type"] = "int";
                } else if constexpr (std::is_same_v<T, float>) {
                    entry["type"] = "float";
                } else {
                    // Catches every remaining alternative, so a new type added to the variant
                    // would be labelled "string" until it gets its own branch.
                    entry["type"] = "string";
                }
                // Stored as a JSON number or string, not as text. A float is widened to double, so
                // 0.1f is written as 0.10000000149011612.
                entry["value"] = value;
            },
            e.value);
        entries.push_back(std::move(entry));
    }
    return Json{{"entries", std::move(entries)}};
}

namespace {

// Keys, values and names can come from outside (a hand-edited store, --country): text that is not
// UTF-8 is shown with replacement characters rather than failing the dump.
bool WriteDump(const Json& dump, const std::string& path, std::string& error) {
    return engine::WriteFileSafely(path, dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                   error);
}

}  // namespace

// The dump is complete before the file writer is called, so the file holds one moment of the
// session.
bool WriteSceneDump(engine::Runtime& runtime, const std::string& path, std::string& error) {
    return WriteDump(SceneDump(runtime), path, error);
}

bool WritePrefsDump(const engine::PrefsStore& prefs, const std::string& path, std::string& error) {
    return WriteDump(PrefsDump(prefs), path, error);
}

}  // namespace app
