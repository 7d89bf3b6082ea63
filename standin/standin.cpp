/*
 * Holds the one shared state and builds the caption as scrolling shows it.
 */
#include "standin/standin.h"

namespace standin {

std::wstring Standin::ShownCaption() const {
    std::wstring text = Caption();
    if (scroll == Scroll::Off || text.empty()) return text;
    const std::wstring loop = text + L" *** ";
    // For "abc" the loop has 8 characters, so offset 10 wraps to 2 and shows "c *** abc".
    return loop.substr(scrollOffset % loop.size()) + text;
}

Standin& App() {
    static Standin app;
    return app;
}

}  // namespace standin
