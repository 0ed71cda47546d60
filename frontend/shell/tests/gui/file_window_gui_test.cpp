// The quendo program's open-file dialog under the virtual X server: a window of its own,
// driven by synthetic clicks from the menu to the choice, never the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "file_window.h"
#include "quendo_process.h"
#include "x_display.h"

namespace shell::gui_testing {
namespace {

namespace fs = std::filesystem;

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Dark pixels in a row of the list: its text.
bool RowHasText(const Image& image, int row) {
  const int top = kFileListY + row * kFileRowHeight;
  for (int y = top + 2; y < top + kFileRowHeight - 2; ++y)
    for (int x = kFileListX + 2; x < kFileListX + 80; ++x)
      if (image.at(x, y).r < 60 && image.at(x, y).g < 60 && image.at(x, y).b < 60) return true;
  return false;
}

class QuendoFileWindow : public QuendoProcess {
 protected:
  void SetUp() override {
    Start("quendo-files", [](const fs::path& f) {
      fs::create_directories(f / "sub");
      std::ofstream(f / "b.txt") << "x\n";
    });
  }
  // The top-level window with the title, once it shows what shown() accepts.
  bool Shows(const char* title, ::Window& w, Image& image, const std::function<bool(const Image&)>& shown) {
    const Awaited a = AwaitTopLevel(x, title, title, [&](const Image& i) { return shown(i) ? "" : "other pixels"; },
                                    false, w);
    image = a.image;
    EXPECT_TRUE(a.ok) << a.message;
    return a.ok;
  }
  void ClickAt(::Window w, int dx, int dy) {
    int sx = 0, sy = 0;
    x.ScreenPosition(w, sx, sy);
    x.MovePointer(sx + dx, sy + dy);
    x.ClickLeft();
  }
};

TEST_F(QuendoFileWindow, ImportOpensTheDialogWindowAndAChoiceFromItReachesTheCheck) {
  ::Window main = 0;
  Image image;
  // The main window with its menu bar drawn: the bar's grey between the buttons' lighter grey.
  const Rgb mainBlue{0, 178, 255}, bar{102, 102, 102}, button{178, 178, 178};
  ASSERT_TRUE(Shows("Quendo V2.04", main, image, [&](const Image& i) {
    return i.width == 350 && i.at(200, 40) == mainBlue && i.at(71, 10) == bar && i.at(1 + 71 + 2, 3) == button;
  })) << "the main window was not drawn";

  // Import TIN > "Import .DXF", the menu's first entry.
  const std::string seen =
      ChooseFirstEntry(main, 1 + 71 + 35, 1 + 10, [&] { return x.FindTopLevel("Import dxf File") != 0; });
  ASSERT_EQ(seen, "") << "waited for the Import .DXF entry to open the file dialog";
  ::Window dialog = 0;
  // The dialog: "../" and "sub/" listed on white, "b.txt" not under the DXF filter, and the
  // name field drawn.
  const Rgb white{255, 255, 255};
  const int fieldY = kFileListY + kFileListRows * kFileRowHeight + 10 + 11;
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [&](const Image& i) {
    return i.width == kFileWindowWidth && Near(i.at(kFileListX + 200, kFileListY + 5), white) && RowHasText(i, 0) &&
           RowHasText(i, 1) && !RowHasText(i, 2) && Near(i.at(80 + 300, fieldY), white);
  })) << "no file dialog window with its list";
  fs::create_directories(SHELL_SCREENSHOT_DIR);
  EXPECT_TRUE(WritePpm(image, std::string(SHELL_SCREENSHOT_DIR) + "/file_window.ppm"));

  // "All files": the second filter option; then b.txt is the third row.
  const int filtersY = kFileListY + kFileListRows * kFileRowHeight + 10 + 40 + 12;
  ClickAt(dialog, 22, filtersY + 20 + 10);
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [](const Image& i) { return RowHasText(i, 2); }))
      << "the filter did not change the list";

  // A click selects the row; OK takes it.
  const Rgb selected{51, 89, 178};
  ClickAt(dialog, kFileListX + 40, kFileListY + 2 * kFileRowHeight + 9);
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [&](const Image& i) {
    return Near(i.at(kFileListX + 200, kFileListY + 2 * kFileRowHeight + 9), selected);
  })) << "the row was not selected";
  ClickAt(dialog, 400 + 45, filtersY + 13);

  // The extension is refused in the dialog, which stays open and says it on its message
  // line; Cancel then closes it, and no warning box was shown.
  const int messageY = filtersY - 12;
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [&](const Image& i) {
    for (int y = messageY - 10; y <= messageY; ++y)
      for (int dx = kFileListX; dx < kFileListX + 300; ++dx)
        if (i.at(dx, y).r < 60 && i.at(dx, y).g < 60 && i.at(dx, y).b < 60) return true;
    return false;
  })) << "the refusal was not said in the dialog";
  ClickAt(dialog, 400 + 45, filtersY + 36 + 13);
  EXPECT_TRUE(testkit::WaitUntil([&] { return x.FindTopLevel("Import dxf File") == 0; }))
      << "waited for the file dialog to close";
  EXPECT_EQ(x.FindTopLevel("ZOLT Warning"), 0u);

  // Nothing was asked on the console.
  const std::string console = Console();
  EXPECT_EQ(console.find("Folder:"), std::string::npos) << console;
}

// Dark pixels in the name field: its text.
bool FieldHasText(const Image& image) {
  const int top = kFileListY + kFileListRows * kFileRowHeight + 10;
  for (int y = top + 3; y < top + 19; ++y)
    for (int x = 80 + 4; x < 80 + 200; ++x)
      if (image.at(x, y).r < 60 && image.at(x, y).g < 60 && image.at(x, y).b < 60) return true;
  return false;
}

TEST_F(QuendoFileWindow, ANameTypedWithAccentsAndEditKeysIsFound) {
  fs::create_directories(folder / "caf\xC3\xA9");
  std::ofstream(folder / "caf\xC3\xA9" / "b.dxf") << "0\nEOF\n";
  ::Window main = 0;
  Image image;
  const Rgb mainBlue{0, 178, 255};
  ASSERT_TRUE(Shows("Quendo V2.04", main, image,
                    [&](const Image& i) { return i.width == 350 && i.at(200, 40) == mainBlue; }));
  // The dialog takes the menus off the menu bar while it is up, from within freeglut's menu
  // callback, and puts them back as it closes: freeglut allows both there.
  ASSERT_EQ(ChooseFirstEntry(main, 1 + 71 + 35, 1 + 10, [&] { return x.FindTopLevel("Import dxf File") != 0; }), "");
  ::Window dialog = 0;
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, [](const Image& i) { return RowHasText(i, 1); }));

  // The pointer over the name field: keys go to the window under it.
  const int fieldY = kFileListY + kFileListRows * kFileRowHeight + 10 + 11;
  int dx = 0, dy = 0;
  x.ScreenPosition(dialog, dx, dy);
  x.MovePointer(dx + 80 + 200, dy + fieldY);
  x.TypeKey("c");
  ASSERT_TRUE(Shows("Import dxf File", dialog, image, FieldHasText)) << "the typed key did not show";

  // "café/" enters the folder; then "b.dxfx", BackSpace, Home, Delete and "b" leave "b.dxf".
  for (const char* key : {"a", "f", "eacute", "slash", "Return", "b", "period", "d", "x", "f", "x", "BackSpace",
                          "Home", "Delete", "b", "Return"})
    x.TypeKey(key);
  ::Window area = 0;
  ASSERT_TRUE(Shows("Select Area of Interest in dxf", area, image, [](const Image& i) { return i.width > 0; }))
      << "the typed name did not reach the import's check; console: " << Console();
  const std::string console = Console();
  EXPECT_EQ(console.find("not taken"), std::string::npos) << console;
}

}  // namespace
}  // namespace shell::gui_testing
