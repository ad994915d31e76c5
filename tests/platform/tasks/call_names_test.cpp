#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tasks/CallNames.hpp"

// A stored name outlives the string it came from, equal names are stored once,
// and names beyond the room made at start (hundreds, long ones) are kept as well.
TEST(CallNames, NamesAreStoredOnceAndOutliveTheirSource) {
    std::string_view first;
    {
        std::string source = "CallNamesTest.AttackAgain";
        first = CallNames::Intern(source);
        source.assign(source.size(), 'x');
    }
    EXPECT_EQ(first, "CallNamesTest.AttackAgain");
    EXPECT_EQ(CallNames::Intern("CallNamesTest.AttackAgain").data(), first.data());
    EXPECT_EQ(CallNames::Intern("").size(), 0u);

    std::vector<std::string_view> stored;
    for (int i = 0; i < 600; ++i) {
        stored.push_back(CallNames::Intern("CallNamesTest.a rather long delayed call name " + std::to_string(i)));
    }
    stored.push_back(CallNames::Intern(std::string(20000, 'n')));  // longer than a whole block of room
    for (int i = 0; i < 600; ++i) {
        const std::string name = "CallNamesTest.a rather long delayed call name " + std::to_string(i);
        EXPECT_EQ(stored[static_cast<std::size_t>(i)], name);
        EXPECT_EQ(CallNames::Intern(name).data(), stored[static_cast<std::size_t>(i)].data());
    }
    EXPECT_EQ(stored.back(), std::string(20000, 'n'));
    EXPECT_EQ(first, "CallNamesTest.AttackAgain");
}
