/*
 * Saves, lists, finds and erases gallery pictures by calling static methods of one Java class.
 * Each operation takes the same path: fetch the activity, open a class handle, call, release the
 * handle, then turn a Java answer, if there is one, into C++ values. Textures are encoded to PNG
 * first, while raw bytes are passed on unchanged, and both meet in Save. The random generator and
 * the set of given names are the state kept between calls.
 */
#include "bridge/gallery/AndroidGalleryWrapper.h"

#include <chrono>
#include <utility>

#include "bridge/native/AndroidUtils.h"
#include "bridge/pictures/ImageCodec.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"

namespace Havlora {

namespace {

// A null Java answer becomes an empty string, so callers test for emptiness.
std::string StringOrEmpty(const platform::JavaValue& value) {
    return value.IsNull() ? std::string() : value.As<std::string>();
}

} // namespace

AndroidGalleryWrapper::AndroidGalleryWrapper() {
    std::random_device device;
    // The clock count still varies the seed on a platform whose random_device repeats its values.
    std::seed_seq seed{device(), device(),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    generator_.seed(seed);
}

platform::JavaClass AndroidGalleryWrapper::MediaClass() {
    return GetEngine().Services().Resolve<platform::JavaBridge>()->FindClass(AndroidMediaClass);
}

// Draws until insert reports a new name: a first 42 gives "Tovix_42", a second 42 is refused and
// drawn again. Only names given by this object are compared, not those already in the gallery.
std::string AndroidGalleryWrapper::NewPhotoName() {
    std::uniform_int_distribution<std::int32_t> number(0, INT32_MAX);
    while (true) {
        std::string name = photoPrefix + std::to_string(number(generator_));
        if (givenNames_.insert(name).second) {
            return name;
        }
    }
}

// The bytes are taken by value so that they can be moved into the Java call; a freshly encoded PNG
// is then never copied on its way here.
std::string AndroidGalleryWrapper::Save(std::vector<std::uint8_t> bytes, const std::string& name) {
    auto activity = AndroidUtils::Activity(GetEngine());
    auto media = MediaClass();
    auto result =
        media.CallStatic<platform::JavaValue>("SaveImageToGallery", activity, std::move(bytes), name);
    media.Dispose();
    return StringOrEmpty(result);
}

std::string AndroidGalleryWrapper::SaveImageToGallery(const engine::Texture2D& texture) {
    return Save(ImageCodec::EncodeToPNG(texture), NewPhotoName());
}

std::string AndroidGalleryWrapper::SaveImageToGallery(const std::vector<std::uint8_t>& bytes) {
    return Save(bytes, NewPhotoName());
}

std::string AndroidGalleryWrapper::SaveThumbmailsToGallery(const engine::Texture2D& texture,
                                                           std::int32_t index) {
    // The index alone makes the name, so index 3 is "TovixThumb_3" each time and skips the check
    // for repeated names.
    return Save(ImageCodec::EncodeToPNG(texture), thumbnailPrefix + std::to_string(index));
}

std::vector<std::string> AndroidGalleryWrapper::GetAllGalleryImagePaths(const std::string& searchPattern) {
    auto activity = AndroidUtils::Activity(GetEngine());
    auto media = MediaClass();
    auto result = media.CallStatic<platform::JavaValue>("GetAllImagePath", activity, searchPattern);
    media.Dispose();
    return result.IsNull() ? std::vector<std::string>{} : result.As<std::vector<std::string>>();
}

void AndroidGalleryWrapper::RemoveImage(const std::string& imageName) {
    MobileDebugView::LogInfo("Try to remove filename : " + imageName);
    auto activity = AndroidUtils::Activity(GetEngine());
    auto media = MediaClass();
    media.CallStatic("EraseImageFromGallery", activity, imageName);
    media.Dispose();
}

std::string AndroidGalleryWrapper::GetPathByFilename(const std::string& filename) {
    auto activity = AndroidUtils::Activity(GetEngine());
    auto media = MediaClass();
    auto result = media.CallStatic<platform::JavaValue>("GetImagePathFromFilename", activity, filename);
    media.Dispose();
    return StringOrEmpty(result);
}

} // namespace Havlora
