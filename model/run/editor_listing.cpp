// The block listing of the parameter editor.
#include <string>

#include "messages.h"
#include "parameter_editor.h"
#include "recordio.h"

namespace landrix {

namespace {

// "   nn: label     =" then the value in 16 columns, for parameters n and n + 1.
template <class PutValue>
std::string PairLine(int n, PutValue put) {
  std::string line;
  // Each line shows two parameters, n and n + 1, so the callers step n by 2: n = 1, 3, ..., 19
  // lists integer parameters 1 to 20 on ten lines.
  for (int m = n; m <= n + 1; ++m) {
    line += "   ";
    rio::put_I(line, m, 2);
    line += ": ";
    line += ParameterLabel(m);
    line += "=";
    put(line, m);
  }
  return line;
}

}  // namespace

void PrintParameterBlock(const ParameterBlock& p, const std::array<double, 50>& scale) {
  support::Message(0, " ");
  support::Message(0, " ");
  support::Message(0, " INTEGER Parameters");
  support::Message(0, " ------------------");
  for (int n = 1; n <= 19; n += 2)
    support::Message(0, PairLine(n, [&](std::string& out, int m) { rio::put_I(out, p.i(m), 16); }));

  support::Message(0, "");
  support::Message(0, " REAL Parameters");
  support::Message(0, " ---------------");
  for (int n = 21; n <= 69; n += 2)
    support::Message(0, PairLine(n, [&](std::string& out, int m) {
                       // Real parameters start at 21, so parameter m takes scale entry m - 21:
                       // pairs from 21 up to 69 reach parameter 70 and entry 49, the last of the
                       // 50. The value shown is the stored value times its scale.
                       rio::put_F(out, p.r(m) * scale[static_cast<std::size_t>(m - 21)], 16, 7);
                     }));

  support::Message(0, "");
  support::Message(0, " Model Filenames");
  support::Message(0, " ---------------");
  // File names are addressed by negative numbers: the k-th is printed as -k and read through
  // p.name(-k), while its label comes from FileNameLabel(k).
  for (int k = 1; k <= 10; ++k) {
    std::string line = " ";
    rio::put_I(line, -k, 3);
    line += ": ";
    line += FileNameLabel(k);
    line += ": ";
    line += rio::trim_right(p.name(-k));
    support::Message(0, line);
  }
  support::Message(0, " ----------------------");
}

}  // namespace landrix
