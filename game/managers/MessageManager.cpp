// MessageManager: the prompt-change notification.
#include "game/managers/MessageManager.h"

#include <algorithm>

int MessageManager::add_ServerPromptChanged(PromptChangedHandler handler) {
    auto next = std::make_shared<std::vector<Subscriber>>(*promptChanged_);
    const int token = nextToken_++;
    next->push_back({token, std::move(handler)});
    promptChanged_ = std::move(next);
    return token;
}

void MessageManager::remove_ServerPromptChanged(int token) {
    auto next = std::make_shared<std::vector<Subscriber>>(*promptChanged_);
    std::erase_if(*next, [token](const Subscriber& s) { return s.token == token; });
    promptChanged_ = std::move(next);
}

void MessageManager::RaiseServerPromptChanged() {
    const auto subscribers = promptChanged_;
    for (const Subscriber& s : *subscribers)
        if (s.handler)
            s.handler();
}
