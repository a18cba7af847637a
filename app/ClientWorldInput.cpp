// ClientWorldInput: the world's managers over the keyboard and the mouse of its game.
#include "app/ClientWorldInput.h"

#include "app/GameContext.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "game/managers/CommandManager.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

// Gives the aura manager a test for Ctrl and Shift held together, and the command manager a way to
// reset the last left click's time to 0. A world lacking either manager simply goes without that
// call.
void ClientWorldInput::Install(World& world, GameContext& context) {
    if (world.AuraManager)
        world.AuraManager->CtrlAndShiftHeld = [&context] {
            const Input::Keyboard& keys = context.KeyboardInput();
            return keys.Ctrl && keys.Shift;
        };
    if (world.CommandManager)
        world.CommandManager->ClearLastLeftClick = [&context] {
            context.MouseInput().LastLeftButtonClickTime = 0;
        };
}
