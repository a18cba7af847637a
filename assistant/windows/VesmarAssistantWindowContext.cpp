// VesmarAssistantWindowContext: the language of the assistant's small windows.
#include "assistant/windows/VesmarAssistantWindowContext.h"

#include "assistant/VesmarAssistant.h"

bool VesmarAssistantWindowContext::Portuguese() const {
    const VesmarAssistant* controller = Assistant();
    return controller && controller->get_Portuguese();
}
