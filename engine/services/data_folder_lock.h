// An advisory lock on the data folder, held while the game runs, so that a second game started on the
// same folder stops before it reads or writes anything there.
#pragma once
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class Result { Locked, Busy, Failed };

  // Takes the lock on `folder` without waiting: on the lock file `fileName` inside it (the app's
  // name for it; the file stays after the game ends, only the lock on it comes and goes) and on the
  // folder itself. Busy when another process holds either; Failed when neither can be taken (`error`
  // says why). Locked with a note in `error` when only the folder could be locked (something not a
  // plain file lies where the lock file goes). The lock lasts as long as `held`.
  static Result Acquire(const std::string& folder, const std::string& fileName,
                        std::unique_ptr<DataFolderLock>& held, std::string& error);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  DataFolderLock(int fd, int dirFd) : fd_(fd), dirFd_(dirFd) {}
  int fd_ = -1;
  int dirFd_ = -1;
};

}  // namespace engine
