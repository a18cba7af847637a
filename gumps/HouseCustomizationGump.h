// HouseCustomizationGump: the house designer's tool palette: the component families and their pages,
// the erase and eyedropper tools, the stories, the design commands and the counters; it owns the
// designer state for its lifetime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/IHouseCustomizationWindow.h"
#include "gumps/Gump.h"

class HouseCustomizationManager;

namespace Game::UI::Controls {
class GumpPic;
class Label;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class HouseCustomizationGump : public Gump {
public:
    // The ids of the palette's buttons; the component pictures report FirstComponent and up.
    enum ButtonId : std::int32_t {
        Walls = 1,
        Doors = 2,
        Floors = 3,
        Stairs = 4,
        Roofs = 5,
        Miscellaneous = 6,
        Erase = 7,
        Eyedropper = 8,
        SystemMenu = 9,
        FirstStoryVisibility = 10,
        FirstGoToStory = 14,
        PreviousPage = 18,
        NextPage = 19,
        Backup = 20,
        Restore = 21,
        Sync = 22,
        Clear = 23,
        Commit = 24,
        Revert = 25,
        CategoryList = 26,
        WindowToggle = 27,
        RaiseRoof = 28,
        LowerRoof = 29,
        FirstComponent = 33,
    };
    static constexpr std::int32_t CostPerPiece = 500;

    // Creates the designer state for the house and makes it the world's; hides the other houses.
    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<HouseCustomizationGump> Create(::World& world, std::uint32_t serial,
                                                          std::int32_t x, std::int32_t y);

    // The world's designer state while it is this house's; none once the world let it go.
    HouseCustomizationManager* get_Designer() const;
    std::int32_t get_Page() const { return page_; }
    void set_Page(std::int32_t page) { page_ = page; }

    // The refresh: the tools, the stories, the current family's panel, the page buttons, the counters.
    void Refresh();
    // Recounts the designer's page count for its family and category.
    void UpdateMaxPage();
    void OnButtonClick(std::int32_t buttonId) override;
    // Shows the other houses again, leaves the world's designer, sends the building exit and cancels
    // the target cursor.
    void Dispose() override;
    // Hides (false) or shows again (true) every house but this one.
    void SetOtherHousesState(bool show);

    const std::shared_ptr<Controls::Control>& get_ComponentBox() const { return components_; }
    const std::shared_ptr<Controls::Control>& get_ToolBox() const { return tools_; }
    const std::shared_ptr<Controls::Label>& get_ComponentsLabel() const { return componentsLabel_; }
    const std::shared_ptr<Controls::Label>& get_FixturesLabel() const { return fixturesLabel_; }
    const std::shared_ptr<Controls::Label>& get_CostLabel() const { return costLabel_; }

private:
    // What the designer state asks of its window; the window's own Update is its frame update.
    class Slot : public IHouseCustomizationWindow {
    public:
        explicit Slot(HouseCustomizationGump& owner) : owner_(owner) {}
        void Update() override { owner_.Refresh(); }
        void UpdateMaxPage() override { owner_.UpdateMaxPage(); }
        std::int32_t get_Page() const override { return owner_.page_; }
        void set_Page(std::int32_t page) override { owner_.page_ = page; }

    private:
        HouseCustomizationGump& owner_;
    };

    HouseCustomizationGump(::World& world, std::uint32_t serial);
    void Build();
    void FamilyReset();
    void Select(std::int32_t n);
    void AddWall();
    void AddDoor();
    void AddFloor();
    void AddStair();
    void AddRoof();
    void AddMisc();
    void AddMenu();
    void AddStories();
    void CountComponents();
    // A component picture of the panel.
    void AddPicture(std::uint16_t graphic, std::int32_t serial, std::int32_t x, std::int32_t y,
                    std::int32_t maxWidth, std::int32_t maxHeight, bool fixedHeight);
    void AddCategoryIcons(std::int32_t family);
    void AddCategoryTools(std::int32_t family);

    Slot slot_{*this};
    std::int32_t page_ = 0;
    bool closed_ = false;
    std::shared_ptr<Controls::Control> components_;
    std::shared_ptr<Controls::Control> tools_;
    std::shared_ptr<Controls::GumpPic> floorCount_;
    std::shared_ptr<Controls::Label> componentsLabel_;
    std::shared_ptr<Controls::Label> fixturesLabel_;
    std::shared_ptr<Controls::Label> costLabel_;
};

} // namespace Game::UI::Gumps
