// Precompiled for every test.

// As pkg-config defines it for the files that use this header.
#define GTEST_HAS_PTHREAD 1

#include "StandardHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
