// ShopGump: the standard vendor window: the vendor's list on the left, the cart on the right, the
// total, Accept and Clear, a stretchable middle band whose height the profile keeps; and its four
// small controls (a list line, a cart line, the separator and the cut-out frame piece).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gumps/ShopGumpBase.h"
#include "platform/Rectangle.h"
#include "ui/ControlEvent.h"

namespace Game::UI::Controls {
class Button;
class DataBox;
class HitBox;
class Label;
class ScrollArea;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class ShopGump : public ShopGumpBase {
public:
    class ShopItem;
    class TransactionItem;
    class ResizePicLine;
    class GumpPicTexture;

    // The window's art, by buy or sell.
    static constexpr std::uint16_t BuyLeftArt = 2160;
    static constexpr std::uint16_t BuyRightArt = 2161;
    static constexpr std::uint16_t SellLeftArt = 2162;
    static constexpr std::uint16_t SellRightArt = 2163;
    static constexpr std::int32_t LeftMaximum = 640;
    static constexpr std::int32_t RightMaximum = 576;
    static constexpr std::uint32_t ScrollInterval = 60;
    enum ButtonId : std::int32_t { Accept = 0, Clear = 1, Expander = 2 };
    enum ScrollPress : std::int32_t { NoScroll = -1, ListUp = 0, ListDown = 1, CartUp = 2, CartDown = 3 };

    // What the press-and-hold of every cart button of the window shares: the acceleration a hold
    // reached goes on in the next hold until a release resets it.
    struct HoldPace {
        std::int32_t RepeatsFired = 1;
        std::int32_t Speed = 1;
    };

    static std::shared_ptr<ShopGump> Create(::World& world, std::uint32_t serial, bool isBuyGump,
                                            std::int32_t x, std::int32_t y);
    // Not built yet: Create builds it.
    ShopGump(::World& world, std::uint32_t serial, bool isBuyGump);

    // A serial already listed replaces its earlier line (and a cart line of it goes).
    void AddItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint16_t amount,
                 std::uint32_t price, const std::u16string& name, bool fromCliloc) override;
    void SetNameTo(const Item& item, const std::u16string& name) override;
    void OnButtonClick(std::int32_t buttonId) override;
    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // ---- What the window's callbacks do ----
    void ShopItem_MouseClick(ShopItem& line);
    void ShopItem_MouseDoubleClick(ShopItem& line);
    void TransactionItem_OnIncreaseButtomClicked(TransactionItem& line);
    void TransactionItem_OnDecreaseButtomClicked(TransactionItem& line);
    void RemoveTransactionItem(TransactionItem& line);
    void ProcessListScroll();

    // ---- Read by tests and the frame ----
    const std::map<std::uint32_t, std::shared_ptr<ShopItem>>& get_ShopItems() const { return shopItems_; }
    // The cart lines in the cart's order.
    std::vector<std::shared_ptr<TransactionItem>> get_CartLines() const;
    std::shared_ptr<Controls::Label> get_TotalLabel() const { return total_; }
    std::shared_ptr<Controls::Label> get_GoldLabel() const { return gold_; }
    std::shared_ptr<Controls::ScrollArea> get_ListArea() const { return list_; }
    std::shared_ptr<Controls::ScrollArea> get_CartArea() const { return cart_; }
    std::shared_ptr<Controls::Button> get_ExpanderButton() const { return expander_; }
    std::shared_ptr<Controls::HitBox> get_AcceptArea() const { return accept_; }
    std::shared_ptr<Controls::HitBox> get_ClearArea() const { return clear_; }
    std::shared_ptr<Controls::HitBox> get_ScrollArea(ScrollPress which) const;
    std::shared_ptr<GumpPicTexture> get_LeftMiddle() const { return leftMiddle_; }
    std::shared_ptr<GumpPicTexture> get_RightMiddle() const { return rightMiddle_; }
    std::shared_ptr<GumpPicTexture> get_LeftBottom() const { return leftBottom_; }
    std::shared_ptr<GumpPicTexture> get_RightBottom() const { return rightBottom_; }
    HoldPace& get_HoldPace() { return pace_; }

private:
    void BuildGump(std::int32_t x, std::int32_t y);
    void Resize(std::int32_t dy);
    void ReStackCart();
    std::uint64_t CartTotal() const;

    std::map<std::uint32_t, std::shared_ptr<ShopItem>> shopItems_;
    std::map<std::uint32_t, std::shared_ptr<TransactionItem>> cartItems_;
    std::shared_ptr<Controls::ScrollArea> list_;
    std::shared_ptr<Controls::ScrollArea> cart_;
    std::shared_ptr<Controls::DataBox> cartBox_;
    std::shared_ptr<Controls::Label> total_;
    std::shared_ptr<Controls::Label> gold_;
    std::shared_ptr<GumpPicTexture> leftMiddle_;
    std::shared_ptr<GumpPicTexture> leftBottom_;
    std::shared_ptr<GumpPicTexture> rightMiddle_;
    std::shared_ptr<GumpPicTexture> rightBottom_;
    std::shared_ptr<Controls::Button> expander_;
    std::shared_ptr<Controls::HitBox> accept_;
    std::shared_ptr<Controls::HitBox> clear_;
    std::shared_ptr<Controls::HitBox> listUp_;
    std::shared_ptr<Controls::HitBox> listDown_;
    std::shared_ptr<Controls::HitBox> cartUp_;
    std::shared_ptr<Controls::HitBox> cartDown_;
    HoldPace pace_;
    bool updateTotal_ = false;
    bool resizing_ = false;
    std::int32_t scrollPressed_ = NoScroll;
    std::uint32_t lastScrollTime_ = 0;
    std::int32_t leftStartHeight_ = 0;
    std::int32_t rightStartHeight_ = 0;
    std::int32_t leftMinimum_ = 0;
    std::int32_t rightMinimum_ = 0;
};

// One line of the vendor's list: picture, name with price, and the amount still offered (the text
// of its amount label is the amount).
class ShopGump::ShopItem : public Controls::Control {
public:
    static constexpr std::uint16_t NormalHue = 537;
    static constexpr std::uint16_t SelectedHue = 33;
    static constexpr std::int32_t LineWidth = 220;

    static std::shared_ptr<ShopItem> Create(ShopGump& owner, std::uint32_t serial, std::uint16_t graphic,
                                            std::uint16_t hue, std::uint16_t amount, std::uint32_t price,
                                            const std::u16string& name);
    ShopItem(ShopGump& owner, std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
             std::uint32_t price, const std::u16string& name);

    // Form false: "{name} at {price}gp" with the name as given; true: "{name}: {price}".
    void SetName(const std::u16string& name, bool form);
    void set_IsSelected(bool value);
    bool get_IsSelected() const { return isSelected_; }
    // The standing action of a body by its animation type.
    static std::uint8_t GetAnimGroup(::World& world, std::uint16_t graphic);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A release of any button selects the line; a double click moves amounts into the cart (the
    // window's callbacks). Presses on the labels and the separator come here too.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    // None for a line without a valid serial.
    std::shared_ptr<Controls::Label> NameLabel;
    std::shared_ptr<Controls::Label> AmountLabel;
    std::u16string Name;
    std::uint32_t Price = 0;
    std::uint16_t Hue = 0;
    std::uint16_t Graphic = 0;
    bool NameFromCliloc = false;
    bool InBuyGump = false;

private:
    void Build(std::uint16_t amount);
    void QueueBody(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth);
    void QueueArt(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth);

    ShopGump& owner_;
    bool isSelected_ = false;
};

// One line of the cart: amount, name and the two arrows that repeat while held.
class ShopGump::TransactionItem : public Controls::Control {
public:
    using Clicked = Controls::ControlEvent<TransactionItem>;
    using Clock = std::function<std::uint32_t()>;
    static constexpr std::uint16_t TextHue = 543;
    static constexpr std::int32_t LineWidth = 245;
    static constexpr std::uint32_t FirstRepeat = 500;
    static constexpr std::int32_t RepeatInterval = 45;

    // The clock and the shared pace are the window's.
    static std::shared_ptr<TransactionItem> Create(std::uint32_t serial, std::uint16_t graphic,
                                                   std::uint16_t hue, std::uint16_t amount,
                                                   std::uint32_t price, const std::u16string& name,
                                                   Clock clock, HoldPace& pace);
    TransactionItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint32_t price,
                    Clock clock, HoldPace& pace);

    Clicked::Token add_OnIncreaseButtomClicked(Clicked::Handler handler) {
        return OnIncreaseButtomClicked.Add(std::move(handler));
    }
    void remove_OnIncreaseButtomClicked(Clicked::Token token) { OnIncreaseButtomClicked.Remove(token); }
    Clicked::Token add_OnDecreaseButtomClicked(Clicked::Handler handler) {
        return OnDecreaseButtomClicked.Add(std::move(handler));
    }
    void remove_OnDecreaseButtomClicked(Clicked::Token token) { OnDecreaseButtomClicked.Remove(token); }

    // 0 the increase arrow, 1 the decrease arrow.
    void OnButtonClick(std::int32_t buttonId) override;
    // The repeat of a held arrow while the pointer stays on it.
    void HoldOver(std::int32_t buttonId);
    void HoldPress(std::int32_t buttonId);
    void HoldRelease(std::int32_t buttonId);

    Clicked OnIncreaseButtomClicked;
    Clicked OnDecreaseButtomClicked;
    std::shared_ptr<Controls::Label> NameLabel;
    std::shared_ptr<Controls::Label> AmountLabel;
    std::array<std::shared_ptr<Controls::Button>, 2> Arrows{};
    std::uint32_t Price = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    Clicked::Token IncreaseToken = 0;
    Clicked::Token DecreaseToken = 0;

private:
    void Build(std::uint16_t amount, const std::u16string& name);

    Clock clock_;
    HoldPace& pace_;
    std::int32_t state_ = 0;
    std::uint32_t nextRepeat_ = 0;
    std::array<bool, 2> held_{};
};

// A separator of three gump pieces: left end, tiled middle, right end.
class ShopGump::ResizePicLine : public Controls::Control {
public:
    explicit ResizePicLine(std::uint16_t graphic);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t Graphic = 0;
};

// A rectangle cut out of one gump art, drawn stretched over the control or tiled.
class ShopGump::GumpPicTexture : public Controls::Control {
public:
    GumpPicTexture(std::uint16_t graphic, std::int32_t x, std::int32_t y, Platform::Rectangle source,
                   bool tiled);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t Graphic = 0;
    Platform::Rectangle Source;
    bool Tiled = false;
};

} // namespace Game::UI::Gumps
