// ClientGameSceneHost: the game scene's health bars, name plate panel and inspector, over the
// game's health-bar windows.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "app/HealthBarWindows.h"
#include "game/Entity.h"
#include "game/GameObject.h"
#include "gumps/HealthBarGump.h"
#include "packets/PacketHandlers.h"

Point2 ClientGameSceneHost::HealthBarSize() {
    const HealthBarWindows* bars = context_.HealthBars();
    return bars ? bars->Size() : Point2{};
}

bool ClientGameSceneHost::HasHealthBar(std::uint32_t serial) {
    const HealthBarWindows* bars = context_.HealthBars();
    return bars && bars->Find(serial);
}

void ClientGameSceneHost::CloseHealthBar(std::uint32_t serial) {
    if (HealthBarWindows* bars = context_.HealthBars())
        bars->Close(serial);
}

void ClientGameSceneHost::CloseStatusWindow() {
    context_.Handlers().Windows().Close(WindowKind::Status, 0);
}

void ClientGameSceneHost::DragHealthBar(Entity& entity, std::int32_t x, std::int32_t y) {
    if (HealthBarWindows* bars = context_.HealthBars())
        bars->Drag(entity.world, entity, x, y);
}

std::vector<Platform::Rectangle> ClientGameSceneHost::HealthBarBounds() {
    const HealthBarWindows* bars = context_.HealthBars();
    return bars ? bars->Bounds() : std::vector<Platform::Rectangle>{};
}

void ClientGameSceneHost::AddHealthBar(Entity& entity, std::int32_t x, std::int32_t y, bool anchor) {
    if (HealthBarWindows* bars = context_.HealthBars())
        bars->AddSnapped(entity.world, entity, x, y, anchor);
}

void ClientGameSceneHost::SetAllNamesOpen(bool open) {
    World* world = context_.CurrentWorld();
    if (HealthBarWindows* bars = context_.HealthBars(); bars && world)
        bars->SetAllNamesOpen(*world, open);
}

void ClientGameSceneHost::SetNameOverheadHandlerVisible(bool visible) {
    if (HealthBarWindows* bars = context_.HealthBars())
        bars->SetPanelVisible(visible);
}

void ClientGameSceneHost::OpenInspector(GameObject& object) {
    if (HealthBarWindows* bars = context_.HealthBars())
        bars->OpenInspector(object.world, object);
}
