// ShopGump: the standard vendor window.
#include "gumps/ShopGump.h"

#include <algorithm>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtVendors.h"
#include "ui/InterfaceArt.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"

namespace Game::UI::Gumps {

namespace {

// Builds the vendor window from slices of two gump arts and moves amounts between the vendor's
// list and the cart. The amounts live in the label texts: AmountOf reads them, SetAmount writes
// them, and what leaves one side is added to the other. shopItems_ and cartItems_ index the lines
// by serial, which pairs a cart line with its list line. Mouse callbacks mostly set flags that
// Update acts on: stretching the frame, scrolling and summing the total. The window must be filled
// before its first Update in game, since an empty list closes it.
constexpr std::uint16_t TotalHue = 902;
constexpr std::uint16_t ExpanderArt = 2094;
constexpr std::uint16_t ExpanderPressedArt = 2095;

// The amount a line's label shows: its text read as a decimal number, 0 when it is none.
std::int64_t AmountOf(const std::shared_ptr<Controls::Label>& label) {
    std::int64_t value = 0;
    if (!label || !InvariantNumber::TryParse(label->get_Text(), value))
        return 0;
    return value;
}

void SetAmount(const std::shared_ptr<Controls::Label>& label, std::int64_t value) {
    if (label)
        label->set_Text(InvariantNumber::FormatSigned(value, 64));
}

// The height of the left middle band, as Resize last stored it in the profile, or 60 when no
// profile is loaded.
std::int32_t ProfileHeight() {
    const Profile* profile = ProfileManager::Current.get();
    return profile ? profile->VendorGumpHeight : 60;
}

} // namespace

ShopGump::ShopGump(::World& world, std::uint32_t serial, bool isBuyGump)
    : ShopGumpBase(world, serial, isBuyGump) {
    AcceptsKeyboard = true;
    AcceptsMouse = false;
    CanMove = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = true;
}

std::shared_ptr<ShopGump> ShopGump::Create(::World& world, std::uint32_t serial, bool isBuyGump,
                                           std::int32_t x, std::int32_t y) {
    auto window = std::make_shared<ShopGump>(world, serial, isBuyGump);
    // Building waits until make_shared has returned, because weak_from_this, which the callbacks
    // rely on, gives an empty pointer inside the constructor.
    window->BuildGump(x, y);
    return window;
}

void ShopGump::BuildGump(std::int32_t x, std::int32_t y) {
    X = x;
    Y = y;
    const bool buy = get_IsBuyGump();
    const std::uint16_t left = buy ? BuyLeftArt : SellLeftArt;
    const std::uint16_t right = buy ? BuyRightArt : SellRightArt;
    const Platform::Rectangle leftSize = InterfaceArt::Gump(left).Source;
    const Platform::Rectangle rightSize = InterfaceArt::Gump(right).Source;
    const std::int32_t lw = leftSize.width, lh = leftSize.height;
    const std::int32_t rw = rightSize.width, rh = rightSize.height;
    const std::int32_t v = ProfileHeight();
    // What remains of each art between its fixed ends: 64 at the top and 116 at the bottom on the
    // left, 64 and 93 on the right. An art 400 high on the left leaves 220, one 300 high on the
    // right leaves 143. Resize uses both as lower limits.
    leftMinimum_ = lh - 180;
    rightMinimum_ = rh - 157;

    auto leftTop = std::make_shared<GumpPicTexture>(left, 0, 0, Platform::Rectangle{0, 0, lw, 64}, false);
    Add(leftTop);
    leftMiddle_ =
        std::make_shared<GumpPicTexture>(left, 0, 64, Platform::Rectangle{0, 64, lw, lh - 180}, true);
    leftMiddle_->Height = v;
    Add(leftMiddle_);
    leftBottom_ =
        std::make_shared<GumpPicTexture>(left, 0, 64 + v, Platform::Rectangle{0, lh - 116, lw, 116}, false);
    Add(leftBottom_);

    // The right piece overlaps the left by 32 pixels and starts 32 above its half height. With a
    // left art of 300 by 400 it lies at 268, 168, and its middle band starts at 232, just below
    // the 64 pixel top.
    const std::int32_t rightX = lw - 32;
    const std::int32_t rightY = lh / 2 - 32;
    auto rightTop =
        std::make_shared<GumpPicTexture>(right, rightX, rightY, Platform::Rectangle{0, 0, rw, 64}, false);
    Add(rightTop);
    rightMiddle_ = std::make_shared<GumpPicTexture>(right, rightX, lh / 2 + 32,
                                                    Platform::Rectangle{0, 64, rw, rh - 157}, true);
    // The right band differs from its natural height by as much as the left one does. With natural
    // heights of 220 and 143, a v of 250 gives 143 + 30 = 173.
    rightMiddle_->Height = rh - 157 + (v - (lh - 180));
    Add(rightMiddle_);
    rightBottom_ = std::make_shared<GumpPicTexture>(right, rightX, rightMiddle_->Y + rightMiddle_->Height,
                                                    Platform::Rectangle{0, rh - 93, rw, 93}, false);
    Add(rightBottom_);

    // The area is 50 higher than its scroll maximum v; Resize keeps the same difference.
    list_ = Controls::ScrollArea::Create(32, 64, lw - 59, v + 50, false, v);
    Add(list_);
    cart_ = Controls::ScrollArea::Create(rightX + 16, rightY + 64, rw - 43, rightMiddle_->Height, false);
    Add(cart_);
    cartBox_ = std::make_shared<Controls::DataBox>(0, 0, 1, 1);
    cartBox_->WantsUpdateSize = true;
    cart_->Add(cartBox_);

    total_ = std::make_shared<Controls::Label>(u"0", true, TotalHue, 0, 1);
    total_->X = buy ? rightX + 68 : rightX + rw - 96;
    total_->Y = rightBottom_->Y + 93 - 81;
    Add(total_);
    if (buy) {
        const std::uint32_t gold = World.Player ? World.Player->Gold : 0;
        gold_ =
            std::make_shared<Controls::Label>(InvariantNumber::FormatUnsigned(gold), true, TotalHue, 0, 1);
        gold_->X = total_->X + 120;
        gold_->Y = total_->Y;
        Add(gold_);
    }

    // The callbacks hold the window weakly. The window owns the controls and the controls own the
    // callbacks, so a shared pointer here would form a cycle that keeps the window alive. Once the
    // window is gone, self() returns null and the callbacks do nothing.
    const std::weak_ptr<Control> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<ShopGump>(weak.lock()); };
    expander_ = std::make_shared<Controls::Button>(Expander, ExpanderArt, ExpanderPressedArt);
    expander_->ButtonAction = Controls::Button::Activate;
    expander_->X = lw / 2 - 10;
    expander_->Y = leftBottom_->Y + 116 - 5;
    expander_->add_MouseDown([self](Control*, MouseEventArgs& e) {
        const auto window = self();
        if (!window || e.Button != MouseButtonType::Left)
            return;
        window->resizing_ = true;
        // Both heights are recorded at the press because Resize adds the offset of the whole drag
        // to them.
        window->leftStartHeight_ = window->leftMiddle_->Height;
        window->rightStartHeight_ = window->rightMiddle_->Height;
    });
    expander_->add_MouseUp([self](Control*, MouseEventArgs&) {
        if (const auto window = self())
            window->resizing_ = false;
    });
    Add(expander_);

    accept_ = std::make_shared<Controls::HitBox>(rightX + 32, rightBottom_->Y + 93 - 50, 34, 30,
                                                 ResGumps::get_Accept(), 0.0f);
    clear_ =
        std::make_shared<Controls::HitBox>(accept_->X + 175, accept_->Y, 20, 20, ResGumps::get_Clear(), 0.0f);
    // Both areas report through OnButtonClick, as a button with that id would. The init capture
    // copies the id into the handler, so it does not depend on the loop variable.
    for (const auto& [area, id] : {std::pair{accept_, Accept}, std::pair{clear_, Clear}}) {
        // Only a left release: a right click closes the window, it never buys.
        area->add_MouseUp([self, id = id](Control*, MouseEventArgs& e) {
            if (e.Button != MouseButtonType::Left)
                return;
            if (const auto window = self())
                window->OnButtonClick(id);
        });
        Add(area);
    }

    listUp_ =
        std::make_shared<Controls::HitBox>(lw - 50, 64 - 18, 18, 16, ResGumps::get_ShopScrollUp(), 1.0f);
    listDown_ = std::make_shared<Controls::HitBox>(listUp_->X, leftBottom_->Y, 18, 16,
                                                   ResGumps::get_ShopScrollDown(), 1.0f);
    cartUp_ = std::make_shared<Controls::HitBox>(rightX + rw - 50, rightY + 64 - 18, 18, 16,
                                                 ResGumps::get_ShopScrollUp(), 1.0f);
    cartDown_ = std::make_shared<Controls::HitBox>(cartUp_->X, rightBottom_->Y, 18, 16,
                                                   ResGumps::get_ShopScrollDown(), 1.0f);
    for (const auto& [area, which] : {std::pair{listUp_, ListUp}, std::pair{listDown_, ListDown},
                                      std::pair{cartUp_, CartUp}, std::pair{cartDown_, CartDown}}) {
        area->add_MouseDown([self, which = which](Control*, MouseEventArgs&) {
            if (const auto window = self())
                window->scrollPressed_ = which;
        });
        // ButtonMouseUp: any release ends the scrolling.
        area->add_MouseUp([self](Control*, MouseEventArgs&) {
            if (const auto window = self())
                window->scrollPressed_ = NoScroll;
        });
        Add(area);
    }

    // Counting from the opening, the first scroll step comes no sooner than ScrollInterval later.
    lastScrollTime_ = World.Now();
    scrollPressed_ = NoScroll;
    updateTotal_ = false;
}

std::shared_ptr<Controls::HitBox> ShopGump::get_ScrollArea(ScrollPress which) const {
    switch (which) {
    case ListUp:
        return listUp_;
    case ListDown:
        return listDown_;
    case CartUp:
        return cartUp_;
    case CartDown:
        return cartDown_;
    case NoScroll:
        break;
    }
    return nullptr;
}

// Reads the cart's box rather than cartItems_, whose order is by serial. The vector is a copy that
// shares ownership of the lines, so callers can remove lines while they walk it. Before BuildGump
// it is empty.
std::vector<std::shared_ptr<ShopGump::TransactionItem>> ShopGump::get_CartLines() const {
    return cartBox_ ? cartBox_->FindControls<TransactionItem>()
                    : std::vector<std::shared_ptr<TransactionItem>>{};
}

// ---- Filling ----

void ShopGump::AddItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint16_t amount,
                       std::uint32_t price, const std::u16string& name, bool fromCliloc) {
    // The index keeps one line a serial: a repeated serial replaces the earlier line.
    if (const auto old = shopItems_.find(serial); old != shopItems_.end()) {
        // The cart line goes while the old list line is still indexed, since RemoveTransactionItem
        // hands the amount back to it. That amount then disappears with the old line, and the new
        // line starts from the amount passed in.
        if (const auto inCart = cartItems_.find(serial); inCart != cartItems_.end()) {
            const std::shared_ptr<TransactionItem> line = inCart->second;
            RemoveTransactionItem(*line);
        }
        old->second->Dispose();
        list_->Remove(old->second);
        shopItems_.erase(old);
    }
    std::int32_t y = 0;
    // Searches from the end for the last live line, passing over the scroll bar, which is a child
    // of the area as well. If that line has Y 2 and height 30, the new one goes to 34; in an empty
    // list it goes to 2.
    const auto& children = list_->get_Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!std::dynamic_pointer_cast<Controls::ScrollBarBase>(*it) && !(*it)->get_IsDisposed()) {
            y = (*it)->Y + (*it)->Height;
            break;
        }
    auto line = ShopItem::Create(*this, serial, graphic, hue, amount, price, name);
    line->NameFromCliloc = fromCliloc;
    line->X = 5;
    line->Y = y + 2;
    list_->Add(line);
    shopItems_[serial] = line;
}

// An empty name or a serial that is not listed changes nothing.
void ShopGump::SetNameTo(const Item& item, const std::u16string& name) {
    if (name.empty())
        return;
    if (const auto line = shopItems_.find(item.Serial); line != shopItems_.end())
        line->second->SetName(name, false);
}

// ---- Selecting and moving amounts ----

void ShopGump::ShopItem_MouseClick(ShopItem& clicked) {
    // Visits every line, so the earlier selection is cleared in the same pass.
    for (const auto& [serial, line] : shopItems_)
        line->set_IsSelected(line.get() == &clicked);
}

void ShopGump::ShopItem_MouseDoubleClick(ShopItem& line) {
    if (!line.AmountLabel)
        return;
    const std::int64_t left = AmountOf(line.AmountLabel);
    if (left <= 0)
        return;
    // Shift moves everything that is left, otherwise one piece moves. With 10 offered and 3 in the
    // cart, a plain double click gives 9 and 4, with Shift 0 and 13.
    const std::int64_t n = Input::Keyboard::Current().Shift ? left : 1;
    const std::uint32_t serial = line.LocalSerial;
    if (const auto found = cartItems_.find(serial); found != cartItems_.end()) {
        SetAmount(found->second->AmountLabel, AmountOf(found->second->AmountLabel) + n);
    } else {
        const std::weak_ptr<Control> weak = weak_from_this();
        auto cartLine = TransactionItem::Create(
            serial, line.Graphic, line.Hue, std::uint16_t(std::min<std::int64_t>(n, 0xFFFF)), line.Price,
            line.NameLabel ? line.NameLabel->get_Text() : std::u16string(),
            [weak] {
                const auto window = std::static_pointer_cast<ShopGump>(weak.lock());
                return window ? window->World.Now() : 0u;
            },
            pace_);
        // Create takes a 16-bit amount, so the label is written again with n itself.
        SetAmount(cartLine->AmountLabel, n);
        // The tokens are kept on the line so that RemoveTransactionItem can unsubscribe these two
        // handlers.
        cartLine->IncreaseToken =
            cartLine->add_OnIncreaseButtomClicked([weak](Control*, TransactionItem& item) {
                if (const auto window = std::static_pointer_cast<ShopGump>(weak.lock()))
                    window->TransactionItem_OnIncreaseButtomClicked(item);
            });
        cartLine->DecreaseToken =
            cartLine->add_OnDecreaseButtomClicked([weak](Control*, TransactionItem& item) {
                if (const auto window = std::static_pointer_cast<ShopGump>(weak.lock()))
                    window->TransactionItem_OnDecreaseButtomClicked(item);
            });
        cartBox_->Add(cartLine);
        cartItems_[serial] = cartLine;
        ReStackCart();
    }
    SetAmount(line.AmountLabel, left - n);
    updateTotal_ = true;
}

// Takes one piece from the list line, and only if one is left, so the cart never asks for more
// than was offered. Without a matching list line the amounts stay as they are.
void ShopGump::TransactionItem_OnIncreaseButtomClicked(TransactionItem& item) {
    if (const auto line = shopItems_.find(item.LocalSerial); line != shopItems_.end()) {
        const std::int64_t left = AmountOf(line->second->AmountLabel);
        if (left > 0) {
            SetAmount(line->second->AmountLabel, left - 1);
            SetAmount(item.AmountLabel, AmountOf(item.AmountLabel) + 1);
        }
    }
    updateTotal_ = true;
}

void ShopGump::TransactionItem_OnDecreaseButtomClicked(TransactionItem& item) {
    const std::int64_t inCart = AmountOf(item.AmountLabel);
    const std::int64_t n = Input::Keyboard::Current().Shift ? inCart : 1;
    if (inCart > 0) {
        if (const auto line = shopItems_.find(item.LocalSerial); line != shopItems_.end())
            SetAmount(line->second->AmountLabel, AmountOf(line->second->AmountLabel) + n);
        SetAmount(item.AmountLabel, inCart - n);
    }
    // By now the amount has gone back to the list and the cart label reads 0, so the removal
    // returns nothing a second time. With 7 offered and 3 in the cart, Shift gives 10 and 0, and
    // the removal adds 0 to the 10.
    if (AmountOf(item.AmountLabel) <= 0)
        RemoveTransactionItem(item);
    updateTotal_ = true;
}

void ShopGump::RemoveTransactionItem(TransactionItem& item) {
    // Held while it leaves: the caller's reference may be the map's.
    const std::shared_ptr<Control> keep = item.shared_from_this();
    // Whatever the cart line still holds returns to the list first, while its label can still be
    // read. This is how Clear gives back whole amounts.
    if (const auto line = shopItems_.find(item.LocalSerial); line != shopItems_.end())
        SetAmount(line->second->AmountLabel,
                  AmountOf(line->second->AmountLabel) + AmountOf(item.AmountLabel));
    item.remove_OnIncreaseButtomClicked(item.IncreaseToken);
    item.remove_OnDecreaseButtomClicked(item.DecreaseToken);
    cartItems_.erase(item.LocalSerial);
    item.Dispose();
    cartBox_->Remove(keep);
    ReStackCart();
    updateTotal_ = true;
}

void ShopGump::ReStackCart() {
    cartBox_->ReArrangeChildren();
}

std::uint64_t ShopGump::CartTotal() const {
    std::uint64_t total = 0;
    for (const auto& [serial, line] : cartItems_) {
        const std::int64_t amount = AmountOf(line->AmountLabel);
        // The product is taken in 64 bits: 2 pieces at 3000000000 make 6000000000, which would
        // wrap in 32.
        if (amount > 0)
            total += std::uint64_t(amount) * line->Price;
    }
    return total;
}

// ---- Buttons ----

void ShopGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case Accept: {
        std::vector<NetClientExt::VendorLine> lines;
        for (const std::shared_ptr<TransactionItem>& line : get_CartLines()) {
            const std::int64_t amount = AmountOf(line->AmountLabel);
            // The request carries 16-bit amounts, so the value is clamped before the cast, which
            // would otherwise wrap. A label that is not a number is sent as 0.
            lines.push_back({line->LocalSerial, std::uint16_t(std::clamp<std::int64_t>(amount, 0, 0xFFFF))});
        }
        if (get_IsBuyGump())
            NetClientExt::Send_BuyRequest(World.Net(), LocalSerial, lines);
        else
            NetClientExt::Send_SellRequest(World.Net(), LocalSerial, lines);
        Dispose();
        break;
    }
    case Clear: {
        // Works on a copy of the list, because each removal takes a line out of the cart's box.
        const std::vector<std::shared_ptr<TransactionItem>> lines = get_CartLines();
        for (const std::shared_ptr<TransactionItem>& line : lines)
            RemoveTransactionItem(*line);
        break;
    }
    // The expander's id ends up here; its work is done by its mouse handlers.
    default:
        break;
    }
}

// ---- Frame ----

void ShopGump::Resize(std::int32_t dy) {
    // The sum arrives in 64 bits, so it cannot overflow before it is limited. The lower limit is
    // tested first and wins for a value below it, even if the art makes it larger than the upper
    // one, a case std::clamp leaves undefined.
    const auto bounded = [](std::int64_t value, std::int32_t low, std::int32_t high) {
        if (value < low)
            return low;
        return value > high ? high : std::int32_t(value);
    };
    leftMiddle_->Height = bounded(std::int64_t(leftStartHeight_) + dy, leftMinimum_, LeftMaximum);
    // Each band has its own limits, so one may stop while the other still follows the mouse.
    rightMiddle_->Height = bounded(std::int64_t(rightStartHeight_) + dy, rightMinimum_, RightMaximum);
    if (Profile* profile = ProfileManager::Current.get())
        profile->VendorGumpHeight = leftMiddle_->Height;
    leftBottom_->Y = leftMiddle_->Y + leftMiddle_->Height;
    expander_->Y = leftBottom_->Y + leftBottom_->Height - 5;
    rightBottom_->Y = rightMiddle_->Y + rightMiddle_->Height;
    list_->Height = leftMiddle_->Height + 50;
    list_->ScrollMaxHeight = leftMiddle_->Height;
    cart_->Height = rightMiddle_->Height;
    cartBox_->Height = rightMiddle_->Height;
    total_->Y = rightBottom_->Y + rightBottom_->Height - 81;
    accept_->Y = clear_->Y = rightBottom_->Y + rightBottom_->Height - 50;
    listDown_->Y = leftBottom_->Y;
    cartDown_->Y = rightBottom_->Y;
    if (gold_)
        gold_->Y = total_->Y;
    ReStackCart();
    WantsUpdateSize = true;
}

void ShopGump::ProcessListScroll() {
    const std::uint32_t now = World.Now();
    // The unsigned difference stays right when the clock wraps: from 4294967290 to 10 it is 16, so
    // the step still waits.
    if (now - lastScrollTime_ < ScrollInterval)
        return;
    const bool list = scrollPressed_ == ListUp || scrollPressed_ == ListDown;
    const bool up = scrollPressed_ == ListUp || scrollPressed_ == CartUp;
    const std::shared_ptr<Controls::ScrollArea>& area = list ? list_ : cart_;
    if (const std::shared_ptr<Controls::ScrollBarBase> bar = area ? area->get_ScrollBar() : nullptr)
        bar->set_Value(bar->get_Value() + (up ? -bar->ScrollStep : bar->ScrollStep));
    // Set to now rather than moved on by one interval, so a long pause between updates yields a
    // single step and no burst to catch up.
    lastScrollTime_ = now;
}

void ShopGump::Update() {
    if (!World.get_InGame() || get_IsDisposed())
        return;
    if (resizing_) {
        const std::int32_t dy = Mouse::Current().get_LDragOffset().y;
        if (dy != 0)
            Resize(dy);
    }
    // A window with no lines closes itself here, before the total and the gold are touched.
    if (shopItems_.empty()) {
        Dispose();
        return;
    }
    if (scrollPressed_ != NoScroll)
        ProcessListScroll();
    // The callbacks only raise the flag, so several changes between two updates cost one
    // summation.
    if (updateTotal_) {
        total_->set_Text(InvariantNumber::FormatUnsigned(CartTotal()));
        updateTotal_ = false;
    }
    // Only a buy window has the gold label. The text is compared first so that the label is set
    // only when the player's gold has changed.
    if (gold_ && World.Player) {
        const std::u16string gold = InvariantNumber::FormatUnsigned(World.Player->Gold);
        if (gold_->get_Text() != gold)
            gold_->set_Text(gold);
    }
    ShopGumpBase::Update();
}

bool ShopGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible)
        return false;
    return ShopGumpBase::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Gumps
