/*
 * Counts the live batches on a store, so nested ones share a single begin and end.
 */
#include "engine/prefs/PrefsBatch.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"

namespace engine {

PrefsBatch::PrefsBatch() : PrefsBatch(Runtime::Current().Prefs()) {}

PrefsBatch::PrefsBatch(PrefsStore& store) : store_(&store) {
    store_->JoinBatch();
}

PrefsBatch::~PrefsBatch() {
    store_->LeaveBatch();
}

void PrefsStore::JoinBatch() {
    if (batchDepth_++ == 0) BeginBatch();
}

void PrefsStore::LeaveBatch() {
    // The depth is already 0 when EndBatch runs.
    if (--batchDepth_ == 0) EndBatch();
}

}  // namespace engine
