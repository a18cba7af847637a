// ServerSelectionGump: the shard list with each shard's ping and packet loss.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"

class LoginScene;
class ServerListEntry;

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class ServerSelectionGump : public Gump {
public:
    static constexpr std::int32_t ShardButtonBase = 99;
    static constexpr std::uint32_t PingEveryMs = 2000;

    // One row: the shard's name, ping and loss; a left click selects the shard.
    class ServerEntryGump : public Controls::Control {
    public:
        static std::shared_ptr<ServerEntryGump> Create(std::shared_ptr<ServerListEntry> entry,
                                                       std::int32_t pingX, std::int32_t lossX);

        void Update() override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        void OnMouseEnter(std::int32_t x, std::int32_t y) override;
        void OnMouseExit(std::int32_t x, std::int32_t y) override;

        // The ping column's text for a status and round trip.
        static std::u16string PingText(std::int32_t status, std::int32_t roundTrip);

        std::shared_ptr<ServerListEntry> Entry;
        std::uint16_t Index = 0;
        std::shared_ptr<Controls::Label> Name;
        std::shared_ptr<Controls::Label> Ping;
        std::shared_ptr<Controls::Label> Loss;
        std::uint32_t NextPing = 0;

    private:
        explicit ServerEntryGump(std::shared_ptr<ServerListEntry> entry) : Entry(std::move(entry)) {}
        void Build(std::int32_t pingX, std::int32_t lossX);
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<ServerSelectionGump> Create(::World& world, LoginScene& scene);

    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;

    std::vector<std::shared_ptr<ServerEntryGump>> Rows;

private:
    ServerSelectionGump(::World& world, LoginScene& scene);
    void Build();
    void SelectSaved();

    LoginScene& scene_;
};

} // namespace Game::UI::Gumps
