// One call or two of every command family under both skins: only the editor
// family finds its window differently (it asks the main window for it when
// no top-level editor exists); everything else is the same under either.
#include <string>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

class SkinSmokeTest : public E2eTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        player().SetSkin(GetParam());
        PlaySecondOfThreeSongs();
    }
};

TEST_P(SkinSmokeTest, EveryFamilyWorks) {
    EXPECT_EQ(Call("GetTitle"), "Artist B - Song B");
    EXPECT_EQ(Call("GetTitle", "check"), "2");
    EXPECT_EQ(Call("GetTime"), "180");
    EXPECT_EQ(Call("GetPosition"), "61");
    EXPECT_EQ(Call("GetVolume"), "200");
    EXPECT_EQ(Call("GetWinampVersion", "dec"), "20626");
    EXPECT_EQ(Call("GetMode", "repeat"), "0");
    EXPECT_EQ(Call("GetListLength"), "3");
    EXPECT_EQ(Call("GetListPosition"), "2");
    EXPECT_EQ(Call("GetListTitle", "3"), "Artist C - Song C");
    EXPECT_EQ(Call("GetFile"), "C:\\music\\b.mp3");
    EXPECT_EQ(Call("SetListAdd", "C:\\music\\d.mp3"), "1");
    EXPECT_EQ(Call("SetListRemove", "1"), "1");
    EXPECT_EQ(Call("SetListPosition", "1"), "1");
    EXPECT_EQ(Call("Control", "pause"), "pause");
    EXPECT_EQ(player().State().status, "paused");
    EXPECT_EQ(Call("SetListFile", "C:\\music\\only.mp3"), "1");
    EXPECT_EQ(Call("SetListClear"), "1");
    EXPECT_EQ(Call("GetVersio"), "2.6");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinSmokeTest, ::testing::Values("classic", "modern"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e
