#pragma once
// Unicode's simple case folding (status C and S): one character to one, so
// that text compares without regard to case in every script while each
// character stays one character ("ß" does not become "ss", "İ" does not
// become "i" plus a dot, and combining marks are left as they are).

#include <cstddef>
#include <vector>

namespace stw {

struct CaseFoldPair {
  char32_t from;
  char32_t to;
};

// Generated from Unicode's data, sorted by `from`.
extern const CaseFoldPair kSimpleCaseFolding[];
extern const std::size_t kSimpleCaseFoldingCount;

// The character `c` folds to (itself when it has no folding).
char32_t SimpleCaseFold(char32_t c);

// Every character that folds to the same as `c`, `c`'s folding first.
std::vector<char32_t> CaseVariants(char32_t c);

}  // namespace stw
