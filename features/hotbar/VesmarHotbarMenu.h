// VesmarHotbarMenu: the hotbars' pop-up: the bar page (lines, slots, direction, lock, new and
// delete), the slot page (hotkey, macro, emptying, target), the key page and the macro page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/hotbar/HotbarBar.h"
#include "gumps/Gump.h"
#include "platform/Point.h"

class VesmarHotbar;
class VesmarHotbarGump;
class VesmarHotbarKeyCatcher;

class VesmarHotbarMenu : public Game::UI::Gumps::Gump {
public:
    enum PageKind : std::int32_t { BarPage = 0, SlotPage = 1, KeyPage = 2, MacroPage = 3 };
    static constexpr std::int32_t MacrosPerPage = 8;

    VesmarHotbarMenu(std::shared_ptr<VesmarHotbar> model, std::shared_ptr<VesmarHotbarGump> window,
                     std::shared_ptr<HotbarBar> bar, std::int32_t index, std::int32_t page,
                     std::int32_t macroPage, Platform::Point position);
    // Built and placed (not shown yet), since its children need the menu shared.
    static std::shared_ptr<VesmarHotbarMenu> Create(std::shared_ptr<VesmarHotbar> model,
                                                    std::shared_ptr<VesmarHotbarGump> window,
                                                    std::shared_ptr<HotbarBar> bar, std::int32_t index,
                                                    std::int32_t page, std::int32_t macroPage,
                                                    Platform::Point position);

    static std::shared_ptr<VesmarHotbarMenu> ShowBar(std::shared_ptr<VesmarHotbar> model,
                                                     std::shared_ptr<VesmarHotbarGump> window,
                                                     Platform::Point position);
    // Closes any other menu, comes to the front and gives the key page the keyboard.
    void Show();
    // The same window, bar and slot on another page, at this menu's place.
    void Go(std::int32_t page, std::int32_t macroPage);
    // Nothing on a locked bar.
    void SetLayout(const std::function<void(HotbarBar&)>& action);
    std::int32_t Row(const std::u16string& label, std::int32_t y);
    void OnKey(std::int32_t code);

    void Update() override;
    void Dispose() override;

    std::shared_ptr<VesmarHotbarGump> Window;
    std::shared_ptr<HotbarBar> Bar;
    std::int32_t Index = -1;
    std::int32_t Page = BarPage;
    std::int32_t MacroPageShown = 0;
    std::shared_ptr<VesmarHotbarKeyCatcher> KeyCatcher;

private:
    void Build(Platform::Point position);
    void BuildBar(std::int32_t& width, std::int32_t& height);
    void BuildSlot(std::int32_t& width, std::int32_t& height);
    void BuildKey(std::int32_t& width, std::int32_t& height);
    void BuildMacros(std::int32_t& width, std::int32_t& height);
    std::shared_ptr<Control> Caption(const std::u16string& text, std::uint16_t hue, std::int32_t x,
                                     std::int32_t y, bool dim = false);

    std::shared_ptr<VesmarHotbar> model_;
};
