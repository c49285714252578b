#pragma once

namespace tumble {

class GameObject;

/// An engine service that takes part in the frame (physics, input, rendering...). The world
/// owns its services and calls these hooks, in registration order, at fixed points of the
/// frame (see World::frame).
class Service {
public:
    virtual ~Service() = default;
    /// Start of the frame: read devices.
    virtual void pollInput() {}
    /// Once per fixed step, after the components' fixedUpdate: step and deliver events.
    virtual void physicsStep(float /*dt*/) {}
    /// After the fixed steps: hand pointer events to the UI and to tap receivers.
    virtual void dispatchPointer() {}
    /// After lateUpdate: draw.
    virtual void render() {}
    /// An object is about to be freed (its components have had onDestroy).
    virtual void objectDestroyed(GameObject&) {}
};

}  // namespace tumble
