// Files that grow record by record: one descriptor held open, one write per record.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "recordio.h"
#include "uncommitted_outputs.h"

namespace rio {

// Records are appended through one descriptor opened in one of four ways. put is the only writer:
// for a regular file it tracks the length and arms the pending append taken at open around each
// write, so a signal or a short write cuts the partial record back off. After any failure every
// later put refuses until the next open. close releases the pending append. Move assignment closes
// this appender first, then takes the other's state and leaves it closed.
RecordAppender& RecordAppender::operator=(RecordAppender&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = std::exchange(other.fd_, -1);
  length_ = std::exchange(other.length_, -1);
  failed_ = std::exchange(other.failed_, false);
  name_ = std::move(other.name_);
  pending_ = std::exchange(other.pending_, nullptr);
  return *this;
}

bool RecordAppender::open(const std::string& path, Start how) {
  close();
  failed_ = false;
  name_ = path;
  switch (how) {
    case Start::Append:
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
      break;
    case Start::New:
      // One step that fails on any entry of that name, a link included.
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
      break;
    case Start::Emptied:
    case Start::AppendFixed:
      fd_ = detail::open_fixed_descriptor(path, how == Start::AppendFixed);
      // Append mode is set afterwards, so that each write lands at the end of the file as with the
      // other starts.
      if (fd_ >= 0 && ::fcntl(fd_, F_SETFL, O_APPEND) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
      break;
  }
  if (fd_ < 0) return false;
  struct stat st {};
  // A pipe or device gets -1, so put neither tracks nor cuts it back.
  length_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : -1;
  pending_ = detail::take_pending_append();
  return true;
}

bool RecordAppender::line(std::string_view record) {
  record_.assign(record);
  record_ += '\n';
  return put(record_);
}

bool RecordAppender::lines(std::string_view records) { return put(records); }

bool RecordAppender::put(std::string_view bytes) {
  if (fd_ < 0 || failed_) {
    failed_ = true;
    return false;
  }
  // Armed before the first byte goes out, so a signal mid-record cuts back to length_.
  if (length_ >= 0) detail::arm_append(pending_, fd_, length_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (done == bytes.size()) {
    // Example: length_ 100 and a 12-byte record make 112.
    if (length_ >= 0) {
      length_ += static_cast<long long>(done);
      detail::disarm_append(pending_);
    }
    return true;
  }
  // What the file could not take whole is cut back off; later records would leave a gap.
  if (length_ >= 0) {
    (void)::ftruncate(fd_, static_cast<off_t>(length_));
    detail::disarm_append(pending_);
  }
  failed_ = true;
  return false;
}

bool RecordAppender::close() {
  // An appender already closed still reports a failure since its last open.
  if (fd_ < 0) return !failed_;
  bool ok = !failed_;
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  detail::give_back_append(pending_);
  return ok;
}

}  // namespace rio
