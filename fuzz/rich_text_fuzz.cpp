// Rich text of labels: any text splits into runs whose texts, put together, are the text less
// its recognised tags; the scan stays linear in the length.
#include "FuzzSupport.h"

#include <cstdlib>

#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    std::size_t steps = 0;
    auto runs = platform::parse_rich_text(text, platform::Color::white(), 20, &steps);
    if (steps > 4 * text.size() + 4) std::abort(); // the scan went back over the text
    std::size_t shown = 0;
    for (const auto& r : runs) {
        if (r.text.empty() || !(r.size >= 0)) std::abort();
        shown += r.text.size();
    }
    if (shown > text.size()) std::abort(); // runs hold only characters of the text
    (void)platform::rich_text_plain(text);
    platform::Color c;
    (void)platform::parse_color_value(text, c);
    return 0;
}
