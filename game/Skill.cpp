// Skill: its text.
#include "game/Skill.h"

#include "base/text/Format.h"
#include "base/text/ResGeneral.h"

// Passes the pattern Value divided by ten: 755 becomes 75.5.
std::u16string Skill::ToString() const {
    return Format::Composite(ResGeneral::get_Name0Val1(), Name, double(Value) / 10.0);
}
