// One Wine process runs every end-to-end case; the stand-in they share is
// stopped before the program ends.
#include <gtest/gtest.h>

#include "tests/e2e/standin_client.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    e2e::SharedStandin().Stop();
    return result;
}
