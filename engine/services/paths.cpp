#include "engine/services/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}

std::string& Override() {
  static std::string dir;
  return dir;
}

std::string& AppFolderName() {
  static std::string name = "game";
  return name;
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return {};
}

// The default data folder into `out`.
void DefaultDataDir(std::string& out) {
  // The XDG rules ignore a relative $XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    out.assign(xdg);
    out += '/';
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    out.assign(home);
    out += "/.local/share/";
  } else if (std::string dir = HomeDir(); !dir.empty()) {
    out = std::move(dir);
    out += "/.local/share/";
  } else {
    out.clear();
  }
  std::lock_guard lock(SettingsMutex());
  if (out.empty()) {
    Log::Error("No home folder is known; keeping data in ./" + AppFolderName() + "-data");
    out = AppFolderName() + "-data";
  } else {
    out += AppFolderName();
  }
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// Writes all of `bytes`, resuming after interruptions and short writes.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename of the file at `path` survive a power cut: syncs the folder it is in.
void SyncFolderOf(const std::string& path) {
  char dir[PATH_MAX];
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    std::memcpy(dir, ".", 2);
  } else {
    const std::size_t n = slash == 0 ? 1 : slash;
    if (n >= sizeof dir) return;
    std::memcpy(dir, path.data(), n);
    dir[n] = '\0';
  }
  int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void Paths::SetDataDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::lock_guard lock(SettingsMutex());
  Override() = std::move(dir);
}

void Paths::SetAppFolderName(std::string name) {
  std::lock_guard lock(SettingsMutex());
  AppFolderName() = std::move(name);
}

std::string Paths::DataDirPath() {
  std::string dir;
  {
    std::lock_guard lock(SettingsMutex());
    dir = Override();
  }
  if (dir.empty()) DefaultDataDir(dir);
  return dir;
}

std::string Paths::DataDir() {
  std::string dir;
  DataDir(dir);
  return dir;
}

void Paths::DataDir(std::string& out) {
  {
    std::lock_guard lock(SettingsMutex());
    out.assign(Override());
  }
  if (out.empty()) DefaultDataDir(out);
  struct stat st {};
  if (::stat(out.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) Log::Error("Cannot create the data folder " + out + ": " + ec.message());
}

bool Paths::ReadFile(const std::string& path, std::string& out, std::size_t maxBytes, std::string* why) {
  out.clear();
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file ignores it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(ErrnoText());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(tooLarge);
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string reason = ErrnoText();
      ::close(fd);
      return fail(reason);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (static_cast<size_t>(n) > maxBytes - data.size()) {
      ::close(fd);
      return fail(tooLarge);
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

std::string Paths::WriteErrorText(int error) {
  switch (error) {
    case EROFS:
      return "the folder is on a read-only filesystem";
    case ENOSPC:
    case EDQUOT:
      return "no space left on the device";
    case ENOTDIR:
      return "a part of the path is not a folder";
    case EACCES:
    case EPERM:
      return "permission denied";
    default:
      return std::strerror(error);
  }
}

bool Paths::WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* whyFailed) {
  auto fail = [&](const std::string& why) {
    Log::Error("Cannot write " + path + ": " + why);
    if (whyFailed) *whyFailed = why;
    return false;
  };
  // "<path>.tmp" on the stack: a path the system could not open anyway is refused here.
  static constexpr char kSuffix[] = ".tmp";
  char tmp[PATH_MAX];
  if (path.find('\0') != std::string::npos) return fail(WriteErrorText(EINVAL));
  if (path.size() + sizeof kSuffix > sizeof tmp) return fail(WriteErrorText(ENAMETOOLONG));
  std::memcpy(tmp, path.data(), path.size());
  std::memcpy(tmp + path.size(), kSuffix, sizeof kSuffix);
  // Whatever lies there (a file left by a crash, or a link planted to redirect the write) goes; the
  // new file is created by this call alone and never through a link. A folder that cannot change at
  // all (read-only, gone, not a folder) is the cause, not the temporary file.
  if (::unlink(tmp) != 0 && errno != ENOENT) {
    if (errno == EROFS || errno == ENOTDIR) return fail(WriteErrorText(errno));
    return fail(std::string("cannot remove the old ") + tmp + ": " + WriteErrorText(errno));
  }
  int fd = ::open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(WriteErrorText(errno));
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(tmp, path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(tmp);
    return fail(WriteErrorText(error));
  }
  SyncFolderOf(path);
  return true;
}

bool Paths::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace engine
