/*
 * Builds the JSON text of a scene in two passes over the same object trees. The first pass gathers
 * objects and live components and gives an id to those that a reference field targets; the second
 * writes the trees, looking ids up as it goes. Component fields reach the JSON through reflect(),
 * with FieldWriter as the visitor that tracks the current output node and field path. Saving
 * builds the whole text before it opens a file.
 */
#include "platform/core/SceneWriter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneError.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

using json = nlohmann::ordered_json;

namespace {

/// The double whose shortest text is the float's: 0.1f is written "0.1", and reads back as 0.1f.
double shortest(float f) {
    char buf[32];
    // to_chars without a precision gives the fewest digits that identify the float. Widening 0.1f
    // directly would print as 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

/// Visits reference fields only, calling `fn` with each target.
template <class F>
class RefWalker final : public ReferenceWalker {
public:
    explicit RefWalker(F fn) : fn_(fn) {}

protected:
    void on_reference(HandleBase& h, const RefType&) override {
        if (Live* l = h.live()) fn_(l);
    }

private:
    F fn_;
};

/// Writes the fields of one component (or record) into a JSON record.
class FieldWriter final : public Visitor {
public:
    FieldWriter(const std::unordered_map<const Live*, std::string>& ids, std::string where)
        : ids_(ids), where_(std::move(where)) {}

    // Resets `out` to an empty object first, so a component that reflects no fields leaves it
    // empty and the caller can drop it. The type name starts the path used in warnings.
    void write(Component& c, json& out) {
        out = json::object();
        out_ = &out;
        path_ = c.type_name();
        c.reflect(*this);
    }

    void value(std::string_view n, bool& v) override { slot(n) = v; }
    void value(std::string_view n, std::int32_t& v) override { slot(n) = v; }
    void value(std::string_view n, std::int64_t& v) override { slot(n) = v; }
    void value(std::string_view n, float& v) override { slot(n) = shortest(v); }
    void value(std::string_view n, double& v) override { slot(n) = v; }
    void value(std::string_view n, std::string& v) override { slot(n) = v; }
    void value(std::string_view n, Vec2& v) override {
        slot(n) = json::array({shortest(v.x), shortest(v.y)});
    }
    void value(std::string_view n, Vec3& v) override {
        slot(n) = json::array({shortest(v.x), shortest(v.y), shortest(v.z)});
    }
    void value(std::string_view n, Quat& v) override {
        slot(n) = json::array({shortest(v.x), shortest(v.y), shortest(v.z), shortest(v.w)});
    }
    void value(std::string_view n, Color& v) override {
        slot(n) = json::array({shortest(v.r), shortest(v.g), shortest(v.b), shortest(v.a)});
    }
    void reference(std::string_view n, HandleBase& h, const RefType&) override {
        std::string field = path_ + (n.empty() ? "" : "." + std::string(n));
        json& s = slot(n);
        Live* l = h.live();
        if (!l) {
            s = nullptr;
            return;
        }
        auto it = ids_.find(l);
        // The id pass walked these same references, so a live target without an id is one that was
        // not gathered.
        if (it == ids_.end()) {
            log_warning("write_scene: object '" + where_ + "': field '" + field +
                        "' points outside what is written; written as null");
            s = nullptr;
            return;
        }
        s = it->second;
    }
    void asset(std::string_view n, AssetRef& a) override {
        json& s = slot(n);
        if (a.empty())
            s = nullptr;
        else
            s = a.path;
    }
    void record(std::string_view n, const RecordAccess& r) override {
        json& s = slot(n);
        s = json::object();
        // slot() must run before Nest, which redirects out_ and clears element_. `s` stays valid
        // because nested writes go into it and the parent gains no members meanwhile.
        Nest nest(*this, &s, n);
        r.visit_fields(*this);
    }
    void list(std::string_view n, ListAccess& l) override {
        json& s = slot(n);
        s = json::array();
        std::string base = path_ + (n.empty() ? "" : "." + std::string(n));
        // The array gets its full length before any element is written, so the pointer to s[i] is
        // not invalidated by growth.
        for (std::size_t i = 0; i < l.size(); ++i) s.push_back(nullptr);
        for (std::size_t i = 0; i < l.size(); ++i) {
            Nest nest(*this, &s[i], {});
            path_ = base + "[" + std::to_string(i) + "]";
            // Makes the next slot() call return s[i] itself. For a list `points` in a component
            // `Path`, the second element has the path "Path.points[1]", and a record there puts
            // its members straight into s[1].
            element_ = true;
            l.visit_element(*this, i);
        }
    }

private:
    // Saves the output node, path and element flag, and restores them on scope exit, also when a
    // visit throws.
    struct Nest {
        FieldWriter& w;
        json* saved_out;
        std::string saved_path;
        bool saved_element;
        Nest(FieldWriter& writer, json* out, std::string_view n)
            : w(writer), saved_out(writer.out_), saved_path(writer.path_),
              saved_element(writer.element_) {
            if (!n.empty()) w.path_ += "." + std::string(n);
            w.out_ = out;
            w.element_ = false;
        }
        ~Nest() {
            w.out_ = saved_out;
            w.path_ = saved_path;
            w.element_ = saved_element;
        }
    };
    // Where the next value goes: the list element itself, whatever the name, if element_ is set,
    // otherwise the member `n` of the current node. The flag is cleared on use, so it covers one
    // value only.
    json& slot(std::string_view n) {
        if (element_) {
            element_ = false;
            return *out_;
        }
        return (*out_)[std::string(n)];
    }

    const std::unordered_map<const Live*, std::string>& ids_;
    std::string where_;
    std::string path_;
    json* out_ = nullptr;
    bool element_ = false;
};

// Meant for a single run(), since the maps, component list and counter are never reset. It refers
// to the content without copying it, so the content must outlive it.
class Writer {
public:
    explicit Writer(const SceneContent& c) : content_(c) {}

    json run() {
        // Every written object and component, then the ones something refers to get ids.
        for (auto* o : content_.objects) gather(*o);
        for (auto* o : content_.templates) gather(*o);
        // One counter serves both kinds: if the first target is an object and the second a
        // component, they become "o1" and "c2". Repeated references keep the first id. Numbers
        // follow the order of components_, not of the hash map.
        auto walker = RefWalker([this](Live* l) {
            if (written_.count(l) && !ids_.count(l))
                ids_[l] = (dynamic_cast<Object*>(l) ? "o" : "c") + std::to_string(++next_id_);
        });
        for (Component* c : components_) c->reflect(walker);

        json doc = json::object();
        doc["format"] = 1;
        if (content_.layers) {
            json ignore = json::array();
            // Starting b at a lists each pair once, including a layer with itself: layers 3 and 5
            // give [3,5] but not [5,3].
            for (int a = 0; a < 32; ++a)
                for (int b = a; b < 32; ++b)
                    if (!content_.layers->collides(a, b)) ignore.push_back(json::array({a, b}));
            doc["layers"] = json{{"ignore", ignore}};
        }
        if (!content_.templates.empty()) {
            // ordered_json keeps members in a vector, so `t` must not be used after another key is
            // added to doc.
            json& t = doc["templates"] = json::array();
            for (auto* o : content_.templates) t.push_back(object(*o, ""));
        }
        json& objs = doc["objects"] = json::array();
        for (auto* o : content_.objects) objs.push_back(object(*o, ""));
        return doc;
    }

private:
    void gather(const Object& o) {
        written_[&o] = true;
        // This alive() test must match the one in object(), or an id could name a component that
        // is never written.
        for (auto& c : o.components())
            if (c->alive()) {
                written_[c.get()] = true;
                components_.push_back(c.get());
            }
        for (Object* k : o.children()) gather(*k);
    }

    static json vec(Vec3 v) { return json::array({shortest(v.x), shortest(v.y), shortest(v.z)}); }

    // Writes one object and, recursively, its children. The path, such as "Root/Arm", serves only
    // to name the object in warnings.
    json object(const Object& o, const std::string& parent_path) {
        std::string path = parent_path.empty() ? o.name() : parent_path + "/" + o.name();
        json j = json::object();
        if (auto it = ids_.find(&o); it != ids_.end()) j["id"] = it->second;
        j["name"] = o.name();
        if (o.tag() != "Untagged") j["tag"] = o.tag();
        if (o.layer() != 0) j["layer"] = o.layer();
        if (!o.active_self()) j["active"] = false;
        // Written for roots alone: a child or a template gets no "kept" member even if kept() is
        // true.
        if (!o.parent() && o.kept() && !o.is_template()) j["kept"] = true;
        if (o.local_position() != Vec3{}) j["position"] = vec(o.local_position());
        Quat q = o.local_rotation();
        if (q != Quat::identity())
            j["rotation"] =
                json::array({shortest(q.x), shortest(q.y), shortest(q.z), shortest(q.w)});
        if (o.local_scale() != Vec3::one()) j["scale"] = vec(o.local_scale());
        json comps = json::array();
        for (auto& c : o.components()) {
            if (!c->alive()) continue;
            json cj = json::object();
            cj["type"] = c->type_name();
            if (auto it = ids_.find(c.get()); it != ids_.end()) cj["id"] = it->second;
            if (!c->enabled()) cj["enabled"] = false;
            json fields;
            FieldWriter(ids_, path).write(*c, fields);
            if (!fields.empty()) cj["fields"] = std::move(fields);
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        json kids = json::array();
        for (Object* k : o.children()) kids.push_back(object(*k, path));
        if (!kids.empty()) j["children"] = std::move(kids);
        return j;
    }

    const SceneContent& content_;
    // Used as a set; the stored value is always true.
    std::unordered_map<const Live*, bool> written_;
    std::unordered_map<const Live*, std::string> ids_;
    std::vector<Component*> components_;
    int next_id_ = 0;
};

} // namespace

std::string write_scene(const SceneContent& content) {
    return Writer(content).run().dump(2) + "\n";
}

void save_scene_file(const std::string& path, const SceneContent& content) {
    // Comes before the file is opened, so an exception while building the text leaves the disk
    // untouched.
    std::string text = write_scene(content);
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw SceneError(path, "", "", "cannot be written");
        out << text;
        // Buffered output may fail only when flushed, so the stream is checked again afterwards.
        // The enclosing block closes the file before the rename.
        out.flush();
        if (!out) throw SceneError(path, "", "", "cannot be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw SceneError(path, "", "", "cannot be replaced");
    }
}

} // namespace platform
