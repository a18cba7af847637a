// IContextMenu: a control's right-click menu as the control opens it.
#pragma once

class IContextMenu {
public:
    virtual ~IContextMenu() = default;

    // Closes the open context menu and opens this one when it has entries.
    virtual void Show() = 0;
};
