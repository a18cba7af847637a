// VesmarAskGump: the product window that stands in for the shard's text prompt: a title, a text
// field with its counter, and Cancel / Confirm, answering the server as the prompt would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/serverkit/VesmarAsk.h"
#include "gumps/Gump.h"
#include "platform/Rectangle.h"

class ClilocLoader;
class UIManager;
class VesmarShopField;

namespace Game::UI::Controls {
class Label;
class VesmarButton;
} // namespace Game::UI::Controls

class VesmarAskGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t CancelId = 0;
    static constexpr std::int32_t ConfirmId = 1;
    // The field's length when the prompt sets no limit.
    static constexpr std::int32_t DefaultLimit = 255;

    // Closes the ask windows of the same gump id, then adds the new one in front. Without the
    // game's texts a localized question shows its missing-text form.
    static std::shared_ptr<VesmarAskGump> Open(::World& world, UIManager& manager, std::uint32_t sender,
                                               std::uint32_t gumpId, const VesmarAsk::Prompt& prompt,
                                               const ClilocLoader* clilocs);

    // The localized question (or the plain one), or "Type the text" when that is empty.
    static std::u16string TitleOf(const VesmarAsk::Prompt& prompt, const ClilocLoader* clilocs);
    // "length/limit".
    static std::u16string CountText(std::int32_t length, std::int32_t limit);

    void Update() override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    // Sends the answer (unless the sender is 0) with the field's text, then closes.
    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;

    VesmarShopField& Field() { return *field_; }
    Game::UI::Controls::Label& Counter() { return *counter_; }
    const std::uint16_t EntryId;
    const std::int32_t Limit;

private:
    VesmarAskGump(::World& world, std::uint32_t sender, std::uint32_t gumpId,
                  const VesmarAsk::Prompt& prompt);
    void Build(const VesmarAsk::Prompt& prompt, const ClilocLoader* clilocs, Platform::Rectangle client);
    void RefreshCounter();

    std::shared_ptr<VesmarShopField> field_;
    std::shared_ptr<Game::UI::Controls::Label> counter_;
    bool focused_ = false;
};
