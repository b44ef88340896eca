/*
 * Tests moving an object to either end of its sibling list, for children under a parent and for
 * root objects in the active scene. New objects join at the end, so the starting order is the
 * order of creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// Works for Children() and Roots() alike, needing only elements that point to an object with a
// Name().
template <class List>
std::vector<std::string> Names(const List& objects) {
    std::vector<std::string> names;
    for (const auto& object : objects) {
        names.push_back(object->Name());
    }
    return names;
}

TEST(SiblingOrderTest, SetAsLastSiblingMovesAChildOrARootToTheEnd) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("parent");
    auto& a = parent.CreateChild("a");
    parent.CreateChild("b");
    parent.CreateChild("c");
    a.SetAsLastSibling();
    EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"b", "c", "a"}));
    // Already last, so the repeated move must leave the order as it is.
    a.SetAsLastSibling();
    EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"b", "c", "a"}));

    engine.CreateObject("other");
    parent.SetAsLastSibling();
    EXPECT_EQ(Names(engine.Scenes().Active().Roots()), (std::vector<std::string>{"other", "parent"}));
}

TEST(SiblingOrderTest, SetAsFirstSiblingMovesAChildOrARootToTheFront) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("parent");
    parent.CreateChild("a");
    parent.CreateChild("b");
    auto& c = parent.CreateChild("c");
    c.SetAsFirstSibling();
    EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "a", "b"}));
    c.SetAsFirstSibling();
    EXPECT_EQ(Names(parent.Children()), (std::vector<std::string>{"c", "a", "b"}));

    auto& other = engine.CreateObject("other");
    // Created second, so it has to move ahead of parent among the roots.
    other.SetAsFirstSibling();
    EXPECT_EQ(Names(engine.Scenes().Active().Roots()), (std::vector<std::string>{"other", "parent"}));
}

} // namespace
