// The ".rsu" table and its ".bin" companions.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>

#include "build_profile.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"
#include "rsu_output.h"

namespace landrix {

namespace {

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

// The table is written in this order: a version line, a title, two blank lines, the counts kx, ky
// and the number of requests, then the quoted headers. After that comes one line per node, with j
// outer and i inner, holding each request's value in E12.5 form. Failure is reported only by the
// open or the close.
bool WriteTable(const std::string& name, std::span<const RsuRequest> requests, const RsuOptionTexts& texts,
                int kx, int ky, int nx, const std::vector<float>& block, std::size_t slab) {
  rio::TextWriter out;
  if (!out.open_whole(name)) return false;
  std::string line = "LANDRIX  ";
  rio::put_F(line, support::ActiveBuildProfile().programVersion, 4, 2);
  out.line(line);
  out.line(rio::FreeRecord().text(" RSU output from LANDRIX").str());
  out.line("");
  out.line("");
  out.line(rio::FreeRecord().i(kx).i(ky).i(static_cast<long long>(requests.size())).str());
  line.clear();
  for (const RsuRequest& r : requests) line += " '" + Trimmed(texts.header(r.option)) + "' ";
  out.line(line);
  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      line.clear();
      // Nodes are stored column by column with a stride of nx, not kx. With nx = 100, node (3, 2)
      // is at index 2 + 100 = 102 within each request's slab.
      const std::size_t node = static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(nx) * (j - 1);
      for (std::size_t k = 0; k < requests.size(); ++k) {
        line.push_back(' ');
        rio::put_E(line, block[k * slab + node], 12, 5);
      }
      out.line(line);
    }
  }
  return out.close();
}

// One direct-access record: kx, ky, then the values; an existing file keeps its length.
bool WriteBin(const std::string& name, int kx, int ky, int nx, const float* values) {
  std::vector<std::uint8_t> record;
  // The record holds 4 bytes for each of kx and ky, then 4 bytes per value, all little-endian.
  record.reserve(4 * (static_cast<std::size_t>(kx) * ky + 2));
  rio::put_i32le(record, kx);
  rio::put_i32le(record, ky);
  for (int j = 1; j <= ky; ++j)
    for (int i = 1; i <= kx; ++i)
      rio::put_f32le(record, values[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(nx) * (j - 1)]);
  rio::detail::OutputFile out;
  const bool exists = std::filesystem::is_regular_file(name);
  if (!out.open_whole(name, rio::Whole::Replace)) return false;
  out.write(record.data(), record.size());
  // The new file takes the old one's place whole: the old bytes past the record go with it.
  if (exists) {
    // If the old file cannot be opened or seeked, the new output is marked failed. If the old file
    // is shorter than the record, the read finds nothing and the file is just the record.
    std::FILE* old = std::fopen(name.c_str(), "rb");
    if (!old || std::fseek(old, static_cast<long>(record.size()), SEEK_SET) != 0) out.fail();
    char block[1 << 16];
    for (std::size_t n; old && (n = std::fread(block, 1, sizeof block, old)) > 0;) out.write(block, n);
    if (old && std::ferror(old)) out.fail();
    if (old) std::fclose(old);
  }
  return out.close();
}

// A count of 1 gives "1 node"; any other count, 0 included, gives "nodes".
std::string Nodes(long long n) { return std::to_string(n) + (n == 1 ? " node" : " nodes"); }

// Said once a run for each quantity: the nodes whose values are written as stated instead of
// as computed.
void NoteStatedValues(RsuWork& work, int code, std::string_view header, long long undefined, long long beyond,
                      const std::string& file) {
  // The flags are indexed by option code and kept in the RsuWork, so each message appears once per
  // quantity for as long as that work lasts.
  const auto slot = static_cast<std::size_t>(code);
  if (undefined > 0 && !work.notedUndefined[slot]) {
    work.notedUndefined[slot] = true;
    support::Message(4, Trimmed(header) + " has no finite value at " + Nodes(undefined) + " of " + file +
                            " (a power or logarithm undefined there, as of a value below 0): written as " +
                            (code == 6 ? "the smallest logarithm of the window" : "0") +
                            ", here and at the run's later outputs");
  }
  if (beyond > 0 && !work.notedBeyond[slot]) {
    work.notedBeyond[slot] = true;
    support::Message(4, Trimmed(header) + " lies beyond single precision at " + Nodes(beyond) + " of " + file +
                            ": written as the largest single-precision value of its sign, here and at the run's "
                            "later outputs");
  }
}

}  // namespace

std::vector<std::string> BinFileNames(std::string_view rsuName, std::span<const RsuRequest> requests,
                                      const RsuOptionTexts& texts) {
  const std::string trimmed = Trimmed(rsuName);
  // The last four characters are dropped as the extension; a name shorter than four leaves an
  // empty stem. For example, "run.rsu" gives "run".
  const std::string stem = trimmed.substr(0, trimmed.size() >= 4 ? trimmed.size() - 4 : 0);
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const RsuRequest& r : requests) {
    // Requests not in mode 2 get an empty name, so that names[k] always lines up with requests[k].
    if (r.mode != 2) {
      names.emplace_back();
      continue;
    }
    const std::string base = stem + "." + Trimmed(texts.shortName(r.option));
    std::string name = base + ".bin";
    // A repeated short name gets a numeric suffix. Two requests named "elev" give "run.elev.bin"
    // and "run.elev-2.bin".
    for (int n = 2; taken.count(name) != 0; ++n) name = base + "-" + std::to_string(n) + ".bin";
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

void RSUOut(std::string_view name, std::span<const RsuRequest> requests, const RsuOptionTexts& texts,
            const RsuInput& in, RsuWork& work) {
  if (requests.empty()) return;
  const int count = static_cast<int>(requests.size());
  for (int k = 1; k <= count; ++k) {
    const int code = requests[static_cast<std::size_t>(k - 1)].option;
    // A code outside 1..83 stops the whole output before any value is computed.
    if (code < 1 || code > 83) {
      support::MessageI(2, "Invalid output option in RSUOut ", k, " RSU parameter requested = ", code,
                        " No RSU parameters =", count);
      return;
    }
  }
  const int kx = in.Sim_Parameters.i(pn::Domain_X);
  const int ky = in.Sim_Parameters.i(pn::Domain_Y);
  const int nx = in.g.Z.extent(1);
  // Each slab spans the grid's full extent, not just kx by ky. Request k's values start at k ×
  // slab.
  const std::size_t slab = static_cast<std::size_t>(nx) * static_cast<std::size_t>(in.g.Z.extent(2));
  work.block.assign(slab * requests.size(), 0.0f);
  std::vector<long long> undefined(requests.size(), 0);
  bool any = false;
  for (std::size_t k = 0; k < requests.size(); ++k) {
    const ValueSlab out{work.block.data() + k * slab, nx, &undefined[k]};
    // Nothing is written, and nothing is noted, unless at least one request yields values.
    if (RsuValues(requests[k].option, in, work, out)) any = true;
  }
  if (!any) return;

  const std::string rsuName = Trimmed(name);
  const auto value = [&](std::size_t k, int i, int j) { return ValueSlab{work.block.data() + k * slab, nx}(i, j); };
  for (std::size_t k = 0; k < requests.size(); ++k) {
    long long beyond = 0;
    for (int j = 1; j <= ky; ++j)
      for (int i = 1; i <= kx; ++i) beyond += std::fabs(value(k, i, j)) == std::numeric_limits<float>::max();
    const int code = requests[k].option;
    NoteStatedValues(work, code, texts.header(code), undefined[k], beyond, rsuName);
  }
  // Every written value must read back: a non-finite one (of a state no run goes on with)
  // leaves the table and its grids unwritten; the run goes on and ends with status 1.
  for (std::size_t k = 0; k < requests.size(); ++k)
    for (int j = 1; j <= ky; ++j)
      for (int i = 1; i <= kx; ++i) {
        // The first non-finite value ends the output. The stated-value notes above have already
        // been given by then.
        if (std::isfinite(value(k, i, j))) continue;
        support::WriteFailure(2, "Non-finite " + Trimmed(texts.header(requests[k].option)) +
                                     " (NaN or Infinity) at node (" + std::to_string(i) + "," + std::to_string(j) +
                                     "): " + rsuName + " not written");
        return;
      }
  // The table is written before any .bin file, so a failed table leaves every grid file untouched.
  if (!WriteTable(rsuName, requests, texts, kx, ky, nx, work.block, slab)) {
    support::WriteFailure(2, "Cannot OPEN " + rsuName);
    return;
  }
  support::Message(0, "RSU file " + rsuName + " output");
  const std::vector<std::string> binNames = BinFileNames(rsuName, requests, texts);
  for (std::size_t k = 0; k < requests.size(); ++k) {
    if (requests[k].mode != 2) continue;
    // The first .bin that fails stops the rest. Grid files already written for earlier requests
    // stay on disk.
    if (!WriteBin(binNames[k], kx, ky, nx, work.block.data() + k * slab)) {
      support::WriteFailure(2, "Cannot OPEN " + binNames[k]);
      return;
    }
  }
}

}  // namespace landrix
