// IWindowParts: the product's window pieces that windows take from the program above them: the close
// button and the tab that stands for a folded window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Game::UI::Controls {
class Control;
}

namespace Game::UI::Gumps {

class IWindowParts {
public:
    using Control = Game::UI::Controls::Control;

    virtual ~IWindowParts() = default;
    // The close button reporting `buttonId` to its window.
    virtual std::shared_ptr<Control> MakeClose(std::int32_t buttonId) = 0;
    // The folded window's tab; its button reports `buttonId`, an empty tooltip gives none.
    virtual std::shared_ptr<Control> MakeFoldedTab(std::int32_t buttonId, const std::u16string& caption,
                                                   const std::u16string& tooltip) = 0;
};

} // namespace Game::UI::Gumps
