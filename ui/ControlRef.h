// ControlRef: a non-owning reference to a control that reads as none once the control is disposed
// or freed.
#pragma once

#include <memory>

namespace Game::UI::Controls {

template <typename T>
class ControlRef {
public:
    ControlRef() = default;
    template <typename U>
    ControlRef(const std::shared_ptr<U>& control) : control_(control) {}

    // None when nothing is referenced, or the control is disposed or gone.
    std::shared_ptr<T> Get() const {
        std::shared_ptr<T> control = control_.lock();
        if (control && control->get_IsDisposed())
            return nullptr;
        return control;
    }
    // Whether the reference names this control (even a disposed one).
    bool Is(const T* control) const { return control && control_.lock().get() == control; }
    void Reset() { control_.reset(); }

private:
    std::weak_ptr<T> control_;
};

} // namespace Game::UI::Controls
