// SpellbookGump: the window of one spellbook item: index spreads, then a half page per known spell;
// page corners, casting from icons and index entries, floating spell buttons dragged out, folding.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/SpellBookType.h"
#include "gumps/Gump.h"
#include "ui/controls/GumpPic.h"

class IBookLabels;
class Item;
class SpellDefinition;
class UseSpellButtonGump;

namespace Game::UI::Controls {
class HitBox;
class HoveredLabel;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class SpellbookGump : public Gump {
public:
    using SoundPlayer = std::function<void(std::int32_t sound)>;

    static constexpr std::int32_t BookSound = 85;
    // A single click on an index entry waits this long for a second one, which casts instead.
    static constexpr std::uint32_t PageDelay = 350;
    static constexpr std::size_t MaxSpells = 64;
    static constexpr std::int32_t NeverShown = 2147483647;
    static constexpr std::uint16_t LeftCornerArt = 2235;
    static constexpr std::uint16_t RightCornerArt = 2236;
    static constexpr std::int32_t LeftCornerX = 50;
    static constexpr std::int32_t RightCornerX = 321;
    static constexpr std::uint16_t EditMarkArt = 2511;
    static constexpr std::uint16_t ActiveIconHue = 38;
    static constexpr std::uint16_t ShelfArt = 2101;

    struct BookInfo {
        std::int32_t SpellCount = 0;
        std::int32_t SpellsPerIndexHalf = 0;
        std::int32_t IndexPages = 0;
        std::uint16_t BookArt = 0;
        std::uint16_t FoldedArt = 0;
        std::uint16_t FirstIconArt = 0;
    };
    struct SpellNames {
        std::u16string Name;
        // The reagent initials for magery, the power words otherwise.
        std::u16string Words;
        std::u16string Reagents;
    };

    // The icon of one spell: tinted while the spell is active, and with Ctrl + Alt a fast-macro mark.
    class HueGumpPic : public Controls::GumpPic {
    public:
        HueGumpPic(SpellbookGump& owner, std::int32_t x, std::int32_t y, std::uint16_t graphic,
                   std::uint16_t spellId, std::u16string spellName);

        std::uint16_t SpellId = 0;
        std::u16string SpellName;

        bool get_ShowEdit() const;
        void Update() override;
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    private:
        SpellbookGump& owner_;
    };

    // No known spells and no page pending; the caller sets LocalSerial to the book's serial. The
    // labels are the interface culture's book labels.
    SpellbookGump(::World& world, std::shared_ptr<const IBookLabels> labels, SoundPlayer sounds = {});

    // The kind of the book's graphic; bushido and ninjitsu only with the client feature 0x80.
    void AssignGraphic(const Item& item);
    static BookInfo GetBookInfo(SpellBookType kind);
    void BuildGump();
    void UpdateContents() override;
    // Every page of the book into the contents box.
    void CreateBook();
    void SetActivePage(std::int32_t page);
    bool get_IsMinimized() const { return isMinimized_; }
    void set_IsMinimized(bool value);

    // The spell of an icon serial (index + 100 on a left half, + 1000 on a right half); null when
    // the book's school has none.
    const SpellDefinition* GetSpellDefinition(std::int32_t iconSerial) const;
    // The spell of a 1-based index of the book's school; null when there is none.
    const SpellDefinition* GetSpellDefinitionByNumber(std::int32_t number) const;
    SpellNames GetSpellNames(std::int32_t index) const;
    std::pair<std::int32_t, std::u16string> GetSpellRequires(std::int32_t index) const;
    std::int32_t GetSpellToolTip() const;
    // The front-most floating button of the spell.
    std::shared_ptr<UseSpellButtonGump> GetSpellFloatingButton(std::int32_t spellId) const;

    SpellBookType get_Kind() const { return kind_; }
    std::int32_t get_LastPage() const { return lastPage_; }
    std::int32_t get_PendingPage() const { return pendingPage_; }
    const std::shared_ptr<Controls::Control>& get_ContentsBox() const { return contents_; }
    const std::array<bool, MaxSpells>& get_Spells() const { return spells_; }

    GumpType get_GumpType() const override { return GumpType::Spellbook; }
    void Save(pugi::xml_node& element) const override;
    // Asks the server to open the book again (a queued use) and closes.
    void Restore(const pugi::xml_node& element) override;
    void Update() override;
    void OnDragBegin(std::int32_t x, std::int32_t y) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnButtonClick(std::int32_t buttonId) override;
    void Dispose() override;

private:
    void Play(std::int32_t sound) const;
    // The control under the mouse when it lies in this window.
    std::shared_ptr<Controls::Control> OwnMouseOverControl() const;
    void AddIndexSpreads(const BookInfo& info, std::int32_t spreads);
    void AddSpellSpreads(const BookInfo& info, std::int32_t firstSpread);
    void AddSpellHalf(const BookInfo& info, std::int32_t index, std::int32_t spread, bool right);
    void AddIndexEntry(std::int32_t number, std::int32_t spread, std::int32_t x, std::int32_t y,
                       std::int32_t page);
    std::shared_ptr<Controls::Control> AddIcon(std::uint16_t art, std::int32_t x, std::int32_t y,
                                               std::int32_t serial, std::int32_t spread);
    void OnIconDoubleClick(Controls::Control& icon);
    void OnIconDragBegin(Controls::Control& icon);

    std::shared_ptr<const IBookLabels> labels_;
    SoundPlayer sounds_;
    std::array<bool, MaxSpells> spells_{};
    std::shared_ptr<Controls::Control> contents_;
    std::shared_ptr<Controls::HitBox> foldArea_;
    std::shared_ptr<Controls::GumpPic> leftCorner_;
    std::shared_ptr<Controls::GumpPic> rightCorner_;
    std::shared_ptr<Controls::GumpPic> picture_;
    std::int32_t lastPage_ = 0;
    SpellBookType kind_ = SpellBookType::Magery;
    std::int32_t pendingPage_ = -1;
    bool isMinimized_ = false;
};

} // namespace Game::UI::Gumps
