// ClientContainerPlacement: the placing of new windows over the running client's window manager.
#include "app/ClientContainerPlacement.h"

#include "app/GameContext.h"
#include "gumps/ContainerGump.h"
#include "scenes/GameScene.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

// Answers where and how large new windows may open by reading the live client at each question;
// nothing is cached between calls. The window manager is held weakly and locked per call, so a
// placement object that outlives it falls back to "none", a scale of 1 or a value-initialised
// size. The context is a plain reference and must outlive this object.
ClientContainerPlacement::ClientContainerPlacement(GameContext& context, std::weak_ptr<UIManager> windows)
    : context_(context), windows_(std::move(windows)) {}

std::optional<IContainerPlacement::Point> ClientContainerPlacement::SavedPosition(std::uint32_t serial) const {
    const std::shared_ptr<UIManager> manager = windows_.lock();
    if (!manager)
        return std::nullopt;
    const auto it = manager->SavedPositions.find(serial);
    if (it == manager->SavedPositions.end())
        return std::nullopt;
    return Point{it->second.x, it->second.y};
}

std::optional<IContainerPlacement::Size> ClientContainerPlacement::GumpSize(std::uint16_t graphic) const {
    const InterfaceArt::Sprite art = InterfaceArt::Gump(graphic);
    // Art without a texture gives none instead of its rectangle, so a caller can tell missing art
    // from a real size.
    if (!art.Texture)
        return std::nullopt;
    return Size{art.Source.width, art.Source.height};
}

float ClientContainerPlacement::ContainerScale() const {
    const std::shared_ptr<UIManager> manager = windows_.lock();
    return manager ? manager->ContainerScale : 1.0f;
}

IContainerPlacement::Size ClientContainerPlacement::ClientSize() const {
    const std::shared_ptr<UIManager> manager = windows_.lock();
    if (!manager)
        return {};
    const Platform::Rectangle client = manager->get_ClientBounds();
    return {client.width, client.height};
}

IContainerPlacement::Point ClientContainerPlacement::WorldViewOrigin() const {
    const GameScene* scene = context_.CurrentGameScene();
    // The camera is read only from a loaded scene; before that the origin is a value-initialised
    // point.
    if (!scene || !scene->IsLoaded())
        return {};
    return {scene->Camera.Bounds.x, scene->Camera.Bounds.y};
}

std::optional<IContainerPlacement::Point> ClientContainerPlacement::ContainerWindowPosition(std::uint32_t serial) const {
    const std::shared_ptr<UIManager> manager = windows_.lock();
    const auto window = manager ? manager->GetGump<Game::UI::Gumps::ContainerGump>(serial) : nullptr;
    // A disposed window can still be found by its serial, so it is ruled out here and counts as
    // not open.
    if (!window || window->get_IsDisposed())
        return std::nullopt;
    const Platform::Point own = window->get_OwnPlace();
    return Point{own.x, own.y};
}
