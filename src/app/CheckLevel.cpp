/*
 * Reads level files one after another, checks them and prints those that pass as JSON.
 * RunCheckLevel first loads what the checks compare against, the named paths and the space
 * chicken's health, and does without either when it cannot be read. Each file then goes through a
 * size-limited read, LevelFile::Parse, CheckRules and CheckIgnored, and the findings are taken
 * from the level's error and warning lists. Problems go to the error stream, while the small
 * builder functions turn a passing level into one JSON document.
 */
#include "app/CheckLevel.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "level/InfoMap.hpp"
#include "level/LevelFile.hpp"
#include "level/PathRegistry.hpp"
#include "platform/io/Resources.hpp"
#include "scene/PlayLevel.hpp"

namespace {
using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.8, not 0.800000011920929.
double Decimal(float f) {
    // The float goes through text: 0.8f is written as "0.8", which is then read as the double 0.8.
    // Widening it directly would carry the float's rounding error into the output.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return f;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

Json Point(const Vector3& p) { return Json{{"x", Decimal(p.x)}, {"y", Decimal(p.y)}, {"z", Decimal(p.z)}}; }

Json Enemy(const InfoEnemy& e) {
    // A brace list whose items are all pairs that start with a string becomes a JSON object, so
    // each entry must stay a key with its value.
    return Json{{"Type", e.Type},  {"Health", e.Health},        {"dx", e.dx},
                {"dy", e.dy},      {"Delay", Decimal(e.Delay)}, {"Speed", Decimal(e.Speed)},
                {"Arrow", e.Arrow}};
}

Json Wave(const InfoMap& m) {
    // Json::array() makes a wave without safe points print []; a default Json is null and would
    // print null.
    Json safe = Json::array();
    for (const Vector3& p : m.posSafe) safe.push_back(Point(p));
    Json unsafe = Json::array();
    for (const Vector3& p : m.posUnSafe) unsafe.push_back(Point(p));
    Json grid = Json::array();
    for (const auto& row : m.Grid) {
        Json r = Json::array();
        for (const InfoEnemy& e : row) r.push_back(Enemy(e));
        grid.push_back(std::move(r));
    }
    // ordered_json keeps insertion order, so the order of these lines is the order of the keys in
    // the printed document.
    Json w;
    w["Width"] = m.Width;
    w["idThienThach"] = m.idThienThach;
    w["TextWave"] = m.TextWave;
    w["posSafe"] = std::move(safe);
    w["posUnSafe"] = std::move(unsafe);
    w["TypeSort"] = m.TypeSort;
    w["Distance"] = Decimal(m.Distance);
    w["Bonus"] = m.Bonus;
    w["Time"] = Decimal(m.Time);
    w["Speed"] = Decimal(m.Speed);
    w["namePath"] = m.namePath;
    w["posStart"] = Json{{"x", Decimal(m.posStart.x)}, {"y", Decimal(m.posStart.y)}};
    w["rotation"] = m.rotation;
    w["Count"] = m.Count;
    w["Loop"] = m.Loop;
    w["IsBonus"] = m.IsBonus;
    w["Grid"] = std::move(grid);
    return w;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

// Reads a level file, at most one byte past the limit (so /dev/zero ends); the reason when it cannot.
bool ReadLevelFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    // Tested first because on some platforms a folder opens as a stream and only the read fails.
    if (std::filesystem::is_directory(path, ec)) {
        why = "this is a folder, not a level file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "the file cannot be read";
        return false;
    }
    // The extra byte tells a file over the limit from one exactly at it: the text then holds
    // kMaxFileBytes + 1 bytes.
    text.assign(LevelFile::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is normal here, so only badbit
    // counts as a failure.
    if (in.bad()) {
        why = "the file cannot be read";
        return false;
    }
    // Cuts off the zero bytes that the read did not fill; an empty file gives an empty text and
    // still succeeds.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}
// The health a space chicken of a grid wave flies with: its template's
// "Health"; nothing when the template cannot be read or does not give it.
std::optional<std::int32_t> SpaceChickenHealth(const std::string& file) {
    std::string text;
    if (file.empty() || !ReadFile(file, text)) return std::nullopt;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the next test.
    const Json doc = Json::parse(text, nullptr, false);
    // The order of the tests matters: operator[] on a const Json needs the key to exist, and the
    // index below must be less than the array's size.
    if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array() ||
        doc["templates"].size() <= static_cast<std::size_t>(LevelKind::SpaceChicken)) {
        return std::nullopt;
    }
    const Json& tpl = doc["templates"][static_cast<std::size_t>(LevelKind::SpaceChicken)];
    if (!tpl.is_object() || !tpl.contains("components") || !tpl["components"].is_array()) return std::nullopt;
    for (const Json& c : tpl["components"]) {
        if (!c.is_object() || c.value("type", "") != "DVChickenSpace") continue;
        // The first DVChickenSpace component decides: if it has no numeric Health, the search ends
        // with nothing. A fraction is cut toward zero, so 2.9 gives 2.
        if (!c.contains("Health") || !c["Health"].is_number()) return std::nullopt;
        return static_cast<std::int32_t>(c["Health"].get<double>());
    }
    return std::nullopt;
}
}  // namespace

int RunCheckLevel(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    PathRegistry registry;
    bool havePaths = false;
    const std::string pathsFile = Resources::Resolve(PathRegistry::kResourcePath);
    std::string pathsText;
    if (!pathsFile.empty() && ReadFile(pathsFile, pathsText)) {
        // Problems in the paths file are printed but leave the status alone, and names are still
        // checked against what the registry holds.
        for (const std::string& p : registry.Load(pathsText, pathsFile)) err << p << '\n';
        havePaths = true;
    } else {
        err << "note: " << PathRegistry::kResourcePath << " not found under " << Resources::dataDirectory()
            << "; path names are not checked\n";
    }

    const std::optional<std::int32_t> spaceHealth = SpaceChickenHealth(Resources::Resolve(kChickenTemplatesPath));
    if (!spaceHealth) {
        err << "note: the space chicken of " << kChickenTemplatesPath << " cannot be read under "
            << Resources::dataDirectory() << "; space chickens' health is not checked\n";
    }

    int status = 0;
    for (const std::string& file : files) {
        std::string text;
        std::string why;
        if (!ReadLevelFile(file, text, why)) {
            err << file << ":0: " << why << '\n';
            status = 1;
            continue;
        }
        LevelFile level = LevelFile::Parse(text);
        if (havePaths) {
            level.CheckRules([&registry](std::string_view name) { return registry.Find(name) != nullptr; });
        } else {
            level.CheckRules();
        }
        level.CheckIgnored(spaceHealth);
        // Errors and warnings together, in line order.
        std::vector<std::pair<LevelProblem, bool>> all;
        for (const LevelProblem& p : level.errors) all.push_back({p, false});
        for (const LevelProblem& p : level.warnings) all.push_back({p, true});
        // A stable sort keeps errors ahead of warnings on the same line: an error on 7 and
        // warnings on 3 and 7 come out as warning 3, error 7, warning 7.
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
        for (const auto& [p, warning] : all) {
            err << file << ':' << p.line << ": " << (warning ? "warning: " : "") << p.message << '\n';
        }
        // A file with errors prints no document, and the loop goes on with the next one; once set
        // to 1, the status stays 1.
        if (!level.ok()) {
            status = 1;
            continue;
        }
        Json doc;
        doc["idBoss"] = level.idBoss;
        doc["countWave"] = static_cast<int>(level.waves.size());
        Json waves = Json::array();
        for (const InfoMap& m : level.waves) waves.push_back(Wave(m));
        doc["waves"] = std::move(waves);
        // A "tile=" text need not be UTF-8: it is printed with replacement characters.
        out << doc.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    }
    return status;
}
