/*
 * Checks that reserved bytes count against the budget until the last copy of their reservation is
 * gone, and that a reservation can be released after its budget was destroyed.
 */
#include "bridge/invoke/call_body_budget.hpp"

#include <gtest/gtest.h>

namespace tovrel::bridge {
namespace {

TEST(CallBodyBudget, HoldsBytesUntilTheLastCopyOfAReservationGoes) {
  CallBodyBudget budget(100);
  auto first = budget.reserve(60);
  ASSERT_TRUE(first);
  EXPECT_EQ(budget.available(), 40U);
  EXPECT_FALSE(budget.reserve(41)) << "more than is left";
  auto second = budget.reserve(40);
  ASSERT_TRUE(second) << "exactly what is left";
  EXPECT_EQ(budget.available(), 0U);

  // Copying a reservation shares its 60 bytes rather than reserving them twice, so only the second
  // reset returns them.
  auto copy = first;
  first.reset();
  EXPECT_EQ(budget.available(), 0U) << "a copy still holds the bytes";
  copy.reset();
  EXPECT_EQ(budget.available(), 60U);
  second.reset();
  EXPECT_EQ(budget.available(), 100U);
}

TEST(CallBodyBudget, AReservationMayOutliveItsBudget) {
  CallBodyBudget::Reservation held;
  {
    CallBodyBudget budget(10);
    held = budget.reserve(10);
  }
  EXPECT_TRUE(held);
  held.reset();
}

}  // namespace
}  // namespace tovrel::bridge
