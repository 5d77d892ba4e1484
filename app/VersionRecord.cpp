// The executable's own version record, read back by FileVersionText for the status bar. It is
// compiled into the cradix executable alone, so other binaries (the tests) carry no record.
#include "core/FileVersion.h"

extern "C" {
[[gnu::used, gnu::section(".cradix_version")]] const cradix::VersionRecord cradixVersionRecord
    = cradix::VersionRecord::make(CRADIX_VERSION_MAJOR, CRADIX_VERSION_MINOR, CRADIX_VERSION_PATCH,
                                  CRADIX_VERSION_TWEAK);
}
