// Word wrapping over any measure of a line: the one rule every text of the program breaks by.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TextWrap {

// Lines that fit the width, split at line feeds and then between words; a word wider than the
// width stays whole on its own line.
std::vector<std::u16string> Words(std::u16string_view text, float maximumWidth,
                                  const std::function<float(std::u16string_view)>& measure);

} // namespace TextWrap
