// readinZRXY and readinZ: the elevation readers of a text restart file. They accept the
// product words LANDRIX and VORNIC and take a file without either as version 6.33.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "io_errors.h"
#include "recordio.h"
#include "restart_body.h"
#include "restart_into.h"
#include "restart_upgrades.h"

namespace landrix {
namespace {

// The messages of one reader body.
struct FieldTexts {
  std::string_view end;       // any end of file
  std::string_view header;    // a read error before the nodes
  std::string_view node;      // a read error in a node
  bool nodePosition = false;  // the node text is followed by i and j
};

// readinZRXY's texts, and readinZ's by version.
constexpr FieldTexts kZRXYTexts{" -- Premature end of RST2 file", " -- Error reading RST2 file",
                                " -- Error reading RST2 file body @", true};
constexpr FieldTexts kZTextsV8{"-- Premature end of RST2 file", "-- Error reading header of RST2 file",
                               " -- Error reading body of RST2 file", true};
constexpr FieldTexts kZTextsV7{"-- Premature end of RST2 file", "-- Error reading RS2 file",
                               "-- Error reading RS2 file", false};
constexpr FieldTexts kZTextsV6{" -- Premature end of RST2 file", " -- Error reading RST2 file",
                               " -- Error reading RST2 file", false};

struct SizeLimit {
  std::string_view message;
  int dimX = 0, dimY = 0;
};

// The version in characters 9 to 29 of the header line, read as F21.0.
std::optional<double> HeaderVersion(std::string_view line) {
  const std::optional<double> v = rio::parse_F_field(rio::column(line, 9, 21));
  if (!v) return std::nullopt;
  return double(static_cast<float>(*v));
}

class SingleFieldBody {
 public:
  SingleFieldBody(rio::ListReader& in, double version, const FieldTexts& texts)
      : in_(in), version_(version), family_(FamilyOf(version)), t_(texts) {}

  Family family() const { return family_; }

  bool Fail(rio::Status st) {
    IOError(st == rio::Status::End ? t_.end : t_.header);
    return false;
  }

  // Parameter records and model file name lines into p.
  bool Parameters(ParameterBlock& p, const std::optional<SizeLimit>& limit) {
    rio::Status st = rio::Status::Ok;
    auto check = [&] {
      if (limit) CheckRestartSize(limit->message, p.i(pn::Domain_X), p.i(pn::Domain_Y), limit->dimX, limit->dimY);
    };
    if (family_ == Family::V6) {
      p.ints.fill(0);
      p.reals.fill(0.0);
      int ignored = 0;
      if ((st = in_.read(ignored)) != rio::Status::Ok) return Fail(st);
      if ((st = ReadParameterRun(in_, p, 1, 8)) != rio::Status::Ok) return Fail(st);
      check();
      if ((st = ReadParameterRun(in_, p, 21, 33)) != rio::Status::Ok) return Fail(st);
      return FiniteReals(p, 33);
    }
    if ((st = ReadParameterRun(in_, p, 1, 20)) != rio::Status::Ok) return Fail(st);
    check();
    if ((st = ReadParameterRun(in_, p, 21, 50)) != rio::Status::Ok) return Fail(st);
    if (!FiniteReals(p, 50)) return false;
    const int names = family_ == Family::V8 || version_ >= kVersionTenNames ? 10 : 1;
    std::string line;
    for (int k = 1; k <= names; ++k) {
      if ((st = in_.read_line(line)) != rio::Status::Ok) return Fail(st);
      p.name(-k) = rio::fixed(line, 80);
    }
    return true;
  }

  bool FiniteReals(const ParameterBlock& p, int count) {
    return NothingRefused(NonFiniteParameters(in_.source().name(), p, 21, count));
  }

  // The point count and one line per point, read past.
  bool SkipPoints() {
    int count = 0;
    rio::Status st = in_.read(count);
    if (st != rio::Status::Ok) return Fail(st);
    std::string line;
    for (int k = 1; k <= count; ++k)
      if ((st = in_.read_line(line)) != rio::Status::Ok) return Fail(st);
    return true;
  }

  // The point count and pairs into fixed; lists the grid cannot hold end the run.
  bool StorePoints(FixedPoints& fixed, int kx, int ky) {
    int count = 0;
    rio::Status st = in_.read(count);
    if (st != rio::Status::Ok) return Fail(st);
    const long capacity = static_cast<long>(std::min(fixed.FixedI.size(), fixed.FixedJ.size()));
    if (count < 0 || count > capacity) Reject();
    fixed.NFixed = count;
    for (int k = 1; k <= count; ++k) {
      int i = 0, j = 0;
      if ((st = in_.read(i, j)) != rio::Status::Ok) return Fail(st);
      if (!PointInGrid(i, j, kx, ky)) Reject();
      fixed.FixedI[static_cast<std::size_t>(k - 1)] = i;
      fixed.FixedJ[static_cast<std::size_t>(k - 1)] = j;
    }
    return true;
  }

  // Reads one record per node (nvalues values) and hands the values to store(i, j, a).
  template <class Store>
  void Nodes(int kx, int ky, std::size_t nvalues, bool reverseX, bool reverseY, Store store) {
    std::array<double, 8> a{};
    std::array<rio::Target, 8> targets;
    for (std::size_t k = 0; k < 8; ++k) targets[k] = &a[k];
    const std::span<const rio::Target> wanted(targets.data(), nvalues);
    for (int jj = 1; jj <= ky; ++jj) {
      const int j = reverseY ? ky + 1 - jj : jj;
      for (int ii = 1; ii <= kx; ++ii) {
        const int i = reverseX ? kx + 1 - ii : ii;
        const rio::Status st = in_.read(wanted);
        if (st == rio::Status::End) {
          IOError(t_.end);
          return;
        }
        if (st != rio::Status::Ok) {
          IOError(t_.nodePosition ? Composed(t_.node, i, j) : std::string(t_.node));
          return;
        }
        if (!NothingRefused(NonFiniteNode(in_.source().name(), std::span<const double>(a.data(), nvalues), i, j)))
          return;
        store(i, j, a);
      }
    }
  }

 private:
  [[noreturn]] void Reject() {
    EndOnFileError(t_.header);
  }

  rio::ListReader& in_;
  double version_;
  Family family_;
  const FieldTexts& t_;
};

// " -- LANDRIX InputFile Version " right-aligned in 31 characters, then the version.
void WriteShortVersionLine(double version) {
  std::string text;
  rio::put_A(text, " -- LANDRIX InputFile Version ", 31);
  rio::put_F(text, version, 10, 2);
  ShowText(text);
}

std::size_t ValuesPerNode(Family f) { return f == Family::V8 ? 8 : f == Family::V7 ? 7 : 6; }

// Every node record starts on a line of its own, so a file of fewer bytes than nodes
// cannot hold them; its stated size must then not size an array, and the run ends
// whatever IOStop says.
bool FileCanHoldNodes(const std::string& trimmed, int nx, int ny) {
  if (nx < 1 || ny < 1) return true;
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(rio::resolve_path(trimmed), ec);
  return ec || static_cast<std::uintmax_t>(nx) * static_cast<std::uintmax_t>(ny) <= bytes;
}

[[noreturn]] void OpenFailure(std::string_view trimmed) {
  EndOnFileError("Unable TO OPEN the RESTART input file #" + std::string(trimmed) + "#");
}

// The part of a first line that holds the product word and the version, when the word
// stands where the reader looks for it.
using HeaderForm = std::optional<std::string> (*)(std::string_view line);

// readinZRXY: the word may stand anywhere; the line is moved to the left first.
std::optional<std::string> MovedHeader(std::string_view line) {
  std::string moved = rio::fixed(rio::trim_left(rio::column(line, 1, 30)), 30);
  if (moved.starts_with("VORNIC") || moved.starts_with("LANDRIX")) return moved;
  return std::nullopt;
}

// readinZ: the word must stand in column 1 or 2.
std::optional<std::string> ColumnOneOrTwoHeader(std::string_view line) {
  std::string head = rio::column(line, 1, 30);
  if (head.compare(0, 6, "VORNIC") == 0 || head.compare(1, 6, "VORNIC") == 0 || head.compare(0, 7, "LANDRIX") == 0 ||
      head.compare(1, 7, "LANDRIX") == 0)
    return head;
  return std::nullopt;
}

// Opens the file and takes the version from its header line; a file whose first line is
// no header is read from its start as version 6.33. nullptr after a failed read of the
// header that IOStop lets the caller survive.
std::unique_ptr<rio::LineSource> OpenWithHeader(const std::string& trimmed, HeaderForm form,
                                                const FieldTexts& texts, double& version) {
  EndIfFolder(trimmed);
  std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(trimmed));
  if (!src) OpenFailure(trimmed);
  ShowText(" -- Opening RST file = " + trimmed);

  version = kVersionUnmarked;
  std::string line;
  const rio::Status first = src->read_line(line);
  if (first != rio::Status::Ok) {
    IOError(first == rio::Status::End ? texts.end : texts.header);
    return nullptr;
  }
  const std::optional<std::string> header = form(line);
  if (!header) {
    src->rewind();
    return src;
  }
  const std::optional<double> v = HeaderVersion(*header);
  if (!v) {
    IOError(texts.header);
    return nullptr;
  }
  version = *v;
  return src;
}

}  // namespace

NodeCount readinZRXY(support::RealHolder2D& holder, std::string_view name, const std::optional<Window>& bounds,
                     const std::optional<NodeCount>& required) {
  const std::string trimmed(rio::trim_right(name));
  const std::string ending = rio::upper(NameEnding(name));
  if (ending == ".RST3") {
    IOError("RST3 files not supported in readinZRXY");
    return {};
  }
  if (ending != ".RST2") {
    IOError(UnsupportedRestartText(trimmed));
    return {};
  }
  double version = kVersionUnmarked;
  NodeCount size;
  std::unique_ptr<rio::LineSource> src = OpenWithHeader(trimmed, MovedHeader, kZRXYTexts, version);
  if (src) {
    rio::ListReader in(*src);
    SingleFieldBody body(in, version, kZRXYTexts);
    ParameterBlock storage;
    if (body.Parameters(storage, std::nullopt) && body.SkipPoints()) {
      const int nx = storage.i(pn::Domain_X), ny = storage.i(pn::Domain_Y);
      size = {nx, ny};
      if (required && size != *required) return size;
      if (!bounds && !FileCanHoldNodes(trimmed, nx, ny)) {
        EndOnFileError(kZRXYTexts.end);
      }
      const Window b = bounds.value_or(Window{1, nx, 1, ny});
      if (!holder.allocate(b.i1, b.i2, b.j1, b.j2)) support::AllocationError("Z", "readinZRXY");
      body.Nodes(nx, ny, ValuesPerNode(body.family()), false, false,
                 [&](int i, int j, const std::array<double, 8>& a) {
                   if (holder.contains(i, j)) holder(i, j) = static_cast<float>(a[3]);
                 });
    }
  }
  src.reset();
  WriteShortVersionLine(version);
  return size;
}

void readinZ(ReadinZScalars& scalars, Grid<double>& Z, std::string_view name, FixedPoints& fixed, bool reverseX,
             bool reverseY) {
  const std::string trimmed(rio::trim_right(name));
  const std::string_view ending = NameEnding(name);
  if (ending == ".rst3" || ending == ".RST3") {
    IOError("RST3 files not supported in readinZ");
    return;
  }
  if (ending != ".rst2" && ending != ".RST2") {
    IOError(UnsupportedRestartText(trimmed));
    return;
  }
  double version = kVersionUnmarked;
  // Before the version is known the texts of version 8 stand.
  std::unique_ptr<rio::LineSource> src = OpenWithHeader(trimmed, ColumnOneOrTwoHeader, kZTextsV8, version);
  if (src) {
    rio::ListReader in(*src);
    const Family family = FamilyOf(version);
    const FieldTexts& texts = family == Family::V8 ? kZTextsV8 : family == Family::V7 ? kZTextsV7 : kZTextsV6;
    ShowText(family == Family::V8 ? "-- Input V8 RST2 file" : family == Family::V7 ? "-- Input V7 RST2 file"
                                                                                  : " -- Input V6 RST2 file");
    scalars.direct = 0;
    if (family != Family::V8) scalars.m = 0;
    if (family != Family::V6) scalars.c = scalars.d = 0.0;

    SingleFieldBody body(in, version, texts);
    ParameterBlock& p = ModelParameters();
    const SizeLimit limit{family == Family::V6 ? " -- Input RST2 file too big " : "-- Input RST2 file too big ",
                          Z.extent(1), Z.extent(2)};
    if (body.Parameters(p, limit) && body.StorePoints(fixed, p.i(pn::Domain_X), p.i(pn::Domain_Y))) {
      body.Nodes(p.i(pn::Domain_X), p.i(pn::Domain_Y), 4, reverseX, reverseY,
                 [&](int i, int j, const std::array<double, 8>& a) {
        scalars.a1 = a[0];
        scalars.a2 = a[1];
        scalars.a3 = a[2];
        Z(i, j) = a[3];
      });
    }
  }
  src.reset();
  WriteShortVersionLine(version);
  ApplyRestartUpgrades(version, ModelParameters());
}

}  // namespace landrix
