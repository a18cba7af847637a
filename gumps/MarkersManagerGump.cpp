// MarkersManagerGump: the world map's markers by marker file, with their rows and the search box.
#include "gumps/MarkersManagerGump.h"

#include <exception>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/ConfigurationResolver.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "gumps/UserMarkersGump.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Button.h"
#include "ui/controls/GreyLine.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

namespace {

using namespace Game::UI::Controls;

// Tabs share this group so that selecting one deselects the others.
constexpr std::int32_t TabGroup = 10;
constexpr std::int32_t ActivateAction = 1;

std::shared_ptr<Label> Text(const std::u16string& text, std::int32_t maxWidth, std::uint8_t font = 0xFF,
                            FontStyle style = FontStyle::None) {
    return std::make_shared<Label>(text, true, 0xFFFF, maxWidth, font, style);
}

// Places a control and hands the same one back, keeping its concrete type, so it can be built,
// placed and added in one expression.
template <typename T>
std::shared_ptr<T> At(std::shared_ptr<T> control, std::int32_t x, std::int32_t y) {
    control->X = x;
    control->Y = y;
    return control;
}

// The second art serves both as the pressed and as the hover picture. Activate delivers the click
// to an OnButtonClick with this id.
std::shared_ptr<Button> ArtButton(std::int32_t id, std::uint16_t normal, std::uint16_t pressed) {
    auto button = std::make_shared<Button>(id, normal, pressed, pressed);
    button->ButtonAction = Button::Activate;
    return button;
}

} // namespace

// ---- The window ----

MarkersManagerGump::MarkersManagerGump(::World& world, WorldMapGump::MarkerTables& tables)
    : Gump(world), Tables(tables), UserMarkersFile(tables.UserMarkersFile) {
    CanMove = true;
    AcceptsMouse = true;
}

// The constructor is private, hence the plain new. Build follows only when a shared_ptr owns the
// window, because it adds child controls.
std::shared_ptr<MarkersManagerGump> MarkersManagerGump::Create(::World& world, WorldMapGump::MarkerTables& tables) {
    std::shared_ptr<MarkersManagerGump> window(new MarkersManagerGump(world, tables));
    window->Build();
    return window;
}

void MarkersManagerGump::Build() {
    X = 50;
    Y = 50;
    // The right and bottom border lines lie at 620 and 500, one pixel beyond the background, so
    // the window is one larger each way.
    Width = WindowWidth + 1;
    Height = WindowHeight + 1;
    std::vector<WMapMarkerFile>& files = *Tables.MarkerFiles;
    // The tabs share the width evenly: four files give 155 each, three give 206 with 2 pixels left
    // over. The fixed 50 avoids dividing by zero when there are no files.
    const std::int32_t tabWidth = files.empty() ? 50 : WindowWidth / static_cast<std::int32_t>(files.size());

    auto background = At(std::make_shared<AlphaBlendControl>(0.95f), 1, 1);
    background->Hue = 999;
    background->Width = WindowWidth;
    background->Height = WindowHeight;
    background->CanMove = true;
    Add(background);
    Add(std::make_shared<GreyLine>(0, 0, WindowWidth, 1));
    Add(std::make_shared<GreyLine>(0, WindowHeight, WindowWidth + 1, 1));
    Add(std::make_shared<GreyLine>(0, 0, 1, WindowHeight));
    Add(std::make_shared<GreyLine>(WindowWidth, 0, 1, WindowHeight));

    const std::pair<std::u16string, std::int32_t> titles[] = {
        {ResGumps::get_MarkerIcon(), 5},   {ResGumps::get_MarkerName(), 50}, {ResGumps::get_MarkerX(), 315},
        {ResGumps::get_MarkerY(), 380},    {ResGumps::get_MarkerColor(), 420}, {ResGumps::get_Edit(), 475},
        {ResGumps::get_Remove(), 505},     {ResGumps::get_MarkerGoTo(), 550}};
    for (const auto& [text, x] : titles)
        Add(At(Text(text, 0, 0xFF, FontStyle(8)), x, 10));
    Add(std::make_shared<GreyLine>(0, 30, WindowWidth, 1));

    Search = std::make_shared<SearchTextBoxControl>(160, 40);
    Search->Build();
    Add(Search);

    // SelectedTab starts at 0 and the search text is empty, so the first list shows all of the
    // first file.
    DrawArea(SelectedEditable());

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::int32_t x = tabWidth * static_cast<std::int32_t>(i);
        auto tab = std::make_shared<NiceButton>(x, 460, tabWidth, 40, ActivateAction, files[i].Name, TabGroup,
                                                TEXT_ALIGN_TYPE::Center, 0xFFFF, true, 0xFF);
        // The file's index arrives in OnButtonClick as the button id, which is how a tab press
        // selects its file.
        tab->Parameter = static_cast<std::int32_t>(i);
        tab->SetTooltip(files[i].Name);
        Add(tab);
        // Matches the initial SelectedTab, so the highlighted tab and the shown list agree from
        // the start.
        if (i == 0)
            tab->set_IsSelected(true);
        Add(std::make_shared<GreyLine>(x, 460, 1, 40));
    }
    Add(std::make_shared<GreyLine>(0, 460, WindowWidth, 1));
}

// A selection beyond the file list counts as not editable, which keeps the edit and remove buttons
// off the rows.
bool MarkersManagerGump::SelectedEditable() const {
    const std::vector<WMapMarkerFile>& files = *Tables.MarkerFiles;
    return SelectedTab >= 0 && static_cast<std::size_t>(SelectedTab) < files.size() &&
           files[static_cast<std::size_t>(SelectedTab)].Editable;
}

std::vector<WMapMarker>* MarkersManagerGump::Shown() const {
    std::vector<WMapMarkerFile>& files = *Tables.MarkerFiles;
    if (SelectedTab < 0 || static_cast<std::size_t>(SelectedTab) >= files.size())
        return nullptr;
    // Points into the live file table, so erasing through it changes the table itself and not a
    // copy.
    return &files[static_cast<std::size_t>(SelectedTab)].Markers;
}

void MarkersManagerGump::DrawArea(bool editable) {
    Area = ScrollArea::Create(10, 80, 600, 370, true);
    // The area is added even when there is no list to show, so Rebuild has one to dispose of next
    // time.
    Add(Area);
    std::vector<WMapMarker>* shown = Shown();
    if (!shown)
        return;
    const std::u16string search = Unicode::ToLower(SearchText);
    // Counts only the rows shown, whereas i stays the index in the full list. If a search matches
    // markers 2 and 7, their rows lie at 0 and 25 but still carry 2 and 7, so removing one hits
    // the right marker.
    std::int32_t row = 0;
    for (std::size_t i = 0; i < shown->size(); ++i) {
        const WMapMarker& marker = (*shown)[i];
        // Matches any part of the name, ignoring case; an empty search lets every marker through.
        if (!search.empty() && Unicode::ToLower(marker.Name).find(search) == std::u16string::npos)
            continue;
        auto control =
            std::make_shared<MakerManagerControl>(*this, marker, row * 25, static_cast<std::int32_t>(i), editable);
        control->RemoveMarkerEvent.Add([this](Control*, std::int32_t& index) { MarkerRemoveEventHandler(index); });
        control->EditMarkerEvent.Add([this](Control*, std::monostate&) { MarkerEditEventHandler(); });
        Area->Add(control);
        // Fills the row after it has joined the area. Its constructor cannot do this, since adding
        // children needs the row to be in shared ownership.
        control->DrawData();
        ++row;
    }
}

// Makes all rows anew, which also renews their indexes. After marker 3 is removed the old marker 4
// becomes 3, and a kept row would point one too far.
void MarkersManagerGump::Rebuild() {
    if (Area)
        Area->Dispose();
    DrawArea(SelectedEditable());
}

// Search and Clear are tested first, and any other id is taken as a file index. Row buttons use
// ids 0 to 2 as well, but the row handles those itself, so they do not switch tabs.
void MarkersManagerGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == SearchButton) {
        const std::u16string text = Search->TextBox->get_Text();
        // Searching for the same text again would give the same rows, so the rebuild is skipped.
        if (text == SearchText)
            return;
        SearchText = text;
    } else if (buttonId == ClearButton) {
        Search->TextBox->set_Text(u"");
        SearchText.clear();
    } else {
        std::vector<WMapMarkerFile>& files = *Tables.MarkerFiles;
        // The file list can change while the window is open, so a tab's index is checked against
        // its present size.
        if (buttonId < 0 || static_cast<std::size_t>(buttonId) >= files.size())
            return;
        SelectedTab = buttonId;
    }
    Rebuild();
}

// Enter in the search box acts as the search button. The arguments are ignored because the click
// handler reads the box itself.
void MarkersManagerGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    OnButtonClick(SearchButton);
}

// Takes an index in the full list, not a row position. The marker leaves the shared table at once,
// while the file is written only when the window closes.
void MarkersManagerGump::MarkerRemoveEventHandler(std::int32_t index) {
    std::vector<WMapMarker>* shown = Shown();
    if (!shown || index < 0 || static_cast<std::size_t>(index) >= shown->size())
        return;
    shown->erase(shown->begin() + index);
    Rebuild();
    Changed = true;
}

// The row has already refreshed its own labels by now, so only the need to save is recorded and no
// rebuild is made.
void MarkersManagerGump::MarkerEditEventHandler() {
    Changed = true;
}

// A marker at 1200, 850 on facet 0 with name Bank, icon BANK and colour red gives
// "1200,850,0,Bank,BANK,red,4" if cleaning alters none of them. No markers give an empty text.
std::string MarkersManagerGump::UserMarkersText(const std::vector<WMapMarker>& markers) {
    std::string text;
    for (const WMapMarker& marker : markers) {
        text += std::to_string(marker.X) + "," + std::to_string(marker.Y) + "," + std::to_string(marker.FacetIndex) +
                "," + Utf::ToUtf8(WorldMapGump::CleanMarkerName(marker.Name)) + "," +
                Utf::ToUtf8(WorldMapGump::CleanMarkerName(marker.IconKey)) + "," +
                Utf::ToUtf8(WorldMapGump::CleanMarkerName(marker.ColorText)) + ",4\n";
    }
    return text;
}

bool MarkersManagerGump::WriteUserMarkers(const std::filesystem::path& file, const std::vector<WMapMarker>& markers) {
    try {
        ConfigurationResolver::WriteFile(file, UserMarkersText(markers), false);
        return true;
    } catch (const std::exception& error) {
        // The error ends here, so closing the window carries on with the reload and the base
        // disposal.
        Log::Error(std::string("Markers: could not write the user markers: ") + error.what());
        return false;
    }
}

void MarkersManagerGump::Dispose() {
    if (get_IsDisposed())
        return;
    if (Changed) {
        // Cleared before the work starts, so the save cannot run twice for the same changes.
        Changed = false;
        for (const WMapMarkerFile& file : *Tables.MarkerFiles)
            if (file.Editable) {
                // Only the first editable file is written, since there is a single user markers
                // path.
                WriteUserMarkers(UserMarkersFile, file.Markers);
                break;
            }
        // Must follow the write, because it reads the user markers back from the file.
        WorldMapGump::ReloadUserMarkers(Tables);
    }
    Gump::Dispose();
}

// ---- The rows ----

MarkersManagerGump::DrawTexture::DrawTexture(std::shared_ptr<Platform::Texture2D> texture)
    : Texture(std::move(texture)) {
    Width = 15;
    Height = 15;
}

bool MarkersManagerGump::DrawTexture::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                       float& depth) {
    // The command holds its own shared reference, so the texture object lives until it is drawn
    // even if the row is gone by then. It may still have been disposed of, hence the check inside.
    const std::shared_ptr<Platform::Texture2D> texture = Texture;
    const float d = depth;
    lists.AddGumpNoAtlas([texture, x, y, d](EldmoorBatcher2D& batcher) {
        if (texture && !texture->IsDisposed())
            batcher.Draw(*texture, Platform::Rectangle{x, y + 7, 15, 15}, {0, 0, 1}, d);
        return true;
    });
    return true;
}

// The marker is held by value, so the row keeps its own copy apart from the shared list. The
// height of 25 equals the spacing DrawArea uses between rows.
MarkersManagerGump::MakerManagerControl::MakerManagerControl(MarkersManagerGump& window, WMapMarker marker,
                                                             std::int32_t y, std::int32_t markerIndex, bool editable)
    : Window(window), Marker(std::move(marker)), RowY(y), MarkerIndex(markerIndex), Editable(editable) {
    CanMove = true;
    AcceptsMouse = true;
    Width = 600;
    Height = 25;
}

// The row does not set its own Y; every child is shifted by RowY instead. A marker without a
// texture gets no icon, and its texts keep their columns.
void MarkersManagerGump::MakerManagerControl::DrawData() {
    if (Marker.IconTexture) {
        // DrawTexture paints 7 below its own top, so the 5 taken off here leaves the icon 2 below
        // the row's start: for a row at 50 the control is at 45 and the picture at 52.
        Icon = At(std::make_shared<DrawTexture>(Marker.IconTexture), 0, RowY - 5);
        Add(Icon);
    }
    NameLabel = At(Text(Marker.Name, 280), 30, RowY);
    Add(NameLabel);
    XLabel = At(Text(InvariantNumber::ToString(Marker.X), 35), 305, RowY);
    Add(XLabel);
    YLabel = At(Text(InvariantNumber::ToString(Marker.Y), 35), 350, RowY);
    Add(YLabel);
    ColorLabel = At(Text(Marker.ColorText, 35), 410, RowY);
    Add(ColorLabel);
    if (Editable) {
        Add(At(ArtButton(EditId, 4011, 4012), 470, RowY));
        Add(At(ArtButton(RemoveId, 4017, 4018), 505, RowY));
    }
    // Offered for every file, as showing a marker on the map changes nothing in the list.
    Add(At(ArtButton(GoToId, 4005, 4007), 540, RowY));
}

void MarkersManagerGump::MakerManagerControl::OnButtonClick(std::int32_t buttonId) {
    const std::shared_ptr<UIManager> manager = Game::UI::Gumps::Gump::Manager();
    switch (buttonId) {
    case EditId: {
        std::vector<WMapMarker>* shown = Window.Shown();
        if (!manager || !shown)
            return;
        // Closes a marker dialog that is already open, so the new one replaces it.
        if (const std::shared_ptr<UserMarkersGump> open = manager->GetGump<UserMarkersGump>())
            open->Dispose();
        auto dialog = UserMarkersGump::Create(Window.World, Window.Tables, Marker.X, Marker.Y, *shown,
                                              Marker.ColorText, Marker.IconKey, true, MarkerIndex);
        // The dialog can outlast this row, since a search or a tab change disposes of the rows. A
        // weak reference neither keeps the row alive nor leaves the callback with a dangling
        // pointer.
        std::weak_ptr<Control> self = weak_from_this();
        dialog->add_EditEnd([self](Control*, WMapMarker& edited) {
            if (const auto row = std::dynamic_pointer_cast<MakerManagerControl>(self.lock()))
                row->OnEditEnd(edited);
        });
        manager->Add(dialog, true);
        return;
    }
    case RemoveId: {
        // The event passes its argument by reference, so a copy shields MarkerIndex from the
        // handlers.
        std::int32_t index = MarkerIndex;
        // The window's handler disposes of the area holding this row, so nothing in the row may be
        // used after this call.
        RemoveMarkerEvent.Raise(this, index);
        return;
    }
    case GoToId:
        // Without an open world map the button does nothing.
        if (manager)
            if (const std::shared_ptr<WorldMapGump> map = manager->GetGump<WorldMapGump>())
                map->GoToMarker(Marker.X, Marker.Y, false);
        return;
    default:
        return;
    }
}

// The row's copy is replaced first, so a later edit or go-to starts from the new values. The
// labels are then updated in place, and the window is told last.
void MarkersManagerGump::MakerManagerControl::OnEditEnd(const WMapMarker& edited) {
    Marker = edited;
    NameLabel->set_Text(edited.Name);
    ColorLabel->set_Text(edited.ColorText);
    XLabel->set_Text(InvariantNumber::ToString(edited.X));
    YLabel->set_Text(InvariantNumber::ToString(edited.Y));
    if (edited.IconTexture) {
        // The old icon is disposed of first, otherwise both pictures would be drawn on the same
        // spot.
        if (Icon)
            Icon->Dispose();
        Icon = At(std::make_shared<DrawTexture>(edited.IconTexture), 0, RowY - 5);
        Add(Icon);
    }
    std::monostate nothing;
    EditMarkerEvent.Raise(this, nothing);
}

// ---- The search box ----

MarkersManagerGump::SearchTextBoxControl::SearchTextBoxControl(std::int32_t x, std::int32_t y) {
    X = x;
    Y = y;
    Width = 305;
    Height = 27;
    AcceptsMouse = true;
    AcceptsKeyboard = true;
}

void MarkersManagerGump::SearchTextBoxControl::Build() {
    Add(At(std::make_shared<Label>(ResGumps::get_MarkerSearch(), true, 0xFFFF, 50, 1), 0, 0));
    auto frame = At(std::make_shared<ResizePic>(3000), 50, 0);
    frame->Width = 200;
    frame->Height = 25;
    Add(frame);
    // Set 3 in from the frame's corner at 50, 0, so the text does not touch the border.
    TextBox = At(std::make_shared<StbTextBox>(0xFF, MaxLength, 200, true, FontStyle(0x28), 0), 53, 3);
    TextBox->Width = 200;
    TextBox->Height = 25;
    Add(TextBox);
    // This control has no click handler of its own; both ids are handled by the window, which
    // reads or empties TextBox through Search.
    Add(At(ArtButton(SearchButton, 4023, 4025), 250, 1));
    Add(At(ArtButton(ClearButton, 4017, 4018), 285, 1));
}
