// The probe's pieces of text: numbers, captions in quotes and as hex bytes,
// and the letter-case-blind comparisons the player's names need.
#pragma once

#include <cstdint>
#include <string>

namespace controller {

// "0x" and at least `digits` upper-case hexadecimal digits.
std::string Hex(std::uint32_t value, int digits);

// The bytes in double quotes; a control byte (below 0x20, or 0x7F) shows as
// '.', so that the report stays one line per item: the hex lines say which.
std::string Quoted(const std::string& bytes);

// The bytes as two-digit hexadecimal numbers, 16 a line; every line but the
// first starts with `indent`. The empty text gives "(none)".
std::string HexLines(const std::string& bytes, const std::string& indent);

// Comparisons in which the letters A to Z match either case, as the system
// compares class names and the library looks for its title marker.
bool EqualsIgnoringCase(const char* text, const char* other);
bool ContainsIgnoringCase(const std::string& text, const char* part);

// The caption the player shows from its start until a song plays, its name
// and build ("Winamp 5.9.2 Build 10042"), without the title marker.
bool IsStartUpCaption(const std::string& caption);

}  // namespace controller
