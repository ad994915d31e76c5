/*
 * Lays a labelled sheet of pictures over an existing scene. It deactivates the canvases it finds,
 * then walks constant tables of entries and turns each into a sprite and tint, either from a
 * template's JSON or straight from an art file. Pictures go into a tree of world sprites and
 * labels onto a canvas, both placed by the same grid in canvas units, so a cell's picture and its
 * label line up. Each section returns where the next may begin, which fixes their order from top
 * to bottom. Both trees are woken only once they are complete.
 */
#include "scene/ContactSheet.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "player/DVBullet5.hpp"
#include "scene/LightningLook.hpp"
#include "scene/UiKit.hpp"

namespace {
using Json = nlohmann::json;

// One picture of the sheet: a template of content/templates/<file>.json whose
// first sprite renderer is shown, or a piece of art at a size of its own.
struct Entry {
    const char* label;
    const char* file;       // template file, or nullptr for `art`
    const char* name;       // template name
    const char* art;        // content/art/<art>.svg when there is no template
    float worldHeight = 0;  // for `art`
};

constexpr std::array kHazards{
    Entry{"egg", "items", "Trung", nullptr},
    Entry{"dropping", "items", "Shit", nullptr},
    Entry{"saucer shot", "items", "BulletSpace", nullptr},
    Entry{"seed", "items", "BulletChicken9", nullptr},
    Entry{"boss egg", "bosses", "BossBulletEgg", nullptr},
    Entry{"boss orb", "bosses", "BossBulletOrb", nullptr},
    Entry{"boss star", "bosses", "BossBulletStar", nullptr},
    Entry{"boss ring", "bosses", "BossBulletRing", nullptr},
    Entry{"boss ember", "bosses", "BossBulletEmber", nullptr},
    Entry{"rock 1", "rocks", "ThienThach1", nullptr},
    Entry{"rock 2", "rocks", "ThienThach2", nullptr},
    Entry{"rock 3", "rocks", "ThienThach3", nullptr},
    Entry{"gift rock", "rocks", "ThienThach4", nullptr},
    Entry{"rock 5", "rocks", "ThienThach5", nullptr},
    Entry{"rock 6", "rocks", "ThienThach6", nullptr},
    Entry{"rock 7", "rocks", "ThienThach7", nullptr},
    Entry{"rock 8", "rocks", "ThienThach8", nullptr},
    Entry{"gift crate", "rocks", "ThienThach9", nullptr},
};

constexpr std::array kPickups{
    Entry{"gold coin", "items", "CoinGold", nullptr},      Entry{"silver coin", "items", "CoinSilver", nullptr},
    Entry{"drumstick", "items", "DuiGa", nullptr},         Entry{"roast 1", "items", "ThitGa1", nullptr},
    Entry{"roast 2", "items", "ThitGa2", nullptr},         Entry{"burger", "items", "Hamberger", nullptr},
    Entry{"power 0", nullptr, nullptr, "powerup_0", 0.6f}, Entry{"power 1", nullptr, nullptr, "powerup_1", 0.6f},
    Entry{"power 2", nullptr, nullptr, "powerup_2", 0.6f}, Entry{"power 3", nullptr, nullptr, "powerup_3", 0.6f},
    Entry{"power 4", nullptr, nullptr, "powerup_4", 0.6f},
};

// The ship's own shots, for comparison with the enemies' (a volley draws them at 0.9).
constexpr std::array kShipShots{
    Entry{"ship bolt", nullptr, nullptr, "bullet_1", 0.45f},
    Entry{"ship needle", nullptr, nullptr, "bullet_2", 0.45f},
    Entry{"ship plasma", nullptr, nullptr, "bullet_3", 0.45f},
};

constexpr float kCanvasPerWorld = 100;  // 1280 canvas units over the 12.8 world units of the field
// Five cells of 144 span 720 canvas units, which is the 7.2 world units of the starfield's width.
constexpr int kColumns = 5;
constexpr float kCell = 144;
constexpr float kRow = 132;
constexpr float kZoom = 3;
constexpr float kSmall = 0.45f;  // world units: smaller pictures are also shown enlarged

// Searches depth first: the object's own components, then each child's subtree, so the first
// sprite renderer met wins. The pointer leads into the caller's document and is valid only while
// that document lives.
const Json* FindSprite(const Json& object) {
    if (const auto c = object.find("components"); c != object.end() && c->is_array())
        for (const Json& component : *c)
            if (component.value("type", "") == "SpriteRenderer") return &component;
    if (const auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (const Json& child : *ch)
            if (const Json* found = FindSprite(child)) return found;
    return nullptr;
}

struct Look {
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
};

std::optional<Look> TemplateLook(const char* file, const char* name) {
    const std::string path = std::string("content/templates/") + file + ".json";
    const std::optional<std::string> text = Resources::LoadText(path);
    // Parsing is told not to throw: bad JSON gives a discarded value and a missing file a null
    // one, and the is_object test below catches both.
    const Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    if (!doc.is_object() || !doc.contains("templates")) {
        Debug::LogError("contact sheet: {} cannot be read", path);
        return std::nullopt;
    }
    for (const Json& t : doc["templates"]) {
        if (t.value("name", "") != name) continue;
        const Json* r = FindSprite(t);
        // Leaves the loop for the shared error message; a later template of the same name is not
        // tried.
        if (!r || !r->contains("sprite")) break;
        SpriteOptions options;
        if (const auto size = r->find("size"); size != r->end()) {
            if (size->is_number()) options.worldSize.y = size->get<float>();
            if (size->is_array() && size->size() == 2)
                options.worldSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        }
        Look look{Sprite::Load((*r)["sprite"].get<std::string>(), options)};
        if (const auto c = r->find("color"); c != r->end() && c->is_array() && c->size() == 4)
            look.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
        return look;
    }
    Debug::LogError("contact sheet: {} has no sprite template \"{}\"", path, name);
    return std::nullopt;
}

// Entries without a file must have art, since a null pointer cannot be joined to a string.
std::optional<Look> EntryLook(const Entry& e) {
    if (e.file) return TemplateLook(e.file, e.name);
    SpriteOptions options;
    options.worldSize.y = e.worldHeight;
    return Look{Sprite::Load(std::string("content/art/") + e.art + ".svg", options)};
}

// Canvas units from the canvas's top centre to world units (the camera looks at the origin).
Vector3 World(Vector2 canvas) { return {canvas.x / kCanvasPerWorld, (640 + canvas.y) / kCanvasPerWorld, 0}; }

// A world sprite above the field, drawn as play draws it, at `scale` times its size.
void Picture(Scene& scene, GameObject& root, const Look& look, Vector2 canvas, float scale) {
    GameObject& o = scene.CreateObject("Picture", &root);
    auto& r = o.AddComponent<SpriteRenderer>(look.sprite);
    r.color = look.color;
    r.sortingLayerID = SortingLayer::UI;
    r.sortingOrder = 10;
    // A picture centred in the sheet's first cell has the canvas point (-288, -110), which becomes
    // (-2.88, 5.3) in world units: -288 / 100 and (640 - 110) / 100.
    o.transform().localPosition = World(canvas);
    o.transform().localScale = {scale, scale, 1};
}

// The lightning weapon's bolt, struck straight up through a cell.
void Lightning(Scene& scene, GameObject& root, Vector2 canvas) {
    DVBullet5& bolt = BuildLightning(scene, &root);
    bolt.ManualMode = true;
    bolt.SetEnabled(false);  // drawn once as built: no strikes
    const Vector3 at = World(canvas);
    // From 0.5 below to 0.55 above the cell's point makes a bolt of 1.05 world units, 105 of the
    // row's 132 canvas units.
    bolt.segments = DVBullet5::Bolt(at + Vector3(0, -0.5f, 0), at + Vector3(0, 0.55f, 0), bolt.Generations, 0.12f);
    bolt.DrawBolt();
    for (LineRenderer* line : {bolt.lineRenderer, bolt.haloRenderer}) line->sortingLayerID = SortingLayer::UI;
}

// A titled block of cells from the top edge `top` (canvas units, down from the top); returns the next free top.
template <std::size_t N>
float Section(Scene& scene, GameObject& labels, GameObject& world, std::string_view title,
              const std::array<Entry, N>& entries, float top, bool lightning = false) {
    ui::Label(scene, std::string(title), labels, title, {0.5f, 1}, {700, 40}, {0, -top - 20},
              {.size = 30, .color = Color::white(), .display = true, .shadow = true});
    top += 44;
    const std::size_t cells = N + (lightning ? 1 : 0);
    for (std::size_t i = 0; i < cells; ++i) {
        // Centres the columns on x = 0: columns 0 to 4 land at -288, -144, 0, 144 and 288.
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCell;
        // The integer division gives the row, and half a row is taken off to reach its middle:
        // with top at 52, row 0 lies at -118 and row 1 at -250.
        const float y = -top - static_cast<float>(i / kColumns) * kRow - kRow / 2;
        const char* label = i < N ? entries[i].label : "lightning";
        // Fills the lowest 28 units of the cell. It is made before the art is looked up, so a
        // picture that fails still leaves its name.
        ui::Label(scene, "Label", labels, label, {0.5f, 1}, {kCell, 28}, {x, y - kRow / 2 + 14},
                  {.size = 20, .color = ui::kBody});
        // Must come before entries[i] is turned into a look: the extra cell has no entry.
        if (i >= N) {
            Lightning(scene, world, {x, y + 8});
            continue;
        }
        const std::optional<Look> look = EntryLook(entries[i]);
        if (!look || !look->sprite || !look->sprite->valid()) continue;
        // Art shorter than kSmall appears twice, at true size on the left and three times enlarged
        // on the right; art of that height or more stands alone in the middle.
        if (look->sprite->size().y < kSmall) {
            Picture(scene, world, *look, {x - 42, y + 8}, 1);
            Picture(scene, world, *look, {x + 22, y + 8}, kZoom);
        } else {
            Picture(scene, world, *look, {x, y + 8}, 1);
        }
    }
    // Rounds the rows up: 18 hazards take (18 + 4) / 5 = 4 rows, so a section starting at 8 ends
    // at 8 + 44 + 528 + 12 = 592.
    return top + static_cast<float>((cells + kColumns - 1) / kColumns) * kRow + 12;
}
}  // namespace

void BuildContactSheet(Scene& scene) {
    // Only the sheet is shown: every other canvas (the page under it) goes.
    std::vector<GameObject*> canvases;
    // Collected first and switched off afterwards, so no object changes state while the scene is
    // being walked.
    scene.ForEachActiveObject([&canvases](GameObject& o) {
        if (o.GetComponent<Canvas>()) canvases.push_back(&o);
    });
    // Runs before the label canvas is made, which would otherwise be switched off too.
    for (GameObject* o : canvases) o->SetActive(false);

    GameObject& world = scene.CreateObject("ContactSheet");
    GameObject& sky = scene.CreateObject("Starfield", &world);
    auto& back = sky.AddComponent<SpriteRenderer>(
        Sprite::Load("content/art/background_starfield.svg", {.worldSize = {7.2f, 12.8f}}));
    back.sortingLayerID = SortingLayer::UI;
    GameObject& labels = scene.CreateObject("ContactSheetLabels");
    labels.AddComponent<Canvas>().sortingOrder = 100;
    float top = 8;
    top = Section(scene, labels, world, "Hazards", kHazards, top);
    top = Section(scene, labels, world, "Pickups", kPickups, top);
    // The sections end at 592, 1044 and 1232, so the sheet fits the canvas's 1280 units; one more
    // row of 132 would not.
    Section(scene, labels, world, "The ship's shots", kShipShots, top, true);
    scene.Awaken(world);
    scene.Awaken(labels);
}
