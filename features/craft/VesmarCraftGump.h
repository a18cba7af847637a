// VesmarCraftGump: the crafting window: the book's categories with favourites and recently made, a
// searchable recipe list, the details of the chosen recipe with its make buttons, an action bar and
// a status line whose bar fills while the player works. Every action is a server-window reply.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/craft/VesmarCraftPacket.h"
#include "gumps/Gump.h"

// Keeps the last craft book next to the player's own view of it: category, search text, makeable
// filter, typed count and selected recipe. The book comes whole from the server, while progress
// can also arrive alone through Start, so the running work is held apart from the book. The window
// is split into five hosts with a build method for each, which lets one region be refilled without
// the others. Clicks come back as button numbers that carry a row or material index, so a number
// has meaning only together with the book it was built from.
class UIManager;
class VesmarCraft;
class VesmarCraftBar;
class VesmarCraftHost;
class VesmarQuestRow;
class VesmarShopField;

namespace Game::UI::Controls {
class Label;
class ScrollArea;
} // namespace Game::UI::Controls

// Main thread. At most one is open.
class VesmarCraftGump : public Game::UI::Gumps::Gump {
public:
    using Book = VesmarCraftPacket::Book;
    using Row = VesmarCraftPacket::Row;

    // What the window reaches: the favourites, skill names and remembered place (none: none of
    // them), a monotonic millisecond clock (none: the system's) and its window manager.
    struct Services {
        // A plain pointer that the window does not own, so whatever it points to must outlive the
        // window.
        VesmarCraft* Craft = nullptr;
        std::function<std::int64_t()> Now;
        // Weak because the manager holds its windows by shared pointer; a strong pointer back
        // would make a cycle that keeps both alive.
        std::weak_ptr<UIManager> Manager;
    };

    static constexpr std::int32_t WindowWidth = 1000;
    static constexpr std::int32_t WindowHeight = 572;
    // Both special categories are negative, so they can't collide with a category of the book,
    // which is read from one byte and lies in 0 to 255.
    static constexpr std::int32_t FavoritesCategory = -1;
    static constexpr std::int32_t RecentCategory = -2;
    // Button numbers.
    static constexpr std::int32_t CloseCode = 0;
    // The fixed numbers are all multiples of 7, a remainder that the row and material numbers
    // below never have. A new fixed button must keep to this, or it will match some row's button.
    static constexpr std::int32_t SmeltCode = 14;
    static constexpr std::int32_t LastCode = 21;
    static constexpr std::int32_t RepairCode = 42;
    static constexpr std::int32_t MarkCode = 49;
    static constexpr std::int32_t StopCode = 84;
    // A row or material number is the index times 7 plus a remainder that tells the action: 2
    // make, 4 make a count, 5 make all, 6 material. Row 3 gives 23, 25 and 26, and 23 splits back
    // into 23 / 7 = 3 and 23 % 7 = 2. The index must not be negative.
    static constexpr std::int32_t MakeCode(std::int32_t row) { return 7 * row + 2; }
    static constexpr std::int32_t MakeCountCode(std::int32_t row) { return 7 * row + 4; }
    static constexpr std::int32_t MakeAllCode(std::int32_t row) { return 7 * row + 5; }
    static constexpr std::int32_t MaterialCode(std::int32_t material) { return 7 * material + 6; }

    VesmarCraftGump(::World& world, Services services);

    // Applies the book to the open window, or opens one in front.
    static std::shared_ptr<VesmarCraftGump> Show(::World& world, const Book& book, const Services& services);
    // The first undisposed crafting window.
    static std::shared_ptr<VesmarCraftGump> Open(const UIManager& manager);

    void Apply(const Book& book);
    void Start(const VesmarCraftPacket::Progress& progress);
    // For the snapshot harness: sets the view (a name selects the last row of that name) and rebuilds.
    void Preview(std::int32_t category, const std::u16string* search, bool onlyMakeable,
                 const std::u16string* selectName, bool popupOpen);

    const Row* RowAt(std::int32_t index) const;
    std::u16string KeyOf(std::int32_t index) const;
    std::vector<std::int32_t> Visible();
    std::int32_t SelectedIndex(const std::vector<std::int32_t>& visible);
    static std::shared_ptr<Game::UI::Controls::Label> Text(const std::u16string& text, std::uint16_t hue,
                                                           std::int32_t maxWidth, bool dim = false);

    void Build();
    void BuildCategories();
    void BuildList();
    void BuildDetail();
    void BuildStatus();
    void BuildPopup();

    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void CloseWithRightClick() override;
    void OnButtonClick(std::int32_t id) override;
    void Dispose() override;

    const Book& get_Book() const { return book_; }
    const std::optional<VesmarCraftPacket::Busy>& get_Busy() const { return busy_; }
    std::int32_t get_Category() const { return category_; }
    bool get_OnlyMakeable() const { return onlyMakeable_; }
    bool get_PopupOpen() const { return popupOpen_; }
    const std::u16string& get_SearchText() const { return searchText_; }
    const std::u16string& get_CountText() const { return countText_; }
    const std::u16string& get_SelectedKey() const { return selectedKey_; }
    std::int32_t get_CategoryWidth() const { return categoryWidth_; }
    VesmarCraftHost* CategoryHost() const { return categoryHost_.get(); }
    VesmarCraftHost* ListHost() const { return listHost_.get(); }
    VesmarCraftHost* DetailHost() const { return detailHost_.get(); }
    VesmarCraftHost* StatusHost() const { return statusHost_.get(); }
    VesmarCraftHost* PopupHost() const { return popupHost_.get(); }
    VesmarShopField* SearchField() const { return searchField_.get(); }
    VesmarShopField* CountField() const { return countField_.get(); }
    VesmarCraftBar* ProgressBar() const { return bar_.get(); }

private:
    void AddCategory(Game::UI::Controls::Control& area, std::int32_t position, std::int32_t value, const std::u16string& name);
    void ListRow(Game::UI::Controls::Control& into, std::int32_t rowIndex, std::int32_t position, bool selected);
    std::int32_t AddHeading(Game::UI::Controls::Control& into, std::int32_t y, std::int32_t width,
                            const std::u16string& text);
    std::int32_t AddNeeds(Game::UI::Controls::Control& into, std::int32_t y, std::int32_t width,
                          const std::u16string& title, const std::vector<VesmarCraftPacket::Need>& needs);
    void BuildBar();
    std::shared_ptr<VesmarQuestRow> MaterialRow(const VesmarCraftPacket::Material& material, std::int32_t width,
                                                bool framed, bool locked, bool selected, std::function<void()> click);
    void Reply(std::int32_t button, const std::u16string* count);
    void SetSearch(const std::u16string& text);
    void Choose(std::int32_t category);
    std::u16string SkillName(std::int32_t index) const;
    bool IsFavorite(const std::u16string& key) const;
    std::int64_t Now() const;
    void Remember();

    Services services_;
    Book book_;
    // Needed because a default book_ is a valid value and can't by itself tell that no book has
    // come yet.
    bool hasBook_ = false;
    // None means that nothing is being made. Both a book and a progress message can carry this
    // value, and a message for row 0xFFFF arrives here as none.
    std::optional<VesmarCraftPacket::Busy> busy_;
    // LeftMs is a duration and not a point in time, so it needs a local receive time to count
    // from: with 3000 ms left on arrival and 1000 ms passed since, 2000 ms remain.
    std::int64_t busyReceivedAt_ = 0;
    std::int32_t category_ = 0;
    bool onlyMakeable_ = false;
    bool popupOpen_ = false;
    bool placed_ = false;
    std::u16string searchText_;
    std::u16string countText_;
    // The selection is held as a key and not as a row index, since a new book may list its rows in
    // another order.
    std::u16string selectedKey_;
    std::int32_t listScroll_ = 0;
    bool suppressSearchEvent_ = false;
    std::int32_t categoryWidth_ = 150;
    // The host, field and bar classes are only declared above. That is enough for shared pointers
    // and get(), but code that uses their members must include their headers.
    std::shared_ptr<VesmarCraftHost> categoryHost_, listHost_, detailHost_, statusHost_, popupHost_;
    std::shared_ptr<VesmarShopField> searchField_, countField_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> listArea_;
    std::shared_ptr<VesmarCraftBar> bar_;
    std::shared_ptr<Game::UI::Controls::Label> statusLabel_;
};
