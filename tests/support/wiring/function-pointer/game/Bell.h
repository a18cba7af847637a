// Bell: a function pointer that nothing assigns.
#pragma once

class Bell {
public:
    void Ring(int times) {
        if (ring != nullptr)
            ring(times);
    }

    void (*ring)(int times) = nullptr;
};
