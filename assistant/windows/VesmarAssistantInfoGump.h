// VesmarAssistantInfoGump: the object inspector: what a script needs to know of one clicked thing
// (its rows, each with a Copy button, the script line that finds it again) and a field that keeps
// it under a name for scripts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistant/commands/AssistantInfo.h"
#include "gumps/Gump.h"

class GameObject;
class VesmarShopField;
struct VesmarAssistantWindowContext;

// Main thread. One inspector at a time; it shows the thing as it was when clicked.
class VesmarAssistantInfoGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t CloseId = 0;
    static constexpr std::int32_t ScriptCopyId = 1000;
    static constexpr std::int32_t KeepId = 1001;
    static constexpr std::int32_t MaxName = 40;

    // Built and placed by Show.
    VesmarAssistantInfoGump(::World& world, std::shared_ptr<VesmarAssistantWindowContext> context,
                            InspectedThing thing);

    // Opens a target cursor whose answer opens the inspector; the reason when it cannot.
    static std::optional<std::u16string> Pick(::World& world,
                                              const std::shared_ptr<VesmarAssistantWindowContext>& context);
    static std::optional<InspectedThing> Describe(const ::World& world, const GameObject* target);
    // Closes the open inspector and opens one for the thing.
    static std::shared_ptr<VesmarAssistantInfoGump>
    Show(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context,
         const InspectedThing& thing);

    void Build();
    void OnButtonClick(std::int32_t id) override;
    void Dispose() override;

    const InspectedThing& get_Thing() const { return thing_; }
    const std::vector<AssistantInfoRow>& get_Rows() const { return rows_; }
    const std::u16string& get_Notice() const { return notice_; }
    bool get_NoticeIsError() const { return noticeError_; }
    // The name field of this build; none for a map place.
    VesmarShopField* NameField() const { return nameField_.get(); }

private:
    // The last inspector's place, else over the middle of the game window.
    void Place();
    void Copy(const std::u16string& text);

    std::shared_ptr<VesmarAssistantWindowContext> context_;
    InspectedThing thing_;
    std::vector<AssistantInfoRow> rows_;
    std::shared_ptr<VesmarShopField> nameField_;
    std::u16string typed_;
    std::u16string notice_;
    bool noticeError_ = false;
};
