// The pieces in which a long text goes to the console: whole when it fits,
// else up to the last line end within the limit, else at the limit but
// never between the two halves of a surrogate pair.
#include <gtest/gtest.h>

#include <string>

#include "tools/kelotra-call/console_pieces.h"

namespace controller {
namespace {

std::size_t Piece(const std::u16string& text, std::size_t limit) {
    return ConsolePieceLength(text.data(), text.size(), limit);
}

TEST(ControllerConsolePiecesTest, CutsAtLineEndsAndNeverInAPair) {
    struct Case {
        std::u16string text;
        std::size_t piece;
    };
    const Case kCases[] = {
        {u"", 0},
        {u"abcdefgh", 8},            // fits whole
        {u"ab\ncd\nefghij", 6},      // the last line end within 8
        {u"abcdefg\nhij", 8},        // the line end at the limit
        {u"abcdefghij\nk", 8},       // no line end within 8: at the limit
        {u"abcdefg\U0001F600x", 7},  // the pair would be cut: before it
        {u"abcdef\U0001F600x", 8},   // the pair ends at the limit
        {u"\nbcdefg\U0001F600x", 1},
    };
    for (const Case& c : kCases) EXPECT_EQ(Piece(c.text, 8), c.piece) << c.text.size();
}

TEST(ControllerConsolePiecesTest, ABigListGoesInPiecesOf16KilobytesAtMost) {
    std::u16string list;
    for (int i = 0; i < 5000; ++i) list += u"123. Artist - Song \u00E4\u65E5\U0001F600\n";
    std::size_t pieces = 0;
    for (std::size_t start = 0; start < list.size(); ++pieces) {
        const std::size_t piece = ConsolePieceLength(list.data() + start, list.size() - start);
        ASSERT_GT(piece, 0u);
        EXPECT_LE(piece * sizeof(char16_t), 16384u);
        start += piece;
        EXPECT_EQ(list[start - 1], u'\n') << "a piece ends inside a line";
    }
    EXPECT_GT(pieces, 1u);
}

}  // namespace
}  // namespace controller
