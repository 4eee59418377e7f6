#pragma once
// JSON text of reflected records (the save files' content). Decisions:
// - to_json writes one object whose members are the fields by name, in declaration order.
//   bool -> true/false; int32, int64 and enums -> integers; float32 -> the shortest decimal
//   that reads back to the same float; double -> the shortest that reads back to the same
//   double; string -> string (bytes that are not UTF-8 are written as U+FFFD); Vec2, Vec3,
//   Quat, Color -> objects {"x","y"[,"z"[,"w"]]} / {"r","g","b","a"}; nested records ->
//   objects; lists and fixed arrays -> arrays. Reals that are NaN or infinite are written as
//   null and read back as NaN.
// - Asset references are written as their content path text and read back from a string.
// - References to scene objects and components are not saved: they are left out on writing
//   and a member of that name is ignored on reading (a handle means nothing in another run).
// - overwrite_from_json replaces the fields whose members are present and keeps the others;
//   members the record does not have are ignored; in a nested record or vector only the
//   present members change; a present list replaces the whole list (its elements start from
//   their defaults, then take their members). A fixed array needs an array of its length.
// - Integers read from a whole number (3 or 3.0) in range; reals from any number (an integer
//   too) within the float32 range. Anything else is a wrong type.
// - Malformed JSON, a top level that is not an object, or a member of the wrong type throws
//   JsonError naming the file and the member path (e.g. "runs[2].health"), and the record is
//   left exactly as it was: the text is parsed whole, applied to a copy of the record, and
//   the copy is committed only when every member fitted.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace platform {

/// Why a JSON text could not be applied.
enum class JsonErrorKind { Malformed, WrongType };

/// A JSON text that cannot be read into a record.
class JsonError : public std::runtime_error {
public:
    JsonError(JsonErrorKind kind, std::string file_name, std::string member,
              const std::string& why);
    JsonErrorKind kind() const { return kind_; }
    /// The file the text came from, as the caller named it.
    const std::string& file_name() const { return file_name_; }
    /// Path of the offending member ("" for the whole text).
    const std::string& member() const { return member_; }

private:
    JsonErrorKind kind_;
    std::string file_name_;
    std::string member_;
};

/// JSON text of the fields `record` visits (the untyped form behind to_json).
std::string fields_to_json(const RecordAccess& record, bool pretty = false);
/// Applies `text` to the fields `record` visits, member by member, stopping at the first
/// error. It does not roll back: overwrite_from_json wraps it with a copy.
void apply_json_fields(std::string_view text, const RecordAccess& record,
                       std::string_view file_name);

namespace json_detail {
template <Reflected R>
struct Access final : RecordAccess {
    R* r;
    explicit Access(R* p) : r(p) {}
    void visit_fields(Visitor& v) const override { r->reflect(v); }
};
} // namespace json_detail

/// JSON text of a record (compact, or indented when `pretty`). The record is only read.
template <Reflected R>
std::string to_json(const R& record, bool pretty = false) {
    return fields_to_json(json_detail::Access<R>(const_cast<R*>(&record)), pretty);
}

/// Overwrites the fields of `record` whose members `text` holds; all or nothing. R must be
/// copyable (saved records are plain data): the text is applied to a copy first.
/// Throws JsonError naming `file_name` and the member.
template <Reflected R>
void overwrite_from_json(std::string_view text, R& record, std::string_view file_name) {
    R scratch = record;
    apply_json_fields(text, json_detail::Access<R>(&scratch), file_name);
    record = std::move(scratch);
}

} // namespace platform
