#pragma once
// One achievement of the desktop store stub: reward level, done flag, id, description and name.

#include <cstdint>
#include <string>

#include "platform/core/Reflect.h"

namespace data {

/// An achievement record.
struct chengjiu_shuju {
    std::int32_t jiangli_jibie = 0; // reward level
    bool yiwancheng_bool = false;   // achieved
    std::string chengjiu_id;        // id
    std::string shuoming_str;       // description
    std::string mingcheng_str;      // name

    chengjiu_shuju() = default;
    /// A new achievement with that id, name and description, not achieved.
    chengjiu_shuju(std::string id, std::string name, std::string description)
        : chengjiu_id(std::move(id)), shuoming_str(std::move(description)),
          mingcheng_str(std::move(name)) {}

    /// Lists every field, in declaration order.
    void reflect(platform::Visitor& v) {
        platform::visit(v, "jiangli_jibie", jiangli_jibie);
        platform::visit(v, "yiwancheng_bool", yiwancheng_bool);
        platform::visit(v, "chengjiu_id", chengjiu_id);
        platform::visit(v, "shuoming_str", shuoming_str);
        platform::visit(v, "mingcheng_str", mingcheng_str);
    }
};

} // namespace data
