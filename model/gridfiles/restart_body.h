// Internal to the restart readers: the body readers shared by ReadRestart and
// ReadRestartInto, and the steps that open a file and read its header.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model_parameters.h"
#include "model_state.h"
#include "recordio.h"
#include "restart_read.h"

namespace landrix {

enum class RestartKind { Text, Binary, Unsupported };
// By the last five characters of the trimmed name: ".rst2"/".RST2", ".rst3"/".RST3".
RestartKind RestartKindOf(std::string_view name);
// The last (up to) five characters of the trimmed name.
std::string_view NameEnding(std::string_view name);

enum class Family { V6, V7, V8 };
Family FamilyOf(double version);

// What a body reads into and how it reports.
struct RestartBody {
  double version = 0.0;
  ParameterBlock& params;        // the file's parameter records go here
  FixedPoints& fixed;
  bool storePoints = true;       // false: read past the file's fixed points
  const NodeGrids& grids;
  bool reverseX = false;
  bool reverseY = false;
  bool intoMessages = false;     // ReadRestartInto's texts for an end of file among the points
  rio::KeptInput* kept = nullptr;   // where the header reader kept a text file that is a pipe
};

void ReadRST2V8(rio::ListReader& in, const RestartBody& body);
void ReadRST2V7(rio::ListReader& in, const RestartBody& body);
void ReadRST2V6(rio::ListReader& in, const RestartBody& body);
void ReadRST3V8(rio::BinaryRecordReader& in, const RestartBody& body);
void ReadRST3V7(rio::BinaryRecordReader& in, const RestartBody& body);
void ReadRST3V6(rio::BinaryRecordReader& in, const RestartBody& body);

// The header line of a text file: product word LANDRIX and the version. A bad header
// prints its message and ends the run when IOStop is 1; false when the caller carries on.
bool ReadTextHeader(rio::LineSource& src, double& version);

// The version from the header records of an RST3 file (6.33 when it has none).
double ReadRST3Header(rio::BinaryRecordReader& in);

// Opens the file, reads its header and runs the body of its version. nullopt after a
// bad text header that IOStop lets the caller survive.
std::optional<double> ReadRestartFile(std::string_view name, RestartBody& body);

// "FATAL ERROR <name, 40 characters> is not a supported restart file", then the end.
[[noreturn]] void UnsupportedRestartName(std::string_view name);
std::string UnsupportedRestartText(std::string_view name);

// The size line and the end of the run when the file's grid exceeds the caller's.
void CheckRestartSize(std::string_view message, int nx, int ny, int dimX, int dimY);

// "  -- LANDRIX Input File Version" and the version as F10.2.
void WriteVersionLine(double version);

// A message text followed by numbers in free form.
std::string Composed(std::string_view text, long a);
std::string Composed(std::string_view text, long a, long b);

// One free-form read of parameters first..first+count-1 (numbers 1-20 integers, 21-70 reals).
rio::Status ReadParameterRun(rio::ListReader& in, ParameterBlock& p, int first, int count);

// A NaN or infinite value is refused where it is read: these give the console line that
// names the file and the value, or nothing when every value is finite. Node values come in
// the order of a node record (s0, RanField, Y, Z, Area, Direct, cDepth, SoilDepth; a reader
// that takes fewer passes the first ones).
std::optional<std::string> NonFiniteParameters(std::string_view file, const ParameterBlock& p, int first, int count);
std::optional<std::string> NonFiniteNode(std::string_view file, std::span<const double> values, int i, int j);
// True when there is no refusal; otherwise it goes to IOError and the reader stops when
// IOError returns.
bool NothingRefused(const std::optional<std::string>& refusal);

// Whether a fixed point (indices taken by their absolute value) lies in 1..kx, 1..ky.
bool PointInGrid(long i, long j, int kx, int ky);
// Truncation toward zero of a node's direction value; false when no 32-bit integer holds it.
bool TruncateDirection(double v, std::int32_t& out);

}  // namespace landrix
