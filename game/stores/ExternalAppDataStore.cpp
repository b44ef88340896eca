/*
 * Parses a profile's backend document and merges new data into it, recursing while both sides are
 * objects.
 */
#include "game/stores/ExternalAppDataStore.h"

#include "engine/json/JsonMerge.h"

namespace Havlora::Detail {

using engine::json::Json;

engine::json::Parsed<Json> ReadAppDataDocument(std::string_view text) {
    if (text.empty()) {
        return Json::object();
    }
    return engine::json::Parse(text).and_then([](Json document) -> engine::json::Parsed<Json> {
        if (!document.is_object()) {
            return tl::unexpected(std::string("JSON text is not an object"));
        }
        return document;
    });
}

void MergeAppData(Json& stored, const Json& incoming) {
    if (!stored.is_object() || !incoming.is_object()) {
        // The recursion ends here once either side is no object: stored {"a":[1]} with incoming
        // {"a":null} keeps its list, because null is dropped before MergeUnion sees it.
        if (!incoming.is_null()) {
            engine::json::MergeUnion(stored, incoming);
        }
        return;
    }
    for (const auto& [key, value] : incoming.items()) {
        const auto existing = stored.find(key);
        if (existing == stored.end()) {
            stored[key] = value;
        } else {
            MergeAppData(*existing, value);
        }
    }
}

} // namespace Havlora::Detail
