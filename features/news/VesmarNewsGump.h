// VesmarNewsGump: the product's news in the interface language: each entry's title, its date and
// versions, its bullet items, with a link to the news page of the product's web site.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gumps/Gump.h"
#include "login/VesmarNews.h"

class UIManager;

// Main thread. At most one is open; it is not saved with the character's windows.
class VesmarNewsGump : public Game::UI::Gumps::Gump {
public:
    using Browser = std::function<void(std::string_view address)>;

    struct Services {
        std::shared_ptr<VesmarNews> News;
        // Opens an address in the system browser.
        Browser LaunchBrowser;
        // The product's web site the link leads to.
        std::string WebAddress;
    };

    static constexpr std::int32_t WindowWidth = 460;
    static constexpr std::int32_t ListTop = 48;
    static constexpr std::int32_t ListMaxHeight = 300;
    static constexpr std::int32_t CloseId = 0;
    static constexpr std::int32_t SiteId = 1;
    static constexpr std::chrono::milliseconds RefreshInterval{60000};

    // Closes the open news window, else opens one, marks the news read and refreshes them when
    // the last fetch is a minute old.
    static void Toggle(const std::shared_ptr<UIManager>& manager, ::World& world, const Services& services);

    // Built from the news' entries of this moment, centred in the manager's client area, 80 pixels
    // from its top.
    static std::shared_ptr<VesmarNewsGump> Create(::World& world, std::weak_ptr<UIManager> manager,
                                                  Services services);

    // "date · client x · server y", each part only when it has a text.
    static std::u16string Meta(const VesmarNews::Entry& entry, bool portuguese);
    static std::optional<std::string> Newest(const std::vector<VesmarNews::Entry>& list);
    // The news page in the language of this moment.
    std::string PageAddress() const;

    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;

    const VesmarNews::List& get_Shown() const { return shown_; }
    bool get_Portuguese() const { return portuguese_; }

private:
    VesmarNewsGump(::World& world, std::weak_ptr<UIManager> manager, Services services);
    void Build();

    std::weak_ptr<UIManager> manager_;
    Services services_;
    VesmarNews::List shown_;
    bool portuguese_ = false;
};
