#pragma once

#include <string>

#include "engine/Forward.h"

namespace TovixApp {

// One thing the loading overlay waits for. Trigger starts it, once: a second call does nothing,
// so an action started when it was queued is not started again when the overlay opens.
class LoadingAction {
public:
    LoadingAction() = default;
    LoadingAction(const LoadingAction&) = delete;
    LoadingAction& operator=(const LoadingAction&) = delete;
    virtual ~LoadingAction() = default;

    virtual bool IsReady() const = 0;
    void Trigger();
    bool IsTriggered() const { return triggered_; }

protected:
    virtual void OnTrigger() = 0;

private:
    bool triggered_ = false;
};

// Loads a scene additively, asynchronously; ready once that scene is loaded.
class SceneLoadAction : public LoadingAction {
public:
    SceneLoadAction(engine::SceneManager& scenes, std::string scene);
    bool IsReady() const override;
    const std::string& Scene() const { return scene_; }

protected:
    void OnTrigger() override;

private:
    engine::SceneManager& scenes_;
    std::string scene_;
};

// Unloads a scene asynchronously; ready once no scene of that name is loaded.
class SceneUnloadAction : public LoadingAction {
public:
    SceneUnloadAction(engine::SceneManager& scenes, std::string scene);
    bool IsReady() const override;
    const std::string& Scene() const { return scene_; }

protected:
    void OnTrigger() override;

private:
    engine::SceneManager& scenes_;
    std::string scene_;
};

// The backend needs no waiting: always ready.
class BackendInitializeAction : public LoadingAction {
public:
    bool IsReady() const override { return true; }

protected:
    void OnTrigger() override {}
};

// Ready once the app's camera renderer exists and has initialised its camera.
class CameraInitializeAction : public LoadingAction {
public:
    bool IsReady() const override;

protected:
    void OnTrigger() override {}
};

} // namespace TovixApp
