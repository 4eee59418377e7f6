// The grid layout group: children placed row by row from the top left with the cell size,
// inactive children keeping their place, one row without columns.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace platform;

TEST(GridLayoutGroup, PlacesChildrenRowByRowAfterTheFrame) {
    World world;
    Object& canvas = world.create_object("Canvas");
    canvas.add_component<Canvas>();
    canvas.add_component<RectTransform>();
    Object& list = world.create_object("List", &canvas);
    auto& r = list.add_component<RectTransform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {0, 0};
    r.pivot = {0, 0};
    r.size_delta = {400, 300};
    auto& grid = list.add_component<GridLayoutGroup>();
    grid.cell_size = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {4, 2};
    grid.columns = 3;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(&world.create_object("Item", &list).add_component<RectTransform>());
    items[1]->object().set_active(false); // keeps its place
    world.step(0.02f);
    struct Case {
        int item;
        Vec2 min;
    };
    // The list spans (0, 0)..(400, 300); rows go down from its top edge.
    const Case cases[] = {{0, {4, 248}}, {2, {224, 248}}, {3, {4, 193}}, {4, {114, 193}}};
    for (const Case& c : cases) {
        Rect rect = items[static_cast<std::size_t>(c.item)]->rect();
        EXPECT_FLOAT_EQ(rect.min.x, c.min.x) << c.item;
        EXPECT_FLOAT_EQ(rect.min.y, c.min.y) << c.item;
        EXPECT_FLOAT_EQ(rect.size().x, 100) << c.item;
    }
    grid.columns = 0;
    grid.arrange();
    EXPECT_FLOAT_EQ(items[4]->rect().min.x, 4 + 4 * 110);
    EXPECT_FLOAT_EQ(items[4]->rect().min.y, 248);
}

} // namespace
