// RegistryTradeWindows: the vendor and secure-trade windows over the window registry.
#include "app/RegistryTradeWindows.h"

#include <algorithm>
#include <memory>

#include "app/GameContext.h"
#include "game/Item.h"
#include "game/World.h"
#include "gumps/ShopGumpBase.h"
#include "gumps/TradingGump.h"
#include "packets/PacketWindow.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"

namespace {

using Built = std::shared_ptr<Game::UI::Controls::Control>;
using Game::UI::Gumps::ShopGumpBase;
using Game::UI::Gumps::TradingGump;

// Both sides close together, and a refresh of the record rebuilds the window.
template <typename Window>
void Tie(PacketWindow& record, const std::shared_ptr<Window>& window) {
    // The hooks stored in the record hold the window weakly; a shared pointer there would keep a
    // closed window alive for as long as the record.
    const std::weak_ptr<Window> weak = window;
    // The window starts stale, so its contents get built without waiting for a first refresh of
    // the record.
    window->ContentsStale = true;
    record.Refreshed = [weak] {
        if (const std::shared_ptr<Window> open = weak.lock())
            open->ContentsStale = true;
    };
    record.Closed = [weak] {
        if (const std::shared_ptr<Window> open = weak.lock())
            open->Dispose();
    };
}

// Yields null without a world. Otherwise it fills the window from the record's stock before
// hooking the two together, so the lines keep the order of the record.
Built OpenShop(GameContext& context, PacketWindow& record, const ShopGumpBase::ProductShop& product) {
    World* world = context.CurrentWorld();
    if (!world)
        return nullptr;
    const std::shared_ptr<ShopGumpBase> window = ShopGumpBase::Create(
        *world, record.get_LocalSerial(), record.IsBuyWindow, record.X, record.Y, product);
    for (const PacketWindow::ShopLine& line : record.Stock)
        window->AddItem(line.Serial, line.Graphic, line.Hue, line.Amount, line.Price, line.Name,
                        line.ClilocName);
    Tie(record, window);
    // A name that arrives after opening goes to the open window alone. Window, world and item are
    // looked up at that moment, because each may have gone since the shop opened; if one is
    // missing the name is dropped here.
    record.LineNamed = [&context,
                        weak = std::weak_ptr<ShopGumpBase>(window)](const PacketWindow::ShopLine& line) {
        const std::shared_ptr<ShopGumpBase> open = weak.lock();
        World* current = context.CurrentWorld();
        const Item* item = current ? current->FindItem(line.Serial) : nullptr;
        if (open && item)
            open->SetNameTo(*item, line.Name);
    };
    return window;
}

// A new trade opens in the middle of the client area below the top bar, as the server's dialogs do.
void PlaceNewTrade(TradingGump& window) {
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager)
        return;
    // The size is taken from the children's far edges: children ending at 200 and 280 across give
    // a width of 280. Without children both sizes stay 0.
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const std::shared_ptr<Game::UI::Controls::Control>& child : window.get_Children()) {
        width = std::max(width, child->X + child->Width);
        height = std::max(height, child->Y + child->Height);
    }
    const Platform::Rectangle client = manager->get_ClientBounds();
    const std::int32_t top = manager->get_TopStripBottom();
    // With a client of 800 by 600, a top bar ending at 30 and a window of 280 by 200, this gives x
    // = 260 and y = 30 + 370 / 2 = 215. A window too large for the space would get a negative
    // offset, so the limits pin it to the left edge and just below the bar.
    window.set_OwnPlace(
        {std::max(0, (client.width - width) / 2), std::max(top, top + (client.height - top - height) / 2)});
}

Built OpenTrade(GameContext& context, PacketWindow& record) {
    World* world = context.CurrentWorld();
    if (!world)
        return nullptr;
    const std::shared_ptr<TradingGump> window = TradingGump::Create(
        *world, record.get_LocalSerial(), record.Name, record.FirstContainer, record.SecondContainer);
    PlaceNewTrade(*window);
    Tie(record, window);
    const std::weak_ptr<TradingGump> weak = window;
    // The record lives as long as its hooks: they may read it.
    PacketWindow* source = &record;
    // The hook is stored in the record itself, so it takes a plain pointer; a shared one would
    // make the record own itself. It must not be copied into another record, as it would go on
    // reading this one.
    record.AcceptsChanged = [weak, source] {
        const std::shared_ptr<TradingGump> open = weak.lock();
        if (!open)
            return;
        // The comparison has to come before the two assignments below, which make both sides
        // equal. If the window has false and false and the record true and false, changed is true
        // and the checkboxes are set again; a repeated notice with the same values leaves them
        // alone.
        const bool changed =
            open->ImAccepting != source->ImAccepting || open->HeIsAccepting != source->HeIsAccepting;
        open->ImAccepting = source->ImAccepting;
        open->HeIsAccepting = source->HeIsAccepting;
        if (changed)
            open->SetCheckboxes();
    };
    record.OffersChanged = [weak, source] {
        const std::shared_ptr<TradingGump> open = weak.lock();
        if (!open)
            return;
        open->set_Gold(source->Gold);
        open->set_Platinum(source->Platinum);
        open->set_HisGold(source->HisGold);
        open->set_HisPlatinum(source->HisPlatinum);
    };
    // Run once by hand, so that the window opens with the amounts the record already holds and
    // doesn't wait for the next change.
    record.OffersChanged();
    return window;
}

} // namespace

void RegistryTradeWindows::AddFactories(WindowFactories& factories, GameContext& context) {
    // Registers the shop with an empty product window; SetShop is the same path a product's own
    // window takes.
    SetShop(factories, context, {});
    factories.Set(WindowKind::Trading, [&context](IWindowRegistry::Window& record) -> Built {
        // A record that is not a PacketWindow lacks the stock, names and hooks used here, so it
        // yields no window.
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        return packet ? OpenTrade(context, *packet) : nullptr;
    });
}

// The factory keeps its own copy of the product's opener, moved into the lambda, and passes it
// along for each shop it opens. The context is held by reference and must outlive the factories.
void RegistryTradeWindows::SetShop(WindowFactories& factories, GameContext& context,
                                   ShopGumpBase::ProductShop product) {
    factories.Set(WindowKind::Shop,
                  [&context, product = std::move(product)](IWindowRegistry::Window& record) -> Built {
                      auto* packet = dynamic_cast<PacketWindow*>(&record);
                      return packet ? OpenShop(context, *packet, product) : nullptr;
                  });
}
