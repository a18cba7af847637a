// GameContext: one game controller's connection, handler table, packet log and packet services.
#include "app/GameContext.h"

#include <algorithm>
#include <vector>

#include "app/GameController.h"
#include "assistant/AssistantJournal.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "login/LoginUpdateReceiver.h"
#include "network/NetClient.h"
#include "packets/IObjectPacketServices.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "scenes/GameScene.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyWorld.h"
#include "ui/IInput.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

namespace {

// The live contexts in the order they were made; the last is the current one. Pointers only: the
// state is the contexts'.
std::vector<GameContext*>& Live() {
    // Built on the first call and kept for the run, so a context made early in start-up still
    // finds the list ready.
    static std::vector<GameContext*> live;
    return live;
}

} // namespace

// Each reference binds either to the caller's object or to the one the context has just made.
// ownConnection_ and ownLogger_ are therefore declared before connection_ and logger_, as members
// initialise in declaration order. The handler table is made last, over the logger already chosen.
GameContext::GameContext(NetClient* connection, PacketLogger* logger, std::shared_ptr<Settings> settings)
    : ownConnection_(connection ? nullptr : std::make_unique<NetClient>()),
      ownLogger_(logger ? nullptr : std::make_unique<PacketLogger>()),
      connection_(connection ? *connection : *ownConnection_), logger_(logger ? *logger : *ownLogger_),
      settings_(settings            ? std::move(settings)
                : Settings::Current ? Settings::Current
                                    : std::make_shared<Settings>()),
      sky_(std::make_unique<VesmarSky>()), journalMemory_(std::make_unique<AssistantJournal>()),
      handlers_(std::make_unique<PacketHandlers>(nullptr, &logger_)) {
    // The sky reads each frame's world: its weather, light and the player's death, and thunders through it.
    sky_->SetWorldSource(std::make_shared<VesmarSkyWorld>());
    // From here Current() returns this context, and Install points the three global views at its
    // parts. An older context stays in the list, waiting to take over.
    Live().push_back(this);
    Install();
}

GameContext::~GameContext() {
    std::vector<GameContext*>& live = Live();
    // Contexts may go in any order, so the entry is removed wherever it stands. With A, B and C
    // made in turn, destroying C makes B current, while destroying B leaves C current.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) {
        PacketHandlers::set_Current(nullptr);
        NetClient::set_Current(nullptr);
        PacketLogger::set_Current(nullptr);
    } else {
        // When the context that goes was not the last, this sets the same pointers again and
        // changes nothing.
        live.back()->Install();
    }
    // The table goes before the services it reaches.
    handlers_.reset();
}

GameContext* GameContext::Current() {
    const std::vector<GameContext*>& live = Live();
    // The pointer is borrowed and holds good until that context is destroyed.
    return live.empty() ? nullptr : live.back();
}

void GameContext::Install() {
    PacketHandlers::set_Current(handlers_.get());
    NetClient::set_Current(&connection_);
    PacketLogger::set_Current(&logger_);
}

World* GameContext::CurrentWorld() const {
    // A source that is set decides alone: when it returns null the answer is null, with no
    // fallback to the controller.
    if (worldSource_)
        return worldSource_();
    return controller_ ? controller_->Container().World.get() : nullptr;
}

EOFileManager* GameContext::Files() const {
    return controller_ ? controller_->Container().FileManager.get() : nullptr;
}

Scene* GameContext::CurrentScene() const {
    return controller_ ? controller_->CurrentScene() : nullptr;
}

GameScene* GameContext::CurrentGameScene() const {
    Scene* scene = CurrentScene();
    // IsGameScene is what makes the unchecked cast valid. Any other scene, or none, gives null.
    return scene && scene->IsGameScene() ? static_cast<GameScene*>(scene) : nullptr;
}

Mouse& GameContext::MouseInput() const {
    // The lock keeps the input side alive for this call. The returned reference relies on its
    // other owner, the wiring, to outlast its use.
    const std::shared_ptr<IInput> input = input_.lock();
    return input ? input->get_MouseInput() : Mouse::Process();
}

Input::Keyboard& GameContext::KeyboardInput() const {
    const std::shared_ptr<IInput> input = input_.lock();
    return input ? input->get_KeyboardInput() : Input::Keyboard::Process();
}

IGameWindows& GameContext::GameWindows() const {
    return gameWindows_ ? *gameWindows_ : GameActions::Windows();
}

ItemHold& GameContext::Hold() const {
    return GameWindows().get_ItemHold();
}

void GameContext::set_SessionServices(std::unique_ptr<ISessionPacketServices> services) {
    // The table gets the new pointer before the move destroys the previous services, so it never
    // points at a freed object. The object services below keep the same order.
    handlers_->set_SessionServices(services.get());
    session_ = std::move(services);
}

void GameContext::set_ObjectServices(std::unique_ptr<IObjectPacketServices> services) {
    handlers_->set_ObjectServices(services.get());
    objects_ = std::move(services);
}

void GameContext::set_Updates(std::unique_ptr<LoginUpdateReceiver> updates) {
    updates_ = std::move(updates);
}
