/*
 * Renders an object tree as indented text by a depth-first walk. For an object, dump writes a
 * header line, then its live components, then its children one level deeper, all into one stream
 * owned by dump_tree. Field lines come from Component::reflect, which calls back into a
 * DumpVisitor made fresh for that component. The visitor carries two pieces of state between
 * callbacks: the current depth, and the index of the list element about to be printed, which line
 * uses up when a field arrives without a name.
 */
#include "platform/core/Dump.h"

#include <cstdio>
#include <sstream>

#include "platform/core/Object.h"

namespace platform {
namespace {

std::string num(double v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so 0.1f shows as
    // 0.100000001 while 1 stays "1". The longest result is well under 32 characters.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

/// "name(a, b, ...)" for a list of numbers.
std::string tuple(const char* name, std::initializer_list<double> parts) {
    std::string s(name);
    s += '(';
    bool first = true;
    for (double p : parts) {
        if (!first) s += ", ";
        s += num(p);
        first = false;
    }
    s += ')';
    return s;
}

/// "[i]" for a list index.
std::string index_text(std::size_t i) {
    std::string s(1, '[');
    s += std::to_string(i);
    s += ']';
    return s;
}

/// Writes one line per field, nesting records and lists.
class DumpVisitor final : public Visitor {
public:
    DumpVisitor(std::ostringstream& out, int depth) : out_(out), depth_(depth) {}
    void value(std::string_view n, bool& v) override { line(n, v ? "true" : "false"); }
    void value(std::string_view n, std::int32_t& v) override { line(n, std::to_string(v)); }
    void value(std::string_view n, std::int64_t& v) override { line(n, std::to_string(v)); }
    void value(std::string_view n, float& v) override { line(n, num(v)); }
    void value(std::string_view n, double& v) override { line(n, num(v)); }
    void value(std::string_view n, std::string& v) override { line(n, "\"" + v + "\""); }
    void value(std::string_view n, Vec2& v) override { line(n, tuple("", {v.x, v.y})); }
    void value(std::string_view n, Vec3& v) override { line(n, tuple("", {v.x, v.y, v.z})); }
    void value(std::string_view n, Quat& v) override {
        Vec3 e = v.euler_angles();
        line(n, tuple("euler", {e.x, e.y, e.z}));
    }
    void value(std::string_view n, Color& v) override {
        line(n, tuple("rgba", {v.r, v.g, v.b, v.a}));
    }
    void reference(std::string_view n, HandleBase& h, const RefType&) override {
        Live* l = h.live();
        if (!l) {
            // Generation 0 means the handle was never set, or was reset to null or to a dead
            // target. A handle whose target died later keeps its old generation, which is how
            // "gone" is told from "none".
            line(n, h.generation() == 0 ? "none" : "gone");
        } else if (auto* o = dynamic_cast<Object*>(l)) {
            line(n, "-> " + o->name());
        } else if (auto* c = dynamic_cast<Component*>(l)) {
            line(n, "-> " + c->object().name() + "." + c->type_name());
        } else {
            line(n, "-> ?");
        }
    }
    void asset(std::string_view n, AssetRef& a) override { line(n, "asset \"" + a.path + "\""); }
    void record(std::string_view n, const RecordAccess& r) override {
        // This line also uses up a pending list index, so a record inside a list opens as "[0] =
        // {" and its fields then print under their own names.
        line(n, "{");
        ++depth_;
        r.visit_fields(*this);
        --depth_;
        indent();
        out_ << "}\n";
    }
    void list(std::string_view n, ListAccess& l) override {
        // The header must be written before the loop sets index_: for a list inside a list it
        // still needs the outer element's index.
        line(n, index_text(l.size()));
        ++depth_;
        for (std::size_t i = 0; i < l.size(); ++i) {
            // Set again on every pass, because line clears the index once printed and a nested
            // list overwrites it.
            index_ = index_text(i);
            l.visit_element(*this, i);
        }
        // An element that printed no unnamed line would otherwise leave its index behind for a
        // later field.
        index_.clear();
        --depth_;
    }

private:
    void indent() { out_ << std::string(static_cast<std::size_t>(depth_) * 2, ' '); }
    void line(std::string_view n, const std::string& v) {
        indent();
        if (n.empty()) {
            out_ << index_;
            index_.clear();
        } else {
            out_ << n;
        }
        out_ << " = " << v << "\n";
    }
    std::ostringstream& out_;
    int depth_;
    std::string index_;
};

void dump(const Object& o, int depth, std::ostringstream& out) {
    std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out << pad << o.name() << " [tag=" << o.tag() << " layer=" << o.layer()
        << (o.active_self() ? " active" : " inactive") << (o.is_template() ? " template" : "")
        << (o.destroying() ? " destroyed" : "") << "]\n";
    for (auto& c : o.components()) {
        // A removed component stays in the object's list, already killed, until its memory is
        // freed.
        if (!c->alive()) continue;
        out << pad << "  " << c->type_name() << (c->enabled() ? " (enabled)" : " (disabled)")
            << "\n";
        // Fields sit one level below their component: at depth 0 the component is indented by two
        // spaces and its fields by four.
        DumpVisitor v(out, depth + 2);
        c->reflect(v);
    }
    for (Object* k : o.children()) dump(*k, depth + 1, out);
}

} // namespace

std::string dump_tree(const Object& root) {
    std::ostringstream out;
    dump(root, 0, out);
    return out.str();
}

} // namespace platform
