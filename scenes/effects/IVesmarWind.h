// IVesmarWind: a source of the wind strength that the water, the fog and the tree sway share.
#pragma once

class IVesmarWind {
public:
    virtual ~IVesmarWind() = default;

    // 0 calm .. 1 full wind.
    virtual float get_Wind() const = 0;
};
