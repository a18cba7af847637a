// GameObject: tile placement, distance, overhead texts, damage per second, destruction and the never-drawn
// rule.
#include "game/GameObject.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/core/AverageOverTime.h"
#include "base/maps/TileDataLoader.h"
#include "game/Chunk.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/WorldTextManager.h"

namespace {

// Truncation towards zero that saturates; NaN gives 0.
std::int32_t TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

bool IsHeldInContainer(const GameObject& object) {
    const auto* item = dynamic_cast<const Item*>(&object);
    return item && SerialHelper::IsValid(item->Container);
}

constexpr std::uint32_t Version6_0_14_4 = 0x06000E04;

} // namespace

GameObject::GameObject(World& world) : world(world) {}

GameObject::~GameObject() {
    RemoveFromTile();
}

std::uint16_t GameObject::get_Distance() const {
    const PlayerMobile* player = world.Player.get();
    if (!player)
        return 0xFFFF;
    if (this == player)
        return 0;
    std::int64_t x = X;
    std::int64_t y = Y;
    if (const auto* mobile = dynamic_cast<const Mobile*>(this); mobile && !mobile->PendingSteps.IsEmpty()) {
        const MoveStep& last = mobile->PendingSteps[mobile->PendingSteps.Count() - 1];
        x = last.X;
        y = last.Y;
    }
    const std::int64_t distance =
        std::max(std::llabs(x - world.RangeCenter.X), std::llabs(y - world.RangeCenter.Y));
    return std::uint16_t(std::min<std::int64_t>(distance, 0xFFFF));
}

void GameObject::AddToTile(std::int32_t x, std::int32_t y) {
    Chunk* chunk = nullptr;
    if (world.Map && x >= 0 && y >= 0)
        chunk = world.Map->GetChunk2(x >> 3, y >> 3, true);
    RemoveFromTile();
    if (!IsDestroyed && chunk)
        chunk->AddGameObject(this, x % 8, y % 8);
}

void GameObject::RemoveFromTile() {
    if (tileChunk_ && !TilePrevious)
        tileChunk_->ReplaceHead(tileCell_, this, TileNext);
    if (TilePrevious)
        TilePrevious->TileNext = TileNext;
    if (TileNext)
        TileNext->TilePrevious = TilePrevious;
    TilePrevious = nullptr;
    TileNext = nullptr;
    tileChunk_ = nullptr;
}

void GameObject::AddMessage(std::shared_ptr<TextObject> text) {
    if (!text)
        return;
    if (!TextContainer)
        TextContainer = std::make_unique<::TextContainer>(5);
    text->Owner = this;
    TextObject* added = text.get();
    TextContainer->Add(std::move(text));
    if (IsHeldInContainer(*this)) {
        UpdateTextCoordsV();
        return;
    }
    IsPositionChanged = true;
    world.WorldTextManager->AddMessage(added);
}

double GameObject::AddDamage(std::int32_t damage) {
    if (!DamageTracker)
        DamageTracker = std::make_unique<AverageOverTime>(std::chrono::seconds(15));
    return DamageTracker->AddValue(std::int32_t(world.Now()), damage);
}

double GameObject::GetCurrentDPS() const {
    if (!DamageTracker)
        return 0;
    const auto now = std::int32_t(world.Now());
    DamageTracker->RemoveOldValues(now);
    return std::nearbyint(DamageTracker->AveragePerSecond(now) * 10.0) / 10.0;
}

void GameObject::UpdateTextCoordsV() {
    PlaceTexts(44);
}

void GameObject::PlaceTexts(std::int32_t anchorHeight) {
    if (!TextContainer || !TextContainer->FirstChild)
        return;
    const std::int32_t h = world.Services().ArtOpaqueHeight(Graphic);
    const WorldServices::WorldView view = world.Services().GetWorldView();
    const std::int64_t sx = std::int64_t(ScreenPosition.X) + TruncateToInt(Offset.x) + 22;
    const std::int64_t sy =
        std::int64_t(ScreenPosition.Y) + TruncateToInt(Offset.y - Offset.z) - (h >> 1) + anchorHeight;
    const float fx = float(sx);
    const float fy = float(sy);
    const std::int32_t x = TruncateToInt(fx * view.M11 + fy * view.M21 + view.M41 + float(view.X));
    const std::int32_t y = TruncateToInt(fx * view.M12 + fy * view.M22 + view.M42 + float(view.Y));
    const std::int64_t now = world.Now();
    std::int32_t sum = 0;
    for (LinkedObject* node = TextContainer->GetLast(); node; node = node->Previous) {
        auto* text = static_cast<TextObject*>(node);
        if (!text->HasContent() || text->IsDestroyed || (sum == 0 && text->Time < now))
            continue;
        text->OffsetY = sum;
        text->ScreenPosition.X = x - text->Width / 2;
        sum += text->Height;
        text->ScreenPosition.Y = y - sum;
    }
    FixTextCoordinatesInScreen();
}

void GameObject::FixTextCoordinatesInScreen() {
    if (!TextContainer || IsHeldInContainer(*this))
        return;
    const WorldServices::WorldView view = world.Services().GetWorldView();
    const std::int64_t now = world.Now();
    const std::int32_t bottom = view.Y + view.Height - view.ChatLineHeight;
    for (LinkedObject* node = TextContainer->FirstChild; node; node = node->Next) {
        auto* text = static_cast<TextObject*>(node);
        if (!text->HasContent() || text->IsDestroyed || text->Time < now)
            continue;
        BaseGameObject::Point& p = text->ScreenPosition;
        if (p.X < view.X + 4)
            p.X = view.X + 4;
        if (p.X + text->Width > view.X + view.Width)
            p.X = view.X + view.Width - text->Width;
        if (p.Y < view.Y)
            p.Y = view.Y;
        if (p.Y + text->Height > bottom)
            p.Y = bottom - text->Height;
    }
}

void GameObject::Destroy() {
    if (IsDestroyed)
        return;
    Previous = nullptr;
    Next = nullptr;
    // The former children lose both links, so that none keeps a stale way
    // back into this list.
    for (LinkedObject* child = FirstChild; child;) {
        LinkedObject* next = child->Next;
        child->Previous = nullptr;
        child->Next = nullptr;
        child = next;
    }
    FirstChild = nullptr;
    RemoveFromTile();
    if (TextContainer)
        TextContainer->Clear();
    DamageTracker.reset();
    IsDestroyed = true;
    PriorityZ = 0;
    IsPositionChanged = false;
    Hue = 0;
    Offset = {};
    ScreenPosition = {};
    IsFlipped = false;
    Graphic = 0;
    ObjectHandlesStatus = 0;
    FrameBounds = {};
}

bool GameObject::CanBeDrawn(World& world, std::uint16_t graphic) {
    if (!world.Services().HasGameController())
        return true;
    if (graphic == 1 || graphic == 8636 || graphic == 25555 || (graphic >= 8600 && graphic <= 8612) ||
        (graphic >= 41470 && graphic <= 41473))
        return false;
    const auto& tiles = TileDataLoader::StaticData;
    const StaticTiles* data = graphic < tiles.size() ? &tiles[graphic] : nullptr;
    if (graphic == 40524 || graphic == 40548 || graphic == 40549 || graphic == 40573) {
        if (!data || HasFlag(data->Flags, TileFlag::Background))
            return false;
        return !data->get_IsSurface();
    }
    if (graphic == 3941 && world.Services().ClientVersion() < Version6_0_14_4)
        return true;
    if (!data)
        return false;
    static constexpr std::u16string_view NoDraw = u"nodraw";
    if (data->Name.size() >= NoDraw.size()) {
        bool match = true;
        for (std::size_t i = 0; i < NoDraw.size() && match; ++i) {
            char16_t c = data->Name[i];
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            match = c == NoDraw[i];
        }
        if (match)
            return false;
    }
    if (data->get_IsNoDiagonal()) {
        const PlayerMobile* player = world.Player.get();
        return data->get_IsAnimated() && player && player->Race == 3;
    }
    return true;
}
