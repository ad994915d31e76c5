#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.hpp"

// Rich text as Text shows it: <color=#RRGGBBAA>...</color> (or #RRGGBB, opaque)
// colours a span; spans nest, an inner tag winning inside the outer. A tag that
// does not parse, a closing tag with nothing open and an opening tag that is
// never closed are shown as plain text.
struct RichText {
    // A span of `plain` (byte offsets) in one colour; untagged spans use the text's own colour.
    struct Run {
        std::size_t begin = 0, end = 0;
        bool tagged = false;
        Color color;
    };
    // The text without its tags.
    std::string plain;
    // Consecutive spans covering `plain`, in order.
    std::vector<Run> runs;

    // Parses `source` into `out` (which is cleared first).
    static void Parse(std::string_view source, RichText& out);
    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); false if it is neither.
    static bool ParseColor(std::string_view text, Color& out);
};
