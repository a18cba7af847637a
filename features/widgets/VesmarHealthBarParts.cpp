// VesmarHealthBarParts: the product look of the health bars.
#include "features/widgets/VesmarHealthBarParts.h"

#include "features/pets/VesmarPets.h"
#include "features/widgets/VesmarMeter.h"
#include "features/widgets/VesmarPlate.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/VesmarVitals.h"

// Supplies the health bars with plates and meters in the product look, plus colours, pet lookup
// and name fitting. The bars hold these parts as plain controls and hand them back to the setters,
// which cast to the concrete type. A control of another type is left untouched, and its fraction
// reads as 0. The only state kept is the set of callbacks for the pets and the status window.
std::shared_ptr<Game::UI::Controls::Control> VesmarHealthBarParts::MakePlate(std::int32_t width,
                                                                             std::int32_t height) {
    return std::make_shared<VesmarPlate>(width, height);
}

void VesmarHealthBarParts::SetPlate(Control& plate, std::uint32_t colour, bool warMode) {
    if (auto* p = dynamic_cast<VesmarPlate*>(&plate)) {
        p->Colour = colour;
        p->Alert = warMode;
    }
}

std::shared_ptr<Game::UI::Controls::Control>
VesmarHealthBarParts::MakeMeter(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // The false turns the meter's own text off, so SetMeter changes just its fill and colour.
    return std::make_shared<VesmarMeter>(x, y, width, height, false);
}

void VesmarHealthBarParts::SetMeter(Control& meter, std::int32_t value, std::int32_t maximum,
                                    std::uint32_t colour) {
    // Set works out the fraction anew, so a value given through SetMeterFraction lasts only until
    // the next SetMeter.
    if (auto* m = dynamic_cast<VesmarMeter*>(&meter))
        m->Set(value, maximum, colour);
}

float VesmarHealthBarParts::MeterFraction(const Control& meter) const {
    const auto* m = dynamic_cast<const VesmarMeter*>(&meter);
    return m ? m->Fraction : 0.0f;
}

void VesmarHealthBarParts::SetMeterFraction(Control& meter, float fraction) {
    // The fraction is stored as given, without the clamp that Set applies, so callers must keep it
    // within 0..1.
    if (auto* m = dynamic_cast<VesmarMeter*>(&meter))
        m->Fraction = fraction;
}

void VesmarHealthBarParts::SetMeterInactive(Control& meter, bool inactive) {
    // The meter's own colour stays stored under the grey and shows again once the flag is cleared.
    if (auto* m = dynamic_cast<VesmarMeter*>(&meter))
        m->Greyed = inactive;
}

std::uint32_t VesmarHealthBarParts::NotorietyColour(std::uint8_t notoriety) const {
    return VesmarVitals::NotorietyColour(notoriety);
}

bool VesmarHealthBarParts::IsPet(std::uint32_t serial) const {
    // The pets are asked for on each call and the pointer is not kept. Both a missing callback and
    // one that returns null mean that nothing is a pet.
    const VesmarPets* pets = pets_ ? pets_() : nullptr;
    return pets && pets->Find(serial);
}

std::u16string VesmarHealthBarParts::Fit(const std::u16string& text, std::int32_t width) const {
    // The width is measured with the shop style, so the cut is right only for text drawn in that
    // style.
    return VesmarPets::Fit(
        text, width, [](std::u16string_view part) { return VesmarShopStyle::Width(part); }, u"...");
}
