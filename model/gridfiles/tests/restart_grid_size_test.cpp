// The quiet look at a restart file's grid size: both formats and every layout, nothing said
// and the parameter block left as it was.
#include <gtest/gtest.h>

#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::Rst2Text;
using testing::Rst3Records;
using testkit::WriteFile;

class RestartGridSizeTest : public testing::RestartTest {
 protected:
  // The size read from the file, which must leave ModelParameters and the console alone.
  RestartGridSize Look(const std::string& name) {
    const ParameterBlock before = ModelParameters();
    console.clear();
    const RestartGridSize size = ReadRestartGridSize(name);
    EXPECT_EQ(ModelParameters(), before);
    EXPECT_EQ(console, "");
    return size;
  }
};

TEST_F(RestartGridSizeTest, EveryLayoutGivesItsSize) {
  Rst2Text v8;
  v8.params = Rst2Text::Sized(DefaultParameters(), 12, 7);
  v8.Write(Path("a.rst2"));
  Rst2Text v6 = v8;
  v6.header = " LANDRIX 6.33";
  v6.layout = Rst2Text::Layout::V6;
  v6.Write(Path("b.RST2"));
  Rst3Records binary;
  binary.params = Rst2Text::Sized(DefaultParameters(), 9, 30);
  binary.Write(Path("c.rst3"));
  Rst3Records unmarked = binary;
  unmarked.word.reset();
  unmarked.v6Layout = true;
  unmarked.Write(Path("d.rst3"));
  const std::pair<const char*, std::pair<int, int>> cases[] = {
      {"a.rst2", {12, 7}}, {"b.RST2", {12, 7}}, {"c.rst3", {9, 30}}, {"d.rst3", {9, 30}}};
  for (const auto& [name, size] : cases) {
    const RestartGridSize s = Look(Path(name));
    EXPECT_EQ(s.failure, "") << name;
    EXPECT_EQ(std::make_pair(s.kx, s.ky), size) << name;
  }
}

TEST_F(RestartGridSizeTest, AFileWithoutAWholeHeaderSaysWhy) {
  WriteFile(Path("cut.rst2"), " LANDRIX 8.33\n 1 2 3\n");
  WriteFile(Path("text.rst2"), "elevations\n");
  Rst3Records cut;
  cut.dropLastRecords = 25;   // the three header records only
  cut.Write(Path("cut.rst3"));
  const std::pair<const char*, const char*> cases[] = {
      {"cut.rst2", "its parameter block cannot be read"},
      {"text.rst2", "its first line is not a LANDRIX header with a version"},
      {"cut.rst3", "its parameter block cannot be read"},
      {"none.rst2", "it cannot be opened"},
      {"run.txt", "its name ends in neither .rst2 nor .rst3"}};
  for (const auto& [name, failure] : cases) EXPECT_EQ(Look(Path(name)).failure, failure) << name;
}

}  // namespace
}  // namespace landrix
