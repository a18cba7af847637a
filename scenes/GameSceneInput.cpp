// GameSceneInput: the world's mouse, wheel and key handlers and walking by the mouse.
#include "scenes/GameSceneInput.h"

#include <algorithm>
#include <cmath>

#include "base/clilocs/ClilocLoader.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/AudioManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Land.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/effects/GameEffect.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/CommandManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtItems.h"
#include "scenes/GameScene.h"
#include "scenes/IGameSceneHost.h"
#include "ui/GameCursor.h"
#include "ui/KeyCodes.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

namespace {

using Input::Keyboard;

// Labels of clicked statics and multis use this hue and the font below. The following and
// pathfinding messages share the font but pass hue 0.
constexpr std::uint16_t NameHue = 946;
constexpr std::uint8_t NameFont = 3;
// Marks a drop at a place on the map. DropHeldItem starts from this value and replaces it only
// when the target itself takes the item.
constexpr std::uint32_t NoContainer = 0xFFFFFFFF;

// Tells only whether the key can open the chat line. OnKeyDown decides which modifiers go with it:
// of these keys, only the semicolon may come with Shift.
bool IsChatStarter(std::int32_t key) {
    switch (key) {
    case '!':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '[':
    case '\\':
    case KeyCodes::KeypadMinus:
    case KeyCodes::KeypadPeriod:
        return true;
    default:
        return false;
    }
}

// The arrow keys (up, left, down, right) a walk macro's direction holds.
std::array<bool, 4> WalkKeys(MacroSubType subCode) {
    // Subcodes 1 to 8 run clockwise from up. Odd ones hold one arrow and even ones two neighbours,
    // so 4 gives right and down. Any other subcode holds no arrow.
    switch (std::int32_t(subCode)) {
    case 1:
        return {true, false, false, false};
    case 2:
        return {true, false, false, true};
    case 3:
        return {false, false, false, true};
    case 4:
        return {false, false, true, true};
    case 5:
        return {false, false, true, false};
    case 6:
        return {false, true, true, false};
    case 7:
        return {false, true, false, false};
    case 8:
        return {true, true, false, false};
    default:
        return {};
    }
}

// The index in the scene's ArrowKeys of an arrow key; -1 for any other key.
int ArrowIndex(std::int32_t key) {
    // The order must match the arrays of WalkKeys, since both index the same ArrowKeys. Slot 4 of
    // ArrowKeys is no arrow: it is the flag of a walk macro.
    switch (key) {
    case KeyCodes::Up:
        return 0;
    case KeyCodes::Left:
        return 1;
    case KeyCodes::Down:
        return 2;
    case KeyCodes::Right:
        return 3;
    default:
        return -1;
    }
}

// A height of 255 counts as none, so a surface at z 10 takes a drop at 10, while one of height 6
// takes it at 16.
std::int32_t Height(const StaticTiles& data) {
    return data.Height == 255 ? 0 : data.Height;
}

// An overhead text stands for its owner, a game effect with a source for that source.
BaseGameObject* Behind(BaseGameObject* object, bool effects) {
    // The owner is returned even when it is null, so a text without an owner gives no target
    // rather than the text itself.
    if (auto* text = dynamic_cast<TextObject*>(object))
        return text->Owner;
    // Only the client-side inspection in TargetWorld asks for this step. An effect without a
    // source stands for itself, and so does every effect when the flag is off.
    if (effects) {
        if (auto* effect = dynamic_cast<GameEffect*>(object)) {
            if (Entity* source = effect->SourceObject())
                return source;
        }
    }
    return object;
}

// Ends a path in progress for both mouse steering and Escape. The path, its size and its index are
// reset together with the flag, so that no point of the old path stays behind.
void StopAutoWalk(PlayerMobile& player) {
    if (!player.Pathfinder)
        return;
    player.Pathfinder->AutoWalking = false;
    player.Pathfinder->Path.clear();
    player.Pathfinder->PathSize = 0;
    player.Pathfinder->PointIndex = 0;
}

bool Intersects(const Platform::Rectangle& a, const Platform::Rectangle& b) {
    return !Platform::Rectangle::Intersect(a, b).IsEmpty();
}

// Null covers both a missing macro and one without steps. OnKeyDown tests the macro itself first,
// because there the two cases end differently.
MacroObject* FirstStep(Macro* macro) {
    return macro ? macro->FirstStep() : nullptr;
}

} // namespace

// The audio manager may be null; a drop that is too far away is then refused without a sound.
GameSceneInput::GameSceneInput(World& world, GameScene& scene, ItemHold& hold, AudioManager* audio,
                               ISceneWindowManager& windowManager, ISceneChatLine& chatLine,
                               ISceneInputTakers& takers, ISceneHealthBars& healthBars)
    : world_(world), scene_(scene), hold_(hold), audio_(audio), windowManager_(windowManager),
      chatLine_(chatLine), takers_(takers), healthBars_(healthBars) {}

// ---- Routing ----

bool GameSceneInput::OnMouseDown(int button) {
    // Buttons 2, 4 and 5 share the macro path, while 1 and 3 have handlers of their own. Any other
    // number gives false.
    switch (button) {
    case 1:
        return OnLeftMouseDown();
    case 3:
        return OnRightMouseDown();
    case 2:
    case 4:
    case 5:
        return OnExtraMouseDown(button);
    default:
        return false;
    }
}

// Releases undo what the presses began: the pending pick-up and the selection box for the left
// button, RightHeld and boat steering for the right, the camera peek for the others.
bool GameSceneInput::OnMouseUp(int button) {
    switch (button) {
    case 1:
        return OnLeftMouseUp();
    case 3:
        return OnRightMouseUp();
    case 2:
    case 4:
    case 5:
        return OnExtraMouseUp(button);
    default:
        return false;
    }
}

bool GameSceneInput::OnMouseDoubleClick(int button) {
    switch (button) {
    case 1:
        return OnLeftMouseDoubleClick();
    case 3:
        return OnRightMouseDoubleClick();
    default:
        return false;
    }
}

// ---- Left button ----

bool GameSceneInput::OnLeftMouseDown() {
    // Comes before the world check, so that a press over another window closes the popup as well.
    windowManager_.ClosePopupOutsideMouse();
    if (!windowManager_.IsMouseOverWorld())
        return false;
    BaseGameObject* over = scene_.Selected().MouseOverObject;
    // While a house is being designed the press goes to the designer alone. It records no
    // MouseDownObject and starts no selection box, and it counts as handled even when no tool
    // applies.
    if (HouseCustomizationManager* designer = world_.HouseCustomizationManager.get()) {
        scene_.PendingPickUp = true;
        TargetManager* targets = world_.TargetManager.get();
        auto* object = dynamic_cast<GameObject*>(over);
        // A press applies any tool in hand; holding the button paints only components.
        const bool toolInHand = designer->SelectedGraphic != 0 || designer->EraseMode || designer->PickMode;
        if (targets && targets->IsPlacingMulti() && toolInHand && object) {
            designer->OnTargetWorld(object);
            scene_.DesignerLastX = object->X;
            scene_.DesignerLastY = object->Y;
        }
        return true;
    }
    // Kept for OnMouseDragging, which acts on what lay under the press and not on what the pointer
    // has reached since.
    scene_.Selected().MouseDownObject = over;
    const Profile& profile = CurrentProfileOrDefaults();
    // A press starts either the pick-up hold or the selection box, never both. With the box
    // modifier active over a mobile or an unlocked item it starts neither, but the object recorded
    // above can still be dragged.
    if (!profile.EnableDragSelect || !DragSelectModifierActive(profile.DragSelectModifierKey)) {
        scene_.PendingPickUp = true;
        scene_.HoldStart = FrameClock::Now;
    } else if (CanDragSelectOnObject(dynamic_cast<GameObject*>(over))) {
        // Window coordinates. OnLeftMouseUp compares them with the release point, and DoDragSelect
        // makes them relative to the camera's bounds.
        scene_.DragStartX = Mouse::Current().Position.x;
        scene_.DragStartY = Mouse::Current().Position.y;
        scene_.DragSelecting = true;
    }
    return true;
}

// Setting 0 needs no modifier, 1 needs Ctrl and 2 needs Shift; any other value never allows the
// box. Ctrl and Shift held together turn it off for every setting, 0 included.
bool GameSceneInput::DragSelectModifierActive(std::int32_t modifierKey) {
    if (Keyboard::Current().Ctrl && Keyboard::Current().Shift)
        return false;
    switch (modifierKey) {
    case 0:
        return true;
    case 1:
        return Keyboard::Current().Ctrl;
    case 2:
        return Keyboard::Current().Shift;
    default:
        return false;
    }
}

// The box may start on nothing, on the map's own pieces and on locked items. Mobiles and unlocked
// items refuse it, because a drag from them takes out a health bar or picks the item up.
bool GameSceneInput::CanDragSelectOnObject(GameObject* object) {
    if (!object || dynamic_cast<Land*>(object) || dynamic_cast<Static*>(object) ||
        dynamic_cast<Multi*>(object))
        return true;
    if (auto* item = dynamic_cast<Item*>(object))
        return item->get_IsLocked();
    return false;
}

// The order of the steps decides who gets the release: first the selection box, then an item in
// hand, then a target cursor, and a plain click last.
bool GameSceneInput::OnLeftMouseUp() {
    windowManager_.ClosePopupOutsideMouse();
    // Cleared before any early return, so that a release off the world ends the pending pick-up
    // too.
    if (scene_.PendingPickUp) {
        scene_.PendingPickUp = false;
        scene_.HoldStart = 0;
    }
    // A release on the very pixel of the press is a click and not a box, so it goes on to the
    // steps below.
    if (scene_.DragStartX == Mouse::Current().Position.x && scene_.DragStartY == Mouse::Current().Position.y)
        scene_.DragSelecting = false;
    // Stands before the world check, so a box that ends over a window still selects.
    if (scene_.DragSelecting) {
        DoDragSelect();
        return true;
    }
    if (!windowManager_.IsMouseOverWorld())
        return false;
    // A click on the world gives the focus back to the chat line. CanExecuteMacro needs that focus
    // before wheel, button or key macros run.
    const ISceneChatLine::ChatLineState chat = chatLine_.ChatLine();
    if (chat.Exists && !chat.Focused)
        chatLine_.FocusChatLine();
    // A left click while the right button is held locks the walk: MoveCharacterByMouseInput goes
    // on after the right button is let go, until its next press clears AutoRun. The click itself
    // still takes effect below.
    if (!CurrentProfileOrDefaults().DisableAutoMove && RightHeld)
        AutoRun = true;
    BaseGameObject* over = scene_.Selected().MouseOverObject;
    scene_.Selected().MouseDownObject = nullptr;
    if (windowManager_.IsDraggingWindow())
        return false;
    // A parked item stays where it is, and the click goes on to targeting or to a plain click.
    if (hold_.IsHeld && !hold_.IsParked)
        return DropHeldItem(over);
    TargetManager* targets = world_.TargetManager.get();
    if (targets && targets->IsTargeting) {
        TargetWorld(over);
        return true;
    }
    ClickWorld(over);
    return true;
}

// Works out place and container from what lies under the pointer and sends the drop only if the
// target accepts it. The result is true in every case, so a refused drop leaves the item held and
// never turns into a click.
bool GameSceneInput::DropHeldItem(BaseGameObject* object) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint32_t container = NoContainer;
    bool inReach = false;
    auto* gameObject = dynamic_cast<GameObject*>(object);
    // A distance of 3 is within reach; 4 or more is refused with the sound. Only targets that
    // could take a drop by their type get here.
    auto farAway = [&](GameObject& target) {
        if (target.get_Distance() < 4)
            return false;
        if (audio_)
            audio_->PlaySound(FarDropSound);
        return true;
    };
    if (auto* entity = dynamic_cast<Entity*>(object)) {
        if (!farAway(*entity)) {
            auto* item = dynamic_cast<Item*>(entity);
            // Anything that is not an item, such as a mobile, takes the drop like a container: its
            // serial is sent as the container, with 0xFFFF for both coordinates instead of a place
            // on the map.
            if (!item || item->get_ItemData().get_IsContainer()) {
                inReach = true;
                x = y = 0xFFFF;
                container = entity->Serial;
            } else if (item->get_ItemData().get_IsSurface() || hold_.PilesOnto(item)) {
                // A surface is asked about first: the drop keeps its tile with no container and
                // lies on top, so z 5 and height 3 give 8. Otherwise the item joins the pile, with
                // that pile's serial as container. An item that is neither leaves inReach false.
                inReach = true;
                x = item->X;
                y = item->Y;
                z = item->Z;
                if (item->get_ItemData().get_IsSurface())
                    z += Height(item->get_ItemData());
                else
                    container = item->Serial;
            }
        }
    } else if (gameObject && (dynamic_cast<Land*>(object) || dynamic_cast<Static*>(object) ||
                              dynamic_cast<Multi*>(object))) {
        if (!farAway(*gameObject)) {
            inReach = true;
            x = gameObject->X;
            y = gameObject->Y;
            z = gameObject->Z;
            // Land has no static tile data, so its z is used unchanged. A static or multi adds its
            // height only if it is a surface: z 20 and height 6 give 26, while one that is no
            // surface stays at 20.
            const StaticTiles* data = nullptr;
            if (auto* stat = dynamic_cast<Static*>(object))
                data = &stat->get_ItemData();
            else if (auto* multi = dynamic_cast<Multi*>(object))
                data = &multi->get_ItemData();
            if (data && data->get_IsSurface())
                z += Height(*data);
        }
    }
    // Without a container the tile 0, 0 counts as no place, and nothing is sent.
    if (inReach && (container != NoContainer || x != 0 || y != 0))
        GameActions::DropItem(world_, hold_.Serial, x, y, z, container);
    return true;
}

// Needs a TargetManager, which the caller has checked. Some kinds are settled in the switch; the
// rest share the reply below it.
void GameSceneInput::TargetWorld(BaseGameObject* object) {
    TargetManager& targets = *world_.TargetManager;
    const TargetingKind kind = targets.TargetingState;
    auto* entity = dynamic_cast<Entity*>(object);
    switch (kind) {
    case TargetingKind::MultiPlacement:
        // The designer has already had its turn at the press, in OnLeftMouseDown, so the release
        // must not answer the target a second time.
        if (world_.HouseCustomizationManager)
            return;
        break;
    case TargetingKind::HueCommand:
        // Takes entities only and skips the general reply. A click on anything else leaves the
        // target cursor as it was.
        if (entity && world_.CommandManager)
            world_.CommandManager->OnHueTarget(entity);
        return;
    case TargetingKind::IgnorePlayer:
        // The cursor is cancelled whatever was clicked, so a click beside a player ends this mode
        // as well.
        if (entity && world_.IgnoreManager)
            world_.IgnoreManager->AddIgnoredTarget(entity);
        targets.CancelTarget();
        return;
    case TargetingKind::ServerObject:
    case TargetingKind::ServerPosition:
    case TargetingKind::ClientSide:
    case TargetingKind::GrabItem:
    case TargetingKind::SetGrabBag:
    case TargetingKind::Callback:
        break;
    default:
        return;
    }
    const bool inspect = kind == TargetingKind::ClientSide;
    // With nothing under the pointer the target is null: no reply is sent and the cursor stays up.
    auto* target = dynamic_cast<GameObject*>(Behind(object, inspect));
    // Entities answer by serial, so they must be sorted out before the last branch, which would
    // send their graphic and position. Land passes 0 in place of a graphic.
    if (auto* targetEntity = dynamic_cast<Entity*>(target)) {
        targets.Target(targetEntity->Serial);
    } else if (auto* land = dynamic_cast<Land*>(target)) {
        // The wet flag of the tile goes with the reply inside the target manager.
        targets.Target(0, land->X, land->Y, land->Z);
    } else if (target) {
        targets.Target(target->Graphic, target->X, target->Y, target->Z);
    }
    if (inspect && target)
        takers_.OpenInspector(*target);
    // Forgets the time of this click, so that a targeting click does not serve as the first half
    // of a double click.
    Mouse::Current().LastLeftButtonClickTime = 0;
}

// Statics and multis are named at once from local data. Entities are handed to the delayed click,
// unless Alt turns the click on a mobile into following.
void GameSceneInput::ClickWorld(BaseGameObject* object) {
    MessageManager* messages = world_.MessageManager.get();
    auto* stat = dynamic_cast<Static*>(object);
    auto* multi = dynamic_cast<Multi*>(object);
    if (stat || multi) {
        GameObject& target = stat ? static_cast<GameObject&>(*stat) : static_cast<GameObject&>(*multi);
        const StaticTiles& data = stat ? stat->get_ItemData() : multi->get_ItemData();
        std::u16string name;
        // A translated name wins outright and is not adjusted for plurals. The tile data is used
        // only without one.
        if (std::optional<std::u16string> translated = Vesmar::TranslatedItemName(target.Graphic)) {
            name = *translated;
        } else {
            name = stat ? StringHelper::GetPluralAdjustedString(data.Name, data.Count > 1) : data.Name;
            // An empty name falls back to the cliloc at 1020000 plus the graphic, so graphic 3000
            // looks up 1023000. If the source is no ClilocLoader or has no such entry, the tile's
            // own name remains.
            if (name.empty()) {
                name = data.Name;
                if (auto* clilocs = dynamic_cast<const ClilocLoader*>(Vesmar::ClilocSource().get()))
                    name = clilocs->GetString(1020000 + target.Graphic, data.Name).value_or(data.Name);
            }
        }
        if (messages) {
            // The message goes out even when the name is empty; the text over the object needs a
            // name.
            messages->HandleMessage(nullptr, name, u"", NameHue, MessageType::Label, NameFont, 0, false, u"");
            if (!name.empty())
                target.AddMessage(
                    messages->CreateMessage(name, NameHue, NameFont, false, MessageType::Label, 0));
        }
        // A static's limit becomes 1 whatever it was, a multi's only if it was 5. A multi with a
        // limit of 3 therefore keeps it.
        if (target.TextContainer) {
            if (stat ? target.TextContainer->MaxSize != 1 : target.TextContainer->MaxSize == 5)
                target.TextContainer->MaxSize = 1;
        }
        return;
    }
    auto* entity = dynamic_cast<Entity*>(object);
    if (!entity)
        return;
    // Following replaces the single click, so nothing is queued for this mobile. The next right
    // press on the world ends it through StopFollowing.
    if (Keyboard::Current().Alt && dynamic_cast<Mobile*>(entity)) {
        if (messages)
            messages->HandleMessage(world_.Player.get(), ResGeneral::get_NowFollowing(), u"", 0,
                                    MessageType::Regular, NameFont, 0, true, u"");
        scene_.FollowingMode = true;
        scene_.FollowingTarget = entity->Serial;
        return;
    }
    DelayedObjectClickManager* clicks = world_.DelayedObjectClickManager.get();
    // The click waits for DelayedClickTime, so that OnLeftMouseDoubleClick can still clear it. One
    // that is already waiting is not replaced.
    if (clicks && !clicks->Enabled)
        clicks->Set(entity->Serial, Mouse::Current().Position.x, Mouse::Current().Position.y,
                    FrameClock::Now + DelayedClickTime);
}

bool GameSceneInput::OnLeftMouseDoubleClick() {
    DelayedObjectClickManager* clicks = world_.DelayedObjectClickManager.get();
    if (!windowManager_.IsMouseOverWorld()) {
        // A double click off the world also drops the single click that was waiting.
        if (clicks)
            clicks->Clear();
        return false;
    }
    BaseGameObject* over = scene_.Selected().MouseOverObject;
    auto* text = dynamic_cast<TextObject*>(over);
    if (auto* owner = text ? dynamic_cast<Entity*>(text->Owner) : nullptr) {
        // A text over its owner uses the owner: no corpse opening, no attack of its own.
        GameActions::DoubleClick(world_, owner->Serial);
    } else if (auto* item = dynamic_cast<Item*>(over)) {
        // The corpse is tried first, and only if that reports false is the item used in the
        // ordinary way.
        if (!GameActions::OpenCorpse(world_, item->Serial))
            GameActions::DoubleClick(world_, item->Serial);
    } else if (auto* mobile = dynamic_cast<Mobile*>(over)) {
        // In war mode a double click attacks, except on the player's own mobile, which is used as
        // in peace.
        if (world_.Player && world_.Player->get_InWarMode() && mobile != world_.Player.get())
            GameActions::Attack(world_, mobile->Serial);
        else
            GameActions::DoubleClick(world_, mobile->Serial);
    } else {
        // With nothing usable under the pointer the last object is forgotten, and the waiting
        // single click is left to run.
        world_.LastObject = 0;
        return false;
    }
    if (clicks)
        clicks->Clear();
    return true;
}

// ---- Right button ----

bool GameSceneInput::OnRightMouseDown() {
    windowManager_.ClosePopupOutsideMouse();
    // A press off the world changes no walking state, so AutoRun and following go on.
    if (!windowManager_.IsMouseOverWorld())
        return false;
    RightHeld = true;
    AutoRun = false;
    scene_.StopFollowing();
    return true;
}

bool GameSceneInput::OnRightMouseUp() {
    windowManager_.ClosePopupOutsideMouse();
    // Cleared wherever the pointer is, otherwise a release over a window would leave the character
    // walking. AutoRun is left alone, since it is meant to outlast the button.
    RightHeld = false;
    // The boat got a request only when its course changed, so it has to be told to stop: speed 0,
    // in the direction the player faces.
    if (BoatSteering) {
        BoatSteering = false;
        if (world_.BoatMovingManager && world_.Player)
            world_.BoatMovingManager->MoveRequest(world_.Player->Direction, 0);
    }
    return windowManager_.IsMouseOverWorld();
}

// Starts a walk to the clicked tile. It refuses while an automatic walk is running, and without
// Shift when the profile asks for Shift.
bool GameSceneInput::OnRightMouseDoubleClick() {
    const Profile& profile = CurrentProfileOrDefaults();
    PlayerMobile* player = world_.Player.get();
    if (!windowManager_.IsMouseOverWorld() || !profile.EnablePathfind || !player || !player->Pathfinder ||
        player->Pathfinder->AutoWalking || (profile.UseShiftToPathfind && !Keyboard::Current().Shift))
        return false;
    BaseGameObject* over = scene_.Selected().MouseOverObject;
    // Mobiles, texts and effects are no destinations. The check also makes the cast below valid,
    // since the four accepted types are all game objects.
    if (!(dynamic_cast<Static*>(over) || dynamic_cast<Multi*>(over) || dynamic_cast<Item*>(over) ||
          dynamic_cast<Land*>(over)))
        return false;
    auto& target = static_cast<GameObject&>(*over);
    if (!player->Pathfinder->WalkTo(target.X, target.Y, target.Z, 0))
        return false;
    const std::u16string text = ResGeneral::get_Pathfinding();
    // Reached only after a path was found, so the text over the player confirms that the walk
    // began.
    if (!text.empty() && world_.MessageManager)
        player->AddMessage(
            world_.MessageManager->CreateMessage(text, 0, NameFont, false, MessageType::Label, 0));
    return true;
}

// Steers by the pointer's place relative to the middle of the world view, while the right button
// is held or AutoRun is on. False means that the mouse is not steering.
bool GameSceneInput::MoveCharacterByMouseInput() {
    PlayerMobile* player = world_.Player.get();
    if (!(RightHeld || AutoRun) || !world_.get_InGame() || !player)
        return false;
    // The mouse takes over from an automatic walk, so that the two do not both move the player.
    if (player->Pathfinder && player->Pathfinder->AutoWalking)
        StopAutoWalk(*player);
    // The middle of the camera's bounds and not of the window: bounds that start at 100 and are
    // 800 wide give 500.
    const std::int32_t centreX = scene_.Camera.Bounds.x + scene_.Camera.Bounds.width / 2;
    const std::int32_t centreY = scene_.Camera.Bounds.y + scene_.Camera.Bounds.height / 2;
    // The cursor counts from straight up; walking directions count from up-right.
    const std::int32_t cursor = GameCursor::GetMouseDirection(centreX, centreY, Mouse::Current().Position.x,
                                                              Mouse::Current().Position.y, 1);
    // Shifts a ring of eight by one: 0 becomes 7, 1 becomes 0 and 7 becomes 6.
    const std::int32_t direction = cursor == 0 ? 7 : cursor - 1;
    // Taken as doubles, so that the squares below cannot overflow an integer. A pointer at exactly
    // RunMouseDistance from the middle already runs.
    const double dx = double(Mouse::Current().Position.x) - centreX;
    const double dy = double(Mouse::Current().Position.y) - centreY;
    const bool run = std::sqrt(dx * dx + dy * dy) >= RunMouseDistance;
    const auto facing = std::uint8_t(direction);
    // On foot every call asks for a step. On a boat a request goes out only when steering begins
    // or when the direction or speed changes, so holding the pointer still does not repeat it.
    if (!player->get_IsDrivingBoat()) {
        player->Walk(facing, run);
    } else if (!BoatSteering || run != BoatSteerRun || facing != BoatSteerDirection) {
        // Speed 2 is running and 1 is not; OnRightMouseUp sends 0 to stop.
        if (world_.BoatMovingManager)
            world_.BoatMovingManager->MoveRequest(facing, run ? 2 : 1);
        BoatSteerRun = run;
        BoatSteerDirection = facing;
        BoatSteering = true;
    }
    return true;
}

// ---- Drags and the selection box ----

bool GameSceneInput::OnMouseDragging() {
    if (!windowManager_.IsMouseOverWorld())
        return false;
    const Platform::Point offset = Mouse::Current().get_LDragOffset();
    // A drag begins once the pointer is more than 5 pixels from the press on either axis: an
    // offset of 5, 5 is still a click, 6, 0 a drag. An item in hand, a forced cursor drag or a
    // selection box keeps it from starting.
    if (!Mouse::Current().LButtonPressed || hold_.IsHeld || takers_.IsCursorForcedDrag() ||
        scene_.DragSelecting || (std::abs(offset.x) <= 5 && std::abs(offset.y) <= 5))
        return true;
    Entity* entity = nullptr;
    // With this setting a drag that began on nothing takes the entity the pointer is over now.
    // Otherwise only the pressed object counts.
    if (CurrentProfileOrDefaults().DodiroEasyGrab && !scene_.Selected().MouseDownObject)
        entity = dynamic_cast<Entity*>(scene_.Selected().MouseOverObject);
    else
        entity = dynamic_cast<Entity*>(scene_.Selected().MouseDownObject);
    if (!entity) {
        scene_.Selected().MouseDownObject = nullptr;
        return true;
    }
    // Serials from 0x40000000 up belong to items, and 0 is treated the same way. They are picked
    // up, except for damageable items, which go on to get a health bar as mobiles do.
    if (entity->Serial == 0 || entity->Serial >= 0x40000000) {
        auto* item = dynamic_cast<Item*>(entity);
        if (!item || !item->IsDamageable) {
            if (item)
                GameActions::PickUp(world_, item->Serial, Mouse::Current().Position.x,
                                    Mouse::Current().Position.y);
            // Cleared so that further movement in the same drag does not pick the item up again.
            scene_.Selected().MouseDownObject = nullptr;
            return true;
        }
    }
    // A bar that is already open is closed first, so the entity does not end up with two.
    healthBars_.CloseHealthBar(entity->Serial);
    if (world_.Player && entity == world_.Player.get() &&
        CurrentProfileOrDefaults().StatusGumpBarMutuallyExclusive)
        healthBars_.CloseStatusWindow();
    // Centres the bar on the point of the press: a press at x 400 with a bar 120 wide puts its
    // left edge at 340.
    const Point2 size = healthBars_.HealthBarSize();
    healthBars_.DragHealthBar(*entity, Mouse::Current().LClickPosition.x - size.X / 2,
                              Mouse::Current().LClickPosition.y - size.Y / 2);
    scene_.Selected().MouseDownObject = nullptr;
    return false;
}

// Turns the finished box into health bars: it orders the corners, projects each mobile's frame to
// the screen, and gives every one that touches the box a free place.
void GameSceneInput::DoDragSelect() {
    const Profile& profile = CurrentProfileOrDefaults();
    const std::int32_t mouseX = Mouse::Current().Position.x;
    const std::int32_t mouseY = Mouse::Current().Position.y;
    // The end must be taken before the start is overwritten. From 300 to 100 the end is 300 and
    // the start becomes 100; the other way round both would be 100.
    DragEndX = std::max(scene_.DragStartX, mouseX);
    DragEndY = std::max(scene_.DragStartY, mouseY);
    scene_.DragStartX = std::min(scene_.DragStartX, mouseX);
    scene_.DragStartY = std::min(scene_.DragStartY, mouseY);
    const Platform::Rectangle& view = scene_.Camera.Bounds;
    DragRect = {scene_.DragStartX - view.x, scene_.DragStartY - view.y, DragEndX - scene_.DragStartX,
                DragEndY - scene_.DragStartY};

    const bool anchor = profile.DragSelectAsAnchor;
    // Anchored bars touch each other, others stand 2 pixels apart.
    const std::int32_t gap = anchor ? 0 : 2;
    std::int32_t placeX = profile.DragSelectStartX;
    std::int32_t placeY = profile.DragSelectStartY;
    const Point2 bar = healthBars_.HealthBarSize();
    // The matrices are brought up to date first, because the projection is built from the view
    // matrix.
    scene_.Camera.UpdateMatrices();
    const IWorldView::WorldView projection = IWorldView::WorldView::Of(scene_.Camera.ViewMatrix(), view);

    // Bars are added as they go, so the mobiles are listed first.
    std::vector<Mobile*> mobiles;
    for (const auto& [serial, mobile] : world_.Mobiles) {
        if (mobile)
            mobiles.push_back(mobile.get());
    }
    for (Mobile* mobile : mobiles) {
        if (profile.DragSelectHumanoidsOnly && !mobile->get_IsHuman())
            continue;
        if (profile.DragSelectHostileOnly && (mobile->IsRenamable || mobile->Notoriety == 1 ||
                                              mobile->Notoriety == 2 || mobile->Notoriety == 7))
            continue;
        // The frame bounds are kept from the drawn tile's foot point.
        const Platform::Rectangle& frame = mobile->FrameBounds;
        const Platform::Point foot = mobile->DrawnFoot();
        const std::int32_t x = foot.x - frame.x;
        const std::int32_t y = foot.y - frame.y;
        // Both corners are projected, so the box takes on the camera's zoom in size as well as in
        // place.
        const Platform::Point topLeft = projection.Project(x, y);
        const Platform::Point bottomRight = projection.Project(x + frame.width, y + frame.height);
        const Platform::Rectangle box{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                                      bottomRight.y - topLeft.y};
        // Skipped before a place is worked out, so the player and mobiles that already have a bar
        // leave no hole in the column.
        if (!Intersects(box, DragRect) || mobile == world_.Player.get() ||
            healthBars_.HasHealthBar(mobile->Serial))
            continue;

        // A column ends 20 pixels above the bottom of the view: with a bottom of 600, 579 still
        // fits and 580 starts the next column, one bar width and 2 pixels to the right.
        if (placeY >= view.Bottom() - 20) {
            placeY = profile.DragSelectStartY;
            placeX += bar.X + 2;
        }
        // Past the right edge the columns start over. Bars already there are avoided by the loop
        // below.
        if (placeX >= view.Right() - 20)
            placeX = profile.DragSelectStartX;
        Platform::Rectangle next{placeX, placeY, bar.X, bar.Y};

        // Read anew for each mobile, since the turn before may have added a bar.
        std::vector<Platform::Rectangle> open = healthBars_.HealthBarBounds();
        std::sort(open.begin(), open.end(), [](const Platform::Rectangle& a, const Platform::Rectangle& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        // Each open bar is looked at once, which is why they are sorted by column and then
        // downwards. With a gap of 2, a bar ending at 160 pushes the new one to 162, where it can
        // meet the next bar in the list and be pushed again.
        for (const Platform::Rectangle& other : open) {
            if (!Intersects(other, next))
                continue;
            std::int32_t nextX = next.x;
            std::int32_t nextY = other.Bottom() + gap;
            // Within 100 pixels of the bottom the new bar goes to the top, just right of the bar
            // it met. Within 100 of the right edge it returns to the first column.
            if (nextY >= view.Bottom() - 100) {
                nextY = profile.DragSelectStartY;
                nextX = other.Right() + gap;
            }
            if (nextX >= view.Right() - 100)
                nextX = profile.DragSelectStartX;
            next.x = nextX;
            next.y = nextY;
        }
        healthBars_.AddHealthBar(*mobile, next.x, next.y, anchor);
        // Anchored bars keep the same wished place, and the loop above stacks each one under those
        // already open.
        if (!anchor)
            placeY += bar.Y + 2;
    }
    scene_.DragSelecting = false;
}

// ---- Wheel and the extra buttons ----

bool GameSceneInput::CanExecuteMacro() {
    // Wheel, button and key macros all wait for the chat line to have the focus, so that they do
    // not fire while another control has it.
    const ISceneChatLine::ChatLineState chat = chatLine_.ChatLine();
    return chat.Focused && chat.Mode >= 0;
}

void GameSceneInput::ExecuteMacro(MacroObject* step) {
    MacroManager* macros = world_.MacroManager.get();
    if (!macros)
        return;
    // What an earlier macro was waiting for is reset before the update, so that the new step does
    // not inherit its bandage target or deadline.
    macros->CurrentStep = step;
    macros->AwaitingBandageTarget = false;
    macros->TargetWaitDeadline = 0;
    macros->Update();
}

// Offers the wheel in turn to the item in hand, to a macro and to the zoom. False means that none
// of them took it.
bool GameSceneInput::OnMouseWheel(bool up) {
    if (Keyboard::Current().Ctrl && hold_.IsHeld) {
        // Ctrl and wheel down parks the held item at the pointer, which lets OnLeftMouseUp treat
        // the next click as an ordinary one.
        if (!up && !hold_.IsParked) {
            hold_.IsParked = true;
            hold_.KeepParked = true;
            hold_.ParkedPosition = {Mouse::Current().Position.x, Mouse::Current().Position.y};
        }
        // Once parked this way, Ctrl and the wheel are used up in both directions while the item
        // is held, so they do not zoom. Wheel up on an item that is not parked goes on below.
        if (hold_.KeepParked)
            return true;
    }
    if (CanExecuteMacro() && world_.MacroManager) {
        // A macro on the same wheel turn and modifiers comes before the zoom. One without steps
        // does not block it.
        MacroObject* step = FirstStep(world_.MacroManager->FindMacro(
            up, Keyboard::Current().Alt, Keyboard::Current().Ctrl, Keyboard::Current().Shift));
        if (step) {
            ExecuteMacro(step);
            return true;
        }
    }
    if (windowManager_.IsMouseOverWorld() && Keyboard::Current().Ctrl &&
        CurrentProfileOrDefaults().EnableMousewheelScaleZoom) {
        if (up)
            scene_.Camera.ZoomIn();
        else
            scene_.Camera.ZoomOut();
        return true;
    }
    return false;
}

bool GameSceneInput::OnExtraMouseDown(int button) {
    if (!CanExecuteMacro() || !world_.MacroManager)
        return false;
    MacroObject* step =
        FirstStep(world_.MacroManager->FindMacro(MouseButtonType(button), Keyboard::Current().Alt,
                                                 Keyboard::Current().Ctrl, Keyboard::Current().Shift));
    if (!step)
        return false;
    // Looking at the mouse lasts as long as the button is held, so it sets camera flags that
    // OnExtraMouseUp clears instead of running as a step.
    if (step->Code == MacroType::LookAtMouse) {
        scene_.Camera.MousePeek = true;
        if (step->SubCode == MacroSubType::LookBackwards)
            scene_.Camera.ReversePeek = true;
    } else {
        ExecuteMacro(step);
    }
    return true;
}

// Does not ask CanExecuteMacro, so a peek can end even if the chat line has lost the focus since
// the press.
bool GameSceneInput::OnExtraMouseUp(int button) {
    if (!scene_.Camera.MousePeek)
        return false;
    if (world_.MacroManager) {
        MacroObject* step =
            FirstStep(world_.MacroManager->FindMacro(MouseButtonType(button), Keyboard::Current().Alt,
                                                     Keyboard::Current().Ctrl, Keyboard::Current().Shift));
        // The peek ends only if the released button, with the modifiers held now, finds a
        // LookAtMouse macro. Another extra button leaves it on, though its release still counts as
        // handled.
        if (step && step->Code == MacroType::LookAtMouse) {
            scene_.Camera.MousePeek = false;
            scene_.Camera.ReversePeek = false;
        }
    }
    return true;
}

// ---- Keys ----

bool GameSceneInput::OnKeyDown(const Platform::Event& event) {
    const std::int32_t key = event.key;
    // Dropped before anyone else sees it, so a held Tab acts once.
    if (key == KeyCodes::Tab && event.repeat)
        return false;
    if (takers_.AssistantHandleKey(key, Keyboard::Current().Ctrl, Keyboard::Current().Alt,
                                   Keyboard::Current().Shift))
        return true;
    TargetManager* targets = world_.TargetManager.get();
    // Needs no focus on the chat line and does not end the method: the same press can also stop an
    // automatic walk below.
    if (key == KeyCodes::Escape && targets && targets->IsTargeting)
        targets->CancelTarget();
    ISceneChatLine::ChatLineState chat = chatLine_.ChatLine();
    if (!chat.Focused)
        return false;
    const Profile& profile = CurrentProfileOrDefaults();
    PlayerMobile* player = world_.Player.get();
    switch (key) {
    case KeyCodes::Tab:
        // The flag limits a held Tab to one request. It is set even if the player is already in
        // war mode, so that OnKeyUp leaves war mode in that case too.
        if (!profile.DisableTabBtn && profile.HoldDownKeyTab && !TabWarRequested) {
            TabWarRequested = true;
            if (player && !player->get_InWarMode())
                NetClientExt::Send_ChangeWarMode(world_.Net(), true);
        }
        break;
    case KeyCodes::Return:
    case KeyCodes::KeypadEnter:
        // Enter toggles the chat line only when the profile uses it for that, and not while text
        // is being composed or when Shift and Enter is set to keep the chat open. It never reaches
        // the macros.
        if (!profile.ActivateChatAfterEnter ||
            (chat.Active && Keyboard::Current().Shift && profile.ActivateChatShiftEnterSupport) ||
            chat.Composing)
            return false;
        chatLine_.SetChatLineActive(!chat.Active);
        return false;
    case KeyCodes::Escape:
        if (player && player->Pathfinder && player->Pathfinder->AutoWalking)
            StopAutoWalk(*player);
        break;
    default:
        break;
    }
    if (profile.ActivateChatAfterEnter && profile.ActivateChatAdditionalButtons && !chat.Active) {
        bool activate = false;
        // A plain slash opens the chat but Shift and slash does not; Shift with semicolon, 1 or
        // backslash does. Ctrl or Alt with a starter key leaves it free for macros.
        if (Keyboard::Current().Shift && (key == KeyCodes::One || key == KeyCodes::Backslash))
            activate = true;
        else if (IsChatStarter(key))
            activate = Keyboard::Current().Shift ? key == KeyCodes::Semicolon
                                                 : !Keyboard::Current().Alt && !Keyboard::Current().Ctrl;
        if (activate) {
            chatLine_.SetChatLineActive(true);
            // The local copy is updated as well, so that the check below returns and this key does
            // not also run a macro.
            chat.Active = true;
        }
    }
    // While the player is typing in this mode, hotbar, macros and arrow keys are all passed over.
    if (chat.Active && profile.ActivateChatAfterEnter)
        return false;
    if (takers_.VoiceSwallowsKey(key))
        return true;
    if (!CanExecuteMacro())
        return false;
    if (takers_.HotbarHandleKey(world_, key, Keyboard::Current().Ctrl, Keyboard::Current().Alt,
                                Keyboard::Current().Shift, event.repeat))
        return true;
    Macro* macro = world_.MacroManager && key != 0
                       ? world_.MacroManager->FindMacro(key, Keyboard::Current().Alt,
                                                        Keyboard::Current().Ctrl, Keyboard::Current().Shift)
                       : nullptr;
    if (macro) {
        MacroObject* step = FirstStep(macro);
        // A macro without steps still claims its key, so an arrow bound to it does not walk.
        if (!step)
            return false;
        if (step->Code == MacroType::LookAtMouse) {
            scene_.Camera.MousePeek = true;
            if (step->SubCode == MacroSubType::LookBackwards)
                scene_.Camera.ReversePeek = true;
        } else if (step->Code == MacroType::Walk) {
            // Slot 4 tells OnKeyUp that a walk macro is being held. The directions are added to
            // those already down: Up held with subcode 3 walks up and right.
            scene_.ArrowKeys[4] = true;
            const std::array<bool, 4> keys = WalkKeys(step->SubCode);
            for (std::size_t i = 0; i < keys.size(); ++i)
                scene_.ArrowKeys[i] = scene_.ArrowKeys[i] || keys[i];
        } else {
            ExecuteMacro(step);
        }
        return true;
    }
    // With text in the chat line the arrow keys do not walk.
    if (chat.HasText)
        return false;
    if (const int index = ArrowIndex(key); index >= 0)
        scene_.ArrowKeys[std::size_t(index)] = true;
    return false;
}

void GameSceneInput::OnKeyUp(const Platform::Event& event) {
    if (!world_.get_InGame())
        return;
    const std::int32_t key = event.key;
    const Profile& profile = CurrentProfileOrDefaults();
    // Tests whether Ctrl is up and not which key was released, so any release without Ctrl sets
    // the default zoom.
    if (profile.EnableMousewheelScaleZoom && profile.RestoreScaleAfterUnpressCtrl &&
        !Keyboard::Current().Ctrl)
        scene_.Camera.set_Zoom(profile.DefaultScale);
    MacroManager* macros = world_.MacroManager.get();
    // The macro is looked up only while a walk or a peek is on, since only those two have
    // something to end.
    if ((scene_.ArrowKeys[4] || scene_.Camera.MousePeek) && macros && key != 0) {
        MacroObject* step = FirstStep(macros->FindMacro(key, Keyboard::Current().Alt,
                                                        Keyboard::Current().Ctrl, Keyboard::Current().Shift));
        if (step && step->Code == MacroType::LookAtMouse) {
            scene_.Camera.MousePeek = false;
            scene_.Camera.ReversePeek = false;
        } else if (step && step->Code == MacroType::Walk) {
            // The flag and this macro's directions are cleared before the macro goes on from its
            // walk step, so the update finds them released.
            scene_.ArrowKeys[4] = false;
            const std::array<bool, 4> keys = WalkKeys(step->SubCode);
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i])
                    scene_.ArrowKeys[i] = false;
            }
            macros->CurrentStep = step;
            macros->TargetWaitDeadline = 0;
            macros->Update();
            // Another direction may still be held, by a second walk macro or an arrow key. The
            // flag then stays on, so that a later release is looked up too.
            if (scene_.ArrowKeys[0] || scene_.ArrowKeys[1] || scene_.ArrowKeys[2] || scene_.ArrowKeys[3])
                scene_.ArrowKeys[4] = true;
        }
    }
    // Done apart from the macros, so an arrow pressed on its own is released even when no macro
    // matches.
    if (const int index = ArrowIndex(key); index >= 0)
        scene_.ArrowKeys[std::size_t(index)] = false;
    if (key == KeyCodes::Tab && !profile.DisableTabBtn) {
        PlayerMobile* player = world_.Player.get();
        // Without the hold setting Tab switches war mode on release. With it, the release asks for
        // peace only if OnKeyDown recorded the press.
        if (!profile.HoldDownKeyTab) {
            if (player)
                GameActions::RequestWarMode(world_, !player->get_InWarMode());
        } else if (TabWarRequested) {
            NetClientExt::Send_ChangeWarMode(world_.Net(), false);
            TabWarRequested = false;
        }
    }
}
