#include "find/case_folding.h"

#include <algorithm>

namespace stw {

char32_t SimpleCaseFold(char32_t c) {
  const CaseFoldPair* end = kSimpleCaseFolding + kSimpleCaseFoldingCount;
  const CaseFoldPair* found =
      std::lower_bound(kSimpleCaseFolding, end, c, [](const CaseFoldPair& pair, char32_t key) { return pair.from < key; });
  return found != end && found->from == c ? found->to : c;
}

std::vector<char32_t> CaseVariants(char32_t c) {
  const char32_t folded = SimpleCaseFold(c);
  std::vector<char32_t> variants{folded};
  // A query is a few characters long: a pass over the table per character
  // costs nothing next to the search.
  for (std::size_t i = 0; i < kSimpleCaseFoldingCount; ++i) {
    if (kSimpleCaseFolding[i].to == folded) variants.push_back(kSimpleCaseFolding[i].from);
  }
  return variants;
}

}  // namespace stw
