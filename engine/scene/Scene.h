/*
 * A scene is a named list of shared root objects tied to one engine. Outside code creates and
 * reads roots, while friends move them between scenes with Release and Adopt.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A loaded scene: its root objects.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return engine_; }
    SceneObject& CreateObject(std::string name);
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;

    void Adopt(std::shared_ptr<SceneObject> root);
    std::shared_ptr<SceneObject> Release(const SceneObject& root);

    // Held by reference, so the engine must outlive the scene.
    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

} // namespace engine
