// LanguagePicker: the row of interface languages on the login screen.
#include "login/LanguagePicker.h"

#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "login/LoginScene.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

std::shared_ptr<LanguagePicker> LanguagePicker::Create(LoginScene& scene) {
    std::shared_ptr<LanguagePicker> self(new LanguagePicker(scene));
    self->Build();
    return self;
}

void LanguagePicker::Build() {
    WantsUpdateSize = false;
    const std::string& current = Settings::Current->Language;
    std::int32_t x = 0;
    std::int32_t height = 0;
    bool first = true;
    for (const LanguageEntry& language : Vesmar::Languages()) {
        if (!first) {
            auto separator = std::make_shared<Controls::Label>(u"|", true, OtherHue, 0, 1);
            separator->X = x;
            separator->AcceptsMouse = false;
            Add(separator);
            x += separator->Width + Gap;
        }
        first = false;
        const bool isCurrent = StringHelper::EqualsIgnoreAsciiCase(language.Code, current);
        auto label = std::make_shared<Controls::Label>(Utf::ToUtf16(language.DisplayName), true,
                                                       isCurrent ? CurrentHue : OtherHue, 0, 1);
        label->X = x;
        label->AcceptsMouse = !isCurrent;
        if (!isCurrent)
            label->add_MouseUp([this, code = language.Code](Controls::Control*, MouseEventArgs& args) {
                if (args.Button == MouseButtonType::Left)
                    Select(code);
            });
        Add(label);
        Entries.push_back(label);
        Codes.push_back(language.Code);
        x += label->Width + Gap;
        height = std::max(height, label->Height);
    }
    Width = std::max(0, x - Gap);
    Height = height;
}

void LanguagePicker::Select(const std::string& code) {
    Settings::Current->Language = code;
    const LoginScene::Host& host = scene_.get_Host();
    if (host.SaveSettings)
        host.SaveSettings();
    if (host.ApplyLanguage)
        host.ApplyLanguage(code);
    scene_.RebuildGump();
}

} // namespace Game::UI::Gumps
