// Sprite sheets: every sprite under a path by name, the paths sprite renderers use, a missing
// sheet as an empty list for the caller's fall-back, and damaged sheets naming their file.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSheet.h"

using namespace platform;

TEST(SpriteSheets, ContentSheetGivesItsSpritesByNameWithRendererPaths) {
    auto sprites = load_sprites("Characters/chara_01/spritesheet", VANDREL_CONTENT_DIR);
    ASSERT_EQ(sprites.size(), 4u);
    const Sprite& s = sprites.at("spritesheet_3");
    // A sprite's path is the sheet's folder plus the sprite's own name, not the sheet's path with
    // the name added.
    EXPECT_EQ(s.path, "Characters/chara_01/spritesheet_3");
    EXPECT_EQ(s.x, 96);
    EXPECT_EQ(s.width, 32);
    SpriteRenderer r;
    r.sprite = s.path;
    // The renderer gets the name back from the last part of the path, which is also the key in the
    // sheet's map.
    EXPECT_EQ(r.sprite_name(), "spritesheet_3");
    EXPECT_TRUE(load_sprites("Characters/nobody/spritesheet", VANDREL_CONTENT_DIR).empty())
        << "a missing sheet is empty, so the caller falls back";
}

TEST(SpriteSheets, DamagedSheetsNameTheirFile) {
    test_support::TempDir dir;
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    // Messages count list entries from 0, so the bad rect of 'b' is reported as `sprites[1].rect`.
    // The entry before it has no rect and must pass. 1e400 is beyond a double's range, so the
    // parser refuses the whole text.
    const Case cases[] = {
        {"not JSON", "{\"sprites\": [", "not a JSON object"},
        {"no list", "{\"image\": \"a.png\"}", "\"sprites\" must be a list"},
        {"no name", "{\"sprites\": [{\"rect\": [0, 0, 1, 1]}]}", "sprites[0].name"},
        {"bad rect",
         "{\"sprites\": [{\"name\": \"a\"}, {\"name\": \"b\", \"rect\": [0, -1, 1, 1]}]}",
         "sprites[1].rect"},
        {"twice", "{\"sprites\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "'a' is used twice"},
        {"number beyond the double range", "{\"sprites\": [{\"name\": \"a\", \"rect\": [1e400]}]}",
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file. The loader adds `sprites/` in front and `.json`
        // behind, so it is asked for `fx/sheet`.
        auto file = dir.write("sprites/fx/sheet.json", c.text);
        try {
            load_sprites("fx/sheet", dir.path());
            // Reached only if the load didn't throw. The failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SpriteError& e) {
            // The error carries the full file path, not the short sheet name the caller passed.
            EXPECT_EQ(e.file(), file.string()) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    dir.write("sprites/fx/plain.json", "{\"sprites\": [{\"name\": \"ring\"}]}"); // no rect: zero
    auto one = load_sprites("fx/plain", dir.path());
    ASSERT_EQ(one.count("ring"), 1u);
    EXPECT_EQ(one.at("ring").path, "fx/ring");
    EXPECT_EQ(one.at("ring").width, 0);
}
