// ClientServerKit: the shard's restyled server windows, its ask window, its view range and its
// restart notice as the running program wires them: the builder's kit, the macros' range hooks
// and the windows the restart notice opens in.
#pragma once

#include <functional>
#include <memory>

#include "packets/IServerGumpKit.h"

class ClientProductPacketServices;
class ClilocLoader;
class GameContext;
class UIManager;
class VesmarServerKit;
struct VesmarFeatures;
struct WiringKit;

// The production kit of the server window builder: the shard's prompt becomes the ask window,
// the layout's frames, buttons, check boxes and pictures the restyled controls.
class ClientServerGumpKit : public IServerGumpKit {
public:
    ClientServerGumpKit(std::shared_ptr<VesmarServerKit> kit, std::function<UIManager*()> windows,
                        std::function<const ClilocLoader*()> clilocs);

    std::shared_ptr<Game::UI::Gumps::Gump> OpenAsk(World& world, std::uint32_t sender, std::uint32_t gumpId,
                                                   const std::u16string& layout,
                                                   const std::vector<std::u16string>& texts) override;
    std::shared_ptr<Control> CreateButton(const Words& words) override;
    std::shared_ptr<Control> CreateCheckbox(const Words& words,
                                            const std::vector<std::u16string>& texts) override;
    std::shared_ptr<Control> CreatePic(const Words& words) override;
    std::shared_ptr<Control> CreateResizePic(const Words& words) override;
    void LinkCards(Game::UI::Gumps::Gump& window) override;

private:
    std::shared_ptr<VesmarServerKit> kit_;
    std::function<UIManager*()> windows_;
    std::function<const ClilocLoader*()> clilocs_;
};

class ClientServerKit {
public:
    // The run's kit (read from the current profile) on the context's server window builder; the
    // macros' manual range through the features' view range; the restart notice over the windows.
    static void Install(const WiringKit& kit);
};
