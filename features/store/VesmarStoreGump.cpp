// VesmarStoreGump: the store window's faces, its rebuilds and its requests.
#include "features/store/VesmarStoreGump.h"

#include <algorithm>

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreQr.h"
#include "features/store/VesmarStoreSkillRow.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

// Draws the store as one window whose body is thrown away and built again when what it shows
// changes. Rebuild chooses a single face (loading, closed, Pix, confirmation or tabs), and the
// face's builder takes a top y and returns where its content ends, which sets the window's height.
// Clicks arrive in OnButtonClick, which changes the window's flags or marks the store busy and
// sends a frame. Answers land in the store, where Update notices the raised Version and rebuilds.
// The countdown and the "copied" label are changed in place between rebuilds.
std::u16string VesmarStoreGump::Say(std::u16string_view english, std::u16string_view portuguese) {
    return Vesmar::Text(english, portuguese);
}

bool VesmarStoreGump::Pt() {
    return VesmarShopStyle::get_Portuguese();
}

std::shared_ptr<Label> VesmarStoreGump::MakeText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth,
                                                 bool dim, bool centred) {
    auto label = std::make_shared<Label>(text, true, hue, std::max(maxWidth, 0), VesmarShopStyle::Font,
                                         FontStyle::Outline, centred ? TEXT_ALIGN_TYPE::Center : TEXT_ALIGN_TYPE::Left);
    if (dim)
        label->set_Cell(VesmarShopStyle::DimCell);
    label->AcceptsMouse = false;
    return label;
}

VesmarStoreGump::VesmarStoreGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    // Rebuild works out the height itself from the face it built.
    WantsUpdateSize = false;
    Width = WindowWidth;
}

std::shared_ptr<VesmarStoreGump> VesmarStoreGump::Create(::World& world, const Services& services) {
    auto gump = std::make_shared<VesmarStoreGump>(world, services);
    gump->Frame();
    return gump;
}

// The background, title and close button are added once and kept out of Body, so Rebuild leaves
// them in place. The background has to exist before Rebuild is called, because Rebuild writes its
// size.
void VesmarStoreGump::Frame() {
    Background = std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0);
    Add(Background);
    auto title = VesmarShopStyle::Text(VesmarShopStyle::Fit(Say(u"Store", u"Loja"), 548), FigureHue);
    title->AcceptsMouse = false;
    Add(VesmarKit::Middle(VesmarKit::Centre(title, 0, WindowWidth), 18, 20));
    Add(VesmarKit::Close(WindowWidth, 18, CloseButton));
    Rebuild();
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    // Without a manager the window's own width stands in for the client's, which puts X at 0.
    const std::int32_t client = manager ? manager->get_ClientBounds().width : WindowWidth;
    X = std::max(0, (client - WindowWidth) / 2);
    Y = 60;
}

VesmarStoreGump::~VesmarStoreGump() = default;

void VesmarStoreGump::Toggle(::World& world, const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager || !services.Store)
        return;
    // With the window already open, the call closes it and sends nothing.
    if (const auto open = manager->GetGump<VesmarStoreGump>(); open && !open->get_IsDisposed()) {
        open->Dispose();
        return;
    }
    manager->Add(Create(world, services), true);
    // Asks the shard for the store after the window is up. Until a state has been set, the window
    // shows the loading message.
    VesmarStorePacket::Send(&world.Net(), VesmarStorePacket::Frame(1, 0));
}

// Sends no request for the state, so the window draws what the store already holds. Create has
// built the default tab by then, hence the second Rebuild once Tab is set.
std::shared_ptr<VesmarStoreGump> VesmarStoreGump::ShowOffline(::World& world, const Services& services,
                                                             std::int32_t tab) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager || !services.Store)
        return nullptr;
    auto gump = Create(world, services);
    gump->Tab = tab;
    gump->Rebuild();
    manager->Add(gump, true);
    return gump;
}

void VesmarStoreGump::Tick(std::span<const std::uint8_t> indexes) {
    // Adds to the picks already made; none are taken away.
    Picked.insert(indexes.begin(), indexes.end());
    Rebuild();
}

// Opens the Patron tab with the amount and payment way filled in, as if typed. With confirm set it
// goes on to the confirmation face, where text that isn't a number counts as 0.
void VesmarStoreGump::Subscribing(const std::u16string& amountText, bool byCard, bool confirm) {
    Tab = 2;
    AmountText = amountText;
    PayByCard = byCard;
    if (confirm) {
        Confirm = 1;
        ConfirmWay = byCard ? 1 : 2;
        ConfirmAmount = ParseAmount(amountText).value_or(0);
    }
    Rebuild();
}

// Uses the store's clock because PixUntil and BusyUntil were set from it. Another clock would make
// those comparisons meaningless.
std::int64_t VesmarStoreGump::Now() const {
    return Store().Now();
}

void VesmarStoreGump::SendFrame(std::span<const std::uint8_t> frame) {
    VesmarStorePacket::Send(&World.Net(), frame);
}

std::shared_ptr<Label> VesmarStoreGump::AddText(const std::u16string& text, std::uint16_t hue, std::int32_t x,
                                                std::int32_t y, std::int32_t maxWidth, bool dim) {
    auto label = MakeText(text, hue, maxWidth, dim);
    label->X = x;
    label->Y = y;
    return AddBody(label);
}

// Centres twice: the lines inside the label through its alignment, and the label itself between
// left and left + width.
std::shared_ptr<Label> VesmarStoreGump::AddCentred(const std::u16string& text, std::uint16_t hue, std::int32_t left,
                                                   std::int32_t width, std::int32_t y, std::int32_t maxWidth,
                                                   bool dim) {
    auto label = MakeText(text, hue, maxWidth, dim, true);
    label->Y = y;
    return AddBody(VesmarKit::Centre(label, left, width));
}

std::shared_ptr<VesmarButton> VesmarStoreGump::Button(std::int32_t id, const std::u16string& caption, std::int32_t x,
                                                      std::int32_t y, bool primary, bool danger) {
    auto button = std::make_shared<VesmarButton>(id, caption, primary, danger);
    button->X = x;
    button->Y = y;
    return AddBody(button);
}

// Reads the control's width as it is now, so call it after the caption is set.
void VesmarStoreGump::Right(Control& control, std::int32_t right) {
    control.X = right - control.Width;
}

// Runs in a fixed order: clear the old body, note which store values this build stands for, pick
// the face, then size the window to it. Returns the new height.
std::int32_t VesmarStoreGump::Rebuild() {
    for (const std::shared_ptr<Control>& control : Body) {
        Remove(control);
        control->Dispose();
    }
    Body.clear();
    Rows.clear();
    // These pointers name controls of the old body. They are emptied so that Update, which tests
    // them before use, doesn't write to a disposed label when the new face has no such control.
    CartLabel.reset();
    PaySkillsButton.reset();
    PayGoldButton.reset();
    AmountHint.reset();
    AmountError.reset();
    CardButton.reset();
    PixButton.reset();
    CountdownLabel.reset();
    CopiedLabel.reset();
    Qr.reset();
    QrFailure.reset();
    // No real countdown gives -1, so it stands for nothing shown yet.
    shownSeconds_ = -1;
    ++Builds;

    VesmarStore& store = Store();
    // Version and the busy flag are noted for Update to compare with. Without this, Update would
    // find a difference on each call and rebuild without end.
    SeenVersion = store.Version;
    BuiltBusy = store.Busy();
    // A serial not yet shown brings the window to the Pix and drops an open confirmation. For a
    // serial already shown ShowPix is left alone, so a player who went back to the tabs isn't
    // pulled away by the next rebuild.
    if (store.Pix && store.PixSerial != ShownPix) {
        ShownPix = store.PixSerial;
        ShowPix = true;
        Confirm = 0;
    }
    std::int32_t bottom = ContentTop;
    // The order sets the priority: a missing or closed store hides everything else, and a Pix on
    // show wins over a confirmation.
    if (!store.Current)
        bottom = BuildMessage(ContentTop, Say(u"Loading the store...", u"Carregando a loja..."));
    else if (!store.Current->Enabled)
        bottom = BuildMessage(ContentTop, Say(u"The store is closed for now.", u"A loja está fechada por enquanto."));
    else if (ShowPix && store.Pix)
        bottom = BuildPix(ContentTop);
    else if (Confirm != 0)
        bottom = BuildConfirm(ContentTop, *store.Current);
    else
        bottom = BuildTabs(ContentTop, *store.Current);
    Height = bottom + 18;
    Width = WindowWidth;
    Background->Width = WindowWidth;
    // The background was made with height 0 and takes the window's height with each build.
    Background->Height = Height;
    return Height;
}

std::int32_t VesmarStoreGump::BuildMessage(std::int32_t y, const std::u16string& text) {
    auto label = AddCentred(text, PlainHue, 18, 604, y + 24, 604);
    return label->Y + label->Height + 24;
}

std::int32_t VesmarStoreGump::BuildTabs(std::int32_t y, const VesmarStorePacket::State& state) {
    // A new state can take gold away while its tab is open, so the choice falls back to Skills.
    // Otherwise the gold face would be built with no tab above it.
    if (!state.HasGold() && Tab == 1)
        Tab = 0;
    std::int32_t x = 18;
    const std::pair<std::int32_t, std::u16string> tabs[] = {
        {0, u"Skills"}, {1, u"Gold"}, {2, Say(u"Patron", u"Patrono")}, {3, Say(u"Purchases", u"Compras")}};
    for (const auto& [index, caption] : tabs) {
        if (index == 1 && !state.HasGold())
            continue;
        auto tab = AddBody(VesmarCommsTab::Create(caption));
        tab->X = x;
        tab->Y = y;
        tab->set_IsActive(index == Tab);
        // The index is copied into the handler, since the loop's own binding is gone by the time
        // of a click. A click on the open tab does nothing, which saves a rebuild.
        tab->Click = [this, index = index] {
            if (Tab != index) {
                Tab = index;
                Rebuild();
            }
        };
        x = tab->X + tab->Width + 4;
    }
    auto divider = AddBody(std::make_shared<VesmarPanel>(18, y + 26, 604, 1));
    divider->Highlight = true;
    divider->AcceptsMouse = false;
    std::int32_t top = y + 38;
    // An open Pix the player has left gets a button that leads back to it, and the tab's content
    // moves down by the button's height and a gap. PixOpen has already made sure there is a Pix to
    // read the price from.
    if (PixOpen()) {
        auto back = Button(BackToPixId,
                           Say(u"Back to the Pix of ", u"Voltar ao Pix de ") + VesmarStore::Money(Store().Pix->PriceCents, Pt()),
                           18, top, false, false);
        top += back->Height + 12;
    }
    switch (Tab) {
    case 1: return BuildGold(top, state);
    case 2: return BuildPatron(top, state);
    case 3: return BuildPurchases(top, state);
    default: return BuildSkills(top, state);
    }
}

// Open means held, still at status 1 and before its deadline. At the exact deadline it counts as
// expired, the same edge that BuildPix and Update use.
bool VesmarStoreGump::PixOpen() const {
    const VesmarStore& store = Store();
    return store.Pix && store.PixStatus == 1 && Now() < store.PixUntil;
}

// Shows one message at most: busy hides an error, and an error hides the note about the browser
// page. Returns the y for the next content, which is the given y when there is nothing to say.
std::int32_t VesmarStoreGump::BuildStatusLine(std::int32_t y, std::int32_t x, std::int32_t width) {
    const VesmarStore& store = Store();
    std::shared_ptr<Label> label;
    if (store.Busy())
        label = AddText(Say(u"Talking to Mercado Pago...", u"Falando com o Mercado Pago..."), PlainHue, x, y, width, true);
    else if (store.ErrorCode)
        label = AddText(VesmarStore::ErrorText(store.ErrorCode, Pt()), ErrorHue, x, y, width);
    else if (store.CardOpened)
        label = AddText(Say(u"Mercado Pago's page opened in your browser. Finish there; this window updates by itself.",
                            u"A página do Mercado Pago abriu no navegador. Termine lá; esta janela se atualiza sozinha."),
                        HeadingHue, x, y, width);
    return label ? label->Y + label->Height + 8 : y;
}

std::shared_ptr<VesmarShopField> VesmarStoreGump::EmailField(std::int32_t x, std::int32_t y, std::int32_t width) {
    auto field = VesmarShopField::Create(width, 22, Say(u"you@example.com", u"voce@exemplo.com.br"), 254, false);
    field->X = x;
    field->Y = y;
    // The saved address is put in before the handler is attached, so filling the field doesn't
    // write back to the store.
    field->Box().set_Text(Store().Email);
    field->UpdateHint();
    // The handler holds the field weakly, because a strong pointer kept inside the field's own
    // handler would keep it alive for good.
    field->add_TextChanged([this, weak = std::weak_ptr<VesmarShopField>(field)](Control*, std::monostate&) {
        // The trimmed address goes straight to the store, where it outlives the field through
        // rebuilds. Version isn't raised, so typing doesn't replace the field under the player's
        // cursor.
        if (const auto self = weak.lock())
            Store().Email = std::u16string(StringHelper::TrimWhiteSpace(self->get_Text()));
    });
    return AddBody(field);
}

std::int32_t VesmarStoreGump::BuildConfirm(std::int32_t y, const VesmarStorePacket::State& state) {
    const bool pt = Pt();
    // ConfirmAmount is in whole reais and Money takes cents: 1500 becomes 150000 and reads "R$
    // 1,500".
    const std::u16string title = Confirm == 1
                                     ? VesmarStore::Money(ConfirmAmount * 100, pt) + Say(u" every month", u" todo mês")
                                     : Say(u"Cancel your support?", u"Cancelar o seu apoio?");
    auto heading = AddCentred(title, FigureHue, 18, 604, y + 20, 604);
    std::u16string body;
    if (Confirm == 1)
        body = ConfirmWay == 1
                   ? Say(u"This is a large amount. It is charged to your card every month until you cancel. Is it right?",
                         u"É um valor alto. Ele é cobrado no seu cartão todo mês, até você cancelar. Está certo?")
                   : Say(u"This is a large amount. Each Pix covers 30 days and you pay again when it ends. Is it right?",
                         u"É um valor alto. Cada Pix cobre 30 dias e você paga de novo quando acabar. Está certo?");
    else if (state.SubState == 1)
        body = Say(u"The card payment that was waiting is dropped.",
                   u"O pagamento no cartão que ficou aguardando é descartado.");
    else if (state.Way == 1)
        body = Say(u"Your card stops being charged. The benefits last until ",
                   u"O seu cartão deixa de ser cobrado. Os benefícios valem até ") +
               VesmarStore::Date(state.PaidUntilMs, pt) + u".";
    else
        body = Say(u"No new payment is asked of you. The benefits last until ",
                   u"Nenhum novo pagamento será pedido. Os benefícios valem até ") +
               VesmarStore::Date(state.PaidUntilMs, pt) + u".";
    auto text = AddCentred(body, PlainHue, 38, 564, heading->Y + heading->Height + 12, 564);
    const std::int32_t buttons = text->Y + text->Height + 28;
    auto confirm = Button(ConfirmId,
                          Confirm == 1 ? Say(u"Confirm", u"Confirmar") : Say(u"Cancel support", u"Cancelar apoio"), 0,
                          buttons, Confirm == 1, Confirm == 2);
    // The button starts at x 0 and is moved here, since its width isn't known until it has been
    // made from its caption.
    Right(*confirm, 622);
    Button(ConfirmBackId, Say(u"Back", u"Voltar"), 18, buttons, false, false);
    return buttons + 24;
}

std::u16string VesmarStoreGump::CountdownText(std::int64_t ms) {
    return Say(u"The code is valid for ", u"O código vale por ") + VesmarStore::Clock(ms);
}

// Finds what was paid for by looking the invoice up in the last state's purchases. If there is no
// state or no such purchase, kind stays 0 and the plain thanks is shown; a later state that lists
// it causes a rebuild with the fuller text.
std::u16string VesmarStoreGump::PaidDetail(std::uint32_t invoice) const {
    std::uint8_t kind = 0;
    if (const auto& state = Store().Current)
        for (const VesmarStorePacket::Purchase& purchase : state->Purchases)
            if (purchase.Invoice == invoice) {
                kind = purchase.Kind;
                break;
            }
    switch (kind) {
    case 1: return Say(u"Your skills went to 100.0 now.", u"Suas skills subiram para 100.0 agora.");
    case 2:
        return Say(u"Thank you for supporting the shard! Your Patron benefits are on.",
                   u"Obrigado por apoiar o servidor! Os benefícios de Patrono já estão valendo.");
    case 4: return Say(u"The gold is in your store balance now.", u"O gold já está no seu saldo da loja.");
    default: return Say(u"Thank you!", u"Obrigado!");
    }
}

std::int32_t VesmarStoreGump::BuildPix(std::int32_t y) {
    const VesmarStore& store = Store();
    const VesmarStorePacket::PixCheckout& pix = *store.Pix;
    const std::int64_t now = Now();
    // Recorded before the early return below, so that Update has a value to compare with for each
    // Pix face.
    BuiltExpired = store.PixUntil - now <= 0;
    // Paid is tested before expiry, so a payment confirmed after the deadline still shows as
    // confirmed.
    if (store.PixStatus == 2) {
        auto paid = AddCentred(Say(u"Payment confirmed", u"Pagamento confirmado"), GoodHue, 18, 604, y + 28, 604);
        auto detail = AddCentred(PaidDetail(pix.Invoice), PlainHue, 38, 564, paid->Y + paid->Height + 12, 564);
        auto done = Button(PixBackId, Say(u"Done", u"Concluir"), 0, detail->Y + detail->Height + 32, true, false);
        VesmarKit::Centre(done, 18, 604);
        return done->Y + 24;
    }
    auto title = AddCentred(Say(u"Pay ", u"Pague ") + VesmarStore::Money(pix.PriceCents, Pt()) +
                                Say(u" with Pix", u" com Pix"),
                            FigureHue, 18, 604, y, 604);
    std::int32_t line = title->Y + title->Height + 8;
    std::int32_t back = 0;
    // A Pix still at status 1 but past its deadline comes here too and gets the default text, the
    // same as status 3. This branch offers no code to copy.
    if (store.PixStatus != 1 || BuiltExpired) {
        std::u16string text;
        switch (store.PixStatus) {
        case 4: text = Say(u"The payment was not completed.", u"O pagamento não foi concluído."); break;
        case 5: text = Say(u"This payment was refunded.", u"Este pagamento foi reembolsado."); break;
        case 6:
            text = Say(u"Mercado Pago is reviewing this payment. It can take a while; the store updates when it ends.",
                       u"O Mercado Pago está analisando este pagamento. Pode demorar; a loja atualiza quando acabar.");
            break;
        default:
            text = Say(u"This Pix code expired. Go back and make another one.",
                       u"Este código Pix venceu. Volte e gere outro.");
            break;
        }
        // Status 6 isn't a failure, so it doesn't use the error colour.
        auto message = AddCentred(text, store.PixStatus == 6 ? HeadingHue : ErrorHue, 38, 564, line + 12, 564);
        back = message->Y + message->Height + 28;
    } else {
        auto intro = AddCentred(Say(u"Open your bank's app, pick Pix and read the QR code, or paste the code.",
                                    u"Abra o app do seu banco, escolha Pix e leia o QR code, ou cole o código."),
                                PlainHue, 38, 564, line, 564);
        line = intro->Y + intro->Height + 14;
        // The device source may be absent, in which case the control gets a null device.
        auto qr = std::make_shared<VesmarStoreQr>(pix.Png, QrSize, services_.Device ? services_.Device() : nullptr);
        if (qr->get_HasImage()) {
            qr->Y = line;
            Qr = AddBody(VesmarKit::Centre(qr, 18, 604));
            line += 238;
        } else {
            // A control without an image was not added to the body, so Rebuild would not dispose
            // of it later; it is disposed of here. The message takes its place, and the copy
            // button below still gives a way to pay.
            qr->Dispose();
            QrFailure = AddCentred(Say(u"The QR code could not be shown. Use the copy button and paste the code in your bank's app.",
                                       u"Não foi possível mostrar o QR code. Use o botão de copiar e cole o código no app do banco."),
                                   ErrorHue, 38, 564, line, 564);
            line = QrFailure->Y + QrFailure->Height + 14;
        }
        auto copy = Button(CopyId, Say(u"Copy the Pix code", u"Copiar o código Pix"), 0, line, true, false);
        VesmarKit::Centre(copy, 18, 604);
        CopiedLabel = AddCentred(Say(u"Code copied. Paste it in your bank's app.", u"Código copiado. Cole no app do seu banco."),
                                 GoodHue, 18, 604, copy->Y + copy->Height + 6, 604);
        // The label is placed even while hidden, and the countdown sits below it, so nothing moves
        // when it appears. A rebuild within CopiedMs of the copy keeps it visible.
        CopiedLabel->IsVisible = CopiedAt != 0 && now - CopiedAt < CopiedMs;
        // Rounded up just as the Clock text is, so this number stands for what the label reads and
        // Update can tell when the text has to change.
        shownSeconds_ = (std::max<std::int64_t>(store.PixUntil - now, 0) + 999) / 1000;
        CountdownLabel = AddCentred(CountdownText(store.PixUntil - now), HeadingHue, 18, 604,
                                    CopiedLabel->Y + CopiedLabel->Height + 6, 604);
        auto waiting = AddCentred(Say(u"Waiting for the payment. This screen updates by itself.",
                                      u"Aguardando o pagamento. Esta tela se atualiza sozinha."),
                                  PlainHue, 18, 604, CountdownLabel->Y + CountdownLabel->Height + 4, 604, true);
        back = waiting->Y + waiting->Height + 14;
    }
    auto button = Button(PixBackId, Say(u"Back", u"Voltar"), 18, back, false, false);
    return button->Y + button->Height;
}

// Takes a whole number with blanks around it and one sign in front: " +50 " gives 50. An empty
// text, a lone sign, "12a" and "25,00" give none. The range isn't checked here; Subscribe does
// that.
std::optional<std::int64_t> VesmarStoreGump::ParseAmount(const std::u16string& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == u' ' || (text[i] >= 0x09 && text[i] <= 0x0D)))
        ++i;
    while (end > i && (text[end - 1] == u' ' || (text[end - 1] >= 0x09 && text[end - 1] <= 0x0D)))
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // At most 9 digits, leading zeros included, which keeps the sum below far from overflowing.
    if (i == end || end - i > 9)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// An amount that can't be read or is out of range, or a store that is busy, ends the call without
// a message. An amount above ConfirmAbove sends nothing yet: it is stored with its way, and
// ConfirmId sends both later.
void VesmarStoreGump::Subscribe(std::uint8_t way) {
    const std::optional<std::int64_t> amount = ParseAmount(AmountText);
    if (!amount || !VesmarStore::ValidAmount(*amount) || Store().Busy())
        return;
    if (*amount > ConfirmAbove) {
        Confirm = 1;
        ConfirmWay = way;
        ConfirmAmount = *amount;
        Rebuild();
        return;
    }
    Send(way, *amount);
}

// Marks the store busy before sending, so a second click is refused at once. BeginRequest also
// raises Version, and with it the next Update redraws the window as busy.
void VesmarStoreGump::Send(std::uint8_t way, std::int64_t amount) {
    Store().BeginRequest();
    SendFrame(VesmarStorePacket::CheckoutSubscription(way, std::uint32_t(amount), Store().Email));
}

void VesmarStoreGump::Update() {
    Gump::Update();
    // The base update may have disposed of the window, and a rebuild would then add controls to a
    // closed one.
    if (get_IsDisposed())
        return;
    VesmarStore& store = Store();
    const std::int64_t now = Now();
    // Version covers changes made by the store's methods. The busy and Pix deadlines pass without
    // a call, so both are compared with what the last build saw.
    if (SeenVersion != store.Version || BuiltBusy != (now < store.BusyUntil) ||
        (ShowPix && store.Pix && BuiltExpired != (now >= store.PixUntil))) {
        Rebuild();
        // The new body already shows current values, so the countdown and the poll can wait for
        // the next call.
        return;
    }
    if (CountdownLabel && store.Pix) {
        const std::int64_t seconds = (std::max<std::int64_t>(store.PixUntil - now, 0) + 999) / 1000;
        // The text is set once a second and not on every call.
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            CountdownLabel->set_Text(CountdownText(store.PixUntil - now));
            // A new text can change the label's width, so it is centred again.
            VesmarKit::Centre(CountdownLabel, 18, 604);
        }
    }
    // Hides the label once CopiedMs has passed. CopiedAt 0 means nothing has been copied.
    if (CopiedLabel)
        CopiedLabel->IsVisible = CopiedAt != 0 && now - CopiedAt < CopiedMs;
    // LastPoll 0 is no poll yet, whatever the clock reads.
    if (ShowPix && store.Pix && store.PixStatus == 1 && (LastPoll == 0 || now - LastPoll > PollMs)) {
        // Polling goes on after the deadline as long as the Pix is on show at status 1, so a late
        // payment is still noticed. It stops when the player goes back to the tabs.
        LastPoll = now;
        SendFrame(VesmarStorePacket::Poll(store.Pix->Invoice));
    }
}

void VesmarStoreGump::OnButtonClick(std::int32_t buttonId) {
    VesmarStore& store = Store();
    switch (buttonId) {
    case CloseButton:
        Dispose();
        return;
    case PaySkillsId: {
        // The store can turn busy between the build and the click, so the test is made here
        // whatever the button looked like.
        if (Picked.empty() || store.Busy())
            return;
        // Copied into a vector because the frame is built from a run of bytes.
        const std::vector<std::uint8_t> skills(Picked.begin(), Picked.end());
        store.BeginRequest();
        SendFrame(VesmarStorePacket::CheckoutSkills(skills, store.Email));
        return;
    }
    case PayGoldId: {
        const auto& state = store.Current;
        // Widened to 64 bits before the product, so a large pack times the count can't wrap. With
        // 250,000 gp a pack and 3 packs, at least 750,000 must be left this month.
        if (!state || !state->HasGold() || std::int64_t(state->GoldMonthLeft) < std::int64_t(state->PackGp) * Packs ||
            store.Busy())
            return;
        store.BeginRequest();
        SendFrame(VesmarStorePacket::CheckoutGold(Packs, store.Email));
        return;
    }
    case CardId: Subscribe(1); return;
    case PixId: Subscribe(2); return;
    case CancelSupportId:
        // Opens the question and sends nothing; the request waits for ConfirmId.
        Confirm = 2;
        Rebuild();
        return;
    case ConfirmBackId:
        Confirm = 0;
        Rebuild();
        return;
    case ConfirmId: {
        // Kept in a local because Confirm is cleared first. With Confirm still set, the Rebuild at
        // the end would bring the same question back.
        const std::int32_t was = Confirm;
        Confirm = 0;
        if (was == 2) {
            store.BeginRequest();
            SendFrame(VesmarStorePacket::Frame(4, 0));
        } else {
            Send(ConfirmWay, ConfirmAmount);
        }
        Rebuild();
        return;
    }
    case PixBackId:
        ShowPix = false;
        // A Pix that can still be paid is only hidden, and the tabs then offer the way back. One
        // that is paid, expired or otherwise finished is dropped from the store.
        if (!PixOpen()) {
            store.DismissPix();
            ShownPix = 0;
        }
        Rebuild();
        return;
    case CopyId: {
        if (!store.Pix)
            return;
        // The clipboard given by the services comes first, then the current one.
        const std::shared_ptr<IClipboard> clipboard = services_.Clipboard ? services_.Clipboard : IClipboard::Current();
        clipboard->SetText(Utf::ToUtf8(store.Pix->CopyPaste));
        CopiedAt = Now();
        // Shown at once, without a rebuild; Update hides it later from CopiedAt.
        if (CopiedLabel)
            CopiedLabel->IsVisible = true;
        return;
    }
    case BackToPixId:
        // Set by hand, because Rebuild raises this flag just for a serial it hasn't shown before.
        ShowPix = true;
        Rebuild();
        return;
    default:
        return;
    }
}
