#pragma once
// Where a test finds its files: its own test folder (fixtures, golden images)
// and the repository's content folder. The values are written into one
// generated source per test executable, so that no other object file carries
// an absolute path and a checkout at another place reuses the compiler cache.

namespace vornak::testing {
const char* TestDataDir();
const char* ContentDirDefault();
}  // namespace vornak::testing

#define VORNAK_TEST_DATA_DIR (::vornak::testing::TestDataDir())
#define VORNAK_CONTENT_DIR_DEFAULT (::vornak::testing::ContentDirDefault())
