/*
 * Registers a SQLite file system that forwards its calls to the one that was the default before,
 * except that writes and syncs first look at the owner's current fault. SQLite hands Open a block
 * of szOsFile bytes; Open puts a FailingFile at its front and lets the real file system open its
 * own file in the rest. From then on file calls arrive through kMethods, which unwraps the file to
 * reach the real one. Each open file points back to its FailingVfs, so that object has to outlive
 * the files.
 */
#include "support/FailingVfs.h"

namespace m3 {
namespace {

// The real file lives right after this header, in the space SQLite allocates for each file.
struct FailingFile {
  // Has to stay the first member: SQLite knows only the sqlite3_file*, and Wrapped casts that same
  // address back to the whole struct.
  sqlite3_file base;
  FailingVfs* owner;
  // Points into the same block as this header, so it is never freed on its own.
  sqlite3_file* real;
};

FailingFile& Wrapped(sqlite3_file* file) {
  return *reinterpret_cast<FailingFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
  return Wrapped(file).real;
}
const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
  return *Real(file)->pMethods;
}

// Entries follow the field order of sqlite3_io_methods. Version 3 promises the shared memory and
// the fetch methods, so the real file's table has to have them too.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* file) { return RealMethods(file).xClose(Real(file)); },
    [](sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
      return RealMethods(file).xRead(Real(file), data, amount, offset);
    },
    [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
      // The fault is read at each call, so it can be set while a database is open. Returning
      // before the real write leaves the file as it was.
      if (Wrapped(file).owner->fault() == FailingVfs::Fault::WriteFull) return SQLITE_FULL;
      return RealMethods(file).xWrite(Real(file), data, amount, offset);
    },
    [](sqlite3_file* file, sqlite3_int64 size) {
      return RealMethods(file).xTruncate(Real(file), size);
    },
    [](sqlite3_file* file, int flags) {
      // Earlier writes have already gone through to the real file; only the sync is reported as
      // failed.
      if (Wrapped(file).owner->fault() == FailingVfs::Fault::SyncIoError) return SQLITE_IOERR_FSYNC;
      return RealMethods(file).xSync(Real(file), flags);
    },
    [](sqlite3_file* file, sqlite3_int64* size) {
      return RealMethods(file).xFileSize(Real(file), size);
    },
    [](sqlite3_file* file, int lock) { return RealMethods(file).xLock(Real(file), lock); },
    [](sqlite3_file* file, int lock) { return RealMethods(file).xUnlock(Real(file), lock); },
    [](sqlite3_file* file, int* reserved) {
      return RealMethods(file).xCheckReservedLock(Real(file), reserved);
    },
    [](sqlite3_file* file, int op, void* argument) {
      return RealMethods(file).xFileControl(Real(file), op, argument);
    },
    [](sqlite3_file* file) { return RealMethods(file).xSectorSize(Real(file)); },
    [](sqlite3_file* file) { return RealMethods(file).xDeviceCharacteristics(Real(file)); },
    [](sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
      return RealMethods(file).xShmMap(Real(file), page, pageSize, extend, memory);
    },
    [](sqlite3_file* file, int offset, int count, int flags) {
      return RealMethods(file).xShmLock(Real(file), offset, count, flags);
    },
    [](sqlite3_file* file) { RealMethods(file).xShmBarrier(Real(file)); },
    [](sqlite3_file* file, int deleteFlag) {
      return RealMethods(file).xShmUnmap(Real(file), deleteFlag);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** memory) {
      return RealMethods(file).xFetch(Real(file), offset, amount, memory);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, void* memory) {
      return RealMethods(file).xUnfetch(Real(file), offset, memory);
    },
};

FailingVfs& Owner(sqlite3_vfs* vfs) {
  return *static_cast<FailingVfs*>(vfs->pAppData);
}
// Calls pass on this file system, not the wrapper, because the real functions expect their own
// pAppData and sizes.
sqlite3_vfs* Real(sqlite3_vfs* vfs) {
  return Owner(vfs).real();
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FailingFile& wrapped = Wrapped(file);
  wrapped.owner = &Owner(vfs);
  // The first byte after the header. With 8-byte pointers FailingFile takes 24 bytes, so the real
  // file starts at offset 24 of the block.
  wrapped.real = reinterpret_cast<sqlite3_file*>(&wrapped + 1);
  const int rc = Real(vfs)->xOpen(Real(vfs), name, wrapped.real, flags, outFlags);
  // SQLite closes the file through pMethods whenever it is set, even after a failed open.
  wrapped.base.pMethods = wrapped.real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

// The lookup has to come before the registration below: afterwards the default would be this
// object, and each call would forward to itself.
FailingVfs::FailingVfs() : real_(sqlite3_vfs_find(nullptr)) {
  // Version 2 ends with xCurrentTimeInt64. The system call hooks of version 3 stay null, and
  // SQLite does not look for them at this version.
  vfs_.iVersion = 2;
  // SQLite allocates this much per file, so it has to hold both parts: a 24-byte header and a real
  // file of 120 bytes would ask for 144.
  vfs_.szOsFile = static_cast<int>(sizeof(FailingFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "failing";
  // The callbacks are plain functions without a this; Owner finds the object again through this
  // pointer.
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Real(vfs)->xDelete(Real(vfs), name, syncDir);
  };
  vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, result);
  };
  vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, size, out);
  };
  vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) {
    return Real(vfs)->xDlOpen(Real(vfs), name);
  };
  vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* message) {
    Real(vfs)->xDlError(Real(vfs), size, message);
  };
  vfs_.xDlSym = [](sqlite3_vfs* vfs, void* library, const char* symbol) {
    return Real(vfs)->xDlSym(Real(vfs), library, symbol);
  };
  vfs_.xDlClose = [](sqlite3_vfs* vfs, void* library) { Real(vfs)->xDlClose(Real(vfs), library); };
  vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
    return Real(vfs)->xRandomness(Real(vfs), size, out);
  };
  vfs_.xSleep = [](sqlite3_vfs* vfs, int microseconds) {
    return Real(vfs)->xSleep(Real(vfs), microseconds);
  };
  vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) {
    return Real(vfs)->xCurrentTime(Real(vfs), now);
  };
  vfs_.xGetLastError = [](sqlite3_vfs* vfs, int size, char* message) {
    return Real(vfs)->xGetLastError(Real(vfs), size, message);
  };
  vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
    return Real(vfs)->xCurrentTimeInt64(Real(vfs), now);
  };
  // The 1 makes it the default, used by an open that names no file system.
  sqlite3_vfs_register(&vfs_, 1);
}

FailingVfs::~FailingVfs() {
  // SQLite's list holds the address of vfs_, so the entry has to go before the member does.
  sqlite3_vfs_unregister(&vfs_);
}

}  // namespace m3
