/*
 * Moves, ages and emits particles on the CPU, one step per call. Each system enters a shared
 * registry on construction and leaves it on destruction; the static step walks that registry and
 * simulates the systems that are active. Awake fixes the storage and the seed, Play resets the
 * clocks, and Simulate then moves the living, adds newcomers and reports a finished stop. The
 * size, colour and sprite queries change nothing: they derive their answer from a particle's age
 * and the current settings.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Every system alive, in creation order; the scene owns them, this only borrows.
std::vector<ParticleSystem*>& Registry() {
    // Built on the first call, so it exists before the first constructor adds itself, whatever the
    // order of static initialisation.
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Positive degrees turn x towards y: (0, 1, 0) by 90 becomes (-1, 0, 0). The z part passes
// through.
Vec3 RotateAboutZ(Vec3 v, float degrees) {
    const float r = degrees * (std::numbers::pi_v<float> / 180.f);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

ParticleSystem::ParticleSystem() {
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

void ParticleSystem::Awake() {
    // A negative limit would become a huge number in the cast to size_t below.
    main.maxParticles = std::max(main.maxParticles, 0);
    particles_.reserve(static_cast<size_t>(main.maxParticles));
    // With randomSeed at 0, two objects of the same name draw the same sequence.
    const uint32_t seed =
        randomSeed != 0 ? randomSeed : static_cast<uint32_t>(std::hash<std::string>{}(Object().Name()));
    rng_.Seed(seed);
}

// A pooled effect is enabled again for each use: it plays afresh then, as it did the first time.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

// A disabled system keeps nothing for its next life, and a stop it did not play out sends no notice.
void ParticleSystem::OnDisable() {
    // Play returns early while this flag is set, so leaving it on would keep the next OnEnable
    // from restarting the clocks.
    playing_ = false;
    stopNoticePending_ = false;
    Clear();
}

void ParticleSystem::Play() {
    // Only the clocks and the pending notice are reset below; particles still alive from an
    // earlier run stay.
    if (playing_) return;
    playing_ = true;
    stopNoticePending_ = false;
    time_ = 0.f;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    playing_ = false;
    // Simulate sends the notice at the end of the first step that finds no particle left, so even
    // an empty system reports on its next step, not here.
    stopNoticePending_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::Pick(MinMaxFloat range) {
    // Equal ends take no draw from the generator, so turning a constant into a range shifts the
    // later draws of a seeded run.
    return range.min == range.max ? range.min : rng_.Range(range.min, range.max);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Storage was sized once; a full system drops the new particle rather than grow.
    if (particles_.size() >= static_cast<size_t>(main.maxParticles)) return;
    Particle particle;
    Vec3 origin{}, direction = shape.direction;
    if (shape.enabled) {
        if (shape.radius > 0.f) {
            const float turn = rng_.Range(0.f, 360.f) * (std::numbers::pi_v<float> / 180.f);
            // The square root spreads the points evenly over the disc: a draw of 0.25 gives half
            // the radius, the circle that holds a quarter of the area.
            const float reach = shape.radius * std::sqrt(rng_.Value());
            origin = {std::cos(turn) * reach, std::sin(turn) * reach, 0.f};
        }
        direction = RotateAboutZ(direction, rng_.Range(-shape.angle, shape.angle));
    }
    Vec3 velocity = direction * Pick(main.startSpeed);
    // World particles take the object's pose once, at birth. Scale moves the starting point but
    // leaves the speed alone.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const RectTransform& transform = Transform();
        const Vec3 scale = transform.LossyScale();
        const Quat turn = transform.Rotation();
        origin =
            transform.Position() + turn * Vec3{origin.x * scale.x, origin.y * scale.y, origin.z * scale.z};
        velocity = turn * velocity;
    }
    particle.position = origin;
    particle.velocity = velocity;
    // The floor keeps the lifetime above zero, because the age queries divide by it.
    particle.lifetime = std::max(Pick(main.startLifetime), 1e-3f);
    particle.startSize = Pick(main.startSize);
    particle.rotation = Pick(main.startRotation);
    if (!main.startColors.empty()) {
        particle.startColor =
            main.startColors[static_cast<size_t>(rng_.Range(0, static_cast<int>(main.startColors.size())))];
    } else {
        // One draw blends the whole colour, so the result lies on the line between the two ends.
        particle.startColor = main.randomBetweenColors
                                  ? Lerp(main.startColor, main.startColorOther, rng_.Value())
                                  : main.startColor;
    }
    particle.trail[0] = particle.position;
    particle.trailAge[0] = 0.f;
    particle.trailCount = 1;
    particles_.push_back(particle);
}

void ParticleSystem::RecordTrail(Particle& particle) const {
    // A share of 0.3 and a lifetime of 2 keep points for 0.6 seconds: at age 1, one taken at 0.35
    // goes and one at 0.5 stays.
    const float keepFor = trails.lifetime * particle.lifetime;
    // Drop the points that have lived their share.
    uint8_t drop = 0;
    while (drop < particle.trailCount && particle.age - particle.trailAge[drop] > keepFor) ++drop;
    if (drop > 0) {
        for (uint8_t i = drop; i < particle.trailCount; ++i) {
            particle.trail[i - drop] = particle.trail[i];
            particle.trailAge[i - drop] = particle.trailAge[i];
        }
        particle.trailCount = static_cast<uint8_t>(particle.trailCount - drop);
    }
    // The empty test comes first, since the index of the last point would otherwise be -1.
    const bool far =
        particle.trailCount == 0 ||
        (particle.position - particle.trail[particle.trailCount - 1]).Length() >= trails.minVertexDistance;
    if (!far) return;
    // A full trail gives up its oldest point to make room for the new one.
    if (particle.trailCount == Particle::kTrailPoints) {
        for (int i = 1; i < Particle::kTrailPoints; ++i) {
            particle.trail[i - 1] = particle.trail[i];
            particle.trailAge[i - 1] = particle.trailAge[i];
        }
        --particle.trailCount;
    }
    particle.trail[particle.trailCount] = particle.position;
    particle.trailAge[particle.trailCount] = particle.age;
    ++particle.trailCount;
}

void ParticleSystem::AdvanceParticle(Particle& particle, float dt, Vec3 gravity) const {
    // Velocity changes before position, so the move uses the new speed: from rest at -9.81, a step
    // of 0.1 gives -0.981 and moves -0.0981.
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    // Age advances before the trail is recorded, because new points are stamped with it.
    particle.age += dt;
    if (trails.enabled) RecordTrail(particle);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f) dt = 0.f;
    // Gravity pulls down the world; a local system feels it in its own axes.
    Vec3 gravity{0.f, -kGravity * main.gravityModifier, 0.f};
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = Transform().Rotation().Inverse() * gravity;

    // Age and move what lives; drop what has died, keeping the order (older first).
    size_t kept = 0;
    // Survivors are packed towards the front in place; kept stays at or below i, so no unread
    // particle is overwritten. Newcomers are emitted after this loop and first move on the next
    // step.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        AdvanceParticle(particle, dt, gravity);
        if (particle.age < particle.lifetime) particles_[kept++] = particle;
    }
    particles_.resize(kept);

    if (playing_) {
        time_ += dt;
        if (emission.enabled) {
            // The fraction carries over: at rate 10 and steps of 0.016 the debt grows by 0.16, and
            // the seventh step reaches 1.12, emits one and keeps 0.12.
            emitDebt_ += emission.rateOverTime * dt;
            const int due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
        }
        // Bursts whose time falls in [cycle time before, after) of each cycle this step crosses.
        const float duration = std::max(main.duration, 1e-3f);
        // With a duration of 1, a cycle time of 0.9 and a step of 0.3, the windows are [0.9, 1.0)
        // and then [0, 0.2). Half-open windows keep a burst on a shared edge from firing twice.
        float remaining = dt;
        do {
            const float step = std::min(remaining, duration - cycleTime_);
            const float from = cycleTime_, to = cycleTime_ + step;
            if (emission.enabled)
                for (const ParticleBurst& burst : emission.bursts)
                    if (burst.time >= from && burst.time < to) Emit(burst.count);
            cycleTime_ = to;
            remaining -= step;
            if (cycleTime_ >= duration) {
                if (!main.loop) {
                    playing_ = false;
                    stopNoticePending_ = true;
                    break;
                }
                cycleTime_ = 0.f;
            }
        } while (remaining > 0.f);
    }
    if (stopNoticePending_ && particles_.empty()) {
        // Cleared before the message, so a handler that plays and stops the system again can leave
        // a new notice pending.
        stopNoticePending_ = false;
        SendMessage(Object(), kStoppedMessage);
    }
}

void ParticleSystem::SimulateAll(float dt) {
    std::vector<ParticleSystem*>& systems = Registry();
    // By index: a stopped notice may create or destroy systems.
    for (size_t i = 0; i < systems.size(); ++i) {
        // The size is read again on each pass, so a system appended by a notice is visited in the
        // same call.
        ParticleSystem* system = systems[i];
        if (!system->IsActiveAndEnabled() || system->Object().IsMarkedForDestruction()) continue;
        system->Simulate(dt);
    }
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (!sizeOverLifetime.enabled) return particle.startSize;
    return particle.startSize *
           Lerp(sizeOverLifetime.start, sizeOverLifetime.end, Clamp01(particle.age / particle.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!colorOverLifetime.enabled) return particle.startColor;
    return particle.startColor *
           Lerp(colorOverLifetime.start, colorOverLifetime.end, Clamp01(particle.age / particle.lifetime));
}

const Sprite* ParticleSystem::SpriteOf(const Particle& particle) const {
    if (!textureSheetAnimation.enabled || textureSheetAnimation.mode != AnimationMode::Sprites)
        return nullptr;
    const int count = textureSheetAnimation.spriteCount();
    // Besides having nothing to show, an empty list would give the clamp below an upper bound
    // under its lower one.
    if (count == 0) return nullptr;
    const float phase =
        Clamp01(particle.age / particle.lifetime) * std::max(textureSheetAnimation.cycleCount, 0.f);
    // Only the fraction of the phase counts: with four sprites and two cycles, 3/8 of the life
    // gives phase 0.75 and frame 3, and half the life wraps to frame 0. The clamp catches a
    // product that rounds up to count.
    const int frame = static_cast<int>(std::floor((phase - std::floor(phase)) * static_cast<float>(count)));
    return textureSheetAnimation.GetSprite(std::clamp(frame, 0, count - 1));
}

}  // namespace engine
