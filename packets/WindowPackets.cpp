// WindowPackets: the standard window packets: books and their pages, bulletin boards, item menus,
// paperdolls, treasure maps and pins, the dye picker, web pages, tips, the text entry dialog and profiles.
#include "packets/WindowPackets.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <memory>
#include <string>

#include "base/io/StackDataReader.h"
#include "base/text/StringHelper.h"
#include "core/Log.h"
#include "core/PlatformHelper.h"
#include "core/Utf.h"
#include "game/IContainerPlacement.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtBooks.h"
#include "packets/PacketHandlers.h"
#include "packets/WindowRecords.h"

namespace {

// Turns server packets about windows into window records. Register binds packet ids to the
// handlers; each handler reads its fields in wire order from the reader, then either adds a new
// record to the window registry or changes one that is already there. The registry, keyed by
// window kind and serial, is the state the handlers share: book pages, board summaries, board
// messages and map pins are dropped unless the window they belong to is already open. Reads move
// the reader forward, so their order is part of the packet format. Several handlers check for a
// failed read before adding, so a truncated packet opens no half-filled window.
constexpr std::uint32_t NewBookVersion = 0x02000001;  // 2.0.0.1: book lines in UTF-8
constexpr std::uint32_t FacetMapVersion = 0x0300087A; // above 3.0.8.121 maps show a facet
constexpr std::uint16_t DyeWindowArt = 2310;
// The row height that item menu pictures are centred in; pictures this tall or taller start at the
// top.
constexpr std::int32_t MenuArtHeight = 47;
constexpr char BadPage[] =
    "BOOKGUMP: The server is sending a page number GREATER than the allowed number of pages in BOOK!";

// Gives null in three cases: nothing is registered under this kind and serial, the window found is
// not a T, or it has been disposed. The disposed check matters because a closed record may still
// be found, and writing to it would lose the packet's data.
template <typename T>
std::shared_ptr<T> FindOpen(IWindowRegistry& windows, WindowKind kind, std::uint32_t serial) {
    auto window = std::dynamic_pointer_cast<T>(windows.Find(kind, serial));
    return window && !window->get_IsDisposed() ? window : nullptr;
}

// A byte length, then that many bytes of text.
std::u16string ShortText(StackDataReader& reader, bool utf8) {
    // The length counts bytes, not characters, so a UTF-8 text with accents comes out shorter than
    // this number.
    const std::uint8_t length = reader.ReadUInt8();
    // Returns before the string reads, so a zero length is never passed to them as a size.
    if (length == 0)
        return {};
    return utf8 ? reader.ReadString(TextEncoding::Utf8, length, true) : reader.ReadRawString(length);
}

} // namespace

// Keeps references to the slots, not to the services in them. The accessors dereference a slot at
// each use, so the slots must outlive this object and be filled before a handler needs them.
WindowPackets::WindowPackets(IWindowRegistry& windows,
                             const PacketServiceSlot<IObjectPacketServices>& objects,
                             const PacketServiceSlot<ISessionPacketServices>& session)
    : windows_(windows), objects_(objects), session_(session) {}

// OpenBook and DisplayMap are each bound to two ids. The two packet forms differ in layout, so
// both handlers go back to the id byte to tell which one arrived.
void WindowPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x66, *this, &WindowPackets::BookData);
    handlers.Add(0x93, *this, &WindowPackets::OpenBook);
    handlers.Add(0xD4, *this, &WindowPackets::OpenBook);
    handlers.Add(0x71, *this, &WindowPackets::BulletinBoardData);
    handlers.Add(0x7C, *this, &WindowPackets::OpenMenu);
    handlers.Add(0x88, *this, &WindowPackets::OpenPaperdoll);
    handlers.Add(0x90, *this, &WindowPackets::DisplayMap);
    handlers.Add(0xF5, *this, &WindowPackets::DisplayMap);
    handlers.Add(0x56, *this, &WindowPackets::MapData);
    handlers.Add(0x95, *this, &WindowPackets::DyeData);
    handlers.Add(0xA5, *this, &WindowPackets::OpenUrl);
    handlers.Add(0xA6, *this, &WindowPackets::TipWindow);
    handlers.Add(0xAB, *this, &WindowPackets::TextEntryDialog);
    handlers.Add(0xB8, *this, &WindowPackets::CharacterProfile);
}

void WindowPackets::OpenBook(World& world, StackDataReader& reader) {
    // Back to the id byte, the only thing that tells the two forms apart.
    reader.Seek(0);
    const bool oldForm = reader.ReadUInt8() == 0x93;
    // The fields start at 1, right after the id, in the 0x93 form, and at 3 in the other, whose id
    // is followed by two more bytes.
    reader.Seek(oldForm ? 1 : 3);
    const std::uint32_t serial = reader.ReadUInt32BE();
    // Both forms carry two bytes here, but the writable flag is the second in the newer form and
    // the first in the older one, hence a skip before or after it.
    if (!oldForm)
        reader.Skip(1);
    const bool writable = reader.ReadUInt8() != 0;
    if (oldForm)
        reader.Skip(1);
    const std::uint16_t pages = reader.ReadUInt16BE();
    // The older form has fixed fields of 60 and 30 bytes; the newer one puts a two-byte length
    // before each text. A zero length gives an empty text without a string read.
    const auto readTitle = [&](std::int32_t fixed) {
        const std::int32_t length = oldForm ? fixed : reader.ReadUInt16BE();
        return length > 0 ? reader.ReadString(TextEncoding::Utf8, length, true) : std::u16string();
    };
    // Title and author must be read in this order, since each call moves the reader on.
    const std::u16string title = readTitle(60);
    const std::u16string author = readTitle(30);

    // A book already open keeps its record, with its lines and position; only the heading and
    // flags change. Raising the counter asks for the window to come to the front, and no page is
    // requested again.
    if (auto open = FindOpen<BookWindow>(Windows(), WindowKind::ModernBook, serial)) {
        open->Writable = writable;
        open->Title = title;
        open->Author = author;
        open->NewForm = !oldForm;
        ++open->Raised;
        return;
    }
    auto book = std::make_shared<BookWindow>(serial, pages, writable, !oldForm);
    book->Title = title;
    book->Author = author;
    book->X = 100;
    book->Y = 100;
    Windows().Add(book);
    // Asks for page 1 only after the record is registered, because BookData drops pages for a book
    // it can't find.
    NetClientExt::Send_BookPageDataRequest(world.Net(), serial, 1);
}

void WindowPackets::BookData(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t pages = reader.ReadUInt16BE();
    const auto book = FindOpen<BookWindow>(Windows(), WindowKind::ModernBook, serial);
    if (!book)
        return;
    // Decides how every line in the packet is decoded: UTF-8 from this version on, raw strings
    // before it.
    const bool utf8 = world.Services().ClientVersion() >= NewBookVersion;
    // The page count comes from the packet, so a failed read also ends the loop; otherwise a short
    // packet could spin through up to 65535 empty pages.
    for (std::uint16_t i = 0; i < pages && !reader.IsFailed(); ++i) {
        const std::int32_t page = reader.ReadUInt16BE();
        book->ReceivedPages.insert(page - 1);
        // Pages are numbered from 1 on the wire. In a book of 20 pages, 1 to 20 are accepted,
        // while 0 and 21 are outside.
        const bool outside = page == 0 || page - 1 >= book->PageCount;
        if (outside)
            Log::Error(BadPage);
        const std::uint16_t lines = reader.ReadUInt16BE();
        for (std::int32_t j = 0; j < lines && !reader.IsFailed(); ++j) {
            std::u16string line =
                utf8 ? reader.ReadString(TextEncoding::Utf8, -1, true) : reader.ReadRawString();
            // A page outside the book is read to its end and dropped, so the pages after it stay in step.
            if (outside)
                continue;
            // All pages share one flat list of ten lines each: page 3, line index 4 is slot (3 -
            // 1) * 10 + 4 = 24.
            const std::size_t slot = std::size_t(page - 1) * BookWindow::LinesPerPage + std::size_t(j);
            // Lines past the page's ten would land on the next page: they are read and dropped.
            if (j >= BookWindow::LinesPerPage) {
                // Warns once per page, at the first surplus line, however many follow.
                if (j == BookWindow::LinesPerPage)
                    Log::Warn("Book: page " + std::to_string(page) + " of " + std::to_string(serial) +
                              " has " + std::to_string(lines) + " lines; only 10 are kept");
                continue;
            }
            book->Lines[slot] = std::move(line);
        }
        if (outside)
            continue;
        // A page replaces its old text completely. If 7 lines arrive, indexes 7 to 9 are cleared
        // so that nothing remains from a longer earlier version; with ten or more the loop does
        // not run.
        for (std::int32_t j = lines; j < BookWindow::LinesPerPage; ++j)
            book->Lines[std::size_t(page - 1) * BookWindow::LinesPerPage + std::size_t(j)].clear();
    }
    // Counts once per packet, after its pages are stored, so a reader of the record sees that the
    // text was delivered again even if it is unchanged.
    ++book->TextShown;
}

// The first byte picks the action: 0 opens a board, 1 adds a message summary to it, 2 opens a
// message. The board serial follows in all three.
void WindowPackets::BulletinBoardData(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint8_t command = reader.ReadUInt8();
    const std::uint32_t board = reader.ReadUInt32BE();
    switch (command) {
    case 0: {
        // The board must be a known item, since its Opened flag is set below.
        const auto found = world.Items.find(board);
        if (found == world.Items.end() || !found->second)
            return;
        // An earlier window for this board is closed first, so the new one starts with an empty
        // list of messages.
        Windows().Close(WindowKind::BulletinBoard, board);
        auto window =
            std::make_shared<BulletinBoardWindow>(board, reader.ReadString(TextEncoding::Utf8, 22, true));
        const Platform::Rectangle client = SessionServices().ClientBounds();
        // Places the window around the middle of the client area: with 800 by 600 its corner is at
        // 155, 95.
        window->X = (client.width >> 1) - 245;
        window->Y = (client.height >> 1) - 205;
        Windows().Add(window);
        found->second->Opened = true;
        break;
    }
    case 1: {
        const auto window = FindOpen<BulletinBoardWindow>(Windows(), WindowKind::BulletinBoard, board);
        if (!window) {
            Log::Warn(
                fmt::format("0x71: a message summary for board {:08X}, which is not open; dropped", board));
            return;
        }
        const std::uint32_t message = reader.ReadUInt32BE();
        reader.Skip(4);
        const std::u16string poster = ShortText(reader, true);
        const std::u16string subject = ShortText(reader, true);
        const std::u16string time = ShortText(reader, true);
        // Checked before AddEntry, which replaces an existing line for the same message; a
        // truncated summary must not overwrite a good one.
        if (reader.IsFailed()) {
            Log::Warn(
                fmt::format("0x71: the summary of message {:08X} runs past the packet; dropped", message));
            return;
        }
        window->AddEntry(message, poster + u" - " + subject + u" - " + time);
        break;
    }
    case 2: {
        // A message opens only while its board is open. The new window is keyed by the message
        // serial and keeps the board's serial separately.
        if (!FindOpen<BulletinBoardWindow>(Windows(), WindowKind::BulletinBoard, board))
            return;
        auto item = std::make_shared<BulletinMessageWindow>(reader.ReadUInt32BE());
        item->Board = board;
        item->Poster = ShortText(reader, false);
        item->Subject = ShortText(reader, true);
        item->Time = ShortText(reader, false);
        reader.Skip(4);
        // A count byte followed by that many four-byte records, none of them used: a count of 3
        // skips 12 bytes to reach the line count.
        reader.Skip(std::int64_t(reader.ReadUInt8()) * 4);
        const std::uint8_t lines = reader.ReadUInt8();
        std::u16string body;
        for (std::uint8_t i = 0; i < lines && !reader.IsFailed(); ++i) {
            body += ShortText(reader, true);
            body += u'\n';
        }
        // Each line was given a line break, so trimming removes the last one, along with blank
        // space at both ends of the body.
        item->Body = std::u16string(StringHelper::TrimWhiteSpace(body));
        if (reader.IsFailed()) {
            Log::Warn(fmt::format("0x71: message {:08X} runs past the packet; not opened",
                                  item->get_LocalSerial()));
            return;
        }
        // The author is recognised by name alone. Without a player the test is false and the kind
        // is 1.
        item->Kind = world.Player && item->Poster == world.Player->Name ? 2 : 1;
        item->X = 40;
        item->Y = 40;
        Windows().Add(item);
        break;
    }
    default:
        break;
    }
}

void WindowPackets::OpenMenu(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t menuId = reader.ReadUInt16BE();
    const std::u16string title = reader.ReadRawString(reader.ReadUInt8());
    const std::uint8_t count = reader.ReadUInt8();
    const std::int32_t first = reader.Position();
    // Looks ahead at the first entry's graphic to choose the layout, then goes back so the loops
    // read that entry in full. Nonzero means a menu of pictures, zero a menu of text choices.
    const std::uint16_t firstGraphic = reader.ReadUInt16BE();
    reader.Seek(first);

    if (firstGraphic != 0) {
        auto menu = std::make_shared<MenuWindow>(false, serial);
        menu->MenuId = menuId;
        menu->Title = title;
        menu->X = 100;
        menu->Y = 100;
        std::int32_t x = 0;
        for (std::int32_t i = 1; i <= count && !reader.IsFailed(); ++i) {
            const std::uint16_t graphic = reader.ReadUInt16BE();
            const std::uint16_t hue = reader.ReadUInt16BE();
            const std::u16string text = reader.ReadRawString(reader.ReadUInt8());
            if (reader.IsFailed())
                break;
            // The offset applies to the art lookup only; the entry keeps the graphic as sent.
            const ITextureCaches::Sprite art = world.Services().Textures().GetArt(graphic + 0x4000u);
            const std::int32_t width = art.Source.width, height = art.Source.height;
            // An item without a picture is left out and takes no width, but the numbering still
            // counts it: if the second of three is missing, the entries have indexes 1 and 3.
            if (width == 0 || height == 0)
                continue;
            // A picture 31 high gets y = (47 - 31) / 2 = 8. Pictures stand side by side, so widths
            // of 44 and 30 put the third at x = 74.
            const std::int32_t y = height < MenuArtHeight ? (MenuArtHeight - height) >> 1 : 0;
            menu->Entries.push_back({graphic, hue, text, x, y, i});
            x += width;
        }
        if (reader.IsFailed()) {
            Log::Warn(
                fmt::format("0x7C: menu {} lists more items than the packet holds; not opened", menuId));
            return;
        }
        Windows().Add(menu);
        return;
    }

    auto menu = std::make_shared<MenuWindow>(true, serial);
    menu->MenuId = menuId;
    menu->Title = title;
    const Platform::Rectangle client = SessionServices().ClientBounds();
    menu->X = (client.width >> 1) - 200;
    // Centres by an estimate from the number of choices: five give (21 * 5 + 121) / 2 = 113, so y
    // is 187 in a client 600 high.
    menu->Y = (client.height >> 1) - ((21 * count + 121) >> 1);
    // The record's height is still 0 here, so the first choice is at y = 35 and the total starts
    // at 105.
    std::int32_t y = menu->Height + 35;
    std::int32_t total = menu->Height + 105;
    for (std::int32_t i = 0; i < count; ++i) {
        // Passes over the four bytes that hold graphic and hue in the picture form.
        reader.Skip(4);
        const std::u16string text = reader.ReadRawString(reader.ReadUInt8());
        if (reader.IsFailed()) {
            Log::Warn(
                fmt::format("0x7C: menu {} lists more choices than the packet holds; not opened", menuId));
            return;
        }
        menu->Entries.push_back({0, 0, text, 0, y, i + 1});
        // Each entry is one line high here; the window lays longer ones out itself.
        const std::int32_t height = 21;
        // Rows advance by 20 while the total grows by 21. Three choices land at 35, 55 and 75, the
        // buttons at 100, and the height is 168.
        y += height - 1;
        total += height;
    }
    menu->ButtonsY = y + 5;
    menu->Height = total;
    Windows().Add(menu);
}

void WindowPackets::OpenPaperdoll(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    // A paperdoll needs a known mobile; for an unknown serial the packet is ignored.
    const auto found = world.Mobiles.find(serial);
    if (found == world.Mobiles.end() || !found->second)
        return;
    Mobile& mobile = *found->second;
    const std::u16string title = reader.ReadRawString(60);
    const bool canLift = (reader.ReadUInt8() & 0x02) != 0;
    // Stored on the mobile as well, whether or not its window is open.
    mobile.Title = title;
    if (auto open = FindOpen<PaperdollWindow>(Windows(), WindowKind::PaperDoll, serial)) {
        const bool changed = open->CanLift != canLift;
        open->CanLift = canLift;
        open->Title = title;
        ++open->TitleUpdates;
        // The contents are rebuilt only when the lift flag changed; a new title is signalled by
        // its own counter.
        if (changed)
            open->RequestUpdateContents();
        ++open->Raised;
        return;
    }
    auto paperdoll = std::make_shared<PaperdollWindow>(serial);
    paperdoll->CanLift = canLift;
    paperdoll->Title = title;
    paperdoll->X = 100;
    paperdoll->Y = 100;
    // There may be no placement service, or no saved position for this serial; in both cases the
    // window stays at 100, 100.
    const IContainerPlacement* placement = ObjectServices().Placement();
    if (const auto saved = placement ? placement->SavedPosition(serial) : std::nullopt) {
        paperdoll->X = saved->X;
        paperdoll->Y = saved->Y;
    }
    Windows().Add(paperdoll);
}

void WindowPackets::DisplayMap(World& world, StackDataReader& reader) {
    reader.Seek(0);
    const bool facetForm = reader.ReadUInt8() == 0xF5;
    const std::uint32_t serial = reader.ReadUInt32BE();
    auto map = std::make_shared<MapWindow>(serial);
    map->Art = reader.ReadUInt16BE();
    map->StartX = reader.ReadUInt16BE();
    map->StartY = reader.ReadUInt16BE();
    map->EndX = reader.ReadUInt16BE();
    map->EndY = reader.ReadUInt16BE();
    map->Width = reader.ReadUInt16BE();
    map->Height = reader.ReadUInt16BE();
    // Only the 0xF5 form carries a facet number, after the fields both forms share. Newer clients
    // also look up 0x90 maps by facet, and then use facet 0.
    const std::int32_t facet = facetForm ? reader.ReadUInt16BE() : 0;
    const bool byFacet = facetForm || world.Services().ClientVersion() > FacetMapVersion;
    map->Facet = facet;
    map->ByFacet = byFacet;
    map->HasTexture = SessionServices().HasMapImage(facet, byFacet);
    Windows().Add(map);
    if (const auto found = world.Items.find(serial); found != world.Items.end() && found->second)
        found->second->Opened = true;
}

void WindowPackets::MapData(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const auto map = FindOpen<MapWindow>(Windows(), WindowKind::Map, serial);
    if (!map)
        return;
    // Action 1 adds a pin at the end of the list, 5 removes all pins and 7 stores the plot state.
    // Other values change nothing.
    switch (reader.ReadUInt8()) {
    case 1: {
        reader.Skip(1);
        const std::uint16_t x = reader.ReadUInt16BE();
        const std::uint16_t y = reader.ReadUInt16BE();
        map->Pins.emplace_back(x, y);
        break;
    }
    case 5:
        map->Pins.clear();
        break;
    case 7:
        map->PlotState = reader.ReadUInt8();
        break;
    default:
        break;
    }
}

void WindowPackets::DyeData(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    reader.Skip(2);
    const std::uint16_t graphic = reader.ReadUInt16BE();
    if (const auto open =
            std::dynamic_pointer_cast<ColorPickerWindow>(Windows().Find(WindowKind::ColorPicker, serial))) {
        // A repeated request for the same graphic leaves the open picker alone. For a different
        // graphic the old picker is disposed before its successor is added under the same serial.
        if (!open->get_IsDisposed() && open->Graphic == graphic)
            return;
        open->Dispose();
    }
    auto picker = std::make_shared<ColorPickerWindow>(serial, graphic);
    const Platform::Rectangle client = SessionServices().ClientBounds();
    const ITextureCaches::Sprite art = world.Services().Textures().GetGump(DyeWindowArt);
    // Centred by half the picture's size: 800 wide with art 200 wide gives x = 300.
    picker->X = (client.width >> 1) - (art.Source.width >> 1);
    picker->Y = (client.height >> 1) - (art.Source.height >> 1);
    Windows().Add(picker);
}

void WindowPackets::OpenUrl(World&, StackDataReader& reader) {
    const std::string address = Utf::ToUtf8(reader.ReadRawString());
    if (address.empty())
        return;
    // The address comes from the server, so anything but an absolute web address stops here and
    // never reaches the browser call. The log line leaves the address out.
    if (!PlatformHelper::IsWebAddress(address)) {
        Log::Warn("0xA5: not an absolute http or https address; not opened");
        return;
    }
    SessionServices().OpenWebPage(address);
}

void WindowPackets::TipWindow(World&, StackDataReader& reader) {
    const std::uint8_t kind = reader.ReadUInt8();
    // Kind 1 opens no window, so the rest of the packet is not read.
    if (kind == 1)
        return;
    const std::uint32_t number = reader.ReadUInt32BE();
    std::u16string text = reader.ReadRawString(reader.ReadUInt16BE());
    // Carriage returns become line feeds one for one, so the text keeps its length.
    std::replace(text.begin(), text.end(), u'\r', u'\n');
    auto tip = std::make_shared<TipNoticeWindow>(number, kind, std::move(text));
    tip->X = kind == 0 ? 200 : 20;
    tip->Y = kind == 0 ? 100 : 20;
    Windows().Add(tip);
}

void WindowPackets::TextEntryDialog(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    // The fields are read straight into the record, so these assignments must stay in packet
    // order; each text is preceded by its own two-byte length.
    auto dialog = std::make_shared<TextEntryDialogWindow>(reader.ReadUInt32BE());
    dialog->ParentId = reader.ReadUInt8();
    dialog->ButtonId = reader.ReadUInt8();
    dialog->Text = reader.ReadRawString(reader.ReadUInt16BE());
    dialog->CanCloseWithRightClick = reader.ReadUInt8() != 0;
    dialog->Style = reader.ReadUInt8();
    dialog->MaxLength = reader.ReadUInt32BE();
    dialog->Description = reader.ReadRawString(reader.ReadUInt16BE());
    dialog->X = 143;
    dialog->Y = 172;
    Windows().Add(dialog);
}

void WindowPackets::CharacterProfile(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    auto profile = std::make_shared<ProfileWindow>(reader.ReadUInt32BE());
    profile->Header = reader.ReadRawString();
    // The footer comes before the body in the packet, and both are big-endian UTF-16, unlike the
    // header.
    profile->Footer = reader.ReadString(TextEncoding::Utf16BE);
    profile->Body = reader.ReadString(TextEncoding::Utf16BE);
    // Only the player's own profile can be edited.
    profile->Editable = world.Player && profile->get_LocalSerial() == world.Player->Serial;
    // Closes an earlier profile of the same character, so the new record replaces it instead of
    // standing beside it.
    Windows().Close(WindowKind::Profile, profile->get_LocalSerial());
    Windows().Add(profile);
}
