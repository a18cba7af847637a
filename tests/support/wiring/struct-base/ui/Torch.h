// Torch: a struct taking a role's do-nothing form without an access word.
#pragma once

class NullLight {
public:
    virtual ~NullLight() = default;
    virtual void Shine() {}
};

struct Torch : NullLight {};
