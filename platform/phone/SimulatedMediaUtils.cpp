/*
 * Serves the app's gallery calls from a folder on disk. Call checks the argument types and throws
 * the Java error for a mismatch, then hands over to Save, List, Erase or PathOf. Names for saving,
 * erasing and path lookup first pass CheckedName, which keeps them inside the folder. Save, Erase
 * and PathOf share FilesNamed, so they agree on which files a name stands for. Nothing is cached:
 * each call reads the folder as it is then.
 */
#include "platform/phone/SimulatedMediaUtils.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Without a slash or backslash, and with "." and ".." refused, a name joined to the folder can't
// lead out of it. The length limit leaves room for what Save adds: a number, the extension and the
// parts of the temporary name.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::string FileUri(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (const char ch : path.string()) {
        // Plain char may be signed, and a negative value would break the range tests and the index
        // into hex. A space, 0x20, becomes %20, and a two-byte UTF-8 letter becomes two escapes.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            text += ch;
        } else {
            text += '%';
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    return text;
}

[[noreturn]] void NoSuchMethod(const std::string& method, const std::string& signature) {
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(SimulatedMediaUtils::className) + "." +
                        method + signature);
}

void CheckActivity(const std::string& method, const std::vector<JavaValue>& arguments, std::size_t count,
                   const std::string& signature) {
    // The count is compared first, so arguments[0] is read only when it exists; this relies on
    // callers passing a count of at least 1.
    if (arguments.size() != count || !arguments[0].Is<JavaValue::Object>() || arguments[0].IsNull()) {
        NoSuchMethod(method, signature);
    }
}

std::string CheckedName(const JavaValue& value, const std::string& method, const std::string& signature) {
    if (!value.Is<std::string>()) {
        NoSuchMethod(method, signature);
    }
    std::string name = value.As<std::string>();
    if (!IsPlainName(name)) {
        throw JavaException("java.lang.IllegalArgumentException: not a file name: " + name);
    }
    return name;
}

} // namespace

SimulatedMediaUtils::SimulatedMediaUtils(fs::path galleryFolder) : folder_(std::move(galleryFolder)) {
    // An empty folder would turn each picture path into one relative to the working directory.
    if (folder_.empty()) {
        throw std::invalid_argument("SimulatedMediaUtils: no gallery folder");
    }
}

JavaValue SimulatedMediaUtils::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "SaveImageToGallery") {
        const std::string signature = "(Activity, byte[], String)";
        CheckActivity(method, arguments, 3, signature);
        if (!arguments[1].Is<std::vector<std::uint8_t>>()) {
            NoSuchMethod(method, signature);
        }
        return Save(arguments[1].As<std::vector<std::uint8_t>>(),
                    CheckedName(arguments[2], method, signature));
    }
    if (method == "GetAllImagePath") {
        const std::string signature = "(Activity, String)";
        CheckActivity(method, arguments, 2, signature);
        if (!arguments[1].Is<std::string>()) {
            NoSuchMethod(method, signature);
        }
        return List(arguments[1].As<std::string>());
    }
    if (method == "EraseImageFromGallery") {
        const std::string signature = "(Activity, String)";
        CheckActivity(method, arguments, 2, signature);
        Erase(CheckedName(arguments[1], method, signature));
        return {};
    }
    if (method == "GetImagePathFromFilename") {
        const std::string signature = "(Activity, String)";
        CheckActivity(method, arguments, 2, signature);
        return PathOf(CheckedName(arguments[1], method, signature));
    }
    return JavaInstance::Call(method, arguments);
}

JavaValue SimulatedMediaUtils::Save(const std::vector<std::uint8_t>& image, const std::string& name) {
    std::error_code error;
    fs::create_directories(folder_, error);
    // The bytes FF D8 FF open a JPEG file. Any other content, even an empty array, is stored as
    // .png without a further check.
    const bool jpeg = image.size() >= 3 && image[0] == 0xFF && image[1] == 0xD8 && image[2] == 0xFF;
    const std::string extension = jpeg ? ".jpg" : ".png";
    fs::path target = folder_ / (name + extension);
    // Testing the path alone isn't enough, since lookups also match names without the extension.
    // If smile.jpg exists, a PNG saved as "smile" becomes smile_1.png, so "smile" still means one
    // picture.
    for (int n = 1; fs::exists(target, error) || !FilesNamed(target.stem().string()).empty(); ++n) {
        target = folder_ / (name + "_" + std::to_string(n) + extension);
    }
    // Written aside and renamed, so the gallery never lists a half-written picture.
    const fs::path temporary = folder_ / ("." + target.filename().string() + ".part");
    {
        // The leading dot of the temporary name is what makes FilesNamed and List pass over it.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        // Closed before the test because buffered bytes may fail only when they are flushed.
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            throw JavaException("java.io.IOException: cannot write " + target.string());
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        throw JavaException("java.io.IOException: cannot write " + target.string());
    }
    return FileUri(target);
}

std::vector<fs::path> SimulatedMediaUtils::FilesNamed(const std::string& name) const {
    std::vector<fs::path> found;
    std::error_code error;
    // The error_code forms don't throw, so a folder that doesn't exist yet gives an empty result.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        if (it->is_regular_file(error) && !path.filename().string().starts_with(".") &&
            (path.filename().string() == name || path.stem().string() == name)) {
            found.push_back(path);
        }
    }
    // Directory order is unspecified; sorting makes the first match, which PathOf returns, the
    // same each time.
    std::sort(found.begin(), found.end());
    return found;
}

JavaValue SimulatedMediaUtils::List(const std::string& pattern) const {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string fileName = it->path().filename().string();
        // The pattern is plain text, not a wildcard, and an empty one matches each visible file.
        // It is only compared with names, so it needs no CheckedName.
        if (it->is_regular_file(error) && !fileName.starts_with(".") &&
            fileName.find(pattern) != std::string::npos) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> uris;
    for (const auto& file : files) {
        uris.push_back(FileUri(file));
    }
    return uris;
}

// Removes each match, so "smile" takes both smile.jpg and smile.png. An unknown name or a failed
// removal passes silently.
void SimulatedMediaUtils::Erase(const std::string& name) {
    std::error_code error;
    for (const auto& file : FilesNamed(name)) {
        fs::remove(file, error);
    }
}

JavaValue SimulatedMediaUtils::PathOf(const std::string& name) const {
    const auto files = FilesNamed(name);
    if (files.empty()) {
        // Reaches the app as a Java null. A match comes back as a plain path, not as the URI that
        // Save and List give.
        return nullptr;
    }
    return files.front().string();
}

} // namespace platform
