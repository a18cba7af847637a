// VesmarAssistantVendorsTab: the Buy and sell tab's columns, rows and buttons.
#include "assistant/windows/VesmarAssistantVendorsTab.h"

#include <algorithm>

#include "assistant/VesmarAssistant.h"
#include "assistant/windows/VesmarAgentRow.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "base/maps/StaticTiles.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Item.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarScrollBar;

namespace {

using VesmarAssistantWords::Bright;
using VesmarAssistantWords::ErrorHue;
using VesmarAssistantWords::NoticeHue;
using VesmarAssistantWords::Plain;
using VesmarAssistantWords::TitleHue;

using VesmarAssistantWords::Say;

// Lays out two like columns, buy and sell, through one BuildColumn whose sell flag picks the list,
// the selection, the captions and the button ids. Button turns an id back into a side and an
// action, edits the controller's list and reports it with VendorListsChanged. Selections and the
// armed state of Clear live in the tab, one per side; handlers that change them set the window's
// needsRebuild_ instead of touching controls. Adding an item finishes later, in a target callback
// that may run after the window is gone, so AddTargeted works from the controller alone.
constexpr std::int32_t NewBuyAmount = 10;
// Upper bound for an amount typed into a row; the lower one is 0.
constexpr std::int32_t MaxAmount = 65535;

// Offsets within one column's block of three button ids, buy first and sell three higher. Another
// action would also mean changing the 3 and the 6 used in BuildColumn and Button.
enum VendorAction : std::int32_t { AddRow = 0, RemoveRow = 1, ClearList = 2 };

// The bare word for a side, spliced into the middle of the notices built in Button, so both
// languages have to read well around it.
std::u16string Word(bool pt, bool sell) {
    return sell ? Say(pt, u"sell", u"venda") : Say(pt, u"buy", u"compra");
}

std::u16string Quoted(const AssistantVendorRow& row) {
    return u"\"" + VesmarAgentRow::NameOf(row) + u"\"";
}

// The three captions are functions because VendorColumnWidth measures the same text that
// BuildColumn puts on the buttons; a caption changed in one place alone would make the measured
// width wrong.
std::u16string AddCaption(bool pt) {
    return Say(pt, u"Add", u"Adicionar");
}
std::u16string RemoveCaption(bool pt) {
    return Say(pt, u"Remove", u"Remover");
}
std::u16string ClearCaption(bool pt) {
    return Say(pt, u"Clear", u"Limpar");
}

std::u16string About(bool pt, bool sell) {
    return sell ? Say(pt, u"When a shop opens, sells up to the amount of each item. 0 sells all of it.",
                      u"Ao abrir uma loja, vende até a quantidade de cada item. 0 vende tudo.")
                : Say(pt, u"When a shop opens, buys what is missing to keep the amount in your backpack.",
                      u"Ao abrir uma loja, compra o que falta para manter a quantidade na mochila.");
}

// The label breaks its text at the given width, so its Height tells how much room the text takes.
// Build makes throwaway labels with it just to measure.
std::shared_ptr<Label> Wrapped(const std::u16string& text, std::uint16_t hue, std::int32_t width) {
    auto label = std::make_shared<Label>(text, true, hue, width, VesmarShopStyle::Font, FontStyle::Outline);
    label->AcceptsMouse = false;
    return label;
}

} // namespace

// The three buttons side by side, plus 16 for the two gaps of 8 that BuildColumn leaves between
// them. Without an assistant the English captions are measured.
std::int32_t VesmarAssistantVendorsTab::VendorColumnWidth() const {
    const bool pt = window_.services_.Assistant && window_.services_.Assistant->get_Portuguese();
    return VesmarAssistantWords::ButtonWidth(AddCaption(pt)) +
           VesmarAssistantWords::ButtonWidth(RemoveCaption(pt)) +
           VesmarAssistantWords::ButtonWidth(ClearCaption(pt)) + 16;
}

std::int32_t VesmarAssistantVendorsTab::Build(std::int32_t top) {
    const std::int32_t leftWidth = window_.get_LeftWidth();
    const std::int32_t rightWidth = window_.get_RightWidth();
    const bool pt = Controller().get_Portuguese();
    const std::int32_t width = leftWidth + rightWidth + 14;
    // An odd unit goes to the sell column: a width of 515 gives 250 for buy and 515 - 250 - 14 =
    // 251 for sell. Buy starts at 18 and sell at buyWidth + 32, which leaves the 14 between them
    // with the divider in its middle.
    const std::int32_t buyWidth = (width - 14) / 2;
    const std::int32_t sellWidth = width - buyWidth - 14;
    Add(std::make_shared<VesmarShopBar>(buyWidth + 25, top, 1, 364,
                                        Game::UI::Controls::VesmarPalette::DimGold));

    // One list top for both: the taller about text under a check box, and the heading above the list.
    const std::int32_t tick = VesmarCheckbox(u"Wg", TitleHue).Height;
    const std::int32_t line = VesmarShopStyle::Text(u"Wg", Plain)->Height;
    // Both texts are measured at the buy width, which is never more than the sell width, so the
    // taller result is enough room for either column.
    const std::int32_t about = std::max(Wrapped(About(pt, false), Plain, buyWidth)->Height,
                                        Wrapped(About(pt, true), Plain, buyWidth)->Height);
    // Taking head off the 332 keeps the bottom of the lists fixed. If head is 88, the list starts
    // at top + 88, is 244 high and still ends at top + 332, so the buttons at top + 340 and the
    // notice at top + 370 do not move with the language.
    const std::int32_t head = about + tick + line + 14;
    BuildColumn(false, 18, top, buyWidth, top + head, 332 - head, About(pt, false));
    BuildColumn(true, buyWidth + 32, top, sellWidth, top + head, 332 - head, About(pt, true));

    std::u16string shown = window_.notice_;
    bool error = window_.noticeIsError_;
    // A notice from the window comes first; the controller's own problem shows when there is none.
    // With neither, the label is empty and its hue does not matter.
    if (shown.empty()) {
        shown = Controller().AgentsProblem().value_or(u"");
        error = true;
    }
    auto notice = Wrapped(shown, error ? ErrorHue : Bright, width);
    notice->X = 18;
    notice->Y = top + 370;
    Add(notice);
    return top + VesmarAssistantGump::ContentHeight;
}

// Makes one column from the controller's current list. Indexes and selection are read at build
// time, so a change in the number of rows needs a rebuild before the controls match the list
// again.
void VesmarAssistantVendorsTab::BuildColumn(bool sell, std::int32_t x, std::int32_t top, std::int32_t width,
                                            std::int32_t listTop, std::int32_t listHeight,
                                            const std::u16string& about) {
    VesmarAssistant& controller = Controller();
    const bool pt = controller.get_Portuguese();
    controller.LoadVendorLists();
    const AssistantVendorList& list = sell ? controller.SellList() : controller.BuyList();
    const std::int32_t selection = sell ? sellSelection_ : buySelection_;
    const std::int32_t firstId = VesmarAssistantGump::VendorFirstId + (sell ? 3 : 0);

    auto tick = std::make_shared<VesmarCheckbox>(
        sell ? Say(pt, u"Sell", u"Vender") : Say(pt, u"Buy", u"Comprar"), TitleHue);
    // The stored state is set before the handler is attached, so filling in the box cannot count
    // as an edit by the player.
    tick->set_IsChecked(list.Enabled);
    tick->X = x;
    tick->Y = top;
    // The list handlers capture this pointer, not the tab, because they change the controller's
    // data and need nothing from the window.
    VesmarAssistant* owner = window_.services_.Assistant;
    tick->add_ValueChanged([owner, sell](Control* sender, std::monostate&) {
        auto* box = dynamic_cast<VesmarCheckbox*>(sender);
        if (!box || !owner)
            return;
        owner->LoadVendorLists();
        owner->EditVendorList(sell).Enabled = box->get_IsChecked();
        owner->VendorListsChanged(true);
    });
    Add(tick);

    auto text = Wrapped(about, Plain, width);
    text->X = x;
    text->Y = top + tick->Height + 4;
    Add(text);

    auto heading = VesmarShopStyle::Text(
        sell ? Say(pt, u"Sell up to", u"Vender até") : Say(pt, u"Keep", u"Manter"), Plain, true);
    // Right-aligned to end 19 short of the column's edge, above the rows' amounts, and lifted so
    // that its bottom is 4 above the list.
    heading->X = x + width - 19 - heading->Width;
    heading->Y = listTop - 4 - heading->Height;
    heading->AcceptsMouse = false;
    Add(heading);

    auto area = ScrollArea::Create(x, listTop, width, listHeight,
                                   std::make_shared<VesmarScrollBar>(0, 0, listHeight), -1);
    // The window by its life, without a cast: a row's click may come after it closed.
    const std::weak_ptr<Control> alive = window_.weak_from_this();
    VesmarAssistantVendorsTab* self = this;
    for (std::size_t i = 0; i < list.Rows.size(); ++i) {
        const std::int32_t index = std::int32_t(i);
        // Rows are 16 narrower than the area, which also holds the scroll bar.
        auto row = VesmarAgentRow::Create(
            list.Rows[i], width - 16,
            [owner, sell, index](const std::u16string& typed) {
                if (!owner)
                    return;
                // The row is looked up again by index on each edit. A reference kept from build
                // time would dangle once the vector grew or shrank, and an index past the end is
                // dropped.
                AssistantVendorList& edited = owner->EditVendorList(sell);
                if (std::size_t(index) >= edited.Rows.size())
                    return;
                // A parsed 70000 is stored as 65535 and a negative number as 0.
                edited.Rows[std::size_t(index)].Amount =
                    std::clamp(VesmarShopMath::ParseQuantity(typed), 0, MaxAmount);
                // Passes false, unlike the other edits in this file; the row's second callback
                // follows up with true.
                owner->VendorListsChanged(false);
            },
            [owner] {
                if (owner)
                    owner->VendorListsChanged(true);
            });
        row->Y = index * VesmarAgentRow::RowHeight;
        row->Selected = index == selection;
        // The lock also holds the window for the length of the call, and self is touched only
        // after it succeeds.
        row->Click = [alive, self, sell, index] {
            if (const auto window = alive.lock(); window && !window->get_IsDisposed())
                self->SelectRow(sell, index);
        };
        area->Add(row);
    }
    if (list.Rows.empty()) {
        auto empty =
            Wrapped(sell ? Say(pt, u"Nothing listed. Press Add and target an item to sell.",
                               u"Nada na lista. Aperte Adicionar e aponte um item para vender.")
                         : Say(pt, u"Nothing listed. Press Add and target an item to keep stocked.",
                               u"Nada na lista. Aperte Adicionar e aponte um item para manter em estoque."),
                    Plain, width - 16);
        area->Add(empty);
    }
    Add(area);

    const std::int32_t buttonsY = listTop + listHeight + 8;
    auto add = std::make_shared<VesmarButton>(firstId + AddRow, AddCaption(pt), true, false);
    auto remove = std::make_shared<VesmarButton>(firstId + RemoveRow, RemoveCaption(pt), false, false);
    auto clear = std::make_shared<VesmarButton>(firstId + ClearList, ClearCaption(pt), false, true);
    // A selection of -1, or one past the end of a list that has become shorter, leaves Remove
    // disabled.
    remove->IsEnabled = selection >= 0 && std::size_t(selection) < list.Rows.size();
    clear->IsEnabled = !list.Rows.empty();
    add->X = x;
    remove->X = add->X + add->Width + 8;
    clear->X = remove->X + remove->Width + 8;
    add->Y = remove->Y = clear->Y = buttonsY;
    Add(add);
    Add(remove);
    Add(clear);
}

// Picking a row in either column disarms both Clear buttons, so a confirmation begun earlier has
// to start over. The rebuild is what moves the highlight and enables Remove.
void VesmarAssistantVendorsTab::SelectRow(bool sell, std::int32_t index) {
    (sell ? sellSelection_ : buySelection_) = index;
    buyClearArmed_ = sellClearArmed_ = false;
    window_.needsRebuild_ = true;
}

// Ids outside the six of this tab are ignored. VendorFirstId + 4 is at least VendorFirstId + 3, so
// it means sell, and 4 % 3 = 1 makes it RemoveRow.
void VesmarAssistantVendorsTab::Button(std::int32_t id) {
    if (id < VesmarAssistantGump::VendorFirstId || id >= VesmarAssistantGump::VendorFirstId + 6)
        return;
    VesmarAssistant& controller = Controller();
    const bool pt = controller.get_Portuguese();
    const bool sell = id >= VesmarAssistantGump::VendorFirstId + 3;
    const std::int32_t action = (id - VesmarAssistantGump::VendorFirstId) % 3;
    // Read before the reset on the next line. Since each button here disarms both sides, Clear
    // empties a list only when the same side's Clear was the button before it.
    const bool armed = sell ? sellClearArmed_ : buyClearArmed_;
    buyClearArmed_ = sellClearArmed_ = false;
    window_.needsRebuild_ = true;
    controller.LoadVendorLists();
    AssistantVendorList& list = controller.EditVendorList(sell);
    std::int32_t& selection = sell ? sellSelection_ : buySelection_;
    const std::u16string word = Word(pt, sell);

    if (action == AddRow) {
        TargetManager* targets = GameWorld().TargetManager.get();
        // A cursor already waiting for an answer is left alone; asking for another target now
        // would interfere with that question.
        if (!targets || targets->IsTargeting) {
            SetNotice(Say(pt, u"Answer the cursor that is up first.",
                          u"Responda ao cursor que está na tela primeiro."),
                      true);
            return;
        }
        if (window_.services_.Print)
            window_.services_.Print(GameWorld(),
                                    Say(pt, u"Assistant: target an item for the ",
                                        u"Assistente: escolha um item para a lista de ") +
                                        word + Say(pt, u" list.", u"."),
                                    NoticeHue);
        // The cursor may outlive the window: its answer then still goes into the list.
        const std::weak_ptr<Control> alive = window_.weak_from_this();
        VesmarAssistantVendorsTab* self = this;
        VesmarAssistant* owner = window_.services_.Assistant;
        // Runs when the player answers, perhaps much later. A null target changes nothing.
        targets->SetTargeting([alive, self, owner, sell](GameObject* target) {
            if (!target)
                return;
            if (const auto window = alive.lock(); window && !window->get_IsDisposed()) {
                self->Targeted(sell, target);
            } else if (owner) {
                // With the window closed there is no selection to move and no notice to show, so
                // the index, the error flag and the returned text are dropped; the list is still
                // changed.
                std::ptrdiff_t index = -1;
                bool error = false;
                AddTargeted(*owner, sell, target, index, error);
            }
        });
        SetNotice(Say(pt, u"Target the item for the ", u"Aponte o item para a lista de ") + word +
                      Say(pt, u" list (Esc cancels).", u" (Esc cancela)."),
                  false);
    } else if (action == RemoveRow) {
        // Checked again although Build disables Remove in this state, because the index is about
        // to be used in erase.
        if (selection < 0 || std::size_t(selection) >= list.Rows.size()) {
            SetNotice(Say(pt, u"Pick a line to remove first.", u"Escolha uma linha para remover primeiro."),
                      true);
            return;
        }
        // A copy, since the notice below names the row after it has been erased.
        const AssistantVendorRow removed = list.Rows[std::size_t(selection)];
        list.Rows.erase(list.Rows.begin() + selection);
        // The selection stays on the same index, now the following row, unless the last one went:
        // removing index 2 of three gives min(2, 1) = 1. Removing the sole row gives -1, nothing
        // selected.
        selection = std::min(selection, std::int32_t(list.Rows.size()) - 1);
        controller.VendorListsChanged(true);
        SetNotice(Quoted(removed) + Say(pt, u" was removed from the ", u" saiu da lista de ") + word +
                      Say(pt, u" list.", u"."),
                  false);
    } else if (!list.Rows.empty()) {
        // The first click only arms and asks; the rows go on the second. On an empty list Clear
        // does neither.
        if (!armed) {
            (sell ? sellClearArmed_ : buyClearArmed_) = true;
            SetNotice(Say(pt, u"Click Clear again to empty the ",
                          u"Clique em Limpar de novo para esvaziar a lista de ") +
                          word + Say(pt, u" list for good.", u" de vez."),
                      true);
            return;
        }
        list.Rows.clear();
        selection = -1;
        controller.VendorListsChanged(true);
        SetNotice(Say(pt, u"The ", u"A lista de ") + word + Say(pt, u" list is empty.", u" está vazia."),
                  false);
    }
}

// Puts a targeted item on a list and returns the sentence for the player. It uses no tab state, so
// it also serves when the window has closed. error starts as true and is cleared only when the row
// was added; index stays -1 if the target is not an item.
std::u16string VesmarAssistantVendorsTab::AddTargeted(VesmarAssistant& controller, bool sell,
                                                      const GameObject* target, std::ptrdiff_t& index,
                                                      bool& error) {
    const bool pt = controller.get_Portuguese();
    index = -1;
    error = true;
    const auto* item = dynamic_cast<const Item*>(target);
    if (!item)
        return Say(pt, u"That is not an item.", u"Isso não é um item.");
    AssistantVendorRow entry;
    // An item without a name of its own takes the one from its tile data.
    entry.Name = AssistantVendorList::CleanName(
        VesmarShopMath::DisplayName(item->Name.empty() ? item->get_ItemData().Name : item->Name));
    entry.Graphic = item->Graphic;
    entry.Hue = item->Hue;
    // A new sell row starts at 0, which the tab's text explains as selling all of it, while a buy
    // row starts at 10.
    entry.Amount = sell ? 0 : NewBuyAmount;
    controller.LoadVendorLists();
    AssistantVendorList& list = controller.EditVendorList(sell);
    if (list.Add(entry, index)) {
        controller.VendorListsChanged(true);
        error = false;
        return Quoted(entry) + Say(pt, u" is on the list.", u" entrou na lista.");
    }
    // Add refused the row. A negative index means there was no room; otherwise it points at the
    // row that is already there, which is the one named below.
    if (index < 0) {
        const std::u16string most = u"100";
        return Say(pt, u"The list holds ", u"A lista guarda no máximo ") + most +
               Say(pt, u" items at most.", u" itens.");
    }
    return Quoted(list.Rows[std::size_t(index)]) +
           Say(pt, u" is on the list already.", u" já está na lista.");
}

std::u16string VesmarAssistantVendorsTab::Targeted(bool sell, const GameObject* target) {
    window_.needsRebuild_ = true;
    std::ptrdiff_t index = -1;
    bool error = true;
    std::u16string text = AddTargeted(Controller(), sell, target, index, error);
    // A duplicate also moves the selection, to the row already listed, though its notice is an
    // error. When no row is given, the selection stays where it was.
    if (index >= 0)
        (sell ? sellSelection_ : buySelection_) = std::int32_t(index);
    SetNotice(text, error);
    return text;
}
