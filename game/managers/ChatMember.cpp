// ChatMember: one member of the current chat channel, a plain value.
#include "game/managers/ChatMember.h"

#include "core/Utf.h"

std::u16string ChatMember::ToString() const {
    return u"ChatMember { Name = " + Name + u", Type = " + Utf::ToUtf16(std::to_string(Type)) + u" }";
}
