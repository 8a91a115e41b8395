#pragma once

// The screen contract: the root calls update() once per drawn frame and destroy()
// when the screen is replaced.
class IState {
public:
    virtual ~IState() = default;
    virtual void update() = 0;
    virtual void destroy() = 0;
};
