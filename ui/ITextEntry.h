// ITextEntry: a control holding text the player edits (text boxes), as a server window's reply
// reads it.
#pragma once

#include <string>

class ITextEntry {
public:
    virtual ~ITextEntry() = default;

    virtual std::u16string get_Text() const = 0;
};
