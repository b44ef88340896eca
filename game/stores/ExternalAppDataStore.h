#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/backend/IExternalAppDataBackend.h"
#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "game/stores/IExternalAppDataStore.h"

namespace Havlora {

// The app's member of a profile's backend document, as it is read and as it is merged in: null
// when the document has none.
struct RawExternalAppData {
    engine::json::Json externalAppData;
};
TOVIX_JSON_RECORD(RawExternalAppData, externalAppData)

namespace Detail {

// The backend's document of a profile as a JSON object, or why it is not one. An empty text is
// what a backend with nothing stored may answer, so it reads as an empty object.
engine::json::Parsed<engine::json::Json> ReadAppDataDocument(std::string_view text);

// Merges incoming into stored so that lists never lose items and a null never erases a value:
// members stored lacks are added (even null), objects merge key by key, arrays as a union, and
// any other non-null value replaces the stored one.
void MergeAppData(engine::json::Json& stored, const engine::json::Json& incoming);

} // namespace Detail

// Keeps one record of the app's own under "externalAppData" in the profile's backend document,
// leaving the document's other members as they are.
template <class T>
class ExternalAppDataStore final : public IExternalAppDataStore<T> {
public:
    explicit ExternalAppDataStore(std::shared_ptr<Detail::IExternalAppDataBackend> backend)
        : backend_(std::move(backend)) {
        if (backend_ == nullptr) {
            throw std::invalid_argument("ExternalAppDataStore: no backend");
        }
    }

    void Save(const std::shared_ptr<Profile>& profile, const T& value) override {
        Require(profile, "Save");
        auto stored = Detail::ReadAppDataDocument(backend_->FetchExternalAppData(profile));
        if (!stored) {
            // Writing over a document we cannot read would lose what other apps keep there. The
            // caller must know it was not saved: a mover would otherwise delete its source.
            const std::string reason =
                "ExternalAppDataStore: stored app data unreadable, not saved: " + stored.error();
            MobileDebugView::LogError(reason);
            throw std::runtime_error(reason);
        }
        Detail::MergeAppData(*stored, engine::json::Json(RawExternalAppData{engine::json::Json(value)}));
        backend_->SaveExternalAppData(stored->dump(), profile);
    }

    T Fetch(const std::shared_ptr<Profile>& profile) override {
        Require(profile, "Fetch");
        const auto envelope = Detail::ReadAppDataDocument(backend_->FetchExternalAppData(profile))
                                  .and_then([](const engine::json::Json& document) {
                                      return engine::json::TryFromJson<RawExternalAppData>(document);
                                  });
        if (!envelope) {
            MobileDebugView::LogError("ExternalAppDataStore: stored app data unreadable: " +
                                      envelope.error());
            return T{};
        }
        if (envelope->externalAppData.is_null()) {
            return T{};
        }
        auto record = engine::json::TryFromJson<T>(envelope->externalAppData);
        if (!record) {
            MobileDebugView::LogError("ExternalAppDataStore: stored record unreadable: " + record.error());
            return T{};
        }
        return std::move(*record);
    }

private:
    static void Require(const std::shared_ptr<Profile>& profile, const char* operation) {
        if (profile == nullptr) {
            throw std::invalid_argument(std::string("ExternalAppDataStore::") + operation + ": no profile");
        }
    }

    std::shared_ptr<Detail::IExternalAppDataBackend> backend_;
};

} // namespace Havlora
