// Finding a named file: as given, else with Windows separators and letter case forgiven.
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace

bool file_exists(std::string_view name) {
  std::error_code ec;
  return !name.empty() && fs::exists(fs::path(name), ec);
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

bool same_file(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  const std::string pa(a), pb(b);
  struct stat sa {}, sb {};
  const bool ea = ::stat(pa.c_str(), &sa) == 0, eb = ::stat(pb.c_str(), &sb) == 0;
  if (ea || eb) return ea && eb && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ca, cb;
  const fs::path wa = fs::weakly_canonical(fs::absolute(pa), ca), wb = fs::weakly_canonical(fs::absolute(pb), cb);
  return !ca && !cb && wa == wb;
}

}  // namespace rio
