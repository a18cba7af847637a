// VesmarHouse: the house state and its button's throttle.
#include "features/house/VesmarHouse.h"

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"

// Keeps the reported house and decides when its button may be pressed again. Enter and Clear raise
// the version only on a real change, so repeated reports cause no rebuild; Press works on its own
// and leaves the version alone.
void VesmarHouse::Enter(std::uint32_t serial, std::uint8_t role, std::u16string_view name) {
    if (inside_ && serial_ == serial && role_ == role && name_ == name)
        return;
    if (!inside_ || serial_ != serial)
        pressed_ = false;
    inside_ = true;
    serial_ = serial;
    role_ = role;
    name_ = name;
    ++version_;
}

void VesmarHouse::Clear() {
    pressed_ = false;
    if (!inside_)
        return;
    inside_ = false;
    serial_ = 0;
    role_ = 0;
    name_.clear();
    ++version_;
}

bool VesmarHouse::Press(std::uint32_t now) {
    // Refused outside a house. After a press at 5000, one at 5999 is refused and one at 6000
    // passes; the unsigned difference also holds when the clock wraps.
    if (!inside_ || (pressed_ && now - pressedAt_ < PressGapMs))
        return false;
    pressed_ = true;
    pressedAt_ = now;
    return true;
}

std::u16string VesmarHouse::get_Tooltip() const {
    std::u16string text(StringHelper::TrimWhiteSpace(name_));
    if (text.empty())
        text = Vesmar::Text(u"House", u"Casa");
    // An unknown role gives an empty text, so no empty brackets appear.
    const std::u16string role = RoleText(role_);
    if (!role.empty())
        text += u" (" + role + u")";
    return text;
}

std::u16string VesmarHouse::RoleText(std::uint8_t role) {
    switch (role) {
    case 1:
        return Vesmar::Text(u"Owner", u"Dono");
    case 2:
        return Vesmar::Text(u"Co-owner", u"Co-dono");
    case 3:
        return Vesmar::Text(u"Friend", u"Amigo");
    default:
        return {};
    }
}
