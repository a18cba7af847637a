// The system clipboard as the rest of the program sees it, and the process-wide slot holding it.
//
// The platform layer installs the real clipboard at start-up; tests install
// a fake. With nothing installed the clipboard holds no text and ignores
// what is put on it. Texts cross this interface as UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IClipboard {
public:
    virtual ~IClipboard() = default;

    // The clipboard's text, or nothing when it holds no text.
    virtual std::optional<std::string> GetText() = 0;
    // Puts the text on the clipboard; false when the platform refused it.
    virtual bool SetText(std::string_view utf8) = 0;

    // Installs the clipboard of the process (nullptr: none).
    static void Install(std::shared_ptr<IClipboard> clipboard);
    // The installed clipboard, or one that holds nothing.
    static std::shared_ptr<IClipboard> Current();
};
