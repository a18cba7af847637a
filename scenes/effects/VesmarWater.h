// VesmarWater: the world's water: tiles collected each frame, their measured shores and banks, the water
// pass, foam around boats and the rings of swimmers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "game/ITextureCaches.h"
#include "platform/Rectangle.h"
#include "scenes/IWeatherWind.h"
#include "scenes/effects/IVesmarWind.h"

class EldmoorBatcher2D;
class GameObject;
class House;
class Item;
class Land;
class Map;
class Mobile;
class Profile;
class Static;
class World;
struct WaterRecord;

// The water's switches of the snapshot harness; neutral in play.
struct VesmarWaterBench {
    bool noWater = false;
    bool oldShore = false;
    bool noWander = false;
    int64_t timeOverride = -1;
    float windOverride = -1;
    bool boatSpeedOverride = false;
    float boatSpeedX = 0;
    float boatSpeedY = 0;
    // Mobiles that count as moving while they stand.
    std::optional<std::set<uint32_t>> stillSwimmers;
};
// One per game scene (its world passes hold it); main thread only. The scene calls Begin once a frame,
// Collect for every visible land tile and static and Enter for every drawn mobile; the render lists
// call Draw. Its wind is the scene's: the sky, the trees and the weather read it.
class VesmarWater final : public IVesmarWind, public IWeatherWind {
public:
    static constexpr int32_t GridSide = 128;
    static constexpr int32_t GridCells = GridSide * GridSide;
    static constexpr uint16_t FirstWaterArt = 6038;
    static constexpr uint16_t FirstSurface = 6039;
    static constexpr uint16_t FirstHigh = 6045;
    static constexpr uint16_t LastWaterArt = 6066;
    static constexpr uint16_t PlainArt = 168;
    // The wind without weather, and before the first frame.
    static constexpr float CalmWind = 0.32f;
    // Look flags besides the kind in bits 0 to 2.
    static constexpr uint8_t KindMask = 0x07;
    static constexpr uint8_t SurfaceFound = 0x80;
    static constexpr uint8_t DryLand = 0x40;
    static constexpr uint8_t DrySloped = 0x20;
    // Packed-value bits of the pass.
    static constexpr float OwnArtBit = 2097152;
    static constexpr float DarkBedBit = 4194304;

    // Set only by the snapshot harness, for every scene; neutral in play.
    static inline VesmarWaterBench Bench;

    struct LookCell {
        int32_t key = 0;
        uint32_t due = 0;
        uint8_t flags = 0;
        int8_t waterZ = 0;
        int8_t landZ = 0;
        int8_t bankLevel = 0;
        // 0 not computed, 1 no bank, 2 bank.
        uint8_t bankState = 0;
    };
    struct StepCell {
        int32_t key = 0;
        uint32_t due = 0;
        uint8_t step = 0;
    };

    struct Mark {
        float x = 0;
        float y = 0;
        float radius = 0;
        float depth = 0;
        float phase = 0;
        float shorePack = 0;
        float tilePack = 0;
        uint8_t alpha = 0;
    };

    struct Hull {
        std::vector<std::pair<int32_t, int32_t>> tiles;
        std::vector<float> shares;
        int32_t componentCount = 0;
        int32_t minX = 0;
        int32_t minY = 0;
        int32_t width = 0;
        int32_t height = 0;
        float previousX = 0;
        float previousY = 0;
        float velocityX = 0;
        float velocityY = 0;
        float headingX = 0;
        float headingY = 1;
        uint32_t lastTime = 0;
        uint16_t graphic = 0;
    };

    // The frame protocol.
    void Begin(const Profile* profile, World& world);
    void Collect(Land& land);
    // True when the water pass draws the static's tile, so the standard drawing leaves it out.
    bool Collect(Static& item);
    void Draw(EldmoorBatcher2D& batcher);
    float get_Wind() const override;
    // The wind of a water that has drawn no frame (the harness's when it sets one).
    static float RestingWind();

    // Look-ups over the caches; `fresh` is cleared when an answer is provisional.
    uint8_t LookAt(int32_t x, int32_t y);
    int32_t KindOf(GameObject* first, GameObject*& water, Land*& land);
    int32_t KindAt(int32_t x, int32_t y, bool& fresh);
    int32_t LandAt(int32_t x, int32_t y, bool& fresh);
    int32_t WetAt(int32_t x, int32_t y, bool& fresh);
    int32_t LevelAt(int32_t x, int32_t y, bool& fresh);
    int32_t LevelAround(int32_t x, int32_t y, bool& fresh);
    int32_t BankAt(int32_t x, int32_t y, bool& fresh);
    int32_t GroundAt(int32_t x, int32_t y);
    int32_t ShoreAt(int32_t x, int32_t y, bool& fresh);
    float ShoreOfAt(int32_t x, int32_t y, bool& fresh);
    int32_t StillAt(int32_t x, int32_t y, bool& fresh);
    bool HuedByView(const GameObject& object);
    // Whether a texture map's picture shows dark under water.
    bool IsDarkTexture(uint16_t texture);

    // The pass's parts.
    static Platform::Rectangle PlainTexels(const Platform::Rectangle& art);
    // The collected tiles, last to first, inside a begun water pass; the number drawn.
    int32_t DrawTiles(EldmoorBatcher2D& batcher);
    int32_t DrawBoats(EldmoorBatcher2D& batcher);
    static void Shape(Hull& hull, const Item& item, const House& house);
    int32_t DrawBoat(EldmoorBatcher2D& batcher, Hull& hull, const Item& item,
                     const ITextureCaches::Sprite& plain, int32_t offsetX, int32_t offsetY);
    void DrawMarks(EldmoorBatcher2D& batcher);

    // Swimmers: the pixels of the body to hide under the surface.
    int32_t Enter(Mobile& mobile, int32_t screenX, int32_t screenY, int32_t extentX, int32_t extentY,
                  uint8_t alpha);
    bool InWater(const Mobile& mobile, float& shore, float& depth);

    int32_t get_Level() const { return level_; }
    std::span<GameObject* const> get_WaterList() const { return waterList_; }
    std::span<const Mark> get_Marks() const { return marks_; }
    const std::map<uint32_t, Hull>& get_Hulls() const { return hulls_; }
    // Read by the snapshot harness.
    int64_t get_CollectTime() const { return collectTime_; }
    int64_t get_DrawTime() const { return drawTime_; }
    int32_t get_DrawnCount() const { return drawnCount_; }

    // Back to the state at start-up: calm, every cache, hull and table empty.
    void Reset();

private:
    WaterRecord* RecordOf(GameObject& object);
    void CollectBank(Land& land);
    void Refresh(GameObject& object, WaterRecord& record);
    bool Sink(WaterRecord& record, int32_t x, int32_t y, int32_t level, uint16_t texture, float bias);
    bool Adrift(GameObject* first, const Land& land, const GameObject& water);
    GameObject* HeadOf(int32_t x, int32_t y, bool& loaded);
    LookCell& Look(int32_t x, int32_t y, bool& fresh);
    void ClearGrids();

    int32_t level_ = 0;
    float wind_ = CalmWind;
    float targetWind_ = CalmWind;
    uint32_t lastWindTime_ = 0;
    World* world_ = nullptr;
    const Profile* profile_ = nullptr;
    const Map* map_ = nullptr;
    bool scratchFresh_ = true;
    int64_t collectTime_ = 0;
    int64_t drawTime_ = 0;
    int32_t drawnCount_ = 0;
    uint32_t nextCleanUp_ = 0;
    std::vector<GameObject*> waterList_ = [] {
        std::vector<GameObject*> list;
        list.reserve(4096);
        return list;
    }();
    std::vector<Mark> marks_ = [] {
        std::vector<Mark> list;
        list.reserve(64);
        return list;
    }();
    std::vector<LookCell> look_ = std::vector<LookCell>(GridCells);
    std::vector<StepCell> shore_ = std::vector<StepCell>(GridCells);
    std::vector<StepCell> still_ = std::vector<StepCell>(GridCells);
    std::vector<uint8_t> dark_ = std::vector<uint8_t>(16384);
    std::map<uint32_t, Hull> hulls_;
    std::vector<uint32_t> removals_;
    std::vector<float> foam_ = std::vector<float>(1024);
};
