#pragma once

// The process-wide instance of T, made on first use and never destroyed (the battle controller
// and the animation loader live as long as the process).
template <class T>
class Singleton {
public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }

    Singleton() = delete;
};
