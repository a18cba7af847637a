// NullServerGumpKit: the server window builder's standard controls, with no prompt window of its own.
#pragma once

#include "packets/IServerGumpKit.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/ResizePic.h"

// Builds real standard controls from a layout command's words but opens no prompt window and links
// no cards. The four Create methods hand the words on to the matching control class and return it
// as shared ownership of the base Control. The kit holds no state, so its calls may come in any
// order.
class NullServerGumpKit : public IServerGumpKit {
public:
    // Callers get null and must be ready for no window.
    std::shared_ptr<Game::UI::Gumps::Gump> OpenAsk(World&, std::uint32_t, std::uint32_t,
                                                   const std::u16string&,
                                                   const std::vector<std::u16string>&) override {
        return nullptr;
    }
    std::shared_ptr<Control> CreateButton(const Words& words) override {
        return std::make_shared<Game::UI::Controls::Button>(words);
    }
    // The second argument is not used: the checkbox sees the words alone.
    std::shared_ptr<Control> CreateCheckbox(const Words& words, const std::vector<std::u16string>&) override {
        return std::make_shared<Game::UI::Controls::Checkbox>(words);
    }
    std::shared_ptr<Control> CreatePic(const Words& words) override {
        return std::make_shared<Game::UI::Controls::GumpPic>(words);
    }
    std::shared_ptr<Control> CreateResizePic(const Words& words) override {
        return std::make_shared<Game::UI::Controls::ResizePic>(words);
    }
    void LinkCards(Game::UI::Gumps::Gump&) override {}
};
