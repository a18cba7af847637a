// GameSceneInput: the game scene's mouse, wheel and key handlers and walking by the mouse.
#pragma once

#include <cstdint>

#include "platform/Event.h"
#include "platform/Rectangle.h"

class AudioManager;
class BaseGameObject;
class GameObject;
class GameScene;
class ISceneChatLine;
class ISceneHealthBars;
class ISceneInputTakers;
class ISceneWindowManager;
class ItemHold;
class MacroObject;
class World;

// The scene forwards its handlers here. The state the scene's update or drawing also reads (the held
// arrow keys, the pending pick-up, the drag box, following) stays on the scene.
class GameSceneInput {
public:
    static constexpr std::uint16_t FarDropSound = 81;
    static constexpr std::uint32_t DelayedClickTime = 350;
    static constexpr double RunMouseDistance = 190.0;

    // No audio manager: a far drop makes no sound.
    GameSceneInput(World& world, GameScene& scene, ItemHold& hold, AudioManager* audio,
                   ISceneWindowManager& windowManager, ISceneChatLine& chatLine, ISceneInputTakers& takers,
                   ISceneHealthBars& healthBars);
    GameSceneInput(const GameSceneInput&) = delete;
    GameSceneInput& operator=(const GameSceneInput&) = delete;

    bool OnMouseDown(int button);
    bool OnMouseUp(int button);
    bool OnMouseDoubleClick(int button);
    bool OnMouseWheel(bool up);
    bool OnMouseDragging();
    // True when a hotkey took the key.
    bool OnKeyDown(const Platform::Event& event);
    void OnKeyUp(const Platform::Event& event);
    // Walking or boat steering by the mouse; true when it is in force this frame.
    bool MoveCharacterByMouseInput();

    bool RightHeld = false;
    bool AutoRun = false;
    std::int32_t DragEndX = 0;
    std::int32_t DragEndY = 0;
    Platform::Rectangle DragRect;
    bool BoatSteering = false;
    bool BoatSteerRun = false;
    std::uint8_t BoatSteerDirection = 0;
    bool TabWarRequested = false;

private:
    bool OnLeftMouseDown();
    bool OnLeftMouseUp();
    bool OnLeftMouseDoubleClick();
    bool OnRightMouseDown();
    bool OnRightMouseUp();
    bool OnRightMouseDoubleClick();
    bool OnExtraMouseDown(int button);
    bool OnExtraMouseUp(int button);
    bool DropHeldItem(BaseGameObject* object);
    void TargetWorld(BaseGameObject* object);
    void ClickWorld(BaseGameObject* object);
    bool CanExecuteMacro();
    void ExecuteMacro(MacroObject* step);
    static bool DragSelectModifierActive(std::int32_t modifierKey);
    static bool CanDragSelectOnObject(GameObject* object);
    void DoDragSelect();

    World& world_;
    GameScene& scene_;
    ItemHold& hold_;
    AudioManager* audio_;
    ISceneWindowManager& windowManager_;
    ISceneChatLine& chatLine_;
    ISceneInputTakers& takers_;
    ISceneHealthBars& healthBars_;
};
