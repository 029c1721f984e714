#include "engine/services/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder,
                                               std::unique_ptr<DataFolderLock>& held, std::string& error) {
  held.reset();
  const std::string path = folder + "/" + kFileName;
  // Opened without creating anything when the file is there already (the first game made it), and
  // never through a link.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "the lock file " + path + " is not a regular file";
    ::close(fd);
    return Result::Failed;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool busy = errno == EWOULDBLOCK;
    error = busy ? "another game is running on the data folder " + folder
                 : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return busy ? Result::Busy : Result::Failed;
  }
  held.reset(new DataFolderLock(fd));
  return Result::Locked;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the file drops the lock
}

}  // namespace engine
