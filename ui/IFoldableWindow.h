// IFoldableWindow: a window that folds to an icon, as the actions fold and unfold it by kind.
#pragma once

class IFoldableWindow {
public:
    virtual ~IFoldableWindow() = default;
    virtual bool get_IsMinimized() const = 0;
    virtual void set_IsMinimized(bool value) = 0;
};
