/*
 * Pulls the window's own options out of the command line: take_window_options checks and stores
 * their values, with parse_size for the size, and leaves the other arguments in their order for
 * whoever reads them next.
 */
#include "window/WindowOptions.h"

#include <charconv>

namespace app::window {
namespace {

// Reads "WxH" with both sides whole numbers from 64 to 8192.
bool parse_size(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* b = text.data();
    auto [e1, ec1] = std::from_chars(b, b + x, w);
    auto [e2, ec2] = std::from_chars(b + x + 1, b + text.size(), h);
    // Both numbers must fill their side entirely, so "960x540" passes while "960x", "960 x540" and
    // "960x540x2" do not.
    if (ec1 != std::errc() || ec2 != std::errc() || e1 != b + x || e2 != b + text.size())
        return false;
    return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

} // namespace

std::string window_usage() {
    return "window options (ignored with --headless):\n"
           "  --screenshot FILE  write the frame after --frames N frames (default 1) as a PNG and "
           "exit\n"
           "  --script FILE      input events to feed on given frames (see "
           "docs/architecture/window.md)\n"
           "  --size WxH         the window's starting size in pixels (default 960x540)\n";
}

bool take_window_options(std::vector<std::string>& args, WindowOptions& out, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takes_value = a == "--screenshot" || a == "--script" || a == "--size";
        if (!takes_value) {
            // Noted but kept: the option and its value both pass on to rest.
            if (a == "--frames") out.frames_given = true;
            if (a == "--scene") out.scene_given = true;
            rest.push_back(a);
            continue;
        }
        // A following option is never taken as the value ("--screenshot --headless").
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
            error = "option " + a + " needs a value";
            return false;
        }
        // Advancing i here skips the value in the next turn. A repeated option overwrites the
        // earlier one.
        const std::string& v = args[++i];
        if (a == "--screenshot") {
            out.screenshot = v;
        } else if (a == "--script") {
            out.script = v;
        } else if (!parse_size(v, out.width, out.height)) {
            error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), got '" + v + "'";
            return false;
        }
    }
    // args is replaced only when every window option was good; after an error it is unchanged,
    // though out may already hold earlier values.
    args = std::move(rest);
    return true;
}

} // namespace app::window
