#include "platform/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

struct Named {
    const char* name;
    unsigned rgb;
};
constexpr Named kColours[] = {
    {"black", 0x000000},   {"blue", 0x0000ff},   {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"gray", 0x808080},    {"grey", 0x808080},   {"green", 0x008000},  {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080}, {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},  {"yellow", 0xffff00},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool hex_digits(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

float channel(std::string_view two) {
    return static_cast<float>(std::strtol(std::string(two).c_str(), nullptr, 16)) / 255.0f;
}

// Reads a size value against the current size; false when malformed.
bool parse_size(std::string_view v, float current, float& out) {
    if (v.empty()) return false;
    bool percent = v.back() == '%';
    if (percent) v.remove_suffix(1);
    bool relative = !percent && (v.front() == '+' || v.front() == '-');
    std::string s(v);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    double r = percent ? current * d / 100.0 : relative ? current + d : d;
    if (!(std::fabs(r) <= std::numeric_limits<float>::max())) return false; // no size can hold it
    out = r < 0 ? 0.0f : static_cast<float>(r);
    return true;
}

struct Style {
    Color color;
    float size;
    char kind; // 'c' colour, 's' size, 0 the base
};

class Parser {
public:
    Parser(Color c, float s) { stack_.push_back({c, s, 0}); }

    // One pass: a tag runs from a '<' to the next '>' with no other '<' between (no tag value
    // holds one), so every character is looked at a bounded number of times. The next '<' and
    // '>' are remembered rather than searched again from each '<'.
    std::vector<TextRun> run(std::string_view text, std::size_t* steps) {
        constexpr std::size_t none = std::string_view::npos;
        std::size_t i = 0, looked = 0;
        // A search from `from` to `found` (or to the end) looks at that many characters.
        auto searched = [&](std::size_t found, std::size_t from) {
            looked += (found == none ? text.size() : found + 1) - from;
            return found;
        };
        // The first `c` at or after `from`, searched again only once the remembered one is
        // passed, so each search starts past where the last one ended.
        auto next = [&](char c, std::size_t from, std::size_t& remembered) {
            if (remembered != none && remembered < from)
                remembered = searched(text.find(c, from), from);
            return remembered;
        };
        std::size_t next_open = searched(text.find('<'), 0);
        std::size_t next_close = searched(text.find('>'), 0);
        while (i < text.size()) {
            ++looked;
            if (text[i] == '<') {
                std::size_t close = next('>', i, next_close);
                std::size_t open = next('<', i + 1, next_open);
                if (close != none && (open == none || close < open)) {
                    looked += close - i;
                    if (apply(text.substr(i + 1, close - i - 1))) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            emit(text.substr(i, 1));
            ++i;
        }
        if (steps) *steps = looked;
        return runs_;
    }

private:
    bool apply(std::string_view tag) {
        std::size_t eq = tag.find('=');
        std::string name = lower(tag.substr(0, eq));
        if (eq == std::string_view::npos)
            return (name == "/color" || name == "/size") && pop(name[1]);
        std::string_view value = tag.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        Style next = stack_.back();
        if (name == "color") {
            if (!parse_color_value(value, next.color)) return false;
            next.kind = 'c';
        } else if (name == "size") {
            if (!parse_size(value, stack_.back().size, next.size)) return false;
            next.kind = 's';
        } else {
            return false;
        }
        stack_.push_back(next);
        return true;
    }

    // Only the innermost open tag can close: a closing tag of another kind, open further out
    // or not at all, is badly nested and shown as text.
    bool pop(char kind) {
        if (stack_.size() < 2 || stack_.back().kind != kind) return false;
        stack_.pop_back();
        return true;
    }

    void emit(std::string_view s) {
        const Style& st = stack_.back();
        if (!runs_.empty() && runs_.back().color == st.color && runs_.back().size == st.size) {
            runs_.back().text.append(s);
            return;
        }
        runs_.push_back({std::string(s), st.color, st.size});
    }

    std::vector<Style> stack_;
    std::vector<TextRun> runs_;
};

} // namespace

bool parse_color_value(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view h = value.substr(1);
        if ((h.size() != 6 && h.size() != 8) || !hex_digits(h)) return false;
        out = {channel(h.substr(0, 2)), channel(h.substr(2, 2)), channel(h.substr(4, 2)),
               h.size() == 8 ? channel(h.substr(6, 2)) : 1.0f};
        return true;
    }
    std::string name = lower(value);
    for (const Named& n : kColours) {
        if (name != n.name) continue;
        out = {((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
               (n.rgb & 0xff) / 255.0f, 1.0f};
        return true;
    }
    return false;
}

std::vector<TextRun> parse_rich_text(std::string_view text, Color base_color, float base_size,
                                     std::size_t* steps) {
    return Parser(base_color, base_size).run(text, steps);
}

std::string rich_text_plain(std::string_view text) {
    std::string out;
    for (const TextRun& r : parse_rich_text(text, Color::white(), 1)) out += r.text;
    return out;
}

} // namespace platform
