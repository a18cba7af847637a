// ShopGump's small controls: the vendor list line, the cart line with its held arrows, the
// three-piece separator and the cut-out frame piece.
#include "gumps/ShopGump.h"

#include <algorithm>

#include "base/animations/StandingAction.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/Format.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

namespace {

// Builds, draws and runs the lines of the vendor window. Lines come from their Create functions,
// which construct the object and then call Build to add its labels and arrows; a line made without
// Build has no children. Clicks on a list line go to the owning window, while a cart line raises
// events and leaves its amount to the listeners. Drawing queues a callback holding copies of the
// values it needs, then lets the Control base go on with the children. Cart lines given the same
// HoldPace share one repeat speed.
constexpr std::uint16_t SeparatorArt = 57;
constexpr std::uint16_t IncreaseArt = 55;
constexpr std::uint16_t DecreaseArt = 56;
constexpr std::uint8_t LineFont = 1;
// Widest an item picture is drawn; its height is limited by the line's own Height instead.
constexpr std::int32_t PictureBox = 50;
// Limit for both sides of a creature's frame in QueueBody.
constexpr std::int32_t BodyBox = 45;

std::u16string PricedName(const std::u16string& name, std::uint32_t price) {
    return Format::Composite(ResGumps::get_Item0Price1(), name, price);
}

// The bounds test comes first because a graphic can lie beyond the loaded tile table; such a
// graphic counts as not partially hued.
bool PartialHue(std::uint16_t graphic) {
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() && tiles[graphic].get_IsPartialHue();
}

} // namespace

// ---- The vendor list line ----

ShopGump::ShopItem::ShopItem(ShopGump& owner, std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                             std::uint32_t price, const std::u16string& name)
    : Name(name), Price(price), Hue(hue), Graphic(graphic), owner_(owner) {
    LocalSerial = serial;
    // Copied once here, so the choice between body and item picture in AddToRenderLists doesn't
    // ask the window again.
    InBuyGump = owner.get_IsBuyGump();
}

std::shared_ptr<ShopGump::ShopItem> ShopGump::ShopItem::Create(ShopGump& owner, std::uint32_t serial,
                                                               std::uint16_t graphic, std::uint16_t hue,
                                                               std::uint16_t amount, std::uint32_t price,
                                                               const std::u16string& name) {
    auto line = std::make_shared<ShopItem>(owner, serial, graphic, hue, price, name);
    line->Build(amount);
    return line;
}

// Lays the line out from top to bottom. With an invalid serial it stops after the separator, which
// leaves NameLabel and AmountLabel null and the line's size unset here; code that uses the labels
// must allow for that.
void ShopGump::ShopItem::Build(std::uint16_t amount) {
    auto separator = std::make_shared<ResizePicLine>(SeparatorArt);
    separator->X = 10;
    separator->Width = 190;
    Add(separator);
    // The capitalised text is for display; Name keeps the spelling it was given.
    const std::u16string capitalised = StringHelper::CapitalizeAllWords(Name);
    // A line without a real object shows only its separator.
    if (!SerialHelper::IsValid(LocalSerial))
        return;

    NameLabel = std::make_shared<Controls::Label>(PricedName(capitalised, Price), true, NormalHue, 110,
                                                  LineFont, FontStyle::None, TEXT_ALIGN_TYPE::Left, true);
    NameLabel->X = 55;
    NameLabel->Y = 15;
    Add(NameLabel);

    std::int32_t h = std::max(NameLabel->Height, 35) + 10;
    // For a mobile the graphic is a body number, which must not be looked up in the tile table.
    if (SerialHelper::IsItem(LocalSerial)) {
        const auto& tiles = TileDataLoader::StaticData;
        if (Graphic < tiles.size())
            h = std::max(h, std::int32_t(tiles[Graphic].Height));
    }

    AmountLabel = std::make_shared<Controls::Label>(InvariantNumber::FormatUnsigned(amount), true, NormalHue,
                                                    35, LineFont, FontStyle::None, TEXT_ALIGN_TYPE::Right);
    AmountLabel->X = 168;
    AmountLabel->Y = 15 + h / 4;
    Add(AmountLabel);

    Width = LineWidth;
    Height = std::max(h, 50) + separator->Height;
    // The size was worked out above and must not be refitted to the children.
    WantsUpdateSize = false;
    if (owner_.World.ClientFeatures.get_AllowsTooltips())
        SetTooltip(LocalSerial);
    AmountLabel->set_Text(InvariantNumber::FormatUnsigned(amount));
}

// Replaces the shown name and keeps the price beside it. With form set, "Sword" at 25 reads
// "Sword: 25"; otherwise the same resource text as in Build is used. The name is shown as passed,
// and the Name field is left alone.
void ShopGump::ShopItem::SetName(const std::u16string& name, bool form) {
    if (!NameLabel)
        return;
    NameLabel->set_Text(form ? name + u": " + InvariantNumber::FormatUnsigned(Price)
                             : PricedName(name, Price));
}

// Stores the flag and recolours the labels to match. Labels that already have the right hue are
// skipped, so repeating the same selection sets nothing anew. A line that holds just its separator
// has no labels and changes its flag alone.
void ShopGump::ShopItem::set_IsSelected(bool value) {
    isSelected_ = value;
    const std::uint16_t hue = value ? SelectedHue : NormalHue;
    for (const std::shared_ptr<Controls::Label>& label : FindControls<Controls::Label>())
        if (label->get_Hue() != hue)
            label->set_Hue(hue);
}

std::uint8_t ShopGump::ShopItem::GetAnimGroup(::World& world, std::uint16_t graphic) {
    AnimationGroupsType type = AnimationGroupsType::Monster;
    AnimationFlags flags{};
    // The lookup may fail for an unknown body; the type is then put back to Monster, whatever the
    // call left in it.
    if (!world.Services().Textures().GetBodyRecord(graphic, type, flags))
        type = AnimationGroupsType::Monster;
    return StandingAction(type);
}

// The button isn't checked here or in the double click, so the window gets the line whichever
// button was used.
void ShopGump::ShopItem::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType) {
    owner_.ShopItem_MouseClick(*this);
}

bool ShopGump::ShopItem::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType) {
    owner_.ShopItem_MouseDoubleClick(*this);
    return true;
}

bool ShopGump::ShopItem::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                          float& depth) {
    if (get_IsDisposed())
        return false;
    // A creature for sale is drawn from its animation; an item, or anything in a sell window, is
    // drawn from its static art. Both helpers take depth by value, so the picture is queued at the
    // depth the line came in with, before the base call below receives the reference.
    if (InBuyGump && SerialHelper::IsMobile(LocalSerial))
        QueueBody(lists, x, y, depth);
    else
        QueueArt(lists, x, y, depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void ShopGump::ShopItem::QueueBody(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth) {
    ITextureCaches& textures = owner_.World.Services().Textures();
    AnimationGroupsType type{};
    AnimationFlags flags{};
    // A body beyond the animation table draws body 0.
    const std::uint16_t body = textures.GetBodyRecord(Graphic, type, flags) ? Graphic : 0;
    std::uint16_t animationHue = 0;
    bool packed = false;
    const std::vector<ITextureCaches::AnimationFrame> frames = textures.GetAnimationFrames(
        body, GetAnimGroup(owner_.World, body), 1, animationHue, packed, false, false, false);
    // No frame or no texture means no picture, yet the labels are still drawn by the caller.
    if (frames.empty() || !frames.front().Sprite.Texture)
        return;
    const ITextureCaches::Sprite& frame = frames.front().Sprite;
    // Each side is capped on its own while the whole frame stays the source, so a large body is
    // squeezed rather than cut: 60 x 80 becomes 45 x 45, and 60 x 30 becomes 45 x 30.
    const Platform::Rectangle area{x - 3, y + 20, std::min(frame.Source.width, BodyBox),
                                   std::min(frame.Source.height, BodyBox)};
    const Platform::Vector3 hue = ControlHue::Item(animationHue, PartialHue(Graphic), 1.0f);
    // Texture and source are captured by value because frames is a local vector and the callback
    // must not refer into it.
    lists.AddGumpWithAtlas(
        [texture = frame.Texture, source = frame.Source, area, hue, depth](EldmoorBatcher2D& b) {
            b.Draw(*texture, area, hue, depth, source);
            return true;
        });
}

void ShopGump::ShopItem::QueueArt(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth) {
    const InterfaceArt::Sprite art = InterfaceArt::Static(Graphic);
    if (!art.Texture)
        return;
    // Working from the opaque part of the picture centres what can be seen, not the transparent
    // margin around it.
    Platform::Rectangle bounds = owner_.World.Services().ArtOpaqueBounds(Graphic);
    // Bounds not recorded yet: the whole picture.
    if (bounds.width <= 0 || bounds.height <= 0)
        bounds = {0, 0, art.Source.width, art.Source.height};
    std::int32_t width = PictureBox;
    std::int32_t height = Height;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    // A side smaller than its box keeps its size and is centred; a larger one fills the box and is
    // scaled down. With bounds 20 x 30 and Height 60, offsetX is 25 - 10 = 15 and offsetY is 30 -
    // 15 = 15, so the picture lands at x + 10, y + 25 after the fixed shift of -5 and +10.
    if (bounds.width < PictureBox) {
        width = bounds.width;
        offsetX = PictureBox / 2 - bounds.width / 2;
    }
    if (bounds.height < Height) {
        height = bounds.height;
        offsetY = Height / 2 - bounds.height / 2;
    }
    // The bounds are relative to the picture, which itself sits somewhere inside a larger texture,
    // so both origins are added.
    const Platform::Rectangle source{art.Source.x + bounds.x, art.Source.y + bounds.y, bounds.width,
                                     bounds.height};
    const Platform::Rectangle area{x + offsetX - 5, y + offsetY + 10, width, height};
    const Platform::Vector3 hue = ControlHue::Item(Hue, PartialHue(Graphic), 1.0f);
    lists.AddGumpWithAtlas([texture = art.Texture, source, area, hue, depth](EldmoorBatcher2D& b) {
        b.Draw(*texture, area, hue, depth, source);
        return true;
    });
}

// ---- The cart line ----

ShopGump::TransactionItem::TransactionItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                                           std::uint32_t price, Clock clock, HoldPace& pace)
    : Price(price), Graphic(graphic), Hue(hue), clock_(std::move(clock)), pace_(pace) {
    LocalSerial = serial;
}

// Build has to wait until make_shared has returned: inside the constructor weak_from_this gives an
// empty pointer, and the arrows would then have no line to call.
std::shared_ptr<ShopGump::TransactionItem>
ShopGump::TransactionItem::Create(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                                  std::uint16_t amount, std::uint32_t price, const std::u16string& name,
                                  Clock clock, HoldPace& pace) {
    auto line = std::make_shared<TransactionItem>(serial, graphic, hue, price, std::move(clock), pace);
    line->Build(amount, name);
    return line;
}

void ShopGump::TransactionItem::Build(std::uint16_t amount, const std::u16string& name) {
    NameLabel = std::make_shared<Controls::Label>(name, true, TextHue, 140, LineFont, FontStyle::None,
                                                  TEXT_ALIGN_TYPE::Left, true);
    NameLabel->X = 50;
    Add(NameLabel);
    AmountLabel = std::make_shared<Controls::Label>(InvariantNumber::FormatUnsigned(amount), true, TextHue,
                                                    35, LineFont, FontStyle::None, TEXT_ALIGN_TYPE::Right);
    AmountLabel->X = 10;
    Add(AmountLabel);

    // The line owns its arrows and the arrows own their handlers, so a strong pointer here would
    // form a cycle and the line would never be freed.
    const std::weak_ptr<Control> weak = weak_from_this();
    // The id has three uses: it is the button number OnButtonClick receives, the index into Arrows
    // and the index into held_. 0 increases, 1 decreases.
    for (std::int32_t id : {0, 1}) {
        const std::uint16_t art = id == 0 ? IncreaseArt : DecreaseArt;
        auto arrow = std::make_shared<Controls::Button>(id, art, art);
        arrow->X = id == 0 ? 190 : 210;
        arrow->Y = 5;
        arrow->ButtonAction = Controls::Button::Activate;
        arrow->ContainsByBounds = true;
        // Gives null once the line is gone, hence the test in each handler. The locked pointer
        // also keeps the line alive until the handler ends, even if a listener drops it from the
        // cart meanwhile.
        const auto self = [weak] { return std::static_pointer_cast<TransactionItem>(weak.lock()); };
        arrow->add_MouseDown([self, id](Control*, MouseEventArgs& e) {
            if (e.Button == MouseButtonType::Left)
                if (const auto line = self())
                    line->HoldPress(id);
        });
        arrow->add_MouseOver([self, id](Control*, MouseEventArgs&) {
            if (const auto line = self())
                line->HoldOver(id);
        });
        // Unlike the press, a release ends the hold whatever the button.
        arrow->add_MouseUp([self, id](Control*, MouseEventArgs&) {
            if (const auto line = self())
                line->HoldRelease(id);
        });
        Arrows[std::size_t(id)] = arrow;
        Add(arrow);
    }
    nextRepeat_ = clock_ ? clock_() : 0;
    Width = LineWidth;
    // The name may wrap within its 140 pixels, so the line is as high as the text turned out.
    Height = NameLabel->Height;
    WantsUpdateSize = false;
    AmountLabel->set_Text(InvariantNumber::FormatUnsigned(amount));
}

// Reached by a plain click on an arrow and by HoldOver for each repeat, so listeners see no
// difference between the two. Passing the line tells them which one to change; other ids do
// nothing.
void ShopGump::TransactionItem::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == 0)
        OnIncreaseButtomClicked.Raise(this, *this);
    else if (buttonId == 1)
        OnDecreaseButtomClicked.Raise(this, *this);
}

// Starts a hold: state_ 2 means an arrow is down, and the pace starts at its slowest. The wait of
// FirstRepeat keeps a short click from repeating. The & 1 keeps the index within the two slots.
void ShopGump::TransactionItem::HoldPress(std::int32_t buttonId) {
    held_[std::size_t(buttonId & 1)] = true;
    pace_.Speed = 0;
    state_ = 2;
    nextRepeat_ = (clock_ ? clock_() : 0) + FirstRepeat;
}

// Repeats the click while the pointer rests on a held arrow. There is no timer; repeats depend on
// MouseOver events continuing to arrive. Without a clock now stays 0 and is never past
// nextRepeat_, so holding doesn't repeat and plain clicks are all that count.
void ShopGump::TransactionItem::HoldOver(std::int32_t buttonId) {
    const std::uint32_t now = clock_ ? clock_() : 0;
    if (state_ != 2 || !held_[std::size_t(buttonId & 1)] || now <= nextRepeat_)
        return;
    // The wait shrinks by Speed. Speed grows in twos and can pass an odd RepeatInterval by one,
    // and max stops that negative value from turning into a huge unsigned wait.
    nextRepeat_ = now + std::uint32_t(std::max(RepeatInterval - pace_.Speed, 0));
    OnButtonClick(buttonId);
    ++pace_.RepeatsFired;
    // Every third count shortens the wait by 2. A release leaves the count at 1, so in the next
    // hold the second repeat brings it to 3 and Speed to 2; the fifth brings it to 6 and Speed to
    // 4. The new speed first matters for the wait set at the following repeat.
    if (pace_.Speed < RepeatInterval && pace_.RepeatsFired % 3 == 0)
        pace_.Speed += 2;
}

// Ends the hold and resets the shared pace, so speed gathered on this line doesn't carry over to
// another one using the same HoldPace.
void ShopGump::TransactionItem::HoldRelease(std::int32_t buttonId) {
    held_[std::size_t(buttonId & 1)] = false;
    state_ = 0;
    pace_.Speed = 1;
    pace_.RepeatsFired = 1;
}

// ---- The separator ----

ShopGump::ResizePicLine::ResizePicLine(std::uint16_t graphic) : Graphic(graphic) {
    CanMove = true;
    // The pieces are three consecutive graphics: left, middle and right. For 57 these are 57, 58
    // and 59, and the tallest sets the height.
    for (std::uint16_t piece = 0; piece < 3; ++piece)
        Height = std::max(Height, InterfaceArt::Gump(std::uint32_t(graphic) + piece).Source.height);
}

bool ShopGump::ResizePicLine::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                               float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite left = InterfaceArt::Gump(Graphic);
    const InterfaceArt::Sprite middle = InterfaceArt::Gump(std::uint32_t(Graphic) + 1);
    const InterfaceArt::Sprite right = InterfaceArt::Gump(std::uint32_t(Graphic) + 2);
    // The third component is the opacity, so the line fades with the control's Alpha.
    const Platform::Vector3 hue{0, 0, Alpha};
    const std::int32_t width = Width;
    const float at = depth;
    lists.AddGumpWithAtlas([left, middle, right, x, y, width, hue, at](EldmoorBatcher2D& b) {
        if (left.Texture)
            b.Draw(*left.Texture, Platform::Rectangle{x, y, left.Source.width, left.Source.height}, hue, at,
                   left.Source);
        // The end pieces keep their size and the middle is tiled over what remains. At width 190
        // with ends of 10 and 12, the middle covers 168 from x + 10 and the right end starts at x
        // + 178. If the ends leave no room the middle is dropped.
        const std::int32_t middleWidth = width - left.Source.width - right.Source.width;
        if (middle.Texture && middleWidth > 0)
            b.DrawTiled(*middle.Texture, {x + left.Source.width, y, middleWidth, middle.Source.height},
                        middle.Source, hue, at);
        if (right.Texture)
            b.Draw(*right.Texture,
                   Platform::Rectangle{x + width - right.Source.width, y, right.Source.width,
                                       right.Source.height},
                   hue, at, right.Source);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- The cut-out frame piece ----

ShopGump::GumpPicTexture::GumpPicTexture(std::uint16_t graphic, std::int32_t x, std::int32_t y,
                                         Platform::Rectangle source, bool tiled)
    : Graphic(graphic), Source(source), Tiled(tiled) {
    X = x;
    Y = y;
    // The size starts out equal to the cut. Changing Width or Height later leaves the cut alone
    // and alters the area drawn to: a tiled piece repeats over it, another is stretched.
    Width = source.width;
    Height = source.height;
    CanMove = true;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

bool ShopGump::GumpPicTexture::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    // Missing art skips the picture but not the base call, so children are still queued.
    if (art.Texture) {
        const Platform::Rectangle source{art.Source.x + Source.x, art.Source.y + Source.y, Source.width,
                                         Source.height};
        const Platform::Rectangle area{x, y, Width, Height};
        // A local copy lets the callback do without this.
        const bool tiled = Tiled;
        const float at = depth;
        lists.AddGumpWithAtlas([texture = art.Texture, source, area, tiled, at](EldmoorBatcher2D& b) {
            if (tiled)
                b.DrawTiled(*texture, area, source, {0, 0, 1}, at);
            else
                b.Draw(*texture, area, {0, 0, 1}, at, source);
            return true;
        });
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Gumps
