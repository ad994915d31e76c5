/*
 * Pins the numbers behind some enumerators and the text of three tags, so that reordering them
 * fails here.
 */
#include <gtest/gtest.h>

#include "level/GameTag.hpp"
#include "level/GameTypes.hpp"

TEST(GameVocabulary, FixedValuesOthersRelyOn) {
    EXPECT_EQ(static_cast<int>(TypeItem::Shit), 2);
    EXPECT_EQ(static_cast<int>(TypeItem::BonusBullet), 3);
    EXPECT_EQ(static_cast<int>(TypeItem::Hamberger), 10);
    EXPECT_EQ(static_cast<int>(StateGame::None), 6);
    // The number in a name is not its value: Chicken12 is 13 and Boss4 is 3.
    EXPECT_EQ(static_cast<int>(TypeChicken::Chicken12), 13);
    EXPECT_EQ(static_cast<int>(TypeBoss::Boss4), 3);
    EXPECT_EQ(GameTag::Sound, "sound");
    EXPECT_EQ(GameTag::pfire100, "100%-fire");
    EXPECT_EQ(GameTag::p10, "10%");
}
