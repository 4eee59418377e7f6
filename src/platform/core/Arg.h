#pragma once
// The argument of a named operation (a button click, slider change, clip event, joystick, tool
// command): none, or one integer, real, truth value, text or 2D value. Operations that take two
// values in the game (a joystick direction) take a Vec2; other two-value calls are code-only.

#include <cstdint>
#include <string>

#include "platform/math/Vec.h"

namespace platform {

/// One optional argument of a named operation.
struct Arg {
    enum class Kind { None, Int, Float, Bool, String, Vec2 };
    Kind kind = Kind::None;
    std::int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    platform::Vec2 v;

    static Arg none() { return {}; }
    static Arg of(std::int32_t x) {
        Arg a;
        a.kind = Kind::Int;
        a.i = x;
        return a;
    }
    static Arg of(float x) {
        Arg a;
        a.kind = Kind::Float;
        a.f = x;
        return a;
    }
    static Arg of(bool x) {
        Arg a;
        a.kind = Kind::Bool;
        a.b = x;
        return a;
    }
    static Arg of(std::string x) {
        Arg a;
        a.kind = Kind::String;
        a.s = std::move(x);
        return a;
    }
    static Arg of(const char* x) { return of(std::string(x)); }
    static Arg of(platform::Vec2 x) {
        Arg a;
        a.kind = Kind::Vec2;
        a.v = x;
        return a;
    }
};

} // namespace platform
