#pragma once
// Field reflection. Every component and record type lists its fields once, in declaration order,
// in a `void reflect(Visitor& v)` member that calls `visit(v, "name", field)` for each field.
// The same list serves scene loading, copying (reference remapping), JSON saving and loading,
// and the debug dump: each of those is a Visitor.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace platform {

class Visitor;

/// What a reference field may point at: its type name and a check that a target fits.
struct RefType {
    const char* type_name;        // "Object" or a component type name
    bool (*accepts)(const Live*); // true when the target is of this type
};

/// A reference to a content asset (text, clip, sprite, sound, material...) by its path under
/// content/, e.g. "tables/units.tsv". Modules that load assets keep their own caches.
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

/// Access to a nested record: lets a visitor walk its fields.
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void visit_fields(Visitor& v) const = 0;
};

/// Access to a list field whose elements are visited one by one with an empty name.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void visit_element(Visitor& v, std::size_t index) = 0;
};

/// Receives the fields of a reflected type, in declaration order.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void value(std::string_view name, bool& v) = 0;
    virtual void value(std::string_view name, std::int32_t& v) = 0;
    virtual void value(std::string_view name, std::int64_t& v) = 0;
    virtual void value(std::string_view name, float& v) = 0;
    virtual void value(std::string_view name, double& v) = 0;
    virtual void value(std::string_view name, std::string& v) = 0;
    virtual void value(std::string_view name, Vec2& v) = 0;
    virtual void value(std::string_view name, Vec3& v) = 0;
    virtual void value(std::string_view name, Quat& v) = 0;
    virtual void value(std::string_view name, Color& v) = 0;
    /// A reference to a scene object or component.
    virtual void reference(std::string_view name, HandleBase& h, const RefType& type) = 0;
    /// A reference to a content asset.
    virtual void asset(std::string_view name, AssetRef& a) = 0;
    /// A nested record (a struct with its own reflect member).
    virtual void record(std::string_view name, const RecordAccess& r) = 0;
    /// A list of any visitable element type.
    virtual void list(std::string_view name, ListAccess& l) = 0;
};

/// A visitor that passes over every field; derive from it and override only what you need.
class IgnoringVisitor : public Visitor {
public:
    void value(std::string_view, bool&) override {}
    void value(std::string_view, std::int32_t&) override {}
    void value(std::string_view, std::int64_t&) override {}
    void value(std::string_view, float&) override {}
    void value(std::string_view, double&) override {}
    void value(std::string_view, std::string&) override {}
    void value(std::string_view, Vec2&) override {}
    void value(std::string_view, Vec3&) override {}
    void value(std::string_view, Quat&) override {}
    void value(std::string_view, Color&) override {}
    void reference(std::string_view, HandleBase&, const RefType&) override {}
    void asset(std::string_view, AssetRef&) override {}
    void record(std::string_view, const RecordAccess&) override {}
    void list(std::string_view, ListAccess&) override {}
};

/// Walks every reference field, also inside nested records and lists, and hands each handle
/// to on_reference (copies remap them, the scene writer collects their targets).
class ReferenceWalker : public IgnoringVisitor {
public:
    void reference(std::string_view, HandleBase& h, const RefType& type) override {
        on_reference(h, type);
    }
    void record(std::string_view, const RecordAccess& r) override { r.visit_fields(*this); }
    void list(std::string_view, ListAccess& l) override {
        for (std::size_t i = 0; i < l.size(); ++i) l.visit_element(*this, i);
    }

protected:
    /// One reference field (or list element) of the walked type.
    virtual void on_reference(HandleBase& h, const RefType& type) = 0;
};

/// A type with a reflect(Visitor&) member.
template <class T>
concept Reflected = requires(T& t, Visitor& v) {
    t.reflect(v);
};

class Object;
/// Reference type descriptor for handles to T (specialised for Object in Object.h).
template <class T>
const RefType& ref_type_of() {
    static const RefType type{T::static_type_name(),
                              [](const Live* l) { return dynamic_cast<const T*>(l) != nullptr; }};
    return type;
}
template <>
const RefType& ref_type_of<Object>();

inline void visit(Visitor& v, std::string_view n, bool& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, std::int32_t& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, std::int64_t& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, float& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, double& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, std::string& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, Vec2& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, Vec3& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, Quat& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, Color& x) {
    v.value(n, x);
}
inline void visit(Visitor& v, std::string_view n, AssetRef& x) {
    v.asset(n, x);
}

/// Enumerations are stored as their integer value.
template <class E>
requires std::is_enum_v<E>
void visit(Visitor& v, std::string_view n, E& x) {
    auto i = static_cast<std::int32_t>(x);
    v.value(n, i);
    x = static_cast<E>(i);
}

template <class T>
void visit(Visitor& v, std::string_view n, Handle<T>& h) {
    v.reference(n, h, ref_type_of<T>());
}

template <Reflected R>
void visit(Visitor& v, std::string_view n, R& r) {
    struct Access final : RecordAccess {
        R* r;
        explicit Access(R* p) : r(p) {}
        void visit_fields(Visitor& inner) const override { r->reflect(inner); }
    } access(&r);
    v.record(n, access);
}

template <class T>
void visit(Visitor& v, std::string_view n, std::vector<T>& list) {
    struct Access final : ListAccess {
        std::vector<T>* l;
        explicit Access(std::vector<T>* p) : l(p) {}
        std::size_t size() const override { return l->size(); }
        void resize(std::size_t k) override { l->resize(k); }
        void visit_element(Visitor& inner, std::size_t i) override {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = (*l)[i];
                visit(inner, "", b);
                (*l)[i] = b;
            } else {
                visit(inner, "", (*l)[i]);
            }
        }
    } access(&list);
    v.list(n, access);
}

/// Fixed-size arrays visit as lists that refuse to change length.
template <class T, std::size_t N>
void visit(Visitor& v, std::string_view n, T (&arr)[N]) {
    struct Access final : ListAccess {
        T* a;
        explicit Access(T* p) : a(p) {}
        std::size_t size() const override { return N; }
        void resize(std::size_t) override {}
        void visit_element(Visitor& inner, std::size_t i) override { visit(inner, "", a[i]); }
    } access(arr);
    v.list(n, access);
}

} // namespace platform
