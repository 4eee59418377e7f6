#pragma once
// Book-keeping of floating numbers for one world: the record of every spawn (what headless runs
// and tests read instead of drawing), the groups by key, and the seeded source of drift draws.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace platform {

class FloatingNumber;

/// One recorded spawn.
struct FloatingNumberRecord {
    std::string text;
    float value = 0;
    Vec3 at;
    std::string group_key;
    std::string followed; // name of the followed object, "" for none
    std::int64_t frame = 0;
};

/// The world's floating-number records and groups.
class FloatingNumberSystem final : public System {
public:
    FloatingNumberSystem() : random_(0xf10a7u) {}
    /// Every spawn so far, in order.
    const std::vector<FloatingNumberRecord>& records() const { return records_; }
    void clear_records() { records_.clear(); }
    /// Live numbers of a group, oldest first.
    std::vector<FloatingNumber*> group(const std::string& key) const;
    /// The source of drift draws.
    Random& random() { return random_; }

    /// Records a spawn and makes room in its group (called by spawn_floating_number).
    void on_spawn(FloatingNumber& number, std::int64_t frame);

private:
    std::vector<FloatingNumberRecord> records_;
    std::map<std::string, std::vector<Handle<FloatingNumber>>> groups_;
    Random random_;
};

} // namespace platform
