#pragma once
// The sanitizer build runs some ten times slower: the checks that replay
// every sitting take every kSanitizerStride-th of their moments there.
namespace hoatest {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSanitizerStride = 4;
#else
inline constexpr int kSanitizerStride = 1;
#endif
}  // namespace hoatest
