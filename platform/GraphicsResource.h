// GraphicsResource: the base of every object that owns GL objects of a graphics device.
#pragma once

#include <cstdint>

namespace Platform {

class GraphicsDevice;

// How a buffer upload treats the data already in the buffer.
enum class SetDataOptions : uint8_t {
    None,
    // The old contents are dropped; the device never waits for a draw that still reads them.
    Discard,
    // The caller promises not to overwrite data a pending draw still reads.
    NoOverwrite,
};

// A resource lives on one device. Disposing releases its GL objects; when the device goes
// away first, its resources are disposed by it and report IsDisposed.
class GraphicsResource {
public:
    explicit GraphicsResource(GraphicsDevice& device);
    virtual ~GraphicsResource();
    GraphicsResource(const GraphicsResource&) = delete;
    GraphicsResource& operator=(const GraphicsResource&) = delete;

    // Null once disposed.
    GraphicsDevice* Device() const { return device_; }
    bool IsDisposed() const { return device_ == nullptr; }
    void Dispose();

protected:
    // Frees the GL objects; called once, with the device's context current. Every derived
    // destructor calls Dispose() so that its own override runs.
    virtual void ReleaseNative() = 0;
    GraphicsDevice& LiveDevice() const;

private:
    friend class GraphicsDevice;
    GraphicsDevice* device_;
};

} // namespace Platform
