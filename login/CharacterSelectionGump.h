// CharacterSelectionGump: the account's characters on the chosen shard: play, delete, create, back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gumps/Gump.h"
#include "ui/controls/VesmarPalette.h"

class LoginScene;

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class LoadingGump;

class CharacterSelectionGump : public Gump {
public:
    static constexpr std::uint16_t SelectedHue = 51;
    static constexpr std::uint16_t NormalHue = Game::UI::Controls::VesmarPalette::Text;
    // Without these locked-feature bits at most five rows are shown.
    static constexpr std::uint32_t SixthSlotFlag = 0x20;
    static constexpr std::uint32_t SeventhSlotFlag = 0x1000;

    enum ButtonId : std::int32_t { New = 0, Delete = 1, Enter = 2, Back = 3 };

    // One row: a framed panel with the name; a click selects, a double click plays.
    class CharacterEntryGump : public Controls::Control {
    public:
        static std::shared_ptr<CharacterEntryGump> Create(std::uint32_t slot, const std::u16string& name,
                                                          std::function<void(std::uint32_t)> select,
                                                          std::function<void(std::uint32_t)> play);

        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

        std::uint32_t Slot;
        std::shared_ptr<Controls::Label> Name;

    private:
        CharacterEntryGump(std::uint32_t slot, std::function<void(std::uint32_t)> select,
                           std::function<void(std::uint32_t)> play);
        void Build(const std::u16string& name);

        std::function<void(std::uint32_t)> select_;
        std::function<void(std::uint32_t)> play_;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CharacterSelectionGump> Create(::World& world, LoginScene& scene);

    void SelectCharacter(std::uint32_t slot);
    void LoginCharacter(std::uint32_t slot);
    void DeleteCharacter(LoginScene& scene);
    static bool CanCreateChar(const LoginScene& scene);

    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;

    std::uint32_t SelectedSlot = 0;
    bool TallLayout = false;
    std::vector<std::shared_ptr<CharacterEntryGump>> Rows;
    std::vector<std::shared_ptr<Control>> Buttons;
    std::shared_ptr<LoadingGump> Confirmation;

private:
    CharacterSelectionGump(::World& world, LoginScene& scene);
    void Build();

    LoginScene& scene_;
};

} // namespace Game::UI::Gumps
