// The flat-memory judgement of long bot runs: steady samples pass, steady growth of the live
// objects or of the resident memory fails, and too short a run cannot pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/MemoryWatch.h"

namespace {

// Twenty samples: `objects` and `kb` at the first, growing by the steps given at each one.
std::vector<app::MemorySample> series(std::size_t objects, std::size_t object_step, std::size_t kb,
                                      std::size_t kb_step) {
    std::vector<app::MemorySample> out;
    for (std::size_t k = 0; k < 20; ++k)
        out.push_back(
            {static_cast<std::int64_t>(k) * 5000, objects + k * object_step, kb + k * kb_step});
    return out;
}

TEST(MemoryWatch, JudgesGrowthOfObjectsAndResidentMemory) {
#if defined(__SANITIZE_ADDRESS__)
    const bool resident_judged = false;
#else
    const bool resident_judged = true;
#endif
    struct Case {
        const char* what;
        std::vector<app::MemorySample> samples;
        bool flat;
    };
    const std::vector<Case> cases = {
        {"steady", series(600, 0, 36 * 1024, 0), true},
        {"small wobble", series(600, 5, 36 * 1024, 100), true},
        {"objects leak", series(600, 100, 36 * 1024, 0), false},
        {"resident memory leaks", series(600, 0, 36 * 1024, 20 * 1024), !resident_judged},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(app::memory_flat(c.samples, why), c.flat) << c.what << ": " << why;
        EXPECT_NE(why.find("objects peak"), std::string::npos) << c.what;
    }
}

TEST(MemoryWatch, TooFewSamplesAreNoProof) {
    std::string why;
    EXPECT_FALSE(app::memory_flat({{0, 100, 1000}, {5000, 100, 1000}}, why));
    EXPECT_NE(why.find("too few memory samples (2)"), std::string::npos) << why;
}

} // namespace
