#pragma once
// The game's sound player: plays short clips by name on a small pool of audio sources kept as children,
// returns each source to the pool when it falls silent and trims the pool after a burst. The sound
// setting is the listener volume; requests play whatever it is.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class AudioManager : public engine::Component {
public:
    static inline AudioManager* Instance = nullptr;

    std::vector<const engine::AudioClip*> audioClips;   // assigned in the scene; names must be unique
    std::string clipResourcePath = "AudioClip";         // resource folder searched for other clips
    int emptySourceCount = 3;                           // pool size up to which idle sources are kept
    engine::AudioSource* baseSource = nullptr;          // the template source, never in the pool
    std::vector<engine::AudioSource*> audioSourceList;  // the pool, in creation order
    std::map<std::string, const engine::AudioClip*, std::less<>> audioClipDic;
    std::string voiceResourcePath = "Voice";  // spoken lines: a folder per language, a clip per key
    float voiceDucking = 0.35f;               // what effects are heard at while a line is spoken

    // Speaks the text catalogue's line `key` in the language in play (the loaded catalogue's): the line
    // before it stops (two never sound at once) and effects are lowered until it ends. Nothing while the
    // Voice setting or the sound is off, or when the line has no clip; returns whether it started.
    bool PlayVoice(std::string_view key);
    // Stops the line being spoken, if any.
    void StopVoice();
    // The line being spoken, or null.
    const engine::AudioClip* SpeakingClip() const;
    // The lines asked for so far, spoken or not (Voice off, sound off, no clip), and the last one's key:
    // what a screen reader's layer shows as text.
    unsigned LinesAsked() const { return linesAsked_; }
    const std::string& LastLineAsked() const { return lastLine_; }

    // Plays the named clip once at the world origin.
    void PlaySound(std::string_view name, float volume);
    // Plays the named clip once at a position.
    void PlaySound(std::string_view name, engine::Vec3 position, float volume);
    // Plays a clip once at a position; a null clip does nothing.
    void PlaySound(const engine::AudioClip* clip, engine::Vec3 position, float volume);
    // Plays the named clip looping at the origin; the caller stops the returned source (null: not found).
    engine::AudioSource* PlaySoundLoop(std::string_view name, float volume);
    // Plays the named clip looping at a position; null when the clip is not found.
    engine::AudioSource* PlaySoundLoop(std::string_view name, engine::Vec3 position, float volume);
    // Plays "Button_01" once.
    void PlayButtonSound();
    // A clip by name: the scene's list first, then the resource folder (cached); null when found nowhere.
    const engine::AudioClip* GetClipByName(std::string_view name);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    // Callers may ask for sounds in the frame the manager was built, before its first frame.
    void EnsureInit();
    engine::AudioSource* PlaySource(const engine::AudioClip& clip, engine::Vec3 position, float volume,
                                    bool loop);
    engine::AudioSource* GetOneEmptySource();
    engine::Routine DisableSource(engine::AudioSource* source);
    void DestroyEmptySource();
    // Effects down while a line sounds, back up after it.
    void ApplyDucking();

    bool initialised_ = false;
    engine::AudioSource* voiceSource_ = nullptr;  // a child, never in the pool
    float ducking_ = 1.f;                         // applied to the pool now
    unsigned linesAsked_ = 0;
    std::string lastLine_;
};
