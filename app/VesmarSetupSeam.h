// The managed set-up's hooks into start-up, with the behaviour of a run outside a managed install.
//
// Start-up uses the managed set-up (login/VesmarSetup.h) unless its services
// name another. The defaults here are a run outside a managed install:
// Prepare keeps the working directory, Apply and AfterExit do nothing.
#pragma once

#include <string>
#include <vector>

class Settings;

class VesmarSetupSeam {
public:
    virtual ~VesmarSetupSeam() = default;

    // The first start-up step; a managed install may change the working
    // directory and the settings path here.
    virtual void Prepare(const std::vector<std::string>& /*args*/) {}
    // Forces the managed install's fixed values after the file and the command line.
    virtual void Apply(Settings& /*settings*/) {}
    // A relaunch or clean-up that the managed install asked for, after the game loop.
    virtual void AfterExit() {}
    virtual bool get_Managed() const { return false; }

    static VesmarSetupSeam& Unmanaged() {
        static VesmarSetupSeam unmanaged;
        return unmanaged;
    }
};
