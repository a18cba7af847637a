// AVFoundation's microphone authorization status through the Objective-C runtime, so that the
// framework stays optional. Built on macOS only.
#include "platform/MacMicPermission.h"

#include <objc/message.h>
#include <objc/runtime.h>

namespace Platform {

std::optional<int> MacMicAuthorizationStatus() {
    Class device = objc_getClass("AVCaptureDevice");
    Class string = objc_getClass("NSString");
    if (!device || !string)
        return std::nullopt;
    long status = 0;
    @autoreleasepool {
        using MakeString = id (*)(Class, SEL, const char*);
        using Status = long (*)(Class, SEL, id);
        id mediaType = reinterpret_cast<MakeString>(objc_msgSend)(string, sel_registerName("stringWithUTF8String:"),
                                                                  "soun");
        status = reinterpret_cast<Status>(objc_msgSend)(device, sel_registerName("authorizationStatusForMediaType:"),
                                                        mediaType);
    }
    return static_cast<int>(status);
}

} // namespace Platform
