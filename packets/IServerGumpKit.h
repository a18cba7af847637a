// IServerGumpKit: the shard's hooks in the server window builder: its own prompt window, and the
// restyled buttons, check boxes, pictures and frames with the cards linked to their buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"

class World;

// The builder's makers of the layout's controls and its prompt window; NullServerGumpKit builds the
// standard controls and takes no prompt window. The Create calls may throw LayoutParts::Error for a
// bad word. Main thread only.
class IServerGumpKit {
public:
    using Control = Game::UI::Controls::Control;
    using Words = std::vector<std::u16string>;

    virtual ~IServerGumpKit() = default;

    // The shard's ask window, opened and in front, when the layout is its text prompt; none
    // builds the server window.
    virtual std::shared_ptr<Game::UI::Gumps::Gump> OpenAsk(World& world, std::uint32_t sender,
                                                           std::uint32_t gumpId, const std::u16string& layout,
                                                           const std::vector<std::u16string>& texts) = 0;
    virtual std::shared_ptr<Control> CreateButton(const Words& words) = 0;
    virtual std::shared_ptr<Control> CreateCheckbox(const Words& words,
                                                    const std::vector<std::u16string>& texts) = 0;
    virtual std::shared_ptr<Control> CreatePic(const Words& words) = 0;
    virtual std::shared_ptr<Control> CreateResizePic(const Words& words) = 0;
    // After the window is built: its shard cards pressed through their reply buttons.
    virtual void LinkCards(Game::UI::Gumps::Gump& window) = 0;
};
