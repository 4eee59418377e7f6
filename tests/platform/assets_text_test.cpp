// Text assets read from the content folder, and the refusal of paths that leave it.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/assets/SafePath.h"
#include "platform/assets/TextAsset.h"
#include "platform/settings/Settings.h"

using namespace platform;
using test_support::TempDir;

// The first three tests write files into a TempDir and read them back through read_text_asset,
// with the folder either passed in or taken from the current settings. Failures arrive as an
// AssetError, whose kind, asset path and file are compared with the request. The last two tests
// call the path check and the UTF-8 check directly, with no file behind them.
TEST(TextAsset, ReadsUtf8TextByItsPath) {
    TempDir content;
    content.write("tables/units.tsv", "id\tname\r\n1\tWölfin 狼\r\n");
    // EF BB BF is the UTF-8 byte order mark; the read must drop it and return only the five
    // letters.
    content.write("bom.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(read_text_asset(AssetRef{"tables/units.tsv"}, content.path()),
              "id\tname\r\n1\tWölfin 狼\r\n");
    EXPECT_EQ(read_text_asset(AssetRef{"bom.txt"}, content.path()), "hello");
    content.write("empty.txt", "");
    EXPECT_EQ(read_text_asset(AssetRef{"empty.txt"}, content.path()), "");
}

TEST(TextAsset, ReadsFromTheCurrentContentFolder) {
    TempDir content;
    content.write("text/hello.txt", "hi");
    // The settings outlive this test, so the earlier ones are kept and put back. EXPECT_EQ carries
    // on after a mismatch, so the restore is still reached.
    Settings previous = current_settings();
    Settings s = previous;
    s.content_dir = content.path();
    set_current_settings(s);
    EXPECT_EQ(read_text_asset(AssetRef{"text/hello.txt"}), "hi");
    set_current_settings(previous);
}

TEST(TextAsset, ErrorsNameTheFile) {
    TempDir content;
    // C3 opens a two-byte sequence, but 28 is "(" and not a continuation byte (80 to BF).
    content.write("bad.txt", "ok \xC3\x28 then junk");
    // A folder exists, so reading it must give Unreadable and not Missing.
    std::filesystem::create_directories(content.path() / "folder");
    struct Case {
        const char* path;
        AssetErrorKind kind;
    };
    for (Case c :
         {Case{"tables/missing.tsv", AssetErrorKind::Missing},
          Case{"bad.txt", AssetErrorKind::BadEncoding}, Case{"folder", AssetErrorKind::Unreadable},
          Case{"../secret.txt", AssetErrorKind::Refused},
          Case{"/etc/passwd", AssetErrorKind::Refused}, Case{"", AssetErrorKind::Refused},
          Case{"tables/../../x", AssetErrorKind::Refused}}) {
        try {
            read_text_asset(AssetRef{c.path}, content.path());
            ADD_FAILURE() << c.path << " was read";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.path << ": " << e.what();
            EXPECT_EQ(e.asset_path(), c.path);
            std::string what = e.what();
            EXPECT_NE(what.find("\"" + std::string(c.path) + "\""), std::string::npos) << what;
            // Joining a folder with an absolute path gives the absolute path alone, so refused
            // paths are not held to naming a file under the content folder.
            if (c.kind != AssetErrorKind::Refused) {
                EXPECT_EQ(e.file(), content.path() / c.path);
                EXPECT_NE(what.find(e.file().string()), std::string::npos) << what;
            }
        }
    }
}

TEST(SafePath, RefusesEverythingThatCouldLeaveTheRoot) {
    for (const char* ok : {"a", "a/b.txt", "vandrel_/shezhi_.bytes", "x..y/z", ".hidden"})
        EXPECT_TRUE(safe_relative_path(ok)) << ok;
    // "a/../b" would end up inside the root and is still refused: the rule looks at the path's
    // parts, not at where it leads.
    for (const char* bad :
         {"", "/abs", "..", "../x", "a/../b", "a/..", "./a", "a//b", "a/", "a\\b", "a/./b"})
        EXPECT_FALSE(safe_relative_path(bad)) << bad;
    // The explicit length keeps the zero byte in the view; as a C string this would be "a", which
    // is accepted.
    EXPECT_FALSE(safe_relative_path(std::string_view("a\0b", 3)));
}

TEST(Utf8, Validation) {
    EXPECT_TRUE(is_valid_utf8("plain"));
    EXPECT_TRUE(is_valid_utf8("\xF0\x9F\x98\x80"));  // U+1F600
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));         // overlong "/"
    EXPECT_FALSE(is_valid_utf8("\xE0\x80\xAF"));     // overlong
    // Decoded by the bit pattern this would be U+D800, the first surrogate.
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(is_valid_utf8("\xE2\x82"));         // cut short
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(is_valid_utf8("\x80"));
}
