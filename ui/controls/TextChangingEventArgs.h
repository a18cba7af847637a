// TextChangingEventArgs: what a text box tells the handlers of a change before it is shown; they may
// rewrite the new text and move the caret.
#pragma once

#include <cstdint>
#include <string>

namespace Game::UI::Controls {

struct TextChangingEventArgs {
    std::u16string OldText;
    std::u16string NewText;
    std::int32_t CaretIndex = 0;
};

} // namespace Game::UI::Controls
