// Helpers of the statistics program's tests: the program run in-process or as the real
// executable, and restart files of one small grid written in every layout it reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_loop.h"
#include "dataset_input.h"
#include "kimbo_console.h"
#include "kimbo_state.h"
#include "program_end.h"
#include "recordio.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace kimbo::testing {

struct RunResult {
  int status = -1;
  std::string output;
};

// The real program in folder dir, answers on standard input.
inline RunResult RunProgram(const testkit::ScratchDir& dir, const std::string& answers) {
  const testkit::ProgramRun run = testkit::RunProgram(KIMBO_PROGRAM, dir, answers, "answers.txt");
  return RunResult{run.status, run.console};
}

// The program in this process with a captured console.
inline RunResult RunInProcess(const std::string& answers) {
  RunResult r;
  Console console(answers, &r.output);
  r.status = StatsMain(console);
  return r;
}

// The console text after each prompt " KIMBO >": one piece per command line read.
inline std::vector<std::string> Replies(const std::string& output) {
  const std::string prompt = " KIMBO >";
  std::vector<std::string> pieces;
  for (std::size_t p = output.find(prompt); p != std::string::npos;) {
    const std::size_t from = p + prompt.size();
    p = output.find(prompt, from);
    pieces.push_back(output.substr(from, p == std::string::npos ? std::string::npos : p - from));
  }
  return pieces;
}

// The error line of code 4 for a word.
inline std::string AmbiguousLine(const std::string& word) {
  return " ***ERROR*** " + rio::fixed("Ambiguous command", 30) + "  ?" + rio::fixed(word, 20) + "?\n";
}

// A state with a captured console, for driving single commands.
struct Session {
  std::string output;
  Console console{"", &output};
  KimboState s{console};

  // INPUT with the rest of a command line into the current dataset; the exit status
  // when the program ended, -1 when it went on.
  int Input(const std::string& arguments, Dataset* d = nullptr) {
    const std::string line = rio::fixed("INPUT " + arguments, kLineWidth);
    int pos = 7;
    bool done = false;
    try {
      InputCommand(s, line, pos, d ? *d : s.current, done);
    } catch (const ProgramEnd& e) {
      return e.status;
    }
    lastDone = done;
    return -1;
  }
  bool Has(const std::string& part) const { return output.find(part) != std::string::npos; }

  bool lastDone = false;
};

// One node record as text.
struct NodeText {
  std::string y, z, area;
  int direct = 5;
};

// A small grid written in each restart layout with the same node values.
struct GridText {
  int kx = 0, ky = 0;
  std::vector<NodeText> nodes;                // j outer, i inner
  std::vector<std::pair<int, int>> points;    // fixed-elevation points
};

struct Rst2Form {
  std::string version = "8.17";
  int nameLines = 10;
  int valuesPerNode = 8;
  bool pointsOnOneLine = false;
  std::string lineEnd = "\n";
};

inline std::string ParameterLines(const GridText& g, bool v6, const std::string& nl) {
  std::string t;
  if (v6) {
    t += "         0" + nl;
    t += "      1000         1" + rio::I(g.kx, 10) + rio::I(g.ky, 10) + "         0         0" + nl;
    t += "         0         0" + nl;
    for (int k = 0; k < 6; ++k) t += "  0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01  0.50000000E+01" + nl;
    t += "  0.10000000E+01  0.20000000E+01  0.30000000E+01" + nl;
    return t;
  }
  t += "      1000         1" + rio::I(g.kx, 10) + rio::I(g.ky, 10) + "         0         0" + nl;
  t += "         0         0         0         0         0         0" + nl;
  t += "         0         0         0         0         0         0" + nl;
  t += "         0         0" + nl;
  for (int k = 0; k < 10; ++k) t += "  0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01  0.50000000E+01" + nl;
  return t;
}

inline std::string PointLines(const GridText& g, bool oneLine, const std::string& nl) {
  // Appended piece by piece: g++ 12 warns falsely on " " + std::string temporaries here.
  std::string t(1, ' ');
  t.append(std::to_string(g.points.size())).append(nl);
  std::string all;
  for (const auto& [i, j] : g.points) {
    std::string& to = oneLine ? all : t;
    to.append(1, ' ').append(std::to_string(i)).append(1, ' ').append(std::to_string(j));
    if (!oneLine) t += nl;
  }
  if (oneLine && !all.empty()) t += all + nl;
  return t;
}

inline std::string Rst2Text(const GridText& g, const Rst2Form& f = {}) {
  const std::string& nl = f.lineEnd;
  const bool v6 = std::stod(f.version) <= 6.99;
  std::string t = " LANDRIX" + rio::fixed("", 13 - f.version.size()) + f.version + std::string(14, ' ') + nl;
  t += ParameterLines(g, v6, nl);
  if (!v6)
    for (int k = 0; k < f.nameLines; ++k) t += rio::fixed("model file name", 80) + nl;
  t += PointLines(g, f.pointsOnOneLine, nl);
  for (const NodeText& n : g.nodes) {
    t += " .1000E-01 0.5000 " + n.y + " " + n.z + " " + n.area + " " + std::to_string(n.direct);
    for (int k = 6; k < f.valuesPerNode; ++k) t += " 0.0000E+00";
    t += " " + nl;
  }
  return t;
}

// The older layout: no header line, version 6 parameters, the area as an integer.
inline std::string RstText(const GridText& g) {
  std::string t = ParameterLines(g, true, "\n") + PointLines(g, false, "\n");
  for (const NodeText& n : g.nodes)
    t += " 0.01 0.5 " + n.y + " " + n.z + " " + std::to_string(static_cast<int>(std::stod(n.area))) + " " +
         std::to_string(n.direct) + "\n";
  return t;
}

// The binary layout: 2-byte integers and single-precision reals.
inline void WriteRst3(const GridText& g, const std::string& path) {
  rio::BinaryRecordWriter w;
  ASSERT_TRUE(w.open(path));
  std::vector<std::uint8_t> r;
  auto emit = [&] {
    w.record(r);
    r.clear();
  };
  rio::put_i32le(r, 0);
  emit();
  for (const int v : {1000, 1, g.kx, g.ky, 0, 0}) rio::put_i16le(r, static_cast<std::int16_t>(v));
  emit();
  rio::put_i16le(r, 0);
  rio::put_i16le(r, 0);
  emit();
  for (int k = 0; k < 7; ++k) {
    for (int v = 0; v < (k < 6 ? 5 : 3); ++v) rio::put_f32le(r, 1.0f);
    emit();
  }
  rio::put_i32le(r, static_cast<std::int32_t>(g.points.size()));
  emit();
  for (const auto& [i, j] : g.points) {
    rio::put_i32le(r, i);
    rio::put_i32le(r, j);
  }
  emit();
  for (const NodeText& n : g.nodes) {
    for (const float v : {0.01f, 0.5f, std::stof(n.y), std::stof(n.z)}) rio::put_f32le(r, v);
    rio::put_i16le(r, static_cast<std::int16_t>(std::stof(n.area)));
    rio::put_i16le(r, static_cast<std::int16_t>(n.direct));
    emit();
  }
  ASSERT_TRUE(w.close());
}

}  // namespace kimbo::testing
