// World::instantiate: deep copies of object trees.
//
// The copy is built with no hook running: objects first (name, tag, layer, own active flag,
// local pose), then every component through Component::clone() (the class's copy constructor:
// current field values, the enabled flag, a new identity), runtime-added ones included and
// removed ones left out. Then every reflected reference field of every copied component, inside
// lists and nested records too, that points into the original tree is pointed at the matching
// copy; references to anything outside the tree are kept. Only then is the copy placed and its
// created and enabled hooks run (for the parts that are active), inside the copy call. Routines,
// tweens, the kept flag and pending delayed destroys are not copied. A copy of a template is a
// scene object.

#include <unordered_map>

#include "platform/core/CoreErrors.h"
#include "platform/core/World.h"
#include "platform/core/WorldImpl.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using CopyMap = std::unordered_map<const Live*, Live*>;

/// Points references into the original tree at the copy.
class RemapVisitor final : public ReferenceWalker {
public:
    explicit RemapVisitor(const CopyMap& map) : map_(map) {}

protected:
    void on_reference(HandleBase& h, const RefType&) override {
        auto it = map_.find(h.live());
        if (it != map_.end()) h.reset(it->second);
    }

private:
    const CopyMap& map_;
};

} // namespace

struct CopyAccess {
    static Object& copy_one(World::Impl& im, const Object& src, CopyMap& map,
                            std::vector<Component*>& made) {
        Object& o = im.new_object(src.name(), false);
        o.tag_ = src.tag_;
        o.layer_ = src.layer_;
        o.active_self_ = src.active_self_;
        o.refresh_active_in_hierarchy();
        o.local_position_ = src.local_position_;
        o.local_rotation_ = src.local_rotation_;
        o.local_scale_ = src.local_scale_;
        map[&src] = &o;
        for (auto& c : src.components_) {
            if (c->removed_ || !c->alive()) continue;
            std::unique_ptr<Component> k = c->clone();
            Component& ref = im.attach(o, std::move(k));
            map[c.get()] = &ref;
            made.push_back(&ref);
        }
        // Snapshot the children first: nothing may change the original while we copy.
        std::vector<Object*> kids = src.children();
        for (Object* k : kids) {
            Object& kc = copy_one(im, *k, map, made);
            im.link(kc, &o);
        }
        return o;
    }
};

Object& World::Impl::copy_of(const Object& original, Object* parent, const Vec3* pos,
                             const Quat* rot) {
    CopyMap map;
    std::vector<Component*> made;
    Object& root = CopyAccess::copy_one(*this, original, map, made);
    RemapVisitor remap(map);
    for (Component* c : made)
        run_guarded(&root, c->type_name(), "copy references", [&] { c->reflect(remap); });
    if (parent) {
        link(root, parent); // local pose stays: the original root's local pose
    } else if (pos) {
        root.local_position_ = *pos;
        root.local_rotation_ = rot->normalized();
    } else {
        root.local_position_ = original.position();
        root.local_rotation_ = original.rotation();
        root.local_scale_ = original.lossy_scale();
    }
    if (root.active_in_hierarchy()) activate(root);
    return root;
}

Object& World::instantiate(const Object& original) {
    return impl_->copy_of(original, nullptr, nullptr, nullptr);
}

Object& World::instantiate(const Object& original, Vec3 position, Quat rotation) {
    return impl_->copy_of(original, nullptr, &position, &rotation);
}

Object& World::instantiate(const Object& original, Object& parent) {
    Object* p = &parent;
    if (!parent.alive() || parent.is_template() || parent.world_ != this) {
        log_warning("instantiate: '" + parent.name() + "' cannot hold a copy of '" +
                    original.name() +
                    "' (destroyed, a template or in another world); the copy is made at the root");
        p = nullptr;
    }
    if (p) return impl_->copy_of(original, p, nullptr, nullptr);
    Vec3 pos = original.local_position();
    Quat rot = original.local_rotation();
    return impl_->copy_of(original, nullptr, &pos, &rot);
}

} // namespace platform
