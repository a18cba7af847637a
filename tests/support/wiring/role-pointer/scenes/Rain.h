// Rain: a sky pointer left at its default.
#pragma once

class IRainSky {
public:
    virtual ~IRainSky() = default;
    virtual void Darken() = 0;
};

class Rain {
public:
    IRainSky& Sky() { return *sky_; }

private:
    IRainSky* sky_ = nullptr;
};
