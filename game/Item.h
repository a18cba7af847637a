// Item: an object the server names with an item serial (on the ground, in a container, worn, a
// corpse, a multi), with its displayed graphic, multi loading, corpse animation and drawing.
#pragma once

#include <cstdint>
#include <optional>

#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"
#include "game/Entity.h"
#include "platform/Point.h"

struct StaticTiles;

class Item : public Entity {
public:
    static constexpr std::uint32_t NoContainer = 0xFFFFFFFF;
    static constexpr std::uint16_t CorpseGraphic = 0x2006;
    static constexpr std::uint16_t MountLayer = 25;
    // Fields drawn as static tiles are shown with this graphic.
    static constexpr std::uint16_t FieldAsStatic = 6182;

    // The extent of a multi's pieces relative to the item.
    struct MultiBounds {
        std::int32_t MinX = 0;
        std::int32_t MinY = 0;
        std::int32_t MaxX = 0;
        std::int32_t MaxY = 0;
        bool operator==(const MultiBounds&) const = default;
    };

    Item(World& world, std::uint32_t serial);

    // For a multi: the graphic of its first (invisible) piece, its tile data and displayed graphic.
    std::uint16_t MultiGraphic = 0;
    // For a multi: the largest absolute piece offset, added to the range tests of houses.
    std::int32_t MultiDistanceBonus = 0;
    // For a boat: the frame-clock time its current step began.
    std::uint32_t LastStepTime = 0;
    // The holder (container item or wearing mobile); 0xFFFFFFFF or 0 on the ground.
    std::uint32_t Container = NoContainer;
    std::uint32_t Price = 0;
    // The stack amount; for a corpse the body of the dead creature.
    std::uint16_t Amount = 0;
    bool IsMulti = false;
    // Sent with a damageable object: its hits are shown like a mobile's.
    bool IsDamageable = false;
    // The light the item gives, as the server numbers it.
    std::uint8_t LightID = 0;
    // The equipment layer when worn; for a corpse its direction (0-7).
    std::uint8_t Layer = 0;
    bool Opened = false;
    // A spellbook's spells, linked in as its children; they are the book's, not the world's.
    std::vector<std::unique_ptr<Item>> SpellEntries;
    // A corpse plays the second death animation.
    bool UsesSecondDeath = false;
    bool WantUpdateMulti = true;
    // Shown instead of the computed graphic when set.
    std::optional<std::uint16_t> DisplayedGraphicOverride;
    std::optional<MultiBounds> MultiInfo;

    // Lying in the world rather than held: no valid holder serial.
    bool OnGround() const { return Container == 0 || Container >= 0x80000000; }
    bool get_IsCorpse() const { return Graphic == CorpseGraphic; }
    // One of the three coin piles.
    bool get_IsCoin() const { return Graphic == 3818 || Graphic == 3821 || Graphic == 3824; }
    std::uint16_t get_DisplayedGraphic() const;
    // Not movable: never with the movable flag, else when it weighs more than 90.
    bool get_IsLocked() const;
    // The outermost holder: a mobile's serial, else the outermost item's;
    // 0 when a holder in the chain is unknown.
    std::uint32_t get_RootContainer() const;
    // The tile data of MultiGraphic for a multi, of Graphic otherwise; an empty record outside the table.
    const StaticTiles& get_ItemData() const;
    // False for hair, face and beard, and for graphic 0.
    bool get_IsLootable() const;
    // The animation body of a corpse or a mount item; the graphic otherwise.
    std::uint16_t GetGraphicForAnimation() const;

    void Update() override;
    // Advances a corpse's death animation once every 80 ms up to its last frame.
    void ProcessAnimation();
    // Recomputes what follows from the graphic, the container or the multi state.
    void CheckGraphicChange() override;
    // Builds the house or boat components from the multi data.
    void LoadMulti();
    void Destroy() override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
    bool DrawCorpse(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float alpha, float depth);
    void DrawLayer(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::uint8_t layer, float alpha,
                   float depth, std::uint8_t frameIndex, bool humanLike, std::uint16_t hue, bool mirrored,
                   std::uint8_t action, std::uint8_t row, std::uint16_t body);
    bool CheckMouseSelection() override;
    // Carried down by the step's height.
    Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const override {
        return CornerCarriedDown(x, y);
    }
    using GameObject::DrawnCorner;
    void UpdateTextCoordsV() override;
    // The foot point a corpse's frames stand on for the tile box's corner (x, y), where a living body
    // stands; the drawing, the hit test and the name plate all take it from here.
    Platform::Point CorpseAnchor(std::int32_t x, std::int32_t y) const;
    // How far the corpse's body frame, as drawn, rises above its foot point; 0 without a frame.
    std::int32_t CorpseRise();
    // Adds the amounts of the matching contents, inner ones first; no hue matches any hue.
    void GetTotalAmount(std::uint16_t graphic, std::optional<std::uint16_t> hue, std::int32_t& total) const;

    // The death action of a body of this type and these flags.
    static std::uint8_t GetDeathAction(AnimationGroupsType type, AnimationFlags flags, bool secondDeath);
    // The hue a field graphic takes when fields are drawn as static tiles; none for other graphics.
    static std::optional<std::uint16_t> GetFieldHue(std::uint16_t graphic);

private:
    struct CorpsePose {
        std::uint8_t row = 0;
        bool mirrored = false;
    };
    // The stored row of the corpse's direction and whether it is drawn mirrored.
    CorpsePose GetCorpsePose() const;
    // The converted body of the corpse and its death action.
    std::uint16_t GetCorpseBody(std::uint8_t& action) const;
    bool IsHumanLikeCorpse() const;
    // The first live item of the corpse on a layer; none when nothing lies there.
    const Item* FindLayer(std::uint8_t layer) const;
    bool IsStack() const;
    bool CheckCorpseSelection();
};
