/*
 * Stores texts as files under a save folder, either plain or encrypted with a key derived from a
 * password. A save resolves the key path, makes sure the file there may be replaced, encrypts,
 * then writes a temporary file and renames it over the old one. A load checks the header before
 * deriving keys, then the password, then the contents, so that the error kind tells damage from a
 * wrong password where the format allows it. Files that could not be moved aside are remembered in
 * a process-wide set which save_raw consults first.
 */
#include "platform/save/SaveStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/assets/SafePath.h"
#include "platform/settings/Settings.h"
#include "platform/time/Clocks.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[4] = {'V', 'S', 'A', 'V'};
constexpr unsigned char kVersion1 = 1, kVersion2 = 2;
// The count is not stored in the file. Changing it would derive other keys, so existing version 2
// files would be reported as having another password and version 1 files would fail to decrypt.
constexpr int kIterations = 100000;
constexpr std::size_t kSaltLen = 16, kNonceLen = 12, kTagLen = 16, kKeyLen = 32, kCheckLen = 16;
// Offset 5 follows four magic bytes and the version byte. The salt fills 5 to 20, the nonce 21 to
// 32, and the next field starts at 33.
constexpr std::size_t kSaltAt = 5, kNonceAt = kSaltAt + kSaltLen, kCheckAt = kNonceAt + kNonceLen;
// Version 1: magic, version, salt, nonce (authenticated), then the tag.
constexpr std::size_t kAadLen1 = kCheckAt;
// 33 + 16 = 49 bytes, the smallest size header_version accepts for either version.
constexpr std::size_t kHeaderLen1 = kAadLen1 + kTagLen;
// Version 2: magic, version, salt, nonce, key check, header digest (all authenticated with the
// key path), tag. The digest (SHA-256 of the bytes before it, cut to 16) tells a damaged header
// from a key check that does not match the password.
constexpr std::size_t kDigestAt = kCheckAt + kCheckLen, kDigestLen = 16;
constexpr std::size_t kAadLen2 = kDigestAt + kDigestLen;
// The key check sits at 33, the digest at 49 and the tag at 65, so the encrypted text starts at
// byte 81.
constexpr std::size_t kHeaderLen2 = kAadLen2 + kTagLen;

// Damaged files that could not be moved aside: the store never writes over them (a later save
// tries to move them aside again first), so their bytes are never lost.
std::set<fs::path>& held_damaged_files() {
    // The set lives as long as the process and is not written to disk, so a restart forgets it.
    static std::set<fs::path> files;
    return files;
}

std::function<void(const fs::path&)>& keep_aside_hook() {
    // Empty unless set. keep_damaged calls it just before its rename, and a std::exception thrown
    // from it counts as a failed move.
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::function<void(const fs::path&)>& before_rename_hook() {
    // Empty unless set. It receives the finished temporary file's path while the old save is still
    // in place.
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::string errno_text() {
    return std::strerror(errno);
}

struct CipherCtx {
    // Creation can fail and leave null; gcm() tests for that, and the free function accepts null.
    EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(p); }
};

// Secret bytes, wiped when they go out of scope.
struct Secret {
    unsigned char bytes[kKeyLen];
    ~Secret() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

// The keys of one password and salt. Version 1 uses the PBKDF2 output as the AES key; version 2
// derives the AES key and the key check from it by HMAC-SHA256 with distinct labels, so the
// stored check reveals nothing of the AES key.
struct Keys {
    Secret master, cipher, check;
    // The master key must be filled first, since both derive() calls read it. The iterations make
    // this slow on purpose, so it runs once per encryption or decryption.
    Keys(const std::string& password, const unsigned char* salt) {
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                          static_cast<int>(kSaltLen), kIterations, EVP_sha256(),
                          static_cast<int>(kKeyLen), master.bytes);
        derive("vandrel save cipher key", cipher);
        derive("vandrel save key check", check);
    }
    void derive(std::string_view label, Secret& out) const {
        // On input this is the room in `out`; HMAC-SHA256 writes 32 bytes, exactly the size of a
        // Secret.
        unsigned int len = kKeyLen;
        HMAC(EVP_sha256(), master.bytes, kKeyLen,
             reinterpret_cast<const unsigned char*>(label.data()), label.size(), out.bytes, &len);
    }
};

// AES-256-GCM over `in`, authenticating `aad`; false when the library fails (or, decrypting,
// when the tag does not match).
bool gcm(bool encrypting, const unsigned char* key, const unsigned char* nonce,
         const std::string& aad, const unsigned char* in, std::size_t n, unsigned char* out,
         unsigned char* tag) {
    CipherCtx ctx;
    int len = 0;
    const EVP_CIPHER* aes = EVP_aes_256_gcm();
    auto init = encrypting ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    auto update = encrypting ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    // The order matters to OpenSSL: choose the cipher, set the nonce length, then give key and
    // nonce. An update with a null output feeds the authenticated data, which must come before the
    // text.
    bool ok = ctx.p && init(ctx.p, aes, nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
              init(ctx.p, nullptr, nullptr, key, nonce) == 1 &&
              update(ctx.p, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                     static_cast<int>(aad.size())) == 1 &&
              update(ctx.p, out, &len, in, static_cast<int>(n)) == 1;
    if (!ok) return false;
    // After the last update `len` is the text length, so the final step points just past the text;
    // GCM adds no bytes there. The tag can be read only after that step.
    if (encrypting)
        return EVP_EncryptFinal_ex(ctx.p, out + len, &len) == 1 &&
               EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_GET_TAG, kTagLen, tag) == 1;
    // The expected tag must be set before the final step, which compares it. Until that succeeds
    // `out` holds unverified text that callers must not use.
    return EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_TAG, kTagLen, tag) == 1 &&
           EVP_DecryptFinal_ex(ctx.p, out + len, &len) == 1;
}

// The digest of a version 2 header's first bytes (magic to key check).
void header_digest(const unsigned char* header, unsigned char* out) {
    unsigned char full[32];
    // The hash covers bytes 0 to 48. It needs no password, so a header can be checked before the
    // costly key derivation.
    SHA256(header, kDigestAt, full);
    std::memcpy(out, full, kDigestLen);
}

// True when the stored digest matches the header bytes before it.
bool header_intact(const std::string& bytes) {
    unsigned char digest[kDigestLen];
    header_digest(reinterpret_cast<const unsigned char*>(bytes.data()), digest);
    return CRYPTO_memcmp(digest, bytes.data() + kDigestAt, kDigestLen) == 0;
}

std::string encrypt(std::string_view text, const std::string& password, std::string_view key_path,
                    const fs::path& file) {
    // GCM output is as long as its input, so one buffer holds everything: a text of 100 bytes
    // makes a file of 181.
    std::string out(kHeaderLen2 + text.size(), '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(h, kMagic, 4);
    h[4] = kVersion2;
    // Salt and nonce are drawn anew for each save, because using a nonce twice with the same GCM
    // key would break the encryption. The salt must be in place before the keys are derived from
    // it.
    if (RAND_bytes(h + kSaltAt, kSaltLen) != 1 || RAND_bytes(h + kNonceAt, kNonceLen) != 1)
        throw SaveError(SaveErrorKind::WriteFailed, file, "no random bytes for the encryption");
    Keys keys(password, h + kSaltAt);
    // The first 16 of the check's 32 bytes are stored. This must precede the digest, which covers
    // them.
    std::memcpy(h + kCheckAt, keys.check.bytes, kCheckLen);
    header_digest(h, h + kDigestAt);
    // Copied once the header fields before the tag are final; the reader rebuilds the same bytes
    // from the file, so a later change to them would make decryption fail.
    std::string aad = out.substr(0, kAadLen2);
    // The key path is authenticated but not stored, so a file copied to another key's place does
    // not decrypt there.
    aad += key_path;
    if (!gcm(true, keys.cipher.bytes, h + kNonceAt, aad,
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), h + kHeaderLen2,
             h + kAadLen2))
        throw SaveError(SaveErrorKind::WriteFailed, file, "encryption failed");
    return out;
}

// The version byte of an encrypted file's bytes; Damaged for a short or foreign header.
unsigned char header_version(const std::string& bytes, const fs::path& file) {
    // The size test comes first, so that the magic and the version byte can be read without
    // running past the end.
    if (bytes.size() < kHeaderLen1 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw SaveError(SaveErrorKind::Damaged, file, "not an encrypted save file, or cut short");
    auto version = static_cast<unsigned char>(bytes[4]);
    if (version != kVersion1 && version != kVersion2)
        throw SaveError(SaveErrorKind::Damaged, file, "unknown save file version");
    // A version 2 file needs 81 bytes; testing that first keeps header_intact() within the string.
    if (version == kVersion2 && (bytes.size() < kHeaderLen2 || !header_intact(bytes)))
        throw SaveError(SaveErrorKind::Damaged, file, "the header is cut short or changed");
    return version;
}

SaveError wrong_password(const fs::path& file) {
    return SaveError(SaveErrorKind::WrongPassword, file,
                     "it was saved with another save password (the setting \"save_password\" "
                     "or VANDREL_SAVE_PASSWORD); the file is left as it is");
}

// True when the key check of a version 2 header matches the keys.
bool check_matches(const std::string& bytes, const Keys& keys) {
    return CRYPTO_memcmp(bytes.data() + kCheckAt, keys.check.bytes, kCheckLen) == 0;
}

std::string decrypt(const std::string& bytes, const std::string& password,
                    std::string_view key_path, const fs::path& file) {
    // This also guarantees that the file is at least as long as its header, so the subtraction for
    // the text size below cannot wrap. A file with nothing after the header gives an empty text.
    const unsigned char version = header_version(bytes, file);
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    Keys keys(password, h + kSaltAt);
    const bool v2 = version == kVersion2;
    // The header digest has already matched, so a differing key check points to the password
    // rather than to damage. Version 1 has no such check, and its failures stay ambiguous.
    if (v2 && !check_matches(bytes, keys)) throw wrong_password(file);
    const std::size_t header = v2 ? kHeaderLen2 : kHeaderLen1;
    std::string aad = bytes.substr(0, v2 ? kAadLen2 : kAadLen1);
    if (v2) aad += key_path;
    std::string text(bytes.size() - header, '\0');
    unsigned char tag[kTagLen];
    // The tag is the header's last 16 bytes: from byte 65 in version 2, from byte 33 in version 1.
    std::memcpy(tag, h + header - kTagLen, kTagLen);
    if (!gcm(false, v2 ? keys.cipher.bytes : keys.master.bytes, h + kNonceAt, aad, h + header,
             text.size(), reinterpret_cast<unsigned char*>(text.data()), tag)) {
        // The buffer may hold decrypted but unverified bytes, so it is wiped before the error
        // leaves.
        OPENSSL_cleanse(text.data(), text.size());
        throw SaveError(SaveErrorKind::CannotDecrypt, file,
                        v2 ? "cannot be decrypted: the file was changed or cut short, or it "
                             "belongs to another key"
                           : "cannot be decrypted: wrong password, or the file was changed or "
                             "cut short");
    }
    return text;
}

// Refuses to replace a version 2 file whose key check shows another password: the player's
// progress under the right password must survive a wrongly set password.
void refuse_other_password(const fs::path& file, const std::string& password) {
    std::error_code ec;
    // Nothing to protect when no file exists. The returns below likewise let the save go on when
    // the file is too short, is not version 2 or has a changed header, since its key check can
    // then tell nothing about the password.
    if (!fs::is_regular_file(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    // The first 65 bytes reach to the end of the digest, enough to test the header without reading
    // the text.
    std::string head(kAadLen2, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return;
    if (std::memcmp(head.data(), kMagic, 4) != 0 ||
        static_cast<unsigned char>(head[4]) != kVersion2 || !header_intact(head))
        return;
    Keys keys(password, reinterpret_cast<const unsigned char*>(head.data()) + kSaltAt);
    if (!check_matches(head, keys)) throw wrong_password(file);
}

// Removes temporary files of `file` left by saves whose process is gone (killed during a
// save). Temporaries of live processes, this one included, are left alone.
void remove_stale_temporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    // A listing error ends the loop quietly; a leftover temporary does not stop the save.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const char* digits = name.c_str() + prefix.size();
        char* stop = nullptr;
        long pid = std::strtol(digits, &stop, 10);
        // The name must continue as process id, dash, counter: for "slot.tmp-4711-0" the id is
        // 4711. Names that do not fit are skipped.
        if (stop == digits || *stop != '-' || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a permission error means that it runs under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}

// Writes all of `bytes` to `fd`.
bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop continues from what was accepted.
        // An interrupted call is repeated, and other failures leave errno for the caller's
        // message.
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Flushes a folder's entries (the rename) to disk; best effort.
void sync_folder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a failure here is not reported as a failed save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void write_atomically(const fs::path& file, const std::string& bytes) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw SaveError(SaveErrorKind::WriteFailed, file,
                        "cannot create its folder: " + ec.message());
    remove_stale_temporaries(file);
    fs::path temp = file;
    // The process id separates processes and the counter separates saves within one. The temporary
    // shares the target's folder because rename() replaces atomically only within one file system.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes the open fail rather than write into a temporary that already exists.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw SaveError(SaveErrorKind::WriteFailed, file,
                        "cannot create a temporary file: " + errno_text());
    bool ok = write_all(fd, bytes);
    std::string why = ok ? "" : "cannot write: " + errno_text();
    // The contents are flushed before the rename; otherwise a crash could leave the save's name on
    // a file whose data never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false, why = "cannot flush to disk: " + errno_text();
    // The descriptor is closed even after an earlier failure, but that first failure's message is
    // kept.
    if (::close(fd) != 0 && ok) ok = false, why = "cannot close: " + errno_text();
    if (!ok) {
        fs::remove(temp, ec);
        throw SaveError(SaveErrorKind::WriteFailed, file, why);
    }
    // Whatever the hook throws passes on to the caller unchanged, after the temporary is removed
    // and with the old save untouched.
    try {
        if (before_rename_hook()) before_rename_hook()(temp);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    // Readers see either the complete old file or the complete new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // The message is built before the removal below, which could change errno.
        why = "cannot replace the old file: " + errno_text();
        fs::remove(temp, ec);
        throw SaveError(SaveErrorKind::WriteFailed, file, why);
    }
    sync_folder(file.parent_path());
}

std::string read_file(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        throw SaveError(SaveErrorKind::Missing, file, "the file does not exist");
    if (!fs::is_regular_file(file, ec))
        throw SaveError(SaveErrorKind::Unreadable, file, "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SaveError(SaveErrorKind::Unreadable, file, "the file cannot be opened");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SaveError(SaveErrorKind::Unreadable, file, "the file cannot be read");
    return bytes;
}

SaveError no_password(const fs::path& file) {
    return SaveError(SaveErrorKind::NoPassword, file,
                     "no save password is set (the setting \"save_password\" in the settings "
                     "file, or VANDREL_SAVE_PASSWORD); the file is left as it is");
}

} // namespace

SaveError::SaveError(SaveErrorKind kind, const fs::path& file, const std::string& why)
    : std::runtime_error("save file " + file.string() + ": " + why), kind_(kind), file_(file) {}

SaveSettings game_save_settings() {
    const Settings& s = current_settings();
    // An empty password is passed on as it is; save_raw and load_raw report it when they are
    // called.
    return {SaveEncryption::Aes, s.save_password, s.data_dir};
}

fs::path save_file_path(std::string_view key_path, const SaveSettings& settings) {
    auto rel = safe_relative_path(key_path);
    if (!rel)
        throw SaveError(SaveErrorKind::BadKey, settings.directory / std::string(key_path),
                        "the key path must be relative and stay inside the save folder");
    return settings.directory / *rel;
}

void save_raw(std::string_view key_path, std::string_view text, const SaveSettings& settings) {
    fs::path file = save_file_path(key_path, settings);
    // A file held from an earlier failed move is tried again before anything is written. If the
    // move still fails, the exception ends the save and the file keeps its bytes.
    if (held_damaged_files().count(file))
        keep_damaged(key_path, settings); // throws while it still fails
    if (settings.encryption == SaveEncryption::None) {
        // load_raw treats these four bytes as the mark of an encrypted file, so such a text is
        // refused here while the caller still has it.
        if (text.size() >= 4 && std::memcmp(text.data(), kMagic, 4) == 0)
            throw SaveError(SaveErrorKind::WriteFailed, file,
                            "a plain text may not start with \"VSAV\", the mark of encrypted "
                            "save files (it could not be read back)");
        write_atomically(file, std::string(text));
        return;
    }
    if (settings.password.empty()) throw no_password(file);
    // This must run before the write, which replaces the file. A version 1 file passes and is
    // replaced by version 2, the format encrypt() writes.
    refuse_other_password(file, settings.password);
    write_atomically(file, encrypt(text, settings.password, key_path, file));
}

std::string load_raw(std::string_view key_path, const SaveSettings& settings) {
    fs::path file = save_file_path(key_path, settings);
    // Reading comes before the password test, so an absent file is reported as Missing even when
    // no password is set.
    std::string bytes = read_file(file);
    if (settings.encryption == SaveEncryption::None) {
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0)
            throw SaveError(SaveErrorKind::Damaged, file,
                            "the file is encrypted but the store expects plain text");
        return bytes;
    }
    if (settings.password.empty()) throw no_password(file);
    return decrypt(bytes, settings.password, key_path, file);
}

bool exists(std::string_view key_path, const SaveSettings& settings) {
    auto rel = safe_relative_path(key_path);
    // A refused key path gives false here, unlike save_file_path, which throws.
    if (!rel) return false;
    std::error_code ec;
    return fs::is_regular_file(settings.directory / *rel, ec);
}

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string when a literal is put
// before a temporary string; the code is correct, so the warning is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::optional<fs::path> keep_damaged(std::string_view key_path, const SaveSettings& settings) {
    fs::path file = save_file_path(key_path, settings);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    fs::path base = file;
    base += ".damaged-" + std::to_string(unix_ms());
    fs::path target = base;
    // rename() would replace an existing target, so a free name is sought: ".damaged-5000", then
    // ".damaged-5000-2", then ".damaged-5000-3".
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    try {
        if (keep_aside_hook()) keep_aside_hook()(file);
        fs::rename(file, target);
    } catch (const std::exception& e) {
        // Recorded before throwing, so that the next save_raw for this file retries the move
        // instead of writing over it.
        held_damaged_files().insert(file);
        throw SaveError(
            SaveErrorKind::WriteFailed, file,
            std::string("cannot move the damaged file aside, so it is not overwritten: ") +
                e.what());
    }
    // The path is free again, so later saves skip the retry.
    held_damaged_files().erase(file);
    return target;
}
#pragma GCC diagnostic pop

void set_keep_aside_hook(std::function<void(const fs::path&)> hook) {
    // The new hook replaces the previous one; an empty function turns it off.
    keep_aside_hook() = std::move(hook);
}

void set_before_rename_hook(std::function<void(const fs::path&)> hook) {
    // Setting an empty function turns this hook off as well, since write_atomically tests it
    // before calling.
    before_rename_hook() = std::move(hook);
}

} // namespace platform
