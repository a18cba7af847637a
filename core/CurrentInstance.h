// CurrentInstance: the object of a kind made current last (the running game's), else the process's
// own, which stands in while none is current and again when the current one goes. Main thread only.
#pragma once

template <class T>
class CurrentInstance {
public:
    static T& Current() { return current_ ? *current_ : Process(); }
    static T& Process() {
        static T process;
        return process;
    }
    void MakeCurrent() { current_ = static_cast<T*>(this); }

protected:
    CurrentInstance() = default;
    ~CurrentInstance() {
        if (current_ == this)
            current_ = nullptr;
    }

private:
    static inline T* current_ = nullptr;
};
