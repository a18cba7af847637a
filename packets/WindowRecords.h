// WindowRecords: the standard windows the window packets open (books, boards, menus, paperdolls, maps, the
// dye picker, tips, the text entry dialog, context menus, profiles), as records of what the packets gave them.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/PopupMenuData.h"
#include "ui/IWindowRegistry.h"

// The window manager builds the real window from the record when it is added; until then the
// record stands in for it and holds what later packets change.
class RecordWindow : public IWindowRegistry::Window {
public:
    RecordWindow(WindowKind kind, std::uint32_t serial) : kind_(kind), serial_(serial) {}

    WindowKind get_Kind() const override { return kind_; }
    std::uint32_t get_LocalSerial() const override { return serial_; }
    void RequestUpdateContents() override { ++UpdateRequests; }
    // A packet that closes the record closes its real window at once, not at the registry's next look.
    void Dispose() override {
        if (disposed_)
            return;
        disposed_ = true;
        if (const std::function<void()> closed = std::move(Closed))
            closed();
    }
    bool get_IsDisposed() const override { return disposed_; }

    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t UpdateRequests = 0;
    // Set by the real window's builder.
    std::function<void()> Closed;
    // Pulled into the screen and brought to the front again.
    std::int32_t Raised = 0;
    bool CanCloseWithRightClick = true;

private:
    WindowKind kind_;
    std::uint32_t serial_;
    bool disposed_ = false;
};

struct BookWindow : RecordWindow {
    static constexpr std::int32_t LinesPerPage = 10;
    BookWindow(std::uint32_t serial, std::uint16_t pages, bool writable, bool newForm)
        : RecordWindow(WindowKind::ModernBook, serial), PageCount(pages), Writable(writable),
          NewForm(newForm), Lines(std::size_t(pages) * LinesPerPage) {}
    std::uint16_t PageCount;
    bool Writable;
    bool NewForm;
    std::u16string Title;
    std::u16string Author;
    std::vector<std::u16string> Lines;
    std::set<std::int32_t> ReceivedPages;
    // How often the server's texts were shown.
    std::int32_t TextShown = 0;
};

struct BulletinBoardWindow : RecordWindow {
    BulletinBoardWindow(std::uint32_t serial, std::u16string name)
        : RecordWindow(WindowKind::BulletinBoard, serial), Name(std::move(name)) {}
    std::u16string Name;
    // (message serial, "poster - subject - time").
    std::vector<std::pair<std::uint32_t, std::u16string>> Entries;
    // The board's real window follows its lines.
    std::function<void(std::uint32_t, const std::u16string&)> EntryAdded;
    std::function<void(std::uint32_t)> EntryRemoved;

    // A summary for a message already listed replaces its line.
    void AddEntry(std::uint32_t message, std::u16string text) {
        RemoveListed(message);
        Entries.emplace_back(message, std::move(text));
        if (EntryAdded)
            EntryAdded(message, Entries.back().second);
    }
    void RemoveEntry(std::uint32_t message) {
        if (RemoveListed(message) && EntryRemoved)
            EntryRemoved(message);
    }

private:
    bool RemoveListed(std::uint32_t message) {
        return std::erase_if(Entries, [message](const auto& entry) { return entry.first == message; }) != 0;
    }
};

struct BulletinMessageWindow : RecordWindow {
    explicit BulletinMessageWindow(std::uint32_t message)
        : RecordWindow(WindowKind::BulletinBoardItem, message) {}
    std::uint32_t Board = 0;
    std::u16string Poster;
    std::u16string Subject;
    std::u16string Time;
    std::u16string Body;
    // 2 for the player's own message, else 1.
    std::int32_t Kind = 1;
};

struct MenuWindow : RecordWindow {
    struct Entry {
        std::uint16_t Graphic = 0;
        std::uint16_t Hue = 0;
        std::u16string Text;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Index = 0;
        bool operator==(const Entry&) const = default;
    };
    MenuWindow(bool gray, std::uint32_t serial)
        : RecordWindow(gray ? WindowKind::GrayMenu : WindowKind::Menu, serial) {}
    std::uint16_t MenuId = 0;
    std::u16string Title;
    std::vector<Entry> Entries;
    // The text menu's height and the y of its two reply buttons.
    std::int32_t Height = 0;
    std::int32_t ButtonsY = 0;
};

struct PaperdollWindow : RecordWindow {
    explicit PaperdollWindow(std::uint32_t serial) : RecordWindow(WindowKind::PaperDoll, serial) {}
    std::u16string Title;
    bool CanLift = false;
    std::int32_t TitleUpdates = 0;
};

struct MapWindow : RecordWindow {
    explicit MapWindow(std::uint32_t serial) : RecordWindow(WindowKind::Map, serial) {}
    std::uint16_t Art = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    // The world area the picture shows, and its facet when the packet's form names one.
    std::uint16_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    std::int32_t Facet = 0;
    bool ByFacet = false;
    bool HasTexture = false;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Pins;
    std::uint8_t PlotState = 0;
};

struct ColorPickerWindow : RecordWindow {
    ColorPickerWindow(std::uint32_t serial, std::uint16_t graphic)
        : RecordWindow(WindowKind::ColorPicker, serial), Graphic(graphic) {}
    std::uint16_t Graphic;
};

struct TipNoticeWindow : RecordWindow {
    TipNoticeWindow(std::uint32_t number, std::uint8_t kind, std::u16string text)
        : RecordWindow(WindowKind::TipNotice, number), Kind(kind), Text(std::move(text)) {}
    std::uint8_t Kind;
    std::u16string Text;
};

struct TextEntryDialogWindow : RecordWindow {
    explicit TextEntryDialogWindow(std::uint32_t serial)
        : RecordWindow(WindowKind::TextEntryDialog, serial) {}
    std::uint8_t ParentId = 0;
    std::uint8_t ButtonId = 0;
    std::u16string Text;
    std::uint8_t Style = 0;
    std::uint32_t MaxLength = 0;
    std::u16string Description;
};

// A context menu as its window will show it, at the position of the click that asked for it.
struct PopupMenuWindow : RecordWindow {
    explicit PopupMenuWindow(PopupMenuData data)
        : RecordWindow(WindowKind::PopupMenu, data.Serial), Menu(std::move(data)) {}
    PopupMenuData Menu;
};

struct ProfileWindow : RecordWindow {
    explicit ProfileWindow(std::uint32_t serial) : RecordWindow(WindowKind::Profile, serial) {}
    std::u16string Header;
    std::u16string Footer;
    std::u16string Body;
    bool Editable = false;
};
