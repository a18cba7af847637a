// IAudio: the audio manager (sound and music) as the game controller drives it.
#pragma once

class IAudio {
public:
    virtual ~IAudio() = default;

    // Makes the manager; get_Exists is true from then on.
    virtual void Create() = 0;
    virtual bool get_Exists() = 0;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void StopMusic() = 0;
};
