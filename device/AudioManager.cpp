/*
 * Turns a clip name into a playing source: the name is looked up in a dictionary, an idle source
 * is taken from the pool or a new one is added, and a routine waits for silence before giving it
 * back. A source's enabled flag is the pool's only record of whether it is taken. Lookups and
 * plays both go through EnsureInit, so they may come before Start.
 */
#include "device/AudioManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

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
    // Empty entries are skipped; if two clips share a name, the later one replaces the earlier.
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
    const engine::AudioClip* clip =
        engine::Runtime::Current().Assets().LoadAudioClip(clipResourcePath + "/" + std::string(name));
    // A failed load is not remembered, so the next request for the same name tries the folder
    // again.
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
    // A name that GetClipByName could not find arrives here as null, so a missing sound is only
    // logged.
    if (clip == nullptr) return;
    PlaySource(*clip, position, volume, false);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view name, float volume) {
    return PlaySoundLoop(name, engine::Vec3::Zero(), volume);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view name, engine::Vec3 position, float volume) {
    const engine::AudioClip* clip = GetClipByName(name);
    if (clip == nullptr) return nullptr;
    // The source belongs to the caller only until it stops. After that DisableSource returns it to
    // the pool, where it may be reused for another sound or destroyed, so the pointer must not be
    // kept.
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
    source->Play();
    StartRoutine(DisableSource(source));
    return source;
}

engine::AudioSource* AudioManager::GetOneEmptySource() {
    for (engine::AudioSource* source : audioSourceList) {
        if (source->Enabled()) continue;
        // Forget the last clip first, so that waking the source does not replay it.
        source->clip = nullptr;
        // Enabling also marks the source as taken, so the next request passes over it.
        source->SetEnabled(true);
        return source;
    }
    // No source is idle, so the pool grows. There is no upper limit here; trimming happens only
    // when some source falls silent.
    engine::SceneObject& copy =
        engine::SceneObject::Create(baseSource->Object().Name() + "(Clone)", &Object());
    engine::AudioSource& source = copy.AddComponent<engine::AudioSource>();
    source.playOnAwake = baseSource->playOnAwake;
    source.loop = baseSource->loop;
    source.volume = baseSource->volume;
    audioSourceList.push_back(&source);
    return &source;
}

engine::Routine AudioManager::DisableSource(engine::AudioSource* source) {
    while (source->IsPlaying()) co_await engine::WaitEndOfFrame{};
    source->SetEnabled(false);
    // Runs after the disabling above, so the source that has just finished counts as idle and may
    // itself be destroyed.
    DestroyEmptySource();
}

void AudioManager::DestroyEmptySource() {
    // The whole pool is counted, busy sources included. With emptySourceCount at 3, a pool of 3 is
    // left alone, while a pool of 5 with 2 playing loses all 3 idle ones and keeps 2. A negative
    // count is taken as 0.
    if (audioSourceList.size() <= static_cast<size_t>(std::max(emptySourceCount, 0))) return;
    for (engine::AudioSource*& source : audioSourceList) {
        if (source->Enabled()) continue;
        engine::Destroy(&source->Object());
        // Only nulled here and erased after the loop, because erasing inside it would invalidate
        // the iterators it runs on.
        source = nullptr;
    }
    std::erase(audioSourceList, nullptr);
}
