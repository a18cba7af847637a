// EffectManager: creation rules, the update and the range cull.
#include "game/managers/EffectManager.h"

#include <algorithm>
#include <limits>

#include "core/Log.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/effects/DragEffect.h"
#include "game/effects/FixedEffect.h"
#include "game/effects/GraphicEffectType.h"
#include "game/effects/LightningEffect.h"
#include "game/effects/MovingEffect.h"

// Turns effect packets into effect objects and keeps each one twice: as a linked child, which
// gives the update order, and in owned_, which holds its lifetime. Destroying an effect only marks
// it, and Release later frees the marked ones. That gap lets the update walk the list while
// effects end themselves.
EffectManager::EffectManager(World& world) : world(world) {}

EffectManager::~EffectManager() {
    Clear();
}

// Items are searched before mobiles, and a destroyed item does not stop the search among the
// mobiles.
std::shared_ptr<Entity> EffectManager::Find(std::uint32_t serial) const {
    if (!SerialHelper::IsValid(serial))
        return nullptr;
    if (const auto it = world.Items.find(serial); it != world.Items.end() && !it->second->IsDestroyed)
        return it->second;
    if (const auto it = world.Mobiles.find(serial); it != world.Mobiles.end() && !it->second->IsDestroyed)
        return it->second;
    return nullptr;
}

void EffectManager::CreateEffect(std::uint8_t kind, std::uint32_t source, std::uint32_t target,
                                 std::uint16_t graphic, std::uint16_t hue, std::uint16_t sourceX,
                                 std::uint16_t sourceY, std::int8_t sourceZ, std::uint16_t targetX,
                                 std::uint16_t targetY, std::int8_t targetZ, std::uint8_t speed,
                                 std::int32_t duration, bool explodes, bool hasParticles,
                                 std::uint32_t blendMode) {
    if (hasParticles)
        Log::Warn("Unhandled particles in an effects packet.");
    // A hue of 0 stays 0, while any other is passed on one higher.
    if (hue != 0)
        ++hue;
    // One unit of duration is 50 milliseconds, so 20 becomes 1000. The product is made in 64 bits
    // and then held to the 32-bit range, because a duration of 50000000 would overflow it.
    const std::int64_t scaled = std::int64_t(duration) * 50;
    const auto milliseconds = std::int32_t(std::clamp<std::int64_t>(
        scaled, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const auto type = GraphicEffectType(kind);
    const bool flying = type == GraphicEffectType::Moving || type == GraphicEffectType::DragEffect;
    // Flying effects get a speed of at least 1; the other kinds keep a 0 as received.
    if (flying && speed == 0)
        speed = 1;
    // Lightning is left out because it is built without a graphic, so a 0 there must not drop it.
    const bool needsGraphic =
        flying || type == GraphicEffectType::FixedXYZ || type == GraphicEffectType::FixedFrom;
    if (needsGraphic && graphic == 0)
        return;

    const std::shared_ptr<Entity> from = Find(source);
    const std::shared_ptr<Entity> to = Find(target);
    std::unique_ptr<GameEffect> effect;
    switch (type) {
    case GraphicEffectType::Moving:
        effect = std::make_unique<MovingEffect>(world, *this, from, to, sourceX, sourceY, sourceZ, targetX,
                                                targetY, targetZ, graphic, hue, speed);
        break;
    case GraphicEffectType::DragEffect:
        effect = std::make_unique<DragEffect>(world, *this, from, to, sourceX, sourceY, sourceZ, targetX,
                                              targetY, targetZ, graphic, hue, milliseconds, speed);
        break;
    case GraphicEffectType::Lightning:
        effect = std::make_unique<LightningEffect>(world, *this, hue);
        break;
    case GraphicEffectType::FixedXYZ:
    case GraphicEffectType::FixedFrom:
        effect = std::make_unique<FixedEffect>(world, *this, graphic, hue, milliseconds, speed);
        break;
    case GraphicEffectType::ScreenFade:
        Log::Warn("Unhandled 'Screen Fade' effect.");
        return;
    default:
        Log::Warn("Unhandled effect.");
        return;
    }

    // The flying kinds got both ends in their constructors. Lightning and FixedFrom sit on the
    // source entity, or at the packet's source position when there is none; FixedXYZ uses the
    // position alone.
    if (type == GraphicEffectType::Lightning || type == GraphicEffectType::FixedFrom) {
        effect->SetSource(from);
        if (from)
            effect->MoveTo(from->X, from->Y, from->Z);
        else
            effect->MoveTo(sourceX, sourceY, sourceZ);
    } else if (type == GraphicEffectType::FixedXYZ) {
        effect->MoveTo(sourceX, sourceY, sourceZ);
    }
    effect->Blend = GraphicEffectBlendMode(blendMode);
    if (flying)
        effect->CanCreateExplosionEffect = explodes;
    Add(std::move(effect));
}

GameEffect& EffectManager::Add(std::unique_ptr<GameEffect> effect) {
    // The reference and the raw pointer are taken before the move, which leaves the parameter
    // null.
    GameEffect& added = *effect;
    PushToBack(effect.get());
    owned_.push_back(std::move(effect));
    return added;
}

void EffectManager::Update() {
    for (LinkedObject* node = FirstChild; node;) {
        // Read before Update, since an effect that destroys itself there leaves the list and its
        // own link can no longer be followed.
        LinkedObject* next = node->Next;
        auto* effect = static_cast<GameEffect*>(node);
        effect->Update();
        // An effect exactly at ViewRange stays; one tile further it goes.
        if (!effect->IsDestroyed && effect->get_Distance() > world.ViewRange)
            effect->Destroy();
        node = next;
    }
    Release();
}

void EffectManager::Clear() {
    // The loop ends because Destroy takes the effect out of the children, which moves FirstChild
    // on.
    while (FirstChild)
        static_cast<GameEffect*>(FirstChild)->Destroy();
    Release();
}

void EffectManager::Release() {
    std::erase_if(owned_, [](const std::unique_ptr<GameEffect>& effect) { return effect->IsDestroyed; });
}
