// An advisory lock on the data folder, held while the game runs, so that a second game started on the
// same folder stops before it reads or writes anything there.
#pragma once
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // The file inside the data folder that carries the lock. It stays after the game ends; only the
  // lock on it comes and goes.
  static constexpr const char* kFileName = "shamble.lock";

  enum class Result { Locked, Busy, Failed };

  // Takes the lock on `folder` without waiting. Busy when another process holds it; Failed when the
  // lock file cannot be opened (`error` says why in both cases). The lock lasts as long as `held`.
  static Result Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& held, std::string& error);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
