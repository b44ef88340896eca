/*
 * Loads a shared library with dlopen from the first place that works and closes it when its owner
 * goes away. Candidates gives the places in order: the directory from the environment, the
 * executable's own directory, then the system loader's search. The handle has one owner, and
 * moving the object passes it on. Addresses from RawSymbol are valid only while the library stays
 * loaded.
 */
#include "platform/native/NativeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::string LastError() {
    // dlerror returns null when no error is pending, and a std::string can't be built from null.
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string NativeLibrary::FileName(const std::string& name) {
    // "foo" becomes "libfoo.so", while "foo.so" and the versioned "libfoo.so.2" stay as they are.
    if (EndsWith(name, ".so") || name.find(".so.") != std::string::npos) {
        return name;
    }
    return "lib" + name + ".so";
}

std::vector<std::string> NativeLibrary::Candidates(const std::string& name) {
    // A name with a slash is taken as a path: it is used unchanged and nowhere else is tried.
    if (name.find('/') != std::string::npos) {
        return {name};
    }
    std::string file = FileName(name);
    std::vector<std::string> candidates;
    // An empty variable counts as unset; joined with the file name, it would give the bare name
    // ahead of its turn.
    if (const char* directory = std::getenv(directoryVariable); directory != nullptr && *directory != '\0') {
        candidates.push_back((std::filesystem::path(directory) / file).string());
    }
    std::error_code error;
    // The error_code form doesn't throw, so an unreadable link just drops this candidate.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back((executable.parent_path() / file).string());
    }
    candidates.push_back(file);
    return candidates;
}

NativeLibrary::NativeLibrary(const std::string& name) : name_(name) {
    if (name.empty()) {
        throw NativeLibraryError("a native library needs a name");
    }
    std::vector<std::string> candidates = Candidates(name);
    std::string failures;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& candidate = candidates[i];
        // The bare file name is left to dlopen's own search. Testing it with exists would look in
        // the working directory and could skip a library the loader can find.
        bool searchPath = i + 1 == candidates.size() && candidate.find('/') == std::string::npos;
        std::error_code error;
        // Missing files are passed over silently, so the final message lists just the reasons
        // dlopen gave.
        if (!searchPath && !std::filesystem::exists(candidate, error)) {
            continue;
        }
        // RTLD_NOW resolves undefined symbols at once, so a missing dependency fails here and the
        // next candidate gets its turn. RTLD_LOCAL keeps the library's symbols from resolving
        // those of libraries loaded later.
        handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) {
            location_ = candidate;
            return;
        }
        failures += "; " + LastError();
    }
    throw NativeLibraryError("cannot load native library " + name + failures);
}

// The source is left with a null handle, so its destructor doesn't close the library now owned
// here.
NativeLibrary::NativeLibrary(NativeLibrary&& other) noexcept
    : name_(std::move(other.name_)), location_(std::move(other.location_)),
      handle_(std::exchange(other.handle_, nullptr)) {}

NativeLibrary& NativeLibrary::operator=(NativeLibrary&& other) noexcept {
    if (this != &other) {
        // The library held so far is closed first, or its handle would be lost when overwritten.
        Close();
        name_ = std::move(other.name_);
        location_ = std::move(other.location_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

NativeLibrary::~NativeLibrary() {
    Close();
}

void NativeLibrary::Close() noexcept {
    if (handle_ != nullptr) {
        dlclose(handle_);
        // Cleared so that a second Close does nothing.
        handle_ = nullptr;
    }
}

// Answers false for an unloaded library, where RawSymbol throws.
bool NativeLibrary::HasSymbol(const char* symbol) const {
    return handle_ != nullptr && dlsym(handle_, symbol) != nullptr;
}

void* NativeLibrary::RawSymbol(const char* symbol) const {
    if (handle_ == nullptr) {
        throw NativeLibraryError(std::string("entry point ") + symbol + " looked up in an unloaded library");
    }
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (address == nullptr) {
        throw NativeLibraryError("native library " + name_ + " has no entry point " + symbol);
    }
    return address;
}

} // namespace platform
