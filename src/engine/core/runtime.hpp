#pragma once

#include "engine/core/event.hpp"
#include "engine/core/system.hpp"

#include <string>

namespace engine {

/// What runs round the building of the first scene, each list in its order.
struct EntryPoints {
    std::vector<std::function<void()>> beforeScene; ///< The first scene's name is already the active one.
    std::vector<std::function<void()>> afterScene;  ///< Its components are created and enabled, but not started.
};

/// The running engine; there is one at a time. It has no clock of its own: whoever owns it calls `runFrame`.
class Runtime {
public:
    int targetFrameRate = 60; ///< What the owner's loop should pace itself to; 0 or less for no limit.

    /// Starts with one empty scene without a name.
    Runtime();
    /// Quits, if that has not been done.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool isMainThread();
    /// From any thread: runs `action` on the main thread as the next frame begins. Dropped if the engine is gone.
    static void post(Delegate<> action);

    /// Throws for an unknown scene.
    void start(const std::string& firstScene, const EntryPoints& entryPoints = {});
    void runFrame(float realSeconds);

    bool hasFocus() const { return focused_; }
    void setFocus(bool focused);
    /// The application going to the background and coming back.
    void setPaused(bool paused);

    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    /// Runs the quit hooks, destroys every object, and shuts the systems down.
    void quit();

private:
    friend void detail::adoptSystem(std::unique_ptr<System>, System*&);

    struct OwnedSystem {
        std::unique_ptr<System> system;
        System** instance;
    };

    void runPhysicsSteps();
    template <class... Args>
    void runSystems(void (System::*phase)(Args...), Args... args);
    template <class Hook, class... Args>
    void broadcast(Hook hook, Args... args);

    std::vector<OwnedSystem> systems_;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
};

} // namespace engine
