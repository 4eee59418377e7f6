// The cluster emitter (pool limit, release disc, drift and lifetime) and the character
// appearance (orientation table, speed, sprite sheets by name with their fall-back).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/CharacterAppearance.h"
#include "survivor/ClusterEmitter.h"

namespace {

using survivor::CharacterAppearance;
using survivor::ClusterEmitter;

constexpr float kStep = 0.02f; // one fixed step a frame

struct Emitter {
    // The emitter draws from the shared source: later tests find it as it was.
    std::uint64_t random_state = platform::Random::shared().state();
    platform::World world;
    ClusterEmitter* emitter = nullptr;

    explicit Emitter(int templates = 2) {
        platform::Object& o = world.create_object("Emitter");
        o.set_position({10, 0, 0});
        auto& e = o.add_component<ClusterEmitter>();
        for (int i = 0; i < templates; ++i)
            e.Clusters.push_back(&world.create_template("Cloud" + std::to_string(i)));
        e.MaxClusters = 3;
        e.SpawnRate = 1;
        e.LifeTime = 10;
        e.Size = {0.5f, 2};
        e.Shape = {1, 3};
        emitter = &e;
    }
    ~Emitter() { platform::Random::shared().set_state(random_state); }
    int active() const {
        return static_cast<int>(std::count_if(emitter->_clusters.begin(), emitter->_clusters.end(),
                                              [](const auto& h) { return h->active_self(); }));
    }
};

TEST(ClusterEmitter, PoolLimitsTheActiveEntriesAndAReleaseWaitsForAnExpiry) {
    Emitter e;
    int most = 0;
    std::vector<int> counts;
    e.world.step(kStep); // sample just after each whole second
    for (int second = 0; second < 16; ++second) {
        for (int f = 0; f < 50; ++f) {
            e.world.step(kStep);
            most = std::max(most, e.active());
        }
        counts.push_back(e.active());
    }
    ASSERT_EQ(e.emitter->_clusters.size(), 3u);
    EXPECT_EQ(most, 3);
    EXPECT_EQ(counts[0], 2); // releases at 0 s and 1 s
    EXPECT_EQ(counts[2], 3);
    EXPECT_EQ(counts[9], 3); // the fourth release found no free entry
    // The first entry expires at 10 s and is released again on the next pass.
    EXPECT_EQ(counts[15], 3);
    for (const auto& c : e.emitter->_clusters) {
        float s = c->local_scale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 2.0f);
    }
}

TEST(ClusterEmitter, ReleaseLiesOnTheDiscAndDriftsAlongTheForwardAxis) {
    // Forward is +z: the release offset lies in the x-y plane within the radius range's top.
    platform::Vec3 off = ClusterEmitter::release_offset({0.5f, 0.25f, 0.75f}, {0, 0, 1}, 2);
    EXPECT_FLOAT_EQ(off.x, 1.0f);
    EXPECT_FLOAT_EQ(off.y, 0.5f);
    EXPECT_FLOAT_EQ(off.z, 0.0f);
    platform::Vec3 raw = ClusterEmitter::release_offset({0.5f, 0.25f, 0.75f}, {0, 0, 0}, 2);
    EXPECT_FLOAT_EQ(raw.z, 1.5f); // no axis: unprojected

    Emitter e(1);
    e.emitter->ClusterAcceleration = 5;
    e.world.step(kStep);
    platform::Object& first = *e.emitter->_clusters[0].get();
    ASSERT_TRUE(first.active_self());
    platform::Vec3 p0 = first.position();
    EXPECT_LE(std::hypot(p0.x - 10, p0.y), 3.0f + 1e-4f);
    e.world.step(kStep);
    EXPECT_NEAR(first.position().z - p0.z, 5 * kStep, 1e-4f);
}

TEST(ClusterEmitter, NoTemplateFailsTheSetUp) {
    platform::LogCapture log;
    Emitter e(0);
    e.world.step(kStep);
    EXPECT_TRUE(e.emitter->_clusters.empty());
    EXPECT_FALSE(log.texts(platform::LogLevel::Error).empty());
}

struct Character {
    platform::World world;
    platform::Object* mover = nullptr;
    platform::Animator* animator = nullptr;
    platform::SpriteRenderer* renderer = nullptr;
    CharacterAppearance* look = nullptr;

    explicit Character(const std::string& sheet) {
        mover = &world.create_object("Mover");
        platform::Object& body = world.create_object("Body", mover);
        animator = &body.add_component<platform::Animator>();
        renderer = &body.add_component<platform::SpriteRenderer>();
        renderer->sprite = "Characters/chara_01/spritesheet_2";
        platform::Object& o = world.create_object("Look");
        o.set_active(false);
        look = &o.add_component<CharacterAppearance>();
        look->tf = mover;
        look->animator = animator;
        look->spriteRenderer = renderer;
        look->SpriteSheetName = sheet;
        o.set_active(true); // created hook with the fields set
    }
    void move(platform::Vec2 d) {
        platform::Vec3 p = mover->position();
        mover->set_position({p.x + d.x, p.y + d.y, p.z});
        world.step(kStep);
    }
    int orientation() { return animator->machine().get_integer("orientation"); }
    float speed() { return animator->machine().get_float("speed"); }
};

TEST(CharacterAppearance, OrientationTable) {
    Character c("chara_01");
    EXPECT_EQ(c.orientation(), 4);
    EXPECT_EQ(CharacterAppearance::instance.get(), c.look);
    struct Case {
        platform::Vec2 move;
        int orientation;
        float speed;
    };
    const Case cases[] = {
        {{1, 1}, 0, 2},  {{1, 0}, 6, 1},        {{0, 0}, 6, 0}, {{-1, 0}, 2, 1},
        {{0, -2}, 4, 2}, {{-1, 0.5f}, 0, 1.5f}, {{0, 0}, 0, 0}, {{3, -1}, 4, 4},
    };
    for (const Case& k : cases) {
        c.move(k.move);
        EXPECT_EQ(c.orientation(), k.orientation) << k.move.x << "," << k.move.y;
        EXPECT_NEAR(c.speed(), k.speed, 1e-4f) << k.move.x << "," << k.move.y;
    }
}

TEST(CharacterAppearance, SheetsByNameWithTheirFallBack) {
    Character c("chara_02");
    EXPECT_EQ(c.look->LoadedSpriteSheetName, "chara_02");
    EXPECT_EQ(c.look->spriteSheet.size(), 4u);
    c.world.step(kStep);
    EXPECT_EQ(c.renderer->sprite, "Characters/chara_02/spritesheet_2");
    // A name changed at run time reloads; a name without sprites falls back to chara_01.
    c.look->SpriteSheetName = "nobody";
    c.world.step(kStep);
    EXPECT_EQ(c.look->LoadedSpriteSheetName, "nobody");
    EXPECT_EQ(c.renderer->sprite, "Characters/chara_01/spritesheet_2");
    // A sprite the sheet lacks fails that frame's swap and leaves the sprite.
    platform::LogCapture log;
    c.renderer->sprite = "Characters/chara_02/spritesheet_9";
    c.world.step(kStep);
    EXPECT_EQ(c.renderer->sprite, "Characters/chara_02/spritesheet_9");
    EXPECT_FALSE(log.texts(platform::LogLevel::Error).empty());
}

} // namespace
