// LoginStep: the states of the login conversation, each shown by one window.
#pragma once

#include <cstdint>

enum class LoginStep : std::uint8_t {
    Main = 0,
    Connecting = 1,
    VerifyingAccount = 2,
    ServerSelection = 3,
    LoggingIntoShard = 4,
    CharacterSelection = 5,
    EnteringWorld = 6,
    CharacterCreation = 7,
    CreationSent = 8,
    PopUpMessage = 9,
};
