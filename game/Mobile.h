// Mobile: a creature or character in the world: its body tests, the queue of steps shown from
// tile to tile, the frame advance of its animation, idle fidgets, footsteps and its drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/collections/Deque.h"
#include "game/Entity.h"
#include "game/MoveStep.h"
#include "game/SittingInfoData.h"
#include "game/SwimState.h"

class Item;
class ITextureCaches;
struct EquipConvData;

class Mobile : public Entity {
public:
    // Bits of Flags.
    static constexpr std::uint8_t FrozenFlag = 0x01;
    // Poisoned before client 7.0.0.0, flying from it on.
    static constexpr std::uint8_t PoisonedOrFlyingFlag = 0x04;
    static constexpr std::uint8_t YellowBarFlag = 0x08;
    static constexpr std::uint8_t IgnoreMobilesFlag = 0x10;
    static constexpr std::uint8_t WarModeFlag = 0x40;
    static constexpr std::uint8_t HiddenFlag = 0x80;
    static constexpr std::int32_t MaxSteps = 5;
    static constexpr std::uint8_t NoAction = 0xFF;

    Mobile(World& world, std::uint32_t serial);
    // A mobile of serial 0 (previews); the world sets the serial of the ones it registers.
    explicit Mobile(World& world);

    // The random source of idle times and fidgets: a uniform integer in [low, high]. Tests set it.
    static std::function<std::int32_t(std::int32_t low, std::int32_t high)> Random;

    std::u16string Title;
    std::uint8_t Notoriety = 0;
    // 0 none, 1 human, 2 elf, 3 gargoyle.
    std::uint8_t Race = 0;
    bool IsFemale = false;
    bool IsRenamable = false;
    // 0 normal; 1 and 3 time steps as if mounted; 2 and 3 forbid running.
    std::int32_t SpeedMode = 0;
    std::uint16_t Stamina = 0;
    std::uint16_t StaminaMax = 0;
    std::uint16_t Mana = 0;
    std::uint16_t ManaMax = 0;
    // Set by the server's status; read by get_IsDead.
    bool DeadFlag = false;
    // Read by get_IsPoisoned from client 7.0.0.0 on.
    bool PoisonedFlag = false;
    bool IsRunning = false;
    Deque<MoveStep> PendingSteps{MaxSteps};
    std::uint32_t StepStartTime = 0;
    std::uint8_t ActionGroup = NoAction;
    std::uint8_t ActionDelay = 0;
    std::uint8_t ActionFrameLimit = 0;
    std::uint16_t ActionRepeatsLeft = 1;
    std::uint16_t ActionRepeatCount = 1;
    bool ActionLoops = false;
    bool ActionForward = false;
    bool ActionFromServer = false;
    std::int64_t NextIdleTime = 0;
    std::int64_t NextFootstepTime = 0;
    std::int32_t FootstepAlternate = 0;
    ::SwimState Swim;
    // The world render list's last answer on a covering surface, for this tile and roof height.
    std::int32_t OverheadCacheX = -1;
    std::int32_t OverheadCacheY = -1;
    std::int32_t OverheadCacheMaxGroundZ = 0;
    bool OverheadCacheResult = false;

    // Body tests.
    bool get_IsDead() const;
    bool get_IsPoisoned() const;
    bool get_IsFlying() const;
    bool get_IsHuman() const;
    bool get_IsGargoyle() const;
    bool get_IsMounted() const;
    bool get_IsDrivingBoat() const;
    bool get_IsHidden() const { return (Flags & HiddenFlag) != 0; }
    // The flags' bit; the player keeps its own flag, which the server's war-mode answer sets.
    virtual bool get_InWarMode() const { return (Flags & WarModeFlag) != 0; }
    Item* GetSecureTradeBox() const;
    // The first live child worn on a layer.
    Item* FindItemByLayer(std::uint8_t layer) const;
    // Ghost bodies animate as the living ones: 402 -> 400, 403 -> 401, 694 -> 667, 695 -> 666.
    static std::uint16_t MapBody(std::uint16_t body);
    // The stored row of a facing: 3 -> 0, 2 and 4 -> 1, 1 and 5 -> 2, 0 and 6 -> 3, 7 -> 4.
    static std::uint8_t RowOf(std::uint8_t direction);

    // Steps.
    // Queues the move (with the turn steps it needs); false when the queue is full.
    bool EnqueueStep(std::int32_t x, std::int32_t y, std::int8_t z, std::uint8_t direction, bool run);
    void ClearSteps();
    void GetEndPosition(std::int32_t& x, std::int32_t& y, std::int8_t& z, std::uint8_t& direction) const;
    // The step engine; without evaluate only the direction to draw.
    void ProcessSteps(std::uint8_t& direction, bool evaluate);

    // Animation.
    void SetAnimation(std::uint8_t action, std::uint8_t delay = 0, std::uint8_t frameCount = 0,
                      std::uint16_t repeatCount = 0, bool loops = false, bool forward = false,
                      bool fromServer = false);
    void CalculateRandomIdleTime();
    void SetIdleAnimation();
    void ProcessAnimation(bool evaluate);
    void ProcessFootstepsSound();
    // The action shown with a body (0: the mobile's own).
    std::uint8_t GetGroupForAnimation(std::uint16_t body = 0, bool parent = false) const;

    // The drawn figure's foot on screen, in world render pixels: the tile's foot point moved by the
    // step and, on a chair, to where the chair puts the body. The health line hangs from it.
    Platform::Point FigureFoot() const;
    // The middle of the top of the figure's north-facing frame (on a chair the seated frame where the
    // chair puts it), in world render pixels: the texts, name plate, damage numbers, speaker icon and
    // quest mark stand over it.
    Platform::Point FigureHead() const;
    // The middle of the top of the frame drawn for the current facing: the hit text stands over it.
    Platform::Point DrawnHead() const;
    static std::uint8_t GetReplacedObjectAnimation(ITextureCaches& textures, std::uint16_t body,
                                                   std::uint16_t action);
    static bool IsReplacedObjectAnimation(ITextureCaches& textures, std::size_t list, std::uint16_t action);
    static void FixGargoyleEquipments(std::uint16_t& graphic);

    // Drawing.
    // Where and how the figure is drawn: the drawing, the hit test and the labels all take it from
    // here, so that a click and a name land where the pixels are.
    struct DrawnPose {
        // The figure's anchor on its tile, where a mount stands.
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The body's anchor: raised by a mount's rider offset, moved by a chair.
        std::int32_t bodyX = 0;
        std::int32_t bodyY = 0;
        std::uint8_t direction = 0;
        std::uint8_t row = 0;
        std::uint8_t action = 0;
        std::uint8_t frame = 0;
        bool mirror = false;
        std::uint16_t body = 0;
        const Item* mount = nullptr;
        std::uint16_t mountGraphic = 0xFFFF;
        std::int32_t mountOffset = 0;
        bool onChair = false;
        // The seated bend of the body's frame (a chair in rows 1 and 5 of a non-gargoyle).
        bool seated = false;
        bool gargoyle = false;
        // The body frame the labels measure: the north-facing one (on a chair the seated one), and the
        // one drawn for the facing; the usual size where there is none.
        std::int32_t labelHeight = 0;
        std::int32_t labelCenterY = 0;
        std::int32_t drawnHeight = 0;
        std::int32_t drawnCenterY = 0;
        // How far a chair moves the labels from where they would stand.
        std::int32_t labelShiftX = 0;
        std::int32_t labelShiftY = 0;
    };
    // The render list's pass, once a frame before anything is picked, drawn or labelled: the pose from
    // the mobile's state, the last pose's mirror kept for the facings that keep theirs.
    void UpdatePose();
    // The pose of this frame for the tile box's corner (x, y); the step offset as it is now.
    DrawnPose GetDrawnPose(std::int32_t x, std::int32_t y) const;
    // Poses computed over the program's run, for the benchmarks and the frame's tests.
    static inline std::uint64_t PosesComputed = 0;
    bool TryGetSittingInfo(SittingInfoData& info) const;
    bool IsCovered(std::uint8_t layer) const;
    // The animation graphic of a worn item after the gargoyle fix and the body's conversion;
    // 0xFFFF when it has none.
    std::uint16_t GetAnimationInfo(const Item& item, bool gargoyle) const;

    void Update() override;
    bool CheckMouseSelection() override;
    void UpdateTextCoordsV() override;
    void Destroy() override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
    void CheckGraphicChange() override;

private:
    struct DrawArgs;
    bool IsPlayer() const;
    void ApplyStep(const MoveStep& step, std::uint8_t direction);
    void RemoveTemporaryCorpse();
    bool HasAction(std::uint16_t body, std::uint8_t action) const;
    std::uint8_t ConvertExplicitAction(std::uint16_t requestedBody, std::uint16_t body) const;
    std::uint8_t NaturalAction(std::uint16_t body) const;
    std::uint16_t OverrideHue() const;
    void DrawInternal(EldmoorBatcher2D& batcher, const DrawArgs& args);
    // The pose for the corner (0, 0) from the mobile's state; the mirror a north or south facing keeps.
    DrawnPose ComputePose(bool mirror) const;
    // The head over a frame of the given height and centre: lifted for a rider or a flying gargoyle.
    Platform::Point HeadOver(std::int32_t height, std::int32_t centerY) const;
    // The facing the drawing shows: the first pending step's, else the mobile's own.
    std::uint8_t DrawnDirection() const;
    // The pose of the last pass, for the corner (0, 0).
    DrawnPose pose_;
};
