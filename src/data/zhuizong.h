#pragma once
// The survivor hub: this part holds the designer tables and the settings record with its save
// operations (key "shezhi__"). The template lists, layers, services and the start-up come with
// the rest of the hub.
//
// Decisions:
// - Creation: the first hub becomes `jing`, a later one destroys its own object; the object is
//   kept across scene loads.
// - `shezhi_cundang` is null until the start-up creates it; a null record is neither saved nor
//   loaded. The load returns the record it was given, so storing it back changes nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "data/SaveFiles.h"
#include "data/TableSet.h"
#include "data/shezhi_cundang.h"
#include "platform/core/Component.h"

namespace data {

/// The survivor hub.
class zhuizong : public platform::Component {
    PLATFORM_COMPONENT(zhuizong)
public:
    /// The live hub.
    static platform::Handle<zhuizong> jing;

    /// The designer tables (the scene sets the slot array `donghua_peibiao`).
    TableSet tables;
    /// The survivor settings record (null until created).
    std::shared_ptr<data::shezhi_cundang> shezhi_cundang;
    /// Mask of the ground layer 9 (the survivor path grid tests its nodes against it).
    static constexpr std::int32_t lay_plan = 1 << 9;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "donghua_peibiao", tables.donghua_peibiao);
    }
    void on_created() override;

    /// Writes `value` to the file of key `name`; nothing for null.
    template <platform::Reflected R>
    void wenjian_baocun(const std::string& name, const R* value) {
        data::wenjian_baocun(name, value);
    }
    /// Loads the file of key `name` into `value`; returns value (null for null).
    template <platform::Reflected R>
    R* wenjian_duqu(const std::string& name, R* value) {
        return data::wenjian_duqu(name, value);
    }
    /// The store settings.
    platform::SaveSettings wenjian_shezhi() const { return data::wenjian_shezhi(); }
    /// Loads the settings record from "shezhi__".
    void shezhi_cundang_duqu();
    /// Saves the settings record to "shezhi__".
    void shezhi_cundang_baocun();
};

} // namespace data
