#include "scene/ContactSheet.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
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
constexpr int kColumns = 5;
constexpr float kCell = 144;
constexpr float kRow = 132;
constexpr float kZoom = 3;
constexpr float kSmall = 0.45f;  // world units: smaller pictures are also shown enlarged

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
    const Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    if (!doc.is_object() || !doc.contains("templates")) {
        Debug::LogError("contact sheet: {} cannot be read", path);
        return std::nullopt;
    }
    for (const Json& t : doc["templates"]) {
        if (t.value("name", "") != name) continue;
        const Json* r = FindSprite(t);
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

std::optional<Look> EntryLook(const Entry& e) {
    if (e.file) return TemplateLook(e.file, e.name);
    SpriteOptions options;
    options.worldSize.y = e.worldHeight;
    return Look{Sprite::Load(std::string("content/art/") + e.art + ".svg", options)};
}

void Picture(Scene& scene, GameObject& cell, const Look& look, Vector2 size, Vector2 pos) {
    Image& image = ui::Node(scene, "Picture", cell, {0.5f, 0.5f}, size, pos).AddComponent<Image>(look.sprite);
    image.color = look.color;
    image.raycastTarget = false;
}

// A titled block of cells from the top edge `top` (canvas units, down from the top); returns the next free top.
template <std::size_t N>
float Section(Scene& scene, GameObject& root, std::string_view title, const std::array<Entry, N>& entries, float top) {
    ui::Label(scene, std::string(title), root, title, {0.5f, 1}, {700, 40}, {0, -top - 20},
              {.size = 30, .color = Color::white(), .display = true, .shadow = true});
    top += 44;
    for (std::size_t i = 0; i < N; ++i) {
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCell;
        const float y = -top - static_cast<float>(i / kColumns) * kRow - kRow / 2;
        GameObject& cell = ui::Node(scene, entries[i].label, root, {0.5f, 1}, {kCell, kRow}, {x, y});
        const std::optional<Look> look = EntryLook(entries[i]);
        if (look && look->sprite && look->sprite->valid()) {
            const Vector2 size = look->sprite->size() * kCanvasPerWorld;
            const bool small = look->sprite->size().y < kSmall;
            if (small) {
                Picture(scene, cell, *look, size, {-42, 8});
                Picture(scene, cell, *look, size * kZoom, {22, 8});
            } else {
                Picture(scene, cell, *look, size, {0, 8});
            }
        }
        ui::Label(scene, "Label", cell, entries[i].label, {0.5f, 0}, {kCell, 28}, {0, 14},
                  {.size = 20, .color = ui::kBody});
    }
    return top + static_cast<float>((N + kColumns - 1) / kColumns) * kRow + 12;
}
}  // namespace

void BuildContactSheet(Scene& scene) {
    GameObject& root = scene.CreateObject("ContactSheet");
    root.AddComponent<Canvas>().sortingOrder = 100;
    Image& sky = ui::Fill(scene, "Starfield", root).AddComponent<Image>(ui::Art("background_starfield"));
    sky.raycastTarget = false;
    float top = 8;
    top = Section(scene, root, "Hazards", kHazards, top);
    top = Section(scene, root, "Pickups", kPickups, top);
    Section(scene, root, "The ship's shots", kShipShots, top);
    scene.Awaken(root);
}
