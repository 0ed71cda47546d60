// Finding a named file: as given, else with Windows separators and letter case forgiven;
// whether two names stand for one file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "file_identity.h"
#include "recordio.h"

namespace rio {
namespace fs = std::filesystem;
namespace {

// The one entry of dir whose name matches part ignoring case; empty when none or several.
std::string unique_match(const fs::path& dir, std::string_view part) {
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return {};
  std::string found;
  int count = 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return {};
    const std::string name = it->path().filename().string();
    if (same_ignoring_case(name, part)) {
      if (++count > 1) return {};
      found = name;
    }
  }
  return found;
}

// Where a name stands: an existing file by device and inode, else the place where it would
// be made, with links, "." and ".." resolved.
struct FilePlace {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path path;
  bool operator==(const FilePlace&) const = default;
};

FilePlace place_of(const std::string& name) {
  FilePlace place;
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) {
    place.exists = true;
    place.device = st.st_dev;
    place.inode = st.st_ino;
    return place;
  }
  std::string at = name;
  std::string target;
  if (dangling_link_target(name, target)) at = target;
  std::error_code ec;
  const fs::path absolute = fs::absolute(at, ec);
  if (ec) {
    place.path = fs::path(at).lexically_normal();
    return place;
  }
  place.path = fs::weakly_canonical(absolute, ec);
  if (ec) place.path = absolute.lexically_normal();
  return place;
}

}  // namespace

bool dangling_link_target(const std::string& link, std::string& target) {
  std::string at = link;
  for (int hop = 0; hop < 40; ++hop) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return false;
    std::string next(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = at.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      target = next;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) return false;
    at = next;
  }
  return false;
}

bool same_file(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && place_of(a) == place_of(b);
}

bool file_exists(std::string_view name) {
  std::error_code ec;
  return !name.empty() && fs::exists(fs::path(name), ec);
}

bool is_folder(std::string_view name) {
  std::error_code ec;
  return !name.empty() && fs::is_directory(fs::path(resolve_path(name)), ec);
}

std::string resolve_path(std::string_view name) {
  const std::string given(name);
  if (given.empty() || file_exists(given)) return given;
  std::string slashed = given;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  if (file_exists(slashed)) return slashed;

  // Component by component, each matched ignoring case when exactly one entry does.
  const std::size_t root = slashed[0] == '/' ? 1 : 0;
  std::string built(root, '/');
  std::size_t k = root;
  fs::path dir = built;
  while (k <= slashed.size()) {
    std::size_t e = slashed.find('/', k);
    if (e == std::string::npos) e = slashed.size();
    const std::string part = slashed.substr(k, e - k);
    const bool last = e == slashed.size();
    if (!part.empty()) {
      std::string use = part;
      std::error_code ec;
      if (part != "." && part != ".." && !fs::exists(dir / part, ec)) {
        use = unique_match(dir, part);
        if (use.empty()) return given;
      }
      if (!built.empty() && built.back() != '/') built.push_back('/');
      built += use;
      dir /= use;
    }
    if (last) break;
    k = e + 1;
  }
  return file_exists(built) ? built : given;
}

}  // namespace rio
