// A NaN or infinite value in a restart file is refused where it is read, by every reader
// of the grid file module: the file and the value are named and the run ends with status 1.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::Rst2Text;
using testing::Rst3Node;
using testing::Rst3Records;
using testing::TestGrids;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a case spoils: node (2,1)'s elevation or soil depth, or the header's TimeStep.
enum class Spoil { Elevation, SoilDepth, Header };

// A 2 x 1 grid with one fixed point, version 8 text or binary.
struct SpoiltFile {
  Spoil spoil;
  double bad;

  std::string Text(const std::string& version = "8.33") const {
    Rst2Text rst;
    rst.header = " LANDRIX " + version;
    rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
    rst.points = {{1, 1}};
    if (spoil == Spoil::Header) rst.params.r(pn::TimeStep) = bad;
    const std::string soil = spoil == Spoil::SoilDepth ? testing::Exact(bad) : "0.75";
    const std::string z = spoil == Spoil::Elevation ? testing::Exact(bad) : "102.0";
    rst.nodes = {" 0.01 0.5 1.0 101.0 10.0 3.0 0.25 0.75", " 0.02 0.5 1.0 " + z + " 20.0 3.0 0.25 " + soil};
    return rst.Text();
  }

  void Binary(const std::string& path) const {
    Rst3Records rec;
    rec.points = {{1, 1}};
    rec.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
    if (spoil == Spoil::Header) rec.params.r(pn::TimeStep) = bad;
    Rst3Node second{0.02, 0.5, 1.0, 102.0, 20, 3, 0.25, 0.75};
    if (spoil == Spoil::Elevation) second.z = bad;
    if (spoil == Spoil::SoilDepth) second.d = bad;
    rec.nodes = {Rst3Node{0.01, 0.5, 1.0, 101.0, 10, 3, 0.25, 0.75}, second};
    rec.Write(path);
  }

  std::string What() const {
    switch (spoil) {
      case Spoil::Elevation: return "Z of node (2,1)";
      case Spoil::SoilDepth: return "SoilDepth of node (2,1)";
      case Spoil::Header: return "Parameter 43 (TimeStep)";
    }
    return {};
  }
};

class NonFiniteRestart : public testing::RestartTest {
 protected:
  std::string Refusal(const std::string& path, const SpoiltFile& f) const {
    return "  -- Non-finite value (NaN or Infinity) in " + path + ": " + f.What();
  }
  FixedPoints fixed;
};

TEST_F(NonFiniteRestart, EveryReaderRefusesTheValueNamingFileAndNode) {
  struct Reader {
    const char* name;
    bool binary;
    bool nodes;          // reads node values (the header-only reader does not)
    bool soil;           // reads the eighth value of a node
    std::function<void(const std::string&)> read;
  };
  const Reader readers[] = {
      {"ReadRestart text", false, true, true,
       [&](const std::string& p) {
         TestGrids g(3, 2);
         Window w;
         ReadRestart(g.nodes(), p, fixed, false, false, w);
       }},
      {"ReadRestartInto text", false, true, true,
       [&](const std::string& p) {
         TestGrids g(3, 2);
         Window w;
         ReadRestartInto(g.nodes(), p, fixed, false, false, w, false);
       }},
      {"ReadRestart binary", true, true, true,
       [&](const std::string& p) {
         TestGrids g(3, 2);
         Window w;
         ReadRestart(g.nodes(), p, fixed, false, false, w);
       }},
      {"ReadRST2Header", false, false, false,
       [&](const std::string& p) {
         double version = 0.0;
         std::int32_t n = 0;
         ReadRST2Header(p, version, n);
       }},
      {"readinZRXY", false, true, true,
       [&](const std::string& p) {
         support::RealHolder2D h;
         readinZRXY(h, p, std::nullopt);
       }},
      {"readinZ", false, true, false,
       [&](const std::string& p) {
         ReadinZScalars s;
         Grid<double> z(3, 2);
         readinZ(s, z, p, fixed, false, false);
       }},
  };
  const SpoiltFile files[] = {{Spoil::Elevation, kNaN}, {Spoil::SoilDepth, kNaN}, {Spoil::Header, kInf},
                              {Spoil::Elevation, -kInf}};
  for (const Reader& r : readers)
    for (const SpoiltFile& f : files) {
      if (f.spoil != Spoil::Header && !r.nodes) continue;
      if (f.spoil == Spoil::SoilDepth && !r.soil) continue;
      const std::string path = Path(r.binary ? "bad.rst3" : "bad.rst2");
      if (r.binary)
        f.Binary(path);
      else
        testing::WriteFile(path, f.Text());
      SCOPED_TRACE(std::string(r.name) + ": " + f.What());
      console.clear();
      EXPECT_EQ(ExitOf([&] { r.read(path); }), 1);
      EXPECT_EQ(ErrorText(), Ended(Refusal(path, f))) << console;
    }
}

// Versions 7 and 6 have no soil depth; their elevations and reals are held to the same rule.
TEST_F(NonFiniteRestart, OlderTextVersionsAreHeldToTheSameRule) {
  for (const char* version : {"7.50", "6.50"}) {
    for (const SpoiltFile& f : {SpoiltFile{Spoil::Elevation, kNaN}, SpoiltFile{Spoil::Header, kInf}}) {
      SCOPED_TRACE(std::string(version) + ": " + f.What());
      Rst2Text rst;
      std::string text = f.Text(version);
      if (version[0] == '6') {
        // The version-6 layout: a count, 8 integers, 33 reals, no names, six values a node.
        rst.header = std::string(" LANDRIX ") + version;
        rst.layout = Rst2Text::Layout::V6;
        rst.nameLines = 0;
        rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
        if (f.spoil == Spoil::Header) rst.params.r(pn::TimeStep) = f.bad;
        rst.points = {{1, 1}};
        rst.nodes = {" 0.01 0.5 1.0 101.0 10.0 3.0",
                     std::string(" 0.02 0.5 1.0 ") + (f.spoil == Spoil::Elevation ? "NaN" : "102.0") + " 20.0 3.0"};
        text = rst.Text();
      }
      const std::string path = Path("old.rst2");
      testing::WriteFile(path, text);
      console.clear();
      TestGrids g(3, 2);
      Window w;
      EXPECT_EQ(ExitOf([&] { ReadRestart(g.nodes(), path, fixed, false, false, w); }), 1);
      EXPECT_EQ(ErrorText(), Ended(Refusal(path, f))) << console;
    }
  }
}

}  // namespace
}  // namespace landrix
