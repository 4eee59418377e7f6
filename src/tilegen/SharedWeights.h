#pragma once
// The predictor's weights as the generator and a training worker share them. The worker
// updates the weights one cell at a time while holding the lock; a generation run takes a copy
// under the same lock when it starts and predicts from the copy, so a run never reads a
// half-written update and never races with training.

#include <memory>
#include <mutex>

#include "tilegen/GeneratorWeights.h"

namespace Lorvane {

/// Weights with the lock that guards them.
class SharedWeights {
public:
    explicit SharedWeights(GeneratorWeights w) : weights_(std::move(w)) {}

    /// A copy taken under the lock.
    GeneratorWeights Snapshot() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return weights_;
    }
    /// The lock a writer holds while it changes the weights.
    std::mutex& Mutex() const { return mutex_; }
    /// The weights themselves. Only the training worker (under Mutex() when writing) and code
    /// that knows no worker runs may use this.
    GeneratorWeights& Unguarded() { return weights_; }

private:
    mutable std::mutex mutex_;
    GeneratorWeights weights_;
};

} // namespace Lorvane
