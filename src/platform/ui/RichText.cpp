/*
 * Turns marked-up text into plain text plus colour runs in three passes over one tag list. Parse
 * first collects everything that reads as a tag, then pairs closers with openers through a stack,
 * and last copies the text between paired tags while a second stack holds the colour in force.
 * Unpaired tags stay in the list but are skipped when copying, so their bytes end up in the plain
 * text.
 */
#include "platform/ui/RichText.hpp"

#include <cctype>
#include <cstdint>

namespace {
// Only `s` is lowered, so `prefix` must already be lower case. `at` must not exceed s.size(),
// because the subtraction is unsigned and would wrap.
bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Tag {
    std::size_t begin = 0, end = 0;  // bytes of the tag in the source
    bool open = false;
    Color color;
    bool valid = false;  // paired with its partner
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
}  // namespace

bool RichText::ParseColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // The six-digit form gets an opaque alpha byte: "#FF8000" reads as 0xFF8000 and becomes
    // 0xFF8000FF. `out` is written only on success.
    if (text.size() == 7) value = value << 8 | 0xFF;
    out = Color::FromRGBA(value);
    return true;
}

void RichText::Parse(std::string_view source, RichText& out) {
    out.plain.clear();
    out.runs.clear();

    // The tags that parse, in order.
    std::vector<Tag> tags;
    for (std::size_t i = source.find('<'); i != std::string_view::npos; i = source.find('<', i + 1)) {
        if (StartsWithNoCase(source, i, kClose)) {
            tags.push_back(Tag{i, i + kClose.size(), false, {}, false});
        } else if (StartsWithNoCase(source, i, kOpen)) {
            const std::size_t close = source.find('>', i);
            if (close == std::string_view::npos) continue;
            std::string_view value = source.substr(i + kOpen.size(), close - i - kOpen.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            Color c;
            if (ParseColor(value, c)) tags.push_back(Tag{i, close + 1, true, c, false});
        }
    }
    // Pair closing tags with the latest open one; the rest stay text.
    std::vector<std::size_t> stack;
    // In "<color=#FF0000>a<color=#00FF00>b</color>" the closer pairs with the second opener. The
    // first stays on the stack and invalid, so it is shown as text and only "b" is coloured.
    for (std::size_t t = 0; t < tags.size(); ++t) {
        if (tags[t].open) {
            stack.push_back(t);
        } else if (!stack.empty()) {
            tags[stack.back()].valid = true;
            tags[t].valid = true;
            stack.pop_back();
        }
    }

    std::vector<Color> colors;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const bool tagged = !colors.empty();
        const Color c = tagged ? colors.back() : Color::white();
        // A new run starts only when the look changes, so neighbouring pieces of one colour share
        // a run even across a tag. The white of untagged pieces is a filler and is not compared.
        if (out.runs.empty() || out.runs.back().tagged != tagged || (tagged && !(out.runs.back().color == c))) {
            out.runs.push_back(Run{out.plain.size(), out.plain.size(), tagged, c});
        }
        out.plain.append(piece);
        out.runs.back().end = out.plain.size();
    };
    std::size_t at = 0;
    for (const Tag& tag : tags) {
        // `at` stays put here, so the skipped tag's bytes go out with the next piece.
        if (!tag.valid) continue;
        append(source.substr(at, tag.begin - at));
        if (tag.open) {
            colors.push_back(tag.color);
        } else {
            // A valid closer comes after its own valid opener, so `colors` has an entry to pop.
            colors.pop_back();
        }
        at = tag.end;
    }
    append(source.substr(at));
}
