// The link reports of LINKS STRAHLER, TOPOLOGICAL and INTERIOR/EXTERIOR.
#include <array>
#include <string>

#include "class_stats.h"
#include "fitted_fields.h"
#include "link_analysis.h"
#include "link_tables.h"
#include "network_walks.h"
#include "recordio.h"

namespace kimbo {
namespace {

// One column of a link table into values, the link classes into classes.
void Column(const std::vector<LinkRecord>& links, float LinkRecord::*field, std::vector<float>& values,
            std::vector<std::int32_t>& classes) {
  // Both outputs are cleared first, so the shared work vectors hold only this column, with
  // values[k] and classes[k] paired by link index.
  values.clear();
  classes.clear();
  for (const LinkRecord& link : links) {
    values.push_back(link.*field);
    classes.push_back(link.linkClass);
  }
}

// The title line and the arithmetic statistics of one column over the links of class c.
void ColumnStats(KimboState& s, const Dataset& d, const std::vector<LinkRecord>& links, float LinkRecord::*field,
                 const std::string& title, std::int32_t c) {
  // Works in the shared s.stats vectors, so each call overwrites the column the previous one left
  // there; c is passed through so the statistics cover only links of that class.
  NetworkStatsState& w = s.stats;
  Column(links, field, w.values, w.classes);
  s.out.report(title);
  PrintClassStats(s.out, w.values, w.classes, d.SourceCount(), false, c);
}

void Banner(KimboState& s, std::string_view text) { s.out.banner(rio::FreeRecord().text(text).str()); }

const std::string kIndent10(10, ' ');

}  // namespace

void LinkStrahler(KimboState& s, const Dataset& d) {
  Banner(s, " -- Strahler stream link analysis");
  std::vector<LinkRecord>& links = s.stats.links.strahler;
  // The links are classed by value from StrahlerOrder; the loop then reports orders 1 through
  // MaxStrahlerOrder, so with a MaxStrahlerOrder of 0 only the banner prints.
  BuildLinks(s.console, links, d, s.Magnitude, s.StrahlerOrder, kClassValue);
  for (int w = 1; w <= s.MaxStrahlerOrder; ++w) {
    s.out.report("");
    s.out.report(kIndent10 + " Link statistics for Strahler order = " + FittedI(w, 5));
    ColumnStats(s, d, links, &LinkRecord::length, kIndent10 + "    Topological Link Lengths", w);
    ColumnStats(s, d, links, &LinkRecord::slope, kIndent10 + "    Topological Link Slopes", w);
    // Length, slope and drop are each a separate pass over the same link table, one titled block
    // per column.
    ColumnStats(s, d, links, &LinkRecord::drop, kIndent10 + "    Topological Link Drops", w);
  }
}

void LinkTopological(KimboState& s, const Dataset& d) {
  // Indexed by class − 1: class 1 prints " S" and class 7 prints "TL", so the loop below covers
  // exactly these seven classes.
  static constexpr std::array<const char*, 7> kLabels = {" S", "TS", " B", "TB", " T", "CL", "TL"};
  Banner(s, " -- Link analysis on topological classification");
  std::vector<LinkRecord>& links = s.stats.links.topological;
  BuildLinks(s.console, links, d, s.Magnitude, s.StrahlerOrder, kClassTopological);
  for (int c = 1; c <= 7; ++c) {
    s.out.report("");
    s.out.report(kIndent10 + " Link statistics for Topological Classification = " +
                 kLabels[static_cast<std::size_t>(c - 1)]);
    ColumnStats(s, d, links, &LinkRecord::length, kIndent10 + "    Topological Link Lengths", c);
  }
}

void LinkInteriorExterior(KimboState& s, const Dataset& d) {
  static constexpr std::array<const char*, 2> kLabels = {"Exterior", "Interior"};
  Banner(s, " -- Link analysis on Interior/Exterior");
  LinkTables& t = s.stats.links;
  // Fills linkAreas in step with the link records, so areas[k] belongs to interiorExterior[k].
  BuildLinksWithArea(s.console, t.interiorExterior, t.linkAreas, d, s.Magnitude, s.StrahlerOrder,
                     kClassExteriorInterior);
  const std::string indent15(15, ' ');
  for (int c = 1; c <= 2; ++c) {
    s.out.report("");
    // Class 1 is labelled Exterior and class 2 Interior.
    s.out.report(std::string(5, ' ') + " Link statistics for Classification = " + kLabels[static_cast<std::size_t>(c - 1)]);
    ColumnStats(s, d, t.interiorExterior, &LinkRecord::length, indent15 + "    Topological Link Lengths", c);
    s.out.report(indent15 + "    Topological Link Areas");
    // Reuses s.stats.classes, which the ColumnStats call just above filled from interiorExterior
    // in link order; that pairing is what matches each link area to its class, and s.stats.values
    // serves as work storage.
    PrintLinkClassStats(s.out, t.linkAreas, s.stats.classes, d.SourceCount(), false, c, s.stats.values);
  }
}

}  // namespace kimbo
