/*
 * Covers the table of output options and the reading of OUTPUT and OUTPUT_BIN setup lines into
 * OutputRequests. SetupOutputOptions takes the upper-cased line and the 1-based position of its
 * first word after the keyword. It appends a code and a mode for each word, and prints the Output
 * Options heading once, before the first output it takes. OutputOptionsRefusal gives the lead and
 * the reason when a word cannot be taken, quoting the word as typed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "output_options.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

class OutputOptionsTest : public RunTest {
 protected:
  // One OUTPUT (mode 1) or OUTPUT_BIN (mode 2) line; the keyword is the first word.
  void Line(const std::string& typed, int mode) {
    std::string upper = rio::upper(typed);
    // pos is the 1-based column after the first blank: for "OUTPUT yield", find gives 6 and pos is
    // 7, where "yield" starts. With no blank, npos converts to −1 and pos to 0, so pos is moved
    // one past the end, leaving no words to read.
    int pos = static_cast<int>(typed.find(' ')) + 1;
    if (pos == 0) pos = static_cast<int>(typed.size()) + 1;
    SetupOutputOptions(upper, pos, mode, requests);
  }
  // Why the words of an OUTPUT line after `requested` outputs cannot be taken.
  static SetupRefusal Refused(const std::string& typed, int requested) {
    // 7 is the column where the words begin after "OUTPUT ". The typed line is passed unchanged so
    // that refusals quote the words as written, "Frob" rather than "FROB".
    return OutputOptionsRefusal(rio::upper(typed), 7, typed, requested);
  }
  OutputRequests requests;
};

TEST(OutputOptionTable, CodesKeywordsAndNameParts) {
  struct Case {
    int code;
    OutputOption option;
  };
  const Case cases[] = {
      {1, {"YIELD", "Yield_(mm)", "yield", "Point yield in mm"}},
      {26, {"SED_FLUX", "Sediment_Flux", "qsflux", "Sediment Flux"}},
      {47, {"DOMAIN", "Domain", "domain", "Domain"}},
      {48, {"LAYER_FLOW_DETACHMENT", "Flow_Detach", "flowdetach", "Flow Detachment"}},
      {53, {"LAYER_5_DETACHMENT", "Layer_5_Detach", "layer5detac", "Layer 5 Detachment"}},
      {59, {"LAYER_1_TRACER_1", "Layer_1_Tracer_1", "layer1trace", "Layer 1 Tracer 1"}},
      {83, {"LAYER_5_TRACER_5", "Layer_5_Tracer_5", "layer5trace", "Layer 5 Tracer 5"}},
  };
  for (const Case& c : cases) {
    const OutputOption& o = OutputOptionOf(c.code);
    EXPECT_EQ(o.keyword, c.option.keyword);
    EXPECT_EQ(o.header, c.option.header);
    EXPECT_EQ(o.shortName, c.option.shortName);
    EXPECT_EQ(o.description, c.option.description);
  }
  std::set<std::string_view> keywords;
  // Every code from 1 to kOutputOptionCount must keep its fields within these widths and appear in
  // OutputOptionKeywords at index code−1. The 83 distinct keywords in the set show that no keyword
  // repeats.
  for (int code = 1; code <= kOutputOptionCount; ++code) {
    const OutputOption& o = OutputOptionOf(code);
    keywords.insert(o.keyword);
    EXPECT_LE(o.keyword.size(), 21u);
    EXPECT_LE(o.header.size(), 25u);
    EXPECT_LE(o.shortName.size(), 11u);
    EXPECT_LE(o.description.size(), 50u);
    EXPECT_EQ(OutputOptionKeywords()[static_cast<std::size_t>(code - 1)], o.keyword);
  }
  EXPECT_EQ(keywords.size(), 83u);
}

TEST_F(OutputOptionsTest, WordsSelectCodesExactlyOrByUniqueAbbreviation) {
  // "yield" matches in any case, and "gully" is a unique abbreviation taken as code 5. YIELD may
  // be requested again, in either mode, and each time it adds a new request.
  Line("OUTPUT yield SED_FLUX gully", 1);
  Line("OUTPUT_BIN YIELD", 2);
  Line("OUTPUT YIELD LAYER_FLOW_DETACHMENT", 1);
  ASSERT_EQ(requests.RSUCount, 6);
  const std::vector<int> codes(requests.RSUOption.begin(), requests.RSUOption.begin() + 6);
  const std::vector<int> modes(requests.RSUMode.begin(), requests.RSUMode.begin() + 6);
  EXPECT_EQ(codes, (std::vector<int>{1, 26, 5, 1, 1, 48}));
  // Mode 2 marks the OUTPUT_BIN request. Only the first six console lines are compared: the
  // heading's two lines and the first four outputs.
  EXPECT_EQ(modes, (std::vector<int>{1, 1, 1, 2, 1, 1}));
  EXPECT_FALSE(requests.SavePredictorSed || requests.SaveCorrectorSed);
  const std::vector<std::string> head = {"  Output Options", "  --------------", "  RSU output       -- Point yield in mm",
                                         "  RSU output       -- Sediment Flux", "  RSU output       -- Gully Potential",
                                         "  RSU & BIN output -- Point yield in mm"};
  const std::vector<std::string> lines = ConsoleLines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), head);
  EXPECT_EQ(testkit::Occurrences(console, "Output Options"), 1);
}

TEST_F(OutputOptionsTest, SedimentOptionsKeepTheStageGrids) {
  struct Case {
    const char* word;
    bool predictor, corrector;
  };
  const Case cases[] = {{"PREDICTOR_SED", true, false},
                        {"CORRECTOR_SED", false, true},
                        {"PREDCORRECT_SED_DIFF", true, true},
                        {"PREDCORRECT_SED_RATIO", true, true}};
  for (const Case& c : cases) {
    requests = OutputRequests{};
    Line(std::string("OUTPUT ") + c.word, 1);
    EXPECT_EQ(requests.SavePredictorSed, c.predictor) << c.word;
    EXPECT_EQ(requests.SaveCorrectorSed, c.corrector) << c.word;
  }
}

// A word no option or more than one matches, and an eleventh output, are refused, named as typed.
TEST_F(OutputOptionsTest, UnknownWordsAndAnEleventhOutputAreRefused) {
  // With 9 outputs already requested, YIELD is the tenth and passes, so Domain is the one refused
  // as the eleventh. The last case, with an empty lead and reason, is a line that is taken whole.
  const struct {
    const char* typed;
    int requested;
    std::string_view lead;
    const char* why;
  } cases[] = {
      {"OUTPUT yield ave", 0, "Incomprehensible input 2 in landrix.setup file",
       "cannot take \"ave\": more than one output option matches it (AVEYIELD, AVEZCHANGE, AVETONNESHECTARE)"},
      {"OUTPUT Frob", 0, "Incomprehensible input 2 in landrix.setup file", "cannot take \"Frob\": no such output option"},
      {"OUTPUT YIELD Domain", 9, "RSU output -- Too many RSU output requested",
       "cannot take \"Domain\": output 11, of at most 10"},
      {"OUTPUT YIELD", 9, "", ""},
  };
  for (const auto& c : cases) {
    const SetupRefusal r = Refused(c.typed, c.requested);
    EXPECT_EQ(r.lead, c.lead) << c.typed;
    EXPECT_EQ(r.why, c.why) << c.typed;
  }
}

TEST_F(OutputOptionsTest, TenOutputsAllowed) {
  Line("OUTPUT YIELD YIELD YIELD YIELD YIELD", 1);
  Line("OUTPUT_BIN ZCHANGE ZCHANGE ZCHANGE ZCHANGE ZCHANGE", 2);
  // Five outputs on each line make exactly ten, the most allowed.
  EXPECT_EQ(requests.RSUCount, 10);
  // The elevation change is written in mm, as its heading says.
  EXPECT_TRUE(ConsoleHas("  RSU & BIN output -- Point Elevation differences in mm")) << console;
}

TEST_F(OutputOptionsTest, KeywordAloneChangesNothing) {
  Line("OUTPUT", 1);
  EXPECT_EQ(requests.RSUCount, 0);
  EXPECT_TRUE(console.empty());
  // A keyword with no words takes nothing and prints nothing, so the heading is still due with the
  // first output taken later.
  EXPECT_TRUE(requests.headingDue);
}

}  // namespace
}  // namespace landrix::testing
