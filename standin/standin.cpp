#include "standin/standin.h"

namespace standin {

std::string Standin::ShownCaption() const {
    std::string text = fixedCaption ? caption : model.Caption();
    if (scroll == Scroll::Off || text.empty()) return text;
    const std::string loop = text + " *** ";
    const std::size_t start = scrollOffset % loop.size();
    return loop.substr(start) + loop.substr(0, start);
}

Standin& App() {
    static Standin app;
    return app;
}

}  // namespace standin
