// OverheadDamage: the rising damage numbers over one mobile (or its corpse), newest first.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class EldmoorBatcher2D;
class Entity;
class TextObject;
class World;

class OverheadDamage {
public:
    static constexpr std::size_t MaxTexts = 10;
    static constexpr std::int64_t TimeToLive = 1500;
    // One pixel up every this many milliseconds.
    static constexpr std::int64_t RiseInterval = 25;
    static constexpr std::uint16_t PlayerHue = 52;
    static constexpr std::uint16_t OtherHue = 33;

    OverheadDamage(World& world, Entity* parent) : world(world), Parent(parent) {}
    ~OverheadDamage();
    OverheadDamage(const OverheadDamage&) = delete;
    OverheadDamage& operator=(const OverheadDamage&) = delete;

    World& world;
    // The mobile, its corpse after it died, or none while the world does not hold either.
    Entity* Parent = nullptr;
    bool IsDestroyed = false;

    void Add(std::int32_t amount);
    // Raises the numbers and drops the expired ones.
    void Update();
    void Draw(EldmoorBatcher2D& batcher, float depth);
    bool IsEmpty() const { return texts_.empty(); }
    std::size_t Count() const { return texts_.size(); }
    // The newest number first.
    const TextObject& At(std::size_t index) const { return *texts_[index].text; }
    std::int32_t RiseOf(std::size_t index) const { return texts_[index].rise; }
    void Destroy();

private:
    struct Number {
        std::shared_ptr<TextObject> text;
        std::int32_t rise = 0;
        std::int64_t nextRise = 0;
    };

    std::deque<Number> texts_;
};
