#pragma once
// The save store: one file per key path under a folder, holding one text, plain or encrypted.
// Decisions:
// - A key path is relative to the store's folder ("vandrel_/shezhi_.bytes"); folders on the
//   way are created on save. A key path that could leave the folder (empty, absolute, "..",
//   "." or empty parts, backslashes) is refused with kind BadKey (see SafePath.h).
// - Encryption None: the file is the text's bytes. Loading such a setting refuses a file that
//   starts with the encrypted magic (kind Damaged) rather than return cipher bytes as text; a
//   text that starts with the encrypted
//   magic "VSAV" is refused on save (kind WriteFailed), since it could not be read back.
// - Encryption Aes: AES-256-GCM. Layout, version 2 (written): "VSAV" (4 bytes), version byte
//   2, salt (16 random bytes), nonce (12 random bytes), key check (16 bytes), header digest
//   (the first 16 bytes of SHA-256 over the bytes before it), tag (16 bytes), then the cipher
//   text of the UTF-8 text. PBKDF2-HMAC-SHA256 of the password and salt,
//   100 000 iterations (fixed by the version, so a damaged header cannot ask for a huge
//   count), gives a master key; HMAC-SHA256 of it with two fixed labels gives the AES key and
//   the key check. The first 65 bytes (magic to header digest) followed by the key path are
//   authenticated with the text, so a file copied to another key's name does not load. A fresh
//   salt and nonce are drawn at every save. An empty password is refused (kind NoPassword).
//   The password ships with the game, so this guards saves against casual editing only.
// - Version 1 (read only, files of earlier builds): "VSAV", version byte 1, salt, nonce, tag,
//   cipher text; the PBKDF2 output is the AES key and the first 33 bytes are authenticated.
//   It has no key check, so there a wrong password cannot be told from damage.
// - A key check that does not match the password in an intact header (its digest matches) is
//   kind WrongPassword: the file is fine but was saved under another password. save_raw refuses to replace such a file (WrongPassword),
//   so a wrongly set password never destroys progress.
// - A changed byte anywhere or a cut file is detected: short or foreign header -> Damaged,
//   failed authentication -> CannotDecrypt. Nothing is returned then.
// - save_raw writes a temporary file in the same folder ("<name>.tmp-<pid>-<n>"), flushes it
//   to disk (fsync), renames it over the old file and flushes the folder. Any failure removes
//   the temporary file, leaves the old file as it was and throws WriteFailed. A temporary
//   file left by a crash is never read as a save; the next save of that key removes the
//   temporaries whose process no longer exists.
// - A file that cannot be read is never overwritten by the store on its own: the game calls
//   keep_damaged, which renames it to "<name>.damaged-<unix ms>" in the same folder. When that
//   move fails, the file is held: every later save_raw of that key first tries the move again
//   and throws WriteFailed while it still fails, so the damaged bytes are never written over.
// - Every SaveError names the file; no error text or log line contains the password.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// How a store protects its files.
enum class SaveEncryption { None, Aes };

/// Where and how a store keeps its files.
struct SaveSettings {
    SaveEncryption encryption = SaveEncryption::Aes;
    /// The AES password (unused for None).
    std::string password;
    /// The folder key paths are relative to.
    std::filesystem::path directory;
};

/// The game's store settings: AES with the settings' password, under the data folder.
SaveSettings game_save_settings();

/// Why a save file could not be written or read.
enum class SaveErrorKind {
    BadKey,
    Missing,
    Unreadable,
    Damaged,
    CannotDecrypt,
    WrongPassword,
    NoPassword,
    WriteFailed
};

/// A failed save or load; names the file.
class SaveError : public std::runtime_error {
public:
    SaveError(SaveErrorKind kind, const std::filesystem::path& file, const std::string& why);
    SaveErrorKind kind() const { return kind_; }
    const std::filesystem::path& file() const { return file_; }

private:
    SaveErrorKind kind_;
    std::filesystem::path file_;
};

/// The file of a key path; SaveError BadKey when the path is refused.
std::filesystem::path save_file_path(std::string_view key_path, const SaveSettings& settings);
/// Replaces the whole file of `key_path` with `text` (atomically, see above).
void save_raw(std::string_view key_path, std::string_view text, const SaveSettings& settings);
/// The text of the file of `key_path`; SaveError when missing, unreadable or damaged.
std::string load_raw(std::string_view key_path, const SaveSettings& settings);
/// True when the file of `key_path` exists (false for a refused key path).
bool exists(std::string_view key_path, const SaveSettings& settings);
/// Moves the file of `key_path` aside to "<name>.damaged-<unix ms>" (a further "-<n>" when
/// that name is taken) and returns the new path; none when there is no file.
std::optional<std::filesystem::path> keep_damaged(std::string_view key_path,
                                                  const SaveSettings& settings);

/// Test seam: called with a damaged file just before keep_damaged moves it aside. A hook that
/// throws makes the move fail. An empty function removes the hook.
void set_keep_aside_hook(std::function<void(const std::filesystem::path& file)> hook);

/// Test seam: called with the temporary file after it is written and flushed and before it is
/// renamed over the old file. A hook that throws interrupts the save at that point (the
/// temporary file is removed, the old file stays). An empty function removes the hook.
void set_before_rename_hook(std::function<void(const std::filesystem::path& temp_file)> hook);

} // namespace platform
