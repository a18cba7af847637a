// IWeatherWind: the wind strength that the water drawing settles each frame and the living weather follows.
#pragma once

class IWeatherWind {
public:
    virtual ~IWeatherWind() = default;

    // Calm until the water drawing answers.
    virtual float get_Wind() const { return 0.0f; }
};
