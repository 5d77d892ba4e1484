#pragma once

#include "TestEnvironment.h"

#include "app/Application.h"

#include <QTest>

// main() of a test executable: the process's own temporary, home and XDG folders first (see
// TestEnvironment), then the program's own application object (with its error backstop, its look and
// its Chinese locale), then the test object.
#define CRADIX_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        TestEnvironment environment;                                                                         \
        cradix::Application app(argc, argv);                                                                 \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
