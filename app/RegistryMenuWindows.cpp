// RegistryMenuWindows: the menu, board, message, dye picker and house designer windows built from their
// records.
#include "app/RegistryMenuWindows.h"

#include <memory>
#include <vector>

#include "app/GameContext.h"
#include "gumps/BulletinBoardGump.h"
#include "gumps/BulletinBoardItem.h"
#include "gumps/ColorPickerGump.h"
#include "gumps/GrayMenuGump.h"
#include "gumps/HouseCustomizationGump.h"
#include "gumps/MenuGump.h"
#include "packets/WindowRecords.h"
#include "ui/WindowFactories.h"

namespace {

using namespace Game::UI::Gumps;
using Built = std::shared_ptr<Game::UI::Controls::Control>;

// Each entry becomes one item that carries its own place and its own Index, so a gap or an odd
// order in the record's list is passed on as it stands.
Built ItemMenu(World& world, const MenuWindow& record) {
    auto menu = MenuGump::Create(world, record.get_LocalSerial(), record.MenuId, record.Title);
    menu->set_OwnPlace({record.X, record.Y});
    for (const MenuWindow::Entry& entry : record.Entries)
        menu->AddItem(entry.Graphic, entry.Hue, entry.Text, entry.X, entry.Y, entry.Index);
    return menu;
}

// The gray menu gets texts alone. An entry's Index, picture and place are not handed over, so a
// choice is tied to its entry only by its position in the vector, and the loop must keep the
// record's order and skip nothing.
Built TextMenu(World& world, const MenuWindow& record) {
    std::vector<std::u16string> choices;
    for (const MenuWindow::Entry& entry : record.Entries)
        choices.push_back(entry.Text);
    auto menu = GrayMenuGump::Open(world, record.get_LocalSerial(), record.MenuId, record.Title, choices);
    menu->set_OwnPlace({record.X, record.Y});
    return menu;
}

// The record is taken as non-const because the builder installs callbacks in it. Through them the
// board keeps following the record after this function has returned.
Built Board(World& world, BulletinBoardWindow& record) {
    auto board = BulletinBoardGump::Create(world, record.get_LocalSerial(), record.X, record.Y, record.Name);
    // Messages already in the record are added here. Those that come later arrive through
    // EntryAdded below.
    for (const auto& [message, text] : record.Entries)
        board->AddBulletinObject(message, text);
    // The record keeps the callbacks, so a shared pointer in them would keep the board alive as
    // long as the record. With a weak one, a change that comes after the board is gone does
    // nothing.
    const std::weak_ptr<BulletinBoardGump> weak = board;
    record.EntryAdded = [weak](std::uint32_t message, const std::u16string& text) {
        if (const auto open = weak.lock())
            open->AddBulletinObject(message, text);
    };
    record.EntryRemoved = [weak](std::uint32_t message) {
        if (const auto open = weak.lock())
            open->RemoveBulletinObject(message);
    };
    return board;
}

Built Message(World& world, const BulletinMessageWindow& record) {
    // Only kind 2 opens the message as the reader's own; kinds 0, 1 or 3 all give plain Read.
    const auto mode = record.Kind == 2 ? BulletinBoardItem::Mode::ReadOwn : BulletinBoardItem::Mode::Read;
    // Two serials go in: the board's, taken from the record's Board field, and the message's own,
    // which is the record's key.
    auto message = BulletinBoardItem::Create(world, record.Board, record.get_LocalSerial(), record.Poster,
                                             record.Subject, record.Time, record.Body, mode);
    message->set_OwnPlace({record.X, record.Y});
    return message;
}

// The record's type for the kind, with the world of the run; none without either. A record closed by
// a packet closes its window.
template <typename Record, typename Build>
WindowFactories::Factory From(GameContext& context, Build build) {
    // The factory keeps the context by reference, so the context must outlive the factory table.
    // The builder is copied in.
    return [&context, build](IWindowRegistry::Window& window) -> Built {
        auto* record = dynamic_cast<Record*>(&window);
        // The world is asked for at each build and not when the factory is registered, so the same
        // factory serves whichever world is current.
        World* world = context.CurrentWorld();
        if (!record || !world)
            return nullptr;
        Built built = build(*world, *record);
        // The callback is set only once there is a window to close. It holds the window weakly,
        // and the disposed test keeps a window that was closed earlier but is still referenced
        // from being disposed again.
        if (built)
            record->Closed = [weak = std::weak_ptr<Game::UI::Controls::Control>(built)] {
                if (const auto open = weak.lock(); open && !open->get_IsDisposed())
                    open->Dispose();
            };
        return built;
    };
}

} // namespace

// Menu and GrayMenu share one record type, so the kind under which the record is filed decides
// which of the two builders runs.
void RegistryMenuWindows::Add(WindowFactories& factories, GameContext& context) {
    factories.Set(WindowKind::Menu, From<MenuWindow>(context, ItemMenu));
    factories.Set(WindowKind::GrayMenu, From<MenuWindow>(context, TextMenu));
    factories.Set(WindowKind::BulletinBoard, From<BulletinBoardWindow>(context, Board));
    factories.Set(WindowKind::BulletinBoardItem, From<BulletinMessageWindow>(context, Message));
    factories.Set(
        WindowKind::ColorPicker,
        From<ColorPickerWindow>(context, [](World& world, const ColorPickerWindow& record) -> Built {
            return ColorPickerGump::Create(world, record.get_LocalSerial(), record.Graphic, record.X,
                                           record.Y, nullptr);
        }));
    // The one designer window: the begin message's record for a house of the world.
    factories.Set(WindowKind::HouseCustomization,
                  From<RecordWindow>(context, [](World& world, const RecordWindow& record) -> Built {
                      // The plain RecordWindow is enough here, as the designer takes only the
                      // serial and the place from it.
                      return HouseCustomizationGump::Create(world, record.get_LocalSerial(), record.X,
                                                            record.Y);
                  }));
}
