// TopBarGump: the product's strip of window buttons at the top of the game screen, folding to one
// toggle, with the buttons that do not fit in its "More" menu (TopBarMoreMenu).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"

class ClilocLoader;
class UIManager;

namespace Game::UI::Controls {
class VesmarBar;
class VesmarBarButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class ITopBarParts;

class TopBarGump : public Gump {
public:
    using Entry = std::pair<std::u16string, std::int32_t>;
    // The game window's size as the platform reports it (not divided by the display scale).
    using WindowSize = std::function<Platform::Point()>;

    static constexpr std::int32_t MoreButton = 1000;
    static constexpr std::int32_t HouseButtonId = 1001;
    static constexpr std::uint32_t StoreVersion = 0x07003FFF;

    // Made once per run: a second call logs and leaves the open bar.
    static std::shared_ptr<TopBarGump> Create(::World& world, UIManager& manager, std::shared_ptr<ITopBarParts> parts,
                                              const ClilocLoader* clilocs, WindowSize size);
    TopBarGump(::World& world, std::shared_ptr<ITopBarParts> parts, const ClilocLoader* clilocs, WindowSize size);

    static std::vector<std::int32_t> Order(bool newerClient);
    static std::u16string Label(std::int32_t kind, const ClilocLoader* clilocs);
    void Layout(std::int32_t available);
    std::shared_ptr<Controls::VesmarBarButton> HouseButton();
    void OpenMore();
    std::shared_ptr<Controls::Control> TutorialTarget(std::int32_t id) const;

    void Update() override;
    void OnPageChanged() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnButtonClick(std::int32_t buttonId) override;

    const std::vector<Entry>& get_Overflow() const { return overflow_; }
    const std::vector<std::shared_ptr<Controls::VesmarBarButton>>& get_Buttons() const { return buttons_; }
    const std::shared_ptr<Controls::VesmarBarButton>& get_More() const { return more_; }
    bool get_Folded() const { return folded_; }
    Platform::Point get_WindowSize() const { return size_ ? size_() : Platform::Point{}; }

private:
    void Build();
    void Badges();

    std::shared_ptr<ITopBarParts> parts_;
    const ClilocLoader* clilocs_;
    WindowSize size_;
    std::vector<Entry> items_;
    std::vector<Entry> overflow_;
    std::vector<std::shared_ptr<Controls::VesmarBarButton>> buttons_;
    std::vector<std::shared_ptr<Controls::Control>> placed_;
    std::shared_ptr<Controls::VesmarBar> folded_strip_;
    std::shared_ptr<Controls::VesmarBar> strip_;
    std::shared_ptr<Controls::VesmarBarButton> news_, comms_, menu_, more_;
    std::int32_t layoutWidth_ = -1;
    std::int32_t houseVersion_ = 0;
    bool storeEnabled_ = false;
    bool folded_ = false;
};

// The overflow entries as a column of buttons under "More".
class TopBarMoreMenu : public Gump {
public:
    // None when a menu was open: that one closes instead.
    static std::shared_ptr<TopBarMoreMenu> Show(TopBarGump& bar, const std::vector<TopBarGump::Entry>& entries,
                                                Platform::Point position);
    TopBarMoreMenu(TopBarGump& bar);

    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;
    // The control under the mouse is a button of the menu's bar.
    bool OverMore() const;

private:
    void Build(const std::vector<TopBarGump::Entry>& entries, Platform::Point position);

    std::weak_ptr<Control> bar_;
};

} // namespace Game::UI::Gumps
