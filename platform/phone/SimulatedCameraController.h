#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "platform/java/JavaInstance.h"
#include "platform/phone/ScriptedChild.h"

namespace engine {
class Engine;
class Texture2D;
} // namespace engine

namespace platform {

class SimulatedMessageWrapper;

// What "InitializeCamera" was asked.
struct SimulatedCameraRequest {
    std::int32_t modelLength = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What "InitializePlugin" was given.
struct SimulatedPluginSetup {
    std::int32_t toothbrushModel = 0;
    std::string assetName;
    std::int64_t modelAddress = 0;
};

// The phone's front camera and its detection, as the Java controller object. Each
// "UpdateCamera" while the camera runs draws the scripted child into the camera texture (an
// engine texture registered in ExternalTextures), at the engine's unscaled frame time; while
// detection also runs, it sends one set of the child's detection messages, which arrive at the
// next frame. Main thread only.
class SimulatedCameraController : public JavaInstance,
                                  public std::enable_shared_from_this<SimulatedCameraController> {
public:
    static constexpr const char* className = "com.havlora.vessa.CameraController";
    // The picture needs no turn: the renderer's mirror alone makes it what the child sees, the
    // frame the face messages describe.
    static constexpr std::int32_t kDefaultOrientation = 0;

    // Within the engine's lifetime, or until Detach, which must come before the message
    // wrapper goes.
    SimulatedCameraController(engine::Engine& engine, SimulatedMessageWrapper& messages);
    ~SimulatedCameraController() override;

    std::string ClassName() const override { return className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    // Scripting.
    void SetChild(ScriptedChild child) { child_ = std::move(child); }
    const ScriptedChild& Child() const { return child_; }
    void SetOrientation(std::int32_t degrees) { orientation_ = degrees; }
    // Width over height of the picture as the app shows it: the child is drawn, and its face
    // reported, so that its face keeps its shape there. 0: the picture's own shape. Negative or
    // not finite is std::invalid_argument.
    void SetShownAspect(float aspect);
    float ShownAspect() const { return shownAspect_; }

    // State as the app left it.
    const std::optional<SimulatedCameraRequest>& CameraRequest() const { return cameraRequest_; }
    bool IsCameraInitialized() const { return texture_ != nullptr; }
    const std::optional<SimulatedPluginSetup>& PluginSetup() const { return pluginSetup_; }
    bool IsCameraStarted() const { return cameraStarted_; }
    bool IsDetecting() const { return detecting_; }
    std::int32_t GameHint() const { return gameHint_; }
    std::optional<std::int32_t> ToothbrushModel() const { return toothbrushModel_; }
    const std::vector<std::shared_ptr<JavaInstance>>& VideoRecorders() const { return recorders_; }

    // The camera picture; null before a successful "InitializeCamera".
    const std::shared_ptr<engine::Texture2D>& Texture() const { return texture_; }
    // Its number in the engine's ExternalTextures; 0 before.
    std::uint32_t TextureId() const { return textureId_; }
    std::int32_t TextureWidth() const;
    std::int32_t TextureHeight() const;
    // Frames drawn so far, and what the child did in the last one.
    std::int64_t FrameCount() const { return frameCount_; }
    // Time this phone spent filming: drawing its pictures and its detector's messages. A
    // benchmark of the app takes it out, as a real phone does that work on its own.
    double FilmingSeconds() const { return filmingSeconds_; }
    const std::optional<ScriptedChildFrame>& LastFrame() const { return lastFrame_; }

    // Stops answering: the texture leaves the registry, no more frames or messages.
    void Detach();

private:
    using Handler = JavaValue (SimulatedCameraController::*)(const std::vector<JavaValue>&);
    struct Method {
        const char* name;
        const char* signature;
        Handler handler;
    };
    static const std::vector<Method>& Methods();

    JavaValue InitializeCamera(const std::vector<JavaValue>& arguments);
    JavaValue InitializePlugin(const std::vector<JavaValue>& arguments);
    JavaValue UpdateCamera(const std::vector<JavaValue>& arguments);
    JavaValue StartCamera(const std::vector<JavaValue>& arguments);
    JavaValue StopCamera(const std::vector<JavaValue>& arguments);
    JavaValue StartDetection(const std::vector<JavaValue>& arguments);
    JavaValue StopDetection(const std::vector<JavaValue>& arguments);
    JavaValue SetToothbrushModel(const std::vector<JavaValue>& arguments);
    JavaValue UpdateGameHint(const std::vector<JavaValue>& arguments);
    JavaValue GetCameraTexture(const std::vector<JavaValue>& arguments);
    JavaValue CameraOrientation(const std::vector<JavaValue>& arguments);
    JavaValue AddVideoRecorder(const std::vector<JavaValue>& arguments);

    engine::Engine* engine_;            // non-owning; null once detached
    SimulatedMessageWrapper* messages_; // non-owning; null once detached
    ScriptedChild child_;
    std::int32_t orientation_ = kDefaultOrientation;
    float shownAspect_ = 0;

    std::optional<SimulatedCameraRequest> cameraRequest_;
    std::optional<SimulatedPluginSetup> pluginSetup_;
    bool cameraStarted_ = false;
    bool detecting_ = false;
    std::int32_t gameHint_ = ScriptedChild::kInactiveZone;
    std::optional<std::int32_t> toothbrushModel_;
    std::vector<std::shared_ptr<JavaInstance>> recorders_;

    std::shared_ptr<engine::Texture2D> texture_;
    std::uint32_t textureId_ = 0;
    std::shared_ptr<JavaInstance> javaTexture_;
    std::int64_t frameCount_ = 0;
    double filmingSeconds_ = 0;
    std::optional<ScriptedChildFrame> lastFrame_;
};

// The controller class's static side: "GetNewInstance" hands out the phone's one camera.
class SimulatedCameraControllerClass : public JavaInstance {
public:
    explicit SimulatedCameraControllerClass(std::shared_ptr<SimulatedCameraController> controller)
        : controller_(std::move(controller)) {}

    std::string ClassName() const override { return SimulatedCameraController::className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

private:
    std::shared_ptr<SimulatedCameraController> controller_;
};

// The controller's Java texture object: the number and size of the camera texture, 0 once the
// controller is gone.
class SimulatedCameraTexture : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.CameraTexture";

    explicit SimulatedCameraTexture(std::weak_ptr<const SimulatedCameraController> controller)
        : controller_(std::move(controller)) {}

    std::string ClassName() const override { return className; }
    // "GetTextureID"(), "GetTextureWidth"(), "GetTextureHeight"().
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

private:
    std::weak_ptr<const SimulatedCameraController> controller_;
};

} // namespace platform
