#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// A library that could not be loaded, or an entry point it does not have.
class NativeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A shared library loaded by name at run time and unloaded with the object. A bare name
// ("HavloraVessaLibrary") is looked for as lib<name>.so in the folder named by
// TOVIX_NATIVE_LIBRARY_DIR, then in the executable's folder, then on the default search path;
// a name with a slash is opened as that path.
class NativeLibrary {
public:
    static constexpr const char* directoryVariable = "TOVIX_NATIVE_LIBRARY_DIR";

    explicit NativeLibrary(const std::string& name);
    NativeLibrary(NativeLibrary&& other) noexcept;
    NativeLibrary& operator=(NativeLibrary&& other) noexcept;
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;
    ~NativeLibrary();

    // "lib<name>.so" for a bare name, the name itself when it already ends in ".so".
    static std::string FileName(const std::string& name);
    // Where a bare name is looked for, in order; the last entry is the bare file name.
    static std::vector<std::string> Candidates(const std::string& name);

    const std::string& Name() const { return name_; }
    // The candidate that loaded.
    const std::string& Location() const { return location_; }

    bool HasSymbol(const char* symbol) const;
    // Raises NativeLibraryError naming the entry point when it is missing.
    void* RawSymbol(const char* symbol) const;

    template <class F>
    F* Symbol(const char* symbol) const {
        static_assert(std::is_function_v<F>, "Symbol takes a function type, e.g. Symbol<int(int)>");
        void* raw = RawSymbol(symbol);
        F* function = nullptr;
        static_assert(sizeof(function) == sizeof(raw));
        std::memcpy(&function, &raw, sizeof(function));
        return function;
    }

private:
    void Close() noexcept;

    std::string name_;
    std::string location_;
    void* handle_ = nullptr; // owned: closed by Close()
};

} // namespace platform
