/*
 * Joins name parts with dots: "A", "B" and "C" become "A.B.C", built pair by pair.
 */
#include "net/schema/NetAssets.h"

namespace NetAssets {

std::string Combine(std::string_view a, std::string_view b) {
  std::string text(a);
  text += '.';
  text += b;
  return text;
}

std::string Combine(std::string_view a, std::string_view b, std::string_view c) { return Combine(Combine(a, b), c); }

}  // namespace NetAssets
