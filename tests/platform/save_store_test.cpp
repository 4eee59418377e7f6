// The save store: encrypted round trips, detection of wrong passwords and damaged files,
// keeping damaged files, atomic replacement and key path checks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/save/RecordFile.h"
#include "platform/save/SaveStore.h"

using namespace platform;
using test_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A small record with a number, a float, a flag and two lists. Its defaults are not empty, so a
// test can tell a value that was loaded from one that was left alone.
struct Progress {
    std::int32_t coins = 100;
    float volume = 0.8f;
    bool music = true;
    std::vector<std::string> unlocked{"9#1"};
    std::vector<float> weights{0.25f, 1.0f / 3.0f};
    // One function serves both saving and loading. The strings are the member names in the JSON,
    // so renaming one cuts it off from files already written.
    void reflect(Visitor& v) {
        visit(v, "coins", coins);
        visit(v, "volume", volume);
        visit(v, "music", music);
        visit(v, "unlocked", unlocked);
        visit(v, "weights", weights);
    }
};

// Relative to the data directory, with a folder part, so a first save also has to create that
// folder.
const char* const kKey = "vandrel_/shezhi_.bytes";

// The bytes of a save file with its last (cipher text) byte changed.
std::string damaged(std::string bytes) {
    // Needs a non-empty string. The flip always changes the byte, and since it lies in the cipher
    // text the header stays whole.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x40);
    return bytes;
}

class SaveStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir.path(), so dir must stay declared above it: members are initialised in
    // declaration order.
    SaveSettings aes{SaveEncryption::Aes, "testpassw", dir.path()};
    fs::path file() const { return dir.path() / kKey; }

    // The hook is set outside the fixture and would outlast it; clearing it here also covers a
    // test that an ASSERT ends early.
    void TearDown() override { set_before_rename_hook({}); }

    // Expects `f` to throw a SaveError of `kind` naming the save file.
    template <class F>
    void expect_error(F f, SaveErrorKind kind, const char* what_case) {
        // An exception of another type is not caught here and fails the test through gtest. The
        // message must name the file but never hold the password.
        try {
            f();
            ADD_FAILURE() << what_case << ": no error";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.kind(), kind) << what_case << ": " << e.what();
            EXPECT_EQ(e.file(), file()) << what_case;
            EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(aes.password), std::string::npos) << e.what();
        }
    }
};

} // namespace

TEST_F(SaveStoreTest, RecordRoundTripThroughEncryptedJson) {
    Progress p;
    p.coins = 1234;
    p.volume = 0.1f;
    p.music = false;
    p.unlocked = {"9#1", "10#1", "11#0"};
    // Two ends of the float range: a small value that needs an exponent and the largest finite
    // float. Both must survive the trip through text.
    p.weights = {1e-7f, 3.4028235e38f};
    EXPECT_FALSE(exists(kKey, aes));
    save_record(kKey, p, aes);
    EXPECT_TRUE(exists(kKey, aes));

    std::string bytes = TempDir::read(file());
    EXPECT_EQ(bytes.substr(0, 4), "VSAV");
    EXPECT_EQ(bytes.find("coins"), std::string::npos)
        << "the text must not be readable in the file";
    EXPECT_EQ(bytes.find(aes.password), std::string::npos);

    Progress back;
    // Emptied so that the list compared below can only have come from the file, not from the
    // default entry.
    back.unlocked.clear();
    EXPECT_EQ(load_record(kKey, back, aes), LoadOutcome::Loaded);
    // Progress has no comparison operator, so whole records are compared as their JSON text.
    EXPECT_EQ(to_json(back), to_json(p));
    EXPECT_EQ(back.weights[0], 1e-7f);

    // A fresh salt and nonce each time: the same text never gives the same bytes.
    save_record(kKey, p, aes);
    EXPECT_NE(TempDir::read(file()), bytes);
    EXPECT_EQ(load_raw(kKey, aes), to_json(p));
}

TEST_F(SaveStoreTest, WrongPasswordCutFileAndChangedBytesAreDetected) {
    save_raw(kKey, "{\"coins\": 77}", aes);
    const std::string good = TempDir::read(file());
    // Mark, version, salt, nonce, key check, header digest and tag fill bytes 0 to 80, so cipher
    // text starts at 81. A shorter file would leave the cuts and flips at 81 with nothing to hit.
    ASSERT_GT(good.size(), 81u);
    EXPECT_EQ(good[4], 2) << "new files are written in the second version";

    SaveSettings other = aes;
    other.password = "qelmorviu";
    // The header is whole and only the key check disagrees, which is how a wrong password is told
    // apart from damage.
    expect_error([&] { load_raw(kKey, other); }, SaveErrorKind::WrongPassword, "wrong password");
    EXPECT_EQ(TempDir::read(file()), good) << "a failed load never touches the file";
    EXPECT_EQ(load_raw(kKey, aes), "{\"coins\": 77}") << "still readable with the right password";

    struct Cut {
        std::size_t keep;
        SaveErrorKind kind;
    };
    // Lengths chosen around the layout: 0 and 3 are shorter than the mark, 48 lacks the last key
    // check byte, 64 the last digest byte and 80 the last tag byte. With 81 the header and tag are
    // complete but the cipher text is gone, so the failure only shows when decrypting, as it does
    // with one cipher byte missing.
    for (Cut c : {Cut{0, SaveErrorKind::Damaged}, Cut{3, SaveErrorKind::Damaged},
                  Cut{48, SaveErrorKind::Damaged}, Cut{64, SaveErrorKind::Damaged},
                  Cut{80, SaveErrorKind::Damaged}, Cut{81, SaveErrorKind::CannotDecrypt},
                  Cut{good.size() - 1, SaveErrorKind::CannotDecrypt}}) {
        std::string cut = good.substr(0, c.keep);
        dir.write(kKey, cut);
        expect_error([&] { load_raw(kKey, aes); }, c.kind, "cut file");
        EXPECT_EQ(TempDir::read(file()), cut);
    }

    // One flipped bit in each part: magic, version, salt, nonce, key check and header digest
    // (a damaged header, never taken for a wrong password), tag, cipher text.
    for (std::size_t at : {0u, 4u, 5u, 21u, 33u, 48u, 49u, 64u, 65u, 80u, 81u,
                           static_cast<unsigned>(good.size() - 1)}) {
        // Starts from the good bytes each time, so the flips do not add up.
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        dir.write(kKey, flipped);
        // Byte 64 is the last one the header digest answers for; from 65, the first tag byte, the
        // header still passes and decryption is what fails.
        SaveErrorKind kind = at < 65 ? SaveErrorKind::Damaged : SaveErrorKind::CannotDecrypt;
        expect_error([&] { load_raw(kKey, aes); }, kind, "flipped byte");
        // load_raw only reports the error. Moving a file aside is left to load_record.
        EXPECT_EQ(TempDir::read(file()), flipped);
    }
}

TEST_F(SaveStoreTest, AWrongOrMissingPasswordMovesNothingAndIsNeverSavedOver) {
    Progress p;
    p.coins = 5;
    save_record(kKey, p, aes);
    const std::string good = TempDir::read(file());

    SaveSettings wrong = aes;
    wrong.password = "otherpass";
    SaveSettings none = aes;
    none.password.clear();
    struct Case {
        const SaveSettings* settings;
        SaveErrorKind kind;
    };
    for (Case c :
         {Case{&wrong, SaveErrorKind::WrongPassword}, Case{&none, SaveErrorKind::NoPassword}}) {
        // 42 differs from both the default 100 and the saved 5, so either a reset or a partial
        // load would show.
        Progress r;
        r.coins = 42;
        // Made anew for each case, since the check below counts exactly one error line.
        LogCapture capture;
        // Refused, not Damaged: the file may be perfectly good under another password, so it stays
        // where it is.
        EXPECT_EQ(load_record(kKey, r, *c.settings), LoadOutcome::Refused);
        EXPECT_EQ(r.coins, 42) << "the record keeps its values";
        ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u);
        std::string line = capture.texts(LogLevel::Error)[0];
        EXPECT_NE(line.find("\"save_password\""), std::string::npos) << "names the setting";
        EXPECT_NE(line.find(file().string()), std::string::npos) << line;
        EXPECT_EQ(line.find("otherpass"), std::string::npos) << line;
        // Saving checks the file already in place against the given password first, so a file that
        // the right password still opens is not replaced.
        expect_error([&] { save_record(kKey, r, *c.settings); }, c.kind, "save over it");
        EXPECT_EQ(TempDir::read(file()), good) << "nothing moved, nothing written over";
        int entries = 0;
        for (const auto& e : fs::directory_iterator(file().parent_path())) entries += 1, (void)e;
        // The save file alone: no temporary and no copy moved aside.
        EXPECT_EQ(entries, 1);
    }
    Progress back;
    EXPECT_EQ(load_record(kKey, back, aes), LoadOutcome::Loaded);
    EXPECT_EQ(back.coins, 5);
}

TEST_F(SaveStoreTest, AFileCopiedToAnotherKeyCountsAsDamaged) {
    save_raw(kKey, "{\"coins\": 900}", aes);
    const char* other_key = "vandrel_/cundang1.bytes";
    fs::copy_file(file(), dir.path() / other_key);
    // Written out here because expect_error compares with the path of kKey, and this error names
    // another file.
    try {
        load_raw(other_key, aes);
        ADD_FAILURE() << "a file of another key loaded";
    } catch (const SaveError& e) {
        // The bytes are unchanged and the password is right, yet decryption fails: the key is
        // bound into what is authenticated, so a file opens only under the key it was saved for.
        EXPECT_EQ(e.kind(), SaveErrorKind::CannotDecrypt) << e.what();
    }
    Progress r;
    LogCapture capture;
    // load_record turns the decryption error into Damaged and moves the copy aside; the original
    // still loads below.
    EXPECT_EQ(load_record(other_key, r, aes), LoadOutcome::Damaged);
    EXPECT_FALSE(exists(other_key, aes)) << "moved aside";
    EXPECT_EQ(load_raw(kKey, aes), "{\"coins\": 900}");
}

TEST_F(SaveStoreTest, FilesOfTheFirstVersionStillLoadAndAreRewrittenInTheSecond) {
    // Written by the first version of the format with the password "testpassw".
    fs::create_directories(file().parent_path());
    // Saves now write the second version, so an old file has to come from a fixture. copy_file
    // does not create folders, hence the line before.
    fs::copy_file(fs::path(VANDREL_TEST_FIXTURES) / "saves/shezhi_version1.bytes", file());
    // Without this check a fixture in the second version would pass the test and prove nothing
    // about the first.
    ASSERT_EQ(TempDir::read(file())[4], 1);
    Progress r;
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Loaded);
    EXPECT_EQ(r.coins, 2026);
    EXPECT_EQ(r.unlocked, (std::vector<std::string>{"9#1", "10#0"}));
    save_record(kKey, r, aes);
    EXPECT_EQ(TempDir::read(file())[4], 2);
    EXPECT_EQ(load_raw(kKey, aes), to_json(r));
}

TEST_F(SaveStoreTest, ANumberBeyondADoubleMakesTheFileDamaged) {
    // The largest double is about 1.8e308. The second text puts a negative number inside a list,
    // after a valid element, so nested values are covered too.
    for (const char* text : {"{\"coins\": 1e400}", "{\"weights\": [1, -8e353]}"}) {
        save_raw(kKey, text, aes);
        Progress r;
        r.coins = 3;
        LogCapture capture;
        // The text decrypts without error; it is reading the JSON that fails, and that counts as
        // damage as well.
        EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Damaged) << text;
        EXPECT_EQ(r.coins, 3);
        EXPECT_FALSE(exists(kKey, aes)) << "moved aside, so the next start-up goes on";
        EXPECT_TRUE(capture.contains(file().string()));
    }
}

TEST_F(SaveStoreTest, StaleTemporariesOfKilledSavesAreRemovedOnTheNextSave) {
    save_raw(kKey, "old", aes);
    // Counts names that begin with the given name and ".tmp-": rfind with position 0 can only
    // match at the start, and each match adds 1.
    auto temporaries = [&](const std::string& name) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(file().parent_path()))
            n += e.path().filename().string().rfind(name + ".tmp-", 0) == 0;
        return n;
    };
    // Saves killed after writing their temporary file and before the rename: each leaves its
    // temporary, and each next save removes those of the saves before it.
    for (int i = 0; i < 3; ++i) {
        // A real child process, so that the temporary belongs to a process that has ended by the
        // time of the next save.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set in the child's memory only. _exit skips exit handlers and the flushing of
            // buffers copied from the parent, and leaves the temporary on disk as a kill would.
            set_before_rename_hook([](const fs::path&) { ::_exit(0); });
            // If this returns, the hook never ran; the child then exits with 1 and the status
            // check below fails.
            save_raw(kKey, "killed", aes);
            ::_exit(1);
        }
        // Waiting also reaps the child, so its pid no longer stands for a process when the next
        // save looks for stale files.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(temporaries("shezhi_.bytes"), 1);
    }
    // A temporary of a live process (a save going on now) and one of another key stay.
    dir.write(std::string(kKey) + ".tmp-" + std::to_string(::getppid()) + "-0", "busy");
    // The pid is far from this process's own, so it is the other key's name that has to protect
    // this file.
    dir.write("vandrel_/cundang1.bytes.tmp-" + std::to_string(::getpid() + 1000000) + "-0", "x");
    EXPECT_EQ(load_raw(kKey, aes), "old");
    save_raw(kKey, "new", aes);
    // Before this save there were two: the last killed one and the busy one. Only the busy one may
    // remain.
    EXPECT_EQ(temporaries("shezhi_.bytes"), 1);
    EXPECT_EQ(temporaries("cundang1.bytes"), 1);
    EXPECT_EQ(load_raw(kKey, aes), "new");
}

TEST_F(SaveStoreTest, LoadRecordKeepsADamagedFileAndTheRecord) {
    Progress p;
    p.coins = 5;
    save_record(kKey, p, aes);
    std::string good = TempDir::read(file());
    dir.write(kKey, damaged(good));

    Progress r;
    r.coins = 42;
    LogCapture capture;
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Damaged);
    EXPECT_EQ(r.coins, 42) << "the record keeps its values";
    // One error line for one damaged file, and it must give both the key and the path.
    ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u);
    std::string line = capture.texts(LogLevel::Error)[0];
    EXPECT_NE(line.find(kKey), std::string::npos) << line;
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_FALSE(exists(kKey, aes));

    // The player's bytes are kept aside; the next save cannot destroy them.
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        if (e.path().filename().string().rfind("shezhi_.bytes.damaged-", 0) == 0)
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    save_record(kKey, r, aes);
    // Read after another save under the same key, which must not have touched the kept copy.
    EXPECT_EQ(TempDir::read(kept[0]), damaged(good));
    // Moving the kept copy back leaves no file aside; the good bytes then go over it and load as
    // before.
    fs::rename(kept[0], file());
    dir.write(kKey, good);
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Loaded);
    EXPECT_EQ(r.coins, 5);

    // Text that decrypts but is not JSON for this record is kept aside too.
    save_raw(kKey, "{\"coins\": \"lots\"}", aes);
    // Drops the lines of the earlier failure, so the word looked for below comes from this load.
    capture.clear();
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Damaged);
    // Still the 5 from the load above: a member of the wrong type leaves the record as it was.
    EXPECT_EQ(r.coins, 5);
    EXPECT_TRUE(capture.contains("coins"));
    EXPECT_FALSE(exists(kKey, aes));

    // No file is an ordinary outcome, separate from damage, and there is nothing for keep_damaged
    // to move.
    EXPECT_EQ(load_record("vandrel_/none.bytes", r, aes), LoadOutcome::Missing);
    EXPECT_EQ(keep_damaged("vandrel_/none.bytes", aes), std::nullopt);
}

TEST_F(SaveStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    save_raw(kKey, "first", aes);
    // Despite its name, good holds the damaged bytes here; they are the reference for "unchanged"
    // below.
    std::string good = damaged(TempDir::read(file()));
    dir.write(kKey, good);
    Progress r;
    set_keep_aside_hook(
        [](const fs::path&) { throw std::runtime_error("the folder refused the move"); });
    {
        LogCapture capture;
        // The exception from the hook must not leave load_record: the outcome stays Damaged and
        // the failed move goes to the log.
        EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Damaged);
        EXPECT_TRUE(capture.contains("not overwritten")) << "the failed move is logged";
    }
    // The save tries the move itself and gives up when it fails. It reports a SaveError although
    // the hook throws a plain runtime_error.
    EXPECT_THROW(save_record(kKey, r, aes), SaveError) << "a save while the move still fails";
    EXPECT_EQ(TempDir::read(file()), good) << "the damaged bytes stay";

    // Once the move works again, the next save puts the file aside first and then writes.
    set_keep_aside_hook(nullptr);
    save_record(kKey, r, aes);
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Loaded);
    int kept = 0;
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        if (e.path().filename().string().rfind("shezhi_.bytes.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(TempDir::read(e.path()), good);
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(SaveStoreTest, PartialJsonChangesOnlyItsMembers) {
    // Covers a member that is present, an empty list that must replace the default entry, and an
    // unknown member that is skipped. Volume, music and weights are absent and keep their
    // defaults.
    save_raw(kKey, "{\"coins\": 9, \"unlocked\": [], \"added_later\": 1}", aes);
    Progress r;
    EXPECT_EQ(load_record(kKey, r, aes), LoadOutcome::Loaded);
    Progress expected;
    expected.coins = 9;
    expected.unlocked.clear();
    EXPECT_EQ(to_json(r), to_json(expected));
}

TEST_F(SaveStoreTest, InterruptedSaveLeavesTheOldFile) {
    save_raw(kKey, "old text", aes);
    const std::string old_bytes = TempDir::read(file());
    fs::path seen;
    // Runs once the temporary is written and before it takes the old file's place. The same folder
    // matters because a rename is only atomic within one file system.
    set_before_rename_hook([&](const fs::path& temp) {
        seen = temp;
        EXPECT_EQ(temp.parent_path(), file().parent_path())
            << "the temporary file is in the same folder";
        EXPECT_GT(fs::file_size(temp), 0u);
        EXPECT_EQ(TempDir::read(file()), old_bytes);
        throw std::runtime_error("power cut");
    });
    // The hook's own exception comes through unchanged, and the temporary is removed on the way
    // out.
    EXPECT_THROW(save_raw(kKey, "new text", aes), std::runtime_error);
    set_before_rename_hook({});
    // Shows that the hook ran; with an empty path the next check would pass without testing
    // anything.
    EXPECT_FALSE(seen.empty());
    EXPECT_FALSE(fs::exists(seen));
    EXPECT_EQ(TempDir::read(file()), old_bytes);
    EXPECT_EQ(load_raw(kKey, aes), "old text");
    int entries = 0;
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);

    save_raw(kKey, "new text", aes);
    EXPECT_EQ(load_raw(kKey, aes), "new text");
}

TEST_F(SaveStoreTest, FailedWriteLeavesTheOldFile) {
    SaveSettings plain{SaveEncryption::None, "", dir.path()};
    // Without encryption the bytes are written as given, tab and CR LF included.
    save_raw("tool/table.csv", "a\tb\r\n", plain);
    EXPECT_EQ(TempDir::read(dir.path() / "tool/table.csv"), "a\tb\r\n");
    // A folder where the file should go cannot be replaced by a file.
    fs::create_directories(dir.path() / "tool/blocked.csv");
    try {
        save_raw("tool/blocked.csv", "x", plain);
        ADD_FAILURE() << "wrote over a folder";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.kind(), SaveErrorKind::WriteFailed) << e.what();
        EXPECT_EQ(e.file(), dir.path() / "tool/blocked.csv");
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "tool/blocked.csv"));
    int temps = 0;
    // The temporary of the failed save must be gone too, not only the target left alone.
    for (const auto& e : fs::directory_iterator(dir.path() / "tool"))
        temps += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(temps, 0);
}

TEST_F(SaveStoreTest, PlainFilesAndMismatchedSettings) {
    SaveSettings plain{SaveEncryption::None, "", dir.path()};
    // A plain text that would read back as an encrypted file is refused, not written.
    expect_error([&] { save_raw(kKey, "VSAV and more", plain); }, SaveErrorKind::WriteFailed,
                 "plain text with the encrypted mark");
    EXPECT_FALSE(exists(kKey, plain));
    save_raw(kKey, "{\"coins\": 1}", plain);
    EXPECT_EQ(TempDir::read(file()), "{\"coins\": 1}");
    EXPECT_EQ(load_raw(kKey, plain), "{\"coins\": 1}");
    expect_error([&] { load_raw(kKey, aes); }, SaveErrorKind::Damaged,
                 "plain file read as encrypted");
    save_raw(kKey, "{}", aes);
    // The mark at the start gives the file away, so plain settings refuse it instead of returning
    // cipher bytes as text.
    expect_error([&] { load_raw(kKey, plain); }, SaveErrorKind::Damaged,
                 "encrypted file read as plain");

    SaveSettings no_password = aes;
    no_password.password.clear();
    expect_error([&] { save_raw(kKey, "{}", no_password); }, SaveErrorKind::NoPassword,
                 "no password");
    fs::remove(file());
    expect_error([&] { load_raw(kKey, aes); }, SaveErrorKind::Missing, "missing file");
}

TEST_F(SaveStoreTest, KeyPathsThatLeaveTheFolderAreRefused) {
    // A direct climb, an absolute path (joining one to a folder drops the folder), a climb hidden
    // behind a subfolder, and the empty key, which would name the data folder itself. "a/../../b"
    // goes down one level and up two, ending one above.
    for (const char* bad :
         {"../escape.bytes", "/tmp/abs.bytes", "a/../../b", "", "vandrel_/../../x"}) {
        try {
            save_raw(bad, "x", aes);
            ADD_FAILURE() << bad << " accepted";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.kind(), SaveErrorKind::BadKey) << bad;
        }
        EXPECT_THROW(load_raw(bad, aes), SaveError);
        // exists answers false for a refused key, while load and save throw.
        EXPECT_FALSE(exists(bad, aes));
    }
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.bytes"));
}
