// GameServices: the subsystems around the game controller, one interface each; every slot starts
// with its subsystem's null implementation until the production wiring fills it.
#pragma once

#include <memory>

#include "assistant/IPlugins.h"
#include "features/IVoice.h"
#include "game/IAudio.h"
#include "game/IGameActions.h"
#include "login/IScenes.h"
#include "login/IUpdates.h"
#include "network/INetwork.h"
#include "packets/IPacketHandlers.h"
#include "render/IRenderer.h"
#include "snapshot/ISnapshot.h"
#include "ui/ICursor.h"
#include "ui/IInput.h"
#include "ui/IWindows.h"

class GameContext;

struct GameServices {
    // Every slot with its null implementation.
    GameServices();

    // What the production wiring reaches the game through; the controller adopts it, or makes one of
    // its own when the table comes without. First, so that it outlives the slots that hold it.
    std::shared_ptr<GameContext> context;

    std::shared_ptr<IInput> input;
    std::shared_ptr<INetwork> network;
    std::shared_ptr<IPacketHandlers> packets;
    std::shared_ptr<IPlugins> plugins;
    std::shared_ptr<IWindows> windows;
    std::shared_ptr<ICursor> cursor;
    std::shared_ptr<IAudio> audio;
    std::shared_ptr<IGameActions> actions;
    std::shared_ptr<IRenderer> renderer;
    std::shared_ptr<ISnapshot> snapshot;
    std::shared_ptr<IScenes> scenes;
    std::shared_ptr<IUpdates> updates;
    std::shared_ptr<IVoice> voice;

    // An emptied slot gets its null implementation back, so that no caller meets a null pointer.
    void FillEmptySlots();
};
