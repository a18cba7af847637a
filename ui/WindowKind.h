// WindowKind: the kinds of window the packet handlers and actions find, open and close.
#pragma once

#include <cstdint>
#include <string_view>

// A misspelt kind does not compile. The names are the window types' own and show in logs and test
// events; they are not stored anywhere, so kinds may be added or reordered (the persisted numbers
// of the saved layout are GumpType's).
enum class WindowKind : std::uint8_t {
    Invalid,
    BaseHealthBar,
    Buff,
    BulletinBoard,
    BulletinBoardItem,
    ColorPicker,
    Container,
    CounterBar,
    GrayMenu,
    GridLoot,
    HealthBar,
    HouseCustomization,
    Journal,
    Macro,
    Map,
    Menu,
    MiniMap,
    ModernBook,
    NameOverhead,
    Options,
    PaperDoll,
    Party,
    PartyInvite,
    PopupMenu,
    Profile,
    QuestArrow,
    Question,
    RaceChange,
    Shop,
    Skills,
    Spellbook,
    SplitMenu,
    Status,
    TextEntryDialog,
    TipNotice,
    Trading,
    WorldMap,
    Count,
};

// The window type's name of the kind ("ContainerGump"); empty for the sentinels.
constexpr std::string_view WindowKindName(WindowKind kind) {
    switch (kind) {
    case WindowKind::BaseHealthBar:
        return "BaseHealthBarGump";
    case WindowKind::Buff:
        return "BuffGump";
    case WindowKind::BulletinBoard:
        return "BulletinBoardGump";
    case WindowKind::BulletinBoardItem:
        return "BulletinBoardItem";
    case WindowKind::ColorPicker:
        return "ColorPickerGump";
    case WindowKind::Container:
        return "ContainerGump";
    case WindowKind::CounterBar:
        return "CounterBarGump";
    case WindowKind::GrayMenu:
        return "GrayMenuGump";
    case WindowKind::GridLoot:
        return "GridLootGump";
    case WindowKind::HealthBar:
        return "HealthBarGump";
    case WindowKind::HouseCustomization:
        return "HouseCustomizationGump";
    case WindowKind::Journal:
        return "JournalGump";
    case WindowKind::Macro:
        return "MacroGump";
    case WindowKind::Map:
        return "MapGump";
    case WindowKind::Menu:
        return "MenuGump";
    case WindowKind::MiniMap:
        return "MiniMapGump";
    case WindowKind::ModernBook:
        return "ModernBookGump";
    case WindowKind::NameOverhead:
        return "NameOverheadGump";
    case WindowKind::Options:
        return "OptionsGump";
    case WindowKind::PaperDoll:
        return "PaperDollGump";
    case WindowKind::Party:
        return "VesmarPartyGump";
    case WindowKind::PartyInvite:
        return "VesmarPartyInviteGump";
    case WindowKind::PopupMenu:
        return "PopupMenuGump";
    case WindowKind::Profile:
        return "ProfileGump";
    case WindowKind::QuestArrow:
        return "QuestArrowGump";
    case WindowKind::Question:
        return "QuestionGump";
    case WindowKind::RaceChange:
        return "RaceChangeGump";
    case WindowKind::Shop:
        return "ShopGump";
    case WindowKind::Skills:
        return "VesmarSkillsGump";
    case WindowKind::Spellbook:
        return "SpellbookGump";
    case WindowKind::SplitMenu:
        return "SplitMenuGump";
    case WindowKind::Status:
        return "StatusGumpBase";
    case WindowKind::TextEntryDialog:
        return "TextEntryDialogGump";
    case WindowKind::TipNotice:
        return "TipNoticeGump";
    case WindowKind::Trading:
        return "TradingGump";
    case WindowKind::WorldMap:
        return "WorldMapGump";
    case WindowKind::Invalid:
    case WindowKind::Count:
        break;
    }
    return {};
}
