// GameWindowsLookup: the window calls over the registry.
#include "ui/GameWindowsLookup.h"

#include "game/AudioManager.h"
#include "ui/IWindowRegistry.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

GameWindowsLookup::GameWindowsLookup(RegistrySource registry, std::shared_ptr<AudioManager> audio)
    : registry_(std::move(registry)), audio_(std::move(audio)) {}

const char* GameWindowsLookup::KindName(Kind kind) {
    switch (kind) {
    case Kind::PaperDoll:
        return "PaperDollGump";
    case Kind::Options:
        return "OptionsGump";
    case Kind::Status:
        return "StatusGumpBase";
    case Kind::Journal:
        return "JournalGump";
    case Kind::Skills:
        return "VesmarSkillsGump";
    case Kind::MiniMap:
        return "MiniMapGump";
    case Kind::WorldMap:
        return "WorldMapGump";
    case Kind::Container:
        return "ContainerGump";
    case Kind::Macro:
        return "MacroGump";
    case Kind::SplitMenu:
        return "SplitMenuGump";
    case Kind::Question:
        return "QuestionGump";
    case Kind::PartyInvite:
        return "VesmarPartyInviteGump";
    }
    return "";
}

bool GameWindowsLookup::IsOpen(Kind kind, std::uint32_t serial) const {
    IWindowRegistry* registry = registry_ ? registry_() : nullptr;
    if (!registry)
        return false;
    const auto window = registry->Find(KindName(kind), serial);
    return window && !window->get_IsDisposed();
}

void GameWindowsLookup::Dispose(Kind kind, std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Close(KindName(kind), serial);
}

bool GameWindowsLookup::ShiftHeld() const {
    return Input::Keyboard::Shift;
}

void GameWindowsLookup::CancelPendingDoubleClick() {
    Mouse::CancelDoubleClick = true;
}

std::int32_t GameWindowsLookup::RegularMusic() const {
    return audio_ ? audio_->get_LastMusicIndex(0) : 0;
}

void GameWindowsLookup::PlayMusic(std::int32_t index, bool warMode) {
    if (audio_)
        audio_->PlayMusic(index, warMode);
}
