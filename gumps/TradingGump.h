// TradingGump: the secure trade window: both trade boxes side by side, both names, both accept
// marks and, for newer clients, the player's balance, the other party's offer and the player's own
// gold and platinum offer. Every change the player makes goes to the server with 0x6F.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gumps/TextContainerGump.h"

namespace Game::UI::Controls {
class Checkbox;
class DataBox;
class GumpPic;
class Label;
class StbTextBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class TradingGump : public TextContainerGump {
public:
    // From this client the window has the gold and platinum fields.
    static constexpr std::uint32_t GoldVersion = 0x07002D41; // 7.0.45.65
    // Below this client the item areas get dark boxes behind them.
    static constexpr std::uint32_t ColorBoxVersion = 0x05000061; // 5.0.0.97
    static constexpr std::uint64_t GoldPerPlatinum = 1'000'000'000;
    static constexpr std::uint32_t DelayedClickTime = 350;
    enum Entry : std::int32_t { GoldEntry = 0, PlatinumEntry = 1 };

    static std::shared_ptr<TradingGump> Create(::World& world, std::uint32_t tradeSerial,
                                               const std::u16string& otherName, std::uint32_t ownContainer,
                                               std::uint32_t otherContainer);
    // Not built yet: Create builds it.
    TradingGump(::World& world, std::uint32_t tradeSerial, const std::u16string& otherName,
                std::uint32_t ownContainer, std::uint32_t otherContainer);

    void BuildGump();
    // Both accept marks again from the two flags.
    void SetCheckboxes();
    void MyCheckboxOnValueChanged();

    std::uint32_t get_Gold() const { return gold_; }
    void set_Gold(std::uint32_t value);
    std::uint32_t get_Platinum() const { return platinum_; }
    void set_Platinum(std::uint32_t value);
    std::uint32_t get_HisGold() const { return hisGold_; }
    void set_HisGold(std::uint32_t value);
    std::uint32_t get_HisPlatinum() const { return hisPlatinum_; }
    void set_HisPlatinum(std::uint32_t value);

    void UpdateContents() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    // Closing the window cancels the trade on the server.
    void Dispose() override;

    bool ImAccepting = false;
    bool HeIsAccepting = false;
    std::uint32_t get_OwnContainer() const { return ownContainer_; }
    std::uint32_t get_OtherContainer() const { return otherContainer_; }
    std::uint32_t get_OfferedGold() const { return offered_[GoldEntry]; }
    std::uint32_t get_OfferedPlatinum() const { return offered_[PlatinumEntry]; }
    bool get_HasGoldFields() const { return newLayout_; }
    std::shared_ptr<Controls::StbTextBox> get_OfferEntry(Entry entry) const { return entries_[entry]; }
    std::shared_ptr<Controls::Checkbox> get_OwnCheckbox() const { return ownBox_; }
    std::shared_ptr<Controls::GumpPic> get_OtherMark() const { return otherMark_; }
    std::shared_ptr<Controls::DataBox> get_OwnArea() const { return ownArea_; }
    std::shared_ptr<Controls::DataBox> get_OtherArea() const { return otherArea_; }
    // 0 gold balance, 1 platinum balance, 2 his gold, 3 his platinum.
    std::shared_ptr<Controls::Label> get_AmountLabel(std::size_t index) const {
        return index < amounts_.size() ? amounts_[index] : nullptr;
    }

private:
    void OfferChanged(Entry entry);
    // The most the player may offer in the entry with the other entry's offer as it stands.
    std::uint32_t MostOffered(Entry entry) const;
    // A changed amount is kept and, with the gold fields, shown in its label.
    void Store(std::uint32_t& field, std::size_t label, std::uint32_t value);
    void FillArea(Controls::DataBox& area, std::uint32_t container);

    std::u16string otherName_;
    std::uint32_t ownContainer_;
    std::uint32_t otherContainer_;
    std::uint32_t gold_ = 0;
    std::uint32_t platinum_ = 0;
    std::uint32_t hisGold_ = 0;
    std::uint32_t hisPlatinum_ = 0;
    bool newLayout_ = false;
    std::array<std::uint32_t, 2> offered_{};
    std::array<std::shared_ptr<Controls::StbTextBox>, 2> entries_{};
    std::array<std::shared_ptr<Controls::Label>, 4> amounts_{};
    std::shared_ptr<Controls::DataBox> ownArea_;
    std::shared_ptr<Controls::DataBox> otherArea_;
    std::shared_ptr<Controls::Checkbox> ownBox_;
    std::shared_ptr<Controls::GumpPic> otherMark_;
};

} // namespace Game::UI::Gumps
