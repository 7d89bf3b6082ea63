// What the follower says when its output file cannot be written: the path,
// and a cause a person can act on, for the errors a file write meets.
#include <gtest/gtest.h>

#include <string>

#include "tools/kelotra-call/file_failure.h"

namespace controller {
namespace {

TEST(ControllerFileFailureTest, NamesThePathAndTheCause) {
    struct Case {
        std::uint32_t error;
        const char* reason;
    };
    const Case kCases[] = {
        {3, "the folder does not exist"},
        {5, "access is denied: name a file in a folder this user may write to, and not a read-only file or a folder"},
        {32,
         "another program holds it open without letting it be replaced: that program must open it sharing read, "
         "write and delete"},
        {33,
         "another program holds it open without letting it be replaced: that program must open it sharing read, "
         "write and delete"},
        {19, "the disk is write-protected"},
        {112, "the disk is full"},
        {39, "the disk is full"},
        {53, "the network folder cannot be reached"},
        {123, "the name is not a valid file name"},
        {206, "the name is too long"},
        {1784, "Windows error 1784"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CannotWrite("C:\\x\\now.txt", c.error), std::string("cannot write C:\\x\\now.txt: ") + c.reason)
            << c.error;
    }
}

}  // namespace
}  // namespace controller
