#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "support/LogCapture.hpp"

namespace {
// Each call makes a new object, so two calls with the same Sprite share the art but not the
// placement. Tests set layer, flip or scale afterwards through the returned reference.
SpriteRenderer& AddSprite(Scene& scene, std::shared_ptr<Sprite> sprite, Vector3 at, Color tint = Color::white()) {
    GameObject& o = scene.CreateObject("sprite");
    o.transform().localPosition = at;
    auto& r = o.AddComponent<SpriteRenderer>(std::move(sprite));
    r.color = tint;
    scene.Awaken(o);
    return r;
}
}  // namespace

TEST_F(RenderTest, SpriteIsDrawnWhereItsObjectIs) {
    // 100 pixels at 100 per unit: one world unit wide, centred on (1, 2).
    AddSprite(scene, Sprite::LoadFile(STARCOOP_SOURCE_DIR "/tests/platform/render/fixtures/red_square.svg"), {1, 2, 0});
    const FrameImage img = Draw();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    const auto [cx, cy] = Pixel(1, 2);
    EXPECT_TRUE(Near(img.At(cx, cy), Color::red()));
    EXPECT_TRUE(Near(img.At(cx + 30, cy - 30), Color::red()));  // inside: half a unit is 37.5 pixels
    EXPECT_TRUE(Near(img.At(cx + 45, cy), kBackground));
    EXPECT_TRUE(Near(img.At(cx, cy + 45), kBackground));
    EXPECT_TRUE(Near(img.At(Pixel(-1, -2).first, Pixel(-1, -2).second), kBackground));
}

TEST_F(RenderTest, TransformScaleRotationTintAndFlipApply) {
    auto& r = AddSprite(scene, Square("#ffffff"), {0, 0, 0}, Color(0, 1, 0, 1));
    r.transform().localScale = {3, 1, 1};         // 3 x 1 units ...
    r.transform().localEulerAngles = {0, 0, 90};  // ... turned upright: 1 x 3
    // Left half red, right half blue, two units to the right; mirrored.
    auto halves = Sprite::FromSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
        "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" "
        "fill=\"#0000ff\"/></svg>",
        "halves");
    auto& mirrored = AddSprite(scene, halves, {2, 0, 0});
    mirrored.flipX = true;
    const FrameImage img = Draw();
    const auto [cx, cy] = Pixel(0, 0);
    // Upright, the bar is 225 pixels high and 75 wide: 100 up is within 112.5, 60 sideways is
    // beyond 37.5. Without the rotation both results would swap.
    EXPECT_TRUE(Near(img.At(cx, cy - 100), Color::green()));  // 1.33 units up: inside
    EXPECT_TRUE(Near(img.At(cx + 60, cy), kBackground));      // 0.8 units right: outside
    const auto [mx, my] = Pixel(2, 0);
    // The picture itself has red on the left; blue on the left shows that it was mirrored about
    // its own centre at x = 2.
    EXPECT_TRUE(Near(img.At(mx - 20, my), Color::blue()));
    EXPECT_TRUE(Near(img.At(mx + 20, my), Color::red()));
}

TEST_F(RenderTest, ScreenPassDrawsOverTheWorldInViewPixelsFromTheBottomLeft) {
    auto& top = AddSprite(scene, Square("#ff0000"), {0, 0, 0});
    top.sortingLayerID = SortingLayer::UI;
    top.sortingOrder = 1000;
    graphics->BeginFrame(camera);
    graphics->DrawScene(scene);
    // Lowest layer and order, yet after the whole world pass.
    graphics->DrawRect(DrawKey{RenderPass::Screen, SortingLayer::Background, -1000, 0}, Rect{260, 470, 20, 20},
                       Color::green());
    graphics->DrawRect(DrawKey{RenderPass::Screen, SortingLayer::Background, 0, 0}, Rect{0, 0, 10, 10}, Color::white());
    graphics->EndFrame();
    const FrameImage img = graphics->ReadFrame();
    // The green rectangle spans 260 to 280 across and 470 to 490 up, so it covers the centre; 250
    // is outside it but still inside the red square, which spans 232.5 to 307.5.
    EXPECT_TRUE(Near(img.At(270, 480), Color::green()));
    EXPECT_TRUE(Near(img.At(250, 480), Color::red()));
    EXPECT_TRUE(Near(img.At(5, 955), Color::white()));  // the view's bottom-left corner
    EXPECT_TRUE(Near(img.At(5, 5), kBackground));
}

TEST_F(RenderTest, AlphaBlendsOverWhatIsBelowInSortingOrder) {
    // Layer is compared first, then order, then z, where the smaller z lies on top. In the second
    // case red's order of -5 is lower than blue's 10, yet the Player layer puts it above Enemy.
    struct Case {
        const char* name;
        int blueLayer, blueOrder, redLayer, redOrder;
        Color expected;
        float blueZ = 0, redZ = 0;  // red at alpha 0.5 over blue, or opaque blue over red
    };
    // Red at alpha 0.5 over opaque blue: 0.5 * red + 0.5 * blue, with alpha 0.5 + 0.5 * 1 = 1.
    const Color redOverBlue{0.5f, 0, 0.5f, 1};
    const Case cases[] = {
        {"order in layer", SortingLayer::Default, 0, SortingLayer::Default, 1, redOverBlue},
        {"layer beats order", SortingLayer::Enemy, 10, SortingLayer::Player, -5, redOverBlue},
        {"blue on top", SortingLayer::Effect, 0, SortingLayer::Enemy, 0, Color::blue()},
        {"nearer z on top", SortingLayer::Default, 0, SortingLayer::Default, 0, redOverBlue, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local;
        GameObject& cam = local.CreateObject("cam");
        cam.AddComponent<Camera>().backgroundColor = kBackground;
        local.Awaken(cam);
        // The red one is made first, so submission order alone would put it below.
        auto& red = AddSprite(local, Square("#ff0000"), {0.3f, 0, 0}, Color(1, 1, 1, 0.5f));
        auto& blue = AddSprite(local, Square("#0000ff"), {0, 0, 0});
        red.sortingLayerID = c.redLayer;
        red.sortingOrder = c.redOrder;
        blue.sortingLayerID = c.blueLayer;
        blue.sortingOrder = c.blueOrder;
        red.transform().localPosition.z = c.redZ;
        blue.transform().localPosition.z = c.blueZ;
        graphics->RenderScene(local);
        const FrameImage img = graphics->ReadFrame();
        // Red covers x from -0.2 to 0.8 and blue from -0.5 to 0.5, so 0.15 lies in both and 0.7 in
        // red alone.
        const auto [cx, cy] = Pixel(0.15f, 0);
        EXPECT_TRUE(Near(img.At(cx, cy), c.expected));
        // Where only the half-transparent red is, the background shows through.
        const auto [rx, ry] = Pixel(0.7f, 0);
        EXPECT_TRUE(Near(img.At(rx, ry), Color(0.5f, 0, 0.1f, 1)));
    }
}

TEST_F(RenderTest, SortingLayerNamesMapToTheirOrder) {
    // The ids are compared as numbers when draws are sorted, so their values carry the order from
    // back to front; an unknown name falls back to Default rather than failing.
    EXPECT_EQ(SortingLayer::NameToID("Background"), 0);
    EXPECT_EQ(SortingLayer::NameToID("Player"), SortingLayer::Player);
    EXPECT_EQ(SortingLayer::NameToID("UI"), 5);
    EXPECT_EQ(SortingLayer::NameToID("NoSuchLayer"), SortingLayer::Default);
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::Effect), "Effect");
}

TEST(Letterbox, NonPortraitWindowHasBlackBarsAndTheViewInTheMiddle) {
    struct Case {
        int w, h;
        ViewRect view;
    };
    // The view is the largest 9:16 area in the window. For 800 x 600 the width is 600 * 9 / 16 =
    // 337.5, rounded to 338, and the bar is (800 - 338) / 2 = 231; for 540 x 1200 the height is
    // 540 * 16 / 9 = 960 and the bar 120.
    const Case cases[] = {
        {800, 600, {231, 0, 338, 600}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {540, 960, {0, 0, 540, 960}},     // exact: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        auto g = Graphics::CreateOffscreen(c.w, c.h);
        ASSERT_NE(g, nullptr);
        Scene scene;
        GameObject& cam = scene.CreateObject("cam");
        cam.AddComponent<Camera>().backgroundColor = Color(0, 0.5f, 0, 1);
        scene.Awaken(cam);
        g->RenderScene(scene);
        const ViewRect v = g->view();
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.width, c.view.width);
        EXPECT_EQ(v.height, c.view.height);
        // Rendering also publishes the view's size, not the window's, in the static Screen.
        EXPECT_EQ(Screen::width, c.view.width);
        EXPECT_EQ(Screen::height, c.view.height);
        const FrameImage out = g->ReadOutput();
        ASSERT_EQ(out.width, c.w);
        ASSERT_EQ(out.height, c.h);
        EXPECT_TRUE(Near(out.At(c.w / 2, c.h / 2), Color(0, 0.5f, 0, 1)));
        EXPECT_TRUE(Near(out.At(v.x + 1, v.y + 1), Color(0, 0.5f, 0, 1)));
        EXPECT_TRUE(Near(out.At(v.x + v.width - 2, v.y + v.height - 2), Color(0, 0.5f, 0, 1)));
        if (v.x > 0) {
            EXPECT_TRUE(Near(out.At(v.x / 2, c.h / 2), Color::black()));
            EXPECT_TRUE(Near(out.At(c.w - 1 - v.x / 2, c.h / 2), Color::black()));
        }
        if (v.y > 0) {
            EXPECT_TRUE(Near(out.At(c.w / 2, v.y / 2), Color::black()));
            EXPECT_TRUE(Near(out.At(c.w / 2, c.h - 1 - v.y / 2), Color::black()));
        }
    }
}

TEST_F(RenderTest, ScrollingBackgroundWrapsWithoutASeam) {
    // Top half red, bottom half blue; one tile fills the view.
    auto halves = Sprite::FromSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"160\">"
        "<rect width=\"90\" height=\"80\" fill=\"#ff0000\"/><rect y=\"80\" width=\"90\" height=\"80\" "
        "fill=\"#0000ff\"/></svg>",
        "halves");
    GameObject& o = scene.CreateObject("bg");
    auto& bg = o.AddComponent<BackgroundScroller>();
    bg.sprite = halves;
    scene.Awaken(o);
    struct Case {
        float offsetY;
        Color top, bottom;
    };
    // The offset counts whole tiles, so 0.5 swaps the halves and 2.5 has to look the same as 0.5.
    for (const Case& c : {Case{0, Color::red(), Color::blue()}, Case{0.5f, Color::blue(), Color::red()},
                          Case{2.5f, Color::blue(), Color::red()}}) {
        SCOPED_TRACE(c.offsetY);
        bg.textureOffset = {0, c.offsetY};
        const FrameImage img = Draw();
        EXPECT_TRUE(Near(img.At(270, 240), c.top));
        EXPECT_TRUE(Near(img.At(270, 720), c.bottom));
        EXPECT_TRUE(Near(img.At(5, 5), c.top));
        EXPECT_TRUE(Near(img.At(534, 954), c.bottom));
    }
    // Scrolling moves the offset on game time.
    bg.scrollSpeed = {0, 0.25f};
    bg.textureOffset = {};
    scene.Run(60);
    EXPECT_NEAR(bg.textureOffset.y, 0.25f, 1e-3f);
}

TEST_F(RenderTest, ABackgroundDrawnAtItsRasterSizeKeepsEveryTexelWholeAtAnyOffset) {
    // One-pixel red and blue rows over the whole 540 x 960 view: at a fraction
    // of a pixel's offset each row must still come out pure and alternating (no
    // blend of two rows, no row skipped or drawn twice).
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"960\">"
        "<rect width=\"540\" height=\"960\" fill=\"#0000ff\"/>";
    for (int y = 0; y < 960; y += 2)
        svg += "<rect y=\"" + std::to_string(y) + "\" width=\"540\" height=\"1\" fill=\"#ff0000\"/>";
    svg += "</svg>";
    GameObject& o = scene.CreateObject("bg");
    auto& bg = o.AddComponent<BackgroundScroller>();
    bg.sprite = Sprite::FromSvg(svg, "rows");
    scene.Awaken(o);
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{0.37f, 0.3f / 960}, Vector2{0.5f, 0.5f + 0.6f / 960}}) {
        SCOPED_TRACE(offset.y * 960);
        bg.textureOffset = offset;
        const FrameImage img = Draw();
        int mixed = 0, repeats = 0;
        for (int x : {3, 270, 536}) {
            for (int y = 0; y < 960; ++y) {
                const Color c = img.At(x, y);
                if (!Near(c, Color::red()) && !Near(c, Color::blue())) ++mixed;
                if (y > 0 && Near(c, img.At(x, y - 1))) ++repeats;
            }
        }
        EXPECT_EQ(mixed, 0);
        EXPECT_EQ(repeats, 0);
    }
}

TEST_F(RenderTest, ReleasedRastersFreeTheirTexturesAndArtOnScreenComesBackTheSame) {
    // A small sprite (an atlas slot) and a large one (a texture of its own: 7 x 7 units is 525 pixels).
    auto small = Square("#00ff00", 40), large = Square("#ff0000", 100);
    AddSprite(scene, small, {-2, 4, 0});
    AddSprite(scene, large, {0, -1, 0}).transform().localScale = {7, 7, 1};
    const FrameImage before = Draw();
    ASSERT_TRUE(large->ownsTexture());
    ASSERT_GT(graphics->atlas().pageCount(), 0);
    const int smallRasters = small->rasterCount(), largeRasters = large->rasterCount();

    Sprite::ReleaseRasters(*graphics);
    EXPECT_FALSE(large->ownsTexture());  // at once
    graphics->BeginFrame(camera);
    EXPECT_EQ(graphics->atlas().pageCount(), 0);  // at the start of the next frame
    graphics->EndFrame();

    const FrameImage after = Draw();
    EXPECT_EQ(small->rasterCount(), smallRasters + 1);
    EXPECT_EQ(large->rasterCount(), largeRasters + 1);
    EXPECT_EQ(after.rgba, before.rgba);
}

TEST_F(RenderTest, LineIsDrawnThroughItsPointsWithItsWidth) {
    GameObject& o = scene.CreateObject("bolt");
    auto& line = o.AddComponent<LineRenderer>();
    const Vector3 points[] = {{-2, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    line.SetPositions(points);
    // 0.4 units are 30 pixels, 15 to each side of the centre line, so the sample half a unit above
    // it (37.5 pixels) is clear. The point at (1, 0) checks that the horizontal part stops at the
    // corner instead of running on.
    line.SetWidth(0.4f);
    line.SetColor(Color::green());
    scene.Awaken(o);
    const FrameImage img = Draw();
    EXPECT_TRUE(Near(img.At(Pixel(-1, 0).first, Pixel(-1, 0).second), Color::green()));
    EXPECT_TRUE(Near(img.At(Pixel(0, 2).first, Pixel(0, 2).second), Color::green()));
    EXPECT_TRUE(Near(img.At(Pixel(-1, 0.5f).first, Pixel(-1, 0.5f).second), kBackground));
    EXPECT_TRUE(Near(img.At(Pixel(1, 0).first, Pixel(1, 0).second), kBackground));
}

TEST_F(RenderTest, SameArtBatchesIntoOneCallAndOffScreenSpritesAreCulled) {
    auto a = Square("#ff0000", 40), b = Square("#00ff00", 40);
    // The two sprites alternate, so a texture change between them would cut the batch at each
    // step; one call is only possible when both lie in the same texture.
    for (int i = 0; i < 20; ++i) AddSprite(scene, i % 2 ? a : b, {-3 + 0.3f * i, 0, 0});
    auto far = Square("#0000ff");
    AddSprite(scene, far, {50, 50, 0});
    Draw();
    EXPECT_EQ(graphics->drawCalls(), 1);  // two sprites, one atlas page
    // Two triangles for each of the 20 visible squares; the culled one at (50, 50) adds none.
    EXPECT_EQ(graphics->drawnTriangles(), 40);
    EXPECT_EQ(graphics->culledDraws(), 1);
    EXPECT_EQ(far->rasterCount(), 0);  // never rasterised
}

// Sprites (the atlas) and solid rectangles take turns in one layer: those that
// overlap nothing in between join one batch per texture; where they overlap,
// each still covers the one drawn before it.
TEST_F(RenderTest, DrawsThatOverlapNothingBetweenJoinTheirBatchAndOverlapsKeepTheirOrder) {
    auto square = Square("#ff0000", 40);  // 0.4 units wide
    const DrawKey key{RenderPass::World, SortingLayer::Default, 0, 0};
    struct Case {
        const char* name;
        float step;  // from a square to its rectangle (0.7 wide) and on to the next square
        int drawCalls;
    };
    for (const Case c : {Case{"apart", 1.2f, 2}, Case{"overlapping", 0.5f, 6}}) {
        SCOPED_TRACE(c.name);
        graphics->BeginFrame(camera);
        for (int i = 0; i < 3; ++i) {
            const float x = -3 + 2 * c.step * static_cast<float>(i);
            graphics->DrawSprite(key, *square, Affine2D::TRS({x, 0}, 0, {1, 1}));
            graphics->DrawRect(key, Rect{x + c.step - 0.35f, -0.35f, 0.7f, 0.7f}, Color::green());
        }
        graphics->EndFrame();
        const FrameImage img = graphics->ReadFrame();
        EXPECT_EQ(graphics->drawCalls(), c.drawCalls);
        EXPECT_EQ(graphics->drawnTriangles(), 12);
        auto at = [&](float wx) { return img.At(Pixel(wx, 0).first, Pixel(wx, 0).second); };
        if (c.step > 1) {
            EXPECT_TRUE(Near(at(-3), Color::red()));
            EXPECT_TRUE(Near(at(-3 + c.step), Color::green()));
        } else {
            EXPECT_TRUE(Near(at(-3 + 0.175f), Color::green()));  // the first rectangle over its square
            EXPECT_TRUE(Near(at(-3 + 0.825f), Color::red()));    // the second square over that rectangle
        }
    }
}

TEST_F(RenderTest, SpritesRasteriseOnceAtTheirDrawnSizeAndAgainWhenItGrows) {
    auto sprite = Square("#ffffff");
    auto& r = AddSprite(scene, sprite, {0, 0, 0});
    Draw();
    Draw();
    EXPECT_EQ(sprite->rasterCount(), 1);
    EXPECT_NEAR(sprite->rasterHeight(), 75, 1);  // one unit at 75 pixels per unit
    // 1.1 units need 82.5 pixels against the 75 there are, and the small stretch is accepted; at
    // scale 3 the 225 needed are too many and a new raster is made.
    r.transform().localScale = {1.1f, 1.1f, 1};  // a little larger: the raster serves
    Draw();
    EXPECT_EQ(sprite->rasterCount(), 1);
    r.transform().localScale = {3, 3, 1};
    Draw();
    EXPECT_EQ(sprite->rasterCount(), 2);
    EXPECT_NEAR(sprite->rasterHeight(), 225, 1);
    r.transform().localScale = {1, 1, 1};  // smaller again: kept for a while
    Draw();
    EXPECT_EQ(sprite->rasterCount(), 2);
}

TEST_F(RenderTest, MissingOrBrokenArtLogsAndDrawsNothing) {
    support::LogCapture log{support::LogCapture::Keep::Errors};
    const std::vector<std::string>& errors = log.lines;
    // Both calls return an object rather than null, so the result can be attached to a renderer
    // like any other; valid() tells the failure.
    auto missing = Sprite::Load("content/art/no_such_picture.svg");
    auto broken = Sprite::FromSvg("this is not svg", "broken.svg");
    // Stops the capture once both loads are done; errors only refers to the lines inside log, so
    // log itself has to stay alive for the checks.
    log.Stop();
    EXPECT_FALSE(missing->valid());
    EXPECT_FALSE(broken->valid());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no_such_picture.svg"), std::string::npos);
    EXPECT_NE(errors[1].find("broken.svg"), std::string::npos);
    AddSprite(scene, missing, {0, 0, 0});
    AddSprite(scene, broken, {0, 0, 0});
    const FrameImage img = Draw();
    EXPECT_TRUE(Near(img.At(270, 480), kBackground));
    EXPECT_EQ(graphics->drawCalls(), 0);
}

TEST_F(RenderTest, ScreenCaptureCopiesTheLastFrameIntoATexture) {
    struct Case {
        bool straight;
        int width, height;  // of the texture: the whole frame is scaled into it
    };
    for (const Case c : {Case{false, 540, 960}, Case{true, 540, 960}, Case{false, 270, 480}, Case{true, 270, 480}}) {
        SCOPED_TRACE(c.straight ? "drawn straight to the output" : "drawn in the view target");
        SCOPED_TRACE(c.width);
        graphics->SetDrawStraightToOutput(c.straight);
        auto& r = AddSprite(scene, Square("#ff0000"), {0, 0, 0});
        graphics->RenderScene(scene);
        EXPECT_EQ(graphics->drewStraightToOutput(), c.straight);
        auto shot = Texture::CreateRenderTarget(c.width, c.height);
        ASSERT_TRUE(ScreenCapture::CaptureScreenshotIntoTexture(*shot));
        // Next frame: the sprite is gone, the captured picture is drawn small in the lower-left corner.
        r.gameObject().SetActive(false);
        graphics->BeginFrame(camera);
        graphics->DrawTexture(DrawKey{RenderPass::Screen, SortingLayer::UI, 0, 0}, *shot, Rect{0, 0, 108, 192});
        graphics->EndFrame();
        const FrameImage img = graphics->ReadFrame();
        EXPECT_TRUE(Near(img.At(270, 480), kBackground));
        EXPECT_TRUE(Near(img.At(54, 960 - 96), Color::red()));      // centre of the small copy
        EXPECT_TRUE(Near(img.At(5, 960 - 5), kBackground, 0.05f));  // its background
    }
}

TEST_F(RenderTest, AFrameDrawnStraightToTheOutputReadsBackAsTheSamePicture) {
    // Edges off pixel centres: the output and a target texture may break such ties differently.
    AddSprite(scene, Square("#ff0000"), {1.003f, 2.004f, 0}, Color(1, 1, 1, 0.5f));
    AddSprite(scene, Square("#00ff00"), {-1.003f, -2.004f, 0});
    graphics->SetDrawStraightToOutput(false);
    const FrameImage viaTarget = Draw();
    graphics->SetDrawStraightToOutput(true);
    graphics->RenderScene(scene);
    ASSERT_TRUE(graphics->drewStraightToOutput());
    const FrameImage output = graphics->ReadOutput();   // what will be presented
    const FrameImage replayed = graphics->ReadFrame();  // drawn again from the kept queue
    ASSERT_EQ(output.rgba.size(), viaTarget.rgba.size());
    // The output's and the view target's formats may round a blended edge one step apart.
    int worst = 0;
    for (std::size_t i = 0; i < output.rgba.size(); ++i)
        worst = std::max(worst, std::abs(output.rgba[i] - viaTarget.rgba[i]));
    EXPECT_LE(worst, 2);
    // The replay gets no allowance: it has to equal the first picture byte for byte, so a frame
    // read back does not depend on the drawing mode.
    EXPECT_TRUE(replayed.rgba == viaTarget.rgba);
}

TEST_F(RenderTest, SpritesDrawOnlyTheirVisiblePartAndLookTheSame) {
    // A 20 x 20 red square in the upper-left part of a 100 x 100 transparent picture.
    auto corner = Sprite::FromSvg(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
        "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>",
        "corner");
    AddSprite(scene, corner, {-1.5f, 0, 0});
    auto& flipped = AddSprite(scene, corner, {1.5f, 0, 0});
    // Flipping has to mirror about the centre of the whole picture, not of its visible part, or
    // the square would stay where the cropped quad is.
    flipped.flipX = true;
    flipped.flipY = true;
    const FrameImage img = Draw();
    const Rect vis = corner->visibleRect();
    // In fractions of the picture, with y from the bottom, the square runs from 0.1 to 0.3 across
    // and 0.7 to 0.9 up. The visible part adds a margin of about one pixel on each side: 0.1 -
    // 0.01 = 0.09 and 0.2 + 0.02 = 0.22.
    EXPECT_NEAR(vis.x, 0.09f, 0.011f);
    EXPECT_NEAR(vis.yMax(), 0.91f, 0.011f);
    EXPECT_NEAR(vis.width, 0.22f, 0.021f);
    EXPECT_FALSE(corner->opaque());
    auto full = Square("#ffffff");
    // This sprite is in no scene, so Region is called directly to have it rasterised before its
    // opacity and visible part are asked for.
    ASSERT_NE(full->Region(*graphics, 100).texture, nullptr);
    EXPECT_TRUE(full->opaque());
    EXPECT_EQ(full->visibleRect(), Rect(0, 0, 1, 1));
    // The square sits 0.3 units left of and above the centre; flipped both ways, right of and below it.
    const auto [px, py] = Pixel(-1.5f - 0.3f, 0.3f);
    EXPECT_TRUE(Near(img.At(px, py), Color::red()));
    const auto [fx, fy] = Pixel(1.5f + 0.3f, -0.3f);
    EXPECT_TRUE(Near(img.At(fx, fy), Color::red()));
    // Where the square would be without the flips.
    EXPECT_TRUE(Near(img.At(Pixel(1.5f - 0.3f, 0.3f).first, Pixel(1.5f - 0.3f, 0.3f).second), kBackground));
}

TEST_F(RenderTest, ScreenshotPngIsWritten) {
    AddSprite(scene, Square("#ff0000"), {0, 0, 0});
    Draw();
    const std::string file = ::testing::TempDir() + "starcoop_render_test.png";
    ASSERT_TRUE(graphics->SaveFramePNG(file));
    auto back = Texture::Load(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 540);
    EXPECT_EQ(back->height(), 960);
    std::remove(file.c_str());
}

TEST(SoftwareFallback, DrawsTheSamePicture) {
    // The variable is read while the Graphics object is created, so it is set only around that
    // call; left in place it would switch later tests in this process to software too.
    setenv("STARCOOP_RENDERER", "software", 1);
    auto g = Graphics::CreateOffscreen(540, 960);
    unsetenv("STARCOOP_RENDERER");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isSoftware());
    Scene scene;
    GameObject& cam = scene.CreateObject("cam");
    cam.AddComponent<Camera>().backgroundColor = RenderTest::kBackground;
    scene.Awaken(cam);
    GameObject& o = scene.CreateObject("sprite");
    o.AddComponent<SpriteRenderer>(
        Sprite::LoadFile(STARCOOP_SOURCE_DIR "/tests/platform/render/fixtures/red_square.svg"));
    scene.Awaken(o);
    g->RenderScene(scene);
    const FrameImage img = g->ReadFrame();
    EXPECT_TRUE(Near(img.At(270, 480), Color::red()));
    EXPECT_TRUE(Near(img.At(270 + 45, 480), RenderTest::kBackground));
    // The sprite cache is shared by the whole process, so it is emptied here, while g still
    // exists.
    Sprite::ClearCache();
}
