// RecordedThing's text form.
#include "assistant/macros/IRecorderGame.h"

#include "base/text/InvariantNumber.h"

// Builds a one-line description of a recorded object, listing its fields in declaration order,
// with numbers in invariant form and the flag as True or False.
std::u16string RecordedThing::ToString() const {
    return u"RecordedThing { Graphic = " + InvariantNumber::ToString(Graphic) + u", Hue = " +
           InvariantNumber::ToString(Hue) + u", Name = " + Name + u", IsItem = " + (IsItem ? u"True" : u"False") +
           u", Amount = " + InvariantNumber::ToString(Amount) + u" }";
}
