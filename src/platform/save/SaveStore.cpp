#include "platform/save/SaveStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
constexpr unsigned char kVersion = 1;
constexpr int kIterations = 100000;
constexpr std::size_t kSaltLen = 16, kNonceLen = 12, kTagLen = 16, kKeyLen = 32;
constexpr std::size_t kAadLen = 4 + 1 + kSaltLen + kNonceLen; // authenticated header part
constexpr std::size_t kHeaderLen = kAadLen + kTagLen;

// Damaged files that could not be moved aside: the store never writes over them (a later save
// tries to move them aside again first), so their bytes are never lost.
std::set<fs::path>& held_damaged_files() {
    static std::set<fs::path> files;
    return files;
}

std::function<void(const fs::path&)>& keep_aside_hook() {
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::function<void(const fs::path&)>& before_rename_hook() {
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::string errno_text() {
    return std::strerror(errno);
}

struct CipherCtx {
    EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(p); }
};

// The AES key for a password and salt; wiped when it goes out of scope.
struct Key {
    unsigned char bytes[kKeyLen];
    Key(const std::string& password, const unsigned char* salt) {
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                          static_cast<int>(kSaltLen), kIterations, EVP_sha256(),
                          static_cast<int>(kKeyLen), bytes);
    }
    ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

std::string encrypt(std::string_view text, const std::string& password, const fs::path& file) {
    std::string out(kHeaderLen + text.size(), '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(h, kMagic, 4);
    h[4] = kVersion;
    unsigned char* salt = h + 5;
    unsigned char* nonce = salt + kSaltLen;
    unsigned char* tag = nonce + kNonceLen;
    if (RAND_bytes(salt, kSaltLen) != 1 || RAND_bytes(nonce, kNonceLen) != 1)
        throw SaveError(SaveErrorKind::WriteFailed, file, "no random bytes for the encryption");
    Key key(password, salt);
    CipherCtx ctx;
    int len = 0;
    bool ok = ctx.p &&
              EVP_EncryptInit_ex(ctx.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.p, nullptr, nullptr, key.bytes, nonce) == 1 &&
              EVP_EncryptUpdate(ctx.p, nullptr, &len, h, kAadLen) == 1 &&
              EVP_EncryptUpdate(ctx.p, h + kHeaderLen, &len,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.p, h + kHeaderLen + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_GET_TAG, kTagLen, tag) == 1;
    if (!ok) throw SaveError(SaveErrorKind::WriteFailed, file, "encryption failed");
    return out;
}

std::string decrypt(const std::string& bytes, const std::string& password, const fs::path& file) {
    if (bytes.size() < kHeaderLen || std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw SaveError(SaveErrorKind::Damaged, file, "not an encrypted save file, or cut short");
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    if (h[4] != kVersion)
        throw SaveError(SaveErrorKind::Damaged, file, "unknown save file version");
    const unsigned char* salt = h + 5;
    const unsigned char* nonce = salt + kSaltLen;
    const unsigned char* tag = nonce + kNonceLen;
    std::size_t n = bytes.size() - kHeaderLen;
    std::string text(n, '\0');
    Key key(password, salt);
    CipherCtx ctx;
    int len = 0;
    bool ok =
        ctx.p && EVP_DecryptInit_ex(ctx.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.p, nullptr, nullptr, key.bytes, nonce) == 1 &&
        EVP_DecryptUpdate(ctx.p, nullptr, &len, h, kAadLen) == 1 &&
        EVP_DecryptUpdate(ctx.p, reinterpret_cast<unsigned char*>(text.data()), &len,
                          h + kHeaderLen, static_cast<int>(n)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_TAG, kTagLen,
                            const_cast<unsigned char*>(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.p, reinterpret_cast<unsigned char*>(text.data()) + len, &len) == 1;
    if (!ok) {
        OPENSSL_cleanse(text.data(), text.size());
        throw SaveError(
            SaveErrorKind::CannotDecrypt, file,
            "cannot be decrypted: wrong password, or the file was changed or cut short");
    }
    return text;
}

// Writes all of `bytes` to `fd`.
bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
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
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw SaveError(SaveErrorKind::WriteFailed, file,
                        "cannot create a temporary file: " + errno_text());
    bool ok = write_all(fd, bytes);
    std::string why = ok ? "" : "cannot write: " + errno_text();
    if (ok && ::fsync(fd) != 0) ok = false, why = "cannot flush to disk: " + errno_text();
    if (::close(fd) != 0 && ok) ok = false, why = "cannot close: " + errno_text();
    if (!ok) {
        fs::remove(temp, ec);
        throw SaveError(SaveErrorKind::WriteFailed, file, why);
    }
    try {
        if (before_rename_hook()) before_rename_hook()(temp);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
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
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SaveError(SaveErrorKind::Unreadable, file, "the file cannot be read");
    return bytes;
}

} // namespace

SaveError::SaveError(SaveErrorKind kind, const fs::path& file, const std::string& why)
    : std::runtime_error("save file " + file.string() + ": " + why), kind_(kind), file_(file) {}

SaveSettings game_save_settings() {
    const Settings& s = current_settings();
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
    if (held_damaged_files().count(file))
        keep_damaged(key_path, settings); // throws while it still fails
    if (settings.encryption == SaveEncryption::None) {
        write_atomically(file, std::string(text));
        return;
    }
    if (settings.password.empty())
        throw SaveError(SaveErrorKind::NoPassword, file, "no save password is set");
    write_atomically(file, encrypt(text, settings.password, file));
}

std::string load_raw(std::string_view key_path, const SaveSettings& settings) {
    fs::path file = save_file_path(key_path, settings);
    std::string bytes = read_file(file);
    if (settings.encryption == SaveEncryption::None) {
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0)
            throw SaveError(SaveErrorKind::Damaged, file,
                            "the file is encrypted but the store expects plain text");
        return bytes;
    }
    if (settings.password.empty())
        throw SaveError(SaveErrorKind::NoPassword, file, "no save password is set");
    return decrypt(bytes, settings.password, file);
}

bool exists(std::string_view key_path, const SaveSettings& settings) {
    auto rel = safe_relative_path(key_path);
    if (!rel) return false;
    std::error_code ec;
    return fs::is_regular_file(settings.directory / *rel, ec);
}

std::optional<fs::path> keep_damaged(std::string_view key_path, const SaveSettings& settings) {
    fs::path file = save_file_path(key_path, settings);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    fs::path base = file;
    base += ".damaged-" + std::to_string(unix_ms());
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    try {
        if (keep_aside_hook()) keep_aside_hook()(file);
        fs::rename(file, target);
    } catch (const std::exception& e) {
        held_damaged_files().insert(file);
        throw SaveError(
            SaveErrorKind::WriteFailed, file,
            std::string("cannot move the damaged file aside, so it is not overwritten: ") +
                e.what());
    }
    held_damaged_files().erase(file);
    return target;
}

void set_keep_aside_hook(std::function<void(const fs::path&)> hook) {
    keep_aside_hook() = std::move(hook);
}

void set_before_rename_hook(std::function<void(const fs::path&)> hook) {
    before_rename_hook() = std::move(hook);
}

} // namespace platform
