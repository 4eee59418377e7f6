// Settings files: any bytes as the user's settings file (and as the shipped one) give settings,
// with a problem naming the file and line for each line that cannot be used.
#include "FuzzSupport.h"

#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFolder folder("settings");
    std::string_view text = fuzz::as_text(data, size);
    const std::string user = folder.write("user.conf", text).string();
    const std::string content = (folder.path() / "content").string();
    folder.write("content/settings/defaults.conf", text);
    auto env = [&](std::string_view name) -> std::optional<std::string> {
        if (name == "VANDREL_SETTINGS") return user;
        if (name == "VANDREL_CONTENT_DIR") return content;
        return std::nullopt;
    };
    platform::Settings settings = platform::load_settings(env);
    for (const auto& problem : settings.problems) (void)problem.text();
    return 0;
}
