// Buffered output files shared by the text and binary writers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_identity.h"
#include "recordio.h"
#include "temporary_file.h"
#include "uncommitted_outputs.h"

namespace rio {
namespace {
// Model output runs to millions of records: write it in large blocks. The build sets the
// size (SUITE_WRITE_BUFFER); fuzz builds lower it, as they open files for every input.
#ifndef RIO_WRITE_BUFFER
#define RIO_WRITE_BUFFER (1 << 20)
#endif
constexpr std::size_t kWriteBuffer = RIO_WRITE_BUFFER;

// A folder that takes no temporary file cannot have its files replaced whole, even where
// the file itself is writable: the user is told why, as the program's own message names
// only the file.
void SayFolderRefuses(const std::string& path, int error) {
  const std::string shown = visible_name(path);
  std::fprintf(stdout, " -- The folder of %s cannot take a temporary file (%s), so %s is not replaced\n",
               shown.c_str(), std::strerror(error), shown.c_str());
  rio::flush_console();
}

// Every sync goes through one call, which a test may route through its own.
detail::SyncCall syncCall = nullptr;
int SyncToDisk(int fd) { return syncCall ? syncCall(fd) : ::fsync(fd); }

// The folder's entry of a renamed file reaches the disk only when the folder is synced.
bool SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncToDisk(fd) == 0;
  ::close(fd);
  return ok;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link refuses an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::FILE* open_fixed_name(const std::string& path, bool append) {
  const int fd = detail::open_fixed_descriptor(path, append);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
  if (!f) ::close(fd);
  return f;
}

namespace detail {

namespace {
RenameObserver renameObserver = nullptr;
}  // namespace

void observe_renames(RenameObserver observer) { renameObserver = observer; }
void route_syncs(SyncCall call) { syncCall = call; }

int open_fixed_descriptor(const std::string& path, bool append) {
  // Non-blocking, so that a FIFO without a reader is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0),
                        0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (::fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0 || (!append && ::ftruncate(fd, 0) != 0)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

OutputFile::~OutputFile() {
  if (temp_.empty())
    close();
  else
    discard();
}

bool OutputFile::open(const std::string& path, const char* mode) {
  close();
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f || !adopt(f)) return false;
  watched_ = appendFrom_ >= 0 && watched(Watch::Append, path);
  final_ = path;
  return true;
}

bool OutputFile::adopt(std::FILE* f) {
  close();
  discard();
  f_ = f;
  sync_ = Sync::Plain;
  buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBuffer);   // stdio fills it
  std::setvbuf(f_, buffer_.get(), _IOFBF, kWriteBuffer);
  appendFrom_ = -1;
  const int fd = ::fileno(f_);
  const int flags = ::fcntl(fd, F_GETFL);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A pipe or device may be where the console goes too (/dev/stdout): the console's lines
  // printed before the output's bytes go first.
  device_ = !regular;
  if (device_) flush_console();
  if (flags >= 0 && (flags & O_APPEND) && regular) {
    appendFrom_ = st.st_size;
    // A signal that ends the program before the append is whole cuts it back.
    pending_ = take_pending_append();
    arm_append(pending_, fd, appendFrom_);
  }
  return true;
}

bool OutputFile::open_whole(const std::string& path, Whole how, Sync sync) {
  close();
  discard();
  failed_ = false;
  device_ = false;
  final_ = path;
  how_ = how;
  sync_ = sync;
  bool keepMode = false;
  mode_t mode = 0;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (how == Whole::FixedName && !S_ISREG(st.st_mode)) {
      errno = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
      return false;
    }
    // A pipe or device, named or reached through links (/dev/stdout, /dev/fd/N, whose last
    // link names no path), holds nothing to replace or keep: it is written in place, once.
    struct stat leads {};
    const bool leadsSomewhere = ::stat(path.c_str(), &leads) == 0;
    if (leadsSomewhere && !S_ISREG(leads.st_mode) && !S_ISDIR(leads.st_mode)) return open(path, "wb");
    if (how == Whole::NewOnly) {
      errno = EEXIST;
      return false;
    }
    bool dangling = false;
    if (S_ISLNK(st.st_mode)) {
      // A name the user gave that links to a file: the file is replaced, the link stays. A
      // link to no file yet has that file made whole, the same way.
      char target[PATH_MAX];
      if (leadsSomewhere && ::realpath(path.c_str(), target) != nullptr) {
        final_ = target;
        st = leads;
      } else if (!leadsSomewhere && dangling_link_target(path, final_)) {
        dangling = true;
      } else {
        return false;
      }
    }
    if (!dangling) {
      if (!S_ISREG(st.st_mode)) return open(path, "wb");
      // A file the user may not write is not replaced behind their back.
      if (::access(final_.c_str(), W_OK) != 0) return false;
      mode = st.st_mode & 07777;
      keepMode = true;
    }
  } else if (errno != ENOENT) {
    return false;
  }
  std::string name;
  const int fd = make_temporary(final_, name, held_);
  if (fd >= 0 && watched(Watch::Whole, final_)) stop_watched();
  if (fd < 0) {
    const int error = errno;
    if (keepMode && (error == EACCES || error == EPERM || error == EROFS)) SayFolderRefuses(path, error);
    errno = error;
    return false;
  }
  temp_ = name;
  if ((keepMode && ::fchmod(fd, mode) != 0) || (f_ = ::fdopen(fd, "wb")) == nullptr) {
    ::close(fd);
    discard();
    return false;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
  std::setvbuf(f_, buffer_.get(), _IOFBF, kWriteBuffer);
  return true;
}

void OutputFile::write(const void* data, std::size_t n) {
  if (!f_) {
    failed_ = true;
    return;
  }
  if (n > 0 && std::fwrite(data, 1, n, f_) != n) failed_ = true;
  // The seam stops an append once part of it has reached the file.
  if (watched_) {
    struct stat st {};
    if (::fstat(::fileno(f_), &st) == 0 && st.st_size > appendFrom_) {
      watched_ = false;
      stop_watched();
    }
  }
}

bool OutputFile::close_stream() {
  bool ok = !failed_;
  failed_ = false;
  if (!f_) return ok;
  if (device_) flush_console();
  if (std::fflush(f_) != 0 || std::ferror(f_)) ok = false;
  // A durable output's bytes are on the disk before its name moves to them.
  if (ok && sync_ == Sync::Durable && !temp_.empty() && SyncToDisk(::fileno(f_)) != 0) ok = false;
  // A log keeps whole records only: what a failed append left is cut off again.
  if (!ok && appendFrom_ >= 0 && ::ftruncate(::fileno(f_), static_cast<off_t>(appendFrom_)) != 0) ok = false;
  appendFrom_ = -1;
  watched_ = false;
  if (pending_) disarm_append(pending_);
  give_back_append(pending_);
  if (std::fclose(f_) != 0) ok = false;
  f_ = nullptr;
  buffer_.reset();
  return ok;
}

bool OutputFile::finish() {
  const bool ok = close_stream();
  if (!ok) discard();
  return ok;
}

bool OutputFile::commit() {
  if (temp_.empty()) return true;
  if (f_ && !finish()) return false;
  const bool ok = how_ == Whole::NewOnly ? RenameNoReplace(temp_, final_)
                                         : ::rename(temp_.c_str(), final_.c_str()) == 0;
  if (!ok) {
    discard();
    return false;
  }
  release_temporary(held_);
  if (renameObserver) renameObserver(final_);
  temp_.clear();
  return sync_ == Sync::Plain || SyncFolderOf(final_);
}

bool OutputFile::close() {
  if (temp_.empty()) return close_stream();
  return finish() && commit();
}

void OutputFile::discard() {
  if (f_) {
    std::fclose(f_);
    f_ = nullptr;
    buffer_.reset();
  }
  if (!temp_.empty()) ::unlink(temp_.c_str());
  release_temporary(held_);
  give_back_append(pending_);
  temp_.clear();
}

}  // namespace detail
}  // namespace rio
