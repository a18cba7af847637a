// VesmarShopGump: the product vendor window.
#include "features/shop/VesmarShopGump.h"

#include <algorithm>

#include "base/maps/TileDataLoader.h"
#include "base/text/Vesmar.h"
#include "features/shop/VesmarShop.h"
#include "features/shop/VesmarShopCartRow.h"
#include "features/shop/VesmarShopListRow.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "network/NetClientExtVendors.h"
#include "ui/KeyCodes.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/WindowLayout.h"
#include "ui/WindowLayouts.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"
#include "ui/controls/VesmarTextView.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;
using Game::UI::Controls::VesmarTextView;

namespace {

constexpr std::uint16_t Bright = 51;
constexpr std::uint16_t Plain = VesmarPalette::Text;
constexpr std::uint16_t Heading = VesmarPalette::Heading;
constexpr std::uint16_t Warning = 33;
constexpr std::uint16_t Notice = 946;
constexpr std::uint8_t BackpackLayer = 21;
constexpr std::uint8_t BankLayer = 29;
// Milliseconds the number of lines must stay unchanged before the agent acts, so that it plans on
// a complete list.
constexpr std::uint32_t AgentSettle = 300;
// A buy window that has no figures from the shard waits this long instead, which gives them time
// to arrive before gold_ is used as the budget.
constexpr std::uint32_t AgentSettleWithoutFigures = 1500;
// Counted from the last change in the number of lines. Past this the agent is dropped for this
// window without acting.
constexpr std::uint32_t AgentGiveUp = 10000;

// Serials of creatures offered for sale.
bool IsCreature(std::uint32_t serial) {
    // Item serials begin at 0x40000000, right above this range, and 0 is no object. The result
    // decides which rows are animated and which lines are kept from the agent.
    return serial >= 1 && serial <= 0x3FFFFFFF;
}

// The time has come, by unsigned difference.
bool Due(std::uint32_t now, std::uint32_t time) {
    // The signed cast keeps the test right when the 32-bit clock wraps: now 5 and time 0xFFFFFFF0
    // differ by 21, so the time has come. It holds as long as the two are less than 2^31 ms apart.
    return std::int32_t(now - time) >= 0;
}

// Labels made here ignore the mouse, so they don't stand between the pointer and the window.
// BuildHeader turns it back on for the one tab that can be clicked.
std::shared_ptr<Label> Text(const std::u16string& text, std::uint16_t hue, bool dim = false) {
    auto label = VesmarShopStyle::Text(text, hue, dim);
    label->AcceptsMouse = false;
    return label;
}

std::shared_ptr<VesmarPanel> Box(const Platform::Rectangle& place) {
    auto box = std::make_shared<VesmarPanel>(place.x, place.y, place.width, place.height);
    box->Inset = true;
    box->AcceptsMouse = false;
    return box;
}

std::shared_ptr<VesmarPanel> Divider(const Platform::Rectangle& place) {
    auto divider = std::make_shared<VesmarPanel>(place.x, place.y, place.width, place.height);
    divider->Highlight = true;
    divider->AcceptsMouse = false;
    return divider;
}

// Uses the label's current size, so the text must be final before the call. A label that is wider
// than the place sticks out equally on both sides.
void Centre(Label& label, const Platform::Rectangle& place) {
    label.X = place.x + (place.width - label.Width) / 2;
    label.Y = place.y + (place.height - label.Height) / 2;
}

// ---- The window's places ----

enum class Place : std::int32_t {
    None,
    Frame,
    Title,
    BuyTab,
    TabBar,
    Gold,
    BankHint,
    Tools,
    ToolsDivider,
    Sort,
    Search,
    Preview,
    PreviewArt,
    List,
    ListBox,
    NoMatch,
    ListEmpty,
    CartDivider,
    CartTitle,
    Cart,
    CartBox,
    Buttons,
    Total,
};

// A band of the window: its parts count from its corner.
constexpr LayoutPart Band(Place id, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return {.Type = LayoutPartType::Group, .Id = std::int32_t(id), .X = x, .Y = y, .Width = w, .Height = h};
}
// A drawn box or line.
constexpr LayoutPart Panel(Place id, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return {.Type = LayoutPartType::Frame, .Id = std::int32_t(id), .X = x, .Y = y, .Width = w, .Height = h};
}
// A text's or button's place; what Width and Height mean is said beside each row.
constexpr LayoutPart Spot(Place id, std::int32_t x, std::int32_t y, std::int32_t w = 0, std::int32_t h = 0) {
    return {.Type = LayoutPartType::Text, .Id = std::int32_t(id), .X = x, .Y = y, .Width = w, .Height = h};
}

// Order matters here: a Band opens a group, the parts up to its End row count from its corner, and
// each Band needs its own End. PlaceOf walks the rows from the top and returns the first with the
// wanted id, so an id should appear once. The Preview band lies inside Tools, hence the two End
// rows in succession.
constexpr LayoutPart Parts[] = {
    Panel(Place::Frame, 0, 0, 640, 449),
    Spot(Place::Title, 0, 18, 548, 20), // the room and the row of the title
    Spot(Place::BuyTab, 28, 48, 24),    // width: the gap to the sell tab
    Panel(Place::TabBar, 10, 1, 20, 2), // from the active tab: overhang, gap below, extra width
    Spot(Place::Gold, 622, 48),         // the right edge
    Spot(Place::BankHint, 622, 2),      // the right edge; the gap below the gold
    Band(Place::Tools, 0, 56, 640, 218),
    Panel(Place::ToolsDivider, 18, 0, 604, 1),
    Spot(Place::Sort, 368, 9, 4),      // the right edge; the gap between the two buttons
    Spot(Place::Search, 18, 8, 6, 24), // width: the gap to the sort buttons
    Band(Place::Preview, 380, 8, 242, 202),
    Spot(Place::PreviewArt, 10, 10, 88), // width: the art's size
    LayoutRows::End(),
    LayoutRows::End(),
    Band(Place::List, 0, 98, 640, 189),
    Panel(Place::ListBox, 18, 0, 350, 168),
    Spot(Place::NoMatch, 28, 8),
    Spot(Place::ListEmpty, 0, 0, 330), // width: the text's room
    Panel(Place::CartDivider, 18, 176, 604, 1),
    Spot(Place::CartTitle, 18, 185),
    LayoutRows::End(),
    Band(Place::Cart, 0, 287, 640, 162),
    Panel(Place::CartBox, 18, 0, 604, 112),
    Spot(Place::Buttons, 622, 120, 8),   // the right edge; the gap between the two buttons
    Spot(Place::Total, 18, 120, 24, 24), // width: the gap to the second figure; height: the row's
    LayoutRows::End(),
};
const WindowLayout Layout{"VesmarShopGump", Parts};
// Takes Layout, so it must stay below it: statics of one source file are initialised in the order
// in which they are defined.
const WindowLayouts::Registration Registered{Layout};

// How far the text above a band moves it down: the header's lines and, for the cart, its title.
std::int32_t Shift(Place band, std::int32_t line, std::int32_t title) {
    // Only the three outer bands are moved; what lies inside them follows through the band's
    // corner, and moving it here too would count the shift twice. With a line of 14 and a title of
    // 16, Tools moves by 28, List by 42 and Cart by 58.
    switch (band) {
    case Place::Tools:
        return 2 * line;
    case Place::List:
        return 3 * line;
    case Place::Cart:
        return 3 * line + title;
    default:
        return 0;
    }
}

// The part's place from the window's corner, through the bands it lies in.
Platform::Rectangle PlaceOf(Place id, std::int32_t line, std::int32_t title) {
    // A stack of band corners, with the window's own at the bottom. With a line of 14 the List
    // band starts at 98 + 42 = 140, so CartTitle, at 185 inside it, comes out at Y = 325.
    std::vector<Platform::Point> origins{{0, 0}};
    for (const LayoutPart& part : Parts) {
        if (part.Type == LayoutPartType::End) {
            origins.pop_back();
            continue;
        }
        const Platform::Point origin = origins.back();
        const Platform::Rectangle place{origin.x + part.X,
                                        origin.y + part.Y + Shift(Place(part.Id), line, title), part.Width,
                                        part.Height};
        // Tested before the corner is pushed, so asking for a band gives the band's own place.
        if (part.Id == std::int32_t(id))
            return place;
        if (part.Type == LayoutPartType::Group)
            origins.push_back({place.x, place.y});
    }
    // An id without a row gives an empty rectangle at the window's corner, not an error.
    return {};
}

// The places for the text's height of a window.
struct Places {
    std::int32_t line = 0;
    std::int32_t title = 0;
    Platform::Rectangle operator()(Place id) const { return PlaceOf(id, line, title); }
};

// Needs the final text, since the left edge follows from the width; a label whose text changes has
// to be aligned again.
void RightAlign(Label& label, std::int32_t right, std::int32_t y) {
    label.X = right - label.Width;
    label.Y = y;
}

// Order counts as well as content. A true result lets Regroup stop before it tears down the rows,
// the cart and the selection.
bool SameLines(const std::vector<VesmarShopLine>& a, const std::vector<VesmarShopLine>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Serial != b[i].Serial || a[i].Amount != b[i].Amount || a[i].Name != b[i].Name ||
            a[i].Serials != b[i].Serials)
            return false;
    return true;
}

} // namespace

// ---- The window ----

VesmarShopGump::VesmarShopGump(::World& world, std::uint32_t vendorSerial, bool isBuy,
                               std::shared_ptr<VesmarShop> shop)
    : ShopGumpBase(world, vendorSerial, isBuy), shop_(std::move(shop)) {
    CanMove = true;
    AcceptsKeyboard = true;
    CanCloseWithRightClick = true;
    // Build works out Width and Height itself, and they should stay as set whatever the child
    // controls measure.
    WantsUpdateSize = false;
}

std::shared_ptr<VesmarShopGump> VesmarShopGump::Create(::World& world, std::uint32_t vendorSerial, bool isBuy,
                                                       std::shared_ptr<VesmarShop> shop) {
    // The constructor makes no controls, and other methods use the labels without a null test. A
    // window therefore has to come from here, where Build runs before anyone else gets it.
    auto window = std::make_shared<VesmarShopGump>(world, vendorSerial, isBuy, std::move(shop));
    window->Build();
    return window;
}

std::u16string VesmarShopGump::Say(std::u16string_view english, std::u16string_view portuguese) const {
    return Vesmar::Text(english, portuguese);
}

std::u16string VesmarShopGump::Number(std::int64_t value) const {
    return VesmarShopMath::FormatNumber(value, VesmarShopStyle::get_Portuguese());
}

// The order is fixed: text heights first, since each place depends on them, then the controls,
// then the methods that fill them. Recalculate and ShowPreview touch labels from several of the
// Build methods, so they can't run earlier. TakeFigures comes last because it needs the finished
// size to centre the window.
void VesmarShopGump::Build() {
    const bool buy = get_IsBuyGump();
    // Measured from a sample with a capital and a descender, and kept at 1 or more.
    lineHeight_ = std::max(1, Text(u"Ag", Bright)->Height);
    // Made this early only to measure its height; BuildCart places and adds the same label later.
    auto cartTitle =
        Text(buy ? Say(u"Shopping list", u"Lista de compras") : Say(u"Items to sell", u"Itens para vender"),
             Heading);
    titleHeight_ = cartTitle->Height;
    const Platform::Rectangle frame = PlaceOf(Place::Frame, lineHeight_, titleHeight_);
    Width = frame.width;
    // The frame row describes the window without its text lines. With a line of 14 and a cart
    // title of 16 the height is 449 + 42 + 16 = 507.
    Height = frame.height + Shift(Place::Cart, lineHeight_, titleHeight_);
    Add(std::make_shared<VesmarPanel>(frame.x, frame.y, Width, Height));
    BuildHeader();
    BuildTools();
    BuildList();
    BuildPreview();
    BuildCart(cartTitle);
    ShowPreview();
    LayoutHeader();
    Recalculate();
    TakeFigures();
}

void VesmarShopGump::BuildHeader() {
    const Places At{lineHeight_, titleHeight_};
    const bool buy = get_IsBuyGump();
    const Platform::Rectangle title = At(Place::Title);
    title_ = VesmarKit::Title(Say(u"Vendor", u"Vendedor"), WindowWidth, title.y, title.width, Heading);
    Add(title_);
    Add(VesmarKit::Close(WindowWidth, title.y, CloseButton));

    const Platform::Rectangle tabs = At(Place::BuyTab);
    buyTab_ = Text(Say(u"Buy", u"Comprar"), buy ? Bright : Plain, !buy);
    buyTab_->X = tabs.x;
    buyTab_->Y = tabs.y;
    sellTab_ = Text(Say(u"Sell", u"Vender"), buy ? Plain : Bright, buy);
    sellTab_->X = buyTab_->X + buyTab_->Width + tabs.width;
    sellTab_->Y = tabs.y;
    Add(buyTab_);
    Add(sellTab_);
    // Only the tab of the other mode reacts to the mouse. The active one keeps the mouse off and
    // merely carries the bar.
    const std::shared_ptr<Label>& inactive = buy ? sellTab_ : buyTab_;
    const std::shared_ptr<Label>& active = buy ? buyTab_ : sellTab_;
    inactiveTab_ = inactive.get();
    inactive->AcceptsMouse = true;
    // A plain pointer, because the label owns these handlers and a shared pointer to itself would
    // never let it go.
    Label* tab = inactive.get();
    inactive->add_MouseEnter([tab](Control*, MouseEventArgs&) { tab->set_Cell(30); });
    inactive->add_MouseExit([tab](Control*, MouseEventArgs&) { tab->set_Cell(VesmarShopStyle::DimCell); });
    // Asks for the opposite mode and hands over the window's present corner. TakeFigures of the
    // next window picks that position up, so the switch seems to happen in place.
    inactive->add_MouseUp([this](Control*, MouseEventArgs& e) {
        if (e.Button == MouseButtonType::Left)
            shop_->Switch.Request(World, LocalSerial, !get_IsBuyGump(), X, Y);
    });
    // The bar overhangs the active tab on both sides and sits just under it.
    const Platform::Rectangle bar = At(Place::TabBar);
    // For an active tab at X 28 and 30 wide, the bar starts at 18 and is 50 wide, which is 10
    // beyond the tab on either side.
    tabBar_ = std::make_shared<VesmarShopBar>(active->X - bar.x, active->Y + active->Height + bar.y,
                                              active->Width + bar.width, bar.height, VesmarPalette::Gold);
    Add(tabBar_);

    // Left empty and unplaced here; RefreshGold writes the text and LayoutHeader aligns it.
    goldLabel_ = Text(u"", Bright);
    bankHint_ = Text(Say(u"the bank pays too", u"o banco também paga"), Plain, true);
    Add(goldLabel_);
    Add(bankHint_);
}

void VesmarShopGump::BuildTools() {
    const Places At{lineHeight_, titleHeight_};
    Add(Divider(At(Place::ToolsDivider)));
    const Platform::Rectangle sort = At(Place::Sort);
    priceSort_ = std::make_shared<VesmarShopButton>(VesmarShopButton::SortHeader, Say(u"Price", u"Preço"));
    nameSort_ = std::make_shared<VesmarShopButton>(VesmarShopButton::SortHeader, Say(u"Name", u"Nome"));
    // Laid out from the right edge leftwards, as the button widths depend on the language. The
    // edge, 368, is also the right edge of the list box.
    priceSort_->X = sort.x - priceSort_->Width;
    nameSort_->X = priceSort_->X - nameSort_->Width - sort.width;
    priceSort_->Y = nameSort_->Y = sort.y;
    priceSort_->Click = [this] { SortBy(ByPrice); };
    nameSort_->Click = [this] { SortBy(ByName); };
    // The field reaches up to the sort buttons, short of them by its part's width.
    const Platform::Rectangle search = At(Place::Search);
    // Needs nameSort_ to be placed already. If that button starts at 280, the width is 280 - 6 -
    // 18 = 256 and the field ends at 274, six short of it.
    search_ = VesmarShopField::Create(nameSort_->X - search.width - search.x, search.height,
                                      Say(u"Search item", u"Buscar item"), 40, false);
    search_->X = search.x;
    search_->Y = search.y;
    // Each change of the text only marks the list for rebuilding; the work is done once in the
    // next Update.
    search_->add_TextChanged([this](Control*, std::monostate&) { SetSearch(search_->get_Text()); });
    Add(search_);
    Add(priceSort_);
    Add(nameSort_);
}

void VesmarShopGump::BuildList() {
    const Places At{lineHeight_, titleHeight_};
    const bool buy = get_IsBuyGump();
    itemHead_ = Text(u"Item", Heading);
    priceHead_ = Text(Say(u"Price", u"Preço"), Heading);
    stockHead_ = Text(buy ? Say(u"Stock", u"Est.") : Say(u"Qty.", u"Qtd."), Heading);
    Add(itemHead_);
    Add(priceHead_);
    Add(stockHead_);

    const Platform::Rectangle box = At(Place::ListBox);
    // The corner is kept because RebuildList puts the column headings above the box, at positions
    // that depend on the widths of the figures.
    listX_ = box.x;
    listY_ = box.y;
    Add(Box(box));
    list_ = ScrollArea::Create(box.x, box.y, box.width, box.height,
                               std::make_shared<VesmarScrollBar>(0, 0, box.height), -1);
    Add(list_);
    noMatch_ = Text(Say(u"No items found", u"Nenhum item encontrado"), Plain, true);
    const Platform::Rectangle noMatch = At(Place::NoMatch);
    noMatch_->X = noMatch.x;
    noMatch_->Y = noMatch.y;
    Add(noMatch_);
    // Cut to fit before it is centred, as Centre goes by the label's width.
    listEmpty_ =
        Text(VesmarShopStyle::Fit(
                 buy ? Say(u"Nothing for sale right now", u"Nada à venda no momento")
                     : Say(u"You carry nothing this vendor buys", u"Você não leva nada que ele compre"),
                 At(Place::ListEmpty).width),
             Plain, true);
    Centre(*listEmpty_, box);
    Add(listEmpty_);
}

void VesmarShopGump::BuildPreview() {
    const Places At{lineHeight_, titleHeight_};
    const Platform::Rectangle box = At(Place::Preview);
    previewX_ = box.x;
    previewY_ = box.y;
    // The box grows with the text's height, as the name above the price does.
    previewHeight_ = box.height + lineHeight_;
    Add(Box({box.x, box.y, box.width, previewHeight_}));
    const Platform::Rectangle art = At(Place::PreviewArt);
    previewArt_ = std::make_shared<VesmarShopArt>(art.width, 2.0f);
    previewArt_->X = art.x;
    previewArt_->Y = art.y;
    previewArt_->AcceptsMouse = false;
    Add(previewArt_);
    previewName_ = Text(u"", Heading);
    previewPrice_ = Text(u"", Bright);
    previewAmount_ = Text(u"", Plain);
    selectHint_ = Text(Say(u"Select an item", u"Selecione um item"), Plain, true);
    // Centred in the grown box, not in the place from Parts, which would leave the text half a
    // line too high.
    Centre(*selectHint_, {box.x, box.y, box.width, previewHeight_});
    loading_ = Text(Say(u"Loading properties...", u"Carregando propriedades..."), Plain, true);
    for (const auto& label : {previewName_, previewPrice_, previewAmount_, selectHint_, loading_})
        Add(label);
}

void VesmarShopGump::BuildCart(const std::shared_ptr<Label>& cartTitle) {
    const Places At{lineHeight_, titleHeight_};
    const bool buy = get_IsBuyGump();
    Add(Divider(At(Place::CartDivider)));
    const Platform::Rectangle title = At(Place::CartTitle);
    cartTitle->X = title.x;
    cartTitle->Y = title.y;
    Add(cartTitle);
    const Platform::Rectangle box = At(Place::CartBox);
    cartTop_ = box.y;
    Add(Box(box));
    cartArea_ = ScrollArea::Create(box.x, box.y, box.width, box.height,
                                   std::make_shared<VesmarScrollBar>(0, 0, box.height), -1);
    Add(cartArea_);
    cartHint_ = Text(Say(u"Click + to add items", u"Clique em + para adicionar itens"), Plain, true);
    Centre(*cartHint_, box);
    Add(cartHint_);

    const Platform::Rectangle buttons = At(Place::Buttons);
    accept_ = std::make_shared<VesmarButton>(
        AcceptButton, buy ? Say(u"Buy (Enter)", u"Comprar (Enter)") : Say(u"Sell (Enter)", u"Vender (Enter)"),
        true, false);
    clear_ = std::make_shared<VesmarButton>(ClearButton, Say(u"Clear", u"Limpar"), false, false);
    // Also placed from the right: accept_ ends at 622 and clear_ ends 8 before it, whatever the
    // width of the translated captions.
    accept_->X = buttons.x - accept_->Width;
    clear_->X = accept_->X - clear_->Width - buttons.width;
    accept_->Y = clear_->Y = buttons.y;
    Add(clear_);
    Add(accept_);
    // Both stay empty and unplaced until Recalculate, which has to move the second figure each
    // time the first changes its width.
    totalLabel_ = Text(u"", Bright);
    secondLabel_ = Text(u"", Plain);
    Add(totalLabel_);
    Add(secondLabel_);
}

// The shard's figures and the place the window opens at.
void VesmarShopGump::TakeFigures() {
    const std::uint32_t now = World.Services().Now();
    if (get_IsBuyGump()) {
        // TryTake writes its outputs even when it returns false, so they go into locals and reach
        // the members only when the figures are valid.
        bool bankPays = false;
        std::uint32_t amount = 0;
        if (shop_->Gold.TryTake(LocalSerial, now, bankPays, amount)) {
            serverGoldKnown_ = true;
            bankPays_ = bankPays;
            serverAmount_ = amount;
        }
    }
    // Runs after the figures are stored so that the first amount shown already includes them; the
    // force skips the interval.
    RefreshGold(true);
    rebuildDue_ = true;
    std::int32_t x = 0, y = 0;
    // A position left by the tab switch wins. Otherwise the window is centred: in a client 800
    // wide, a window of 640 starts at 80. The lower bound of 0 keeps the top left corner in view
    // when the client is smaller than the window.
    if (shop_->Switch.TakePosition(LocalSerial, now, x, y)) {
        X = x;
        Y = y;
    } else if (const std::shared_ptr<UIManager> manager = Manager()) {
        const Platform::Rectangle client = manager->get_ClientBounds();
        X = std::max(0, (client.width - Width) / 2);
        Y = std::max(0, (client.height - Height) / 2);
    }
}

// Falls back to the general word while the vendor has no name or can't be found. The text is cut
// before it is centred.
void VesmarShopGump::SetTitle() {
    const Platform::Rectangle title = PlaceOf(Place::Title, lineHeight_, titleHeight_);
    title_->set_Text(
        VesmarShopStyle::Fit(vendorName_.empty() ? Say(u"Vendor", u"Vendedor") : vendorName_, title.width));
    VesmarKit::Middle(VesmarKit::Centre(title_, 0, WindowWidth), title.y, title.height);
}

// Has to run again whenever the gold text changes, because both lines are aligned to the right
// edge and the hint sits below the gold label.
void VesmarShopGump::LayoutHeader() {
    SetTitle();
    const Places At{lineHeight_, titleHeight_};
    const Platform::Rectangle gold = At(Place::Gold);
    RightAlign(*goldLabel_, gold.x, gold.y);
    RightAlign(*bankHint_, gold.x, gold.y + goldLabel_->Height + At(Place::BankHint).y);
    // The hint is for buyers and goes away once the bank question is settled: by the shard's
    // figures or by bank contents the client can see.
    bankHint_->IsVisible = get_IsBuyGump() && !bankCounted_;
}

// ---- Lines ----

std::shared_ptr<VesmarShopListRow> VesmarShopGump::MakeRow(const VesmarShopLine& line, bool animated) {
    auto row = VesmarShopListRow::Create(line, animated);
    row->Width = ListRowWidth;
    // The handlers hold a plain pointer to the window, which owns the list and with it the rows.
    row->Select = [this](VesmarShopListRow& clicked) { Select(&clicked); };
    // Selects first, so the preview shows the item that is being added.
    row->AddOne = [this](VesmarShopListRow& clicked) {
        Select(&clicked);
        AddToCart(clicked.Line, 1);
    };
    // Hidden and without a position until RebuildList, so a new row doesn't flash at the top of
    // the list.
    row->IsVisible = false;
    rows_[line.Serial] = row;
    list_->Add(row);
    return row;
}

void VesmarShopGump::AddItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                             std::uint16_t amount, std::uint32_t price, const std::u16string& name, bool) {
    VesmarShopLine line;
    line.Serial = serial;
    line.Graphic = graphic;
    line.Hue = hue;
    line.Amount = amount;
    line.Price = price;
    line.Name = name;
    // A buy line goes straight into the list. A sell item is only collected in offers_, and
    // Regroup makes the lines from there, since several items may become one line. Either way a
    // serial that is already known is ignored.
    if (get_IsBuyGump()) {
        if (rows_.contains(serial))
            return;
        lines_.push_back(line);
        MakeRow(line, IsCreature(serial));
        rebuildDue_ = true;
        return;
    }
    if (std::any_of(offers_.begin(), offers_.end(),
                    [serial](const VesmarShopLine& o) { return o.Serial == serial; }))
        return;
    offers_.push_back(std::move(line));
    // The result is dropped on purpose: Select makes the same call and counts it as the first
    // request for the properties.
    if (Tooltips())
        World.ObjectPropertiesListManager->Contains(serial);
    regroupDue_ = true;
}

void VesmarShopGump::SetNameTo(const Item& item, const std::u16string& name) {
    // An empty name never replaces one that is already there.
    if (name.empty())
        return;
    // The offers feed the grouping, so a new name there means the lines have to be worked out
    // again.
    for (VesmarShopLine& offer : offers_)
        if (offer.Serial == item.Serial && offer.Name != name) {
            offer.Name = name;
            regroupDue_ = true;
        }
    // In the sell window a serial may belong to a group listed under another serial; it then has
    // no row of its own and the regrouping above is enough.
    const auto found = rows_.find(item.Serial);
    if (found == rows_.end())
        return;
    // The line is stored by value in the list row, in lines_, in the cart entry and in the cart
    // row. They must all get the name, or the list, the sorting and the cart would disagree.
    found->second->Line.Name = name;
    for (VesmarShopLine& line : lines_)
        if (line.Serial == item.Serial)
            line.Name = name;
    rebuildDue_ = true;
    if (VesmarShopCartEntry* entry = FindEntry(item.Serial)) {
        entry->Line.Name = name;
        entry->Row->Line.Name = name;
        // The cart row's name is written by its Layout, so a new layout is what makes the change
        // visible.
        LayoutCart();
    }
    if (selected_ == found->second.get())
        ShowPreview();
}

bool VesmarShopGump::Tooltips() const {
    return World.ClientFeatures.get_AllowsTooltips();
}

// Nothing means the properties have not arrived; an empty text means they have and hold no data.
// Regroup passes this difference on to the grouping.
std::optional<std::u16string> VesmarShopGump::CachedText(std::uint32_t serial) const {
    const ItemProperty* entry = World.ObjectPropertiesListManager->Find(serial);
    if (!entry)
        return std::nullopt;
    return entry->Data;
}

// ---- Per frame ----

void VesmarShopGump::Update() {
    // Without a world in play, or once disposed, nothing below may run.
    if (!World.get_InGame() || get_IsDisposed())
        return;
    const Mobile* vendor = World.FindMobile(LocalSerial);
    const std::u16string name = vendor ? vendor->Name : std::u16string();
    // The header is laid out again only when the name differs, not on each frame. A vendor that
    // can't be found counts as one without a name.
    if (name != vendorName_) {
        vendorName_ = name;
        LayoutHeader();
    }
    RefreshGold(false);
    // The order of these steps matters: CheckGroups can ask for a regroup, Regroup asks for a
    // rebuild, and the rebuild settles the selection whose properties are then refreshed. In this
    // order a change gets through in one frame.
    CheckGroups();
    if (regroupDue_)
        Regroup();
    if (rebuildDue_)
        RebuildList();
    RefreshProperties();
    // Comes last of the steps because it may send a request and close the window; the test that
    // follows keeps a disposed window from taking the focus.
    RunAgent();
    if (get_IsDisposed())
        return;
    // The search field gets the focus on the first frame, so the player can type at once.
    if (!focusGiven_) {
        focusGiven_ = true;
        search_->EnsureFocus();
    } else if (Mouse::Current().LButtonPressed) {
        const std::shared_ptr<UIManager> manager = Manager();
        const std::shared_ptr<Control> focus = manager ? manager->get_KeyboardFocusControl() : nullptr;
        const Platform::Point at = Mouse::Current().Position;
        const bool over = at.x >= X && at.x < X + Width && at.y >= Y && at.y < Y + Height;
        // A press inside the window brings the focus back to the search field, but only when it is
        // outside this window. Otherwise a click into a cart quantity field would lose its focus
        // at once.
        if (over && (!focus || focus->get_RootParent().get() != this))
            search_->EnsureFocus();
    }
    ShopGumpBase::Update();
}

const Item* VesmarShopGump::Backpack() const {
    return World.Player ? World.Player->FindItemByLayer(BackpackLayer) : nullptr;
}

const Item* VesmarShopGump::Bank() const {
    return World.Player ? World.Player->FindItemByLayer(BankLayer) : nullptr;
}

// For figures that arrive while the window is open. Forced, so the amount and the remainder change
// now and not at the next interval.
void VesmarShopGump::TakeServerGold(bool bankPays, std::uint32_t amount) {
    serverGoldKnown_ = true;
    bankPays_ = bankPays;
    serverAmount_ = amount;
    RefreshGold(true);
}

void VesmarShopGump::RefreshGold(bool force) {
    const std::uint32_t now = World.Services().Now();
    // Adding up the gold walks through the containers, so the regular refresh is held to one per
    // GoldInterval. A forced call skips the wait and leaves the timer alone.
    if (!force) {
        if (!Due(now, nextGold_))
            return;
        nextGold_ = now + GoldInterval;
    }
    if (!World.Player)
        return;
    std::int64_t gold = SumGold(Backpack());
    const Item* bank = Bank();
    // True also when the shard says the bank does not pay: it means the question is answered, not
    // that bank gold is included.
    const bool bankCounted = serverGoldKnown_ || (bank && !ItemsIn(bank).empty());
    // The shard's figures take precedence over the bank contents the client sees. With 500 in the
    // backpack and 2000 reported, the sum is 2500 if the bank pays and 500 if not; adding the
    // visible bank as well would count it twice.
    if (serverGoldKnown_) {
        if (bankPays_)
            gold += serverAmount_;
    } else if (bankCounted) {
        gold += SumGold(bank);
    }
    // Most refreshes end here. goldShown_ makes sure the first one gets through even when the
    // amount equals the starting value.
    if (goldShown_ && gold == gold_ && bankCounted == bankCounted_)
        return;
    const bool changed = !goldShown_ || gold != gold_;
    goldShown_ = true;
    gold_ = gold;
    bankCounted_ = bankCounted;
    // The caption follows what was really added, so a bank that is known not to pay still reads as
    // gold in the backpack.
    const bool all = serverGoldKnown_ ? bankPays_ : bankCounted_;
    goldLabel_->set_Text(
        (all ? Say(u"Gold available", u"Ouro disponível") : Say(u"Gold in backpack", u"Ouro na mochila")) +
        u": " + Number(gold_) + u" gp");
    LayoutHeader();
    // If only the bank state changed, the totals stay valid and just the header needed work.
    if (changed)
        Recalculate();
}

// ---- Grouping ----

void VesmarShopGump::CheckGroups() {
    // Only sell offers are grouped, and without tooltips there are no property texts to wait for.
    if (get_IsBuyGump() || !Tooltips())
        return;
    const std::uint32_t now = World.Services().Now();
    if (!Due(now, nextGroupCheck_))
        return;
    nextGroupCheck_ = now + GroupInterval;
    std::int32_t cached = 0;
    // Compares how many offers have their properties with the number at the last check. A
    // different count means texts have arrived that may join or part lines.
    for (const VesmarShopLine& offer : offers_)
        cached += World.ObjectPropertiesListManager->Find(offer.Serial) ? 1 : 0;
    if (cached != groupCounted_) {
        groupCounted_ = cached;
        regroupDue_ = true;
    }
    // Asks again for just the missing ones, at least RequestInterval apart and up to MaxRequests
    // rounds. After that the grouping stays with what it has.
    if (std::size_t(cached) < offers_.size() && groupTries_ < MaxRequests && Due(now, nextGroupTry_)) {
        ++groupTries_;
        nextGroupTry_ = now + RequestInterval;
        for (const VesmarShopLine& offer : offers_)
            if (!World.ObjectPropertiesListManager->Find(offer.Serial))
                World.Services().RequestObjectProperties(offer.Serial);
    }
}

void VesmarShopGump::Regroup() {
    regroupDue_ = false;
    const bool tooltips = Tooltips();
    std::vector<VesmarShopLine> grouped = VesmarShopMath::Group(
        offers_,
        [](std::uint16_t graphic) {
            const auto& tiles = TileDataLoader::StaticData;
            // A graphic beyond the end of the tile table counts as not stackable, which also keeps
            // the index in range.
            return graphic < tiles.size() && tiles[graphic].get_IsStackable();
        },
        [this, tooltips](std::uint32_t serial) -> std::optional<std::u16string> {
            return tooltips ? CachedText(serial) : std::nullopt;
        });
    // When nothing has changed, the rows, the cart and the selection stay as they are. Rebuilding
    // would throw away a quantity field the player is typing in.
    if (SameLines(grouped, lines_))
        return;

    struct Remembered {
        std::vector<std::uint32_t> serials;
        std::int32_t quantity;
    };
    // Copied out before the teardown below. The serials are kept because the serial that heads a
    // line can change when items are grouped differently.
    std::vector<Remembered> remembered;
    for (const VesmarShopCartEntry& entry : cart_)
        remembered.push_back(
            {entry.Line.Serials ? *entry.Line.Serials : std::vector<std::uint32_t>{entry.Line.Serial},
             entry.Quantity});
    // Only the serial is kept, as DropRows lets go of the row that selected_ points to.
    const std::optional<std::uint32_t> selected =
        selected_ ? std::optional<std::uint32_t>(selected_->Line.Serial) : std::nullopt;
    ClearCart();
    DropRows();
    lines_ = std::move(grouped);
    for (const VesmarShopLine& line : lines_)
        MakeRow(line, false);
    // The quantity goes to the new line that holds the entry's first serial, and AddToCart limits
    // it to what that line has. Two entries that now share a line are added up: 2 and 3 become 5,
    // if the line has that many.
    for (const Remembered& entry : remembered)
        for (const VesmarShopLine& line : lines_)
            if (line.Holds(entry.serials.front())) {
                AddToCart(line, entry.quantity);
                break;
            }
    rebuildDue_ = true;
    if (selected)
        for (const VesmarShopLine& line : lines_)
            if (line.Holds(*selected)) {
                // The lookup can't fail, since MakeRow has just made a row for each of these
                // lines. A selection that no line holds any more is left to RebuildList.
                Select(rows_.at(line.Serial).get());
                break;
            }
}

void VesmarShopGump::DropRows() {
    // selected_ is a plain pointer into rows_. It has to be cleared before the rows go, or the
    // next Select would write to a row that no longer exists.
    selected_ = nullptr;
    for (auto& [serial, row] : rows_)
        row->Dispose();
    rows_.clear();
}

// ---- The list ----

void VesmarShopGump::RebuildList() {
    rebuildDue_ = false;
    // The price and stock columns are as wide as their widest figure or heading. They are measured
    // over all lines, not just the ones shown, so that the columns don't jump while searching.
    std::int32_t P = VesmarShopStyle::Width(priceHead_->get_Text());
    std::int32_t S = VesmarShopStyle::Width(stockHead_->get_Text());
    for (const VesmarShopLine& line : lines_) {
        P = std::max(P, VesmarShopStyle::Width(Number(line.Price)));
        S = std::max(S, VesmarShopStyle::Width(Number(line.Amount)));
    }
    constexpr std::int32_t R = ListRowWidth;
    // D is the right edge of the prices and N the room for the name, which never drops below 30.
    // With S = 30 and P = 50, D is R - 80 and N is R - 177.
    const std::int32_t D = R - S - 50;
    const std::int32_t N = std::max(30, D - P - 47);
    for (auto& [serial, row] : rows_) {
        row->NameLabel->set_Text(VesmarShopStyle::Fit(VesmarShopMath::DisplayName(row->Line.Name), N));
        row->NameLabel->X = 37;
        row->PriceLabel->set_Text(Number(row->Line.Price));
        row->PriceLabel->X = D - row->PriceLabel->Width;
        row->StockRight = R - 34;
        for (Label* label : {row->NameLabel.get(), row->PriceLabel.get(), row->StockLabel.get()})
            label->Y = (VesmarShopListRow::RowHeight - label->Height) / 2;
        row->Plus->X = R - row->Plus->Width - 3;
        // Everything is hidden first; the loop below then shows only the lines that pass the
        // search.
        row->IsVisible = false;
    }
    const std::vector<VesmarShopLine> shown =
        VesmarShopMath::FilterAndSort(lines_, search_text_, sortColumn_, ascending_);
    std::int32_t position = 0;
    for (const VesmarShopLine& line : shown) {
        const auto found = rows_.find(line.Serial);
        if (found == rows_.end())
            continue;
        found->second->IsVisible = true;
        found->second->X = 0;
        // Counts the rows really placed, so a line without a row leaves no gap.
        found->second->Y = VesmarShopListRow::RowHeight * position++;
    }
    // Two different empty states: a search without a hit, and a vendor without lines. They exclude
    // each other.
    noMatch_->IsVisible = shown.empty() && !lines_.empty();
    listEmpty_->IsVisible = lines_.empty();
    // Lines that arrive after the cart was last counted bring the hint with them.
    cartHint_->IsVisible = cart_.empty() && !lines_.empty();
    nameSort_->IsVisible = priceSort_->IsVisible = !lines_.empty();
    const std::int32_t headY = listY_ - itemHead_->Height - 4;
    itemHead_->X = listX_ + 37;
    itemHead_->Y = headY;
    RightAlign(*priceHead_, listX_ + D, headY);
    // The same edge as StockRight in the rows, so the heading stands over its figures.
    RightAlign(*stockHead_, listX_ + R - 34, headY);
    nameSort_->Active = sortColumn_ == ByName;
    priceSort_->Active = sortColumn_ == ByPrice;
    nameSort_->Direction = priceSort_->Direction = ascending_ ? 1 : -1;
    RefreshRemaining();
    // A selection that is still visible is kept. One that was filtered out moves to the first row
    // shown, or to none, which clears the preview.
    if (selected_ && selected_->IsVisible)
        return;
    const std::vector<std::shared_ptr<VesmarShopListRow>> rows = get_ShownRows();
    Select(rows.empty() ? nullptr : rows.front().get());
}

// rows_ is not held in display order, so the rows are sorted by Y. That makes the result valid
// only after RebuildList has placed them.
std::vector<std::shared_ptr<VesmarShopListRow>> VesmarShopGump::get_ShownRows() const {
    std::vector<std::shared_ptr<VesmarShopListRow>> shown;
    for (const auto& [serial, row] : rows_)
        if (row->IsVisible)
            shown.push_back(row);
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->Y < b->Y; });
    return shown;
}

// A second click on the same column turns the direction round; another column starts ascending.
// The list itself changes in the next Update.
void VesmarShopGump::SortBy(std::int32_t column) {
    if (sortColumn_ == column)
        ascending_ = !ascending_;
    else {
        sortColumn_ = column;
        ascending_ = true;
    }
    rebuildDue_ = true;
}

void VesmarShopGump::SetSearch(const std::u16string& text) {
    search_text_ = text;
    rebuildDue_ = true;
}

std::int32_t VesmarShopGump::InCart(const VesmarShopLine& line) const {
    for (const VesmarShopCartEntry& entry : cart_)
        if (entry.Line.Serial == line.Serial)
            return entry.Quantity;
    return 0;
}

// Shows what is left after the cart: with 20 in stock and 5 in the cart the row gets 15. The list
// thus has to be refreshed after each change of the cart.
void VesmarShopGump::RefreshRemaining() {
    for (auto& [serial, row] : rows_)
        row->SetRemaining(std::max(0, row->Line.Amount - InCart(row->Line)));
}

// ---- Selection and preview ----

void VesmarShopGump::Select(VesmarShopListRow* row) {
    // The old row must still exist here, which is why DropRows clears selected_.
    if (selected_)
        selected_->Selected = false;
    selected_ = row;
    // The preview state belongs to one item. Anything kept from the last one could show its
    // properties under the new name.
    previewLoaded_ = false;
    previewHasRevision_ = false;
    previewRevision_ = 0;
    previewText_.clear();
    previewTries_ = 0;
    previewNextTry_ = 0;
    previewGaveUp_ = false;
    if (row) {
        row->Selected = true;
        if (Tooltips()) {
            // This call counts as the first try, so RefreshProperties waits one RequestInterval
            // before it sends a request of its own.
            World.ObjectPropertiesListManager->Contains(row->Line.Serial);
            previewNextTry_ = World.Services().Now() + RequestInterval;
            previewTries_ = 1;
        }
    }
    ShowPreview();
}

// May be called at any time: it brings the whole preview in line with the current state. The
// properties view is thrown away and built anew, because its height depends on the labels above
// it.
void VesmarShopGump::ShowPreview() {
    const bool shown = selected_ != nullptr;
    previewArt_->IsVisible = previewName_->IsVisible = shown;
    previewPrice_->IsVisible = previewAmount_->IsVisible = shown;
    selectHint_->IsVisible = !shown && !lines_.empty();
    loading_->IsVisible = false;
    if (properties_) {
        properties_->Dispose();
        properties_.reset();
    }
    if (!shown)
        return;
    const VesmarShopLine& line = selected_->Line;
    previewArt_->Graphic = line.Graphic;
    previewArt_->Hue = line.Hue;
    previewArt_->Animated = get_IsBuyGump() && IsCreature(line.Serial);
    std::u16string name = line.Name;
    // The name from the cached properties is preferred to the vendor's, unless nothing of it is
    // left to display.
    if (const ItemProperty* cached = World.ObjectPropertiesListManager->Find(line.Serial))
        if (!VesmarShopMath::DisplayName(cached->Name).empty())
            name = cached->Name;
    previewName_->set_Text(VesmarShopStyle::Fit(VesmarShopMath::DisplayName(name), 124));
    previewName_->X = previewX_ + 108;
    previewName_->Y = previewY_ + 10;
    previewPrice_->set_Text(Say(u"Price", u"Preço") + u": " + Number(line.Price) + u" gp");
    previewPrice_->X = previewX_ + 108;
    previewPrice_->Y = previewName_->Y + previewName_->Height + 4;
    previewAmount_->set_Text((get_IsBuyGump() ? Say(u"Stock", u"Estoque") : Say(u"You have", u"Você tem")) +
                             u": " + Number(line.Amount));
    previewAmount_->X = previewX_ + 108;
    previewAmount_->Y = previewPrice_->Y + previewPrice_->Height + 2;
    // The properties start 8 below the art or the amount, whichever reaches lower. With the art at
    // 100 and the amount ending at 170, that is 188 + 8 = 196.
    const std::int32_t top = std::max(previewArt_->Y + 88, previewAmount_->Y + previewAmount_->Height) + 8;
    const std::int32_t height = std::max(0, previewY_ + previewHeight_ - 10 - top);
    // Shown only while an answer is still expected. Loaded properties that turn out empty leave
    // the space blank.
    if (Tooltips() && !previewLoaded_ && !previewGaveUp_) {
        loading_->X = previewX_ + 10;
        loading_->Y = top;
        loading_->IsVisible = true;
    }
    // With 26 or less in height the view is left out, as there is hardly room for text.
    if (previewLoaded_ && !previewText_.empty() && height > 26) {
        properties_ = std::make_shared<VesmarTextView>(222, height, previewText_);
        properties_->X = previewX_ + 10;
        properties_->Y = top;
        Add(properties_);
    }
}

void VesmarShopGump::RefreshProperties() {
    if (!selected_ || !Tooltips())
        return;
    const std::uint32_t serial = selected_->Line.Serial;
    std::uint32_t revision = 0;
    // Tested before the tries, so an answer that comes after the preview gave up is still shown.
    if (World.ObjectPropertiesListManager->TryGetRevision(serial, revision)) {
        // The same revision means the text on display is current. A new one reads the text again
        // and redraws.
        if (previewLoaded_ && previewHasRevision_ && revision == previewRevision_)
            return;
        previewLoaded_ = previewHasRevision_ = true;
        previewRevision_ = revision;
        previewText_ = CachedText(serial).value_or(std::u16string());
        ShowPreview();
        return;
    }
    const std::uint32_t now = World.Services().Now();
    if (previewGaveUp_ || !Due(now, previewNextTry_))
        return;
    // Sends up to MaxRequests tries, one per RequestInterval. One more interval without an answer
    // ends the wait, and the last ShowPreview takes the loading text away.
    if (previewTries_ < MaxRequests) {
        ++previewTries_;
        previewNextTry_ = now + RequestInterval;
        World.Services().RequestObjectProperties(serial);
        return;
    }
    previewGaveUp_ = true;
    ShowPreview();
}

// ---- The cart ----

VesmarShopCartEntry* VesmarShopGump::FindEntry(std::uint32_t serial) {
    for (VesmarShopCartEntry& entry : cart_)
        if (entry.Line.Serial == serial)
            return &entry;
    return nullptr;
}

void VesmarShopGump::AddToCart(const VesmarShopLine& line, std::int32_t n) {
    VesmarShopCartEntry* entry = FindEntry(line.Serial);
    const std::int32_t current = entry ? entry->Quantity : 0;
    // Added in 64 bits so that a large n can't overflow before it is clamped to the line's amount.
    const std::int32_t quantity = VesmarShopMath::ClampQuantity(std::int64_t(current) + n, line.Amount);
    // Adding to a full line changes nothing, and a line with nothing to give gets no entry at all.
    if (quantity == current)
        return;
    if (!entry) {
        auto row = VesmarShopCartRow::Create(line);
        // The handlers keep the serial and not the entry, because entries move when the vector
        // grows or shrinks.
        const std::uint32_t serial = line.Serial;
        // An entry that is gone gives null here, which SetQuantity accepts.
        row->Typed = [this, serial](VesmarShopCartRow&, const std::u16string& text) {
            SetQuantity(FindEntry(serial), VesmarShopMath::ParseQuantity(text), false, true);
        };
        // Removes at zero: a minus at quantity 1 takes the entry out of the cart.
        row->MinusClicked = [this, serial](VesmarShopCartRow&) {
            if (VesmarShopCartEntry* found = FindEntry(serial))
                SetQuantity(found, std::int64_t(found->Quantity) - 1, true, false);
        };
        row->PlusClicked = [this, serial](VesmarShopCartRow&) {
            if (VesmarShopCartEntry* found = FindEntry(serial))
                SetQuantity(found, std::int64_t(found->Quantity) + 1, false, false);
        };
        // When not even one can be afforded, the quantity stays as it is and is not set to 0.
        row->MaxClicked = [this, serial](VesmarShopCartRow&) {
            if (VesmarShopCartEntry* found = FindEntry(serial))
                if (const std::int32_t max = MaxFor(*found); max > 0)
                    SetQuantity(found, max, false, false);
        };
        // A quantity of 0 is allowed while typing, so the field can be emptied and filled again.
        // Leaving it that way removes the entry.
        row->LeftField = [this, serial](VesmarShopCartRow&) {
            if (VesmarShopCartEntry* found = FindEntry(serial); found && found->Quantity <= 0) {
                RemoveEntry(found);
                Recalculate();
            }
        };
        cartArea_->Add(row);
        cart_.push_back({line, row, 0});
        // Taken after push_back, which may have moved the whole vector.
        entry = &cart_.back();
    }
    entry->Quantity = quantity;
    entry->Row->ShowQuantity(quantity);
    Recalculate();
}

void VesmarShopGump::SetQuantity(VesmarShopCartEntry* entry, std::int64_t n, bool removeAtZero, bool typed) {
    if (!entry)
        return;
    // Only the minus button passes removeAtZero; a typed 0 keeps its entry until the field is
    // left.
    if (n <= 0 && removeAtZero) {
        RemoveEntry(entry);
        Recalculate();
        return;
    }
    const std::int32_t quantity = VesmarShopMath::ClampQuantity(n, entry->Line.Amount);
    entry->Quantity = quantity;
    // Typed text is left alone unless clamping changed it, so the player isn't interrupted. With
    // 20 in stock, a typed 50 is written back as 20.
    if (!typed || quantity != n)
        entry->Row->ShowQuantity(quantity);
    Recalculate();
}

void VesmarShopGump::RemoveEntry(VesmarShopCartEntry* entry) {
    // Copied first, since entry points into the vector that is about to shrink. The pointer is
    // dead after this call, and the caller has to run Recalculate.
    const std::uint32_t serial = entry->Line.Serial;
    entry->Row->Dispose();
    std::erase_if(cart_, [serial](const VesmarShopCartEntry& e) { return e.Line.Serial == serial; });
}

void VesmarShopGump::ClearCart() {
    for (VesmarShopCartEntry& entry : cart_)
        entry.Row->Dispose();
    cart_.clear();
}

std::int32_t VesmarShopGump::MaxFor(const VesmarShopCartEntry& entry) const {
    // The gold sets a limit only once the bank question is settled; until then gold_ may be too
    // low and would hold the buyer back. A sell entry is limited by its amount alone.
    if (get_IsBuyGump() && (serverGoldKnown_ || bankCounted_)) {
        std::int64_t total = 0;
        for (const VesmarShopCartEntry& other : cart_)
            total += VesmarShopMath::LineTotal(other.Line.Price, other.Quantity);
        // The last argument is what the other entries cost. With a cart of 550 and this entry at 3
        // times 50, it is 400, so the entry's present quantity doesn't reduce its own maximum.
        return VesmarShopMath::MaxAffordable(entry.Line.Price, entry.Line.Amount, gold_,
                                             total -
                                                 VesmarShopMath::LineTotal(entry.Line.Price, entry.Quantity));
    }
    return VesmarShopMath::ClampQuantity(entry.Line.Amount, entry.Line.Amount);
}

// The one place that brings the totals, the buttons, the cart rows and the stock figures in line;
// run it after each change to cart_ or gold_.
void VesmarShopGump::Recalculate() {
    std::int64_t total = 0;
    bool any = false;
    for (const VesmarShopCartEntry& entry : cart_) {
        total += VesmarShopMath::LineTotal(entry.Line.Price, entry.Quantity);
        any = any || entry.Quantity > 0;
    }
    totalLabel_->set_Text(u"Total: " + Number(total) + u" gp");
    if (get_IsBuyGump()) {
        const std::int64_t left = gold_ - total;
        secondLabel_->set_Text(Say(u"Left", u"Sobra") + u": " + Number(left) + u" gp");
        // The remainder may go below zero: 300 gold and a cart of 450 show -150 in the warning
        // hue. The accept button goes only by the quantities.
        secondLabel_->set_Hue(left < 0 ? Warning : Plain);
    } else {
        secondLabel_->set_Text(Say(u"You receive", u"Você recebe") + u": " + Number(total) + u" gp");
        secondLabel_->set_Hue(Bright);
    }
    const Platform::Rectangle row = PlaceOf(Place::Total, lineHeight_, titleHeight_);
    totalLabel_->X = row.x;
    totalLabel_->Y = row.y + (row.height - totalLabel_->Height) / 2;
    secondLabel_->X = totalLabel_->X + totalLabel_->Width + row.width;
    secondLabel_->Y = totalLabel_->Y;
    cartHint_->IsVisible = cart_.empty() && !lines_.empty();
    // An entry left at 0 while its field is edited does not count, so a cart of only such entries
    // can't be sent.
    clear_->IsEnabled = accept_->IsEnabled = any;
    LayoutCart();
    RefreshRemaining();
}

void VesmarShopGump::LayoutCart() {
    // Two passes, because the rows can be placed only when the widest total is known; it sets the
    // column for all of them.
    std::int32_t widest = 0;
    for (const VesmarShopCartEntry& entry : cart_) {
        entry.Row->TotalLabel->set_Text(Number(VesmarShopMath::LineTotal(entry.Line.Price, entry.Quantity)) +
                                        u" gp");
        widest = std::max(widest, entry.Row->TotalLabel->Width);
    }
    std::int32_t position = 0;
    for (const VesmarShopCartEntry& entry : cart_) {
        entry.Row->Layout(widest);
        entry.Row->X = 0;
        entry.Row->Y = VesmarShopCartRow::RowHeight * position++;
    }
}

void VesmarShopGump::SnapshotMax(std::uint32_t serial) {
    for (const VesmarShopLine& line : lines_)
        if (line.Serial == serial) {
            // Puts one piece in first so that there is an entry to measure. MaxFor leaves out the
            // entry's own cost, so this piece doesn't lower the result.
            AddToCart(line, 1);
            if (VesmarShopCartEntry* entry = FindEntry(serial))
                SetQuantity(entry, MaxFor(*entry), false, false);
            return;
        }
}

// ---- Accept, buttons and keys ----

void VesmarShopGump::Accept() {
    std::vector<NetClientExt::VendorLine> pieces;
    // A cart line may stand for several items, so its quantity is split into amounts per serial.
    // The limit is applied before the cast, which would otherwise cut off the high bits.
    for (const VesmarShopCartEntry& entry : cart_)
        for (const auto& [serial, amount] : VesmarShopMath::Pieces(entry.Line, entry.Quantity))
            pieces.push_back({serial, std::uint16_t(std::min(amount, VesmarShopMath::MaxQuantity))});
    // With nothing to send the window stays open, so Enter on an empty cart does no harm.
    if (pieces.empty())
        return;
    if (get_IsBuyGump())
        NetClientExt::Send_BuyRequest(World.Net(), LocalSerial, pieces);
    else
        NetClientExt::Send_SellRequest(World.Net(), LocalSerial, pieces);
    // Closes at once, without waiting for the shard's answer.
    Close();
}

void VesmarShopGump::Close() {
    Dispose();
}

void VesmarShopGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case ClearButton:
        ClearCart();
        Recalculate();
        return;
    case AcceptButton:
        Accept();
        return;
    case CloseButton:
        Close();
        return;
    default:
        ShopGumpBase::OnButtonClick(buttonId);
        return;
    }
}

// Enter reported with a text comes in here and other key presses through OnKeyDown; both lead to
// Accept.
void VesmarShopGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    Accept();
}

void VesmarShopGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == KeyCodes::Escape) {
        Close();
        return;
    }
    if (key == KeyCodes::Return || key == KeyCodes::KeypadEnter) {
        Accept();
        return;
    }
    ShopGumpBase::OnKeyDown(key, mod);
}

// ---- The assistant's agent ----

void VesmarShopGump::RunAgent() {
    // The agent gets one chance per window; agentDone_ is set on each way out that should not be
    // tried again.
    if (agentDone_ || get_IsDisposed() || !World.Player)
        return;
    IVesmarShopAgents& agents = *shop_->Agents;
    const bool buy = get_IsBuyGump();
    const IVesmarShopAgents::List list = agents.LoadList(buy);
    // For selling, the raw offers are counted. The lines can change through regrouping without
    // anything new having arrived.
    const std::int32_t count = std::int32_t(buy ? lines_.size() : offers_.size());
    // A list that is off or empty, a problem with the agents or a running recording ends it for
    // this window, even if that changes later.
    if (!list.Enabled || list.Entries.empty() || agents.AgentsProblem() || agents.IsRecording()) {
        agentDone_ = true;
        return;
    }
    const std::uint32_t now = World.Services().Now();
    // Each change in the number restarts the wait, so a list that arrives in pieces is taken as
    // complete only when it has been quiet for a while.
    if (count != agentCount_) {
        agentCount_ = count;
        agentSince_ = now;
        return;
    }
    if (count == 0)
        return;
    const std::uint32_t waited = now - agentSince_;
    // A buy window without figures that was quiet for 500 ms passes the first limit of 300 but not
    // the second of 1500, so it waits on.
    if (waited < AgentSettle || (buy && !serverGoldKnown_ && waited < AgentSettleWithoutFigures))
        return;
    if (waited >= AgentGiveUp) {
        agentDone_ = true;
        return;
    }
    // Tries again on the next frame; the limit above keeps this from going on for ever.
    if (agents.GateWait())
        return;
    // Set before planning, so a plan that comes out empty isn't worked out and reported again on
    // every frame.
    agentDone_ = true;

    IVesmarShopAgents::Plan plan;
    if (buy) {
        // The budget has to be current, and the last regular refresh may be up to one interval
        // old.
        RefreshGold(true);
        std::vector<IVesmarShopAgents::Offer> offers;
        for (const VesmarShopLine& line : lines_)
            if (!IsCreature(line.Serial))
                offers.push_back({line.Serial, line.Graphic, line.Hue, line.Amount, line.Price});
        std::vector<std::int64_t> owned;
        const Item* backpack = Backpack();
        // One count for each list entry, in the same order, because PlanBuy gets the two side by
        // side. Without a backpack the counts are 0.
        for (const IVesmarShopAgents::Entry& entry : list.Entries)
            owned.push_back(backpack ? CountIn(backpack, entry) : 0);
        plan = agents.PlanBuy(list.Entries, offers, owned, gold_);
        // An empty plan can mean too little gold or nothing missing. Planning again without a
        // limit tells them apart, and only the first case prints a message.
        if (plan.Pieces.empty()) {
            const IVesmarShopAgents::Plan unlimited =
                agents.PlanBuy(list.Entries, offers, owned, std::numeric_limits<std::int64_t>::max());
            if (!unlimited.Pieces.empty())
                GameActions::Print(World,
                                   Say(u"Assistant: not enough gold to buy what is missing from the list.",
                                       u"Assistente: sem ouro para comprar o que falta da lista."),
                                   Warning, std::uint8_t(1), 3, true);
            return;
        }
    } else {
        std::vector<IVesmarShopAgents::Offer> offers;
        // Uses the single offers and not the grouped lines, so the plan names real serials and can
        // go out without being split.
        for (const VesmarShopLine& offer : offers_)
            offers.push_back({offer.Serial, offer.Graphic, offer.Hue, offer.Amount, offer.Price});
        plan = agents.PlanSell(list.Entries, offers);
    }
    if (plan.Pieces.empty())
        return;
    std::vector<NetClientExt::VendorLine> pieces;
    // Held between 0 and MaxQuantity so that the cast to 16 bits neither wraps a negative number
    // nor cuts a large one.
    for (const auto& [serial, amount] : plan.Pieces)
        pieces.push_back({serial, std::uint16_t(std::clamp(amount, 0, VesmarShopMath::MaxQuantity))});
    if (buy)
        NetClientExt::Send_BuyRequest(World.Net(), LocalSerial, pieces);
    else
        NetClientExt::Send_SellRequest(World.Net(), LocalSerial, pieces);
    GameActions::Print(World, agents.Report(buy, plan.Units, plan.Total, VesmarShopStyle::get_Portuguese()),
                       Notice, std::uint8_t(1), 3, true);
    Close();
}

// ---- Containers ----

std::vector<const Item*> VesmarShopGump::ItemsIn(const Item* container) {
    std::vector<const Item*> items;
    if (!container)
        return items;
    // The children are linked as general objects, and the cast leaves out those that are not
    // items.
    for (const LinkedObject* node = container->FirstChild; node; node = node->Next)
        if (const auto* item = dynamic_cast<const Item*>(node))
            items.push_back(item);
    return items;
}

// The last function hands over an item's own contents, which lets the sum reach gold in bags
// inside the container.
std::int64_t VesmarShopGump::SumGold(const Item* container) {
    using Ptr = const Item*;
    return VesmarShopMath::SumGold<Ptr>(
        ItemsIn(container), [](const Ptr& item) { return item->Graphic; },
        [](const Ptr& item) { return std::int64_t(item->Amount); },
        [](const Ptr& item) { return ItemsIn(item); });
}

std::int64_t VesmarShopGump::CountIn(const Item* container, const IVesmarShopAgents::Entry& entry) {
    std::int64_t count = 0;
    for (const Item* item : ItemsIn(container)) {
        // A negative hue in the entry accepts any hue. An item with amount 0 still counts as one.
        if (item->Graphic == entry.Graphic && (entry.Hue < 0 || item->Hue == entry.Hue))
            count += std::max<std::int64_t>(1, item->Amount);
        // Goes into each item whether it matched or not, so pieces in nested bags are found too.
        count += CountIn(item, entry);
    }
    return count;
}
