// The ".layers" table of every node's stack, and the debug dump of the module's state.
#include <algorithm>
#include <string>

#include "layer_state.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

// The header names at most five tracers. More tracers are still written as columns, with only a
// warning.
constexpr int kHeaderTracers = 5;
constexpr std::array<std::string_view, kHeaderTracers> kTracerNames = {"tracer_1", "tracer_2", "tracer_3", "tracer_4",
                                                                      "tracer_5"};

// One layer: a blank, then each value as E15.6 followed by a blank.
void LayerLine(std::string& out, const LayerRecord& r, bool detach, int nt) {
  // The record is reused for every layer, and the profile decides whether it starts with one
  // blank. The column order z, b1, detach and the tracers matches the names line of the header.
  out.assign(ActiveLayerProfile().layerLineBlank ? 1 : 0, ' ');
  const auto put = [&](double v) {
    // Each value is rounded to single precision before it is formatted.
    rio::put_E(out, static_cast<double>(static_cast<float>(v)), 15, 6);
    out.push_back(' ');
  };
  put(r[slot::z]);
  put(r[slot::b1]);
  if (detach) put(r[slot::detach]);
  for (int q = 0; q < nt; ++q) put(q < kTracerSlots ? r[slot::tracer1 + q] : 0.0);   // tracers 3..5 are not held
}

}  // namespace

// The name is changed in place: ".layers" is appended and the result is fixed to 80 characters, so
// the caller sees the output name.
void LayerOutputFile(std::string& name, const grid::Grid<double>& Z, const grid::Window& w,
                     const ParameterBlock& parameters) {
  const LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  // A negative tracer count becomes 0, and the count is 0 under a profile without tracers.
  const int nt = ActiveLayerProfile().tracers ? std::max<int>(s.NumberTracers, 0) : 0;
  if (nt > kHeaderTracers) support::MessageI(4, "Can only output headers for ", kHeaderTracers, " tracers");

  name = rio::fixed(std::string(rio::trim_right(name)) + ".layers", 80);
  const std::string path(rio::trim_right(name));
  rio::TextWriter out;
  if (!out.open_whole(path)) {
    support::WriteFailure(2, name + " cannot be opened");
    return;
  }
  const int headed = std::min(nt, kHeaderTracers);
  std::string record = "LANDRIX LAYERS";
  rio::put_A(record, " ", 1);
  rio::put_F(record, static_cast<double>(ActiveLayerProfile().version), 4, 2);
  out.line(record);
  out.line(rio::FreeRecord().i(w.i1).i(w.i2).i(w.j1).i(w.j2).str());
  out.line(rio::FreeRecord().d(parameters.r(pn::GridXY)).d(parameters.r(pn::East)).d(parameters.r(pn::North)).str());
  // The column count is 2, plus 1 with detachment, plus the named tracers. For example, detachment
  // with two tracers gives 5.
  out.line(rio::FreeRecord().i(headed + (s.DetachmentOn ? 3 : 2)).str());
  rio::FreeRecord names;
  names.text(s.DetachmentOn ? "z b1 detach" : "z b1");
  for (int q = 0; q < headed; ++q) names.text(" ").text(kTracerNames[static_cast<std::size_t>(q)]);
  out.line(names.str());

  // Nodes go row by row, with i varying fastest. Each node line holds i, j, the layer count and
  // the elevation, followed by its layer lines. A node outside the layer store has count 0, and
  // one outside Z has elevation 0.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const LayerStack* stack = s.Layers.contains(i, j) ? &s.Layers(i, j) : nullptr;
      const int count = stack ? LayerCount(*stack) : 0;
      out.line(rio::FreeRecord().i(i).i(j).i(count).d(Z.contains(i, j) ? Z(i, j) : 0.0).str());
      for (int L = 1; L <= count; ++L) {
        LayerLine(record, LayerAt(*stack, L), s.DetachmentOn, nt);
        out.line(record);
      }
    }
  // The success message is written only after the close succeeds.
  if (!out.close()) {
    support::WriteFailure(2, path + " cannot be written");
    return;
  }
  support::Message(0, "LAYER data file " + path + " output");
}

// A reference is returned so that callers can set the dump name in the state.
std::string& LayerDumpFile() { return LayerState().dumpFile; }

// The dump has three sections: elevations (only when Z is given), flow b1 and each stack's z and
// b1. The tag follows the "@" of the first line.
void LayerDump(int nx, int ny, const grid::Grid<double>* Z, std::optional<std::string_view> tag) {
  const LayerModuleState& s = LayerState();
  rio::TextWriter out;
  if (!out.open_fixed_name(s.dumpFile, true)) {   // a fixed name: never through a link
    support::WriteFailure(2, s.dumpFile + " cannot be opened");
    return;
  }
  rio::FreeRecord head;
  head.text("LayerDump @");
  if (tag) head.text(*tag);
  out.line(head.str());
  out.line(rio::FreeRecord().text("Elevations").str());
  if (Z)
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i)
        if (Z->contains(i, j)) out.line(rio::FreeRecord().i(i).i(j).d((*Z)(i, j)).str());
  out.line(rio::FreeRecord().text("Flow").str());
  // The flow and layer loops cover the layer store's bounds as StoreWindow returns them.
  const grid::Window w = StoreWindow(s, {s.Layers.lower(1), s.Layers.upper(1), s.Layers.lower(2), s.Layers.upper(2)});
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (s.Flow.contains(i, j))
        out.line(rio::FreeRecord().i(i).i(j).r(static_cast<float>(s.Flow(i, j)[slot::b1])).str());
  out.line(rio::FreeRecord().text("Layers").str());
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const LayerStack& stack = s.Layers(i, j);
      out.line(rio::FreeRecord().i(i).i(j).i(LayerCount(stack)).str());
      for (int L = 1; L <= LayerCount(stack); ++L) {
        const LayerRecord& r = LayerAt(stack, L);
        out.line(rio::FreeRecord().r(static_cast<float>(r[slot::z])).r(static_cast<float>(r[slot::b1])).str());
      }
    }
  // Only a failed close is reported. There is no success message for the dump.
  if (!out.close()) support::WriteFailure(2, s.dumpFile + " cannot be written");
}

}  // namespace landrix
