/*
 * Checks that type names come out without namespaces or enclosing classes, both for real types and
 * for a given string.
 */
#include "core/utils/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace outer::inner {
struct Lamp {
    struct Bulb {};
};
} // namespace outer::inner

namespace {
struct Local {};
} // namespace

TEST(TypeNameTest, ShortNamesDropEveryQualifier) {
    EXPECT_EQ(TovixCore::ShortTypeName<outer::inner::Lamp>(), "Lamp");
    EXPECT_EQ(TovixCore::ShortTypeName<outer::inner::Lamp::Bulb>(), "Bulb");
    EXPECT_EQ(TovixCore::ShortTypeName<Local>(), "Local");
    EXPECT_EQ(TovixCore::ShortTypeName<int>(), "int");
    // Qualifiers are removed inside template arguments too, including the unnamed namespace, whose
    // spelling contains a space and parentheses.
    EXPECT_EQ(TovixCore::StripQualifiers("std::pair<outer::Lamp, (anonymous namespace)::Local>"),
              "pair<Lamp, Local>");
}
