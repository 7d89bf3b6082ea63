// The characters of the ANSI code page, for the commands that cut an ANSI
// text: a cut falls between two characters, never inside one.
#pragma once

#include <cstddef>

namespace kelotra {

// The bytes of text[0, length) without a last character that is not whole
// there: a lead byte without its trail byte in a double-byte code page, each
// sequence at the end short of its continuation bytes where the code page is
// UTF-8.
// Under a single-byte code page, `length`. Reads no byte outside the text.
std::size_t WholeAnsiLength(const char* text, std::size_t length);

}  // namespace kelotra
