#pragma once

#include <QString>

// The surroundings of one test process, set up before anything else runs: a folder of its own,
// on a memory file system where there is one (/dev/shm), that holds its temporary files (TMPDIR),
// its home folder (HOME) and its XDG folders (config, data, cache, runtime). Test executables run
// at once share none of them, and no test writes into the user's own home. Programs a test starts
// inherit them, without the CRADIX_HOME of the user who runs the tests. The folder is removed when
// the process ends.
//
// /dev/shm (or the folder CRADIX_TEST_MEMORY_FOLDER names) is taken when it is a writable folder of a
// file system that allows running programs (tests start copies of the program from there) and has
// room to spare; otherwise the folder goes where TMPDIR (or /tmp) points. Naming a folder that does
// not exist runs the tests on disk.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString root() const { return m_root; }

private:
    QString m_root;
};
