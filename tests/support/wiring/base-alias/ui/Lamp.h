// Lamp: a role's do-nothing form reached through another name.
#pragma once

class NullLight {
public:
    virtual ~NullLight() = default;
    virtual void Shine() {}
};

using QuietLight = NullLight;

class Lamp : public QuietLight {};
