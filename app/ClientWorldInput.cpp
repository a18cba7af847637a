// ClientWorldInput: the world's managers over the keyboard and the mouse.
#include "app/ClientWorldInput.h"

#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "game/managers/CommandManager.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

void ClientWorldInput::Install(World& world) {
    if (world.AuraManager)
        world.AuraManager->CtrlAndShiftHeld = [] { return Input::Keyboard::Ctrl && Input::Keyboard::Shift; };
    if (world.CommandManager)
        world.CommandManager->ClearLastLeftClick = [] { Mouse::LastLeftButtonClickTime = 0; };
}
