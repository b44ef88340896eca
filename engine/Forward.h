#pragma once

#include <memory>

// The engine's types by name, for headers that only pass them around; the source files include
// the headers that define them.
namespace engine {

class Engine;
enum class Severity;

class Component;
class Scene;
class SceneManager;
class SceneObject;
// A weak reference to a scene object: a destroyed object reads as missing, never dangling.
using ObjectHandle = std::weak_ptr<SceneObject>;
template <class T>
using ComponentHandle = std::weak_ptr<T>;

template <class... Args>
class Event;
template <class... Args>
class Sink;
class Subscription;
template <class T>
class Weakable;
template <class T>
class WeakRef;

class Container;
class Input;
struct Touch;
class MessageInbox;
struct NativeMessage;
class Random;
class Routine;
class RoutineScheduler;
struct Time;
class WallClock;

class MemorySettingsStore;
class SettingsStore;

struct Color;
struct Color32;
struct Matrix4x4;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;

class Camera;
class LayerTable;
class Material;
class RenderTexture;
class Renderer;
class Screen;
class ScreenPainter;
class Shader;
class Sprite;
class SpriteRenderer;
class Texture2D;

class Button;
class Canvas;
class EventSystem;
class EventTrigger;
class Image;
class InputField;
class LayoutElement;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class TextMesh;
class VerticalLayoutGroup;

} // namespace engine
