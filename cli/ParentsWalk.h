#pragma once

#include <functional>
#include <optional>
#include <string>

#include <tl/expected.hpp>

#include "cli/AppScript.h"
#include "cli/ParentsView.h"

namespace TovixCli {

class AppRunner;

// The `parents` step: a parent on the parental zone, pressing its own controls. It answers the
// gate (the multiplication, or the birth date when one is given), prints the dashboard of the
// centred child and then, slide by slide, of every other child, then opens the parameters of the
// child asked for and steps them to the values asked for, and renames or deletes profiles on the
// profile page. What it prints is what the zone shows, read through the timeline's seam.
class ParentsWalk {
public:
    using Result = tl::expected<void, std::string>;

    explicit ParentsWalk(AppRunner& runner) : runner_(runner) {}

    Result Run(const AppStep& step);

private:
    std::optional<ParentsView> View();
    // Frames until `met` holds of the zone, for at most the runner's budget; `what` names the wait.
    Result WaitFor(const std::function<bool(const ParentsView&)>& met, const std::string& what);
    // Frames until the zone has shown the same for `seconds` with no request waiting.
    void Settle(double seconds);
    Result Tap(const std::string& path);
    Result TapHandle(const engine::ObjectHandle& handle, const std::string& name);
    Result Type(const std::string& path, const std::string& text);

    Result Gate();
    Result Birth(const std::string& date);
    Result Dashboards();
    void PrintDashboard(const ParentsView& view);
    Result SlideTo(int index);
    Result OpenParameters(const std::string& child);
    Result Step(int label, const std::string& target, const std::string& minus, const std::string& plus);
    void PrintParameters(const std::string& what);
    Result OpenProfiles();
    Result Rename(const std::string& from, const std::string& to);
    Result Delete(const std::string& name);
    void PrintProfiles();

    AppRunner& runner_;
};

} // namespace TovixCli
