// ListGump: the list window of one opening of a product drop-down, and its option rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"
#include "ui/controls/VesmarCombobox.h"

class RenderedText;

namespace Game::UI::Gumps {

class ListGump : public Gump {
public:
    // One option; a left release on it raises Picked with its index.
    class Row : public Controls::Control {
    public:
        Row(std::int32_t index, const std::u16string& caption, std::int32_t width, bool selected);

        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        void Dispose() override;

        static constexpr std::int32_t RowHeight = 18;

        std::int32_t Index;
        RenderedText* Caption = nullptr;
        RenderedText* HoverCaption = nullptr;
        Controls::ControlEvent<std::int32_t> Picked;
    };

    // Placed below the box, or above it when the client area ends first; the rows join once the
    // window is in shared ownership.
    static std::shared_ptr<ListGump> Create(::World& world, std::shared_ptr<Controls::VesmarCombobox> box);
    ListGump(::World& world, std::shared_ptr<Controls::VesmarCombobox> box);

    // Opens the list of a box that lies in a window, in front of everything.
    static void Open(Controls::VesmarCombobox& box);

    // The list closes with its box: a window that closes leaves no list of it on screen.
    void Update() override;
    // The frame and the rows, drawn at once 100 in front, the rows clipped to the inside.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::shared_ptr<Controls::VesmarCombobox> Box;

private:
    void AddRows(std::int32_t listHeight);
};

} // namespace Game::UI::Gumps
