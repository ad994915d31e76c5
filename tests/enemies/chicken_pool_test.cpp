/*
 * Checks how chicken copies are taken from a template, flown along a path and parked for reuse. A
 * copy comes from Spawn and goes back through Recyle, either by a direct call or when Move reaches
 * the end of its path. Parking goes by the kind component, so a copy can only be handed out again
 * as its own kind.
 */
#include <gtest/gtest.h>

#include "enemies/PlayFixture.hpp"

using namespace play;

namespace {
class ChickenPoolTest : public PlayFixture {};
}  // namespace

TEST_F(ChickenPoolTest, SpawnLeavesTheTemplateWithoutAPowerUpAndParksCopiesInTheirOwnKind) {
    Chicken& tpl = *chickenTemplates[1];  // Chicken2
    // Set on the template, so the first copy carries 5 and the reset to -1 shows from the second
    // copy on.
    tpl.DvChicken->idBonus = 5;
    Chicken* first = tpl.Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tpl.Obj, first);
    // The template for kind 1 is named Chicken2, and the copy's name is that with a 0 added.
    EXPECT_EQ(first->gameObject().name, "Chicken20");
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->DvChicken, first->gameObject().GetComponent<DVChicken>()) << "the copy's own behaviour";
    EXPECT_EQ(tpl.DvChicken->idBonus, -1) << "the template's own chicken is reset";
    EXPECT_EQ(first->DvChicken->idBonus, 5) << "copied before the reset; callers set their own";
    Chicken* second = tpl.Spawn();
    EXPECT_EQ(second->DvChicken->idBonus, -1) << "copies made later start without a power-up";

    first->Recyle();
    EXPECT_FALSE(first->gameObject().activeSelf());
    auto* asKind = first->gameObject().GetComponent<Chicken2>();
    EXPECT_EQ(Chicken2::PooledObjects(), std::vector<Chicken2*>{asKind}) << "parked in its own kind's pool";
    EXPECT_TRUE(Chicken1::PooledObjects().empty());
    EXPECT_TRUE(Chicken3::PooledObjects().empty());
    // A copy's callbacks are its own: parking it did not touch the template or the other copy.
    EXPECT_TRUE(second->gameObject().activeSelf());
    // Still one callback after spawning and parking, so one recycle will not be handled twice.
    EXPECT_EQ(first->OnRecyle.size(), 1u);
    EXPECT_EQ(tpl.Spawn(), first) << "the parked copy is reused";
}

TEST_F(ChickenPoolTest, MoveFliesTheCurveOnceAndParksLoopNeverParks) {
    Chicken& once = *chickenTemplates[0]->Spawn();
    Chicken& loop = *chickenTemplates[0]->Spawn();
    const std::vector<Vector3> path{{-2, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    once.Move(path, 4);
    loop.MoveLoop(path, 4);
    EXPECT_EQ(once.transform().position(), Vector3(-2, 0, 0)) << "placed on the first point";
    Seconds(0.5f);
    EXPECT_TRUE(once.gameObject().activeSelf());
    EXPECT_GT(once.transform().position().x, -2);
    // The flight is over after 2.5 s in all, so the 4 passed to Move is not a duration in seconds.
    Seconds(2);
    EXPECT_FALSE(once.gameObject().activeSelf()) << "parked at the end of the path";
    EXPECT_TRUE(loop.gameObject().activeSelf());

    // Earlier entries are dropped so that the count below covers only the empty path.
    errors.clear();
    loop.Move({}, 4);  // a caller error: reported, nothing moves
    EXPECT_EQ(errors.size(), 1u);
}
