#include "bots/MemoryWatch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace app {

namespace {

// Margins of the flat-memory check: objects may grow by half plus 200, resident memory by a
// quarter plus 64 MB, before the run counts as leaking.
constexpr double kObjectGrowth = 1.5, kResidentGrowth = 1.25;
constexpr std::size_t kObjectSlack = 200, kResidentSlackKb = 64 * 1024;
// Under AddressSanitizer freed memory waits in its quarantine and the resident size climbs
// with it, so there only the object count is judged (its leak check finds lost memory).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeResident = false;
#else
constexpr bool kJudgeResident = true;
#endif

// The process's resident memory in kilobytes (0 when it cannot be read).
std::size_t resident_kb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4;
}

struct Peaks {
    std::size_t objects = 0, resident_kb = 0;
};

Peaks peaks(const std::vector<MemorySample>& s, std::size_t from, std::size_t to) {
    Peaks p;
    for (std::size_t k = from; k < to; ++k) {
        p.objects = std::max(p.objects, s[k].objects);
        p.resident_kb = std::max(p.resident_kb, s[k].resident_kb);
    }
    return p;
}

} // namespace

void MemoryWatch::update() {
    if (frames_++ % every != 0) return;
    MemorySample s{frames_ - 1, world().object_count(), resident_kb()};
    samples.push_back(s);
    std::printf("memory at frame %lld: %zu objects alive, %zu MB resident\n",
                static_cast<long long>(s.frame), s.objects, s.resident_kb / 1024);
}

MemoryWatch& add_memory_watch(platform::World& world) {
    platform::Object& holder = world.create_object("MemoryWatch");
    world.keep_across_loads(holder);
    return holder.add_component<MemoryWatch>();
}

bool memory_flat(const std::vector<MemorySample>& samples, std::string& why) {
    const std::size_t start = samples.size() / 5, n = samples.size() - start;
    if (n < 3) {
        why = "too few memory samples (" + std::to_string(samples.size()) + ")";
        return false;
    }
    const Peaks first = peaks(samples, start, start + n / 3);
    const Peaks last = peaks(samples, samples.size() - n / 3, samples.size());
    why = "objects peak " + std::to_string(first.objects) + " early, " +
          std::to_string(last.objects) + " late; resident memory peak " +
          std::to_string(first.resident_kb / 1024) + " MB early, " +
          std::to_string(last.resident_kb / 1024) + " MB late";
    const bool objects_flat = static_cast<double>(last.objects) <=
                              static_cast<double>(first.objects) * kObjectGrowth + kObjectSlack;
    const bool resident_flat =
        static_cast<double>(last.resident_kb) <=
        static_cast<double>(first.resident_kb) * kResidentGrowth + kResidentSlackKb;
    return objects_flat && (resident_flat || !kJudgeResident);
}

} // namespace app
