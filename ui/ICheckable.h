// ICheckable: a control with a ticked state (check boxes and radio buttons), as a server window's
// reply reads it.
#pragma once

class ICheckable {
public:
    virtual ~ICheckable() = default;

    virtual bool get_IsChecked() const = 0;
};
