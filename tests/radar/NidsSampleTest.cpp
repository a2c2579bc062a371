#include <gtest/gtest.h>
TEST(NidsSample, Placeholder) {}
