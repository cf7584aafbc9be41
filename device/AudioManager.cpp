/*
 * Plays named sound clips on a pool of child audio sources, and spoken lines on one separate
 * source. A request goes from name to clip in GetClipByName, then PlaySource takes an idle or new
 * source, starts it and leaves DisableSource watching until it falls silent. A source's enabled
 * flag marks it as busy, and both reuse and trimming rely on it. Setup runs on first use, since
 * requests may come before Start. The two sides meet in ducking_, the gain put on the pool while a
 * line is spoken.
 */
#include "device/AudioManager.h"

#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/text/TextCatalogue.h"

void AudioManager::Awake() {
    engine::Log::Info("[AudioManager] Awake");
    Instance = this;
}

void AudioManager::Start() {
    EnsureInit();
}

void AudioManager::OnDestroy() {
    // The base source and the pool are children: they were destroyed just before this hook.
    baseSource = nullptr;
    voiceSource_ = nullptr;
    audioSourceList.clear();
    engine::ReleaseSingleInstance(Instance, *this);
}

void AudioManager::EnsureInit() {
    if (!initialised_) Init();
}

void AudioManager::Init() {
    initialised_ = true;
    engine::SceneObject& baseObject = engine::SceneObject::Create("BaseAudioSource", &Object());
    baseSource = &baseObject.AddComponent<engine::AudioSource>();
    // Without a clip the base stays silent; its copies inherit both settings.
    baseSource->playOnAwake = true;
    baseSource->loop = false;
    // Null entries are skipped, and when two clips share a name the later one in the list wins.
    for (const engine::AudioClip* clip : audioClips)
        if (clip != nullptr) audioClipDic[clip->name] = clip;
}

const engine::AudioClip* AudioManager::GetClipByName(std::string_view name) {
    EnsureInit();
    if (auto it = audioClipDic.find(name); it != audioClipDic.end()) return it->second;
    engine::Log::Info("<color=blue> 未序列化该音效 </color>" + std::string(name));
    if (clipResourcePath.empty()) {
        engine::Log::Info("<color=blue> Resources路径为空 </color>" + std::string(name));
        return nullptr;
    }
    // With the default folder, Button_01 is loaded as AudioClip/Button_01.
    const engine::AudioClip* clip =
        engine::Runtime::Current().Assets().LoadAudioClip(clipResourcePath + "/" + std::string(name));
    // A miss is not cached, so each further request for the same unknown name tries the load and
    // logs again.
    if (clip == nullptr) {
        engine::Log::Info("<color=red> Resources加载失败 </color>" + std::string(name));
        return nullptr;
    }
    audioClipDic.emplace(std::string(name), clip);
    return clip;
}

void AudioManager::PlaySound(std::string_view name, float volume) {
    PlaySound(name, engine::Vec3::Zero(), volume);
}

void AudioManager::PlaySound(std::string_view name, engine::Vec3 position, float volume) {
    PlaySound(GetClipByName(name), position, volume);
}

void AudioManager::PlaySound(const engine::AudioClip* clip, engine::Vec3 position, float volume) {
    if (clip == nullptr) return;
    PlaySource(*clip, position, volume, false);
}

// The returned pointer is only good while the loop plays: once the caller stops it, DisableSource
// gives the source back for another sound or destroys it.
engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view name, float volume) {
    return PlaySoundLoop(name, engine::Vec3::Zero(), volume);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view name, engine::Vec3 position, float volume) {
    const engine::AudioClip* clip = GetClipByName(name);
    if (clip == nullptr) return nullptr;
    return PlaySource(*clip, position, volume, true);
}

void AudioManager::PlayButtonSound() {
    PlaySound("Button_01", 1.f);
}

engine::AudioSource* AudioManager::PlaySource(const engine::AudioClip& clip, engine::Vec3 position,
                                              float volume, bool loop) {
    EnsureInit();
    engine::AudioSource* source = GetOneEmptySource();
    source->Object().Transform().SetPosition(position);
    source->loop = loop;
    source->clip = &clip;
    source->volume = volume;
    // A sound started in the middle of a line must begin lowered, because ApplyDucking touches the
    // pool only when the gain changes.
    source->SetDucking(ducking_);
    source->Play();
    StartRoutine(DisableSource(source));
    return source;
}

engine::AudioSource* AudioManager::GetOneEmptySource() {
    for (engine::AudioSource* source : audioSourceList) {
        if (source->Enabled()) continue;
        // Forget the last clip first, so that waking the source does not replay it.
        source->clip = nullptr;
        source->SetEnabled(true);
        return source;
    }
    engine::SceneObject& copy =
        engine::SceneObject::Create(baseSource->Object().Name() + "(Clone)", &Object());
    engine::AudioSource& source = copy.AddComponent<engine::AudioSource>();
    source.playOnAwake = baseSource->playOnAwake;
    source.loop = baseSource->loop;
    source.volume = baseSource->volume;
    audioSourceList.push_back(&source);
    return &source;
}

// Watches one playing source and frees it once silent. A looping source stays busy until its
// caller stops it.
engine::Routine AudioManager::DisableSource(engine::AudioSource* source) {
    while (source->IsPlaying()) co_await engine::WaitEndOfFrame{};
    source->SetEnabled(false);
    DestroyEmptySource();
}

void AudioManager::DestroyEmptySource() {
    // Trimming starts only above the limit. With a limit of 3 and five sounds at once, the first
    // two to end are destroyed, and the other three stay as idle sources. A negative limit counts
    // as 0.
    if (audioSourceList.size() <= static_cast<size_t>(std::max(emptySourceCount, 0))) return;
    for (engine::AudioSource*& source : audioSourceList) {
        if (source->Enabled()) continue;
        engine::Destroy(&source->Object());
        // Slots are nulled here and erased after the loop, since erasing inside it would
        // invalidate the iteration.
        source = nullptr;
    }
    std::erase(audioSourceList, nullptr);
}

bool AudioManager::PlayVoice(std::string_view key) {
    EnsureInit();
    // Recorded before any early return, so that a line which stays silent still counts as asked
    // for.
    lastLine_.assign(key);
    ++linesAsked_;
    if (!GGame::Game::User().VoiceEnable.Value()) return false;
    if (engine::AudioListener::Volume() <= 0.f) return false;
    // Made at the first line asked for (whether or not it has a clip), so that a game that never speaks
    // has no voice source and every build of one that does has the same objects.
    if (voiceSource_ == nullptr) {
        voiceSource_ =
            &engine::SceneObject::Create("VoiceSource", &Object()).AddComponent<engine::AudioSource>();
        voiceSource_->playOnAwake = false;
        voiceSource_->voiceChannel = true;
    }
    // The key is looked up under the language folder, as in Voice/es/key for Spanish.
    const engine::AudioClip* clip = engine::Runtime::Current().Assets().LoadAudioClip(
        voiceResourcePath + "/" + engine::Texts().Language() + "/" + std::string(key));
    if (clip == nullptr) return false;
    // Reached only once the new clip is found, so a line without a clip leaves the one before it
    // playing.
    voiceSource_->Stop();
    voiceSource_->clip = clip;
    voiceSource_->Play();
    // Lowers the effects in this same call rather than at the next Update.
    ApplyDucking();
    return true;
}

void AudioManager::StopVoice() {
    if (voiceSource_ != nullptr) voiceSource_->Stop();
    ApplyDucking();
}

const engine::AudioClip* AudioManager::SpeakingClip() const {
    return voiceSource_ != nullptr && voiceSource_->IsPlaying() ? voiceSource_->clip : nullptr;
}

void AudioManager::Update() {
    // A line that ends by itself makes no call here, so polling each frame is what brings the
    // effects back up.
    ApplyDucking();
}

void AudioManager::ApplyDucking() {
    const float gain = SpeakingClip() != nullptr ? voiceDucking : 1.f;
    // Exact comparison is enough, as ducking_ only ever holds a gain assigned below or its initial
    // 1.
    if (gain == ducking_) return;
    ducking_ = gain;
    for (engine::AudioSource* source : audioSourceList)
        if (source != nullptr) source->SetDucking(gain);
}
