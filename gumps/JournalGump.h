// JournalGump: the journal of recent messages with their times, in a scrolled list the player
// filters by four message groups, resizes by its corner, folds to a tab and moves.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/collections/Deque.h"
#include "gumps/Gump.h"
#include "gumps/IWindowParts.h"
#include "ui/IFoldableWindow.h"

class RenderedText;
struct JournalEntry;

namespace Game::UI::Controls {
class Label;
class ScrollBarBase;
class VesmarCheckbox;
class VesmarPanel;
class VesmarScrollBar;
} // namespace Game::UI::Controls

class JournalGump : public Game::UI::Gumps::Gump, public IFoldableWindow {
public:
    class RenderedTextList;
    class ResizeCorner;

    static constexpr std::int32_t DefaultWidth = 460;
    static constexpr std::int32_t DefaultHeight = 320;
    static constexpr std::int32_t MinimumHeight = 200;

    // The close button and the folded tab come from the parts; without them the window has a plain
    // close button and a plain unfold button.
    static std::shared_ptr<JournalGump> Create(::World& world,
                                               std::shared_ptr<Game::UI::Gumps::IWindowParts> parts = {});
    ~JournalGump() override;

    GumpType get_GumpType() const override { return GumpType::Journal; }
    bool get_IsMinimized() const override { return folded_; }
    // Folds or unfolds keeping the right edge where it was, never left of the screen.
    void set_IsMinimized(bool folded) override;

    void Build();
    void Layout();
    // Refills the list from the journal manager and scrolls it to its end.
    void Reload();
    void AddJournalEntry(const JournalEntry& entry);

    // The caption, the profile's switch and its setter of an entry kind's group.
    static std::u16string FilterName(std::int32_t kind);
    static bool Shown(std::int32_t kind);
    static void SetShown(std::int32_t kind, bool shown);

    void OnButtonClick(std::int32_t buttonId) override;
    void OnMouseWheel(MouseEventType direction) override;
    void Update() override;
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;
    void Dispose() override;

    std::int32_t get_MinimumWidth() const { return minimumWidth_; }
    const std::shared_ptr<RenderedTextList>& get_List() const { return list_; }
    const std::shared_ptr<Game::UI::Controls::VesmarScrollBar>& get_ScrollBar() const { return scroll_; }
    const std::shared_ptr<ResizeCorner>& get_Corner() const { return corner_; }
    const std::vector<std::shared_ptr<Game::UI::Controls::VesmarCheckbox>>& get_Filters() const {
        return filters_;
    }

private:
    JournalGump(::World& world, std::shared_ptr<Game::UI::Gumps::IWindowParts> parts);
    void BuildFolded();

    std::shared_ptr<Game::UI::Gumps::IWindowParts> parts_;
    std::int32_t savedWidth_ = DefaultWidth;
    std::int32_t savedHeight_ = DefaultHeight;
    std::int32_t minimumWidth_ = 212;
    std::int32_t listTop_ = 0;
    bool folded_ = false;
    bool resizing_ = false;
    std::int32_t startWidth_ = 0;
    std::int32_t startHeight_ = 0;
    int entryToken_ = -1;
    std::shared_ptr<RenderedTextList> list_;
    std::shared_ptr<Game::UI::Controls::VesmarScrollBar> scroll_;
    std::shared_ptr<ResizeCorner> corner_;
    std::shared_ptr<Game::UI::Controls::VesmarPanel> background_, inner_;
    std::shared_ptr<Game::UI::Controls::Label> title_;
    std::shared_ptr<Game::UI::Controls::Control> close_, fold_;
    std::vector<std::shared_ptr<Game::UI::Controls::VesmarCheckbox>> filters_;
};

// The entries with their time stamps, at most 200, drawn by the shown kinds and clipped to the
// list's band; the scroll range follows the shown entries and sticks to the end.
class JournalGump::RenderedTextList : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t Capacity = 200;

    explicit RenderedTextList(std::weak_ptr<Game::UI::Controls::ScrollBarBase> scrollBar);
    ~RenderedTextList() override;

    void AddEntry(const std::u16string& text, std::uint8_t font, std::uint16_t hue, bool isUnicode,
                  std::chrono::system_clock::time_point time, std::int32_t kind);
    // Destroys every entry; the list has no children.
    void Clear() override;
    static bool CanBeDrawn(std::int32_t kind);
    // "HH:mm " of the local time.
    static std::u16string TimeStamp(std::chrono::system_clock::time_point time);

    // One shown entry's part of the band [start, end) of the list: where it goes below the band's
    // top, how many rows its top loses and how many rows are drawn.
    struct Row {
        std::int32_t Index = 0;
        std::int32_t Y = 0;
        std::int32_t Cut = 0;
        std::int32_t Visible = 0;
    };
    std::vector<Row> VisibleRows(std::int32_t start, std::int32_t end) const;

    std::int32_t Count() const { return kinds_.Count(); }
    RenderedText* TextAt(std::int32_t index) const { return texts_[index]; }
    RenderedText* TimeAt(std::int32_t index) const { return times_[index]; }

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

private:
    std::weak_ptr<Game::UI::Controls::ScrollBarBase> scrollBar_;
    Deque<RenderedText*> texts_;
    Deque<RenderedText*> times_;
    Deque<std::int32_t> kinds_;
};

// The grip in the bottom-right corner: six dots, lighter under the mouse; a right click on it is
// one on the journal.
class JournalGump::ResizeCorner : public Game::UI::Controls::Control {
public:
    static constexpr std::uint32_t Colour = 0xFF5CA4C9;
    static constexpr std::uint32_t HoverColour = 0xFF8ED0EC;

    ResizeCorner();
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
};
