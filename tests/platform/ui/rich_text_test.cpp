/*
 * Checks how colour tags are parsed into runs, how text is broken into lines and measured, which
 * font is picked, and that one measurement does not leak into the next. Pieces turns the parsed
 * runs into short strings so that a whole parse can be compared at once. The layout test keeps one
 * style and one list of lines throughout, so each step builds on the settings left by the step
 * before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"

namespace {
// The runs as "text|colour" pieces; colour "-" for untagged text, else its hex RGBA.
std::vector<std::string> Pieces(const char* source) {
    RichText rt;
    RichText::Parse(source, rt);
    std::vector<std::string> out;
    for (const auto& r : rt.runs) {
        std::string colour = "-";
        if (r.tagged) {
            char buf[16];
            // The cast truncates, so adding 0.5 rounds to the nearest byte; a channel parsed from
            // 80 could otherwise print as 7F after the trip through float.
            std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", static_cast<int>(r.color.r * 255 + 0.5f),
                          static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f),
                          static_cast<int>(r.color.a * 255 + 0.5f));
            colour = buf;
        }
        out.push_back(rt.plain.substr(r.begin, r.end - r.begin) + "|" + colour);
    }
    return out;
}
}  // namespace

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    using V = std::vector<std::string>;
    struct Case {
        const char* source;
        V expected;
    };
    // A tag counts only as a closed pair with six or eight hex digits after the #; six digits mean
    // full opacity. Anything else stays in the text as typed. A closing tag pairs with the nearest
    // open one, so in the case with two opens and one close the outer tag is left as text, and
    // after a nested pair the outer colour resumes.
    const Case cases[] = {
        {"plain", {"plain|-"}},
        {"<color=#FFFE00FF>HI-SCORE: 000120</color>\nSCORE: 000042",
         {"HI-SCORE: 000120|FFFE00FF", "\nSCORE: 000042|-"}},
        {"<color=#31a814>ok</color>", {"ok|31A814FF"}},
        {"a<color=#FF0000FF>b<color=#00FF0080>c</color>d</color>e",
         {"a|-", "b|FF0000FF", "c|00FF0080", "d|FF0000FF", "e|-"}},
        {"x</color>y", {"x</color>y|-"}},
        {"<color=#FF0000FF>never closed", {"<color=#FF0000FF>never closed|-"}},
        {"<color=#F00>short</color>", {"<color=#F00>short</color>|-"}},
        {"<color=#GG0000>bad</color>", {"<color=#GG0000>bad</color>|-"}},
        {"<color=red>name</color>", {"<color=red>name</color>|-"}},
        {"<b>bold</b> <color=#0000FF", {"<b>bold</b> <color=#0000FF|-"}},
        {"<color=#FF0000FF>a<color=#00FF00FF>b</color>", {"<color=#FF0000FF>a|-", "b|00FF00FF"}},
        {"<COLOR=\"#0000ffff\">q</Color>", {"q|0000FFFF"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Pieces(c.source), c.expected);
    }
}

TEST(TextLayout, LinesBreakAtNewlinesAndWrapBetweenWords) {
    TextLayout::Style style;
    style.font = Font::Get({}, 20);
    ASSERT_NE(style.font, nullptr) << "no font";
    std::vector<TextLayout::Line> lines;
    const std::string text = "one two three\n\nfour";
    TextLayout::BreakLines(text, style, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "one two three");
    EXPECT_EQ(lines[1].width, 0);
    const int full = lines[0].width;
    // Wrapped a little narrower than the first line: "three" moves down, the spaces between go.
    style.wrapWidth = full - 1;
    TextLayout::BreakLines(text, style, lines);
    // "one two", "three", the empty line and "four": wrapping adds a line and the blank one
    // between the newlines survives.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "one two");
    EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "three");
    // A word wider than the width stays whole.
    style.wrapWidth = 5;
    TextLayout::BreakLines("unbreakable", style, lines);
    ASSERT_EQ(lines.size(), 1u);
    // Line spacing stretches the distance between lines, not the lines.
    int w = 0, single = 0, spaced = 0;
    // The wrap width is still 5 here, but a single letter cannot be split, so this gives two
    // lines.
    TextLayout::BreakLines("a\nb", style, lines);
    TextLayout::BlockSize(lines, style, w, single);
    const int step = TextLayout::LineStep(style);
    style.lineSpacing = 2;
    TextLayout::BlockSize(lines, style, w, spaced);
    // Steps are whole numbers, so doubling the spacing may differ by one from doubling the rounded
    // step.
    EXPECT_NEAR(TextLayout::LineStep(style), 2 * step, 1);
    // Two lines have one step between them, so the block grows by exactly the growth of one step.
    EXPECT_EQ(spaced - single, TextLayout::LineStep(style) - step);
}

TEST(Font, TheDefaultIsDejaVuSansBoldAndAMissingFileFallsBack) {
    EXPECT_NE(Font::DefaultFile().find("DejaVuSans-Bold"), std::string::npos) << Font::DefaultFile();
    // This compares the returned pointers: the fallback has to hand back the very font already
    // held for that size, not a second one.
    EXPECT_EQ(Font::Get("/no/such/font.ttf", 30), Font::Get({}, 30));
}

// Measuring lays texts out into one shared buffer: a short text measured after a
// long one, or a tagged one after a plain one, must not read what the other left.
TEST(TextMeasure, EachMeasureSeesOnlyItsOwnText) {
    Scene scene;
    Text& text = scene.CreateAwakeObject("label").AddComponent<Text>();
    text.fontSize = 30;
    const std::string longLine = "A banner long enough to outgrow a small string, with many words in it";
    text.text = longLine;
    const float wide = text.preferredWidth();
    text.text = "Hi";
    const float narrow = text.preferredWidth();
    text.text = "<color=#FF0000FF>Hi</color>";
    const float tagged = text.preferredWidth();
    // Measured between the two uses of the long line, so a second line left in the buffer would
    // show in the final height.
    text.text = longLine + "\nsecond";
    const float twoLines = text.preferredHeight();
    text.text = longLine;
    EXPECT_GT(wide, 4 * narrow);
    EXPECT_EQ(tagged, narrow) << "tags take no room";
    EXPECT_EQ(text.preferredWidth(), wide);
    EXPECT_LT(text.preferredHeight(), twoLines);
}
