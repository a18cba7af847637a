// MessageBox: SDL's simple message box.
#include "platform/MessageBox.h"

#include <SDL.h>

namespace Platform {

bool MessageBox::ShowError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace Platform
