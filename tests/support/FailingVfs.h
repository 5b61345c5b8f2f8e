#pragma once

#include <sqlite3.h>

namespace m3 {

// The default SQLite file system with faults on demand: while a fault is set, every write reports
// a full disk or every sync an I/O error. It is the default file system while it exists, so
// whatever opens a database in that time uses it.
class FailingVfs {
 public:
  enum class Fault { None, WriteFull, SyncIoError };

  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  void SetFault(Fault fault) { fault_ = fault; }
  Fault fault() const { return fault_; }
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_{};
  Fault fault_ = Fault::None;
};

}  // namespace m3
