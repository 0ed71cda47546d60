// The LAYER model file: the LAYER section of the regional model file layout, whose
// commands change the default material, choose the nodes (region masks) and build layers.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "build_profile.h"
#include "console.h"
#include "io_errors.h"
#include "keywords.h"
#include "layer_commands.h"
#include "layer_state.h"
#include "message_values.h"
#include "messages.h"
#include "region_files.h"
#include "region_model_file.h"
#include "restart_into.h"

namespace landrix {

namespace {

inline constexpr std::array<std::string_view, 21> kLayerCommands = {
    "EROSION",    "ERODIBILITY", "RUNOFF",    "ANGLE_OF_REPOSE", "CREEP",      "REGION_MASK",   "REGION_ACTIVE",
    "CAPPING",    "Z",           "BILINEAR",  "BILINEAR_CLAMPED", "DEM",       "THICKNESS",     "DETACHMENT",
    "REGION_CLIP", "TRACER_1",   "TRACER_2",  "TRACER_3",        "TRACER_4",   "TRACER_5",      "NUMBER_TRACERS"};
namespace cmd {
inline constexpr int Erosion = 1, RegionMask = 6, RegionActive = 7, Capping = 8, Z = 9, Bilinear = 10,
                     BilinearClamped = 11, Dem = 12, Thickness = 13, Detachment = 14, RegionClip = 15, Tracer1 = 16,
                     Tracer5 = 20, NumberTracers = 21;
}
inline constexpr std::array<std::string_view, 3> kActiveWords = {"ON", "OFF", "DEFAULT"};

// The DefaultLayer slots of the material commands 1..5 and the parameters behind them.
struct MaterialCommand {
  int count;
  std::array<int, 3> slots;
  std::array<int, 3> parameters;
};
inline constexpr std::array<MaterialCommand, 5> kMaterial = {{
    {3, {slot::b1, slot::m1, slot::n1}, {pn::b1, pn::m1, pn::n1}},
    {1, {slot::b1, 0, 0}, {pn::b1, 0, 0}},
    {2, {slot::b3, slot::m3, 0}, {pn::b3, pn::m3, 0}},
    {1, {slot::s0max, 0, 0}, {pn::s0max, 0, 0}},
    {1, {slot::dZ, 0, 0}, {pn::dZ, 0, 0}},
}};

// What a command line acts on, and the result of its last value read.
struct CommandContext {
  const RegionModelFile& file;
  LayerModuleState& s;
  const ParameterBlock& parameters;
  const grid::Grid<double>& Z;
  const grid::Window& window;
  LineRead read = LineRead::Ok;
  std::string why{};   // why the line cannot be carried out, where a command says it

  template <class... T>
  bool Read(std::string_view rest, T&... targets) {
    read = ReadWholeLine(rest, targets...);
    return read == LineRead::Ok;
  }
};

// A fresh, all-false mask over the whole grid, so that region files of the grid's size
// fit whatever the window.
void FreshMask(CommandContext& c) {
  int status = 0;
  support::AllocateHolder(c.s.mask, c.Z.lower(1), c.Z.upper(1), c.Z.lower(2), c.Z.upper(2), status);
  if (status != 0) support::AllocationError("Region mask", "LayerModelFileReader");
}

// Whether a value the layers carry is the parameter's: the same single-precision number, as
// the default 1.8 of m1 is (the model gives its parameters in single precision).
bool SameAsParameter(double value, double parameter) {
  if (value == parameter) return true;
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (!(std::fabs(value) <= kLargest && std::fabs(parameter) <= kLargest)) return false;
  return static_cast<float>(value) == static_cast<float>(parameter);
}

// A value as the messages give it: the shortest text that reads back to it as the model
// holds its parameters, in single precision (0.72 for 0.9 x 0.8, 2.1 for a restart file's
// 2.0999999); values beyond single precision's range exactly.
std::string ValueText(double v) {
  const float single = static_cast<float>(v);
  if (!(std::fabs(v) <= std::numeric_limits<float>::max()) || (single == 0.0f && v != 0.0))
    return rio::free_real64_exact(v);
  char buf[32];
  const auto shortest = std::to_chars(buf, buf + sizeof buf, single);
  double decimal = v;
  std::from_chars(buf, shortest.ptr, decimal);
  return rio::free_real64_exact(decimal);
}

// A value of a line the run does not take, with the parameter's value the run has.
struct NotTaken {
  int parameter;
  std::string name, own;   // "m3", "m3 = 1.0"
};

// "its parameter m1 = 1.8", "its parameters m1 = 1.8, n1 = 2.1": the parameters' values.
std::string ItsParameters(const std::vector<NotTaken>& values) {
  std::string said;
  for (const NotTaken& v : values) said += (said.empty() ? "" : ", ") + v.own;
  return (values.size() > 1 ? "its parameters " : "its parameter ") + said;
}

// What the run takes in place of the layers' values of a line: the parameters, but for a
// RUNOFF line's b3 and m3 what the discharge of ModeRunoff takes where it is not them: the
// regions' values of the Runoff file (3), the rates of the runoff grid in b3's place (1), or
// no discharge at all (the hydrology stores of 5, the user routine of -1, none linked in).
// The parameters b3 and m3 stay in the channel initiation.
std::string TakenInstead(const CommandContext& c, bool runoff, const std::vector<NotTaken>& values) {
  const std::string parameters = ItsParameters(values);
  if (!runoff) return parameters + " instead";
  const std::int32_t mode = c.parameters.i(pn::ModeRunoff);
  const std::string under = "under ModeRunoff " + std::to_string(mode) + " ";
  const std::string initiation = " in the channel initiation)";
  const auto none = [&](const std::string& why) {
    return under + "no discharge instead: " + why + " (" + parameters + " only" + initiation;
  };
  switch (mode < 0 ? mode : mode % 20) {
    case 3: {
      std::string names;
      for (const NotTaken& v : values) names += (names.empty() ? "" : " and ") + v.name;
      return under + "the " + names + " of its Runoff file's regions instead (" + parameters +
             " at the nodes no region of that file marks and" + initiation;
    }
    case 1: {
      std::vector<NotTaken> b3, others;
      for (const NotTaken& v : values) (v.parameter == pn::b3 ? b3 : others).push_back(v);
      if (b3.empty()) break;
      return under + "the runoff rates of its Runoff file as b3" +
             (others.empty() ? std::string() : " and " + ItsParameters(others)) + " instead (" + ItsParameters(b3) +
             initiation;
    }
    case 5:
      if (!support::ActiveBuildProfile().hydrologyRunoff) break;
      return none("the hydrology stores give the transport none");
    case -1:
      return none("no user runoff routine is linked in to give the transport one");
  }
  return parameters + " instead";
}

// Of the layers' material the run takes b1 alone; m1, n1, b3, m3, s0max and dZ stay the
// parameters' at every node. A line that gives the layers other values is said, not refused
// (stored studies hold such lines), naming what the run takes instead. A RELATIVE factor of 1
// leaves a value as it was and gives none. Values are compared in the units the file gives
// them, so that a value the file shares with its parameter is never said to differ.
void SayValuesNotTaken(const CommandContext& c, const ModelFileLine& line, const MaterialCommand& m, int mode,
                       const std::array<double, 3>& v, const std::array<double, 3>& next) {
  std::string given;
  std::vector<NotTaken> values;
  for (std::size_t n = 0; n < static_cast<std::size_t>(m.count); ++n) {
    const int parameter = m.parameters[n];
    if (m.slots[n] == slot::b1 || (mode == valuemode::Relative && v[n] == 1.0)) continue;
    const double scale = ParameterScaleOf(parameter);
    const double value = mode == valuemode::Absolute ? v[n] : next[n] * scale;
    const double own = c.parameters.r(parameter) * scale;
    if (SameAsParameter(value, own)) continue;
    const std::string name(rio::trim_right(ParameterLabel(parameter)));
    given += (values.empty() ? "" : ", ") + name + " = " + ValueText(value);
    values.push_back({parameter, name, name + " = " + ValueText(own)});
  }
  if (values.empty()) return;
  support::Message(4, AskedByLine(c.file, line) + " gives the layers " + given +
                          ": the run takes only b1 from the layers, and " +
                          TakenInstead(c, m.parameters[0] == pn::b3, values));
}

bool Material(CommandContext& c, ModelFileLine& line, int command) {
  const MaterialCommand& m = kMaterial[static_cast<std::size_t>(command - cmd::Erosion)];
  LayerRecord& d = c.s.DefaultLayer;
  const int mode = MatchValueMode(line.NextWord());
  if (mode == valuemode::Default) {
    for (int k = 0; k < m.count; ++k) d[m.slots[k]] = c.parameters.r(m.parameters[k]);
    return true;
  }
  if (mode != valuemode::Relative && mode != valuemode::Absolute) return false;
  std::array<double, 3> v{};
  const bool read = m.count == 3   ? c.Read(line.RestUpper(), v[0], v[1], v[2])
                    : m.count == 2 ? c.Read(line.RestUpper(), v[0], v[1])
                                   : c.Read(line.RestUpper(), v[0]);
  if (!read) return false;
  std::array<double, 3> next{};
  for (int k = 0; k < m.count; ++k) {
    const auto n = static_cast<std::size_t>(k);
    next[n] = mode == valuemode::Relative ? v[n] * d[m.slots[n]] : v[n] / ParameterScaleOf(m.parameters[n]);
    if (m.slots[n] == slot::b1 && next[n] < 0.0 && ActiveLayerProfile().refuseNegativeB1) return false;
  }
  SayValuesNotTaken(c, line, m, mode, v, next);
  for (int k = 0; k < m.count; ++k) d[m.slots[static_cast<std::size_t>(k)]] = next[static_cast<std::size_t>(k)];
  return true;
}

// A window that ends before it starts selects no node: the lines after it would do nothing.
std::string ReversedClip(long long i1, long long i2, long long j1, long long j2) {
  const bool alongI = i1 > i2;
  const std::string a = alongI ? "i" : "j";
  return "its window ends (" + a + "2 = " + std::to_string(alongI ? i2 : j2) + ") before it starts (" + a +
         "1 = " + std::to_string(alongI ? i1 : j1) + "), so it would select no node; the line reads i1 i2 j1 j2";
}

bool RegionClip(CommandContext& c, ModelFileLine& line) {
  long long i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  if (!c.Read(line.RestUpper(), i1, i2, j1, j2)) return false;
  if (i1 > i2 || j1 > j2) {
    c.why = ReversedClip(i1, i2, j1, j2);
    return false;
  }
  if (i1 < c.Z.lower(1) || i2 > c.Z.upper(1) || j1 < c.Z.lower(2) || j2 > c.Z.upper(2)) return false;
  c.s.MaskOn = true;
  FreshMask(c);
  for (long long j = j1; j <= j2; ++j)
    for (long long i = i1; i <= i2; ++i) c.s.mask(static_cast<int>(i), static_cast<int>(j)) = true;
  return true;
}

bool Detachment(CommandContext& c, ModelFileLine& line) {
  int status = 0;
  switch (MatchValueMode(line.NextWord())) {
    case valuemode::Relative:
    case valuemode::Absolute: {
      double v = 0.0;   // the value itself, neither multiplied nor scaled
      if (!c.Read(line.RestUpper(), v)) return false;
      LayerSetParameter(210, v, status);
      return true;
    }
    case valuemode::Default:
      LayerSetParameter(210, 1.0, status);
      return true;
    case valuemode::On:
      c.s.DetachmentOn = true;
      return true;
    default:
      return false;   // tracking cannot be switched off
  }
}

bool Tracer(CommandContext& c, ModelFileLine& line, int n) {
  if (n > c.s.NumberTracers) {
    c.why = "tracer " + std::to_string(n) + " is not modelled: LAYER NUMBER_TRACERS, before the TRACER lines, gives " +
            std::to_string(c.s.NumberTracers);
    return false;
  }
  double v = 0.0;
  if (!c.Read(line.RestUpper(), v)) return false;
  if (n <= kTracerSlots) c.s.DefaultLayer[slot::tracer1 + n - 1] = v;
  return true;
}

bool NumberTracers(CommandContext& c, ModelFileLine& line) {
  long long n = 0;
  if (!c.Read(line.RestUpper(), n)) return false;
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
  if (n > kTracerSlots) {
    c.why = "at most " + std::to_string(kTracerSlots) + " tracers are modelled";
    return false;
  }
  c.s.NumberTracers = static_cast<std::int32_t>(n);
  return true;
}

// A thickness read from the line; a negative one would build nothing or inverted layers.
bool ReadThickness(CommandContext& c, std::string_view rest, double& t, std::string* name = nullptr) {
  if (!(name ? c.Read(rest, t, *name) : c.Read(rest, t))) return false;
  if (t >= 0.0) return true;
  c.why = "its thickness, " + rio::free_real64_exact(t) + ", is negative: a layer is 0 or more thick";
  return false;
}

// The elevations of a DEM line's restart file, of the run's grid; a file that cannot be read
// or is of another size ends the run naming the line.
void ReadDem(CommandContext& c, const ModelFileLine& line, const std::string& name, support::RealHolder2D& e) {
  const std::string shown = rio::visible_name(rio::trim_right(name));
  const NodeCount grid{c.parameters.i(pn::Domain_X), c.parameters.i(pn::Domain_Y)};
  NodeCount size;
  {
    const support::EndLead lead =
        ReadingNamedFile(c.file, line, name, "Error opening DEM restart file ", "DEM restart file");
    size = readinZRXY(e, name, c.window, grid);
  }
  if (size != grid)
    RefuseLine(c.file, line,
               "its DEM restart file " + shown + " has " + std::to_string(size.nx) + " x " + std::to_string(size.ny) +
                   " nodes, not the model's grid (" + std::to_string(grid.nx) + " x " + std::to_string(grid.ny) +
                   "): a DEM file is a restart file of the run's grid");
}

std::span<const std::string_view> KnownCommands() {
  return {kLayerCommands.data(), static_cast<std::size_t>(ActiveLayerProfile().commandCount)};
}

// Acts on one LAYER line of a known command; false when the line cannot be carried out.
bool LayerCommand(CommandContext& c, ModelFileLine& line, int command) {
  const std::string_view rest = line.RestUpper();
  double t = 0.0;
  std::string name;
  switch (command) {
    case cmd::RegionMask:
      if (!c.Read(rest, name)) return false;
      c.s.MaskOn = true;
      FreshMask(c);
      {
        const support::EndLead lead = ReadingNamedFile(c.file, line, name, "Error opening region file ", "region file");
        int status = 0;
        ReadRegionFileNoCheck(name, c.s.mask, status, c.parameters.i(pn::Domain_X), c.parameters.i(pn::Domain_Y));
      }
      return true;
    case cmd::RegionActive: {
      int word = 0;
      support::MatchKeywordList(line.NextWord(), kActiveWords, word);
      if (word != 1 && word != 2) return false;
      c.s.MaskOn = word == 1;
      return true;
    }
    case cmd::Capping:
      if (!ReadThickness(c, rest, t)) return false;
      ApplyCapping(c.Z, t, c.window);
      return true;
    case cmd::Z:
      if (!c.Read(rest, t)) return false;
      ApplyZ(c.Z, t, c.window);
      return true;
    case cmd::Bilinear: {
      BilinearSurface b;
      if (!c.Read(rest, b.x1, b.x2, b.y1, b.y2, b.z11, b.z21, b.z12, b.z22)) return false;
      if (b.x1 == b.x2 || b.y1 == b.y2) return false;   // no surface through equal corners
      ApplyBilinear(c.Z, b, c.window);
      return true;
    }
    case cmd::BilinearClamped:   // reads nothing and does nothing
      c.read = ReadWholeLine(rest, std::span<const LineTarget>());
      return c.read == LineRead::Ok;
    case cmd::Dem: {
      if (!ReadThickness(c, rest, t, &name)) return false;
      support::RealHolder2D e;
      ReadDem(c, line, name, e);
      ApplyDem(c.Z, t, e, c.window);
      return true;
    }
    case cmd::Thickness: {
      if (!ReadThickness(c, rest, t)) return false;
      int status = 0;
      LayerSetParameter(1, t, status);
      return true;
    }
    case cmd::Detachment:
      return Detachment(c, line);
    case cmd::RegionClip:
      return RegionClip(c, line);
    case cmd::NumberTracers:
      return NumberTracers(c, line);
    default:
      break;
  }
  if (command >= cmd::Tracer1 && command <= cmd::Tracer5) return Tracer(c, line, command - cmd::Tracer1 + 1);
  return Material(c, line, command);
}

// A LAYER line is carried out as written or ends the run before any output.
void CarryOutLayerLine(CommandContext& c, const RegionModelFile& file, ModelFileLine& line) {
  int command = 0;
  const std::string word = line.NextWord();
  support::MatchKeywordList(word, KnownCommands(), command);
  if (command == 0) RefuseLine(file, line, KeywordRefusal(word, KnownCommands(), "LAYER command"));
  c.read = LineRead::Ok;
  c.why.clear();
  if (LayerCommand(c, line, command)) return;
  if (!c.why.empty()) RefuseLine(file, line, c.why);
  const std::string name(KnownCommands()[static_cast<std::size_t>(command - 1)]);
  if (c.read == LineRead::NonFinite) RefuseUnlessRead(file, line, c.read, {});
  if (c.read == LineRead::More) RefuseLine(file, line, "it holds more than its LAYER " + name + " command reads");
  RefuseLine(file, line, "a mode, value or name of its LAYER " + name + " command is missing, unreadable or out of range");
}

}  // namespace

void LayerModelFileReader(ParameterBlock& parameters, const grid::Grid<double>& Z, const grid::Window& window) {
  LayerModuleState& s = LayerState();
  int status = 0;
  LAYER_INITSIZE(window.i1, window.i2, window.j1, window.j2, parameters, 0.0, status);
  std::string& layersName = parameters.name(pn::Layers);
  const std::string& erosionName = parameters.name(pn::Erosion);
  if (parameters.i(pn::ModeErode) % 20 == 4 && rio::trim_right(layersName).empty() &&
      !rio::trim_right(erosionName).empty())
    layersName = erosionName;
  if (rio::trim_right(layersName).empty()) return;
  FillDefaultLayer(s, parameters);

  RegionModelFile file;
  const RegionModelFile::OpenResult opened = file.Open(layersName);
  if (opened == RegionModelFile::OpenResult::NotFound)
    EndOnMissingFile("Error opening LAYER model file " + file.Name(),
                     AskedByMode(parameters, pn::ModeErode, layersName == erosionName ? pn::Erosion : pn::Layers));
  support::Message(0, "-- Reading Layer Data");
  if (opened == RegionModelFile::OpenResult::BadHeader)
    support::Message(1, file.HeaderRefusal("Invalid header in LAYER Model File"));

  CommandContext context{file, s, parameters, Z, window};
  ModelFileLine line;
  while (file.Next(line)) {
    if (line.section == section::Erodibility)
      support::ConsoleWrite(rio::FreeRecord().text(ActiveLayerProfile().erodibilityNote).str());
    if (line.section == section::Layer) CarryOutLayerLine(context, file, line);
  }
  file.Close();
  s.mask.release();
  if (ActiveLayerProfile().initFlowAfterFile) Layer_InitFlowLayer(window.i1, window.i2, window.j1, window.j2, status);
  support::Message(0, "-- END of LAYER input");
}

}  // namespace landrix
