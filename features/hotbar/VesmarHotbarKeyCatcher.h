// VesmarHotbarKeyCatcher: an invisible 1 x 1 control that takes the keyboard and hands each key
// press to its callback (the hotbar menu's key page).
#pragma once

#include <cstdint>
#include <functional>

#include "ui/Control.h"

class VesmarHotbarKeyCatcher : public Game::UI::Controls::Control {
public:
    explicit VesmarHotbarKeyCatcher(std::function<void(std::int32_t code)> callback)
        : callback_(std::move(callback)) {
        Width = Height = 1;
        AcceptsKeyboard = true;
        AcceptsMouse = false;
    }

    void OnKeyDown(std::int32_t key, std::uint16_t) override {
        // A copy: the callback may dispose the menu that holds this control.
        const auto callback = callback_;
        if (callback)
            callback(key);
    }

private:
    std::function<void(std::int32_t)> callback_;
};
