/*
 * Writes the drawing as a DXF ENTITIES section made of pairs of lines, a group code and then a
 * value. WriteDxfHead opens SECTION and ENTITIES, WriteDxfBank turns one bank into a POLYLINE with
 * one VERTEX per point closed by SEQEND, and WriteDxfTail writes ENDSEC and EOF. WriteBankDxf
 * reads the finished thinned file back and calls these three in that order; it writes the tail
 * only when the reader reaches End.
 */
#include "bank_dxf.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "bank_files.h"
#include "wide_field.h"

namespace banksieve {
namespace {

// Every item is two lines: the group code in an integer field 3 wide, then the value.
void Item(rio::TextWriter& dxf, int code, std::string_view value) {
  dxf.line(rio::I(code, 3));
  dxf.line(value);
}

void IntItem(rio::TextWriter& dxf, int code, int value, int width) { Item(dxf, code, rio::I(value, width)); }

void RealItem(rio::TextWriter& dxf, int code, double value) {
  std::string field;
  PutWideF(field, value, 10, 2);
  Item(dxf, code, field);
}

}  // namespace

void WriteDxfHead(rio::TextWriter& dxf) {
  Item(dxf, 0, "SECTION");
  Item(dxf, 2, "ENTITIES");
}

void WriteDxfBank(rio::TextWriter& dxf, std::span<const BankPoint> points) {
  Item(dxf, 0, "POLYLINE");
  Item(dxf, 8, "COUNTOUR");
  Item(dxf, 6, "CONTINUOUS");
  IntItem(dxf, 62, 1, 1);
  // Group 66 set to 1 announces that VERTEX entities follow; flag 8 in group 70 marks a 3D
  // polyline, and flag 32 on each vertex marks a 3D polyline vertex.
  IntItem(dxf, 66, 1, 6);
  IntItem(dxf, 70, 8, 6);
  for (const BankPoint& p : points) {
    Item(dxf, 0, "VERTEX");
    Item(dxf, 8, "CONTINUOUS");
    IntItem(dxf, 62, 1, 1);
    RealItem(dxf, 10, p.x);
    RealItem(dxf, 20, p.y);
    RealItem(dxf, 30, p.z);
    IntItem(dxf, 70, 32, 6);
  }
  Item(dxf, 0, "SEQEND");
}

void WriteDxfTail(rio::TextWriter& dxf) {
  Item(dxf, 0, "ENDSEC");
  Item(dxf, 0, "EOF");
}

bool WriteBankDxf(const rio::TextWriter& thinned, rio::TextWriter& dxf, std::string& error) {
  // Read back where it is being written, but named as the user named it.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(thinned.written_name().c_str(), "rb"),
                                                            &std::fclose);
  if (!file) {
    error = "Cannot open " + thinned.name() + " to read it back";
    return false;
  }
  const auto source = rio::LineSource::from_file(file.get(), thinned.name());
  // No bank limit, because the thinned file may hold more groups than the input had banks.
  BankFileReader reader(*source, std::numeric_limits<int>::max());
  WriteDxfHead(dxf);
  ContourBank bank;
  for (;;) {
    switch (reader.ReadBank(bank)) {
      case BankFileReader::Next::Bank: WriteDxfBank(dxf, bank.points); continue;
      case BankFileReader::Next::End: WriteDxfTail(dxf); return true;
      case BankFileReader::Next::Failed: error = reader.error(); return false;
    }
  }
}

}  // namespace banksieve
