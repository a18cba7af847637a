// CommandManager: the client commands typed in the chat line.
#include "game/managers/CommandManager.h"

#include "config/CRVEnviroment.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "game/Entity.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "game/managers/TargetManager.h"

// The handlers capture `this` and look up the player and the callbacks when they run, so
// TutorialCommand may be filled after this call. Calling it again needs Clear first: otherwise
// Register logs an error for each name still present and keeps the old action.
void CommandManager::Initialize() {
    Register(u"info", [this](const auto&) {
        auto& targets = *world.TargetManager;
        // An open target request is cancelled before the new one is set. The "hue" command below
        // follows the same steps and differs only in the targeting kind.
        if (targets.IsTargeting)
            targets.CancelTarget();
        targets.SetTargeting(TargetingKind::ClientSide, PickCursorId, TargetFlags::Neutral);
    });
    Register(u"datetime", [this](const auto&) {
        if (world.Player == nullptr)
            return;
        const std::u16string now = Utf::ToUtf16(JournalManager::GeneralTime(Clock::WallTime()));
        GameActions::Print(world, Format::Composite(ResGeneral::get_CurrentDateTimeNowIs0(), now),
                           GameActions::NoticeHue, 0, 3, true);
    });
    Register(u"hue", [this](const auto&) {
        auto& targets = *world.TargetManager;
        if (targets.IsTargeting)
            targets.CancelTarget();
        targets.SetTargeting(TargetingKind::HueCommand, PickCursorId, TargetFlags::Neutral);
    });
    Register(u"tutorial", [this](const auto& words) {
        if (TutorialCommand)
            TutorialCommand(words);
    });
    Register(u"debug", [](const auto&) { CRVEnviroment::DebugMode = !CRVEnviroment::DebugMode; });
}

void CommandManager::Register(const std::u16string& name, Action action) {
    const std::u16string key = Unicode::ToLower(name);
    // Names are stored and looked up in lower case, so "Info" and "info" are one command. The
    // first registration wins; to replace an action, unregister its name first.
    if (commands_.contains(key)) {
        Log::Error("Attempted to register command: '" + Utf::ToUtf8(key) + "' twice.");
        return;
    }
    commands_.emplace(key, std::move(action));
}

void CommandManager::UnRegister(const std::u16string& name) {
    commands_.erase(Unicode::ToLower(name));
}

bool CommandManager::IsRegistered(const std::u16string& name) const {
    return commands_.contains(Unicode::ToLower(name));
}

void CommandManager::Execute(const std::u16string& name, const std::vector<std::u16string>& words) {
    const std::u16string key = Unicode::ToLower(name);
    const auto found = commands_.find(key);
    if (found == commands_.end()) {
        Log::Warn("Command: '" + Utf::ToUtf8(key) + "' not exists");
        return;
    }
    // A copy, so that a command may unregister itself while it runs.
    const Action action = found->second;
    action(words);
}

void CommandManager::OnHueTarget(Entity* entity) {
    if (entity == nullptr) {
        // The targeting state is not touched on this path; only the click time is cleared.
        if (ClearLastLeftClick)
            ClearLastLeftClick();
        return;
    }
    // Graphic and hue are copied before Target runs, so the printed line shows the values at the
    // moment of the pick and the entity is not read afterwards.
    const std::uint16_t graphic = entity->Graphic;
    const std::uint16_t hue = entity->Hue;
    world.TargetManager->Target(entity->Serial);
    if (ClearLastLeftClick)
        ClearLastLeftClick();
    GameActions::Print(world, Format::Composite(ResGeneral::get_ItemID0Hue1(), graphic, hue),
                       GameActions::NoticeHue, 0, 3, true);
}
