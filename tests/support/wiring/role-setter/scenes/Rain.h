// Rain: given its sky by a setter that nothing calls.
#pragma once

class IRainSky {
public:
    virtual ~IRainSky() = default;
    virtual void Darken() = 0;
};

class Rain {
public:
    void set_Sky(IRainSky* sky) { sky_ = sky; }

private:
    IRainSky* sky_ = nullptr;
};
