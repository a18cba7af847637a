// VesmarAssistantCardsTab: the assistant window's Routines tab, or its Library tab: the cards in a
// list, the chosen card with its questions, its notice and its Start and Copy buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assistant/windows/VesmarAssistantTab.h"

struct AssistantRoutine;

class VesmarAssistantCardsTab : public VesmarAssistantTab {
public:
    // The Routines tab's buttons are Start 11 and Copy 12, the Library's 13 and 14.
    VesmarAssistantCardsTab(VesmarAssistantGump& window, bool library);
    std::int32_t Build(std::int32_t top) override;
    void Start();
    // A copy of the card's script as a new, unsaved one in My scripts.
    void Copy();

    void set_Selection(std::optional<std::u16string> id) { selection_ = std::move(id); }
    void SetNotice(std::u16string text, bool error);
    const std::u16string& get_Notice() const { return notice_; }

private:
    std::vector<const AssistantRoutine*> Cards() const;
    void BuildList(const std::vector<const AssistantRoutine*>& cards, const AssistantRoutine& card,
                   std::int32_t top);
    void BuildCard(const AssistantRoutine& card, std::int32_t top, bool runs);
    std::int32_t BuildOptions(const AssistantRoutine& card, std::int32_t x, std::int32_t y);
    void BuildButtons(std::int32_t x, std::int32_t top, bool runs);
    bool Runs(const AssistantRoutine& card) const;

    const bool library_;
    std::optional<std::u16string> selection_;
    std::u16string notice_;
    bool noticeIsError_ = false;
};
