/*
 * Runs the tests with the log watch installed before the first one.
 */
#include "support/log_watch.hpp"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    support::installLogWatch();
    return RUN_ALL_TESTS();
}
