// Entity: a game object the server names by serial (items and mobiles): name, hits, flags, animation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/GameObject.h"

class Item;

class Entity : public GameObject {
public:
    // The health text of one hit percentage, shared by every entity. The laid-out
    // form comes with the text renderer; this holds what it is made from.
    struct HitsText {
        std::u16string Text;
        std::uint16_t Hue = 0;
        std::uint8_t Font = 3;
        bool IsUnicode = false;
        std::int32_t Cell = 30;
    };

    Entity(World& world, std::uint32_t serial);

    std::uint32_t Serial;
    std::u16string Name;
    std::int64_t NextFrameTime = 0;
    // Status request: 0 none, 1 requested by the client, 2 status received.
    std::int32_t HitsRequest = 0;
    // The player clicked it (asked for its name).
    bool IsClicked = false;
    std::uint16_t Hits = 0;
    std::uint16_t HitsMax = 0;
    std::uint8_t Direction = 0;
    std::uint8_t FrameIndex = 0;
    bool AnimationEnabled = true;
    std::uint8_t Flags = 0;
    std::uint8_t HitsPercentage = 0;

    void Update() override;
    void Destroy() override;
    virtual void CheckGraphicChange() {}

    // True for another entity with the same serial.
    bool Equals(const GameObject* other) const;
    std::uint32_t GetHashCode() const { return Serial; }

    // Stores the hue with the flag bits kept and an out-of-range number made 1.
    void FixHue(std::uint16_t hue);
    void UpdateHits(std::uint8_t percentage);
    // The cached text of HitsPercentage; none before UpdateHits made it.
    const HitsText* get_HitsTexture() const;
    // Searches the contents: hue 0xFFFF the lowest hue of the graphic, else
    // the last match of graphic and hue in depth-first order.
    Item* FindItem(std::uint16_t graphic, std::uint16_t hue = 0xFFFF) const;

private:
    static std::array<std::unique_ptr<HitsText>, 101> hitsTexts_;
};
