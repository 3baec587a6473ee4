#pragma once
// Texts are UTF-8: counting and cutting them by whole characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Characters (code points) of `s`. In bad bytes every byte that does not
// continue a character counts as one.
std::size_t CharCount(std::string_view s);
// Takes the last character off `s`; of a text with bad bytes, the last byte.
void DropLastChar(std::string& s);
// Why `s` is no valid UTF-8 or holds a control character (C0, DEL, C1),
// whichever comes first; empty when neither.
std::string Utf8Problem(std::string_view s);
// `s` made safe to print on a terminal: control characters (C0, DEL as
// \xNN, C1 as \uNNNN) and bad bytes (\xNN) escaped, and cut after
// `max_chars` characters with a note of how many bytes were left out.
std::string EchoSafe(std::string_view s, std::size_t max_chars);

}  // namespace plat
