/*
 * Checks MultiSelectFileDialog against a FakeChooser. It covers the request the dialog sends, how
 * the folder gains its separator, the cut to a hundred names, and what a cancel or a refusal hands
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_chooser.h"
#include "file_pick.h"
#include "multi_select_dialog.h"

namespace {

using filepick::MultiSelectFileDialog;
using filepick_test::Confirmed;
using filepick_test::FakeChooser;

TEST(MultiSelectDialog, AsksForSeveralExistingFilesWithTheSixFilters) {
  FakeChooser chooser(Confirmed("/runs", {"a-100.rst2"}));
  MultiSelectFileDialog(filepick::ResultFileFilters(), chooser);
  const auto& r = chooser.request();
  EXPECT_TRUE(r.multiSelect);
  EXPECT_TRUE(r.mustExist);
  // The dialog sets no title, so the request keeps an empty one.
  EXPECT_EQ(r.title, "");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"All Files", "*.*"},   {"RST2 Files", "*.rst2"}, {"Hypsometric Files", "*.hyp"},
      {"CAD Files", "*.cad"}, {"CAD1 Files", "*.cad1"}, {"Width Files", "*.wth"}};
  ASSERT_EQ(r.filters.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(r.filters[k].name, expected[k].first);
    EXPECT_EQ(r.filters[k].pattern, expected[k].second);
  }
}

TEST(MultiSelectDialog, DirectoryEndsInOneSeparator) {
  const std::string longFolder = "/" + std::string(200, 'd');
  const std::string longName(150, 'n');
  struct Case {
    std::string folder, directory;
  };
  // "/runs" gains one separator, "/" keeps its own, and a 201-character folder is kept whole.
  for (const Case& c : {Case{"/runs", "/runs/"}, Case{"/", "/"}, Case{longFolder, longFolder + "/"}}) {
    FakeChooser chooser(Confirmed(c.folder, {longName, "b"}));
    // Empty filters are enough here, because only the folder and the names are checked.
    const auto result = MultiSelectFileDialog({}, chooser);
    EXPECT_TRUE(result.confirmed);
    EXPECT_EQ(result.directory, c.directory);   // used in full, never cut
    EXPECT_EQ(result.names, (std::vector<std::string>{longName, "b"}));
    EXPECT_EQ(result.leftOut, 0u);
  }
}

TEST(MultiSelectDialog, KeepsTheFirstHundredNames) {
  std::vector<std::string> names;
  for (int k = 0; k < 103; ++k) names.push_back("f" + std::to_string(k));
  FakeChooser chooser(Confirmed("/runs", names));
  const auto result = MultiSelectFileDialog({}, chooser);
  ASSERT_EQ(result.names.size(), 100u);
  EXPECT_EQ(result.names.front(), "f0");
  EXPECT_EQ(result.names.back(), "f99");
  // 103 names keep f0 to f99 and count the other 3 as left out.
  EXPECT_EQ(result.leftOut, 3u);
}

TEST(MultiSelectDialog, CancelOrRefusalGivesNoDirectoryAndNoNames) {
  filechooser::Choice refused;
  refused.error = "File not found: x";
  // A default Choice is unconfirmed and has no error, so it stands for a cancel. Both it and a
  // refusal come back unconfirmed, with the chooser's error passed through unchanged.
  for (const auto& choice : {filechooser::Choice{}, refused}) {
    FakeChooser chooser(choice);
    const auto result = MultiSelectFileDialog({}, chooser);
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(result.error, choice.error);
    EXPECT_EQ(result.directory, "");
    EXPECT_TRUE(result.names.empty());
  }
}

}  // namespace
