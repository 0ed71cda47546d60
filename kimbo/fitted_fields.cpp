/*
 * Formats numbers and names into report fields that grow instead of overflowing. Each number is
 * first edited at the requested width, and it is edited again at a wide width only when that first
 * result is all asterisks. The wide result is then trimmed and given one leading blank.
 */
#include "fitted_fields.h"

#include <algorithm>

#include "recordio.h"
#include "text_columns.h"

namespace kimbo {
namespace {

// Wide enough for any finite double in fixed-point form with the decimals the reports use.
constexpr int kWidest = 330;

// True only for a non-empty field made wholly of asterisks, so an empty field counts as fitting.
bool Starred(std::string_view field) { return !field.empty() && field.find_first_not_of('*') == std::string_view::npos; }

std::string Widened(std::string_view field) { return " " + std::string(rio::trim_left(field)); }

}  // namespace

std::string FittedF(double v, int w, int d) {
  const std::string field = rio::F(v, w, d);
  if (!Starred(field)) return field;
  return Widened(rio::F(v, kWidest, d));
}

void PutFittedF(std::string& out, double v, int w, int d) { out += FittedF(v, w, d); }

std::string FittedI(long long v, int w) {
  const std::string field = rio::I(v, w);
  if (!Starred(field)) return field;
  return Widened(rio::I(v, 24));
}

void PutFittedI(std::string& out, long long v, int w) { out += FittedI(v, w); }

std::string FittedName(std::string_view name, int w) {
  const std::string_view kept = rio::trim_right(name);
  // The width is never below the trimmed name's character count, so a name is never cut: a
  // 12-character name with w 8 gets 12 columns.
  return CharacterField(kept, std::max(static_cast<std::size_t>(w), CharacterCount(kept)));
}

}  // namespace kimbo
