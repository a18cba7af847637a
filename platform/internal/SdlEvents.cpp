// SdlEvents: SDL2's window sub-events map onto SDL3's window event numbers; the rest keep theirs.
#include "platform/internal/SdlEvents.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Platform::Internal {

namespace {
// Pairs of SDL2 sub-event and our event type, searched in both directions: FromSdl looks up the
// first member, ToSdl the second. Both columns must stay free of duplicates, because FromSdl keeps
// the last match while ToSdl takes the first, and a repeated value would no longer survive a round
// trip.
constexpr std::pair<uint8_t, uint32_t> WindowEvents[] = {
    {SDL_WINDOWEVENT_SHOWN, EventType::WindowShown},
    {SDL_WINDOWEVENT_HIDDEN, EventType::WindowHidden},
    {SDL_WINDOWEVENT_EXPOSED, EventType::WindowExposed},
    {SDL_WINDOWEVENT_MOVED, EventType::WindowMoved},
    {SDL_WINDOWEVENT_RESIZED, EventType::WindowResized},
    {SDL_WINDOWEVENT_SIZE_CHANGED, EventType::WindowPixelSizeChanged},
    {SDL_WINDOWEVENT_MINIMIZED, EventType::WindowMinimized},
    {SDL_WINDOWEVENT_MAXIMIZED, EventType::WindowMaximized},
    {SDL_WINDOWEVENT_RESTORED, EventType::WindowRestored},
    {SDL_WINDOWEVENT_ENTER, EventType::WindowMouseEnter},
    {SDL_WINDOWEVENT_LEAVE, EventType::WindowMouseLeave},
    {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::WindowFocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, EventType::WindowFocusLost},
    {SDL_WINDOWEVENT_CLOSE, EventType::WindowCloseRequested},
    {SDL_WINDOWEVENT_HIT_TEST, EventType::WindowHitTest},
    {SDL_WINDOWEVENT_ICCPROF_CHANGED, EventType::WindowIccProfileChanged},
    {SDL_WINDOWEVENT_DISPLAY_CHANGED, EventType::WindowDisplayChanged},
};

void CopyText(std::array<char, 32>& to, const char* from) {
    // Clearing all 32 bytes and copying at most 31 leaves a terminator in place, even when the
    // source fills its own buffer without one.
    to.fill('\0');
    std::memcpy(to.data(), from, strnlen(from, to.size() - 1));
}
} // namespace

// Starts from a default Event and fills just the fields that belong to the kind of event, so the
// others keep their defaults. An event type without a case comes back with its timestamp and the
// default type.
Event FromSdl(const SDL_Event& e) {
    Event out;
    // The timestamp sits in the part of the SDL union that the event structs share, so it can be
    // read before the type is known.
    out.timestamp = e.common.timestamp;
    switch (e.type) {
    case SDL_QUIT:
        out.type = EventType::Quit;
        break;
    case SDL_WINDOWEVENT:
        out.windowId = e.window.windowID;
        out.data1 = e.window.data1;
        out.data2 = e.window.data2;
        // A sub-event missing from the table leaves the type at its default, although the window
        // id and data are already filled.
        for (const auto& [sdl, ours] : WindowEvents) {
            if (sdl == e.window.event) {
                out.type = ours;
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.windowId = e.key.windowID;
        out.key = e.key.keysym.sym;
        out.scancode = e.key.keysym.scancode;
        out.mod = e.key.keysym.mod;
        out.repeat = e.key.repeat != 0;
        break;
    case SDL_TEXTEDITING:
        out.type = EventType::TextEditing;
        out.windowId = e.edit.windowID;
        CopyText(out.text, e.edit.text);
        break;
    case SDL_TEXTINPUT:
        out.type = EventType::TextInput;
        out.windowId = e.text.windowID;
        CopyText(out.text, e.text.text);
        break;
    case SDL_MOUSEMOTION:
        out.type = EventType::MouseMotion;
        out.windowId = e.motion.windowID;
        out.which = e.motion.which;
        // SDL2 reports whole pixels here; ToSdl cuts the floats back to int, so values that came
        // from SDL2 return unchanged.
        out.x = float(e.motion.x);
        out.y = float(e.motion.y);
        out.xrel = float(e.motion.xrel);
        out.yrel = float(e.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
        out.windowId = e.button.windowID;
        out.which = e.button.which;
        out.button = e.button.button;
        out.clicks = e.button.clicks;
        out.x = float(e.button.x);
        out.y = float(e.button.y);
        break;
    case SDL_MOUSEWHEEL: {
        out.type = EventType::MouseWheel;
        out.windowId = e.wheel.windowID;
        out.which = e.wheel.which;
        // A flipped wheel reports its amounts with the opposite sign. Applying the sign here means
        // readers of Event need not know the direction: a flipped preciseY of 1.0 becomes a wheelY
        // of -1.0.
        const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The precise amounts keep fractions of a step, which the integer wheel fields would lose.
        out.wheelX = e.wheel.preciseX * sign;
        out.wheelY = e.wheel.preciseY * sign;
        out.x = float(e.wheel.mouseX);
        out.y = float(e.wheel.mouseY);
        break;
    }
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
        out.type =
            e.type == SDL_AUDIODEVICEADDED ? EventType::AudioDeviceAdded : EventType::AudioDeviceRemoved;
        out.which = e.adevice.which;
        break;
    default:
        break;
    }
    return out;
}

// Tries the window table first, as those types share one SDL2 type and differ in the sub-event,
// then the switch for the rest. `out` is overwritten even when the result is false.
bool ToSdl(const Event& event, SDL_Event& out) {
    // SDL_Event is a union, so whatever the cases below leave unset must read as zero and not as
    // remains of an earlier event.
    std::memset(&out, 0, sizeof(out));
    out.common.timestamp = event.timestamp;
    for (const auto& [sdl, ours] : WindowEvents) {
        if (ours == event.type) {
            out.type = SDL_WINDOWEVENT;
            out.window.event = sdl;
            out.window.windowID = event.windowId;
            out.window.data1 = event.data1;
            out.window.data2 = event.data2;
            return true;
        }
    }
    switch (event.type) {
    case EventType::Quit:
        out.type = SDL_QUIT;
        return true;
    case EventType::KeyDown:
    case EventType::KeyUp:
        out.type = event.type == EventType::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        out.key.windowID = event.windowId;
        // SDL2 carries press or release in both the type and the state, so the two are derived
        // from the same test and agree.
        out.key.state = event.type == EventType::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        out.key.repeat = event.repeat ? 1 : 0;
        out.key.keysym.sym = event.key;
        out.key.keysym.scancode = SDL_Scancode(event.scancode);
        out.key.keysym.mod = event.mod;
        return true;
    case EventType::TextInput:
        out.type = SDL_TEXTINPUT;
        out.text.windowID = event.windowId;
        // The smaller of the two array sizes bounds the copy, so neither array is overrun if their
        // lengths differ; the next line then ends the text even if all the copied bytes were in
        // use.
        std::memcpy(out.text.text, event.text.data(), std::min(sizeof(out.text.text), event.text.size()));
        out.text.text[sizeof(out.text.text) - 1] = '\0';
        return true;
    case EventType::MouseMotion:
        out.type = SDL_MOUSEMOTION;
        out.motion.windowID = event.windowId;
        // Conversion to int drops the fraction towards zero: 10.75 becomes 10 and -0.5 becomes 0.
        out.motion.x = int(event.x);
        out.motion.y = int(event.y);
        out.motion.xrel = int(event.xrel);
        out.motion.yrel = int(event.yrel);
        return true;
    case EventType::MouseButtonDown:
    case EventType::MouseButtonUp:
        out.type = event.type == EventType::MouseButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        out.button.windowID = event.windowId;
        out.button.button = event.button;
        out.button.state = event.type == EventType::MouseButtonDown ? SDL_PRESSED : SDL_RELEASED;
        out.button.clicks = event.clicks;
        out.button.x = int(event.x);
        out.button.y = int(event.y);
        return true;
    case EventType::MouseWheel:
        out.type = SDL_MOUSEWHEEL;
        out.wheel.windowID = event.windowId;
        out.wheel.preciseX = event.wheelX;
        out.wheel.preciseY = event.wheelY;
        // The whole steps are cut from the same amounts: a wheelX of 0.5 gives a preciseX of 0.5
        // and an x of 0.
        out.wheel.x = int(event.wheelX);
        out.wheel.y = int(event.wheelY);
        // FromSdl has already applied the flip to the amounts, so marking them flipped again would
        // make a reader reverse them twice.
        out.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return true;
    case EventType::AudioDeviceAdded:
    case EventType::AudioDeviceRemoved:
        out.type = event.type == EventType::AudioDeviceAdded ? SDL_AUDIODEVICEADDED : SDL_AUDIODEVICEREMOVED;
        out.adevice.which = event.which;
        return true;
    // TextEditing ends here too: FromSdl produces it, but it is not converted back.
    default:
        return false;
    }
}

} // namespace Platform::Internal
