#include <gtest/gtest.h>

#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/text.h"

TEST(Placeholder, Builds) { EXPECT_EQ(compare("a", "A"), 0); }
