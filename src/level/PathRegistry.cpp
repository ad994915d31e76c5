/*
 * Holds the named flight paths and fills them from a JSON text or from single calls. LoadResource
 * fetches the text and passes it to Load, which empties the registry, checks each entry and hands
 * the good ones to Add; Add samples the curve and stores the path. Two members must stay in step:
 * the list keeps the paths in order, and the index maps each name to a position in that list.
 * Pointers from Find point into the list, so a later Add, Load or Clear can leave them dangling.
 */
#include "level/PathRegistry.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/tween/CatmullRom.hpp"

namespace {
// Plain comparisons need no cast and no locale, so the bytes of a non-ASCII name never count as
// white space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// [x, y] or [x, y, z] of finite numbers.
bool ReadPoint(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    // The zeros supply z when only two numbers are given: [-4.6, 5.8] becomes (-4.6, 5.8, 0).
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // Checked as a double, before narrowing; a magnitude above 1e6 is refused along with
        // infinities and NaN.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
        v[i] = static_cast<float>(d);
    }
    out = {v[0], v[1], v[2]};
    return true;
}
}  // namespace

PathRegistry& PathRegistry::Instance() {
    static PathRegistry registry;
    return registry;
}

void PathRegistry::Clear() {
    paths_.clear();
    index_.clear();
}

bool PathRegistry::Add(std::string name, std::vector<Vector3> controlPoints) {
    if (controlPoints.size() < 2 || index_.count(name) != 0) return false;
    NamedPath path;
    path.name = std::move(name);
    // Sampling reads the control points, so it must come before they are moved into the path.
    path.sampledPoints = CatmullRom::Sample(controlPoints, kSamplesPerSegment);
    path.controlPoints = std::move(controlPoints);
    // The size before the push is the position the new path will take. The key is path.name
    // because `name` has already been moved from.
    index_.emplace(path.name, paths_.size());
    paths_.push_back(std::move(path));
    return true;
}

const NamedPath* PathRegistry::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &paths_[it->second];
}

std::vector<std::string> PathRegistry::Load(std::string_view json, std::string_view source) {
    Clear();
    std::vector<std::string> problems;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        problems.push_back(fmt::format("{}: not valid JSON: {}", source, e.what()));
        return problems;
    }
    // The order matters: "paths" is looked up only once the document is known to be an object that
    // has it.
    if (!doc.is_object() || !doc.contains("paths") || !doc["paths"].is_array()) {
        problems.push_back(fmt::format("{}: expected an object with a \"paths\" array", source));
        return problems;
    }
    for (const auto& [key, value] : doc.items()) {
        // An unknown member here is reported, but the paths are still read.
        if (key != "paths") problems.push_back(fmt::format("{}: unknown member \"{}\"", source, key));
    }
    const nlohmann::json& list = doc["paths"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& p = list[i];
        std::string label = fmt::format("path {}", i + 1);
        if (p.is_object() && p.contains("name") && p["name"].is_string()) {
            label += fmt::format(" \"{}\"", p["name"].get<std::string>());
        }
        const auto fail = [&](std::string_view what) {
            problems.push_back(fmt::format("{}: {}: {}", source, label, what));
        };
        if (!p.is_object()) {
            fail("expected an object with \"name\" and \"points\"");
            continue;
        }
        // Faults only clear this flag, so one pass reports everything wrong with the entry.
        bool good = true;
        for (const auto& [key, value] : p.items()) {
            if (key != "name" && key != "points" && key != "note") {
                fail(fmt::format("unknown member \"{}\"", key));
                good = false;
            }
        }
        if (p.contains("note") && !p["note"].is_string()) {
            fail("\"note\" must be text");
            good = false;
        }
        std::string name;
        if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            fail("needs a \"name\" that is not empty");
            good = false;
        } else {
            name = p["name"].get<std::string>();
            if (IsSpace(name.front()) || IsSpace(name.back())) {
                fail("the name has white space at an end; level files could never name it");
                // Find sees only the paths kept so far, so a name used earlier by a rejected entry
                // is still free.
                good = false;
            } else if (const NamedPath* other = Find(name)) {
                fail(fmt::format("the name is already used by path {}", other - paths_.data() + 1));
                good = false;
            }
        }
        std::vector<Vector3> points;
        if (!p.contains("points") || !p["points"].is_array()) {
            fail("needs a \"points\" array");
            good = false;
        } else {
            const nlohmann::json& pts = p["points"];
            for (std::size_t k = 0; k < pts.size(); ++k) {
                Vector3 v;
                if (!ReadPoint(pts[k], v)) {
                    fail(fmt::format("point {} must be [x, y] or [x, y, z] of finite numbers", k + 1));
                    good = false;
                    continue;
                }
                points.push_back(v);
            }
            // Counts the points as written, not those that read: two points with one bad give only
            // the message about the bad one.
            if (pts.size() < 2) {
                fail("needs at least two points");
                good = false;
            }
        }
        // Add's result can be ignored, since a good entry has a free name and at least two points,
        // the two things Add tests.
        if (good) Add(std::move(name), std::move(points));
    }
    return problems;
}

bool PathRegistry::LoadResource(std::string_view resourcePath) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        // Drops the paths of an earlier load, so a failed read leaves an empty registry rather
        // than stale paths.
        Clear();
        Debug::LogError("{}: the named paths could not be read; path waves will have no paths", resourcePath);
        return false;
    }
    const std::vector<std::string> problems = Load(*text, resourcePath);
    for (const std::string& p : problems) Debug::LogError(p);
    return problems.empty();
}
