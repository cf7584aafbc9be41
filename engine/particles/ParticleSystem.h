#pragma once
// A particle effect: particles emitted at a rate and in bursts, each living a while with a start speed,
// size, colour and turn, pulled by gravity, fading and growing over its life, optionally leaving a trail
// and stepping through a sheet of sprites. Simulated once a frame after the late hooks, in the object's
// local space (particles move with it) or in world space (they stay where they were emitted). Storage
// is sized once to `main.maxParticles`, so a warm system allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace engine {

struct Sprite;

enum class ParticleSystemSimulationSpace : uint8_t { Local, World, Custom };

// A value picked uniformly between two ends (equal ends: a constant).
struct MinMaxFloat {
    float min = 0.f, max = 0.f;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float value) : min(value), max(value) {}  // a constant
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    static constexpr int kTrailPoints = 10;
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
    float rotation = 0.f;  // degrees about the view axis
    Color startColor;
    // The trail: past positions, oldest first, with the age of the particle when each was taken.
    std::array<Vec3, kTrailPoints> trail{};
    std::array<float, kTrailPoints> trailAge{};
    uint8_t trailCount = 0;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 1.f;  // one cycle of emission
        bool loop = true;
        MinMaxFloat startLifetime{1.f};
        MinMaxFloat startSpeed{5.f};
        MinMaxFloat startSize{1.f};
        MinMaxFloat startRotation{0.f};  // degrees
        Color startColor = Color::White();
        // When set, each particle's colour is drawn between startColor and this one.
        bool randomBetweenColors = false;
        Color startColorOther = Color::White();
        // When not empty, each particle takes one of these at random instead.
        std::vector<Color> startColors;
        float gravityModifier = 0.f;  // times 9.81 units per second squared, downward
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays each time the system is enabled, not only the first
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;
        std::vector<ParticleBurst> bursts;
    };
    // Where particles start and which way they go: within `radius` of the origin, along `direction`
    // turned by up to `angle` degrees either way about the view axis (180: every way).
    struct ShapeModule {
        bool enabled = true;
        float angle = 25.f;
        float radius = 0.f;
        Vec3 direction{0.f, 1.f, 0.f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::White();  // multiplied into the start colour at birth
        Color end = Color::White();    // and at death
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.f;  // size multiplier at birth
        float end = 1.f;    // and at death
    };
    struct TrailModule {
        bool enabled = false;
        float lifetime = 0.3f;  // share of the particle's lifetime a trail point lasts
        float minVertexDistance = 0.2f;
        float widthOverTrail = 1.f;  // width at the head, as a share of the particle's size
        bool inheritParticleColor = true;
        Color colorOverTrail = Color::White();  // multiplied in; its tail fades to clear
    };
    enum class AnimationMode : uint8_t { Grid, Sprites };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        AnimationMode mode = AnimationMode::Grid;
        std::vector<const Sprite*> sprites;
        float cycleCount = 1.f;  // passes through the sprites over a particle's life
        int spriteCount() const { return static_cast<int>(sprites.size()); }
        const Sprite* GetSprite(int index) const {
            return index >= 0 && index < spriteCount() ? sprites[static_cast<size_t>(index)] : nullptr;
        }
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    TrailModule trails;
    TextureSheetAnimationModule textureSheetAnimation;
    uint32_t randomSeed = 0;  // 0: from the object's name, so that a run repeats

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts (or resumes) emitting from the start of a cycle; a playing system is left as it is.
    void Play();
    // Stops emitting; the live particles play out, then the stopped notice is sent.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float time() const { return time_; }

    // A particle's size, colour and sheet sprite at its age.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    const Sprite* SpriteOf(const Particle& particle) const;

    // Advances this system by `dt` seconds.
    void Simulate(float dt);
    // Advances every live system, in creation order; the runtime calls it after the late hooks.
    static void SimulateAll(float dt);

    // The message sent to the object's components when a stop has played out.
    static constexpr const char* kStoppedMessage = "OnParticleSystemStopped";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    void AdvanceParticle(Particle& particle, float dt, Vec3 gravity) const;
    void RecordTrail(Particle& particle) const;
    float Pick(MinMaxFloat range);

    std::vector<Particle> particles_;
    RandomGenerator rng_;
    bool playing_ = false;
    bool stopNoticePending_ = false;
    float time_ = 0.f;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
};

}  // namespace engine
