// ControlEvent: one event of a control: a list of callbacks called in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Game::UI::Controls {

class Control;

template <typename Args>
class ControlEvent {
public:
    // The sender is none for key events.
    using Handler = std::function<void(Control* sender, Args& args)>;
    // Names a subscription for Remove.
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        const Token token = ++lastToken_;
        if (handler)
            handlers_.emplace_back(token, std::move(handler));
        return token;
    }
    void Remove(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    bool IsEmpty() const { return handlers_.empty(); }

    // A callback may subscribe or unsubscribe while the event is raised: the callbacks subscribed
    // when it began are called.
    void Raise(Control* sender, Args& args) const {
        if (handlers_.empty())
            return;
        const std::vector<std::pair<Token, Handler>> handlers = handlers_;
        for (const auto& entry : handlers)
            entry.second(sender, args);
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

} // namespace Game::UI::Controls
