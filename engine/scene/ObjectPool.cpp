/*
 * Keeps each copy in one of two places: out_ while in use, or free_ under its template's address
 * while parked. Spawn and Despawn move copies between them, and Update turns elapsed delays into
 * immediate despawns. The PoolMember on a copy names its pool and template, and its OnDestroy
 * takes the copy off the pool's lists so no freed pointer stays there.
 */
#include "engine/scene/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<ObjectPool*>& Pools() {
    static std::vector<ObjectPool*> pools;
    return pools;
}

}  // namespace

void PoolMember::OnDestroy() {
    if (pool != nullptr) pool->Forget(*this);
}

ObjectPool* ObjectPool::Main() {
    // Pools are listed in waking order, so when the first is destroyed the next one takes its
    // place.
    return Pools().empty() ? nullptr : Pools().front();
}

void ObjectPool::Awake() {
    Pools().push_back(this);
    pending_.reserve(32);
}

void ObjectPool::OnDestroy() {
    std::erase(Pools(), this);
    // Copies still out outlive the pool as plain objects.
    for (PoolMember* member : out_) member->pool = nullptr;
    // Clearing the back pointer keeps a copy destroyed later from calling Forget on a pool that is
    // gone.
    for (auto& [source, members] : free_)
        for (PoolMember* member : members) member->pool = nullptr;
    out_.clear();
    free_.clear();
    pending_.clear();
}

SceneObject& ObjectPool::Spawn(const Template& source, SceneObject* parent) {
    std::vector<PoolMember*>& free = free_[&source];
    if (!free.empty()) {
        PoolMember* member = free.back();
        free.pop_back();
        member->inPool = false;
        out_.push_back(member);
        SceneObject& object = member->Object();
        // The parent is set before activation, so enable hooks already see the new place in the
        // tree.
        object.SetParent(parent);
        object.SetActive(true);
        return object;
    }
    SceneObject& object = Runtime::Current().Scenes().Instantiate(source, parent);
    auto& member = object.AddComponent<PoolMember>();
    member.pool = this;
    member.source = &source;
    out_.push_back(&member);
    ++live_;
    return object;
}

void ObjectPool::Despawn(SceneObject& object, float delay) {
    PoolMember* member = object.GetComponent<PoolMember>();
    if (member == nullptr || member->pool != this) {
        Destroy(&object);
        return;
    }
    // A second despawn must do nothing, or the copy would be listed free twice and handed to two
    // callers.
    if (member->inPool) return;
    if (delay > 0.f) {
        pending_.push_back({member, Time::GameTime() + delay});
        return;
    }
    std::erase(out_, member);
    // Drops delays left from this use; otherwise one could take the copy back after it was spawned
    // again.
    std::erase_if(pending_, [member](const Pending& p) { return p.member == member; });
    // Set before SetActive, so a disable hook that despawns the object again returns early.
    member->inPool = true;
    object.SetActive(false);
    object.SetParent(&Object());
    free_[member->source].push_back(member);
}

void ObjectPool::Update() {
    const double now = Time::GameTime();
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueTime > now) {
            ++i;
            continue;
        }
        PoolMember* member = pending_[i].member;
        // Erased first because Despawn edits pending_ too; i stays, as the next entry slides into
        // this slot.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!member->inPool) Despawn(member->Object());
    }
}

size_t ObjectPool::FreeCount(const Template& source) const {
    const auto found = free_.find(&source);
    return found == free_.end() ? 0 : found->second.size();
}

void ObjectPool::Forget(PoolMember& member) {
    std::erase(out_, &member);
    std::erase_if(pending_, [&member](const Pending& p) { return p.member == &member; });
    if (auto found = free_.find(member.source); found != free_.end()) std::erase(found->second, &member);
    // live_ counts parked copies as well as those out, so it drops only when a copy is destroyed.
    --live_;
}

}  // namespace engine
