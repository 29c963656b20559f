// Texts for the end-to-end tests.
#pragma once
#include <cstddef>
#include <string>

namespace e2e {

// s, n times over.
inline std::string repeat(const std::string& s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace e2e
