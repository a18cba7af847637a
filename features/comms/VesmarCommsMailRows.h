// VesmarCommsMessageRow and VesmarCommsOnlineRow: a mail message of the Messages tab (collapsed to
// one line, or expanded with Reply and Delete) and a player of the Online tab with its extras.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/channel/VesmarMessagesPacket.h"
#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
}

class VesmarCommsMessageRow : public Game::UI::Controls::Control {
public:
    enum : std::int32_t { ReplyButton = 1, DeleteButton = 2 };

    static std::shared_ptr<VesmarCommsMessageRow> Create(const VesmarMessagesPacket::Message& message,
                                                         std::int32_t width, bool expanded);
    VesmarCommsMessageRow();

    // "dd/MM/yyyy HH:mm" in Portuguese, else "yyyy-MM-dd HH:mm", in the local time zone.
    static std::u16string LocalDate(std::uint32_t unixSeconds, bool portuguese);

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnButtonClick(std::int32_t buttonId) override;

    bool IsNew = false;
    std::shared_ptr<Game::UI::Controls::Label> Sender, Date, NewMark, Body;
    std::function<void()> Toggle, Reply, Delete;
};

class VesmarCommsOnlineRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 30;
    enum : std::int32_t { MessageButton = 1 };

    static std::shared_ptr<VesmarCommsOnlineRow> Create(const VesmarMessagesPacket::OnlinePlayer& player,
                                                        std::uint16_t nameHue, std::int32_t width);
    VesmarCommsOnlineRow();

    // Places the extra at x when it ends within the limit and gives the next x; else drops it.
    std::int32_t AddExtra(const std::u16string& text, std::uint16_t hue, bool dim, std::int32_t x,
                          std::int32_t limit);

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<Game::UI::Controls::Label> Name, Off;
    std::vector<std::shared_ptr<Game::UI::Controls::Label>> Extras;
    bool HasMessageButton = false;
    std::function<void()> Message;
};
