/*
 * Builds a still picture of the game's screen in layers, later ones covering earlier ones. Take
 * paints the canvas with the last filmed frame redrawn at the panel's size, then adds the face
 * objects through StampMasks, then the monsters and the masks they wear. Walk finds the objects,
 * SpotOf and On turn a face object's type into a box on the screen, and Stamp blends a picture
 * into that box. Placeholder supplies pictures for content without its own and keeps them between
 * calls, while the list of missing names starts afresh with each Take.
 */
#include "cli/Snapshot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "bridge/ar/ARMasks.h"
#include "bridge/ar/ARObject.h"
#include "bridge/pictures/ImageCodec.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/TovixEnemy.h"
#include "platform/phone/SimulatedCameraController.h"

namespace TovixCli {

namespace {

using engine::Texture2D;
using engine::Vector2;
using Havlora::ARObject;

// Where a face object sits on a head, in head units: its centre (x to the right, y down from the
// head's centre) and its size, the head's box spanning -0.5 to 0.5 both ways.
struct Spot {
    // Since v grows downwards, the hat's v of -0.62 with a height of 0.5 spans -0.87 to -0.37, so
    // it rises above the head's top edge at -0.5 and overlaps the forehead.
    float u, v, width, height;
};

Spot SpotOf(ARObject::ARType type) {
    using T = ARObject::ARType;
    switch (type) {
    case T::HatObject:
        return {0, -0.62f, 0.95f, 0.5f};
    case T::NoseObject:
        return {0, 0.05f, 0.22f, 0.22f};
    case T::HeadMasks:
        return {0, -0.05f, 1.2f, 1.25f};
    case T::ChinObject:
        return {0, 0.45f, 0.4f, 0.18f};
    case T::GlassesObject:
        return {0, -0.1f, 0.8f, 0.22f};
    case T::EyebrowObject:
        return {0, -0.21f, 0.6f, 0.08f};
    case T::MouthObject:
        return {0, 0.25f, 0.4f, 0.14f};
    case T::LeftEye:
        return {-0.2f, -0.1f, 0.2f, 0.14f};
    case T::RightEye:
        return {0.2f, -0.1f, 0.2f, 0.14f};
    case T::LeftEars:
    case T::RightEars:
        return {0, -0.15f, 1.45f, 0.45f}; // a pair in one picture, wider than the head
    case T::FaceMask:
        return {0, 0.02f, 0.92f, 0.75f};
    case T::Custom:
        // Leaves the switch for the general spot below, which also serves a value that no case
        // lists.
        break;
    }
    return {0, -0.1f, 0.5f, 0.5f}; // between the eyes
}

// A box on the screen: centre and size in pixels from the bottom-left, turned counter-clockwise.
struct Box {
    Vector2 centre;
    Vector2 size;
    float degrees = 0;
};

// Scales the spot by the head's size, then turns its offset about the head's centre so that it
// follows a tilted head. For a head of 200 by 300 at (500, 400), the hat's offset is (0, 186):
// upright its centre is (500, 586) and its size 190 by 150; turned by 90 degrees the centre moves
// to (314, 400).
Box On(const Box& head, const Spot& spot) {
    const float radians = head.degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float dx = spot.u * head.size.x;
    // The sign flips because a spot counts y downwards and the screen counts it upwards.
    const float dy = -spot.v * head.size.y;
    return {{head.centre.x + dx * c - dy * s, head.centre.y + dx * s + dy * c},
            {spot.width * head.size.x, spot.height * head.size.y},
            head.degrees};
}

// The picture stretched over the box, tinted, blended over what the target shows.
void Stamp(Texture2D& target, const Texture2D& picture, const Box& box, engine::Color tint) {
    // Keeps the divisions by the box's size below from dividing by zero, and an empty picture from
    // giving a pixel index of -1.
    if (box.size.x <= 0 || box.size.y <= 0 || picture.Width() <= 0 || picture.Height() <= 0) {
        return;
    }
    const float radians = box.degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Half the diagonal reaches the corners at any angle: a box of 30 by 40 gives 25. The square
    // this makes around the centre is then cut to the target, so a box wholly outside leaves the
    // loops nothing to do.
    const float reach = std::hypot(box.size.x, box.size.y) * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.centre.x - reach)));
    const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(box.centre.x + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.centre.y - reach)));
    const int y1 = std::min(target.Height(), static_cast<int>(std::ceil(box.centre.y + reach)));
    auto pixels = target.WritableRawData();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Half a pixel is added because the test is made at the pixel's middle, not at its
            // corner.
            const float dx = static_cast<float>(x) + 0.5f - box.centre.x;
            const float dy = static_cast<float>(y) + 0.5f - box.centre.y;
            // Into the box's own frame, turned back.
            const float lx = dx * c + dy * s + box.size.x * 0.5f;
            // After this step lx and ly count from the box's lower left corner, so the pixels
            // inside run from 0 up to, but not including, its size.
            const float ly = -dx * s + dy * c + box.size.y * 0.5f;
            if (lx < 0 || ly < 0 || lx >= box.size.x || ly >= box.size.y) {
                continue;
            }
            // Takes the nearest picture pixel without smoothing: 30.5 across a box of 100 over a
            // picture 50 wide gives 15.25, so column 15. The limit catches a product that rounds
            // up to the full width.
            const int u = std::min(static_cast<int>(lx / box.size.x * static_cast<float>(picture.Width())),
                                   picture.Width() - 1);
            const int v = std::min(static_cast<int>(ly / box.size.y * static_cast<float>(picture.Height())),
                                   picture.Height() - 1);
            const engine::Color32 p = picture.GetPixel32(u, v);
            const float a = std::clamp(p.a / 255.0f * tint.a, 0.0f, 1.0f);
            if (a <= 0) {
                continue;
            }
            // Four bytes a pixel, row by row: in a target 100 wide, x 3 and y 2 give pixel 203 and
            // byte 812. The target must therefore hold 8-bit RGBA.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.Width()) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            // The colours stay on the 0 to 255 scale while tint and alpha are factors: 200 at
            // alpha 0.5 over 100 gives 150.
            const float source[3] = {p.r * tint.r, p.g * tint.g, p.b * tint.b};
            for (int k = 0; k < 3; ++k) {
                const float under = pixels[at + k];
                pixels[at + k] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(source[k] * a + under * (1 - a), 0.0f, 255.0f)));
            }
            // Alpha is built up the same way, so an opaque target stays at 255, and 0.5 over 128
            // gives 191.5, rounded to 192.
            pixels[at + 3] = static_cast<std::uint8_t>(
                std::lround(std::min(255.0f, a * 255.0f + pixels[at + 3] * (1 - a))));
        }
    }
}

// Every object of the loaded scenes and the persistent one, parents first; with `activeOnly`,
// inactive objects and what they hold are skipped.
void Walk(engine::Engine& engine, bool activeOnly, const std::function<void(engine::SceneObject&)>& visit) {
    std::function<void(engine::SceneObject&)> down = [&](engine::SceneObject& object) {
        // Testing the object's own flag is enough, because the walk comes down from the roots and
        // never gets below an inactive parent.
        if (activeOnly && !object.ActiveSelf()) {
            return;
        }
        visit(object);
        for (const auto& child : object.Children()) {
            down(*child);
        }
    };
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            down(*root);
        }
    }
    // The persistent scene comes last, so a search that keeps its first match, as Take's does for
    // the panel, prefers the loaded scenes.
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        down(*root);
    }
}

// The picture a face object shows of its own, with its tint; none when it has none.
std::pair<const Texture2D*, engine::Color> OwnPicture(const ARObject& object) {
    // A RawImage with a texture wins over an Image. The pointer returned is borrowed from the
    // component, so it is to be used before the scene changes.
    if (const auto* raw = object.Object().GetComponent<engine::RawImage>(); raw != nullptr && raw->texture) {
        return {raw->texture.get(), raw->color};
    }
    if (const auto* image = object.Object().GetComponent<engine::Image>();
        image != nullptr && image->sprite && image->sprite->Texture()) {
        return {image->sprite->Texture().get(), image->color};
    }
    // White leaves the colours of the placeholder drawn instead as they are.
    return {nullptr, engine::Color::White()};
}

// Multiplies the local scales from the object up to its root: 0.5 under a parent of -2 gives 1.
// The sign is dropped because Stamp draws nothing for a box of negative size, so a mirrored object
// is drawn unmirrored.
Vector2 ScaleOf(const engine::SceneObject& object) {
    Vector2 scale{1, 1};
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        scale.x *= std::abs(at->localScale.x);
        scale.y *= std::abs(at->localScale.y);
    }
    return scale;
}

} // namespace

const Texture2D* Snapshot::Placeholder(const std::string& path) {
    if (const auto found = placeholders_.find(path); found != placeholders_.end()) {
        // Take empties the list but not the cache, so a failure remembered from an earlier picture
        // has to be named again, once per picture however many objects ask for it.
        if (found->second == nullptr && std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
            missing_.push_back(path);
        }
        return found->second.get();
    }
    std::shared_ptr<Texture2D> picture;
    if (const auto bytes = assets_.LoadBytes(path)) {
        picture = std::make_shared<Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
        try {
            Havlora::ImageCodec::LoadImage(*picture, *bytes);
        } catch (const Havlora::ImageDecodeError&) {
            picture.reset(); // named below as missing, as an unreadable picture shows nothing
        }
    }
    // A failure is stored as null too, which spares reading the assets again for the same path.
    // The map owns the pictures, so the pointer returned stays good after this call.
    placeholders_[path] = picture;
    if (picture == nullptr) {
        missing_.push_back(path);
    }
    return picture.get();
}

// Adds to the missing names without clearing them, so names from an earlier call stay listed when
// this is called on its own.
void Snapshot::StampMasks(engine::Engine& engine, const platform::SimulatedCameraController& camera,
                          Texture2D& picture, const engine::Rect& panel) {
    const auto& child = camera.LastFrame() ? camera.LastFrame()->face : std::nullopt;
    if (!child) {
        return;
    }
    // The face is given in shares of the panel, with its centre counted from the top. In a panel
    // of 1000 by 2000 at the origin, a centre of (0.5, 0.25) and a size of 0.3 give a box centred
    // at (500, 1500) and 600 high. The roll is negated because Box turns counter-clockwise.
    const float headHeight = child->size * panel.height;
    const Box face{{panel.x + child->centerX * panel.width, panel.y + (1 - child->centerY) * panel.height},
                   {headHeight * platform::ScriptedFace::kHeadAspect, headHeight},
                   -child->roll};
    std::vector<ARObject*> faceObjects;
    Walk(engine, true, [&](engine::SceneObject& object) {
        for (ARObject* found : object.GetComponents<ARObject>()) {
            if (found->Enabled()) {
                faceObjects.push_back(found);
            }
        }
    });
    for (ARObject* object : faceObjects) {
        // The mask above the object gives the placeholder's folder; a face object outside any mask
        // is not drawn.
        const auto* mask = object->Object().GetComponentInParent<Havlora::ARMasks>();
        if (mask == nullptr) {
            continue;
        }
        auto [own, tint] = OwnPicture(*object);
        // The placeholder is looked up only when the object has no picture of its own, so Missing
        // does not name files that were not needed.
        const Texture2D* drawn =
            own != nullptr
                ? own
                : Placeholder(kMaskPlaceholders + mask->ID() + "/" + object->Object().Name() + ".png");
        if (drawn != nullptr) {
            Stamp(picture, *drawn, On(face, SpotOf(object->objectType)), tint);
        }
    }
}

tl::expected<Texture2D, std::string> Snapshot::Take(engine::Engine& engine,
                                                    const platform::SimulatedCameraController& camera) {
    missing_.clear();
    engine::SceneObject* panel = nullptr;
    // Inactive objects are searched as well, and the first one with the tag is kept although the
    // walk runs on to the end.
    Walk(engine, false, [&](engine::SceneObject& object) {
        if (panel == nullptr && object.Tag() == ARObject::CameraRendererTag) {
            panel = &object;
        }
    });
    auto* canvas = panel != nullptr ? panel->GetComponentInParent<engine::Canvas>() : nullptr;
    auto* shown = panel != nullptr ? panel->GetComponent<engine::RawImage>() : nullptr;
    const auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (canvas == nullptr || shown == nullptr || rect == nullptr) {
        return tl::unexpected(std::string("the game scene shows no camera picture"));
    }
    if (!camera.LastFrame()) {
        return tl::unexpected(std::string("the camera has filmed nothing"));
    }
    // The camera films small pictures for speed: its last frame is drawn again at the panel's
    // size, the shape the child was filmed for.
    const Vector2 size = rect->RectSize();
    // A panel that rounds to zero still gets one pixel each way.
    const int width = std::max(1, static_cast<int>(std::lround(size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y)));
    auto sharp = std::make_shared<Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    sharp->AdoptRawData(width, height, platform::ScriptedChild::Draw(*camera.LastFrame(), width, height));
    // The panel holds the sharp frame only while the canvas is painted. The game's own texture is
    // kept in `live` and must go back afterwards, or the game would go on showing this still.
    std::shared_ptr<Texture2D> live = std::exchange(shown->texture, sharp);
    Texture2D picture = engine::CanvasPainter::Paint(canvas->Object());
    shown->texture = std::move(live);

    // The panel fills the canvas: the face's ratios are ratios of the picture.
    const float screenWidth = static_cast<float>(picture.Width());
    const float screenHeight = static_cast<float>(picture.Height());
    StampMasks(engine, camera, picture, engine::Rect{0, 0, screenWidth, screenHeight});

    std::vector<Havlora::TovixEnemy*> enemies;
    Walk(engine, true, [&](engine::SceneObject& object) {
        if (auto* enemy = object.GetComponent<Havlora::TovixEnemy>()) {
            enemies.push_back(enemy);
        }
    });

    // Without a main camera no layer is filtered out. A monster's position counts in pixels from
    // the middle of the picture: (100, -50) in a picture of 1000 by 2000 lands at (600, 950).
    const engine::Camera* main = engine::Camera::Main(engine);
    const Vector2 origin{screenWidth * 0.5f, screenHeight * 0.5f};
    for (Havlora::TovixEnemy* enemy : enemies) {
        const engine::SceneObject& object = enemy->Object();
        // Each layer is one bit of the mask, so layer 5 tests the value 32. Masking with 31 keeps
        // the shift within the 32 bits.
        if (main != nullptr &&
            (main->CullingMask() & (1u << (static_cast<unsigned>(object.Layer()) & 31u))) == 0) {
            continue; // a layer the game hides
        }
        // The fixed sprite is the fallback; the sprite and tint the body's renderer holds at this
        // moment replace it when there is one.
        std::shared_ptr<const engine::Sprite> sprite = enemy->representation;
        engine::Color tint = engine::Color::White();
        if (const auto body = enemy->MonsterAnimations.lock()) {
            if (const auto* renderer = body->Object().GetComponent<engine::SpriteRenderer>();
                renderer != nullptr && renderer->sprite) {
                sprite = renderer->sprite;
                tint = renderer->color;
            }
        }
        if (sprite == nullptr) {
            continue;
        }
        const Texture2D* drawn = sprite->Texture()
                                     ? sprite->Texture().get()
                                     : Placeholder(kMonsterPlaceholders + sprite->Name() + ".png");
        if (drawn == nullptr) {
            continue;
        }
        const Vector2 scale = ScaleOf(object);
        const Box body{
            {origin.x + object.position.x, origin.y + object.position.y},
            {static_cast<float>(drawn->Width()) * scale.x, static_cast<float>(drawn->Height()) * scale.y},
            0};
        Stamp(picture, *drawn, body, tint);
        // A boss wears the mask it guards on its own head.
        if (const auto& worn = enemy->HatMask()) {
            // The monster's whole box stands in for the head, so the parts scale with it. Rows
            // give names and types but no picture, so each part comes from its placeholder, and a
            // row whose type name is not known is not drawn.
            for (const Havlora::ARObjectRow& row : worn->ObjectRows()) {
                const auto type = ARObject::TypeFromName(row.objectType);
                const Texture2D* part = Placeholder(kMaskPlaceholders + worn->ID() + "/" + row.name + ".png");
                if (type && part != nullptr) {
                    Stamp(picture, *part, On(body, SpotOf(*type)), engine::Color::White());
                }
            }
        }
    }
    return picture;
}

void Snapshot::Write(const Texture2D& picture, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> png = Havlora::ImageCodec::EncodeToPNG(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the check must follow it; it catches a failed
    // open, write or flush alike.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the snapshot to " + path.string());
    }
}

} // namespace TovixCli
