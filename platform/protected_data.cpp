#include "platform/protected_data.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/system_failure.h"

namespace platform {

namespace {

constexpr char kMagic[] = "TVP1";
constexpr std::size_t kMagicSize = 4;
constexpr char kKeyFileName[] = "protect.key";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key material when it goes out of scope, whatever path leaves the function.
struct KeyGuard {
  Key key{};
  ~KeyGuard() { sodium_memzero(key.data(), key.size()); }
};

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

bool SodiumReady(std::string* error) {
  static const bool ready = sodium_init() >= 0;
  return ready || Fail(error, "libsodium could not be initialised");
}

// A folder or file that anyone but this user could write or read would let them replace or
// read the key; such a key is not used.
bool PrivateAndOwned(const struct stat& info) {
  return info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::string& folder, std::string* error) {
  std::string partial;
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    partial = folder.substr(0, slash);
    start = slash + 1;
    if (partial.empty()) continue;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      return SystemFailure(error, "cannot create folder", partial);
  }
  return true;
}

bool CheckFolder(const std::string& folder, std::string* error) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return SystemFailure(error, "no key folder", folder);
  if (!S_ISDIR(info.st_mode) || !PrivateAndOwned(info))
    return Fail(error, "key folder " + folder + " is not a private folder of this user");
  return true;
}

bool ReadKey(const std::string& folder, const std::string& file, Key& key, std::string* error) {
  if (!CheckFolder(folder, error)) return false;
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return SystemFailure(error, "cannot open key file", file);
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && PrivateAndOwned(info) &&
            info.st_size == static_cast<off_t>(key.size());
  if (!ok) {
    close(fd);
    return Fail(error, "key file " + file + " is not a private key file of this user");
  }
  std::size_t got = 0;
  while (got < key.size()) {
    const ssize_t n = read(fd, key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return got == key.size() || Fail(error, "key file " + file + " is short");
}

// Writes a new key into a temporary file and links it under the key file's name: the link
// fails when another process made the key first (theirs is then used), and nobody ever sees
// a half-written key.
bool CreateKey(const std::string& folder, const std::string& file, std::string* error) {
  if (!MakePrivateFolder(folder, error) || !CheckFolder(folder, error)) return false;
  std::string temporary = file + ".XXXXXX";
  const int fd = mkstemp(temporary.data());  // mode 0600
  if (fd < 0) return SystemFailure(error, "cannot create key file in", folder);
  KeyGuard fresh;
  randombytes_buf(fresh.key.data(), fresh.key.size());
  bool ok = write(fd, fresh.key.data(), fresh.key.size()) == static_cast<ssize_t>(fresh.key.size()) &&
            fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok && link(temporary.c_str(), file.c_str()) != 0 && errno != EEXIST) {
    ok = false;
    SystemFailure(error, "cannot create key file", file);
  } else if (!ok) {
    SystemFailure(error, "cannot write key file", temporary);
  }
  unlink(temporary.c_str());
  if (!ok) return false;
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

// The key for one description: a keyed hash of the description under the user's key.
void DescriptionKey(const Key& master, std::string_view description, Key& out) {
  crypto_generichash(out.data(), out.size(),
                     reinterpret_cast<const unsigned char*>(description.data()),
                     description.size(), master.data(), master.size());
}

}  // namespace

ProtectedData::ProtectedData(std::string keyFolder) : keyFolder_(std::move(keyFolder)) {}

std::string ProtectedData::KeyFile() const { return keyFolder_ + "/" + kKeyFileName; }

std::optional<std::string> ProtectedData::Protect(std::string_view data,
                                                  std::string_view description,
                                                  std::string* error) const {
  if (!SodiumReady(error)) return std::nullopt;
  KeyGuard master;
  const std::string file = KeyFile();
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0 && errno == ENOENT && !CreateKey(keyFolder_, file, error))
    return std::nullopt;
  if (!ReadKey(keyFolder_, file, master.key, error)) return std::nullopt;
  KeyGuard key;
  DescriptionKey(master.key, description, key.key);

  std::string blob(kMagicSize + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + data.size(),
                   '\0');
  auto* out = reinterpret_cast<unsigned char*>(blob.data());
  std::memcpy(out, kMagic, kMagicSize);
  unsigned char* nonce = out + kMagicSize;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(data.data()), data.size(), nonce,
                        key.key.data());
  return blob;
}

std::optional<std::string> ProtectedData::Unprotect(std::string_view blob,
                                                    std::string_view description,
                                                    std::string* error) const {
  if (!SodiumReady(error)) return std::nullopt;
  const std::size_t overhead = kMagicSize + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (blob.size() < overhead || blob.substr(0, kMagicSize) != std::string_view(kMagic, kMagicSize)) {
    Fail(error, "not a protected blob");
    return std::nullopt;
  }
  KeyGuard master;
  if (!ReadKey(keyFolder_, KeyFile(), master.key, error)) return std::nullopt;
  KeyGuard key;
  DescriptionKey(master.key, description, key.key);

  const auto* in = reinterpret_cast<const unsigned char*>(blob.data());
  const unsigned char* nonce = in + kMagicSize;
  std::string data(blob.size() - overhead, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(data.data()),
                                 nonce + crypto_secretbox_NONCEBYTES,
                                 blob.size() - kMagicSize - crypto_secretbox_NONCEBYTES, nonce,
                                 key.key.data()) != 0) {
    Fail(error, "protected blob does not open with this user's key");
    return std::nullopt;
  }
  return data;
}

}  // namespace platform
