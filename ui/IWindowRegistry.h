// IWindowRegistry: the open windows as the packet handlers reach them: found, refreshed and closed by
// kind and local serial, and opened.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/WindowKind.h"

class IWindowRegistry {
public:
    // One window as the registry knows it. The kind is the window's type (WindowKind::Container);
    // the local serial ties it to its object or sender.
    class Window {
    public:
        virtual ~Window() = default;
        virtual WindowKind get_Kind() const = 0;
        virtual std::uint32_t get_LocalSerial() const = 0;
        // Whether a look-up by the serial finds the window; a window may answer to more than its
        // local serial (a trade to both of its boxes).
        virtual bool Shows(std::uint32_t serial) const { return get_LocalSerial() == serial; }
        // Marks the contents stale; the window rebuilds them at its next update.
        virtual void RequestUpdateContents() = 0;
        virtual void Dispose() = 0;
        virtual bool get_IsDisposed() const = 0;
        // Where the real window of the record is now; the registry tells it before each lookup.
        virtual void WindowMoved(std::int32_t, std::int32_t) {}
    };

    virtual ~IWindowRegistry() = default;

    // The open window of the kind with the serial, front-most first; none when no such window is
    // open.
    virtual std::shared_ptr<Window> Find(WindowKind kind, std::uint32_t serial) const = 0;
    // The front-most open window of the kind, whatever its serial; none when none is open.
    virtual std::shared_ptr<Window> FindFirst(WindowKind kind) const = 0;
    // Opens a window in front of the others.
    virtual void Add(std::shared_ptr<Window> window) = 0;

    // Refreshes the open window of the kind with the serial; false when there is none.
    bool Refresh(WindowKind kind, std::uint32_t serial) {
        const std::shared_ptr<Window> window = Find(kind, serial);
        if (!window)
            return false;
        window->RequestUpdateContents();
        return true;
    }
    // Disposes the open window of the kind with the serial; false when there is none.
    bool Close(WindowKind kind, std::uint32_t serial) {
        const std::shared_ptr<Window> window = Find(kind, serial);
        if (!window)
            return false;
        window->Dispose();
        // A look-up closes the real window of a disposed record at once.
        Find(kind, serial);
        return true;
    }
};
