// CharacterSelectionGump: the account's characters on the chosen shard: play, delete, create, back.
#include "login/CharacterSelectionGump.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "game/World.h"
#include "game/managers/LastCharacterManager.h"
#include "login/LoadingGump.h"
#include "login/LoginScene.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

namespace {

constexpr std::uint32_t TallAbove = 0x060003FF;          // 6.0.3.255
constexpr std::uint32_t TallManySlotsAbove = 0x050001FF; // 5.0.1.255
constexpr std::int32_t ListPage = 1;
constexpr std::int32_t ConfirmPage = 2;

} // namespace

std::shared_ptr<CharacterSelectionGump::CharacterEntryGump>
CharacterSelectionGump::CharacterEntryGump::Create(std::uint32_t slot, const std::u16string& name,
                                                   std::function<void(std::uint32_t)> select,
                                                   std::function<void(std::uint32_t)> play) {
    std::shared_ptr<CharacterEntryGump> self(
        new CharacterEntryGump(slot, std::move(select), std::move(play)));
    self->Build(name);
    return self;
}

CharacterSelectionGump::CharacterEntryGump::CharacterEntryGump(std::uint32_t slot,
                                                               std::function<void(std::uint32_t)> select,
                                                               std::function<void(std::uint32_t)> play)
    : Slot(slot), select_(std::move(select)), play_(std::move(play)) {}

void CharacterSelectionGump::CharacterEntryGump::Build(const std::u16string& name) {
    Width = 280;
    Height = 30;
    WantsUpdateSize = false;
    auto frame = std::make_shared<Controls::VesmarPanel>(0, 0, Width, Height);
    frame->AcceptsMouse = false;
    Add(frame);
    Name = std::make_shared<Controls::Label>(name, true, NormalHue, 280, 1, FontStyle::None,
                                             TEXT_ALIGN_TYPE::Center);
    Name->Y = 7;
    Name->AcceptsMouse = false;
    Add(Name);
}

void CharacterSelectionGump::CharacterEntryGump::OnMouseUp(std::int32_t, std::int32_t,
                                                           MouseButtonType button) {
    if (button == MouseButtonType::Left && select_)
        select_(Slot);
}

bool CharacterSelectionGump::CharacterEntryGump::OnMouseDoubleClick(std::int32_t, std::int32_t,
                                                                    MouseButtonType button) {
    if (button != MouseButtonType::Left || !play_)
        return false;
    play_(Slot);
    return true;
}

std::shared_ptr<CharacterSelectionGump> CharacterSelectionGump::Create(::World& world, LoginScene& scene) {
    std::shared_ptr<CharacterSelectionGump> self(new CharacterSelectionGump(world, scene));
    self->Build();
    return self;
}

CharacterSelectionGump::CharacterSelectionGump(::World& world, LoginScene& scene)
    : Gump(world), scene_(scene) {}

void CharacterSelectionGump::Build() {
    LoginScene& scene = scene_;
    LoginScene::SetUpFullWindow(*this);
    const std::vector<std::u16string> none;
    const std::vector<std::u16string>& names = scene.Characters ? *scene.Characters : none;

    const std::string last =
        LastCharacterManager::GetLastCharacter(Utf::ToUtf8(LoginScene::Account), World.ServerName);
    bool found = false;
    for (std::size_t i = 0; i < names.size() && !last.empty(); ++i)
        if (!names[i].empty() && Utf::ToUtf8(names[i]) == last) {
            SelectedSlot = std::uint32_t(i);
            found = true;
            break;
        }
    if (!found)
        SelectedSlot = 0;

    const std::uint32_t version = scene.ClientVersion();
    TallLayout = version > TallAbove || (version > TallManySlotsAbove && names.size() > 5);
    const std::int32_t titleY = TallLayout ? 96 : 106;
    const std::int32_t firstRowY = TallLayout ? 125 : 150;
    const std::int32_t buttonsY = TallLayout ? 420 : 375;

    Add(std::make_shared<Controls::VesmarPanel>(116, 70, 408, TallLayout ? 388 : 343), ListPage);
    const ClilocLoader* clilocs = scene.Clilocs();
    std::u16string english = u"Character Selection";
    if (clilocs)
        if (std::optional<std::u16string> text = clilocs->GetString(3000050, std::nullopt))
            english = *text;
    auto title = std::make_shared<Controls::Label>(Vesmar::Text(english, u"Seleção de personagem"), true,
                                                   VesmarPalette::Heading, 408, 1, FontStyle::None,
                                                   TEXT_ALIGN_TYPE::Center);
    title->X = 116;
    title->Y = titleY;
    Add(title, ListPage);

    const std::int32_t slotLimit = World.ClientFeatures.get_CharacterSlots();
    const std::uint32_t locked = World.LockedFeatures.Flags;
    const bool fiveOnly = locked != 0 && (locked & (SixthSlotFlag | SeventhSlotFlag)) == 0;
    std::int32_t shown = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;
        if (shown + 1 > slotLimit || (fiveOnly && shown + 1 > 5))
            break;
        auto row = CharacterEntryGump::Create(
            std::uint32_t(i), names[i], [this](std::uint32_t slot) { SelectCharacter(slot); },
            [this](std::uint32_t slot) { LoginCharacter(slot); });
        row->X = 180;
        row->Y = firstRowY + 40 * shown;
        row->Name->set_Hue(std::uint32_t(i) == SelectedSlot ? SelectedHue : NormalHue);
        Add(row, ListPage);
        Rows.push_back(row);
        ++shown;
    }

    std::int32_t x = 130;
    if (CanCreateChar(scene)) {
        auto create =
            std::make_shared<Controls::VesmarButton>(New, Vesmar::Text(u"New", u"Novo"), false, false);
        create->X = x;
        create->Y = buttonsY;
        x += create->Width + 8;
        Add(create, ListPage);
        Buttons.push_back(create);
    }
    auto remove =
        std::make_shared<Controls::VesmarButton>(Delete, Vesmar::Text(u"Delete", u"Apagar"), false, false);
    remove->X = x;
    remove->Y = buttonsY;
    Add(remove, ListPage);
    Buttons.push_back(remove);
    auto enter =
        std::make_shared<Controls::VesmarButton>(Enter, Vesmar::Text(u"Enter", u"Entrar"), true, false);
    enter->X = 510 - enter->Width;
    enter->Y = buttonsY;
    Add(enter, ListPage);
    Buttons.push_back(enter);
    auto back =
        std::make_shared<Controls::VesmarButton>(Back, Vesmar::Text(u"Back", u"Voltar"), false, false);
    back->X = enter->X - 8 - back->Width;
    back->Y = buttonsY;
    Add(back, ListPage);
    Buttons.push_back(back);

    ActivePage = ListPage;
}

bool CharacterSelectionGump::CanCreateChar(const LoginScene& scene) {
    if (!scene.Characters)
        return false;
    std::int32_t used = 0;
    for (const std::u16string& name : *scene.Characters)
        used += name.empty() ? 0 : 1;
    return used < scene.get_World().ClientFeatures.get_CharacterSlots();
}

void CharacterSelectionGump::SelectCharacter(std::uint32_t slot) {
    SelectedSlot = slot;
    for (const auto& row : Rows)
        row->Name->set_Hue(row->Slot == slot ? SelectedHue : NormalHue);
}

void CharacterSelectionGump::LoginCharacter(std::uint32_t slot) {
    if (scene_.Characters && slot < scene_.Characters->size() && !(*scene_.Characters)[slot].empty())
        scene_.SelectCharacter(slot);
}

void CharacterSelectionGump::DeleteCharacter(LoginScene& scene) {
    if (!scene.Characters || SelectedSlot >= scene.Characters->size())
        return;
    const std::u16string name = (*scene.Characters)[SelectedSlot];
    if (name.empty())
        return;
    if (Confirmation)
        Confirmation->Dispose();
    const std::uint32_t slot = SelectedSlot;
    Confirmation =
        LoadingGump::Create(World, Format::Composite(ResGumps::get_PermanentlyDelete0(), name),
                            LoadingGump::OK | LoadingGump::Cancel, [this, &scene, slot](std::int32_t id) {
                                if (id == LoadingGump::OK)
                                    scene.DeleteCharacter(slot);
                                else
                                    ChangePage(ListPage);
                            });
    // Nested in this window, not a window of its own.
    Confirmation->IsModal = false;
    Add(Confirmation, ConfirmPage);
    ChangePage(ConfirmPage);
}

void CharacterSelectionGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case New:
        if (CanCreateChar(scene_) && scene_.CurrentLoginStep == LoginStep::CharacterSelection)
            scene_.CurrentLoginStep = LoginStep::CharacterCreation;
        break;
    case Delete:
        DeleteCharacter(scene_);
        break;
    case Enter:
        LoginCharacter(SelectedSlot);
        break;
    case Back:
        scene_.StepBack();
        break;
    default:
        break;
    }
}

void CharacterSelectionGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == KeyCodes::Return || key == KeyCodes::KeypadEnter) {
        LoginCharacter(SelectedSlot);
        return;
    }
    Gump::OnKeyDown(key, mod);
}

} // namespace Game::UI::Gumps
