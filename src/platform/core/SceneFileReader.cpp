// Reading scene and template files (the format is described in docs/architecture/scene-format.md).
//
// A load reads and parses the whole file, then builds every object and component with no hook
// running, then sets every field through the reflection Visitor (so references to any object of
// the file resolve), and only then touches the running scene: the old non-kept objects are
// destroyed and the new scene's created and enabled hooks run, in file order. Any error before
// that point removes what was built and throws a SceneError; the running scene is left as it was.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/CoreErrors.h"
#include "platform/core/SceneError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/WorldImpl.h"
#include "platform/log/Log.h"

namespace platform {

using json = nlohmann::json;

namespace {

const char* kind_of(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a truth value";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a real number";
    case json::value_t::string:
        return "a text";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "a record";
    default:
        return "something else";
    }
}

/// Where an error happened: the file and the object's path of names.
struct Where {
    const std::string& file;
    std::string object;
};

[[noreturn]] void fail(const Where& w, const std::string& field, const std::string& message) {
    throw SceneError(w.file, w.object, field, message);
}

/// Reads a JSON number as a 32-bit real; false for anything else, and for numbers beyond the
/// 32-bit range, which would otherwise turn into infinities in sizes, poses and speeds.
bool real32_of(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite 32-bit real (at most FLT_MAX).
    if (!(std::fabs(d) < 0x1.ffffffp127)) return false;
    out = static_cast<float>(d);
    return true;
}

/// Reads `n` numbers from a JSON list.
bool numbers(const json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!real32_of(j[i], out[i])) return false;
    return true;
}

/// A rotation: three numbers are Euler degrees, four are quaternion x, y, z, w.
bool rotation_of(const json& j, Quat& q) {
    float v[4];
    if (numbers(j, 3, v)) {
        q = Quat::euler(v[0], v[1], v[2]);
        return true;
    }
    if (numbers(j, 4, v)) {
        q = Quat{v[0], v[1], v[2], v[3]};
        // Normalise only what is not unit already, so a written rotation reads back exactly.
        if (std::fabs(dot(q, q) - 1.0f) > 1e-6f) q = q.normalized();
        return true;
    }
    return false;
}

/// One component waiting for its fields.
struct Pending {
    Component* component;
    const json* fields;
    std::string object_path;
};

/// Sets a component's fields from a JSON record through the reflection visitor.
class FieldReader final : public Visitor {
public:
    FieldReader(const std::string& file, const std::unordered_map<std::string, Live*>& ids)
        : file_(file), ids_(ids) {}

    void read(Component& c, const json& fields, const std::string& object_path) {
        where_.object = object_path;
        path_ = c.type_name();
        if (!fields.is_object())
            fail(where_, path_,
                 "the fields must be a record, found " + std::string(kind_of(fields)));
        node_ = &fields;
        used_.assign(1, {});
        c.reflect(*this);
        check_unused(fields);
        if (auto problem = c.field_problem())
            fail(where_, path_ + "." + problem->field, problem->message);
    }

    void value(std::string_view n, bool& v) override {
        if (const json* j = take(n)) {
            if (!j->is_boolean()) wrong(n, "a truth value", *j);
            v = j->get<bool>();
        }
    }
    void value(std::string_view n, std::int32_t& v) override {
        if (const json* j = take(n)) {
            if (!j->is_number_integer()) wrong(n, "an integer", *j);
            auto x = j->get<std::int64_t>();
            if (x < INT32_MIN || x > INT32_MAX)
                fail(where_, field(n), "the integer is out of range");
            v = static_cast<std::int32_t>(x);
        }
    }
    void value(std::string_view n, std::int64_t& v) override {
        if (const json* j = take(n)) {
            if (!j->is_number_integer()) wrong(n, "an integer", *j);
            v = j->get<std::int64_t>();
        }
    }
    void value(std::string_view n, float& v) override {
        if (const json* j = take(n)) {
            if (!real32_of(*j, v)) wrong(n, "a number in the 32-bit real range", *j);
        }
    }
    void value(std::string_view n, double& v) override {
        if (const json* j = take(n)) {
            if (!j->is_number()) wrong(n, "a number", *j);
            v = j->get<double>();
        }
    }
    void value(std::string_view n, std::string& v) override {
        if (const json* j = take(n)) {
            if (!j->is_string()) wrong(n, "a text", *j);
            v = j->get<std::string>();
        }
    }
    void value(std::string_view n, Vec2& v) override {
        if (const json* j = take(n)) {
            float f[2];
            if (!numbers(*j, 2, f)) wrong(n, "a list of 2 numbers", *j);
            v = {f[0], f[1]};
        }
    }
    void value(std::string_view n, Vec3& v) override {
        if (const json* j = take(n)) {
            float f[3];
            if (!numbers(*j, 3, f)) wrong(n, "a list of 3 numbers", *j);
            v = {f[0], f[1], f[2]};
        }
    }
    void value(std::string_view n, Quat& v) override {
        if (const json* j = take(n))
            if (!rotation_of(*j, v)) wrong(n, "3 Euler angles or 4 quaternion numbers", *j);
    }
    void value(std::string_view n, Color& v) override {
        if (const json* j = take(n)) {
            float f[4] = {1, 1, 1, 1};
            if (!numbers(*j, 4, f) && !numbers(*j, 3, f))
                wrong(n, "a list of 3 or 4 numbers (r, g, b, a)", *j);
            v = {f[0], f[1], f[2], f[3]};
        }
    }
    void reference(std::string_view n, HandleBase& h, const RefType& type) override {
        const json* j = take(n);
        if (!j) return;
        if (j->is_null()) {
            h.reset();
            return;
        }
        if (!j->is_string()) wrong(n, "the id of an object or component of this file, or null", *j);
        auto id = j->get<std::string>();
        auto it = ids_.find(id);
        if (it == ids_.end())
            fail(where_, field(n), "no object or component has the id '" + id + "'");
        Live* target = it->second;
        if (!type.accepts(target)) {
            // An object id for a component reference means that object's first such component.
            target = nullptr;
            if (auto* o = dynamic_cast<Object*>(it->second))
                for (auto& c : o->components())
                    if (type.accepts(c.get())) {
                        target = c.get();
                        break;
                    }
            if (!target)
                fail(where_, field(n),
                     "'" + id + "' is not " + std::string(type.type_name) + " nor holds one");
        }
        h.reset(target);
    }
    void asset(std::string_view n, AssetRef& a) override {
        if (const json* j = take(n)) {
            if (j->is_null()) {
                a.path.clear();
                return;
            }
            if (!j->is_string()) wrong(n, "an asset path (a text)", *j);
            a.path = j->get<std::string>();
        }
    }
    void record(std::string_view n, const RecordAccess& r) override {
        const json* j = take(n);
        if (!j || j->is_null()) return;
        if (!j->is_object()) wrong(n, "a record", *j);
        Scope s(*this, n, j);
        r.visit_fields(*this);
        check_unused(*j);
    }
    void list(std::string_view n, ListAccess& l) override {
        const json* j = take(n);
        if (!j) return;
        if (!j->is_array()) wrong(n, "a list", *j);
        l.resize(j->size());
        if (l.size() != j->size())
            fail(where_, field(n),
                 "expects exactly " + std::to_string(l.size()) + " entries, found " +
                     std::to_string(j->size()));
        std::string base = field(n);
        for (std::size_t i = 0; i < j->size(); ++i) {
            const json& e = (*j)[i];
            if (e.is_null() && !element_is_reference(l, i))
                continue; // an empty slot keeps the default
            ElementScope s(*this, base + "[" + std::to_string(i) + "]", &e);
            l.visit_element(*this, i);
        }
    }

private:
    /// Reading one nested record: its fields are looked up in `j`.
    struct Scope {
        FieldReader& r;
        const json* saved_node;
        std::string saved_path;
        Scope(FieldReader& reader, std::string_view n, const json* j)
            : r(reader), saved_node(reader.node_), saved_path(reader.path_) {
            r.path_ = r.field(n);
            r.node_ = j;
            r.element_ = false;
            r.used_.emplace_back();
        }
        ~Scope() {
            r.node_ = saved_node;
            r.path_ = saved_path;
            r.used_.pop_back();
        }
    };
    /// Reading one list element: the visit has an empty name and reads `j` itself.
    struct ElementScope {
        FieldReader& r;
        const json* saved_node;
        std::string saved_path;
        bool saved_element;
        ElementScope(FieldReader& reader, std::string path, const json* j)
            : r(reader), saved_node(reader.node_), saved_path(reader.path_),
              saved_element(reader.element_) {
            r.path_ = std::move(path);
            r.node_ = j;
            r.element_ = true;
        }
        ~ElementScope() {
            r.node_ = saved_node;
            r.path_ = saved_path;
            r.element_ = saved_element;
        }
    };

    /// Null elements of reference lists are empty slots; of other lists, defaults.
    static bool element_is_reference(ListAccess& l, std::size_t i) {
        struct Probe final : IgnoringVisitor {
            bool ref = false;
            void reference(std::string_view, HandleBase&, const RefType&) override { ref = true; }
            void asset(std::string_view, AssetRef&) override { ref = true; }
        } probe;
        l.visit_element(probe, i);
        return probe.ref;
    }

    /// The JSON value for field `n` at the current level, or null when absent.
    const json* take(std::string_view n) {
        if (element_) {
            element_ = false; // the element itself; nested fields of it are looked up by name
            return node_;
        }
        if (!node_->is_object()) return nullptr;
        used_.back().emplace(n);
        auto it = node_->find(std::string(n));
        return it == node_->end() ? nullptr : &*it;
    }
    std::string field(std::string_view n) const {
        if (n.empty()) return path_;
        return path_ + "." + std::string(n);
    }
    [[noreturn]] void wrong(std::string_view n, const char* expected, const json& found) {
        fail(where_, field(n), std::string("expected ") + expected + ", found " + kind_of(found));
    }
    void check_unused(const json& j) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!used_.back().count(it.key())) fail(where_, field(it.key()), "no such field");
    }

    const std::string& file_;
    const std::unordered_map<std::string, Live*>& ids_;
    Where where_{file_, ""};
    std::string path_;
    const json* node_ = nullptr;
    bool element_ = false;
    std::vector<std::unordered_set<std::string>> used_;
};

/// How deep lists and records of a scene file may nest. Deeper text is refused before it is
/// parsed: the value walks below recurse, and so does the object hierarchy built from it.
constexpr int kMaxNesting = 256;

/// The deepest nesting of lists and records in a JSON text (brackets inside texts are skipped);
/// stops counting once past kMaxNesting.
int nesting_of(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_text = false, escaped = false;
    for (char ch : text) {
        if (in_text) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                in_text = false;
        } else if (ch == '"') {
            in_text = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxNesting) break;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

json read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file, "", "", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    if (nesting_of(text.view()) > kMaxNesting)
        throw SceneError(file, "", "",
                         "lists and records nest more than " + std::to_string(kMaxNesting) +
                             " levels deep");
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        throw SceneError(file, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

void read_layers(const json& j, const std::string& file, LayerMatrix& out) {
    Where w{file, ""};
    if (!j.is_object()) fail(w, "layers", "expected a record");
    LayerMatrix m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "ignore") fail(w, "layers." + it.key(), "no such member");
        if (!it->is_array()) fail(w, "layers.ignore", "expected a list of layer pairs");
        for (const json& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() ||
                !p[1].is_number_integer())
                fail(w, "layers.ignore", "each entry must be a pair of layer numbers");
            auto a = p[0].get<std::int64_t>(), b = p[1].get<std::int64_t>();
            if (a < 0 || a > 31 || b < 0 || b > 31) fail(w, "layers.ignore", "layers are 0 to 31");
            m.set(static_cast<int>(a), static_cast<int>(b), false);
        }
    }
    out = m;
}

} // namespace

struct SceneBuild {
    std::vector<Object*> roots;     // scene roots, in file order
    std::vector<Object*> templates; // template roots, in file order
    bool has_layers = false;
    LayerMatrix layers;
};

/// The loader's access to the private parts of worlds, objects and components.
struct SceneAccess {
    /// Builds the objects of one file with no hook running.
    class Builder {
    public:
        Builder(World::Impl& im, const std::string& file) : im_(im), file_(file) {}

        Object& object(const json& j, Object* parent, bool as_template,
                       const std::string& parent_path) {
            Where w{file_, parent_path};
            if (!j.is_object())
                fail(w, "", "an object must be a record, found " + std::string(kind_of(j)));
            std::string name = "Object";
            if (auto it = j.find("name"); it != j.end()) {
                if (!it->is_string())
                    fail(w, "name", "expected a text, found " + std::string(kind_of(*it)));
                name = it->get<std::string>();
            }
            std::string path = parent_path.empty() ? name : parent_path + "/" + name;
            w.object = path;
            Object& o = im_.new_object(name, as_template);
            built_.push_back(&o);
            if (parent) im_.link(o, parent);
            for (auto it = j.begin(); it != j.end(); ++it)
                member(o, w, it.key(), it.value(), as_template);
            return o;
        }

        /// Every object made so far (for clean-up after an error).
        const std::vector<Object*>& built() const { return built_; }
        std::vector<Pending>& pending() { return pending_; }
        const std::unordered_map<std::string, Live*>& ids() const { return ids_; }

    private:
        void id(const Where& w, const json& j, Live* target) {
            if (!j.is_string() || j.get<std::string>().empty())
                fail(w, "id", "an id must be a non-empty text");
            auto key = j.get<std::string>();
            if (!ids_.emplace(key, target).second)
                fail(w, "id", "the id '" + key + "' is used twice");
        }

        void member(Object& o, const Where& w, const std::string& key, const json& v,
                    bool as_template) {
            auto expect = [&](bool ok, const char* what) {
                if (!ok) fail(w, key, std::string("expected ") + what + ", found " + kind_of(v));
            };
            float f[3];
            if (key == "name") return;
            if (key == "id") return id(w, v, &o);
            if (key == "tag") {
                expect(v.is_string(), "a text");
                o.set_tag(v.get<std::string>());
            } else if (key == "layer") {
                expect(v.is_number_integer(), "an integer");
                auto layer = v.get<std::int64_t>();
                if (layer < 0 || layer > 31)
                    fail(w, key, "layers are 0 to 31, found " + std::to_string(layer));
                o.set_layer(static_cast<int>(layer));
            } else if (key == "active") {
                expect(v.is_boolean(), "a truth value");
                o.active_self_ = v.get<bool>();
                o.refresh_active_in_hierarchy();
            } else if (key == "kept") {
                expect(v.is_boolean(), "a truth value");
                if (o.parent() && v.get<bool>()) fail(w, key, "only a root object can be kept");
                if (as_template && v.get<bool>()) fail(w, key, "a template cannot be kept");
                o.kept_ = v.get<bool>();
            } else if (key == "position") {
                expect(numbers(v, 3, f), "a list of 3 numbers");
                o.local_position_ = {f[0], f[1], f[2]};
            } else if (key == "rotation") {
                Quat q;
                expect(rotation_of(v, q), "3 Euler angles or 4 quaternion numbers");
                o.local_rotation_ = q;
            } else if (key == "scale") {
                expect(numbers(v, 3, f), "a list of 3 numbers");
                o.local_scale_ = {f[0], f[1], f[2]};
            } else if (key == "components") {
                expect(v.is_array(), "a list");
                for (const json& c : v) component(o, w, c);
            } else if (key == "children") {
                expect(v.is_array(), "a list");
                for (const json& c : v) object(c, &o, as_template, w.object);
            } else {
                fail(w, key, "no such object member");
            }
        }

        void component(Object& o, const Where& w, const json& j) {
            if (!j.is_object())
                fail(w, "components",
                     "a component must be a record, found " + std::string(kind_of(j)));
            auto t = j.find("type");
            if (t == j.end() || !t->is_string())
                fail(w, "components", "a component needs a \"type\" text");
            std::string type = t->get<std::string>();
            const TypeInfo* info = TypeRegistry::global().find(type);
            if (!info) fail(w, type, "unknown component type '" + type + "'");
            Component& c = im_.attach(o, info->create());
            static const json empty = json::object();
            const json* fields = &empty;
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") continue;
                if (key == "id") {
                    id(w, it.value(), &c);
                } else if (key == "enabled") {
                    if (!it->is_boolean()) fail(w, type + ".enabled", "expected a truth value");
                    c.enabled_ = it->get<bool>();
                } else if (key == "fields") {
                    fields = &it.value();
                } else {
                    fail(w, type + "." + key,
                         "no such component member (fields go under \"fields\")");
                }
            }
            pending_.push_back({&c, fields, w.object});
        }

        World::Impl& im_;
        const std::string& file_;
        std::vector<Object*> built_;
        std::vector<Pending> pending_;
        std::unordered_map<std::string, Live*> ids_;
    };

    /// Builds a file's objects: the objects and templates of a scene, or (templates_only) every
    /// root of a template file as a template. Throws SceneError, leaving nothing made.
    static SceneBuild build_file(World::Impl& im, const std::string& file, bool templates_only);
};

SceneBuild SceneAccess::build_file(World::Impl& im, const std::string& file, bool templates_only) {
    json doc = read_file(file);
    Where w{file, ""};
    if (!doc.is_object()) fail(w, "", "a scene file must be a record");
    // A file of another format version would be misread member by member: refuse it whole.
    if (auto f = doc.find("format"); f != doc.end() && !(f->is_number_integer() && *f == 1))
        fail(w, "format",
             "format " + f->dump() + " is not read here (this program reads format 1)");
    SceneBuild out;
    Builder b(im, file);
    try {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            if (key == "objects" || key == "templates") {
                if (!it->is_array()) fail(w, key, "expected a list of objects");
                bool as_template = templates_only || key == "templates";
                for (const json& o : *it)
                    (as_template ? out.templates : out.roots)
                        .push_back(&b.object(o, nullptr, as_template, ""));
            } else if (key == "layers") {
                read_layers(*it, file, out.layers);
                out.has_layers = true;
            } else if (key != "format" && key != "comment") {
                fail(w, key, "no such scene member");
            }
        }
        FieldReader reader(file, b.ids());
        for (auto& p : b.pending()) reader.read(*p.component, *p.fields, p.object_path);
    } catch (...) {
        // Take back everything built: no hook ran on it, so it simply goes.
        for (Object* o : b.built()) {
            for (auto& c : o->components_) c->kill();
            o->kill();
            o->set_active_in_hierarchy_flag(false);
            o->doomed_ = true;
            o->freeing_ = true;
        }
        im.drop_components([](Component* c) { return c->object_->freeing_; });
        im.objects.erase(std::remove_if(im.objects.begin(), im.objects.end(),
                                        [](auto& o) { return o->freeing_; }),
                         im.objects.end());
        throw;
    }
    return out;
}

void World::load_scene_now(const std::string& name) {
    std::string file = scene_dir_ + "/" + name + ".json";
    Impl& im = *impl_;
    if (im.in_step && !im.loading_deferred) {
        log_warning("load_scene_now(\"" + name +
                    "\") inside a frame: loaded at the end of the frame instead");
        load_scene(name);
        return;
    }
    std::vector<Object*> old = roots();
    SceneBuild built = SceneAccess::build_file(im, file, false);
    // The new scene is complete: now the old one goes (kept objects stay).
    for (Object* o : old)
        if (o->alive() && !o->kept()) im.kill(*o);
    im.free_doomed();
    if (built.has_layers) layers_ = built.layers;
    scene_name_ = name;
    // Created and enabled hooks of the whole scene, in file order; starts come next frame.
    std::vector<Handle<Object>> roots(built.roots.begin(), built.roots.end());
    for (auto& h : roots)
        if (Object* o = h.get(); o && o->active_in_hierarchy()) im.activate(*o);
    if (im.scene_loaded_hook)
        run_guarded(nullptr, "", "scene loaded hook", [&] { im.scene_loaded_hook(*this, name); });
}

std::vector<Object*> World::load_templates(const std::string& name) {
    std::string file = scene_dir_ + "/" + name + ".json";
    return SceneAccess::build_file(*impl_, file, true).templates;
}

void World::Impl::replace_scene(const std::string& name) {
    loading_deferred = true;
    try {
        world.load_scene_now(name);
    } catch (const std::exception& e) {
        report_error(nullptr, "load_scene", e.what());
    }
    loading_deferred = false;
}

} // namespace platform
