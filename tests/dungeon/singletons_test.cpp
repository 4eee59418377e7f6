// The singleton rule of the dungeon hub and the path-graph manager: the first copy is the live
// one and is kept across scene loads, a second copy destroys its own object, and a destroyed
// holder counts as empty so the next copy takes its place.
#include <gtest/gtest.h>

#include <functional>

#include "data/jingtougenzong.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace {

struct Kind {
    const char* name;
    std::function<platform::Component&(platform::Object&)> add;
    std::function<platform::Component*()> live;
    std::function<void()> clear;
};

const Kind kKinds[] = {
    {"jingtougenzong",
     [](platform::Object& o) -> platform::Component& {
         return o.add_component<data::jingtougenzong>();
     },
     [] { return data::jingtougenzong::jing.get(); }, [] { data::jingtougenzong::jing = nullptr; }},
    {"xunlu",
     [](platform::Object& o) -> platform::Component& { return o.add_component<dungeon::xunlu>(); },
     [] { return dungeon::xunlu::jing.get(); }, [] { dungeon::xunlu::jing = nullptr; }},
};

TEST(Singletons, SecondCopyDestroysItselfAndADestroyedHolderIsReplaced) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        kind.clear();
        platform::World world;
        platform::Object& first = world.create_object("first");
        platform::Component& a = kind.add(first);
        EXPECT_EQ(kind.live(), &a);
        EXPECT_TRUE(first.kept());

        platform::Object& second = world.create_object("second");
        kind.add(second);
        EXPECT_EQ(kind.live(), &a);
        EXPECT_TRUE(second.destroying());
        world.step(1.0f / 60);

        world.destroy(first);
        EXPECT_EQ(kind.live(), nullptr);
        platform::Object& third = world.create_object("third");
        platform::Component& c = kind.add(third);
        EXPECT_EQ(kind.live(), &c);
        EXPECT_FALSE(third.destroying());
        EXPECT_TRUE(third.kept());
        kind.clear();
    }
}

} // namespace
