#include "engine/services/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Takes an exclusive lock on `fd` without waiting: 0, or the errno of the refusal.
int LockNow(int fd) {
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, const std::string& fileName,
                                               std::unique_ptr<DataFolderLock>& held, std::string& error) {
  held.reset();
  const std::string path = folder + "/" + fileName;
  // The folder itself is locked too, so that a link, a FIFO or a folder planted in place of the lock
  // file cannot let a second game in: both games meet on the folder whatever lies at the file.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    if (int err = LockNow(dirFd); err != 0) {
      ::close(dirFd);
      dirFd = -1;
      if (err == EWOULDBLOCK) {
        error = "another game is running on the data folder " + folder;
        return Result::Busy;
      }
      // A folder that takes no lock (some network folders): the file's lock alone decides.
    }
  }
  // Opened without creating anything when the file is there already (the first game made it), and
  // never through a link.
  std::string fileError;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    fileError = "cannot open the lock file " + path + ": " + std::strerror(errno);
  } else if (struct stat st{}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    fileError = "the lock file " + path + " is not a regular file";
    ::close(fd);
    fd = -1;
  } else if (int err = LockNow(fd); err != 0) {
    const bool busy = err == EWOULDBLOCK;
    error = busy ? "another game is running on the data folder " + folder
                 : "cannot lock " + path + ": " + std::strerror(err);
    ::close(fd);
    if (busy) {
      if (dirFd >= 0) ::close(dirFd);
      return Result::Busy;
    }
    fileError = error;
    fd = -1;
  }
  if (fd < 0 && dirFd < 0) {
    error = fileError;
    return Result::Failed;
  }
  error = fd < 0 ? fileError + "; the folder itself is locked instead" : std::string();
  held.reset(new DataFolderLock(fd, dirFd));
  return Result::Locked;
}

DataFolderLock::~DataFolderLock() {
  // Closing the files drops the locks.
  if (fd_ >= 0) ::close(fd_);
  if (dirFd_ >= 0) ::close(dirFd_);
}

}  // namespace engine
