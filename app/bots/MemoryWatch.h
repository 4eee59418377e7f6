#pragma once
// Watches a long bot run's memory: every few thousand frames it samples the world's live
// object count and the process's resident memory, and after the run tells whether both stayed
// flat. It lives on an object kept across scene loads, so it follows the run through level
// starts and restarts.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class World;
}

namespace app {

/// One memory sample.
struct MemorySample {
    std::int64_t frame = 0;
    std::size_t objects = 0;
    std::size_t resident_kb = 0;
};

/// Samples the memory of the run it is added to.
class MemoryWatch : public platform::Component {
    PLATFORM_COMPONENT(MemoryWatch)
public:
    /// Frames between two samples.
    std::int64_t every = 5000;
    /// The samples taken so far.
    std::vector<MemorySample> samples;

    /// Takes a sample every `every` frames and prints it.
    void update() override;

private:
    std::int64_t frames_ = 0;
};

/// Adds a memory watch on a new object kept across scene loads.
MemoryWatch& add_memory_watch(platform::World& world);

/// Whether the samples stay flat: after the first fifth (the warm-up), the peaks of the last
/// third stay within a margin of the peaks of the first third (the resident memory is not
/// judged under AddressSanitizer, whose quarantine grows it). Explains itself in `why`.
bool memory_flat(const std::vector<MemorySample>& samples, std::string& why);

} // namespace app
