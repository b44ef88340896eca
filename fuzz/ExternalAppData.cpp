// Feeds arbitrary bytes to the app-data store as the backend's stored document, through a fetch
// and a save. Checks what the store promises: nothing crashes, a text that is not a JSON object
// is never written over, and a save keeps every other member and every stored list item.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Require.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "game/progress/GameProgress.h"
#include "game/stores/ExternalAppDataStore.h"

namespace {

using engine::json::Json;
using Havlora::GameProgress;

// Keeps one document, as the backend would.
class OneDocumentBackend final : public Havlora::Detail::IExternalAppDataBackend {
public:
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Havlora::Profile>&) override {
        document = data;
        ++saves;
    }
    std::string FetchExternalAppData(const std::shared_ptr<Havlora::Profile>&) override { return document; }

    std::string document;
    int saves = 0;
};

// Every item of every array in before is still in after, at the same path.
bool KeepsItems(const Json& before, const Json& after) {
    if (before.is_object() && after.is_object()) {
        for (const auto& [key, value] : before.items()) {
            const auto it = after.find(key);
            if (it == after.end() || !KeepsItems(value, *it)) {
                return false;
            }
        }
        return true;
    }
    if (before.is_array() && after.is_array()) {
        for (const Json& item : before) {
            if (std::find(after.begin(), after.end(), item) == after.end()) {
                return false;
            }
        }
    }
    return true;
}

struct Harness {
    Harness() {
        // The store reports unreadable documents through the console.
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
    }

    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
    std::shared_ptr<OneDocumentBackend> backend = std::make_shared<OneDocumentBackend>();
    Havlora::ExternalAppDataStore<GameProgress> store{backend};
    std::shared_ptr<Havlora::Profile> profile =
        std::make_shared<Havlora::DefaultProfile>(1001, 6, "Ada", nullptr);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);
    harness.backend->document = text;
    harness.backend->saves = 0;

    const GameProgress fetched = harness.store.Fetch(harness.profile);
    const auto before = Havlora::Detail::ReadAppDataDocument(text);
    if (!before) {
        // A document that does not read is refused, loudly, and left as it was.
        bool refused = false;
        try {
            harness.store.Save(harness.profile, fetched);
        } catch (const std::runtime_error&) {
            refused = true;
        }
        Require(refused && harness.backend->saves == 0 && harness.backend->document == text);
        return 0;
    }
    harness.store.Save(harness.profile, fetched);
    Require(harness.backend->saves == 1);
    const auto after = Havlora::Detail::ReadAppDataDocument(harness.backend->document);
    Require(after.has_value());
    for (const auto& [key, value] : before->items()) {
        if (key != "externalAppData") {
            Require(after->contains(key) && after->at(key) == value);
        }
    }
    Require(KeepsItems(*before, *after));
    return 0;
}
