#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>

#include "game/stores/GameDataFileSteps.h"

namespace test_support {

enum class FileStep { Read, Create, Write, Flush, Close, Rename, RenameNoReplace, Link, Remove };

// The system's file steps with hooks around each, so a test can fail a step or stop the process
// right inside it. `before` may fail the step: the call is then not made, except that a write
// first writes `keep` of its bytes, as a full disk does. `after` runs once the step is over,
// failed or not.
class HookedFileSteps : public Havlora::GameDataFileSteps {
public:
    struct Fault {
        std::error_code error;
        std::size_t keep = 0;
    };
    // The step, its file, and for a write how many bytes it writes. The file of a write, flush or
    // close is the one created; of a rename or link, the name it makes.
    using Before = std::function<Fault(FileStep step, const Path& path, std::size_t size)>;
    using After = std::function<void(FileStep step, const Path& path)>;

    Before before;
    After after;

    tl::expected<std::string, std::error_code> Read(const Path& path) override {
        if (const Fault fault = Ask(FileStep::Read, path); fault.error) {
            return Done(FileStep::Read, path, tl::unexpected(fault.error));
        }
        return Done(FileStep::Read, path, GameDataFileSteps::Read(path));
    }
    tl::expected<int, std::error_code> Create(const Path& path) override {
        if (const Fault fault = Ask(FileStep::Create, path); fault.error) {
            return Done(FileStep::Create, path, tl::unexpected(fault.error));
        }
        auto fd = GameDataFileSteps::Create(path);
        if (fd) {
            files_[*fd] = path;
        }
        return Done(FileStep::Create, path, fd);
    }
    std::error_code Write(int fd, std::string_view bytes) override {
        const Path& path = files_[fd];
        if (const Fault fault = Ask(FileStep::Write, path, bytes.size()); fault.error) {
            GameDataFileSteps::Write(fd, bytes.substr(0, fault.keep));
            return Done(FileStep::Write, path, fault.error);
        }
        return Done(FileStep::Write, path, GameDataFileSteps::Write(fd, bytes));
    }
    std::error_code Flush(int fd) override {
        return Run(FileStep::Flush, files_[fd], [&] { return GameDataFileSteps::Flush(fd); });
    }
    std::error_code Close(int fd) override {
        const Path path = files_[fd];
        files_.erase(fd);
        // The descriptor is closed even when the step fails, so a failed close leaks nothing.
        return Run(
            FileStep::Close, path, [&] { return GameDataFileSteps::Close(fd); },
            [&] { GameDataFileSteps::Close(fd); });
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        return Run(FileStep::Rename, to, [&] { return GameDataFileSteps::Rename(from, to); });
    }
    std::error_code RenameNoReplace(const Path& from, const Path& to) override {
        return Run(FileStep::RenameNoReplace, to,
                   [&] { return GameDataFileSteps::RenameNoReplace(from, to); });
    }
    std::error_code Link(const Path& from, const Path& to) override {
        return Run(FileStep::Link, to, [&] { return GameDataFileSteps::Link(from, to); });
    }
    std::error_code Remove(const Path& path) override {
        return Run(FileStep::Remove, path, [&] { return GameDataFileSteps::Remove(path); });
    }

private:
    Fault Ask(FileStep step, const Path& path, std::size_t size = 0) {
        return before ? before(step, path, size) : Fault{};
    }
    template <class Result>
    Result Done(FileStep step, const Path& path, Result result) {
        if (after) {
            after(step, path);
        }
        return result;
    }
    template <class Call, class OnFault = void (*)()>
    std::error_code Run(
        FileStep step, const Path& path, Call call, OnFault onFault = [] {}) {
        if (const Fault fault = Ask(step, path); fault.error) {
            onFault();
            return Done(step, path, fault.error);
        }
        return Done(step, path, call());
    }

    std::map<int, Path> files_;
};

} // namespace test_support
