// The system clipboard over SDL, installed while a game window exists.
#include "platform/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace Platform {

std::optional<std::string> SdlClipboard::GetText() {
    if (SDL_HasClipboardText() != SDL_TRUE)
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    std::string copy(text);
    SDL_free(text); // SDL hands over its own copy
    return copy;
}

bool SdlClipboard::SetText(std::string_view utf8) {
    const std::string text(utf8); // SDL needs the terminator
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace Platform
