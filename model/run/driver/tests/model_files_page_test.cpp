// docs/model-files.md against the model's own word lists: every section of the shared model
// file layout has its row, and every value mode is named, so the page cannot drift.
#include <gtest/gtest.h>

#include <string>

#include "region_model_file.h"
#include "scratch_dir.h"

namespace landrix {
namespace {

TEST(ModelFilesPage, EverySectionAndModeOfTheModelIsOnThePage) {
  const std::string page = testkit::ReadFile(MODEL_FILES_PAGE);
  for (const std::string_view section : kModelFileSections)
    EXPECT_NE(page.find("\n| `" + std::string(section) + "` | "), std::string::npos) << section;
  for (const std::string_view mode : kValueModes)
    EXPECT_NE(page.find("`" + std::string(mode) + "`"), std::string::npos) << mode;
}

}  // namespace
}  // namespace landrix
