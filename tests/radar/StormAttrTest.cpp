#include <gtest/gtest.h>
TEST(StormAttr, Placeholder) {}
