// The toolkit on freeglut under a virtual X server: what the server shows, synthetic
// mouse and keys, and windows closed by a window manager.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "dialog_toolkit.h"
#include "freeglut_backend.h"
#include "front_end_state.h"
#include "helvetica12.h"
#include "output_details.h"
#include "standard_dialogs.h"
#include "recordio.h"
#include "x_display.h"

namespace shell::gui_testing {
namespace {

// One backend for the whole process, because StartGlut initialises GLUT only once.
FreeglutBackend freeglut;
bool glut_started = false;

// GLUT is initialised once per process.
void StartGlut() {
  // Later calls return at once, so every test may call StartGlut in its SetUp.
  if (glut_started) return;
  glut_started = true;
  int argc = 1;
  char name[] = "shell_gui_tests";
  char* argv[] = {name, nullptr};
  // The backend is installed before Init, so toolkit calls made after this go to freeglut.
  UseBackend(freeglut);
  freeglut.Init(argc, argv);
  KeepLoadedLibraries();
}

// Records what the dialog procedure saw at its last call. A button of -2 means it was never
// called; it differs from the -1 that DialogButton gives once the dialog has closed.
struct Probe {
  int calls = 0;
  int button = -2;
  std::string field1;
};
Probe probe;

// The button and field are read from CurrentDialog during the callback. trim_right drops the
// field's trailing padding before comparing.
void Procedure() {
  ++probe.calls;
  probe.button = DialogButton(CurrentDialog());
  probe.field1 = std::string(rio::trim_right(GetFieldText(CurrentDialog(), 1)));
}

// The positions of the controls below, in dialog pixels. The OK button spans x 170 to 239, inside
// the 260-pixel width.
constexpr int kX = 100, kY = 100;             // the dialog on the screen
constexpr int kFieldX = 60, kFieldY = 10;     // field 1 in the dialog
constexpr int kOkX = 170, kCancelX = 90, kButtonY = 95, kButtonW = 70, kButtonH = 26;
constexpr int kOptionX = 60, kOption1Y = 45, kOption2Y = 65, kOptionH = 18;
const char* const kTitle = "Toolkit test";

class GuiDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGlut();
    ASSERT_TRUE(x.ok()) << "no X display: the gui tests run under xvfb-run";
    InitDialogTables();
    // Resetting the probe starts each test at zero calls.
    probe = Probe{};
    id = CreateDialog(kX, kY, 260, 130, kTitle);
    // Each Add call returns false on success. The field starts as "ab", and of radio group 1 only
    // option 1 starts selected. Button 1 cancels and button 2 confirms.
    ASSERT_FALSE(AddTextField(id, 1, "Name", kFieldX, kFieldY, 150, 22, "ab", 0, 0));
    ASSERT_FALSE(AddRadioGroup(id, 1, 1, "one", kOptionX, kOption1Y, 90, kOptionH, 1));
    ASSERT_FALSE(AddRadioGroup(id, 1, 2, "two", kOptionX, kOption2Y, 90, kOptionH, 0));
    ASSERT_FALSE(AddButton(id, 1, "Cancel", kCancelX, kButtonY, kButtonW, kButtonH, kActionCancel));
    ASSERT_FALSE(AddButton(id, 2, "OK", kOkX, kButtonY, kButtonW, kButtonH, kActionConfirm));
  }
  void TearDown() override {
    // Every dialog slot is closed, and events are pumped until the window has gone, so the next
    // test's FindTopLevel cannot find a stale window of the same title.
    for (int d = 1; d <= kMaxDialogs; ++d) CloseDialog(d);
    PumpUntil([this] { return x.FindTopLevel(kTitle) == 0; });
    KeepLoadedLibraries();
  }

  // The dialog as drawn when it opens: its face, the OK button's frame, the field with the
  // cursor after "ab", the first option selected.
  static std::string Drawn(const Image& image) {
    // The width is checked first, so the pixel checks below only read an image of the dialog's
    // size.
    if (image.width != 260) return "a window " + std::to_string(image.width) + " pixels wide";
    // (18 - 2) / 2 + 1 = 9 pixels into the option's square.
    const int centre = (kOptionH - 2) / 2 + 1;
    // Mismatches gives an empty string when every listed pixel has its colour, and otherwise names
    // what differs. An empty result ends the wait.
    return Mismatches(image, {{2, 2, {184, 184, 184}, "the dialog's face"},
                              {kOkX + 4, kButtonY + 13, {26, 26, 26}, "the OK button's frame"},
                              {kFieldX + 140, kFieldY + 5, {255, 255, 255}, "the field"},
                              {kFieldX + 19, kFieldY + 5, {255, 0, 0}, "the field's cursor"},
                              {kOptionX + centre, kOption1Y + centre, {0, 0, 0}, "the first option's dot"}});
  }

  // Opens the dialog and waits until the server shows what seen() accepts (by default, the
  // dialog as drawn); the image that showed it is kept in shown.
  ::Window OpenAndShow(const std::function<std::string(const Image&)>& seen = Drawn) {
    OpenDialog(id, Procedure);
    ::Window w = 0;
    // The last argument and w are passed through to AwaitTopLevel; w is given the window that was
    // found.
    shown = AwaitTopLevel(x, kTitle, "the dialog drawn", seen, true, w);
    EXPECT_TRUE(shown.ok) << shown.message;
    // 0 means the server never showed what seen accepts.
    return shown.ok ? w : 0;
  }
  // Screen position of a point of the dialog window.
  void Point(int dx, int dy) { x.MovePointer(kX + dx, kY + dy); }
  bool WindowGone() { return x.FindTopLevel(kTitle) == 0; }

  // Writes the image as a PPM under the screenshot folder and prints the path, so a failing run
  // leaves something to look at.
  static std::string Keep(const Image& image, const std::string& name) {
    std::filesystem::create_directories(SHELL_SCREENSHOT_DIR);
    const std::string path = std::string(SHELL_SCREENSHOT_DIR) + "/" + name + ".ppm";
    EXPECT_TRUE(WritePpm(image, path));
    std::printf("screenshot: %s\n", path.c_str());
    return path;
  }

  XDisplay x;
  int id = 0;
  Awaited shown;
};

// The recording backend's Helvetica12Width must agree with freeglut for every byte, so positions
// computed in the recording tests, such as centred labels, match what the server draws.
TEST(GuiGlyphs, TheRecordingWidthsAreFreegluts) {
  StartGlut();
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(Helvetica12Width(static_cast<unsigned char>(c)), freeglut.BitmapWidth(static_cast<unsigned char>(c)))
        << "character " << c;
}

TEST_F(GuiDialog, TheScreenShowsTheDialogAsDrawnAndMatchesItsReference) {
  const std::string reference = std::string(SHELL_REFERENCE_DIR) + "/dialog.ppm";
  // When SHELL_REFRESH_REFERENCES is set, no reference is read. The image that is shown is checked
  // as drawn and then written as the new reference.
  const bool refresh = std::getenv("SHELL_REFRESH_REFERENCES") != nullptr;
  const Image expected = refresh ? Image{} : ReadPpm(reference);
  ASSERT_TRUE(refresh || expected.width > 0) << "no reference image " << reference
                                             << " (tests/refresh_references.sh makes it)";
  // Every pixel is checked against the reference, so the wait is for every pixel.
  const ::Window w = OpenAndShow([&](const Image& image) {
    std::string seen = Drawn(image);
    // The reference comparison runs only once the key pixels match, and never in refresh mode.
    if (seen.empty() && !refresh) {
      const int differing = DifferingPixels(image, expected);
      if (differing > 0) seen = std::to_string(differing) + " pixels that differ from " + reference;
    }
    return seen;
  });
  ASSERT_NE(w, 0u);
  int sx = 0, sy = 0;
  x.ScreenPosition(w, sx, sy);
  // The window sits at the position given to CreateDialog, on the screen.
  EXPECT_EQ(sx, kX);
  EXPECT_EQ(sy, kY);
  const Image image = shown.image;
  Keep(image, "dialog");

  const Rgb grey184{184, 184, 184}, white{255, 255, 255}, red{255, 0, 0}, face{166, 166, 166}, frame{26, 26, 26};
  EXPECT_EQ(image.at(2, 2), grey184);
  EXPECT_EQ(image.at(250, 60), grey184);
  EXPECT_EQ(image.at(kFieldX + 140, kFieldY + 5), white);
  // The cursor column after "ab": 5 + 7 + 7 pixels into the field, top to bottom.
  const int cursor = kFieldX + 5 + 14;
  // The red cursor runs the field's whole 22-pixel height, and the columns on each side are not
  // red.
  for (int y = kFieldY; y < kFieldY + 22; ++y) EXPECT_EQ(image.at(cursor, y), red) << "row " << y;
  EXPECT_NE(image.at(cursor - 1, kFieldY + 3), red);
  EXPECT_NE(image.at(cursor + 1, kFieldY + 3), red);
  // The confirm button: face 166 with a frame 4 pixels in; the cancel button has none.
  EXPECT_EQ(image.at(kOkX + 6, kButtonY + 13), face);
  // The frame's side columns are 4 pixels in from each edge, at 174 and 235 on screen, across the
  // rows 4 pixels inside the button.
  for (int y = kButtonY + 4; y <= kButtonY + kButtonH - 5; ++y) {
    EXPECT_EQ(image.at(kOkX + 4, y), frame) << "row " << y;
    EXPECT_EQ(image.at(kOkX + kButtonW - 5, y), frame) << "row " << y;
  }
  // The top edge of the frame, at row kButtonY + 4.
  EXPECT_EQ(image.at(kOkX + 10, kButtonY + 4), frame);
  EXPECT_EQ(image.at(kCancelX + 4, kButtonY + 13), face);
  // The selected option shows its dot at the circle's centre; the other does not.
  const int centre = (kOptionH - 2) / 2 + 1;
  EXPECT_EQ(image.at(kOptionX + centre, kOption1Y + centre), (Rgb{0, 0, 0}));
  EXPECT_EQ(image.at(kOptionX + centre, kOption2Y + centre), white);

  // In refresh mode the test stops after writing the reference, so it is not compared against
  // itself.
  if (refresh) {
    ASSERT_TRUE(WritePpm(image, reference));
    return;
  }
  EXPECT_EQ(DifferingPixels(image, expected), 0) << "the screenshot differs from " << reference;
}

TEST_F(GuiDialog, TypedKeysAndReturnReachTheProcedureAfterTheWindowsGo) {
  OpenAndShow();
  // Clicking to the right of the text puts the cursor at its end. Then "x", "y", BackSpace and "z"
  // leave "abxz".
  Point(kFieldX + 120, kFieldY + 10);   // right of the text: the cursor goes after it
  x.ClickLeft();
  for (const char* key : {"x", "y", "BackSpace", "z"}) x.TypeKey(key);
  ASSERT_TRUE(PumpUntil([this] { return rio::trim_right(GetFieldText(id, 1)) == "abxz"; }))
      << '"' << rio::trim_right(GetFieldText(id, 1)) << '"';
  // Return acts as the confirm button: the procedure sees button 2 and the edited text.
  x.TypeKey("Return");
  ASSERT_TRUE(PumpUntil([] { return probe.calls == 1; }))
      << "waited for one call of the dialog's procedure; saw " << probe.calls;
  EXPECT_EQ(probe.button, 2);
  EXPECT_EQ(probe.field1, "abxz");
  // Once the procedure has run, the dialog is closed and DialogButton gives -1.
  EXPECT_EQ(DialogButton(id), -1);
  EXPECT_TRUE(PumpUntil([this] { return WindowGone(); })) << "waited for the dialog's window to close";
}

TEST_F(GuiDialog, ARadioClickSelectsAndTheCancelButtonEndsWithoutCommitting) {
  const ::Window w = OpenAndShow();
  // Clicking on the second option's label selects it and clears the first option, without calling
  // the procedure.
  Point(kOptionX + 30, kOption2Y + 8);
  x.ClickLeft();
  const int centre = (kOptionH - 2) / 2 + 1;
  const Awaited selected = AwaitWindow(x, w, "the second option selected", [&](const Image& image) {
    return Mismatches(image, {{kOptionX + centre, kOption2Y + centre, {0, 0, 0}, "the second option's dot"},
                              {kOptionX + centre, kOption1Y + centre, {255, 255, 255}, "the first option's dot"}});
  }, true);
  ASSERT_TRUE(selected.ok) << selected.message;
  EXPECT_EQ(GetRadioState(id, 1, 2), 1);
  EXPECT_EQ(GetRadioState(id, 1, 1), 0);
  EXPECT_EQ(probe.calls, 0);

  Point(kFieldX + 120, kFieldY + 10);
  // Keys go to the window under the pointer, so moving the pointer over the field is enough to
  // type into it without a click.
  x.TypeKey("q");
  ASSERT_TRUE(PumpUntil([this] { return rio::trim_right(GetFieldText(id, 1)) == "abq"; }))
      << "waited for the field to read \"abq\"; saw \"" << rio::trim_right(GetFieldText(id, 1)) << '"';
  Point(kCancelX + 20, kButtonY + 10);
  x.ClickLeft();
  ASSERT_TRUE(PumpUntil([] { return probe.calls == 1; }))
      << "waited for one call of the dialog's procedure; saw " << probe.calls;
  EXPECT_EQ(probe.button, 1);
  // Cancel leaves the committed text at the preset "ab"; the "q" typed is not committed.
  EXPECT_EQ(rio::trim_right(View(Dialog(id).field(1).committed)), "ab");
}

TEST_F(GuiDialog, ClosedByTheWindowManagerItActsAsEscapeAndOpensAgain) {
  const ::Window w = OpenAndShow();
  Point(kFieldX + 120, kFieldY + 10);
  x.TypeKey("q");
  ASSERT_TRUE(PumpUntil([this] { return rio::trim_right(GetFieldText(id, 1)) == "abq"; }))
      << "waited for the field to read \"abq\"; saw \"" << rio::trim_right(GetFieldText(id, 1)) << '"';
  // A delete-window message from the window manager is handled like Escape: the procedure sees
  // button 1.
  x.SendDeleteWindow(w);
  ASSERT_TRUE(PumpUntil([] { return probe.calls == 1; }))
      << "waited for one call of the dialog's procedure; saw " << probe.calls;
  EXPECT_EQ(probe.button, 1);
  // The procedure sees "ab", the committed text, not the "abq" that was on screen.
  EXPECT_EQ(probe.field1, "ab");
  // Both the dialog and its field record that their windows are gone.
  EXPECT_EQ(Dialog(id).window, kNoWindow);
  EXPECT_EQ(Dialog(id).field(1).window, kFieldClosed);
  EXPECT_TRUE(PumpUntil([this] { return WindowGone(); })) << "waited for the dialog's window to close";

  // The same dialog id opens again after being closed by the window manager.
  EXPECT_NE(OpenAndShow(), 0u);
  EXPECT_TRUE(Dialog(id).open());
}

// The output details dialog on the screen: "300.0" and "2.0" typed and confirmed with Return
// are each refused in a box naming the field while the dialog stays open with the text; the
// whole numbers are then taken and the output times follow.
TEST(GuiOutputDetails, TextThatIsNoWholeNumberIsRefusedInABoxAndTheDialogStaysOpen) {
  StartGlut();
  XDisplay x;
  ASSERT_TRUE(x.ok()) << "no X display: the gui tests run under xvfb-run";
  InitDialogTables();
  // Front-end, warning-box and output-details state are all reset, since this test has no fixture
  // to start it clean.
  FrontEnd().Reset();
  WarningBoxes() = {};
  OutputDetails().Reset();
  OutputDetails().presetName = "out";   // the name field's preset
  const char* const details = "Landrix Output File Details";
  // Any drawn image is accepted; the test only needs the window to exist before typing.
  const auto drawn = [](const Image& image) { return image.width > 0 ? "" : "not drawn"; };
  // Keys go to the window under the pointer, and edit the dialog's focus field.
  const auto typeInto = [&](const char* title, std::initializer_list<const char*> keys) {
    ::Window w = 0;
    const Awaited shown = AwaitTopLevel(x, title, title, drawn, true, w);
    EXPECT_TRUE(shown.ok) << shown.message;
    int sx = 0, sy = 0;
    x.ScreenPosition(w, sx, sy);
    // Three pixels inside the window's corner, so keys go to that window.
    x.MovePointer(sx + 3, sy + 3);
    for (const char* key : keys) x.TypeKey(key);
  };
  // Waits for the box and checks its message and that the details dialog is still open. Then
  // Return under the pointer dismisses the box, and the wait goes on until both the box id and its
  // window are gone.
  const auto boxSays = [&](const std::string& message) {
    EXPECT_TRUE(PumpUntil([] { return WarningBoxes().warningBoxId != 0; })) << "waited for the box: " << message;
    EXPECT_EQ(WarningBoxes().message, message);
    const int d = OutputDetails().detailsDialogId;
    EXPECT_TRUE(Dialog(d).open()) << "the dialog stays open";
    typeInto("ZOLT Warning", {"Return"});
    EXPECT_TRUE(PumpUntil([&] { return WarningBoxes().warningBoxId == 0 && x.FindTopLevel("ZOLT Warning") == 0; }));
  };
  const auto field = [](int f) { return std::string(rio::trim_right(GetFieldText(OutputDetails().detailsDialogId, f))); };

  OutputFileDetailsDialog();
  // Types "300.0" in field 1, Tab moves focus to field 2, types "2.0" there, and Return confirms.
  typeInto(details, {"3", "0", "0", "period", "0", "Tab", "2", "period", "0", "Return"});
  boxSays("Landrix Output File Details: Start Time: not a whole number");
  EXPECT_EQ(field(1), "300.0");
  EXPECT_EQ(field(2), "2.0");
  // With a refusal, neither value is stored.
  EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}), (std::array{0, 0}));

  // Focus is back on field 1 after the box, so the two BackSpaces turn "300.0" into "300". The
  // next refusal is then for field 2.
  typeInto(details, {"BackSpace", "BackSpace", "Return"});
  boxSays("Landrix Output File Details: Number of Outputs: not a whole number");
  EXPECT_EQ(field(1), "300");

  // Tab moves to field 2, which then reads "2"; both values are whole numbers and are taken.
  typeInto(details, {"Tab", "BackSpace", "BackSpace", "Return"});
  ASSERT_TRUE(PumpUntil([] { return OutputDetails().timesDialogId != 0 && Dialog(OutputDetails().timesDialogId).open(); }))
      << "waited for the output times";
  EXPECT_EQ(WarningBoxes().warningBoxId, 0);
  EXPECT_EQ((std::array{OutputDetails().outputStartTime, OutputDetails().outputTimeCount}), (std::array{300, 2}));
  EXPECT_TRUE(PumpUntil([&] { return x.FindTopLevel(details) == 0; })) << "waited for the details dialog to close";
  // Escape closes the output times dialog, and no dialog is left counted as open.
  typeInto("Restart Output Times", {"Escape"});
  EXPECT_TRUE(PumpUntil([&] { return x.FindTopLevel("Restart Output Times") == 0; }));
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  KeepLoadedLibraries();
}

TEST(GuiMainWindow, ClosedByTheWindowManagerItEndsTheProgramWithStatus0) {
  // The threadsafe style runs the statement in a fresh child process, so the test can see the
  // child's exit code.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the child, exit 4 means the window never became viewable. PumpUntil with a condition that
  // never holds keeps pumping, so reaching exit 3 means MainWindowClosed did not end the program.
  // Only exit 0 from the close callback passes.
  EXPECT_EXIT(
      {
        StartGlut();
        XDisplay x;
        freeglut.InitWindowSize(200, 50);
        freeglut.InitWindowPosition(50, 50);
        freeglut.CreateWindow("Main window test");
        freeglut.CloseFunc(MainWindowClosed);
        freeglut.DisplayFunc([] {});
        ::Window w = 0;
        if (!PumpUntil([&] { return (w = x.FindTopLevel("Main window test")) != 0 && x.Viewable(w); })) std::exit(4);
        KeepLoadedLibraries();
        x.SendDeleteWindow(w);
        PumpUntil([] { return false; });
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shell::gui_testing
