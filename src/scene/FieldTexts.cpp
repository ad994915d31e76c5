/*
 * Builds the overlay objects of the play field in code and returns pointers to their components in
 * one struct, while the scene holds the objects themselves. Each builder makes the nodes, then
 * fills the public fields of the component that drives them. The wave banner starts hidden by a
 * zero scale, the ready and warning overlays by an inactive root. Dark edges come from
 * OutlineText, which lays copies of a label beneath it as siblings, so a label needs its parent,
 * rect and font settings before it is outlined.
 */
#include "scene/FieldTexts.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "frontend/TextOutline.hpp"
#include "level/BossWarning.hpp"
#include "level/ReadyAniamation.hpp"
#include "level/TargetText.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scene/UiKit.hpp"

namespace {
// Outline widths in canvas units: a little more than a menu title's, to read over a white boss.
constexpr float kOutline = 5;
constexpr float kWarningOutline = 6;

// The milestone images in the order of TargetText::kMilestones, and the praise images.
constexpr std::array<const char*, 6> kMilestoneArt = {"praise_1000",  "praise_5000",  "praise_10000",
                                                      "praise_20000", "praise_50000", "praise_100000"};
constexpr std::array<const char*, 5> kPraiseArt = {"praise_great", "praise_awesome", "praise_amazing", "praise_superb",
                                                   "praise_eggcellent"};

Text& WaveBanner(Scene& scene, GameObject& canvas) {
    Text& banner = OutlinedLabel(scene, "TxtWave", canvas, "", {0.5f, 0.6f}, {640, 120}, {}, 80, Color::white());
    // The outline copies are siblings of the label, not children, so this scale does not reach
    // them through the hierarchy; they have the label as their Source.
    banner.transform().localScale = {0, 0, 0};
    return banner;
}

// Both words hold the same text in the same rect, so they coincide until the component moves them
// through Text1Trans and Text2Trans.
ReadyAniamation& Ready(Scene& scene, GameObject& canvas) {
    GameObject& root = scene.CreateObject("ReadyAnimation", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    auto& ready = root.AddComponent<ReadyAniamation>();
    GameObject& group = ui::Node(scene, "Group", root, {0.5f, 0.55f}, {600, 200});
    ready.Group = group.GetComponent<RectTransform>();
    // The ring sits behind the word.
    GameObject& img = ui::Node(scene, "Img", group, {0.5f, 0.5f}, {260, 260});
    img.AddComponent<Image>(ui::Art("ring_glow")).raycastTarget = false;
    ready.ImgTrans = img.GetComponent<RectTransform>();
    const auto word = [&](const char* name) -> Text& {
        Text& t = ui::Node(scene, name, group, {0.5f, 0.5f}, {600, 140}).AddComponent<Text>("READY");
        t.fontSize = 96;
        t.fontFile = ui::DisplayFont();
        t.alignment = TextAnchor::MiddleCenter;
        t.wrap = false;
        return t;
    };
    ready.Text1 = &word("Text1");
    ready.Text2 = &word("Text2");
    // Both words' outlines under both words, so the two colours slide together over one dark shape.
    OutlineText(scene, *ready.Text1, kOutline);
    OutlineText(scene, *ready.Text2, kOutline);
    // At this point the order is Img, copies of Text1, Text1, copies of Text2, Text2, so the
    // second set of copies would cover the first word. Moving Text1 and then Text2 to the end
    // leaves Img, both sets of copies, Text1, Text2.
    ready.Text1->transform().SetAsLastSibling();
    ready.Text2->transform().SetAsLastSibling();
    ready.Text1Trans = ready.Text1->rectTransform();
    ready.Text2Trans = ready.Text2->rectTransform();
    root.SetActive(false);
    return ready;
}

TargetText& PraiseBanner(Scene& scene, GameObject& canvas) {
    GameObject& target = ui::Node(scene, "TargetText", canvas, {0.5f, 0.7f}, {10, 10});
    auto& praise = target.AddComponent<TargetText>();
    GameObject& img = ui::Node(scene, "Img", target, {0.5f, 0.5f}, {300, 100});
    praise.Img = &img.AddComponent<Image>();
    praise.Img->raycastTarget = false;
    praise.ImgTrans = img.GetComponent<RectTransform>();
    // Appending keeps the array order, so Reacheds[2] is the art of praise_10000.
    for (const char* art : kMilestoneArt) praise.Reacheds.push_back(ui::Art(art));
    for (const char* art : kPraiseArt) praise.OtherText.push_back(ui::Art(art));
    return praise;
}

BossWarning& Warning(Scene& scene, GameObject& canvas) {
    GameObject& root = scene.CreateObject("BossWarning", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    auto& warning = root.AddComponent<BossWarning>();
    // The band is wider than any window; its stripes run along both edges.
    GameObject& band = ui::Node(scene, "Band", root, {0.5f, 0.56f}, {4000, 250});
    Image& body = band.AddComponent<Image>();
    body.color = {0.2f, 0.03f, 0.1f, 0.78f};
    body.raycastTarget = false;
    warning.Band = band.GetComponent<RectTransform>();
    // Each stripe is 36 high and its centre lies 18 inside the band's edge, so its outer side is
    // flush with that edge.
    ui::Picture(scene, "StripesTop", band, "warning_stripes", {0.5f, 1}, {2160, 36}, {0, -18}, ui::kCoral);
    ui::Picture(scene, "StripesBottom", band, "warning_stripes", {0.5f, 0}, {2160, 36}, {0, 18}, ui::kCoral);
    GameObject& content = ui::Node(scene, "Content", band, {0.5f, 0.5f}, {700, 180});
    warning.Content = content.GetComponent<RectTransform>();
    // In the 180 units of Content (-90..90) the title box spans -43..87 and the subtitle box
    // -86..-26; change one offset with the other in mind.
    warning.Title = &ui::Node(scene, "Title", content, {0.5f, 0.5f}, {700, 130}, {0, 22}).AddComponent<Text>("WARNING");
    Text& title = *warning.Title;
    title.fontSize = 100;
    title.fontFile = ui::DisplayFont();
    title.alignment = TextAnchor::MiddleCenter;
    title.wrap = false;
    title.color = ui::kCoral;
    // OutlinedLabel is fixed to kOutline, so the title is set up by hand to get the wider ring.
    OutlineText(scene, title, kWarningOutline);
    warning.Subtitle = &OutlinedLabel(scene, "Subtitle", content, "", {0.5f, 0.5f}, {700, 60}, {0, -56}, 38,
                                      {1, 0.906f, 0.051f, 1});  // #ffe70d
    warning.Sound = std::shared_ptr<AudioClip>(SoundFile::Load("content/sounds/BossWarning.json"));
    root.SetActive(false);
    return warning;
}
}  // namespace

// Makes nine Text objects for each label: one shadow and eight ring copies. They take the label's
// text and style as they are at the call; later changes reach them only as far as TextOutline
// carries them over.
void OutlineText(Scene& scene, Text& label, float width) {
    const RectTransform* rect = label.rectTransform();
    Transform* parent = label.transform().parent();
    // The copies need a rect to imitate and a parent to live under; without either the label
    // simply stays without an outline.
    if (!rect || !parent) return;
    const auto copy = [&](Vector2 offset) {
        GameObject& o = scene.CreateObject(label.gameObject().name + "Outline", &parent->gameObject());
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = rect->anchorMin;
        r.anchorMax = rect->anchorMax;
        r.pivot = rect->pivot;
        r.sizeDelta = rect->sizeDelta;
        // Anchors, pivot and size equal the label's, so adding the offset here shifts the copy by
        // exactly that much.
        r.SetAnchoredPosition(rect->anchoredPosition() + offset);
        Text& t = o.AddComponent<Text>(label.text);
        t.fontSize = label.fontSize;
        t.fontFile = label.fontFile;
        t.alignment = label.alignment;
        t.wrap = label.wrap;
        t.lineSpacing = label.lineSpacing;
        t.richText = false;  // coloured spans of the label stay dark here
        t.color = ui::kInk;
        auto& follow = o.AddComponent<TextOutline>();
        follow.Source = &label;
        follow.offset = offset;
        // Taking the label's own index pushes the label up by one, so a new copy lands just under
        // it and above the earlier copies. With the label at 2, the first copy gets 2 and the
        // second gets 3.
        o.transform().SetSiblingIndex(label.transform().GetSiblingIndex());
    };
    // The drop shadow first, under the ring.
    copy({0, -(width + 3)});
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
        // Steps of 45 degrees: for width 5 the first copies lie at (5, 0), (3.54, 3.54) and (0,
        // 5), while the shadow lies at (0, -8), 3 beyond the lowest of the ring.
        const float a = static_cast<float>(i) * 6.2831853f / kSteps;
        copy({width * std::cos(a), width * std::sin(a)});
    }
}

Text& OutlinedLabel(Scene& scene, std::string name, GameObject& parent, std::string_view text, Vector2 anchor,
                    Vector2 size, Vector2 pos, float fontSize, Color color) {
    GameObject& node = ui::Node(scene, std::move(name), parent, anchor, size, pos);
    Text& t = node.AddComponent<Text>(std::string(text));
    t.fontSize = fontSize;
    t.fontFile = ui::DisplayFont();
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    t.color = color;
    // Comes after the font, size and alignment are set, because the copies read them once.
    OutlineText(scene, t, kOutline);
    return t;
}

FieldTexts BuildFieldTexts(Scene& scene, GameObject& canvas) {
    FieldTexts out;
    out.waveBanner = &WaveBanner(scene, canvas);
    out.praise = &PraiseBanner(scene, canvas);
    out.warning = &Warning(scene, canvas);
    out.ready = &Ready(scene, canvas);
    return out;
}
