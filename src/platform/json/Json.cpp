/*
 * Converts reflected records to JSON text and back with two visitors that walk the same fields.
 * Both keep a stack whose top is the node being filled or read: nested records and lists push a
 * node, visit their contents and pop it. The writer builds a whole tree before it is printed, and
 * the reader works on a tree that is fully parsed before a field is touched. The reader also
 * tracks the path and list index, so that an error can name the exact member.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/math/NumberText.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// A float32 as the double nearest to its shortest text, so the JSON writer prints that text
// and any reader gets the same float back.
Json float_value(float v) {
    // JSON has no token for NaN or infinity, so null stands in for them.
    if (!std::isfinite(v)) return nullptr;
    // Widening 0.1f directly would print as 0.10000000149011612. Going through its text "0.1"
    // gives the double 0.1, which prints as 0.1.
    std::string s = shortest_text(v);
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

Json double_value(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

// Writes each field into the node on top of its stack: a member of an object, or the next
// element of an array.
class Writer final : public Visitor {
public:
    // The stack keeps bare pointers, so the root must outlive the writer.
    explicit Writer(Json& root) { stack_.push_back(&root); }

    void value(std::string_view n, bool& v) override { put(n, v); }
    void value(std::string_view n, std::int32_t& v) override { put(n, v); }
    void value(std::string_view n, std::int64_t& v) override { put(n, v); }
    void value(std::string_view n, float& v) override { put(n, float_value(v)); }
    void value(std::string_view n, double& v) override { put(n, double_value(v)); }
    void value(std::string_view n, std::string& v) override { put(n, v); }
    void value(std::string_view n, Vec2& v) override {
        // The braces make an object, not an array, because each inner pair starts with a string.
        // The ordered JSON type keeps x ahead of y in the text.
        put(n, Json{{"x", float_value(v.x)}, {"y", float_value(v.y)}});
    }
    void value(std::string_view n, Vec3& v) override {
        put(n, Json{{"x", float_value(v.x)}, {"y", float_value(v.y)}, {"z", float_value(v.z)}});
    }
    void value(std::string_view n, Quat& v) override {
        put(n, Json{{"x", float_value(v.x)},
                    {"y", float_value(v.y)},
                    {"z", float_value(v.z)},
                    {"w", float_value(v.w)}});
    }
    void value(std::string_view n, Color& v) override {
        put(n, Json{{"r", float_value(v.r)},
                    {"g", float_value(v.g)},
                    {"b", float_value(v.b)},
                    {"a", float_value(v.a)}});
    }
    void reference(std::string_view, HandleBase&, const RefType&) override {}
    void asset(std::string_view n, AssetRef& a) override { put(n, a.path); }
    void record(std::string_view n, const RecordAccess& r) override {
        Json& node = put(n, Json::object());
        // The pointer stays valid during the visit: until it is popped, additions go into this
        // node or below it, so the container that holds it does not grow.
        stack_.push_back(&node);
        r.visit_fields(*this);
        stack_.pop_back();
    }
    void list(std::string_view n, ListAccess& l) override {
        Json& node = put(n, Json::array());
        stack_.push_back(&node);
        for (std::size_t i = 0; i < l.size(); ++i) l.visit_element(*this, i);
        stack_.pop_back();
    }

private:
    // Stores v where the top node expects it and returns the stored node, not the argument, so
    // that record() and list() can push it and fill it in place. Inside an array the name is
    // dropped; in an object a repeated name overwrites the earlier member.
    Json& put(std::string_view name, Json v) {
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return top.back();
        }
        Json& slot = top[std::string(name)];
        slot = std::move(v);
        return slot;
    }
    std::vector<Json*> stack_;
};

// Reads each field from the node on top of its stack: the member of that name of an object,
// or, inside an array, the element itself. Absent members leave their fields alone.
class Reader final : public Visitor {
public:
    Reader(const Json& root, std::string_view file) : file_(file) {
        // The root has an empty path, which lets path_of() name top-level members without a
        // leading dot.
        stack_.push_back({&root, false, "", 0});
    }

    void value(std::string_view n, bool& v) override {
        if (const Json* j = find(n)) {
            if (!j->is_boolean()) fail(n, "must be true or false");
            v = j->get<bool>();
        }
    }
    void value(std::string_view n, std::int32_t& v) override {
        // whole() has already checked the range, so the narrowing cast loses nothing.
        if (const Json* j = find(n))
            v = static_cast<std::int32_t>(whole(n, *j, INT32_MIN, INT32_MAX, "a 32-bit integer"));
    }
    void value(std::string_view n, std::int64_t& v) override {
        if (const Json* j = find(n)) v = whole(n, *j, INT64_MIN, INT64_MAX, "a 64-bit integer");
    }
    void value(std::string_view n, float& v) override {
        if (const Json* j = find(n)) v = real32(n, *j);
    }
    void value(std::string_view n, double& v) override {
        if (const Json* j = find(n)) {
            // Mirrors the writer, which stores non-finite reals as null.
            if (j->is_null())
                v = std::numeric_limits<double>::quiet_NaN();
            else if (j->is_number())
                v = j->get<double>();
            else
                fail(n, "must be a number");
        }
    }
    void value(std::string_view n, std::string& v) override {
        if (const Json* j = find(n)) {
            if (!j->is_string()) fail(n, "must be a string");
            v = j->get<std::string>();
        }
    }
    void value(std::string_view n, Vec2& v) override { components(n, {{"x", &v.x}, {"y", &v.y}}); }
    void value(std::string_view n, Vec3& v) override {
        components(n, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
    }
    void value(std::string_view n, Quat& v) override {
        components(n, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
    }
    void value(std::string_view n, Color& v) override {
        components(n, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}});
    }
    void reference(std::string_view, HandleBase&, const RefType&) override {}
    void asset(std::string_view n, AssetRef& a) override {
        if (const Json* j = find(n)) {
            if (!j->is_string()) fail(n, "must be a content path string");
            a.path = j->get<std::string>();
        }
    }
    void record(std::string_view n, const RecordAccess& r) override {
        const Json* j = find(n);
        if (!j) return;
        // Only an absent member is skipped; one that is present but null is not an object and
        // fails here.
        if (!j->is_object()) fail(n, "must be an object");
        enter(n, j, false);
        r.visit_fields(*this);
        leave();
    }
    void list(std::string_view n, ListAccess& l) override {
        const Json* j = find(n);
        if (!j) return;
        if (!j->is_array()) fail(n, "must be an array");
        std::size_t count = j->size();
        l.resize(0); // every element starts from its defaults
        l.resize(count);
        // Compared after the resize, since a list of fixed length does not take the new count. It
        // must also come before enter(), so that the error names the list itself and not one of
        // its elements.
        if (l.size() != count)
            fail(n, "must be an array of " + std::to_string(l.size()) + " elements");
        enter(n, j, true);
        for (std::size_t i = 0; i < count; ++i) {
            // find() and path_of() take the current element from index_, so it must be set before
            // each visit.
            index_ = i;
            l.visit_element(*this, i);
        }
        leave();
    }

private:
    // One open object or list. The path is the full path of the node, and saved_index is the
    // index_ of the enclosing level, put back on leaving.
    struct Frame {
        const Json* node;
        bool is_list;
        std::string path;
        std::size_t saved_index = 0;
    };

    // The node for field `name`, or null when the member is absent.
    const Json* find(std::string_view name) {
        const Frame& top = stack_.back();
        // List elements have no names, so the name is ignored here. The index is in range because
        // list() stops at the node's own size.
        if (top.is_list) return &(*top.node)[index_];
        auto it = top.node->find(std::string(name));
        return it == top.node->end() ? nullptr : &*it;
    }

    // Builds the name used in errors from the enclosing path: "runs" at index 2 gives "runs[2]",
    // and the field "health" inside that element gives "runs[2].health".
    std::string path_of(std::string_view name) const {
        const Frame& top = stack_.back();
        if (top.is_list) return top.path + "[" + std::to_string(index_) + "]";
        return top.path.empty() ? std::string(name) : top.path + "." + std::string(name);
    }

    void enter(std::string_view name, const Json* node, bool is_list) {
        // path_of() runs before the push, so it still sees the enclosing frame. index_ is saved
        // because a nested list counts with the same variable.
        stack_.push_back({node, is_list, path_of(name), index_});
    }
    void leave() {
        index_ = stack_.back().saved_index;
        stack_.pop_back();
    }

    // Needs the frame of the failing member still on the stack, since the path is built from it.
    // Callers rely on it not returning and use the value straight after their check.
    [[noreturn]] void fail(std::string_view name, const std::string& why) {
        std::string member = path_of(name);
        throw JsonError(JsonErrorKind::WrongType, file_, member,
                        "member \"" + member + "\" " + why);
    }

    // Accepts a whole number in lo..hi from any of the library's three number kinds: signed,
    // unsigned and floating. Both callers pass a negative lo and a hi equal to -lo - 1, which the
    // bounds below depend on.
    std::int64_t whole(std::string_view n, const Json& j, std::int64_t lo, std::int64_t hi,
                       const char* type) {
        // The library counts unsigned numbers as integers too, so they are excluded here. Parsed
        // text such as 3 is held as unsigned and takes the next branch; -3 takes this one.
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            auto v = j.get<std::int64_t>();
            if (v >= lo && v <= hi) return v;
        } else if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            // Compared as unsigned, because a value above INT64_MAX would turn negative if it were
            // cast first. The lower bound needs no test, as lo is negative.
            if (v <= static_cast<std::uint64_t>(hi)) return static_cast<std::int64_t>(v);
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            // As a double, INT64_MAX rounds up to 2^63, so testing against hi alone would let 2^63
            // through to a cast that overflows. The strict test against -lo shuts it out, while
            // 2147483647.0 still passes for 32 bits.
            if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) &&
                d < -static_cast<double>(lo) && d <= static_cast<double>(hi))
                return static_cast<std::int64_t>(d);
        } else {
            fail(n, std::string("must be ") + type);
        }
        // Reached by every refused number, one with a fraction such as 3.5 as well as one out of
        // range.
        fail(n, std::string("must be ") + type + " (the number does not fit)");
    }

    float real32(std::string_view n, const Json& j) {
        if (j.is_null()) return std::numeric_limits<float>::quiet_NaN();
        if (!j.is_number()) fail(n, "must be a number");
        double d = j.get<double>();
        // Below 2^128 - 2^103 a double rounds to a finite float32 (at most FLT_MAX).
        if (!(std::fabs(d) < 0x1.ffffffp127))
            fail(n, "must be a number (outside the 32-bit real range)");
        return static_cast<float>(d);
    }

    struct Component {
        const char* name;
        float* field;
    };
    // Reads the members of a vector, rotation or colour straight into its floats. Absent ones keep
    // their value: {"x": 2} applied to (1, 5) gives (2, 5). Entering the node first makes an error
    // name the component, such as "center.x".
    void components(std::string_view n, std::initializer_list<Component> parts) {
        const Json* j = find(n);
        if (!j) return;
        if (!j->is_object()) fail(n, "must be an object");
        enter(n, j, false);
        for (const Component& c : parts) {
            auto it = j->find(c.name);
            if (it != j->end()) *c.field = real32(c.name, *it);
        }
        leave();
    }

    std::string file_;
    std::vector<Frame> stack_;
    std::size_t index_ = 0;
};

} // namespace

// The base class is initialised first, so file_name is still intact when the message is built and
// is moved from only afterwards.
JsonError::JsonError(JsonErrorKind kind, std::string file_name, std::string member,
                     const std::string& why)
    : std::runtime_error(file_name + ": " + why), kind_(kind), file_name_(std::move(file_name)),
      member_(std::move(member)) {}

std::string fields_to_json(const RecordAccess& record, bool pretty) {
    Json root = Json::object();
    Writer w(root);
    record.visit_fields(w);
    // An indent of -1 puts everything on one line. The replace handler matters because the
    // library's default is to throw on bytes that are not valid UTF-8.
    return root.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void apply_json_fields(std::string_view text, const RecordAccess& record,
                       std::string_view file_name) {
    Json root;
    try {
        // Parsing finishes before the record is visited, so unreadable text changes no field.
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw JsonError(JsonErrorKind::Malformed, std::string(file_name), "",
                        std::string("not valid JSON (") + e.what() + ")");
    } catch (const Json::exception& e) {
        // The library refuses a number beyond the double range (1e400) with an out-of-range
        // error rather than a parse error: the text is just as unreadable.
        throw JsonError(JsonErrorKind::Malformed, std::string(file_name), "",
                        std::string("not readable JSON (") + e.what() + ")");
    }
    if (!root.is_object())
        throw JsonError(JsonErrorKind::Malformed, std::string(file_name), "",
                        "the text is not a JSON object");
    // The reader points into root, which must stay alive and unchanged during the visit.
    Reader r(root, file_name);
    record.visit_fields(r);
}

} // namespace platform
