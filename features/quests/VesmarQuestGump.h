// VesmarQuestGump: the quest window: the NPC's offer, a quest under way or ready to hand in, plain
// words (the dialog), a chooser among quests, or the journal. Its answers are the standard
// server-window reply, and it is closed like a server window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/quests/VesmarQuestPacket.h"
#include "gumps/Gump.h"

class UIManager;
class VesmarQuest;
class VesmarQuestConfirmGump;

namespace Game::UI::Controls {
class Label;
class ScrollArea;
} // namespace Game::UI::Controls

// Main thread. At most one is open.
class VesmarQuestGump : public Game::UI::Gumps::Gump {
public:
    using Window = VesmarQuestPacket::Window;
    using Quest = VesmarQuestPacket::Quest;

    // What the window reaches: the saved place and the world map (none: neither), the monotonic
    // milliseconds of its countdowns (none: the system's) and the window manager it lives in.
    struct Services {
        VesmarQuest* Quest = nullptr;
        std::function<std::int64_t()> Now;
        std::weak_ptr<UIManager> Manager;
    };
    struct ButtonSpec {
        std::u16string Caption;
        std::int32_t Code = 0;
        bool Primary = false;
        bool Danger = false;
    };

    // Reply codes.
    static constexpr std::int32_t CloseCode = 0;
    static constexpr std::int32_t JournalCode = 1;
    static constexpr std::int32_t DeclineCode = 2;
    static constexpr std::int32_t AcceptCode = 4;
    static constexpr std::int32_t ClaimCode = 5;
    static constexpr std::int32_t AbandonCode = 9;
    static constexpr std::int32_t PickCode = 11;
    static constexpr std::int32_t AbandonQuestCode = 100;
    static constexpr std::int32_t TrackCode = 200;
    // Handled here, never sent.
    static constexpr std::int32_t ShowOnMapCode = 9001;

    VesmarQuestGump(::World& world, Services services);

    // Updates the open quest window, or opens one in front.
    static std::shared_ptr<VesmarQuestGump> Show(::World& world, const Window& window, const Services& services);

    void Apply(const Window& window);
    void Build();
    void Update() override;
    void OnButtonClick(std::int32_t code) override;
    void Reply(std::int32_t code);
    void AskToAbandon(std::int32_t code);
    void CloseConfirm();
    void CloseWithRightClick() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void Dispose() override;

    const Window& get_Window() const { return window_; }
    std::uint32_t get_Selected() const { return selected_; }
    const std::shared_ptr<VesmarQuestConfirmGump>& get_Confirmation() const { return confirm_; }
    const std::shared_ptr<Game::UI::Controls::ScrollArea>& get_JournalList() const { return journalList_; }

    // "Quest" for a blank category.
    static std::u16string DefaultCategory(const std::u16string& text);
    // The index in the quests of the one with the number; -1 for 0 or none.
    std::int32_t IndexOf(std::uint32_t number) const;

private:
    std::int32_t Frame(std::int32_t width, const std::u16string& title);
    std::int32_t AddQuote(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& name,
                          const std::u16string& says);
    std::int32_t AddHeading(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& text);
    std::int32_t AddDetail(std::int32_t x, std::int32_t y, std::int32_t w, const Quest& quest, std::int32_t parts,
                           std::int32_t cap);
    std::int32_t AddObjective(std::int32_t x, std::int32_t y, std::int32_t w,
                              const VesmarQuestPacket::Objective& objective, bool counters);
    std::int32_t AddRewards(std::int32_t x, std::int32_t y, std::int32_t w,
                            const std::vector<VesmarQuestPacket::Reward>& rewards, bool large);
    std::int32_t AddButtons(std::int32_t width, std::int32_t y, const std::vector<ButtonSpec>& buttons);
    // A text of the height it takes, or clamped to min..cap (cap below 0: no clamp), scrolling when
    // longer; its height.
    std::int32_t AddTextView(std::int32_t x, std::int32_t y, std::int32_t w, const std::u16string& text,
                             std::uint16_t hue, std::int32_t min, std::int32_t cap);
    void BuildDialog();
    void BuildChoose();
    void BuildJournal();
    void ChoiceRow(const Quest& quest, std::int32_t index, Control& into);
    void JournalRow(const Quest& quest, std::int32_t width, bool selected, bool tracked, std::int32_t r,
                    Control& into);
    void Size(std::int32_t width, std::int32_t height);
    // Into the content being built (the window or a scroll area of it).
    template <typename T>
    std::shared_ptr<T> Place(std::shared_ptr<T> control, std::int32_t x, std::int32_t y);
    std::int64_t Now() const;

    Services services_;
    Window window_;
    std::int64_t openedAt_ = 0;
    std::vector<std::pair<std::weak_ptr<Game::UI::Controls::Label>, std::uint32_t>> countdowns_;
    std::shared_ptr<VesmarQuestConfirmGump> confirm_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> journalList_;
    std::int32_t journalScroll_ = 0;
    std::uint32_t selected_ = 0;
    bool rebuild_ = false;
    bool placed_ = false;
    std::shared_ptr<Game::UI::Controls::Control> panel_;
    Control* into_ = nullptr;
};
