// LastCharacterInfo: the character last played by an account on a server.
#pragma once

#include <string>

struct LastCharacterInfo {
    std::string AccountName;
    std::string ServerName;
    std::string LastCharacterName;
};
