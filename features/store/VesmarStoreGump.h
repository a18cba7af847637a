// VesmarStoreGump: the store window: a message while the store loads or is closed, the tabbed store
// (Skills, Gold, Patron, Purchases), the confirmation step and the Pix step with its QR code. It
// rebuilds from the store's state whenever that changes and turns the player's choices into the
// store's requests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/store/VesmarStorePacket.h"
#include "gumps/Gump.h"
#include "ui/controls/VesmarPalette.h"

class IClipboard;
class UIManager;
class VesmarShopField;
class VesmarStore;
class VesmarStoreQr;
class VesmarStoreSkillRow;

namespace Game::UI::Controls {
class Label;
class VesmarButton;
class VesmarPanel;
} // namespace Game::UI::Controls

namespace Platform {
class GraphicsDevice;
}

// Main thread. At most one is open; it is never saved with the open windows.
class VesmarStoreGump : public Game::UI::Gumps::Gump {
public:
    enum ButtonId : std::int32_t {
        CloseButton = 1,
        PaySkillsId = 2,
        PayGoldId = 3,
        CardId = 4,
        PixId = 5,
        CancelSupportId = 6,
        ConfirmBackId = 7,
        ConfirmId = 8,
        PixBackId = 9,
        CopyId = 10,
        BackToPixId = 11,
    };
    static constexpr std::int32_t WindowWidth = 640;
    static constexpr std::int32_t ContentTop = 48;
    static constexpr std::int64_t PollMs = 15000;
    static constexpr std::int64_t CopiedMs = 3000;
    static constexpr std::int32_t QrSize = 224;
    // Above this many reais a month the player confirms first.
    static constexpr std::int64_t ConfirmAbove = 200;
    // Hues: headings and notes, good news, titles and figures, plain text, errors.
    static constexpr std::uint16_t HeadingHue = 51;
    static constexpr std::uint16_t GoodHue = 68;
    static constexpr std::uint16_t FigureHue = Game::UI::Controls::VesmarPalette::Heading;
    static constexpr std::uint16_t PlainHue = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::uint16_t ErrorHue = 33;

    struct Services {
        std::shared_ptr<VesmarStore> Store;
        std::weak_ptr<UIManager> Manager;
        // The device the QR code goes to; none: the drawing batcher's at the first draw.
        std::function<Platform::GraphicsDevice*()> Device;
        // None: the process's clipboard.
        std::shared_ptr<IClipboard> Clipboard;
    };

    // Built through Create: the controls join the window once it is in shared ownership.
    VesmarStoreGump(::World& world, Services services);
    ~VesmarStoreGump() override;
    // The fixed parts, the content, and the place: centred across the client area, 60 from its top.
    static std::shared_ptr<VesmarStoreGump> Create(::World& world, const Services& services);

    // Closes the open store window, else opens one in front and asks for fresh state.
    static void Toggle(::World& world, const Services& services);
    // Opens one on the tab without asking the shard (the snapshot harness).
    static std::shared_ptr<VesmarStoreGump> ShowOffline(::World& world, const Services& services, std::int32_t tab);
    void Tick(std::span<const std::uint8_t> indexes);
    void Subscribing(const std::u16string& amountText, bool byCard, bool confirm);

    std::int32_t Rebuild();
    std::int32_t BuildMessage(std::int32_t y, const std::u16string& text);
    std::int32_t BuildTabs(std::int32_t y, const VesmarStorePacket::State& state);
    std::int32_t BuildConfirm(std::int32_t y, const VesmarStorePacket::State& state);
    std::int32_t BuildPix(std::int32_t y);
    std::int32_t BuildStatusLine(std::int32_t y, std::int32_t x, std::int32_t width);
    std::shared_ptr<VesmarShopField> EmailField(std::int32_t x, std::int32_t y, std::int32_t width);
    std::shared_ptr<Game::UI::Controls::VesmarButton> Button(std::int32_t id, const std::u16string& caption,
                                                              std::int32_t x, std::int32_t y, bool primary,
                                                              bool danger);
    static void Right(Game::UI::Controls::Control& control, std::int32_t right);
    bool PixOpen() const;
    std::u16string PaidDetail(std::uint32_t invoice) const;
    static std::u16string CountdownText(std::int64_t ms);
    void Subscribe(std::uint8_t way);
    void Send(std::uint8_t way, std::int64_t amount);

    // ---- Sections ----
    std::int32_t BuildSkills(std::int32_t y, const VesmarStorePacket::State& state);
    std::int32_t BuildGold(std::int32_t y, const VesmarStorePacket::State& state);
    std::int32_t BuildPatron(std::int32_t y, const VesmarStorePacket::State& state);
    std::int32_t BuildPurchases(std::int32_t y, const VesmarStorePacket::State& state);
    void OnToggled(VesmarStoreSkillRow& row);
    void RefreshCart(std::int32_t left);
    std::u16string SkillName(std::uint8_t index) const;
    void OnAmountTyped(const std::u16string& text);
    static std::pair<std::u16string, std::u16string> Standing(const VesmarStorePacket::State& state, bool pt);
    static std::uint16_t StatusHue(std::uint8_t status);
    // A whole number in the text (white space around it and a sign allowed).
    static std::optional<std::int64_t> ParseAmount(const std::u16string& text);

    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;

    std::int32_t Tab = 0;
    bool ShowPix = false;
    // The store's PixSerial of the Pix the window last switched to; 0 none.
    std::int32_t ShownPix = 0;
    std::int32_t Confirm = 0;
    std::uint8_t ConfirmWay = 0;
    std::int64_t ConfirmAmount = 0;
    bool PayByCard = true;
    std::u16string AmountText = u"25";
    std::int32_t Packs = 1;
    std::set<std::uint8_t> Picked;
    std::vector<std::shared_ptr<VesmarStoreSkillRow>> Rows;
    std::vector<std::shared_ptr<Game::UI::Controls::Control>> Body;
    std::int32_t SeenVersion = -1;
    bool BuiltBusy = false;
    bool BuiltExpired = false;
    std::int64_t LastPoll = 0;
    std::int64_t CopiedAt = 0;
    // How many times the content was built, for the idle-frame check.
    std::int32_t Builds = 0;

    std::shared_ptr<Game::UI::Controls::VesmarPanel> Background;
    std::shared_ptr<Game::UI::Controls::Label> CartLabel;
    std::shared_ptr<Game::UI::Controls::VesmarButton> PaySkillsButton;
    std::shared_ptr<Game::UI::Controls::VesmarButton> PayGoldButton;
    std::shared_ptr<Game::UI::Controls::Label> AmountHint;
    std::shared_ptr<Game::UI::Controls::Label> AmountError;
    std::shared_ptr<Game::UI::Controls::VesmarButton> CardButton;
    std::shared_ptr<Game::UI::Controls::VesmarButton> PixButton;
    std::shared_ptr<Game::UI::Controls::Label> CountdownLabel;
    std::shared_ptr<Game::UI::Controls::Label> CopiedLabel;
    std::shared_ptr<VesmarStoreQr> Qr;
    // The line that tells what the QR can't show, when it can't.
    std::shared_ptr<Game::UI::Controls::Label> QrFailure;

    VesmarStore& Store() const { return *services_.Store; }

private:
    // Adds the control to the window and to Body, which the next build disposes.
    template <typename T>
    std::shared_ptr<T> AddBody(std::shared_ptr<T> control) {
        Add(control);
        Body.push_back(control);
        return control;
    }
    // A label of the product font, wrapped at maxWidth (0: none), dim in text cell 20; not added.
    static std::shared_ptr<Game::UI::Controls::Label> MakeText(const std::u16string& text, std::uint16_t hue,
                                                               std::int32_t maxWidth, bool dim = false,
                                                               bool centred = false);
    static std::u16string Say(std::u16string_view english, std::u16string_view portuguese);
    static bool Pt();
    // Added at (x, y).
    std::shared_ptr<Game::UI::Controls::Label> AddText(const std::u16string& text, std::uint16_t hue,
                                                       std::int32_t x, std::int32_t y, std::int32_t maxWidth,
                                                       bool dim = false);
    // Centred across the span.
    std::shared_ptr<Game::UI::Controls::Label> AddCentred(const std::u16string& text, std::uint16_t hue,
                                                          std::int32_t left, std::int32_t width, std::int32_t y,
                                                          std::int32_t maxWidth, bool dim = false);
    void Frame();
    void SendFrame(std::span<const std::uint8_t> frame);
    std::int64_t Now() const;
    std::int32_t LeftToBuy() const;

    Services services_;
    // The countdown's whole seconds last shown: the text changes only with them.
    std::int64_t shownSeconds_ = -1;
};
