#pragma once

#include "engine/json/Json.h"

namespace engine::json {

// Merges patch into target so that lists never lose items: objects merge key by key, arrays keep
// target's items in order and append the patch's items not already present (by JSON equality),
// and any other patch value replaces target's.
void MergeUnion(Json& target, const Json& patch);

} // namespace engine::json
