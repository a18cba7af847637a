// MessageBox: a modal error message box without a parent window.
#pragma once

#include <string>

namespace Platform {

class MessageBox {
public:
    // False when no message box could be shown (no display, for one).
    static bool ShowError(const std::string& title, const std::string& text);
};

} // namespace Platform
