#pragma once
// Several preference sets committed as one.
namespace engine {

class PrefsStore;

// While a PrefsBatch is alive, every Prefs set (and so every attribute value's write-through) goes
// into one transaction, committed when the outermost batch ends: after a kill either all of its sets
// are stored or none. Nested batches join the outermost one. Reads inside a batch see its sets.
// The store must outlive the batch (the runtime's store is not replaced while one is alive).
class PrefsBatch {
public:
    // A batch on the current runtime's store.
    PrefsBatch();
    // A batch on `store`, for code that holds a store of its own.
    explicit PrefsBatch(PrefsStore& store);
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore* store_;
};

}  // namespace engine
