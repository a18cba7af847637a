// ContainerGump: the contents of one container item (backpack, bag, chest, corpse, book-like
// boxes) on the container's art, items placed where the server put them. It folds to an icon,
// takes drops, arms the delayed single click and closes the windows of the containers inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/ContainerData.h"
#include "gumps/TextContainerGump.h"
#include "ui/IFoldableWindow.h"
#include "ui/controls/GumpPic.h"

class Item;

namespace Game::UI::Controls {
class HitBox;
}

namespace Game::UI::Gumps {

class ContainerGump : public TextContainerGump, public IFoldableWindow {
public:
    // Plays a sound of the interface (open, close, out of reach).
    using SoundPlayer = std::function<void(std::int32_t sound)>;

    static constexpr std::uint16_t CorpseGumpGraphic = 9;
    static constexpr std::uint16_t CorpseItemGraphic = 0x2006;
    // The two book-like boxes keep scale 1 and draw their items from gump art.
    static constexpr std::uint16_t BookGraphic = 2330;
    static constexpr std::uint16_t OtherBookGraphic = 2350;
    static constexpr std::uint16_t BookArtOffset = 0x2C69;
    // The first book-like box draws its items this much higher.
    static constexpr std::int32_t BookShift = 20;
    static constexpr std::int32_t OutOfReachSound = 81;
    static constexpr std::int32_t DropDistance = 3;
    static constexpr std::uint32_t EyeInterval = 750;
    static constexpr std::uint32_t DelayedClickTime = 350;

    // The picture of the container: hit-tested at the unscaled art.
    class GumpPicContainer : public Controls::GumpPic {
    public:
        GumpPicContainer(ContainerGump& owner, std::uint16_t graphic, std::uint16_t hue);
        bool Contains(std::int32_t x, std::int32_t y) override;

    private:
        ContainerGump& owner_;
    };

    // The window of the container item, built; disposed at once when the world has no such item.
    static std::shared_ptr<ContainerGump> Create(::World& world, std::uint32_t serial, std::uint16_t gumpId,
                                                 bool playSound, SoundPlayer sounds = {});
    // Not built yet: Create builds it.
    ContainerGump(::World& world, std::uint32_t serial, std::uint16_t gumpId, SoundPlayer sounds);
    // The form gumps.xml restores: it only asks the server to open the container again.
    explicit ContainerGump(::World& world);

    std::uint16_t Graphic = 0;
    bool HideIfEmpty = false;

    GumpType get_GumpType() const override { return GumpType::Container; }
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;

    bool get_IsMinimized() const override { return isMinimized_; }
    void set_IsMinimized(bool value) override;

    void UpdateContents() override;
    // Keeps the item's stored position inside the content bounds so that its whole art shows.
    void CheckItemControlPosition(Item& item) const;
    float GetScale() const;
    const ContainerData& get_Layout() const { return layout_; }

    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void CloseWithRightClick() override;
    void Dispose() override;

    // Whether an item of a tile-data layer shows inside a corpse.
    static bool ShownInCorpse(std::uint8_t layer);

private:
    void BuildGump();
    void ItemsOnAdded();
    // A size or position of the art scaled and truncated.
    std::int32_t Scaled(std::int32_t value, float scale) const;
    void Play(std::int32_t sound) const;
    // A release at (x, y) in the window: answers the target, drops the held item or arms the click.
    void DropOrClick(std::int32_t x, std::int32_t y);

    SoundPlayer sounds_;
    ContainerData layout_;
    bool isMinimized_ = false;
    std::shared_ptr<GumpPicContainer> picture_;
    std::shared_ptr<Controls::HitBox> minimizer_;
    std::shared_ptr<Controls::GumpPic> eye_;
    bool eyeOpen_ = false;
    std::uint32_t eyeTime_ = 0;
};

} // namespace Game::UI::Gumps
