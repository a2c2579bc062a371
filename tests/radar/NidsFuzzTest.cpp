#include <gtest/gtest.h>
TEST(NidsFuzz, Placeholder) {}
