// VesmarShopGump: the product vendor window: the searchable, sortable list of what the vendor offers
// (or buys, grouped), a preview with the property text, the cart, the gold the player can spend,
// the Buy and Sell tabs over the vendor's menu and the assistant's buy or sell agent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shop/IVesmarShopAgents.h"
#include "features/shop/VesmarShopLine.h"
#include "gumps/ShopGumpBase.h"

// Forward declarations are enough here because the header only names these types in pointers,
// references and shared pointers; code that calls into one needs its full definition.
class Item;
class VesmarShop;
class VesmarShopArt;
class VesmarShopButton;
class VesmarShopCartRow;
class VesmarShopField;
class VesmarShopListRow;
class VesmarShopBar;

namespace Game::UI::Controls {
class Label;
class ScrollArea;
class VesmarButton;
class VesmarTextView;
} // namespace Game::UI::Controls

// An entry owns a copy of its line, not a reference into the window's vectors, so rebuilding those
// vectors cannot leave it dangling. The copy does not follow later changes to the original line
// either.
struct VesmarShopCartEntry {
    VesmarShopLine Line;
    std::shared_ptr<VesmarShopCartRow> Row;
    std::int32_t Quantity = 0;
};

// Lines are held by value in vectors, list rows in a map keyed by serial, and cart entries carry
// their own line copy, row and quantity. Shared pointers keep the rows and controls alive, while
// the selected row and the inactive tab are plain pointers that own nothing and depend on those
// owners. The getters hand out references and pointers to live state, not snapshots, so a result
// can change or go stale once the window changes.
class VesmarShopGump : public Game::UI::Gumps::ShopGumpBase {
public:
    enum ButtonId : std::int32_t { ClearButton = 1, AcceptButton = 2, CloseButton = 3 };
    // The enum is unscoped and SortBy takes a plain integer, so the compiler does not reject a
    // number outside these three.
    enum SortColumn : std::int32_t { NoSort = 0, ByName = 1, ByPrice = 2 };
    static constexpr std::int32_t WindowWidth = 640;
    static constexpr std::int32_t ListRowWidth = 334;
    // Unsigned 32-bit like the next-time fields, so a sum near the top wraps: 4294967200 + 500
    // gives 404. A plain less-than between two such times is therefore wrong across the wrap.
    static constexpr std::uint32_t GoldInterval = 500;
    static constexpr std::uint32_t GroupInterval = 500;
    static constexpr std::uint32_t RequestInterval = 2000;
    static constexpr std::int32_t MaxRequests = 4;

    // Built and placed: at the asking tab's place, else centred in the client area.
    static std::shared_ptr<VesmarShopGump> Create(::World& world, std::uint32_t vendorSerial, bool isBuy,
                                                  std::shared_ptr<VesmarShop> shop);
    // Public, so a gump can also be constructed directly; going through Create is what also gives
    // it its place on screen.
    VesmarShopGump(::World& world, std::uint32_t vendorSerial, bool isBuy, std::shared_ptr<VesmarShop> shop);

    void AddItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint16_t amount,
                 std::uint32_t price, const std::u16string& name, bool fromCliloc) override;
    void SetNameTo(const Item& item, const std::u16string& name) override;
    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;

    // The shard's figures for this vendor: they count in place of the bank box.
    void TakeServerGold(bool bankPays, std::uint32_t amount);
    void RefreshGold(bool force);
    void CheckGroups();
    void Regroup();
    void RebuildList();
    void ShowPreview();
    void RefreshProperties();
    void Select(VesmarShopListRow* row);
    void AddToCart(const VesmarShopLine& line, std::int32_t n);
    // The request is 64-bit while the stored quantity is 32-bit, so a figure such as 3000000000
    // arrives intact instead of overflowing on the way in. It has to be brought into 32-bit range
    // before it is stored. With removeAtZero the entry itself can go, so the caller must not use
    // the pointer afterwards.
    void SetQuantity(VesmarShopCartEntry* entry, std::int64_t n, bool removeAtZero, bool typed);
    std::int32_t MaxFor(const VesmarShopCartEntry& entry) const;
    void Recalculate();
    void ClearCart();
    // Sends the cart's pieces in cart order and closes; nothing without pieces.
    void Accept();
    void RunAgent();
    void SortBy(std::int32_t column);
    void SetSearch(const std::u16string& text);
    // Adds one of the line and then its maximum (the snapshot harness).
    void SnapshotMax(std::uint32_t serial);

    // The items among the container's children, in child order.
    static std::vector<const Item*> ItemsIn(const Item* container);
    // The sum is 64-bit because piles can add up past 2147483647, the 32-bit signed limit. Being
    // static, it reads nothing from the window and depends only on the container passed in.
    static std::int64_t SumGold(const Item* container);
    // How many of the agent entry's kind the container holds, nested ones too.
    static std::int64_t CountIn(const Item* container, const IVesmarShopAgents::Entry& entry);

    // ---- Read by tests ----
    const std::vector<VesmarShopLine>& get_Lines() const { return lines_; }
    const std::vector<VesmarShopLine>& get_Offers() const { return offers_; }
    // The map iterates by ascending serial, which is not the order on screen; get_ShownRows gives
    // that order.
    const std::map<std::uint32_t, std::shared_ptr<VesmarShopListRow>>& get_Rows() const { return rows_; }
    // The rows shown, top to bottom.
    std::vector<std::shared_ptr<VesmarShopListRow>> get_ShownRows() const;
    const std::vector<VesmarShopCartEntry>& get_Cart() const { return cart_; }
    // The cart is a vector of values, so adding or removing an entry can move the others. Look the
    // entry up again after such a change instead of keeping the pointer.
    VesmarShopCartEntry* FindEntry(std::uint32_t serial);
    VesmarShopListRow* get_Selected() const { return selected_; }
    std::int64_t get_Gold() const { return gold_; }
    bool get_BankCounted() const { return bankCounted_; }
    bool get_ServerGoldKnown() const { return serverGoldKnown_; }
    bool get_AgentDone() const { return agentDone_; }
    std::int32_t get_PreviewTries() const { return previewTries_; }
    bool get_PreviewGaveUp() const { return previewGaveUp_; }
    // This and the getters below dereference their pointer without a check, so they are valid only
    // once the controls have been built.
    Game::UI::Controls::Label& get_GoldLabel() const { return *goldLabel_; }
    Game::UI::Controls::Label& get_BankHint() const { return *bankHint_; }
    Game::UI::Controls::Label& get_TotalLabel() const { return *totalLabel_; }
    Game::UI::Controls::Label& get_SecondLabel() const { return *secondLabel_; }
    Game::UI::Controls::Label& get_EmptyText() const { return *listEmpty_; }
    Game::UI::Controls::Label& get_CartHint() const { return *cartHint_; }
    Game::UI::Controls::Label& get_NoMatchText() const { return *noMatch_; }
    Game::UI::Controls::Label& get_LoadingText() const { return *loading_; }
    // The plain pointer behind this starts as null, so the getter may be called only after a tab
    // has been assigned.
    Game::UI::Controls::Label& get_InactiveTab() const { return *inactiveTab_; }
    Game::UI::Controls::VesmarButton& get_AcceptButton() const { return *accept_; }
    VesmarShopField& get_Search() const { return *search_; }

private:
    void Build();
    void BuildHeader();
    void BuildTools();
    void BuildList();
    void BuildPreview();
    // The title label is handed in by the caller because the window keeps no member for it.
    void BuildCart(const std::shared_ptr<Game::UI::Controls::Label>& cartTitle);
    void TakeFigures();
    void LayoutHeader();
    void SetTitle();
    void LayoutCart();
    void RefreshRemaining();
    std::int32_t InCart(const VesmarShopLine& line) const;
    std::shared_ptr<VesmarShopListRow> MakeRow(const VesmarShopLine& line, bool animated);
    void DropRows();
    void RemoveEntry(VesmarShopCartEntry* entry);
    bool Tooltips() const;
    // An empty optional means there is no cached text, which stays distinct from a cached text
    // that is itself empty.
    std::optional<std::u16string> CachedText(std::uint32_t serial) const;
    const Item* Backpack() const;
    const Item* Bank() const;
    std::u16string Say(std::u16string_view english, std::u16string_view portuguese) const;
    std::u16string Number(std::int64_t value) const;
    void Close();

    std::shared_ptr<VesmarShop> shop_;
    std::vector<VesmarShopLine> lines_;
    std::vector<VesmarShopLine> offers_;
    std::map<std::uint32_t, std::shared_ptr<VesmarShopListRow>> rows_;
    std::vector<VesmarShopCartEntry> cart_;
    // Points at a row owned elsewhere, so it must be cleared or set anew before the last shared
    // pointer to that row goes; null means no selection.
    VesmarShopListRow* selected_ = nullptr;
    std::u16string search_text_;
    std::int32_t sortColumn_ = NoSort;
    bool ascending_ = true;
    std::u16string vendorName_;
    // Starts at 0, which is also a genuine amount, so this value alone cannot tell an empty purse
    // from gold not yet counted.
    std::int64_t gold_ = 0;
    bool goldShown_ = false;
    bool bankCounted_ = false;
    // Needed beside the amount because the server may report 0, which equals serverAmount_'s
    // starting value.
    bool serverGoldKnown_ = false;
    bool bankPays_ = false;
    std::uint32_t serverAmount_ = 0;
    std::uint32_t nextGold_ = 0;
    bool regroupDue_ = false;
    bool rebuildDue_ = false;
    bool agentDone_ = false;
    // A count is never negative, so starting at -1 makes the first count differ from the stored
    // one even when it is 0.
    std::int32_t agentCount_ = -1;
    std::uint32_t agentSince_ = 0;
    // Starts at -1 for the same reason: a first count of 0 still registers as a change.
    std::int32_t groupCounted_ = -1;
    std::uint32_t nextGroupCheck_ = 0;
    std::int32_t groupTries_ = 0;
    std::uint32_t nextGroupTry_ = 0;
    bool previewLoaded_ = false;
    std::uint32_t previewRevision_ = 0;
    // Tells a stored revision of 0 from having none, since previewRevision_ starts at 0 as well.
    bool previewHasRevision_ = false;
    std::u16string previewText_;
    std::int32_t previewTries_ = 0;
    std::uint32_t previewNextTry_ = 0;
    bool previewGaveUp_ = false;
    bool focusGiven_ = false;
    std::int32_t lineHeight_ = 0;
    std::int32_t titleHeight_ = 0;
    std::int32_t cartTop_ = 0;

    std::shared_ptr<Game::UI::Controls::Label> title_;
    std::shared_ptr<Game::UI::Controls::Label> buyTab_;
    std::shared_ptr<Game::UI::Controls::Label> sellTab_;
    // Does not own its label; a shared pointer elsewhere has to outlive its use.
    Game::UI::Controls::Label* inactiveTab_ = nullptr;
    std::shared_ptr<VesmarShopBar> tabBar_;
    std::shared_ptr<Game::UI::Controls::Label> goldLabel_;
    std::shared_ptr<Game::UI::Controls::Label> bankHint_;
    std::shared_ptr<VesmarShopField> search_;
    std::shared_ptr<VesmarShopButton> nameSort_;
    std::shared_ptr<VesmarShopButton> priceSort_;
    std::shared_ptr<Game::UI::Controls::Label> itemHead_;
    std::shared_ptr<Game::UI::Controls::Label> priceHead_;
    std::shared_ptr<Game::UI::Controls::Label> stockHead_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> list_;
    std::int32_t listX_ = 0;
    std::int32_t listY_ = 0;
    std::shared_ptr<Game::UI::Controls::Label> noMatch_;
    std::shared_ptr<Game::UI::Controls::Label> listEmpty_;
    std::int32_t previewX_ = 0;
    std::int32_t previewY_ = 0;
    std::int32_t previewHeight_ = 0;
    std::shared_ptr<VesmarShopArt> previewArt_;
    std::shared_ptr<Game::UI::Controls::Label> previewName_;
    std::shared_ptr<Game::UI::Controls::Label> previewPrice_;
    std::shared_ptr<Game::UI::Controls::Label> previewAmount_;
    std::shared_ptr<Game::UI::Controls::Label> selectHint_;
    std::shared_ptr<Game::UI::Controls::Label> loading_;
    std::shared_ptr<Game::UI::Controls::VesmarTextView> properties_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> cartArea_;
    std::shared_ptr<Game::UI::Controls::Label> cartHint_;
    std::shared_ptr<Game::UI::Controls::VesmarButton> clear_;
    std::shared_ptr<Game::UI::Controls::VesmarButton> accept_;
    std::shared_ptr<Game::UI::Controls::Label> totalLabel_;
    std::shared_ptr<Game::UI::Controls::Label> secondLabel_;
};
