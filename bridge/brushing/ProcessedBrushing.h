#pragma once

#include <string>
#include <utility>

namespace Havlora {

// The result of a brushing analysis, held as its JSON text.
class ProcessedBrushing {
public:
    explicit ProcessedBrushing(std::string jsonData) : jsonData(std::move(jsonData)) {}

    const std::string& ToJson() const { return jsonData; }

private:
    std::string jsonData;
};

} // namespace Havlora
