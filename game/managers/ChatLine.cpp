// ChatLine: one line of a chat log, a plain value.
#include "game/managers/ChatLine.h"

#include "core/Utf.h"

namespace {

std::u16string_view KindName(ChatLineKind kind) {
    switch (kind) {
    case ChatLineKind::Message:
        return u"Message";
    case ChatLineKind::Emote:
        return u"Emote";
    case ChatLineKind::Private:
        return u"Private";
    case ChatLineKind::System:
        return u"System";
    }
    return u"";
}

} // namespace

std::u16string ChatLine::ToString() const {
    std::u16string text = u"ChatLine { Kind = ";
    const std::u16string_view name = KindName(Kind);
    // A value outside the enumeration prints as its number.
    text += name.empty() ? Utf::ToUtf16(std::to_string(static_cast<int>(Kind))) : std::u16string(name);
    text += u", Sender = ";
    text += Sender.value_or(u"");
    text += u", Text = ";
    text += Text;
    text += Own ? u", Own = True }" : u", Own = False }";
    return text;
}
