// VesmarCommsMeter, VesmarCommsDot and VesmarCommsPersonRow.
#include "features/comms/VesmarCommsVoiceParts.h"

#include <algorithm>
#include <cmath>

#include "features/comms/VesmarCommsKit.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarSlider.h"

using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarSlider;

// BuildVoice centres the caption and places the footnote with the same height of 10, so a change
// here has to be made there too.
VesmarCommsMeter::VesmarCommsMeter(std::int32_t width) {
    Width = width;
    Height = 10;
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

// Levels outside 0 to 1 are clamped, so the result stays between 0 and inner. With an inner width
// of 25, a level of 0.5 gives 12.5 and lights 12.
std::int32_t VesmarCommsMeter::Lit(std::int32_t inner, float level) {
    return std::int32_t(std::nearbyint(double(inner) * double(std::clamp(level, 0.0f, 1.0f))));
}

// Queues the drawing with copies of the sizes, the lit width and the depth, so the queued function
// does not touch the meter itself. A disposed meter queues nothing.
bool VesmarCommsMeter::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height;
    const std::int32_t inner = w - 2;
    const std::int32_t lit = Lit(inner, Level);
    // Cut down to whole pixels. An inner width of 196 gives 166, so 180 lit pixels are drawn as
    // 166 gold ones and 14 red ones after them.
    const std::int32_t knee = std::int32_t(double(inner) * 0.85);
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0x07111A), x, y, w, h, 1.0f, d);
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 1, y + 1, std::min(knee, lit), h - 2, 1.0f, d);
        if (lit > knee)
            VesmarPanel::Fill(batcher, VesmarPalette::DangerOutline, x + 1 + knee, y + 1, lit - knee, h - 2,
                              1.0f, d);
        // Drawn last, so that the outline lies over the edge of the dark background; the fills
        // start 1 further in.
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x, y, w, h, 0.749f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// In a row 28 high, a height of 18 leaves 5 above and below, which is the Y that Create gives the
// dot.
VesmarCommsDot::VesmarCommsDot() {
    Width = 18;
    Height = 18;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

bool VesmarCommsDot::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // Copied when the drawing is queued; a later change of Speaking shows at the next queueing.
    const bool lit = Speaking;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarSpeakerIcon::Draw(batcher, x, y, 2, lit, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

VesmarCommsPersonRow::VesmarCommsPersonRow() {
    Height = RowHeight;
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

// Places the controls from right to left: the slider at the right edge, the mute switch before it,
// the name in what is left. The order matters, since each X needs the one before. With the switch
// at 126 the name may take 84, from 34 to 118, which leaves a gap of 8. The voice state must not
// be null.
std::shared_ptr<VesmarCommsPersonRow> VesmarCommsPersonRow::Create(const std::shared_ptr<VesmarVoice>& voice,
                                                                   const VesmarVoice::Nearby& person,
                                                                   std::int32_t width,
                                                                   const std::u16string& muteCaption) {
    auto row = std::make_shared<VesmarCommsPersonRow>();
    row->Width = width;
    row->Identity = person.Identity;
    const VesmarVoiceRules::Person settings = voice->Person(person.Identity);
    row->Dot = std::make_shared<VesmarCommsDot>();
    row->Dot->X = 8;
    row->Dot->Y = 5;
    // Only the first value; RefreshVoice updates the dot afterwards while the row exists.
    row->Dot->Speaking = person.Speaking;
    row->Add(row->Dot);
    row->Mute = std::make_shared<VesmarCheckbox>(muteCaption, VesmarCommsKit::Plain);
    row->Mute->set_IsChecked(settings.Muted);
    row->Volume = std::make_shared<VesmarSlider>(72, 0, 100, settings.Volume, VesmarCommsKit::Plain);
    row->Volume->X = width - row->Volume->Width;
    row->Volume->Y = (RowHeight - row->Volume->Height) / 2;
    row->Mute->X = row->Volume->X - row->Mute->Width - 8;
    row->Mute->Y = (RowHeight - row->Mute->Height) / 2;
    row->Add(row->Mute);
    row->Add(row->Volume);
    row->Name =
        VesmarShopStyle::Text(VesmarShopStyle::Fit(person.Name, row->Mute->X - 42), VesmarCommsKit::Plain);
    row->Name->AcceptsMouse = false;
    row->Name->X = 34;
    row->Name->Y = (RowHeight - row->Name->Height) / 2;
    row->Add(row->Name);
    // The handlers hold weak references: a strong one to its own control would keep that control
    // alive for good, and one to the voice state would prolong its life. The identity is copied
    // because person is only a reference to the caller's entry.
    const std::weak_ptr<VesmarVoice> state = voice;
    const std::string identity = person.Identity;
    const std::weak_ptr<VesmarCheckbox> mute = row->Mute;
    row->Mute->add_ValueChanged([state, identity, mute](auto*, std::monostate&) {
        const auto box = mute.lock();
        if (const auto owner = state.lock(); owner && box)
            owner->SetMuted(identity, box->get_IsChecked());
    });
    const std::weak_ptr<VesmarSlider> slider = row->Volume;
    row->Volume->add_ValueChanged([state, identity, slider](auto*, std::monostate&) {
        const auto bar = slider.lock();
        if (const auto owner = state.lock(); owner && bar)
            owner->SetPersonVolume(identity, bar->get_Value());
    });
    return row;
}
