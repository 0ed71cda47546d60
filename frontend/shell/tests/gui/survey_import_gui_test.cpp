// quendo's survey import under the virtual X server, driven by synthetic clicks and keys: a
// drawing the extractor warned of (cut short, no EOF entity) ends the import with the
// warning in a box window, wrapped to fit the screen, before the gridded surface is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "file_window.h"
#include "quendo_process.h"
#include "x_display.h"

namespace shell::gui_testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCut =
    "  -- WARNING -- The drawing ends without its EOF entity: it may have been cut short";

class QuendoSurveyImport : public QuendoProcess {
 protected:
  void SetUp() override {
    Start("quendo-survey", [](const fs::path& f) {
      std::ofstream(f / "site.dxf") << "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n30\n3\n";
      // The extractor's part of the command file: its log holds what it warned of.
      std::ofstream(f / "extractcmd") << "#!/bin/sh\necho '" << kCut << "' > cadharvestError.log\n";
      fs::permissions(f / "extractcmd", fs::perms::owner_all);
    });
  }
  // The top-level window with the title, once drawn.
  ::Window Shown(const char* title) {
    ::Window w = 0;
    const Awaited a =
        AwaitTopLevel(x, title, title, [](const Image& i) { return i.width > 0 ? "" : "not drawn"; }, false, w);
    EXPECT_TRUE(a.ok) << a.message << "; console: " << Console();
    return a.ok ? w : 0;
  }
  // Keys go to the window under the pointer.
  void TypeAt(::Window w, int dx, int dy, std::initializer_list<const char*> keys) {
    int sx = 0, sy = 0;
    x.ScreenPosition(w, sx, sy);
    x.MovePointer(sx + dx, sy + dy);
    for (const char* key : keys) x.TypeKey(key);
  }
};

TEST_F(QuendoSurveyImport, TheExtractorsWarningIsSaidInABoxWindow) {
  const ::Window main = Shown("Quendo V2.04");
  ASSERT_NE(main, 0u);
  // Import TIN > "Import .DXF", the menu's first entry.
  ASSERT_EQ(ChooseFirstEntry(main, 1 + 71 + 35, 1 + 10, [&] { return x.FindTopLevel("Import dxf File") != 0; }), "");
  const ::Window files = Shown("Import dxf File");
  ASSERT_NE(files, 0u);
  const int fieldY = kFileListY + kFileListRows * kFileRowHeight + 10 + 11;
  TypeAt(files, 80 + 200, fieldY, {"s", "i", "t", "e", "period", "d", "x", "f", "Return"});
  // The area as it comes up (every side off), then a spacing of 10.
  const ::Window area = Shown("Select Area of Interest in dxf");
  ASSERT_NE(area, 0u);
  TypeAt(area, 3, 3, {"Return"});
  const ::Window spacing = Shown("Discretise Output Raw File");
  ASSERT_NE(spacing, 0u);
  TypeAt(spacing, 3, 3, {"1", "0", "Return"});

  const ::Window box = Shown("ZOLT Warning");
  ASSERT_NE(box, 0u) << "no box after the import";
  // The message is wider than a box may be: wrapped, the box fits a 1024-pixel screen whole,
  // centred on this one (1280 wide).
  const Image shown = x.Grab(box);
  int boxX = 0, boxY = 0;
  x.ScreenPosition(box, boxX, boxY);
  EXPECT_LE(shown.width, 640);
  EXPECT_GT(shown.height, 59) << "one line";
  EXPECT_EQ(boxX, (1280 - shown.width) / 2);
  const std::string said = " -- cadharvest warned (cadharvestError.log): The drawing ends without its EOF entity: it "
                           "may have been cut short. The gridded surface holds only what it read";
  EXPECT_TRUE(testkit::WaitUntil([&] { return Console().find(said) != std::string::npos; })) << Console();
  std::ifstream discrete(folder / "discretekb.input");
  std::string first;
  std::getline(discrete, first);
  EXPECT_TRUE(first.ends_with("site.raw")) << first;
}

}  // namespace
}  // namespace shell::gui_testing
