#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tovrel::e2e {

// Names each case of a parameterised test after the case's `name`.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

}  // namespace tovrel::e2e
