// WorldTextManager: the frame update and drawing of world texts and damage numbers.
#include "game/managers/WorldTextManager.h"

#include "game/Entity.h"
#include "game/Item.h"
#include "game/World.h"
#include "game/managers/CorpseManager.h"

namespace {

// Keeps the floating damage numbers in a map, one entry for each serial, and updates and draws
// them. Drawing attaches an entry to its object, or to the corpse once the mobile is gone, and
// only queues the change of serial. The next update carries out the queued moves, updates the
// numbers and erases the entries that ran empty. The two queues exist so that neither loop adds or
// erases entries in the map it is walking.
constexpr std::uint32_t DeadMobileBit = 0x80000000u;

} // namespace

WorldTextManager::~WorldTextManager() {
    Clear();
}

std::int64_t WorldTextManager::Now() const {
    return world.Now();
}

void WorldTextManager::Update() {
    ProcessWorldText(false);
    UpdateDamageOverhead();
    for (const std::uint32_t serial : pendingRemovals_)
        damages_.erase(serial);
    pendingRemovals_.clear();
}

void WorldTextManager::UpdateDamageOverhead() {
    for (const auto& [from, to] : pendingMoves_) {
        auto found = damages_.find(from);
        if (found == damages_.end())
            continue;
        std::unique_ptr<OverheadDamage> damage = std::move(found->second);
        damages_.erase(found);
        // An entry already stored under the new serial is replaced, not merged.
        damages_[to] = std::move(damage);
    }
    pendingMoves_.clear();
    for (auto& [serial, damage] : damages_) {
        damage->Update();
        if (damage->IsEmpty())
            pendingRemovals_.push_back(serial);
    }
}

void WorldTextManager::AddDamage(std::uint32_t serial, std::int32_t amount) {
    std::unique_ptr<OverheadDamage>& damage = damages_[serial];
    if (!damage)
        damage = std::make_unique<OverheadDamage>(world, nullptr);
    // Looked up afresh: the object it pointed at may have left the world since.
    damage->Parent = world.Get(serial);
    damage->Add(amount);
}

void WorldTextManager::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool insideWindow,
                            float depth) {
    TextRenderer::Draw(batcher, x, y, insideWindow, depth);
    for (auto& [serial, damage] : damages_) {
        Entity* entity = world.Get(serial);
        if (entity && !entity->IsDestroyed) {
            damage->Parent = entity;
        } else {
            // For a mobile with serial 0x1234 the corpse is looked up under 0x80001234.
            Item* corpse = world.CorpseManager->GetCorpseObject(serial | DeadMobileBit);
            if (!corpse) {
                // Leaves no pointer to a vanished object; the entry is not drawn but is still
                // updated until it runs empty.
                damage->Parent = nullptr;
                continue;
            }
            // Parent already equals the corpse on later draws, so the move is queued once.
            if (damage->Parent != corpse) {
                damage->Parent = corpse;
                pendingMoves_.emplace_back(serial, corpse->Serial);
            }
        }
        damage->Draw(batcher, depth);
    }
}

void WorldTextManager::Clear() {
    pendingMoves_.clear();
    pendingRemovals_.clear();
    damages_.clear();
    TextRenderer::Clear();
}
