/*
 * Checks MatchesPattern, the file-name filter. Matching ignores case and supports the * and ?
 * wildcards. The whole name must match, so *.cad rejects run.cad1. Several patterns may be joined
 * by semicolons, with or without spaces. An empty pattern accepts everything.
 */
#include <gtest/gtest.h>

#include <string>

#include "name_pattern.h"

namespace {

using filechooser::MatchesPattern;

TEST(NamePattern, MatchesAsTheDialogFilters) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // *.* accepts a name with no dot at all and a name that starts with a dot.
  const Case cases[] = {
      {"a-100.rst2", "*.rst2", true},   {"A-100.RST2", "*.rst2", true},  {"a-100.rst2", "*.RST2", true},
      {"a-100.rst2x", "*.rst2", false}, {"run.cad1", "*.cad", false},    {"run.cad", "*.cad1", false},
      {"run.cad1", "*.cad1", true},     {"README", "*.*", true},         {".hidden", "*.*", true},
      {"a.b.wth", "*.wth", true},       {"a.wth2", "*.wth", false},      {"abc", "a?c", true},
      {"ac", "a?c", false},             {"x.hyp", "*.cad;*.hyp", true},  {"x.hyp", "*.cad; *.hyp", true},
      {"x.rst2", "*.cad;*.hyp", false}, {"anything", "", true},          {"a", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(NamePattern, ManyStarsStayFast) {
  const std::string name(5000, 'a');
  // A 5000-character name against eight stars and no final b must fail without trying every way of
  // splitting the name.
  EXPECT_FALSE(MatchesPattern(name, "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesPattern(name + "b", "*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
