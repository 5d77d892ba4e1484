#pragma once

#include "app/CradixApplication.h"

#include <QTest>

// main() of a test executable: the program's own application object (with its error handler and
// its look), then the test object.
#define CRADIX_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        CradixApplication app(argc, argv);                                                                   \
        CradixApplication::applyLook(app);                                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
